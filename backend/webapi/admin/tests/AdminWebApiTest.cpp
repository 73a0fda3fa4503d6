/*
 * Runs the admin web API client against a local test server and checks what it sends, which
 * callback it answers with, and what it writes to the log. Fixture tests point the shared client
 * at the server, start a request with an Outcome's three callbacks, pump the engine context until
 * one of them fires, then inspect the Outcome and the server's last request. Plain tests cover log
 * redaction, the JSON forms of task records and the host components, including icon packing. The
 * host tests rely on settings being read when the component is added and copied into the client on
 * a later tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/testing/WebApiTestServer.h"
#include "backend/webapi/MmoApiManager.h"
#include "backend/webapi/MmoApiManagerHost.h"
#include "backend/webapi/WebApiJson.h"
#include "backend/webapi/admin/MmoAdminApiManager.h"
#include "backend/webapi/admin/MmoAdminApiManagerHost.h"
#include "data/download/RemoteConfigVerifier.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"

namespace admin_web_api_test {

using namespace KDR::Mmo;
using namespace KDR::Mmo::DataModels;
using namespace KDR::Mmo::DataModels::Common::Tasks;
using backend::testing::Outcome;
using backend::testing::WebApiContext;
using backend::testing::WebApiTestServer;
using KDR::Mmo::Manager::Admin::MmoAdminApiManager;
namespace Res = KDR::Mmo::DataModels::Admin::Response;
namespace Req = KDR::Mmo::DataModels::Admin::Request;

// Signs the fixture's requests, and is also one of the strings that must not turn up in the log.
constexpr const char* kSecret = "admin-secret";

class AdminWebApiTest : public ::testing::Test {
 protected:
  // Sets the client's fields directly, without a host component, so the tests need no environment
  // settings or tick before the first request. It runs anew for each fixture test, which lets a
  // test clear or change the fields.
  AdminWebApiTest() {
    MmoAdminApiManager& api = client();
    api.apiUrl = server.Url();
    api.apiVersion = "v2";
    api.apiSecretKey = kSecret;
    api.timeOut = 5;
  }
  MmoAdminApiManager& client() { return MmoAdminApiManager::Instance(); }
  // Waits for the first callback of any kind; a timeout or an error ends the wait as well as an
  // answer, so tests must check which one came. ASSERT_TRUE leaves just this helper when the wait
  // fails, and the calling test carries on.
  template <class T>
  void Pump(Outcome<T>& o) {
    ASSERT_TRUE(ctx.Pump([&] { return o.total() > 0; }));
  }
  // Suits requests with a JSON body; the multipart upload is checked through the recorded request
  // instead.
  platform::Json LastBody() { return platform::Json::parse(server.Last().body); }

  // Members are built in this order and destroyed in reverse, so the server goes away while the
  // context still exists.
  WebApiContext ctx;
  WebApiTestServer server;
};

TEST_F(AdminWebApiTest, RequestCarriesAdminDeviceHeadersAndSignatureWithoutCountry) {
  Outcome<Res::SearchPlayerResponse> o;
  client().SearchPlayer("bo", o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.completed, 1);
  auto r = server.Last();
  EXPECT_EQ(r.path, "/v2/SearchPlayer");
  EXPECT_EQ(r.Header("Device-UUID"), WebApiContext::kDeviceId);
  EXPECT_EQ(r.Header("accept"), "application/json");
  // The signature is an MD5 over the version, the endpoint name, the device id and the secret,
  // joined without separators: "v2" and "SearchPlayer" become "v2SearchPlayer", then the other two
  // follow.
  EXPECT_EQ(r.Header("Api-Key"), KDR::DataModel::Utils::DataUtils::Md5Sum(std::string("v2SearchPlayer") +
                                                                          WebApiContext::kDeviceId + kSecret));
  EXPECT_FALSE(r.HasHeader("Country-Code"));
  auto body = LastBody();
  // The device id travels twice, in the header and in the body.
  EXPECT_EQ(body["username"], "bo");
  EXPECT_EQ(body["adminDeviceId"], WebApiContext::kDeviceId);
  EXPECT_TRUE(body.contains("adminDeviceOS"));
}

TEST_F(AdminWebApiTest, AnswersNeedNoChecksumAndErrorsCarryTheBody) {
  // The envelope carries no checksum, and its "Username" differs in case from the member it fills.
  server.OnJson("CheckUserLocation", 200,
                WebApiTestServer::Envelope(0, "", R"({"Username":"bob_1","currentServer":"3"})"));
  Outcome<Res::CheckUserLocationResponse> a;
  client().CheckUserLocation("bob_1", a.OnComplete(), a.OnError(), a.OnTimeout());
  Pump(a);
  ASSERT_TRUE(a.answer);
  EXPECT_EQ(a.answer->username, "bob_1");  // member names match regardless of case
  EXPECT_EQ(a.answer->currentServer, "3");

  // Replaces the first reply for the same endpoint. The body is not JSON, so the client reports
  // its own code -999 instead of the HTTP status and appends the raw body to the text.
  server.OnJson("CheckUserLocation", 502, "bad gateway");
  Outcome<Res::CheckUserLocationResponse> b;
  client().CheckUserLocation("bob_1", b.OnComplete(), b.OnError(), b.OnTimeout());
  Pump(b);
  EXPECT_EQ(b.total(), 1);
  EXPECT_EQ(b.code, -999);
  EXPECT_EQ(b.text, "Cannot parse response to json - bad gateway");
}

// An unset client still answers, through the error callback with code -2, so a caller is not left
// waiting. The request count shows that the refusal happens before anything is sent.
TEST_F(AdminWebApiTest, UnconfiguredClientAnswersMinusTwoWithoutTraffic) {
  client().apiUrl.clear();
  client().apiVersion.clear();
  client().apiSecretKey.clear();
  Outcome<Res::UploadGameDataResponse> o;
  client().UploadGameData("bytes", "game_data.zip", o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.total(), 1);
  EXPECT_EQ(o.code, -2);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// ---- the input checks of mute and unmute

TEST_F(AdminWebApiTest, MuteAndUnmuteRefuseBadInputWithoutSending) {
  // Blank and null names are refused just like empty ones, and a duration must be at least 1.
  // Cases with a bad name use the valid duration 10, and those with a bad duration a valid name,
  // so each case can fail for one reason.
  const struct {
    const char* username;
    int32_t durations;
    const char* text;
  } cases[] = {
      {"", 10, "Username is required."},
      {"   \t", 10, "Username is required."},
      {nullptr, 10, "Username is required."},
      {"bob_1", 0, "Mute duration must be greater than zero seconds."},
      {"bob_1", -5, "Mute duration must be greater than zero seconds."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.username ? c.username : "(none)");
    Outcome<Res::CreateAdminTaskResponse> o;
    client().MutePlayer(platform::Str(c.username), true, c.durations, "", "", o.OnComplete(), o.OnError(),
                        o.OnTimeout());
    Pump(o);
    EXPECT_EQ(o.total(), 1);
    EXPECT_EQ(o.code, -1);
    EXPECT_EQ(o.text, c.text);
  }
  Outcome<Res::CreateAdminTaskResponse> u;
  // Unmute takes no duration, so the name is its one checked input.
  client().UnmutePlayer(" ", "", "", u.OnComplete(), u.OnError(), u.OnTimeout());
  Pump(u);
  EXPECT_EQ(u.text, "Username is required.");
  // No error callback: nothing at all happens.
  client().MutePlayer("", false, 5, "", "", {}, {}, {});
  ctx.Pump([] { return true; });
  // The count covers the whole test: the refused mutes, the refused unmute and the call without
  // callbacks.
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(AdminWebApiTest, MuteSendsATaskWithItsDetailAndUnmuteAnEmptyOne) {
  Outcome<Res::CreateAdminTaskResponse> m;
  // Uses 1, the smallest duration accepted, and an empty receiver, which is sent as "Admin".
  client().MutePlayer("bob_1", true, 1, "", "7", m.OnComplete(), m.OnError(), m.OnTimeout());
  Pump(m);
  auto body = LastBody();
  EXPECT_EQ(server.Last().path, "/v2/CreateAdminTask");
  EXPECT_EQ(body["taskName"], "MUTE_CHAT");
  EXPECT_EQ(body["receiver"], "Admin");
  EXPECT_EQ(body["requester"], "7");
  // The detail is JSON held in a string member, so it is parsed a second time after the body.
  auto detail = platform::Json::parse(body["taskDetail"].get<std::string>());
  EXPECT_EQ(detail["addition"], true);
  EXPECT_EQ(detail["duration"], 1);

  Outcome<Res::CreateAdminTaskResponse> u;
  // Covers the opposite defaults: a given receiver is kept, and a null requester is sent as an
  // empty string.
  client().UnmutePlayer("bob_1", "Ops", nullptr, u.OnComplete(), u.OnError(), u.OnTimeout());
  Pump(u);
  body = LastBody();
  EXPECT_EQ(body["taskName"], "UNMUTE_CHAT");
  EXPECT_EQ(body["taskDetail"], "");
  EXPECT_EQ(body["receiver"], "Ops");
  EXPECT_EQ(body["requester"], "");
}

TEST_F(AdminWebApiTest, ATransferTaskGoesToTheDestinationWithBothServersInItsDetail) {
  // The settings must be in place before AddComponent, because the host reads them as it wakes.
  ctx.engine.environment().SetVariable("ADMIN_API_URL", server.Url());
  ctx.engine.environment().SetVariable("ADMIN_API_VERSION", "v2");
  ctx.engine.environment().SetVariable("ADMIN_API_SECRET_KEY", kSecret);
  auto* host = platform::GameObject::Create("admin")->AddComponent<Manager::Admin::MmoAdminApiManagerHost>();
  // Runs the host's Start, which copies the settings into the client; the transfer request below
  // depends on it.
  ctx.engine.Tick(0.016f);
  int done = 0, failed = 0;
  // Errors and timeouts share one counter, so the wait ends on any outcome and done equal to 1
  // means success.
  host->CreateTransferTask(
      "bob_1", "7", "9", [&] { ++done; }, [&](int32_t, const std::string&) { ++failed; }, [&] { ++failed; });
  ASSERT_TRUE(ctx.Pump([&] { return done + failed > 0; }));
  EXPECT_EQ(done, 1);
  auto body = LastBody();
  EXPECT_EQ(server.Last().path, "/v2/CreateAdminTask");
  EXPECT_EQ(body["username"], "bob_1");
  EXPECT_EQ(body["taskName"], "REQUEST_TRANSFER_SERVER");
  EXPECT_EQ(body["receiver"], "9") << "the destination takes it";
  EXPECT_EQ(body["requester"], "7") << "the server the player leaves asks";
  // The detail repeats the user and names both servers, while the task's own fields name one
  // server each.
  auto detail = platform::Json::parse(body["taskDetail"].get<std::string>());
  EXPECT_EQ(detail["sourceServer"], "7");
  EXPECT_EQ(detail["targetServer"], "9");
  EXPECT_EQ(detail["username"], "bob_1");
}

// ---- what each request sends

TEST_F(AdminWebApiTest, RequestBodiesFollowTheirRules) {
  // The empty third argument must arrive as an empty array, not as null or a list with one empty
  // string.
  Outcome<Res::SendSmsResponse> sms;
  client().SendSms("1234", "bob_1", "", "msg", sms.OnComplete(), sms.OnError(), sms.OnTimeout());
  Pump(sms);
  EXPECT_EQ(LastBody()["phoneNumbers"], platform::Json::array());

  Outcome<Res::SendZnsResponse> zns;
  // A null list is sent as an empty array too.
  client().SendZns("+84900000000", "tpl", platform::List<Req::ZnsTemplateData>::Null(), zns.OnComplete(), zns.OnError(),
                   zns.OnTimeout());
  Pump(zns);
  EXPECT_EQ(LastBody()["templateData"], platform::Json::array());

  Outcome<Res::CompleteAdminTaskResponse> done;
  client().CompleteAdminTask("5", 42, Common::AdminTaskStatusType::Completed, done.OnComplete(), done.OnError(),
                             done.OnTimeout());
  Pump(done);
  // The enum travels as its number, here 1 for Completed.
  EXPECT_EQ(LastBody()["taskStatus"], 1);
  EXPECT_EQ(LastBody()["taskId"], 42);
  EXPECT_EQ(LastBody()["requester"], "5");

  // Asking for the whole configuration uses the GetAdminRemoteConfig endpoint, with the version
  // and system filters left empty.
  Outcome<Res::GetAdminRemoteConfigResponse> all;
  client().GetAllAdminRemoteConfig(all.OnComplete(), all.OnError(), all.OnTimeout());
  Pump(all);
  EXPECT_EQ(server.Last().path, "/v2/GetAdminRemoteConfig");
  EXPECT_EQ(LastBody()["appVersion"], "");
  EXPECT_EQ(LastBody()["deviceOs"], "");
  EXPECT_EQ(LastBody()["gameName"], "TestGame");

  Outcome<Res::RestartServerResponse> restart;
  // The next two requests treat a null requester differently: restart sends an empty string, while
  // deploy sends a JSON null.
  client().RestartServer(nullptr, restart.OnComplete(), restart.OnError(), restart.OnTimeout());
  Pump(restart);
  EXPECT_EQ(LastBody()["requester"], "");

  Outcome<Res::DeployServerResponse> deploy;
  client().DeployServer(nullptr, deploy.OnComplete(), deploy.OnError(), deploy.OnTimeout());
  Pump(deploy);
  EXPECT_TRUE(LastBody()["requester"].is_null());

  Outcome<Res::CreateAdminTaskResponse> task;
  // A derived task passes through the same CreateAdminTask call. Its empty receiver falls back to
  // "Admin", its null requester becomes an empty string, and its own field, the target server,
  // travels in the detail.
  RegisterTournamentTask t("bob_1", "REGISTER_TOURNAMENT", "Beta");
  t.receiver = "";
  client().CreateAdminTask(t, nullptr, task.OnComplete(), task.OnError(), task.OnTimeout());
  Pump(task);
  auto body = LastBody();
  EXPECT_EQ(body["receiver"], "Admin");
  EXPECT_EQ(body["requester"], "");
  EXPECT_EQ(platform::Json::parse(body["taskDetail"].get<std::string>())["targetServer"], "Beta");
}

TEST_F(AdminWebApiTest, UploadIsAMultipartFileWithoutJsonHeaders) {
  // The explicit length keeps the zero byte and what follows: 4 bytes up to \x04, 3 for "zip", 1
  // zero and 5 for "bytes" make 13. Without it the string would end after 7, and the test would
  // not show that uploads survive embedded zeros.
  const std::string bytes("PK\x03\x04zip\0bytes", 13);
  Outcome<Res::UploadGameDataResponse> o;
  client().UploadGameData(bytes, "game_data.zip", o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.completed, 1);
  auto r = server.Last();
  EXPECT_EQ(r.path, "/v2/UploadGameData");
  ASSERT_TRUE(r.hasFile);
  EXPECT_EQ(r.fileName, "game_data.zip");
  EXPECT_EQ(r.fileContent, bytes);
  EXPECT_NE(r.Header("Content-Type").find("multipart/form-data"), std::string::npos);
  // The upload drops the JSON "accept" header but keeps the device header and the signature.
  EXPECT_FALSE(r.HasHeader("accept"));
  EXPECT_EQ(r.Header("Device-UUID"), WebApiContext::kDeviceId);
  // An MD5 written in hexadecimal has 32 characters.
  EXPECT_EQ(r.Header("Api-Key").size(), 32u);

  // The request object itself lists just the device header, so the signature seen above is added
  // outside that list.
  Req::UploadGameDataRequest request;
  request.SetUploadFile("x");
  std::vector<std::string> names;
  for (const auto& h : request.GetRequestHeaders()) names.push_back(h.name);
  EXPECT_EQ(names, std::vector<std::string>{"Device-UUID"});
}

TEST_F(AdminWebApiTest, StalledUploadEndsInTheTimeOutCallback) {
  // Uploads have a time limit of their own. The fixture's general limit stays at 5, so this one is
  // lowered to keep the test short.
  client().uploadTimeOut = 1;
  server.Stall("UploadGameData");
  Outcome<Res::UploadGameDataResponse> o;
  client().UploadGameData("bytes", "game_data.zip", o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  // Lets the held request go once the client has given up on it.
  server.Release();
  EXPECT_EQ(o.timeouts, 1);
  // A total of one shows that the timeout was not reported as an error as well.
  EXPECT_EQ(o.total(), 1);
}

// ---- what the log shows

TEST_F(AdminWebApiTest, LoggingFollowsTheFlagAndCodesStayOutOfTheLog) {
  // The capture starts before the first request so that no line escapes the checks below.
  platform::LogCapture log;
  Outcome<Res::GetAdminTasksResponse> quiet;
  client().GetAdminTasks("5", quiet.OnComplete(), quiet.OnError(), quiet.OnTimeout(), /*responseLogging=*/false);
  Pump(quiet);
  EXPECT_FALSE(log.Contains("Request: "));
  EXPECT_FALSE(log.Contains("Response: "));
  EXPECT_FALSE(log.Contains("API URL: "));

  // With logging on, the address is logged but the one-time code is not. The first assertion
  // proves that this request did reach the log, which gives the second one its meaning.
  Outcome<Res::SendOtpResponse> otp;
  client().SendOtp("482913", "a@b.c", "bob_1", otp.OnComplete(), otp.OnError(), otp.OnTimeout());
  Pump(otp);
  EXPECT_TRUE(log.Contains("API URL: " + server.Url() + "/v2/SendOtp"));
  EXPECT_FALSE(log.Contains("482913"));
}

