// The admin service stand-in: its flags, its reading of requests (bad ones refused, never a
// crash), its signature check, and its answers as the server's own admin API client reads them
// over a real loopback socket.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/testing/WebApiTestServer.h"
#include "backend/webapi/WebApiTransport.h"
#include "backend/webapi/admin/AdminTaskRecords.h"
#include "backend/webapi/admin/MmoAdminApiManager.h"
#include "tools/e2e/adminservice/E2EAdminService.h"
#include "tools/e2e/adminservice/LoopbackHttpServer.h"

namespace e2e_admin_service_test {

using namespace e2e_admin;
using KDR::Mmo::Manager::Admin::MmoAdminApiManager;
namespace Res = KDR::Mmo::DataModels::Admin::Response;

// Signed and the client in the socket test both use this value; TestVariable gives it to the
// service, so the two sides agree unless a test changes one on purpose.
constexpr const char* kSecret = "stand-in-secret-0123456789";
constexpr const char* kOperatorToken = "operator-token-0123456789";

// Takes the place of the environment lookup that Parse is handed, so the tests do not depend on
// the variables of the machine they run on. A name it does not know gives empty text, as an unset
// variable does in the program.
std::string TestVariable(const char* name) {
  const std::string n = name;
  if (n == ServiceOptions::kSecretVariable) return kSecret;
  if (n == ServiceOptions::kVersionVariable) return "v3";
  if (n == ServiceOptions::kOperatorTokenVariable) return kOperatorToken;
  return {};
}
std::string NoVariable(const char*) { return {}; }
// Differs from TestVariable in the operator token alone, so whatever changes in the result comes
// from the missing token and not from a missing secret.
std::string NoTokenVariable(const char* name) {
  return std::string(name) == ServiceOptions::kOperatorTokenVariable ? std::string() : TestVariable(name);
}
std::string ShortTokenVariable(const char* name) {
  return std::string(name) == ServiceOptions::kOperatorTokenVariable ? std::string("short") : TestVariable(name);
}

// A refusal fails the test through EXPECT_TRUE, yet a default ServiceOptions is still returned, so
// the caller goes on with an empty secret and its later failures follow from this first one.
ServiceOptions Options(std::vector<std::string> args = {}) {
  std::string error;
  auto options = ServiceOptions::Parse(args, &TestVariable, error);
  EXPECT_TRUE(options) << error;
  return options.value_or(ServiceOptions{});
}

// Builds a request as the reader would deliver it, with header names already in lower case. The
// key is the MD5 of version, operation, device and secret joined without separators: for SendOtp
// that is "v3SendOtpdev-7" followed by the secret. The body is not part of the key, so tests can
// vary it freely and still get past the signature check.
Request Signed(const std::string& apiName, const std::string& body, const std::string& device = "dev-7") {
  Request r;
  r.method = "POST";
  r.path = "/v3/" + apiName;
  r.headers.emplace("device-uuid", device);
  r.headers.emplace("api-key", Md5Hex("v3" + apiName + device + kSecret));
  r.body = body;
  return r;
}

// Runs each argument list through Parse and looks for a fragment of the message, so the wording
// around the flag name may change without breaking the test.
TEST(E2EAdminServiceOptions, FlagsAreReadAndBadOnesRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorHas;
  };
  // The refusals sit close to valid input: 65536 is one above the largest 16-bit port, "12x"
  // starts as a number, "../x" would alter the request path, and a quantity of 0 or a class of -1
  // is numeric but out of range. The secret has no flag of its own, so passing one counts as
  // unknown.
  const Case cases[] = {
      {{}, true, ""},
      {{"--port=0", "--api-version=v9", "--mail-to=ann:4:1:100", "--mail-to=bob:1:30:2"}, true, ""},
      {{"--help"}, true, ""},
      {{"--port=65536"}, false, "--port"},
      {{"--port=12x"}, false, "--port"},
      {{"--api-version=../x"}, false, "--api-version"},
      {{"--mail-to=ann:4:1"}, false, "<user>:<itemClass>:<itemId>:<quantity>"},
      {{"--mail-to=an n:4:1:1"}, false, "account name"},
      {{"--mail-to=ann:4:1:0"}, false, "quantity"},
      {{"--mail-to=ann:-1:1:5"}, false, "item class"},
      {{"--secret=hunter2-hunter2-hunter2"}, false, "unknown flag '--secret'"},
      {{"--portx=1"}, false, "unknown flag '--portx'"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = ServiceOptions::Parse(c.args, &TestVariable, error);
    EXPECT_EQ(options.has_value(), c.ok) << c.args.size() << " " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
      // A refused flag is named, never its value.
      EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    }
  }
  // TestVariable offers v3, so reading v9 here shows that the flag wins over the variable; the
  // plain Options() below falls back to v3. The mail orders keep the order of their flags, which
  // makes bob the second.
  const ServiceOptions two = Options({"--api-version=v9", "--mail-to=ann:4:1:100", "--mail-to=bob:1:30:2"});
  EXPECT_EQ(two.apiVersion, "v9");
  EXPECT_EQ(two.secret, kSecret);
  ASSERT_EQ(two.mail.size(), 2u);
  EXPECT_EQ(two.mail[1].user, "bob");
  EXPECT_EQ(two.mail[1].itemId, 30);
  EXPECT_EQ(Options().apiVersion, "v3");
  // No secret is built in: without the setting the service does not start.
  std::string error;
  // The version is given by flag, so the missing secret is what the error has to name.
  EXPECT_FALSE(ServiceOptions::Parse({"--api-version=v1"}, &NoVariable, error));
  EXPECT_NE(error.find(ServiceOptions::kSecretVariable), std::string::npos);
  EXPECT_NE(ServiceOptions::HelpText().find("--mail-to="), std::string::npos);
}

