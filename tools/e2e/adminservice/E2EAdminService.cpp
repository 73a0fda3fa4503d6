/*
 * Answers the admin web service's requests from memory, for end-to-end runs. Command-line flags
 * and variables become the options, from which the service's constructor queues its mail tasks.
 * Received bytes go through the request reader, and a complete request goes to Handle, which picks
 * the inbox, the operator address or the signed API. These share the task list, the sent codes and
 * the log: SendOtp stores a code that the inbox later shows, and operator requests queue tasks
 * that GetAdminTasks hands out until CompleteAdminTask changes their status.
 */
#include "tools/e2e/adminservice/E2EAdminService.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace e2e_admin {

namespace {

using Json = nlohmann::ordered_json;

std::optional<int32_t> WholeNumber(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer check refuses trailing text such as "12x", and a number too large for 64 bits
  // fails through the error code.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  // Loses nothing as long as callers pass bounds that fit 32 bits; the largest used here is the
  // int32 maximum.
  return static_cast<int32_t>(value);
}

bool IsAccountName(std::string_view name) {
  return !name.empty() && name.size() <= 32 &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Excludes the slash, so an API version that passes stays one segment of the request path.
bool IsSegment(std::string_view text) {
  return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

// Bytes from 0x80 up are let through, so UTF-8 text passes; tab and line feed count as control
// characters.
bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The signature compared without leaving its prefix in the timing.
bool SameText(std::string_view a, std::string_view b) {
  // A length difference is recorded at the start but doesn't end the comparison. The loop has no
  // early exit either, so its duration doesn't tell where the first difference lies.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Deeper bodies are refused before the JSON reader sees them.
bool NestsWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside a string are text and don't count. The escaped flag keeps a \" from ending
    // the string too early.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '[' || c == '{') {
      // With a limit of 4 the fifth open bracket is refused. Whether brackets match is left to the
      // parser.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

Answer Plain(int status, std::string text) {
  return Answer{status, "text/plain; charset=utf-8", std::move(text) + "\n"};
}

// The envelope the admin API answers in; `data` signed with the secret as the game API's are.
Answer Envelope(const Json& data, std::string_view secret, int32_t status = 0, std::string error = {}) {
  Json envelope;
  // The code stays 0 and the HTTP status 200 even when an operation fails; the failure shows in
  // the status and error members.
  envelope["code"] = 0;
  envelope["status"] = status;
  envelope["error"] = std::move(error);
  envelope["data"] = data;
  // Signs the compact dump of the data, the same text that ends up inside the envelope. The
  // ordered JSON type keeps members as inserted, so both dumps agree; dumping one of them with
  // indentation would break the signature.
  envelope["checksum"] = Checksum(data.dump(), secret);
  return Answer{200, "application/json", envelope.dump()};
}

// A member of the request record: a string (absent: empty) or a whole number.
std::optional<std::string> TextMember(const Json& body, const char* name) {
  const auto it = body.find(name);
  // An absent or null member gives an empty string, while nullopt means a wrong type or a refused
  // value. Callers that need text must test for both.
  if (it == body.end() || it->is_null()) return std::string();
  if (!it->is_string()) return std::nullopt;
  std::string value = it->get<std::string>();
  // Looks at the decoded value, so a line feed written as \n in the JSON is caught too and can't
  // split a log line.
  if (value.size() > 1024 || HasControl(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> NumberMember(const Json& body, const char* name) {
  const auto it = body.find(name);
  // Unlike the text member above, an absent number is refused, and so is 1.0, which JSON holds as
  // a floating-point value.
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

// The operations the game server and the admin tools may call; the quiet answer of each that is
// not served below (an empty list where the answer holds one).
const std::map<std::string, Json, std::less<>>& QuietAnswers() {
  // Doubles as the list of known operations: Handle answers 404 for a name without an entry here,
  // so a new operation needs an entry before its branch in Api can be reached.
  static const std::map<std::string, Json, std::less<>> answers = {
      {"RegisterAdminDevice", Json::object()},
      {"GetPlayerData", Json::object()},
      {"SearchPlayer", Json{{"accounts", Json::array()}}},
      {"CreateAdminTask", Json::object()},
      {"GetAdminTasks", Json::object()},
      {"CompleteAdminTask", Json::object()},
      {"SendOtp", Json::object()},
      {"SendSms", Json::object()},
      {"SendZns", Json::object()},
      {"RestartServer", Json::object()},
      {"DeployServer", Json::object()},
      {"GetRequestBannedUsers", Json{{"requestBannedAccounts", Json::array()}}},
      {"UpdateBannedStatusForUsers", Json::object()},
      {"UploadGameData", Json::object()},
      {"CreateRemoteConfig", Json::object()},
      {"PushNotification", Json::object()},
      {"GetAdminRemoteConfig", Json{{"remoteConfigs", Json::array()}}},
      {"CheckUserLocation", Json::object()},
  };
  return answers;
}

}  // namespace

// ---- options

std::optional<MailOrder> MailOrder::Parse(std::string_view text, std::string& error) {
  std::vector<std::string_view> parts;
  // Splits at each colon and keeps empty parts. "ann:1::5" therefore has four parts and fails
  // later on its empty item id, while "ann:1:20:5" reads as user ann, class 1, item 20, quantity
  // 5.
  for (std::size_t start = 0;;) {
    const std::size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 4) {
    error = "--mail-to takes <user>:<itemClass>:<itemId>:<quantity>";
    return std::nullopt;
  }
  MailOrder order;
  order.user = std::string(parts[0]);
  if (!IsAccountName(order.user)) {
    error = "--mail-to: the user is an account name (letters, digits and _, at most 32)";
    return std::nullopt;
  }
  const auto itemClass = WholeNumber(parts[1], 0, 1000);
  const auto itemId = WholeNumber(parts[2], 0, std::numeric_limits<int32_t>::max());
  const auto quantity = WholeNumber(parts[3], 1, 1000000);
  if (!itemClass || !itemId || !quantity) {
    error = "--mail-to: the item class (0 to 1000), item id (0 or more) and quantity (1 to 1000000) are numbers";
    return std::nullopt;
  }
  order.itemClass = *itemClass;
  order.itemId = *itemId;
  order.quantity = *quantity;
  return order;
}

std::string ServiceOptions::HelpText() {
  // The variable names come from the constants that Parse reads, so the help can't drift from
  // them.
  return std::string(
             "e2e-admin-service: a loopback stand-in of the admin web service for end-to-end runs\n"
             "  --port=<n>          the port on 127.0.0.1 (0, the default: a free one; the program prints it)\n"
             "  --api-version=<v>   the API version segment of the addresses (default: ") +
         kVersionVariable +
         ")\n"
         "  --mail-to=<user>:<itemClass>:<itemId>:<quantity>\n"
         "                      queue one SEND_MAIL admin task for the user with that attachment (repeatable;\n"
         "                      each task's id is made from its order, the same in every run)\n"
         "  --help              this list\n"
         "The shared secret comes from " +
         kSecretVariable +
         " (never a flag).\n"
         "The inbox: GET /inbox?address=<address> answers the last one-time code sent there.\n"
         "With " +
         kOperatorTokenVariable +
         " set, POST /operator/clan-currency (header Operator-Token: that token; body\n"
         "{\"clanId\", \"currency\", \"value\"}) queues a SET_CLAN_CURRENCY task.\n";
}

std::optional<ServiceOptions> ServiceOptions::Parse(const std::vector<std::string>& args,
                                                    std::string (*variable)(const char* name), std::string& error) {
  ServiceOptions options;
  for (const std::string& arg : args) {
    // Splits at the first equals sign, so a value may contain more of them. Without one, the name
    // is the whole argument, and the flags that need a value fall through to the unknown-flag
    // error.
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad flag after --help still fails.
      options.help = true;
    } else if (name == "--port" && eq != std::string::npos) {
      const auto port = WholeNumber(value, 0, 65535);
      if (!port) {
        error = "--port takes a number from 0 to 65535";
        return std::nullopt;
      }
      // A repeated --port or --api-version replaces the earlier one, whereas repeated mail orders
      // add up.
      options.port = static_cast<uint16_t>(*port);
    } else if (name == "--api-version" && eq != std::string::npos) {
      if (!IsSegment(value)) {
        error = "--api-version takes letters, digits, '.', '_' and '-' (at most 32)";
        return std::nullopt;
      }
      options.apiVersion = value;
    } else if (name == "--mail-to" && eq != std::string::npos) {
      auto order = MailOrder::Parse(value, error);
      if (!order) return std::nullopt;
      options.mail.push_back(std::move(*order));
    } else {
      // Only the name: a mistyped flag may carry a value that is not for the log.
      error = "unknown flag '" + name + "' (see --help)";
      return std::nullopt;
    }
  }
  // Returns before the variables are read, so help works without a secret or an API version.
  if (options.help) return options;
  // The flag wins; the variable is asked only when no flag gave a version. Its value then meets
  // the same segment rule.
  if (options.apiVersion.empty()) options.apiVersion = variable(kVersionVariable);
  if (!IsSegment(options.apiVersion)) {
    error = std::string("no API version: give --api-version= or ") + kVersionVariable;
    return std::nullopt;
  }
  options.operatorToken = variable(kOperatorTokenVariable);
  // Empty is allowed and switches the operator address off. The messages here and for the secret
  // name the variable, not its value.
  if (!options.operatorToken.empty() && (options.operatorToken.size() < 16 || HasControl(options.operatorToken))) {
    error = std::string(kOperatorTokenVariable) + " must be empty or hold 16 characters or more";
    return std::nullopt;
  }
  options.secret = variable(kSecretVariable);
  if (options.secret.size() < 16 || HasControl(options.secret)) {
    error = std::string(kSecretVariable) + " must hold the shared secret (16 characters or more)";
    return std::nullopt;
  }
  return options;
}

// ---- requests

const std::string* Request::Header(std::string_view lowerName) const {
  // The name must be given in lower case, as the reader stores header names lowered.
  const auto it = headers.find(std::string(lowerName));
  return it == headers.end() ? nullptr : &it->second;
}

RequestReader::Outcome RequestReader::Read(std::string_view bytes, Request& request, std::string& error,
                                           bool& expectsContinue) {
  // Parsing starts from the first byte on each call and nothing is remembered between calls. After
  // Incomplete, the caller has to pass the earlier bytes again with the new ones appended.
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) {
    // Without this limit a head that never ends would stay Incomplete for ever.
    if (bytes.size() > kMaxHeaderBytes) {
      error = "the request head is too large";
      return Outcome::TooLarge;
    }
    return Outcome::Incomplete;
  }
  if (headEnd > kMaxHeaderBytes) {
    error = "the request head is too large";
    return Outcome::TooLarge;
  }
  const std::string_view head = bytes.substr(0, headEnd);
  Request r;
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view first = head.substr(0, lineEnd);
  const std::size_t sp1 = first.find(' ');
  // When there is no first space, npos is carried over, so one test below covers a missing first
  // or second space. A third space is refused as well.
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : first.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || first.find(' ', sp2 + 1) != std::string_view::npos) {
    error = "not a request line";
    return Outcome::Bad;
  }
  r.method = std::string(first.substr(0, sp1));
  const std::string_view target = first.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string_view version = first.substr(sp2 + 1);
  if (r.method.empty() ||
      !std::all_of(r.method.begin(), r.method.end(), [](unsigned char c) { return std::isupper(c); }) ||
      (version != "HTTP/1.1" && version != "HTTP/1.0") || target.empty() || target.front() != '/' ||
      HasControl(target)) {
    error = "not a request line";
    return Outcome::Bad;
  }
  const std::size_t question = target.find('?');
  r.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) r.query = std::string(target.substr(question + 1));
  std::optional<std::size_t> length;
  // Starts at the break after the request line, so a request without headers skips the loop. The
  // last header has no break after it, because the head was cut before the blank line.
  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
    const std::size_t colon = line.find(':');
    // A name takes letters, digits, dash and underscore, so a space before the colon and a
    // continuation line that begins with a space are both refused.
    if (colon == std::string_view::npos || colon == 0 || HasControl(line.substr(colon + 1)) ||
        !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; })) {
      error = "a header line does not read";
      return Outcome::Bad;
    }
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    const std::string name = Lower(line.substr(0, colon));
    if (name == "content-length") {
      const auto n = WholeNumber(value, 0, std::numeric_limits<int32_t>::max());
      // A repeated length is accepted if it has the same value. Two different values would leave
      // the end of the body ambiguous.
      if (!n || (length && *length != static_cast<std::size_t>(*n))) {
        error = "the content length does not read";
        return Outcome::Bad;
      }
      length = static_cast<std::size_t>(*n);
    } else if (name == "transfer-encoding") {
      error = "a chunked body is not taken";
      return Outcome::Bad;
    }
    // For a repeated header the first value is kept, since emplace doesn't overwrite.
    r.headers.emplace(name, std::string(value));
  }
  // No length header means no body; bytes that follow the head then count as surplus.
  const std::size_t bodyLength = length.value_or(0);
  if (bodyLength > kMaxBodyBytes) {
    error = "the request body is too large";
    return Outcome::TooLarge;
  }
  const std::size_t bodyStart = headEnd + 4;
  // The blank line was found, so the buffer reaches at least to the body's start and the
  // subtraction can't wrap below zero.
  if (bytes.size() - bodyStart < bodyLength) {
    const std::string* expect = r.Header("expect");
    // Set only while body bytes are still missing, so that the caller can tell a client which
    // waits for permission to send them. On the other paths the flag keeps the caller's value.
    expectsContinue = expect && Lower(*expect) == "100-continue";
    return Outcome::Incomplete;
  }
  if (bytes.size() - bodyStart > bodyLength) {
    // One request per connection: bytes past the body are a second one, which is not served.
    error = "bytes after the request body";
    return Outcome::Bad;
  }
  r.body = std::string(bytes.substr(bodyStart, bodyLength));
  // Assigned only on success: after another outcome the caller's request is unchanged.
  request = std::move(r);
  return Outcome::Complete;
}