TEST_F(AdminWebApiTest, NoSecretReachesACapturedLog) {
  // These strings are planted along different routes: in a task's detail, in template data and an
  // error body, in a push message, and as the signing key.
  const char* secrets[] = {"S3cretPass!", "771122", "pc-hash-9", "push-token-abc", kSecret};
  BaseTask reset("bob_1", "CHANGE_PASSWORD");
  reset.taskDetail = R"({"newPassword":"S3cretPass!"})";
  // The task's detail is itself JSON, so it ends up as an escaped string inside the answer.
  // Redaction has to look into that string to find the password.
  std::string tasks = R"({"tasks":[)" + reset.ToJson() + "]}";
  server.OnJson("GetAdminTasks", 200, WebApiTestServer::Envelope(0, "", tasks));
  // The error reply contains codes of its own, which brings the logging of failed requests into
  // the search.
  server.OnJson("SendZns", 400, R"({"otp":"771122","passCode":"pc-hash-9"})");

  platform::LogCapture log;
  Outcome<Res::GetAdminTasksResponse> a;
  client().GetAdminTasks("5", a.OnComplete(), a.OnError(), a.OnTimeout());
  Pump(a);
  ASSERT_TRUE(a.answer);
  ASSERT_EQ(a.answer->tasks.size(), 1u);
  EXPECT_NE(a.answer->tasks[0]->taskDetail.find("S3cretPass!"), std::string::npos);  // the caller still gets it

  Outcome<Res::CreateAdminTaskResponse> b;
  // Sends the same task as a request, so the password now passes through the outgoing side as
  // well.
  client().CreateAdminTask(reset, "5", b.OnComplete(), b.OnError(), b.OnTimeout());
  Pump(b);
  Outcome<Res::SendZnsResponse> c;
  client().SendZns("+84900000000", "tpl", {Req::ZnsTemplateData("otp", "771122")}, c.OnComplete(), c.OnError(),
                   c.OnTimeout());
  Pump(c);
  EXPECT_EQ(c.code, -999);
  // Guards the final search: with logging off there would be no lines and it would pass without
  // testing anything.
  EXPECT_TRUE(log.Contains("Request: "));
  // A push message's request and answer are not logged at all: the body is the receivers' tokens.
  const std::size_t before = log.Texts().size();
  Outcome<Res::PushNotificationResponse> d;
  client().SendPushNotification(Req::PushNotificationRequest({"push-token-abc"}, "ALARM", "Your base is under attack"),
                                d.OnComplete(), d.OnError(), d.OnTimeout());
  Pump(d);
  // Texts from index before onwards were logged after the push request began, so earlier requests
  // cannot trip this check.
  const std::vector<std::string> texts = log.Texts();
  for (std::size_t i = before; i < texts.size(); ++i)
    EXPECT_EQ(texts[i].find("Request: "), std::string::npos) << texts[i];
  // Searches the whole capture, including the lines from before the push message.
  for (const auto& line : log.Texts())
    for (const char* secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST(LogRedactionTest, RedactsSecretMembersAtAnyDepth) {
  // The cases cover nested objects, JSON held inside a string, a key and value pair whose key
  // names the secret, and a token list replaced by a single marker. Null stays null, and harmless
  // plain text passes unchanged. Text that mentions a secret name but is not JSON is withheld as a
  // whole with its size: "otp=5 not json" has 14 characters.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {R"({"otp":"1","a":{"passCode":"2"}})", R"({"otp":"***","a":{"passCode":"***"}})"},
      {R"({"taskDetail":"{\"NewPassword\":\"x\"}"})", R"({"taskDetail":"{\"NewPassword\":\"***\"}"})"},
      {R"({"templateData":[{"key":"otp","value":"9"}]})", R"({"templateData":[{"key":"otp","value":"***"}]})"},
      {R"({"receiverTokens":["t1"],"title":"t"})", R"({"receiverTokens":"***","title":"t"})"},
      {R"({"otp":null})", R"({"otp":null})"},
      {"plain text", "plain text"},
      {"otp=5 not json", "<withheld: 14 bytes>"},
  };
  for (const auto& c : cases) EXPECT_EQ(RedactSecretsForLog(c.in), c.out) << c.in;
}

// ---- task records

TEST(AdminTaskRecordsTest, JsonFormsAndDetailReading) {
  // Compares the full text, so a change in member order, names or default values fails here.
  EXPECT_EQ(BaseTask().ToJson(),
            R"({"id":0,"username":"","taskName":"","taskDetail":"","status":0,"receiver":"Admin"})");
  EXPECT_EQ(BaseTask("bob_1", "ADD_ITEM").receiver, "Admin");
  EXPECT_EQ(Common::AdminTaskTypeName(Common::AdminTaskType::REGISTER_TOURNAMENT), "REGISTER_TOURNAMENT");
  // A value without a name is written as its number.
  EXPECT_EQ(Common::AdminTaskTypeName(Common::AdminTaskType{99}), "99");

  // This record writes its id under a lowercase name, but the loop below shows that both spellings
  // are read.
  AddLeaderboardTaskDetail board;
  board.leaderboardId = 4;
  EXPECT_NE(board.ToJson().find(R"("leaderboardid":4)"), std::string::npos);
  for (const char* text : {R"({"leaderboardId":7,"score":3})", R"({"leaderboardid":7,"score":3})"}) {
    auto read = ReadTaskDetail<AddLeaderboardTaskDetail>(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read->leaderboardId, 7);
  }

  // An absent role must stay distinguishable from a given one, so the field is optional and empty
  // here, and holds 2 in the next reading.
  auto role = ReadTaskDetail<AddClanRoleTaskDetail>(R"({"username":"bob_1"})");
  ASSERT_TRUE(role);
  EXPECT_FALSE(role->roleClan.has_value());
  EXPECT_EQ(ReadTaskDetail<AddClanRoleTaskDetail>(R"({"roleClan":2})")->roleClan, 2);

  // The amount may arrive as a number or as text, and both forms must give the same value. The
  // unknown member "extra" is ignored, and a missing reason reads as null.
  auto asNumber = ReadTaskDetail<AddCurrencyTaskDetail>(R"({"value":12,"username":"bob_1","extra":1})");
  auto asText = ReadTaskDetail<AddCurrencyTaskDetail>(R"({"value":"12"})");
  ASSERT_TRUE(asNumber && asText);
  EXPECT_EQ(asNumber->value, asText->value);
  EXPECT_EQ(asNumber->username, "bob_1");
  EXPECT_TRUE(asText->reason.IsNull());
  // Broken JSON and a value that is not a number give an empty result, not an exception or a
  // half-filled record.
  EXPECT_FALSE(ReadTaskDetail<AddCurrencyTaskDetail>("not json"));
  EXPECT_FALSE(ReadTaskDetail<AddCurrencyTaskDetail>(R"({"value":"twelve"})"));

  // Mixes upper and lower case in the outer and nested member names, since matching ignores case
  // at both levels.
  auto mail = ReadTaskDetail<SendMailTaskDetail>(
      R"({"Sender":"System","receiver":["a","b"],"itemPacks":[{"ItemId":5,"quantity":2}]})");
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->sender, "System");
  ASSERT_EQ(mail->itemPacks.size(), 1u);
  EXPECT_EQ(mail->itemPacks[0].itemId, 5);
  EXPECT_EQ(mail->receiver.size(), 2u);
  EXPECT_EQ(MutePlayerTaskDetail(true, 30).ToJson(), R"({"addition":true,"duration":30})");
}

