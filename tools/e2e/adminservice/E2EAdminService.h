#pragma once
// A loopback stand-in of the admin web service for end-to-end runs: it speaks the admin API the game
// server calls (the request signature checked with the shared secret, each answer in the envelope
// with its checksum), keeps the one-time codes the server mails in memory, hands out the admin
// tasks it was given at start and records their completion, and answers the other operations the
// way a quiet service does. It also serves the players' inbox: GET /inbox?address=<address>
// answers the last code sent there. The run's operator (the batch client's steps, which hold the
// run's operator token) queues a development server's clan tool: POST /operator/clan-currency with
// the header Operator-Token and {"clanId", "currency", "value"} queues one SET_CLAN_CURRENCY task.
// Nothing here touches the network: the caller hands in whole
// requests (see LoopbackHttpServer).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e_admin {

// One attachment of the operator's mail to a user: "<user>:<itemClass>:<itemId>:<quantity>".
struct MailOrder {
  std::string user;
  int32_t itemClass = 0;
  int32_t itemId = 0;
  int32_t quantity = 0;

  // Null (with the reason in `error`) when the text is not one.
  static std::optional<MailOrder> Parse(std::string_view text, std::string& error);
};

struct ServiceOptions {
  // 0: a free port of the system's choosing (the program prints the one it got).
  uint16_t port = 0;
  std::string apiVersion;
  std::string secret;
  std::vector<MailOrder> mail;
  // Empty: no operator requests are taken.
  std::string operatorToken;
  bool help = false;

  static constexpr const char* kSecretVariable = "ADMIN_API_SECRET_KEY";
  static constexpr const char* kVersionVariable = "ADMIN_API_VERSION";
  static constexpr const char* kOperatorTokenVariable = "GAME_E2E_OPERATOR_TOKEN";
  // The flags and what they do, one line each.
  static std::string HelpText();
  // Reads the flags, then the secret (and the version, unless a flag gave it) from `variable`.
  // Null, with the reason in `error`, for an unknown or bad flag and a missing secret.
  static std::optional<ServiceOptions> Parse(const std::vector<std::string>& args,
                                             std::string (*variable)(const char* name), std::string& error);
};

// A request as it came, with header names in lower case.
struct Request {
  std::string method;
  std::string path;
  std::string query;
  std::multimap<std::string, std::string> headers;
  std::string body;

  const std::string* Header(std::string_view lowerName) const;
};

struct Answer {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  // A "100 Continue" goes out before the request's body is read.
};

// Reads one HTTP/1.1 request from the bytes that arrived so far.
struct RequestReader {
  enum class Outcome { Incomplete, Complete, Bad, TooLarge };
  static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
  static constexpr std::size_t kMaxBodyBytes = 256 * 1024;

  // Complete: `request` holds it. Bad and TooLarge: `error` says why. Incomplete: more bytes are
  // needed; `expectsContinue` is set once the head asked for a "100 Continue".
  static Outcome Read(std::string_view bytes, Request& request, std::string& error, bool& expectsContinue);
};

// The last 8 characters of the MD5 text of `text` followed by the secret: the answer checksum.
std::string Checksum(std::string_view text, std::string_view secret);
// The MD5 of `text` as 32 lower-case hex characters.
std::string Md5Hex(std::string_view text);
// Percent-decoding of a query value ('+' is a space); null for a broken escape or a control byte.
std::optional<std::string> DecodeQueryValue(std::string_view text);

class AdminService {
 public:
  explicit AdminService(ServiceOptions options);

  Answer Handle(const Request& request);

  struct SentCode {
    std::string address;
    std::string user;
    std::string code;
  };
  struct Task {
    int32_t id = 0;
    std::string username;
    std::string taskName;
    std::string taskDetail;
    int32_t status = 0;
  };
  const std::vector<SentCode>& SentCodes() const { return codes_; }
  const std::vector<Task>& Tasks() const { return tasks_; }
  // What happened, one line each, for the program's log: never a code nor the secret.
  std::vector<std::string> TakeLog();

  // The operator's mail as the SEND_MAIL task carries it.
  static constexpr const char* kMailSender = "Operator";
  static constexpr const char* kMailTitle = "A parcel from the operator";

 private:
  Answer Inbox(const Request& request);
  Answer Operator(const Request& request);
  int32_t NewTaskId();
  Answer Api(const Request& request, const std::string& apiName);

  ServiceOptions options_;
  std::vector<SentCode> codes_;
  std::vector<Task> tasks_;
  std::vector<std::string> log_;
  uint32_t nextId_ = 0;
};

}  // namespace e2e_admin