std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string, which the callers have to handle: Handle refuses the
  // request and Checksum returns an empty text.
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "af". The 16 bytes of MD5 give 32 digits.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string Checksum(std::string_view text, std::string_view secret) {
  std::string joined(text);
  joined.append(secret);
  const std::string md5 = Md5Hex(joined);
  // Keeps the last 8 of the 32 digits. The text comes before the secret with nothing in between.
  return md5.size() < 8 ? std::string() : md5.substr(md5.size() - 8);
}

std::optional<std::string> DecodeQueryValue(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%41" gives A, while "%4" at the end is refused.
      if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        return std::nullopt;
      int value = 0;
      std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
      c = static_cast<char>(value);
      // Skips the two digits; the loop's own step passes the percent sign. So "a%2Bb+c" becomes
      // "a+b c", with the decoded plus left alone.
      i += 2;
    }
    out.push_back(c);
  }
  // Checked after decoding, so a control character written as %0A is found as well.
  if (HasControl(out)) return std::nullopt;
  return out;
}

// ---- the service

AdminService::AdminService(ServiceOptions options) : options_(std::move(options)) {
  // A server keeps the ids it executed over runs: the operator's tasks start at a fresh place.
  nextId_ = std::random_device{}();
  std::set<int32_t> ids;
  for (const MailOrder& order : options_.mail) {
    // A server keeps the ids of the tasks it executed: an id made from the order itself lets a
    // later run's stand-in hand out the same task, which that server does not execute twice.
    const std::string text = order.user + ":" + std::to_string(order.itemClass) + ":" + std::to_string(order.itemId) +
                             ":" + std::to_string(order.quantity);
    // This is 32-bit FNV-1a. Its unsigned arithmetic wraps the same way everywhere, whereas
    // std::hash may differ between library implementations and so between runs.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    // Ids run from 1 to 1000000000. A taken id moves on to the next one, wrapping to 1 at the end:
    // if two equal orders hash to 41, the first gets 41 and the second 42.
    int32_t id = static_cast<int32_t>(hash % 1000000000u) + 1;
    while (!ids.insert(id).second) id = id % 1000000000 + 1;
    Json detail;
    detail["sender"] = kMailSender;
    detail["receiver"] = Json::array({order.user});
    detail["title"] = kMailTitle;
    detail["description"] = "Sent by the operator's admin task, for the end-to-end run.";
    detail["itemPacks"] = Json::array(
        {Json{{"itemClass", order.itemClass}, {"itemId", order.itemId}, {"rarity", 0}, {"quantity", order.quantity}}});
    // The detail is stored as JSON text, so the API sends it as a string inside JSON. Status 0
    // marks the task as pending.
    tasks_.push_back({id, order.user, "SEND_MAIL", detail.dump(), 0});
  }
}