// ---- host components

TEST(WebApiHostTest, HostsCopyTheirSettingsWhenTheyStart) {
  WebApiContext ctx;
  ctx.engine.environment().SetVariable("ADMIN_API_URL", "https://admin.invalid");
  ctx.engine.environment().SetVariable("ADMIN_API_SECRET_KEY", "from-settings");
  // Not a number: the default of 100 must survive, and the log must name the setting.
  ctx.engine.environment().SetVariable("ADMIN_API_TIMEOUT", "soon");
  platform::LogCapture log;
  auto* admin = platform::GameObject::Create("admin")->AddComponent<Manager::Admin::MmoAdminApiManagerHost>();
  EXPECT_EQ(admin->apiUrl, "https://admin.invalid");
  EXPECT_EQ(admin->apiSecretKey, "from-settings");
  EXPECT_EQ(admin->timeOut, 100);
  EXPECT_TRUE(log.Contains("ADMIN_API_TIMEOUT"));
  // Changed after the settings were read and before the first tick. The client must receive this
  // value, which shows that the copy is taken at Start.
  admin->apiVersion = "v9";
  // Adding the component alone does not initialize the client; the tick does.
  EXPECT_FALSE(MmoAdminApiManager::Instance().IsInitialized());
  ctx.engine.Tick(0.016f);
  MmoAdminApiManager& client = MmoAdminApiManager::Instance();
  EXPECT_TRUE(client.IsInitialized());
  EXPECT_EQ(client.apiUrl, "https://admin.invalid");
  EXPECT_EQ(client.apiVersion, "v9");
  EXPECT_EQ(client.apiSecretKey, "from-settings");
  // The log may name a setting that could not be read, but it must not show the secret's value.
  EXPECT_FALSE(log.Contains("from-settings"));
}