// Feeds whole byte strings to the reader without a socket. Incomplete has to stay distinct from
// Bad, because the server goes on reading after the first and answers 400 after the second.
TEST(E2EAdminServiceRequests, RequestsAreReadWholeOrRefused) {
  using O = RequestReader::Outcome;
  struct Case {
    std::string bytes;
    O outcome;
    bool expectsContinue = false;
  };
  // Ten bytes over the header limit, so the head is too large whether or not its closing blank
  // line has arrived; the last case has none and must not be reported as Incomplete.
  const std::string big(RequestReader::kMaxHeaderBytes + 10, 'a');
  // Bytes beyond the declared body are Bad rather than kept for a second request, since a
  // connection carries just one. Two lengths that disagree and a chunked body are refused because
  // the end of the body must be certain. A length of 99999999 is refused from the head alone,
  // before any body arrives.
  const Case cases[] = {
      {"POST /v3/SendOtp HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", O::Complete},
      {"GET /inbox?address=a%40b HTTP/1.1\r\n\r\n", O::Complete},
      {"POST /v3/SendOtp HTTP/1.1\r\nContent-Length: 5\r\n\r\n{}", O::Incomplete},
      {"POST /v3/SendOtp HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n", O::Incomplete, true},
      {"POST /v3/SendOtp HTTP/1.1\r\nContent-Length: 2\r\n", O::Incomplete},
      {"POST /v3/SendOtp HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}GET / HTTP/1.1\r\n\r\n", O::Bad},
      {"BREW\r\n\r\n", O::Bad},
      {"get / HTTP/1.1\r\n\r\n", O::Bad},
      {"GET / HTTP/2\r\n\r\n", O::Bad},
      {"GET noslash HTTP/1.1\r\n\r\n", O::Bad},
      {"GET / HTTP/1.1\r\nno colon here\r\n\r\n", O::Bad},
      {"GET / HTTP/1.1\r\n: empty name\r\n\r\n", O::Bad},
      {"POST / HTTP/1.1\r\nContent-Length: -3\r\n\r\n", O::Bad},
      {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", O::Bad},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", O::Bad},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", O::TooLarge},
      {"GET /" + big + " HTTP/1.1\r\n\r\n", O::TooLarge},
      {"GET /" + big, O::TooLarge},
  };
  for (const Case& c : cases) {
    Request request;
    std::string error;
    bool expectsContinue = false;
    EXPECT_EQ(RequestReader::Read(c.bytes, request, error, expectsContinue), c.outcome) << c.bytes.substr(0, 60);
    // Checked for the refused cases too, so the flag must stay false wherever the table does not
    // ask for it.
    EXPECT_EQ(expectsContinue, c.expectsContinue) << c.bytes.substr(0, 60);
  }
  Request request;
  std::string error;
  bool expectsContinue = false;
  // The odd spelling and the spaces are deliberate: the name "Api-KEY" has to be found in lower
  // case, its value "  k1 " trimmed to "k1", and the query split from the path at the question
  // mark.
  ASSERT_EQ(RequestReader::Read("POST /v3/SendOtp?x=1 HTTP/1.1\r\nApi-KEY:  k1 \r\nContent-Length: 2\r\n\r\n{}",
                                request, error, expectsContinue),
            O::Complete);
  EXPECT_EQ(request.path, "/v3/SendOtp");
  EXPECT_EQ(request.query, "x=1");
  ASSERT_TRUE(request.Header("api-key"));
  EXPECT_EQ(*request.Header("api-key"), "k1");
  EXPECT_EQ(request.body, "{}");
}