int32_t AdminService::NewTaskId() {
  for (;;) {
    const int32_t id = static_cast<int32_t>(nextId_++ % 1000000000u) + 1;
    // Skips ids already held by mail tasks or earlier operator tasks. Finished tasks stay in the
    // list, so their ids aren't given out again in this run.
    if (std::none_of(tasks_.begin(), tasks_.end(), [id](const Task& t) { return t.id == id; })) return id;
  }
}

// Hands over the lines and leaves an empty log, so a line is returned once.
std::vector<std::string> AdminService::TakeLog() { return std::exchange(log_, {}); }

Answer AdminService::Handle(const Request& request) {
  // The inbox and the operator address are matched before the version prefix and don't use the
  // Api-Key.
  if (request.path == "/inbox") {
    if (request.method != "GET") return Plain(405, "the inbox answers GET");
    return Inbox(request);
  }
  if (request.path == "/operator/clan-currency") {
    if (request.method != "POST") return Plain(405, "the operator's clan tool answers POST");
    return Operator(request);
  }
  // The closing slash matters: with version v1, an address under /v10/ doesn't match.
  const std::string prefix = "/" + options_.apiVersion + "/";
  if (request.path.compare(0, prefix.size(), prefix) != 0) return Plain(404, "no such address");
  const std::string apiName = request.path.substr(prefix.size());
  // The rest of the path is compared whole, so an extra segment or trailing slash after the
  // operation name gives 404.
  if (!QuietAnswers().count(apiName)) return Plain(404, "no such operation");
  if (request.method != "POST" && request.method != "GET" && request.method != "PUT")
    return Plain(405, "the admin API answers POST, GET and PUT");
  // The signature of the transport: MD5 of version, operation, device id and the shared secret.
  const std::string* key = request.Header("api-key");
  const std::string* device = request.Header("device-uuid");
  // The parts are joined without separators, and a missing device header signs as empty text. For
  // version v1, operation SendOtp and device d7 the digest is taken over "v1SendOtpd7" followed by
  // the secret.
  const std::string expected =
      Md5Hex(options_.apiVersion + apiName + (device ? *device : std::string()) + options_.secret);
  // An empty expected value means the digest failed; without this test an empty key header would
  // match it.
  if (!key || expected.empty() || !SameText(*key, expected)) {
    log_.push_back(apiName + ": refused, the Api-Key does not match");
    return Plain(401, "the Api-Key does not match");
  }
  return Api(request, apiName);
}