TEST(WebApiHostTest, SecondGameHostDestroysItselfAndTheFirstStaysRegistered) {
  WebApiContext ctx;
  using Manager::MmoApiManagerHost;
  EXPECT_EQ(MmoApiManagerHost::Instance(), nullptr);
  ctx.engine.environment().SetVariable("GAME_API_TIMEOUT", "7");
  auto* firstObject = platform::GameObject::Create("first");
  auto* first = firstObject->AddComponent<MmoApiManagerHost>();
  // Set directly on the component before the tick, so these values reach the client when the host
  // starts.
  first->apiUrl = "https://game.invalid";
  first->apiVersion = "v1";
  first->apiSecretKey = "k";
  EXPECT_EQ(first->timeOut, 7);
  // Held through a Ref, which tests false once the object is destroyed; a raw pointer could not
  // show that.
  platform::Ref<platform::GameObject> second = platform::GameObject::Create("second");
  auto* duplicate = second->AddComponent<MmoApiManagerHost>();
  // A different address makes it visible if the duplicate were to overwrite the client's settings.
  duplicate->apiUrl = "https://other.invalid";
  ctx.engine.Tick(0.016f);
  ctx.engine.Tick(0.016f);
  EXPECT_FALSE(second);
  EXPECT_EQ(MmoApiManagerHost::Instance(), first);
  auto& client = Manager::MmoApiManager::Instance();
  EXPECT_TRUE(client.IsInitialized());
  EXPECT_EQ(client.apiUrl, "https://game.invalid");
  EXPECT_EQ(client.timeOut, 7);
  EXPECT_TRUE(RemoteConfigVerifier::CanRequestRemoteConfig());
  // Destroying the registered host clears the instance, and remote configuration can no longer be
  // requested.
  platform::DestroyImmediate(firstObject);
  EXPECT_EQ(MmoApiManagerHost::Instance(), nullptr);
  EXPECT_FALSE(RemoteConfigVerifier::CanRequestRemoteConfig());
}