TEST(E2EAdminServiceRequests, QueryValuesDecodeOrAreRefused) {
  // "%-1" is listed because a lenient number parser would read the sign as part of the value.
  // "%0a" is a well-formed escape but decodes to a line feed, a control byte. Empty text decodes
  // to empty text, which is a different result from null.
  const std::map<std::string, std::optional<std::string>> cases = {
      {"ann%40e2e.invalid", "ann@e2e.invalid"},
      {"a+b", "a b"},
      {"%4", std::nullopt},
      {"%zz", std::nullopt},
      {"%-1", std::nullopt},
      {"%0a", std::nullopt},
      {"", ""},
  };
  for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeQueryValue(text), decoded) << text;
}

// Each request starts out correctly signed and then has one thing spoiled, so the expected status
// points to the check that caught it.
TEST(E2EAdminService, UnsignedBadOrUnknownRequestsAreRefused) {
  AdminService service(Options());
  Request wrongKey = Signed("SendOtp", R"({"otp":"123456","email":"a@b.c","username":"ann"})");
  // Built by the same formula as Signed but with another secret, so only the secret is wrong and
  // not the layout of the key.
  wrongKey.headers.find("api-key")->second = Md5Hex(std::string("v3SendOtpdev-7") + "another-secret");
  Request noKey = Signed("SendOtp", "{}");
  noKey.headers.erase("api-key");
  Request otherDevice = Signed("SendOtp", "{}");
  // Changed after signing: the key was made for dev-7, so it must not hold for dev-8.
  otherDevice.headers.find("device-uuid")->second = "dev-8";
  Request wrongVersion = Signed("SendOtp", "{}");
  // The key still belongs to v3, yet the expected answer is 404 and not 401: a path of another
  // version counts as an unknown place, not as a bad signature.
  wrongVersion.path = "/v4/SendOtp";
  Request deleteMethod = Signed("SendOtp", "{}");
  deleteMethod.method = "DELETE";
  struct Case {
    const char* what;
    Request request;
    int status;
  };
  // The unknown operation carries a valid key, so its 404 is about the name. The body cases are
  // signed as well and reach the JSON checks, where the type matters: 123456 as a number is no
  // code and "1" as text is no task id. The 200 nested brackets are balanced, so a parser alone
  // would not object to them.
  const Case cases[] = {
      {"a wrong key", wrongKey, 401},
      {"no key", noKey, 401},
      {"a key for another device", otherDevice, 401},
      {"another version", wrongVersion, 404},
      {"an unknown operation", Signed("DropTables", "{}"), 404},
      {"a method the API does not take", deleteMethod, 405},
      {"a body that is no JSON", Signed("SendOtp", "{otp:"), 400},
      {"a body that is no object", Signed("SendOtp", "[1,2]"), 400},
      {"a body nested too deep", Signed("SendOtp", std::string(200, '[') + std::string(200, ']')), 400},
      {"a code that is no text", Signed("SendOtp", R"({"otp":123456,"email":"a@b.c","username":"ann"})"), 400},
      {"no address", Signed("SendOtp", R"({"otp":"123456","username":"ann"})"), 400},
      {"a control byte", Signed("SendOtp", R"({"otp":"12\n456","email":"a@b.c","username":"ann"})"), 400},
      {"a task id that is no number", Signed("CompleteAdminTask", R"({"taskId":"1","taskStatus":1})"), 400},
  };
  for (const Case& c : cases) EXPECT_EQ(service.Handle(c.request).status, c.status) << c.what;
  // One service took all the requests, so an empty list shows that no refusal stored a code on the
  // way, including those whose body held a complete one.
  EXPECT_TRUE(service.SentCodes().empty());
  for (const std::string& line : service.TakeLog()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
}

TEST(E2EAdminService, TheInboxAnswersTheLastCodeSentToAnAddress) {
  AdminService service(Options());
  // Two codes go to the same address so that the inbox has an older one it could wrongly return.
  for (const char* otp : {"111111", "222222"})
    ASSERT_EQ(service
                  .Handle(Signed("SendOtp",
                                 std::string(R"({"otp":")") + otp + R"(","email":"ann@e2e.invalid","username":"ann"})"))
                  .status,
              200);
  Request inbox;
  inbox.method = "GET";
  inbox.path = "/inbox";
  struct Case {
    std::string query;
    int status;
    std::string body;
  };
  // The address is compared after decoding, so "%40" and a plain "@" find the same code, and
  // another parameter may stand before it. An address without a code is 404, while a missing or
  // undecodable one is 400.
  const Case cases[] = {
      {"address=ann%40e2e.invalid", 200, "222222\n"},
      {"x=1&address=ann@e2e.invalid", 200, "222222\n"},
      {"address=bob%40e2e.invalid", 404, ""},
      {"address=%zz", 400, ""},
      {"", 400, ""},
  };
  for (const Case& c : cases) {
    inbox.query = c.query;
    const Answer answer = service.Handle(inbox);
    EXPECT_EQ(answer.status, c.status) << c.query;
    // An empty body in the table means that the text of a refusal is not checked.
    if (!c.body.empty()) {
      EXPECT_EQ(answer.body, c.body) << c.query;
    }
  }
  inbox.method = "POST";
  inbox.query = "address=ann%40e2e.invalid";
  EXPECT_EQ(service.Handle(inbox).status, 405);
  // The log says who got a code, never the code.
  for (const std::string& line : service.TakeLog()) {
    EXPECT_EQ(line.find("111111"), std::string::npos) << line;
    EXPECT_EQ(line.find("222222"), std::string::npos) << line;
  }
}

// The run's operator queues a clan tool task with its token; the server gets it with the other tasks.
TEST(E2EAdminService, TheOperatorQueuesAClanToolTaskWithItsToken) {
  // The mail order puts one task in the queue from the start, which the count and the id
  // comparison below rely on.
  AdminService service(Options({"--mail-to=ann:4:1:100"}));
  struct Case {
    const char* method;
    const char* token;  // null: no header
    std::string body;
    int status;
  };
  const std::string good = R"({"clanId":"wolves_0","currency":"Score","value":5000})";
  // The GET holds the right token, so its 405 is about the method. The later bodies fail one rule
  // each: a space in the clan id, a negative value, no value at all, and objects nested five deep.
  // The accepted request comes last, so it also shows that the refusals before it did not upset
  // the service.
  const Case cases[] = {
      {"POST", nullptr, good, 401},
      {"POST", "operator-token-wrong00000", good, 401},
      {"GET", kOperatorToken, good, 405},
      {"POST", kOperatorToken, "not json", 400},
      {"POST", kOperatorToken, R"({"clanId":"wolves 0","currency":"Score","value":5000})", 400},
      {"POST", kOperatorToken, R"({"clanId":"wolves_0","currency":"Score","value":-1})", 400},
      {"POST", kOperatorToken, R"({"clanId":"wolves_0","currency":"Score"})", 400},
      {"POST", kOperatorToken, R"({"a":{"b":{"c":{"d":{"e":1}}}}})", 400},
      {"POST", kOperatorToken, good, 200},
  };
  for (const Case& c : cases) {
    Request r;
    r.method = c.method;
    r.path = "/operator/clan-currency";
    // A null token sends no header at all, which is a different case from a wrong one.
    if (c.token) r.headers.emplace("operator-token", c.token);
    r.body = c.body;
    EXPECT_EQ(service.Handle(r).status, c.status) << c.method << " " << (c.token ? c.token : "-") << " " << c.body;
  }
  // One mail task plus one accepted request makes two; a refused request that still queued
  // something would raise the count. ASSERT is used because back() and front() below need a task
  // to read.
  ASSERT_EQ(service.Tasks().size(), 2u) << "the mail, and the one accepted request";
  const AdminService::Task& task = service.Tasks().back();
  EXPECT_EQ(task.taskName, "SET_CLAN_CURRENCY");
  // Completion reports name a task by its id alone, so two queued tasks must not share one.
  EXPECT_NE(task.id, service.Tasks().front().id);
  // The detail is JSON carried as text inside the task, so it is parsed separately.
  const auto detail = nlohmann::json::parse(task.taskDetail);
  EXPECT_EQ(detail.at("clanId"), "wolves_0");
  EXPECT_EQ(detail.at("currency"), "Score");
  EXPECT_EQ(detail.at("value"), 5000);
  // Searching the whole dumped envelope keeps this check independent of where the task list sits
  // in it.
  const auto handed = nlohmann::json::parse(service.Handle(Signed("GetAdminTasks", "{}")).body);
  EXPECT_NE(handed.dump().find("SET_CLAN_CURRENCY"), std::string::npos) << "handed out with the others";

  // Without a token in its environment the stand-in takes no operator requests.
  std::string error;
  auto quiet = ServiceOptions::Parse({}, &NoTokenVariable, error);
  ASSERT_TRUE(quiet) << error;
  AdminService closed(*quiet);
  Request r;
  r.method = "POST";
  r.path = "/operator/clan-currency";
  // An empty header equals the unset token, so a plain comparison would let it in. The expected
  // 404 shows that the path does not exist at all without a token.
  r.headers.emplace("operator-token", "");
  r.body = good;
  EXPECT_EQ(closed.Handle(r).status, 404);
  EXPECT_TRUE(closed.Tasks().empty());
  EXPECT_FALSE(ServiceOptions::Parse({}, &ShortTokenVariable, error)) << "a short token is refused";
}

// The server's own admin client, over a socket, takes every answer: the code is kept, the queued
// SEND_MAIL task arrives with its attachment, its completion is recorded and it is not handed out
// again; the other operations answer quietly.
TEST(E2EAdminService, TheServersAdminClientTakesItsAnswers) {
  backend::testing::WebApiContext ctx;
  AdminService service(Options({"--mail-to=ann:4:1:100"}));
  ASSERT_EQ(service.Tasks().size(), 1u);
  // Read before the serving thread starts, because Tasks() returns a reference to the live vector
  // and nothing locks it.
  const int32_t queuedId = service.Tasks()[0].id;
  LoopbackHttpServer server;
  std::string error;
  // Listening comes before the thread so that the port is known for the client's address, and an
  // early connection waits in the backlog until Serve accepts it.
  ASSERT_TRUE(server.Listen(0, error)) << error;
  std::atomic<bool> stop{false};
  // From here to the join the service belongs to this thread, and the test talks to it only over
  // the socket. The empty callback is allowed, as Serve checks it before calling.
  std::thread serving([&] { server.Serve(service, stop, {}); });
  MmoAdminApiManager& api = MmoAdminApiManager::Instance();
  api.apiUrl = "http://127.0.0.1:" + std::to_string(server.Port());
  api.apiVersion = "v3";
  api.apiSecretKey = kSecret;
  api.timeOut = 10;

  backend::testing::Outcome<Res::SendOtpResponse> sent;
  api.SendOtp("482913", "ann@e2e.invalid", "ann", sent.OnComplete(), sent.OnError(), sent.OnTimeout());
  // Waits for an outcome of either kind, success or failure, so a refused call ends the wait and
  // the next check prints its code and text.
  ASSERT_TRUE(ctx.Pump([&] { return sent.total() > 0; }));
  EXPECT_EQ(sent.completed, 1) << sent.code << " " << sent.text;

  backend::testing::Outcome<Res::GetAdminTasksResponse> tasks;
  api.GetAdminTasks("s1", tasks.OnComplete(), tasks.OnError(), tasks.OnTimeout());
  ASSERT_TRUE(ctx.Pump([&] { return tasks.total() > 0; }));
  ASSERT_EQ(tasks.completed, 1) << tasks.code << " " << tasks.text;
  ASSERT_TRUE(tasks.answer);
  ASSERT_EQ(tasks.answer->tasks.size(), 1u);
  const auto& task = *tasks.answer->tasks[0];
  EXPECT_GT(task.id, 0);
  EXPECT_EQ(task.id, queuedId);
  EXPECT_EQ(task.username.str(), "ann");
  EXPECT_EQ(task.taskName.str(), "SEND_MAIL");
  auto detail =
      KDR::Mmo::DataModels::Common::Tasks::ReadTaskDetail<KDR::Mmo::DataModels::Common::Tasks::SendMailTaskDetail>(
          task.taskDetail.str());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->sender.str(), AdminService::kMailSender);
  ASSERT_EQ(detail->itemPacks.size(), 1u);
  // The order "ann:4:1:100" has come through the task's JSON and the client's reader as class 4,
  // item 1, quantity 100.
  EXPECT_EQ(detail->itemPacks[0].itemClass, 4);
  EXPECT_EQ(detail->itemPacks[0].itemId, 1);
  EXPECT_EQ(detail->itemPacks[0].quantity, 100);
  // The checksum is the one the transport works out over the answer record's own JSON.
  // Another run's stand-in, given the same order, hands out the same task.
  AdminService twin(Options({"--mail-to=ann:4:1:100"}));
  // The id must follow from the order and not from chance or the clock. The twin is a separate
  // object, so calling it directly does not touch the state the serving thread is using.
  EXPECT_EQ(twin.Tasks()[0].id, queuedId);
  const auto envelope = nlohmann::json::parse(twin.Handle(Signed("GetAdminTasks", "{}")).body);
  // The client's record is written out as JSON again and hashed, so the service must produce the
  // same text byte for byte; a different field order or number format would change the checksum.
  EXPECT_EQ(envelope["checksum"].get<std::string>(),
            KDR::Mmo::WebApiTransport::Checksum(tasks.answer->ToJson(), kSecret));

  backend::testing::Outcome<Res::CompleteAdminTaskResponse> done;
  api.CompleteAdminTask("s1", task.id, KDR::Mmo::DataModels::Common::AdminTaskStatusType::Completed, done.OnComplete(),
                        done.OnError(), done.OnTimeout());
  ASSERT_TRUE(ctx.Pump([&] { return done.total() > 0; }));
  EXPECT_EQ(done.completed, 1) << done.code << " " << done.text;
  backend::testing::Outcome<Res::CompleteAdminTaskResponse> unknown;
  // Only one task is queued, so the next id matches none. The 404 has to reach the caller as an
  // error and leave the finished task as it is.
  api.CompleteAdminTask("s1", task.id + 1, KDR::Mmo::DataModels::Common::AdminTaskStatusType::Completed,
                        unknown.OnComplete(), unknown.OnError(), unknown.OnTimeout());
  ASSERT_TRUE(ctx.Pump([&] { return unknown.total() > 0; }));
  EXPECT_EQ(unknown.errors, 1);
  EXPECT_EQ(unknown.code, 404);

  backend::testing::Outcome<Res::GetAdminTasksResponse> again;
  api.GetAdminTasks("s1", again.OnComplete(), again.OnError(), again.OnTimeout());
  ASSERT_TRUE(ctx.Pump([&] { return again.total() > 0; }));
  ASSERT_EQ(again.completed, 1);
  ASSERT_TRUE(again.answer);
  // The list is empty although the service still holds the task: completing it changes its status,
  // and the final checks find it in Tasks() with status 1.
  EXPECT_TRUE(again.answer->tasks.empty());

  backend::testing::Outcome<Res::GetRequestBannedUsersResponse> banned;
  api.GetRequestBannedUsers(banned.OnComplete(), banned.OnError(), banned.OnTimeout());
  backend::testing::Outcome<Res::PushNotificationResponse> pushed;
  api.SendPushNotification(MmoAdminApiManager::PushNotificationRequest({"token"}, "t", "m"), pushed.OnComplete(),
                           pushed.OnError(), pushed.OnTimeout());
  // Both calls are started before either is waited for, so the server, which takes one connection
  // at a time, answers them in turn.
  ASSERT_TRUE(ctx.Pump([&] { return banned.total() > 0 && pushed.total() > 0; }));
  EXPECT_EQ(banned.completed, 1);
  ASSERT_TRUE(banned.answer);
  EXPECT_TRUE(banned.answer->requestBannedAccounts.empty());
  EXPECT_EQ(pushed.completed, 1);

  // A client that holds another secret is refused, as the real service would refuse it.
  api.apiSecretKey = "not-the-shared-secret";
  backend::testing::Outcome<Res::SendOtpResponse> refused;
  api.SendOtp("000000", "bob@e2e.invalid", "bob", refused.OnComplete(), refused.OnError(), refused.OnTimeout());
  ASSERT_TRUE(ctx.Pump([&] { return refused.total() > 0; }));
  EXPECT_EQ(refused.errors, 1);
  // Unlike the 404 above, this refusal reaches the caller as -999 and not as an HTTP status.
  EXPECT_EQ(refused.code, -999);

  stop = true;
  // The join has to come before the reads below: Serve notices the flag within about 200 ms when
  // idle, and after the join no other thread touches the service.
  serving.join();
  // Just the first code is stored; the one meant for bob was refused and must have left nothing
  // behind.
  ASSERT_EQ(service.SentCodes().size(), 1u);
  EXPECT_EQ(service.SentCodes()[0].code, "482913");
  EXPECT_EQ(service.SentCodes()[0].address, "ann@e2e.invalid");
  ASSERT_EQ(service.Tasks().size(), 1u);
  EXPECT_EQ(service.Tasks()[0].status, 1);
}

}  // namespace e2e_admin_service_test