Answer AdminService::Inbox(const Request& request) {
  std::optional<std::string> address;
  // The bound includes the size itself, so a query that ends in & gets one last, empty pair. The
  // break ends the loop after the last pair.
  for (std::size_t start = 0; start <= request.query.size();) {
    const std::size_t amp = request.query.find('&', start);
    const std::string_view pair =
        std::string_view(request.query).substr(start, amp == std::string::npos ? amp : amp - start);
    if (pair.substr(0, 8) == "address=") {
      // If the address is given twice, the later one counts.
      address = DecodeQueryValue(pair.substr(8));
      if (!address) return Plain(400, "the address does not read");
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  if (!address || address->empty() || address->size() > 254) return Plain(400, "GET /inbox?address=<address>");
  // Searches from the newest entry back, so a second code for the same address hides the first.
  // Reading doesn't remove the code, and the log names the user and address but not the code.
  for (auto it = codes_.rbegin(); it != codes_.rend(); ++it)
    if (it->address == *address) {
      log_.push_back("inbox: the code for " + it->user + " read at " + *address);
      return Plain(200, it->code);
    }
  return Plain(404, "no mail for that address");
}

Answer AdminService::Operator(const Request& request) {
  const std::string* token = request.Header("operator-token");
  // Has to precede the comparison: with no token set, an empty Operator-Token header would compare
  // as equal.
  if (options_.operatorToken.empty()) return Plain(404, "this run takes no operator requests");
  if (!token || !SameText(*token, options_.operatorToken)) {
    log_.push_back("operator: refused, the Operator-Token does not match");
    return Plain(401, "the Operator-Token does not match");
  }
  if (!NestsWithin(request.body, 4)) return Plain(400, "the body nests too deep");
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next line
  // turns into a 400.
  const Json body = Json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return Plain(400, "the body is not a JSON object");
  const auto clanId = TextMember(body, "clanId");
  const auto currency = TextMember(body, "currency");
  const auto value = NumberMember(body, "value");
  // The server judges the clan, the currency and the bounds; these only keep the task readable.
  if (!clanId || !IsAccountName(*clanId) || !currency || !IsSegment(*currency) || !value || *value < 0 ||
      *value > std::numeric_limits<int32_t>::max())
    return Plain(400, "takes clanId (letters, digits and _), currency (a name) and value (0 or more)");
  Json detail;
  detail["clanId"] = *clanId;
  detail["currency"] = *currency;
  detail["value"] = *value;
  const int32_t id = NewTaskId();
  // The clan id takes the place of the user name in this task. The task is handed out by the next
  // GetAdminTasks call.
  tasks_.push_back({id, *clanId, "SET_CLAN_CURRENCY", detail.dump(), 0});
  log_.push_back("operator: task " + std::to_string(id) + " SET_CLAN_CURRENCY " + *currency + " " +
                 std::to_string(*value) + " for " + *clanId + " queued");
  // The answer is the task id as plain text, outside the signed envelope.
  return Plain(200, std::to_string(id));
}

Answer AdminService::Api(const Request& request, const std::string& apiName) {
  // The lookup can't fail here, because Handle has already refused names that are not in the
  // table.
  const Json quiet = QuietAnswers().at(apiName);
  // An upload is a form, not a record: taken as it is.
  if (apiName == "UploadGameData") return Envelope(quiet, options_.secret);
  Json body;
  if (!request.body.empty()) {
    if (!NestsWithin(request.body, 32)) return Plain(400, "the body nests too deep");
    body = Json::parse(request.body, nullptr, false);
  } else {
    // An empty body counts as an empty record, so operations without required members also work as
    // a bare GET.
    body = Json::object();
  }
  if (body.is_discarded() || !body.is_object()) return Plain(400, "the body is not a JSON object");

  if (apiName == "SendOtp") {
    const auto otp = TextMember(body, "otp");
    const auto email = TextMember(body, "email");
    const auto user = TextMember(body, "username");
    // The user name may be empty but not of a wrong type. The address limit equals the inbox's, so
    // a stored code can be asked for.
    if (!otp || !email || !user || otp->empty() || otp->size() > 16 || email->empty() || email->size() > 254)
      return Plain(400, "SendOtp takes otp, email and username");
    codes_.push_back({*email, *user, *otp});
    log_.push_back("SendOtp: a code for " + *user + " mailed to " + *email);
    return Envelope(quiet, options_.secret);
  }
  if (apiName == "GetAdminTasks") {
    Json tasks = Json::array();
    // Handing a task out doesn't change it: it's listed again on each call until a non-zero status
    // is reported.
    for (const Task& task : tasks_)
      if (task.status == 0)
        tasks.push_back(Json{{"id", task.id},
                             {"username", task.username},
                             {"taskName", task.taskName},
                             {"taskDetail", task.taskDetail},
                             {"status", task.status},
                             {"receiver", "Admin"}});
    // An empty list isn't logged, so repeated polling doesn't fill the log.
    if (!tasks.empty())
      log_.push_back("GetAdminTasks: " + std::to_string(tasks.size()) + " pending task(s) handed out");
    return Envelope(Json{{"tasks", tasks}}, options_.secret);
  }
  if (apiName == "CompleteAdminTask") {
    const auto id = NumberMember(body, "taskId");
    const auto status = NumberMember(body, "taskStatus");
    if (!id || !status || *status < 0 || *status > 100)
      return Plain(400, "CompleteAdminTask takes taskId and taskStatus");
    for (Task& task : tasks_)
      if (task.id == *id) {
        // Status 1 is logged as completed, and other values by number. A reported 0 leaves the
        // task pending, so it's handed out again.
        task.status = static_cast<int32_t>(*status);
        log_.push_back("CompleteAdminTask: task " + std::to_string(task.id) + " " + task.taskName + " for " +
                       task.username + " " +
                       (task.status == 1 ? "completed" : "reported with status " + std::to_string(task.status)));
        return Envelope(quiet, options_.secret);
      }
    // An unknown task id still answers HTTP 200, with 404 in the envelope's status.
    return Envelope(Json::object(), options_.secret, 404, "no such task");
  }
  // Reached by the operations without a branch above. Their body had to be a JSON object, but its
  // members aren't looked at.
  log_.push_back(apiName + ": answered, nothing to do");
  return Envelope(quiet, options_.secret);
}

}  // namespace e2e_admin