TEST(WebApiHostTest, IconPackingWithoutEventFolder) {
  platform::testing::ScratchFolder dir;
  auto base = dir.path() / "Assets" / "Game";
  // Creates two of the listed icon folders and no Event folder, so the run also shows that missing
  // folders are skipped. The text file beside the first icon must be left behind.
  platform::testing::WriteFileBytes(base / "GameAssets" / "UIIcons" / "a.png", "A");
  platform::testing::WriteFileBytes(base / "GameAssets" / "UIIcons" / "notes.txt", "no");
  platform::testing::WriteFileBytes(base / "Archive" / "IconStats" / "b.png", "B");
  platform::testing::WriteFileBytes(base / "Resources" / "Data" / "Card.txt", "[]");
  WebApiContext ctx;
  platform::LogCapture log;
  // The packing function is static, so no host component or client settings are needed.
  auto bytes = Manager::Admin::MmoAdminApiManagerHost::CreateGameData(base.string());
  ASSERT_TRUE(bytes);
  // Zip files with content begin with the letters "PK", which shows that the returned bytes are
  // the archive.
  EXPECT_EQ(bytes->substr(0, 2), "PK");
  EXPECT_TRUE(std::filesystem::exists(base / "game_data" / "UIIcon" / "a.png"));
  EXPECT_TRUE(std::filesystem::exists(base / "game_data" / "UIIcon" / "b.png"));
  EXPECT_FALSE(std::filesystem::exists(base / "game_data" / "UIIcon" / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(base / "game_data" / "Card.txt"));
  // The logged size must equal the number of bytes returned to the caller.
  EXPECT_TRUE(log.Contains("ZIP file byte stream size: " + std::to_string(bytes->size())));
}

}  // namespace admin_web_api_test
