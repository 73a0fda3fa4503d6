/*
 * Runs the web API client against a local HTTP server and checks what a request carries and which
 * callback its answer ends in. A test arranges an answer on the server, calls the shared
 * MmoApiManager with the three callbacks of an Outcome, then pumps the context until one of them
 * has fired and inspects the Outcome or the last request seen. Callbacks arrive only through
 * pumping, so expectations on the result must follow Pump. The manager and the stored preferences
 * are reached through global access points, while sessions and devices are bound for a scope with
 * ServiceBinding. Converter and configuration tests work on records directly and need no server.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/testing/WebApiTestServer.h"
#include "backend/webapi/GameApiRecords.h"
#include "backend/webapi/MmoApiConfig.h"
#include "backend/webapi/MmoApiManager.h"
#include "backend/webapi/MmoApiUtils.h"
#include "backend/webapi/WebApiTransport.h"
#include "core/ports/IDevice.h"
#include "core/storage/LocalPrefs.h"
#include "core/testing/NullDevice.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/ports/IMmoApiManager.h"
#include "data/testing/NullMmoApiManager.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"

namespace game_web_api_test {

using namespace KDR::Mmo;
using namespace KDR::Mmo::DataModels;
using backend::testing::Outcome;
using backend::testing::WebApiContext;
using backend::testing::WebApiTestServer;
using KDR::Mmo::Manager::MmoApiManager;

// Both sides share this value: the fixture hands it to the client as its secret, and the tests
// sign arranged answers with it.
constexpr const char* kSecret = "game-secret";

class FakeDevice : public NullDevice {
 public:
  // Returns the same id the context uses, so binding this device does not change the identity a
  // request is expected to carry.
  std::optional<std::string> DeviceUniqueIdentifier() const override {
    return backend::testing::WebApiContext::kDeviceId;
  }
  bool GetPrimaryDown() const override { return false; }
  bool GetPrimaryUp() const override { return false; }
  platform::Vector2 pointerPosition() const override { return {}; }
  ScreenOrientation orientation() const override { return ScreenOrientation::Portrait; }
  bool IsNetworkReachable() const override { return reachable; }
  void SetNeverSleep() override {}
  // Read at the moment of the query, so a test may flip it before sending.
  bool reachable = true;
};

// Points the client at a fresh local server before each test body. Members are built in
// declaration order and before the constructor body, so the context exists before the server and
// server.Url() is already usable when the settings are assigned.
class GameWebApiTest : public ::testing::Test {
 protected:
  // The manager is one shared instance that outlives the fixture. Every setting the tests change
  // is therefore assigned anew here; otherwise a cleared URL or a shortened time limit would leak
  // into the next test.
  GameWebApiTest() {
    MmoApiManager& api = client();
    api.apiUrl = server.Url();
    api.apiVersion = "v1";
    api.apiSecretKey = kSecret;
    api.timeOut = 5;
    api.CompleteInitialization();
  }
  MmoApiManager& client() { return MmoApiManager::Instance(); }

  // Waits for the first callback of any kind, so a request that ends in the wrong one stops the
  // wait as well and shows up in the caller's own checks. Callers compare total() with 1 to catch
  // a second callback. ASSERT_TRUE requires the void return type.
  template <class T>
  void Pump(Outcome<T>& o) {
    ASSERT_TRUE(ctx.Pump([&] { return o.total() > 0; }));
  }

  WebApiContext ctx;
  WebApiTestServer server;
};

// ---- what a request carries

TEST_F(GameWebApiTest, RequestCarriesUrlHeadersSignatureAndCommonFields) {
  backend::testing::FakeSession session;
  session.region = ServerRegion{"sea-1", "10.1.2.3", "Sea", false, false, 3001, 3000};
  session.character.emplace("bob_1", "Bobby");
  // The binding must stand before SendEvent builds its request, because the common fields are
  // copied from the session while the record is created.
  platform::ServiceBinding<ISession> bound(&session);

  Outcome<Response::SendEventResponse> o;
  client().SendEvent(Common::MmoEventType::MarketplaceOrderCreated, "{\"id\":7}", 3, o.OnComplete(), o.OnError(),
                     o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.completed, 1);
  EXPECT_EQ(o.total(), 1);

  auto r = server.Last();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/v1/SendEvent");
  EXPECT_EQ(r.Header("Device-UUID"), WebApiContext::kDeviceId);
  EXPECT_EQ(r.Header("Content-Type"), "application/json");
  EXPECT_EQ(r.Header("accept"), "application/json");
  // The key is the MD5 of version, operation, device id and secret joined in that order without
  // separators, starting here with "v1" + "SendEvent". Changing the order or adding a separator on
  // one side breaks the match.
  EXPECT_EQ(r.Header("Api-Key"),
            KDR::DataModel::Utils::DataUtils::Md5Sum(std::string("v1SendEvent") + WebApiContext::kDeviceId + kSecret));
  // No country has been stored, and an absent value leaves the header out instead of sending it
  // empty.
  EXPECT_FALSE(r.HasHeader("Country-Code"));

  auto body = platform::Json::parse(r.body);
  EXPECT_EQ(body["eventName"], "MarketplaceOrderCreated");  // the name, never 101
  EXPECT_EQ(body["eventDetails"], "{\"id\":7}");
  EXPECT_EQ(body["eventValue"], 3);
  // The address comes from the session's active region, and the two names below come from its
  // character.
  EXPECT_EQ(body["serverIp"], "10.1.2.3");
  EXPECT_EQ(body["username"], "bob_1");
  EXPECT_EQ(body["characterName"], "Bobby");
  EXPECT_EQ(body["deviceId"], WebApiContext::kDeviceId);
  EXPECT_EQ(body["appVersion"], "9.8.7");
  EXPECT_EQ(body["gameName"], "TestGame");
  // Method and headers are members of the request record but are marked as not serialized, so they
  // must not show up in the body.
  EXPECT_FALSE(body.contains("httpMethod"));
  EXPECT_FALSE(body.contains("headers"));
}

// Building the request directly shows its defaults: without a bound session the three fields stay
// empty strings, not null. The transport is then asked for the HTTP form alone, so nothing is
// sent.
TEST_F(GameWebApiTest, WithoutSessionTheCommonFieldsAreEmptyAndHeadersKeepTheirOrder) {
  Request::GetGameNewsRequest request;
  EXPECT_EQ(request.serverIp, "");
  EXPECT_EQ(request.username, "");
  EXPECT_EQ(request.characterName, "");
  EXPECT_EQ(request.gamePrefix, "mmo");

  WebApiCall call;
  call.apiName = "GetGameNews";
  call.headers = request.GetRequestHeaders();
  call.deviceId = request.deviceId;
  auto http = WebApiTransport::BuildHttpRequest(client().Settings(), call);
  ASSERT_TRUE(http);
  EXPECT_EQ(http->url, server.Url() + "/v1/GetGameNews");
  std::vector<std::string> names;
  for (const auto& h : http->headers) names.push_back(h.first);
  // Vector equality also compares positions, so this pins the order: the record's own headers
  // first, and the key added by the transport last.
  EXPECT_EQ(names, (std::vector<std::string>{"Device-UUID", "Content-Type", "accept", "Api-Key"}));
}

// Same inputs must give the same key, and a change of operation or device must give another one.
TEST_F(GameWebApiTest, ApiKeyIsStablePerOperationAndDevice) {
  WebApiSettings s = client().Settings();
  std::string a = WebApiTransport::ApiKey(s, "SendEvent", "dev");
  // An MD5 sum written as text has 32 hexadecimal digits; the next check also pins them to lower
  // case.
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a, WebApiTransport::ApiKey(s, "SendEvent", "dev"));
  EXPECT_NE(a, WebApiTransport::ApiKey(s, "GetGameNews", "dev"));
  EXPECT_NE(a, WebApiTransport::ApiKey(s, "SendEvent", "other"));
}

TEST_F(GameWebApiTest, GetMethodSendsNoBody) {
  Request::GetRemoteConfigRequest request;
  // Requests start out as POST, so the method has to be switched before sending.
  request.SetGETMethod();
  Outcome<Response::GetRemoteConfigResponse> o;
  client().SendApi<Response::GetRemoteConfigResponse>("GetRemoteConfig", request, o.OnComplete(), o.OnError(),
                                                      o.OnTimeout());
  Pump(o);
  EXPECT_EQ(server.Last().method, "GET");
  // The record still holds its common fields; with GET they are simply not written as a body.
  EXPECT_EQ(server.Last().body, "");
}

// ---- every row of the failure table ends in exactly one callback

enum class Expect { Success, Error, Timeout };

// One server answer and the way the call must end. The code and text are compared only for Error
// rows; Success and Timeout rows fill them with 0 and an empty string.
struct FailureRow {
  // Becomes the suffix of the test name, so it must be unique among the rows and consist of
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // Receives the server as an argument because the rows are created apart from any fixture; it
  // runs inside the test body, once that test's server exists.
  std::function<void(WebApiTestServer&)> arrange;
  Expect expect;
  int32_t code;
  const char* text;
};

// Joins the ready fixture with the row parameter, so each row gets its own server and freshly
// assigned settings.
class GameWebApiFailureTest : public GameWebApiTest, public ::testing::WithParamInterface<FailureRow> {};

// Checks the total before the kind, so an answer that triggers two callbacks fails even when one
// of them is the expected one.
TEST_P(GameWebApiFailureTest, EndsInExactlyOneCallback) {
  const FailureRow& row = GetParam();
  row.arrange(server);
  Outcome<Response::GetAccountBannedStatusResponse> o;
  client().GetAccountBannedStatus(o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.total(), 1);
  switch (row.expect) {
    case Expect::Success: EXPECT_EQ(o.completed, 1); break;
    case Expect::Error:
      EXPECT_EQ(o.errors, 1);
      EXPECT_EQ(o.code, row.code);
      EXPECT_EQ(o.text, row.text);
      break;
    case Expect::Timeout: EXPECT_EQ(o.timeouts, 1); break;
  }
}

// Payload shared by the checksum rows and the signed-answer test; 2 is the number of
// AccountBannedStatus::Banned.
const std::string kBanned = R"({"username":"bob_1","bannedStatus":2})";

// The rows fall into groups. HTTP 500 and 404 give -999 whatever the body. A 200 answer that
// cannot be read, or whose data fails the checksum, gives -1. A non-zero status gives its own code
// and text only when data is present. Success needs either a matching checksum or no data at all,
// so {"status":0} and {} both complete.
INSTANTIATE_TEST_SUITE_P(
    Rows, GameWebApiFailureTest,
    ::testing::Values(
        FailureRow{"Http500", [](auto& s) { s.OnJson("GetAccountBannedStatus", 500, "oops"); }, Expect::Error, -999,
                   "Cannot parse response to json"},
        FailureRow{"Http404", [](auto& s) { s.OnJson("GetAccountBannedStatus", 404, ""); }, Expect::Error, -999,
                   "Cannot parse response to json"},
        FailureRow{"EmptyBody", [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, ""); }, Expect::Error, -1,
                   "Unknown API error"},
        FailureRow{"NotJson", [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, "<html>"); }, Expect::Error, -1,
                   "Unknown API error"},
        FailureRow{"NotAnObject", [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, "[1,2]"); }, Expect::Error, -1,
                   "Unknown API error"},
        FailureRow{"DataOfWrongShape",
                   [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, R"({"status":0,"data":[1]})"); },
                   Expect::Error, -1, "Unknown API error"},
        FailureRow{"StatusWithData",
                   [](auto& s) {
                     // The empty object counts as data, which lets status 3 and its message
                     // through to the caller; the next row sends the same status without data and
                     // ends in -1.
                     s.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::Envelope(3, "no such user", "{}"));
                   },
                   Expect::Error, 3, "no such user"},
        FailureRow{
            "StatusWithoutData",
            [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::Envelope(3, "no such user", {})); },
            Expect::Error, -1, "Unknown API error"},
        FailureRow{"ChecksumMismatch",
                   [](auto& s) {
                     // Status 0 and readable data are not enough: the checksum is compared too,
                     // and a wrong one turns the answer into an error.
                     s.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::Envelope(0, "", kBanned, "00000000"));
                   },
                   Expect::Error, -1, "Unknown API error"},
        FailureRow{"ChecksumMissing",
                   [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::Envelope(0, "", kBanned)); },
                   Expect::Error, -1, "Unknown API error"},
        FailureRow{"ChecksumOfAnotherSecret",
                   [](auto& s) {
                     // Correctly formed and signed, but with a secret the client does not hold, so
                     // it must be treated like any other mismatch.
                     s.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::SignedEnvelope(kBanned, "other"));
                   },
                   Expect::Error, -1, "Unknown API error"},
        FailureRow{"Signed",
                   [](auto& s) {
                     // The counterpart of the rows above: same data, signed with the client's own
                     // secret.
                     s.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::SignedEnvelope(kBanned, kSecret));
                   },
                   Expect::Success, 0, ""},
        FailureRow{"SuccessWithoutData", [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, R"({"status":0})"); },
                   Expect::Success, 0, ""},
        FailureRow{"EmptyObject", [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, "{}"); }, Expect::Success, 0,
                   ""},
        FailureRow{"TooLarge",
                   [](auto& s) { s.OnJson("GetAccountBannedStatus", 200, std::string(9u << 20, ' ').append("{}")); },
                   Expect::Timeout, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The table only counts callbacks; this test follows the same signed payload into the typed
// record, where bannedStatus 2 must arrive as Banned.
TEST_F(GameWebApiTest, SignedAnswerReachesTheCallerAsItsRecord) {
  server.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::SignedEnvelope(kBanned, kSecret));
  Outcome<Response::GetAccountBannedStatusResponse> o;
  client().GetAccountBannedStatus(o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  ASSERT_TRUE(o.answer);
  EXPECT_EQ(o.answer->username, "bob_1");
  EXPECT_EQ(o.answer->bannedStatus, Common::AccountBannedStatus::Banned);
}

TEST_F(GameWebApiTest, MissingBannedStatusReadsAsUnbanned) {
  // The server signs the record as both sides write it; its data leaves the status out.
  Response::GetAccountBannedStatusResponse written;
  // ToJson of this record includes the default bannedStatus, while the data sent below has only
  // the username. The checksum matches only if the client computes it over the record it has read,
  // defaults included, and not over the received text.
  written.username = "bob_1";
  server.OnJson("GetAccountBannedStatus", 200,
                WebApiTestServer::Envelope(0, "", R"({"username":"bob_1"})",
                                           WebApiTestServer::ChecksumOf(written.ToJson(), kSecret)));
  Outcome<Response::GetAccountBannedStatusResponse> o;
  client().GetAccountBannedStatus(o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  ASSERT_TRUE(o.answer);
  EXPECT_EQ(o.answer->bannedStatus, Common::AccountBannedStatus::Unbanned);
}

// With URL, version and secret all empty the call ends in error -2, and the request count confirms
// that the server was never contacted.
TEST_F(GameWebApiTest, UnconfiguredClientAnswersMinusTwoWithoutTraffic) {
  MmoApiManager& api = client();
  api.apiUrl.clear();
  api.apiVersion.clear();
  api.apiSecretKey.clear();
  Outcome<Response::GetGameNewsResponse> o;
  api.GetGameNews(o.OnComplete(), o.OnError(), o.OnTimeout());
  EXPECT_EQ(o.total(), 0);  // never inside the call
  Pump(o);
  EXPECT_EQ(o.errors, 1);
  EXPECT_EQ(o.code, -2);
  EXPECT_EQ(o.text, "API Manager has not been initialized");
  EXPECT_EQ(server.RequestCount(), 0u);
}

// Only the URL is left, which is enough to count as configured.
TEST_F(GameWebApiTest, UrlAloneStillSends) {
  MmoApiManager& api = client();
  api.apiVersion.clear();
  api.apiSecretKey.clear();
  Outcome<Response::SendEventResponse> o;
  api.SendEvent("StartPlay", "", 0, o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.total(), 1);
  // The empty version still takes its place between the slashes: "/" + "" + "/" + "SendEvent"
  // gives "//SendEvent".
  EXPECT_EQ(server.Last().path, "//SendEvent");
}

// An unreachable network is reported through the time-out callback, not as an error, and is
// decided before any request leaves.
TEST_F(GameWebApiTest, OfflineDeviceTimesOutWithoutTraffic) {
  FakeDevice device;
  device.reachable = false;
  // Declared after the device so that it is released first; the service never points at a
  // destroyed object.
  platform::ServiceBinding<IDevice> bound(&device);
  Outcome<Response::SendEventResponse> o;
  client().SendEvent("StartPlay", "", 0, o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.timeouts, 1);
  EXPECT_EQ(o.total(), 1);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// Three different transport failures, each in its own block with a fresh Outcome, must look the
// same to the caller: one time-out and nothing else.
TEST_F(GameWebApiTest, RefusedConnectionAndExpiredTimeOutGiveTheTimeOutCallback) {
  {
    // A port with nothing behind it.
    int port = 0;
    {
      WebApiTestServer gone;
      // Takes the text after the last colon, so a URL ending in ":54321" gives 54321. The server
      // is destroyed at the end of this block, which leaves the port unserved.
      port = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
    }
    client().apiUrl = "http://127.0.0.1:" + std::to_string(port);
    Outcome<Response::SendEventResponse> o;
    client().SendEvent("StartPlay", "", 0, o.OnComplete(), o.OnError(), o.OnTimeout());
    Pump(o);
    EXPECT_EQ(o.timeouts, 1);
    EXPECT_EQ(o.total(), 1);
  }
  {
    // A TLS handshake with a plain HTTP server fails like an unreachable one.
    client().apiUrl = "https://127.0.0.1:" + server.Url().substr(server.Url().rfind(':') + 1);
    Outcome<Response::SendEventResponse> o;
    client().SendEvent("StartPlay", "", 0, o.OnComplete(), o.OnError(), o.OnTimeout());
    Pump(o);
    EXPECT_EQ(o.timeouts, 1);
    EXPECT_EQ(o.total(), 1);
  }
  {
    // The earlier blocks redirected the shared client, so it has to be pointed back at the
    // fixture's server first.
    client().apiUrl = server.Url();
    // Shortens the limit of 5 set by the fixture, since this block has to wait until it expires.
    client().timeOut = 1;
    server.Stall("SendEvent");
    Outcome<Response::SendEventResponse> o;
    client().SendEvent("StartPlay", "", 0, o.OnComplete(), o.OnError(), o.OnTimeout());
    Pump(o);
    // Comes after the pump, so the callback already counted was caused by the expired limit and
    // not by a late answer.
    server.Release();
    EXPECT_EQ(o.timeouts, 1);
    EXPECT_EQ(o.total(), 1);
  }
}

// A plain http address on another host ends in the time-out callback and leaves a log entry. The
// capture is created before the call so that it sees that entry.
TEST_F(GameWebApiTest, AddressesOtherThanHttpsOrThisMachineAreRefused) {
  platform::LogCapture log;
  client().apiUrl = "http://example.com/api";
  Outcome<Response::SendEventResponse> o;
  client().SendEvent("StartPlay", "", 0, o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  EXPECT_EQ(o.timeouts, 1);
  EXPECT_EQ(o.total(), 1);
  EXPECT_TRUE(log.Contains("API Unknown error"));
}

// ---- news

std::string NewsArray(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    out += R"({"id":)";
    out += std::to_string(i);
    out += '}';
  }
  return out + "]";
}

// Pins which JSON shapes are accepted as a news collection and the limit of 256 items.
TEST(GameNewsConverterTest, ReadsUpToTheLimitAndRefusesMore) {
  // A bare array is read as it is. In an object an array under "gameNews" wins over "news", so 2
  // items are read and not 3; when "gameNews" is the number 5, reading falls back to "news" and
  // finds 3. The limit applies to the nested form too, and an object with neither key or a plain
  // text is refused.
  const struct {
    std::string data;
    bool reads;
    std::size_t count;
  } cases[] = {
      {NewsArray(256), true, 256},
      {NewsArray(257), false, 0},
      {"{\"gameNews\":" + NewsArray(2) + ",\"news\":" + NewsArray(3) + "}", true, 2},
      {"{\"gameNews\":5,\"news\":" + NewsArray(3) + "}", true, 3},
      {"{\"news\":" + NewsArray(257) + "}", false, 0},
      {"{\"other\":[]}", false, 0},
      {"\"text\"", false, 0},
      {"[]", true, 0},
  };
  for (const auto& c : cases) {
    Response::GetGameNewsResponse r;
    // Names the failing case in the output; the cut at 60 characters keeps the arrays of 256 items
    // from flooding it.
    SCOPED_TRACE(c.data.substr(0, 60));
    if (c.reads) {
      EXPECT_NO_THROW(r.ReadJson(platform::Json::parse(c.data)));
      EXPECT_EQ(r.news.size(), c.count);
      // Even for [] the list must exist and be empty, which is distinct from a null list.
      EXPECT_FALSE(r.news.IsNull());
    } else {
      try {
        r.ReadJson(platform::Json::parse(c.data));
        // Reached only if ReadJson did not throw, which is itself the failure here.
        ADD_FAILURE() << "read";
      } catch (const platform::JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Invalid GameNews collection.");
      }
    }
  }
}

TEST(GameNewsConverterTest, KeepsDateTextsAndDefaultsAndOnlyConvertsItsOwnType) {
  Response::GetGameNewsResponse r;
  r.ReadJson(platform::Json::parse(R"([{"id":9007199254740993,"startAt":"2024-03-05T09:07:08Z","title":"Hi"}])"));
  ASSERT_EQ(r.news.size(), 1u);
  // This id is 2^53 + 1, which a double cannot represent; it survives only when read as an
  // integer.
  EXPECT_EQ(r.news[0].id, 9007199254740993);
  // The date stays the text that was sent, with no parsing or reformatting on the way.
  EXPECT_EQ(r.news[0].startAt, "2024-03-05T09:07:08Z");
  EXPECT_EQ(r.news[0].title, "Hi");
  // A field missing from the item reads as null, not as an empty string.
  EXPECT_TRUE(r.news[0].endAt.IsNull());
  Response::GameNewsResponseConverter converter;
  EXPECT_TRUE(converter.CanConvert(typeid(Response::GetGameNewsResponse)));
  EXPECT_FALSE(converter.CanConvert(typeid(Response::SendEventResponse)));
  EXPECT_FALSE(converter.CanWrite());
  platform::Json j;
  // The converter only reads. The record still writes itself through ToJson, and then under
  // "gameNews" even though it was read from a bare array.
  EXPECT_THROW(converter.WriteJson(j, r), std::logic_error);
  EXPECT_EQ(platform::Json::parse(r.ToJson())["gameNews"].size(), 1u);
}

// Carries the converter's limit through the whole client: 256 items complete, while one more gives
// the same error as any unreadable answer.
TEST_F(GameWebApiTest, NewsAnswerOverTheLimitIsAnUnreadableAnswer) {
  for (int count : {256, 257}) {
    Response::GetGameNewsResponse signedForm;
    // ReadJson throws above 256 items, so the round with 257 derives its checksum from a one-item
    // list; the envelope below still carries all 257.
    signedForm.ReadJson(platform::Json::parse(NewsArray(count > 256 ? 1 : count)));
    std::string checksum = WebApiTestServer::ChecksumOf(signedForm.ToJson(), kSecret);
    server.OnJson("GetGameNews", 200, WebApiTestServer::Envelope(0, "", NewsArray(count), checksum));
    Outcome<Response::GetGameNewsResponse> o;
    client().GetGameNews(o.OnComplete(), o.OnError(), o.OnTimeout());
    Pump(o);
    EXPECT_EQ(o.total(), 1);
    if (count == 256) {
      ASSERT_EQ(o.completed, 1);
      EXPECT_EQ(o.answer->news.size(), 256u);
    } else {
      EXPECT_EQ(o.code, -1);
      EXPECT_EQ(o.text, "Unknown API error");
    }
  }
}

// ---- records

TEST_F(GameWebApiTest, UpdateAccountDataChecksumDependsOnDataAndSecret) {
  Request::UpdateAccountDataRequest a("{\"gold\":1}", "k1");
  EXPECT_EQ(a.checksum.size(), 8u);
  EXPECT_EQ(a.checksum.find_first_not_of("0123456789abcdef"), std::string::npos);
  // It is the tail of an MD5 sum over data followed by secret: skipping 24 of the 32 digits leaves
  // the last 8.
  EXPECT_EQ(a.checksum, KDR::DataModel::Utils::DataUtils::Md5Sum("{\"gold\":1}k1").substr(24));
  EXPECT_EQ(a.checksum, Request::UpdateAccountDataRequest("{\"gold\":1}", "k1").checksum);
  EXPECT_NE(a.checksum, Request::UpdateAccountDataRequest("{\"gold\":2}", "k1").checksum);
  EXPECT_NE(a.checksum, Request::UpdateAccountDataRequest("{\"gold\":1}", "k2").checksum);

  Outcome<Response::UpdateAccountDataResponse> o;
  client().UpdateAccountData("{\"gold\":1}", o.OnComplete(), o.OnError(), o.OnTimeout());
  Pump(o);
  auto body = platform::Json::parse(server.Last().body);
  // The client is given no secret in the call, so the body must show that it used its configured
  // one.
  EXPECT_EQ(body["checksum"].get<std::string>(),
            std::string(Request::UpdateAccountDataRequest("{\"gold\":1}", kSecret).checksum));
}

TEST_F(GameWebApiTest, BannedStatusTravelsAsItsNumber) {
  Outcome<Response::UpdateAccountBannedStatusResponse> o;
  client().UpdateAccountBannedStatus(Common::AccountBannedStatus::PendingUnbanAction, o.OnComplete(), o.OnError(),
                                     o.OnTimeout());
  Pump(o);
  // PendingUnbanAction is sent as 3, not as its name, unlike the market event types.
  EXPECT_EQ(platform::Json::parse(server.Last().body)["bannedStatus"], 3);
  // A request built without a status asks for a ban.
  EXPECT_EQ(Request::UpdateAccountBannedStatusRequest().bannedStatus, Common::AccountBannedStatus::Banned);
}

// Both operations fail with the same code, so the log count alone tells them apart.
TEST_F(GameWebApiTest, ErrorsAreLoggedWithTheirCodeExceptForNews) {
  server.OnJson("SendEvent", 500, "");
  server.OnJson("GetGameNews", 500, "");
  platform::LogCapture log;
  Outcome<Response::SendEventResponse> a;
  client().SendEvent("StartPlay", "", 0, a.OnComplete(), a.OnError(), a.OnTimeout());
  Pump(a);
  EXPECT_EQ(log.Count("Error: -999"), 1u);
  Outcome<Response::GetGameNewsResponse> b;
  client().GetGameNews(b.OnComplete(), b.OnError(), b.OnTimeout());
  Pump(b);
  // Still 1 from the first call: the news failure reaches its callback with -999 but adds no log
  // line.
  EXPECT_EQ(log.Count("Error: -999"), 1u);
  EXPECT_EQ(b.code, -999);
}

TEST_F(GameWebApiTest, NoCallbacksAtAllIsFine) {
  client().SendEvent("StartPlay", "", 0);
  // With no callback to wait for, the end is recognised by the server having seen the request and
  // the HTTP client having none left in flight.
  ASSERT_TRUE(
      ctx.Pump([&] { return server.RequestCount() == 1 && platform::HttpClient::Instance().ActiveRequests() == 0; }));
}

// ---- country headers come from the stored remote configuration

class RemoteConfigApi : public NullMmoApiManager {
 public:
  bool CanRequest() const override { return true; }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)> onComplete,
                       std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    // Forwards to the real client, so the verifier's request travels over HTTP to the test server.
    // The lambda only adapts the callback's parameter from a pointer taken by value to one taken
    // by const reference.
    MmoApiManager::Instance().GetRemoteConfig([onComplete](std::shared_ptr<RemoteConfigResponse> r) { onComplete(r); },
                                              onError, onTimeout);
  }
  void SendAnalyticsEvent(const std::string&, const std::string&, double) override {}
};

// Sends the same event before and after a remote configuration request; the only difference must
// be the country code header.
TEST_F(GameWebApiTest, CountryHeadersOnlyAfterTheRemoteConfigurationStoredThem) {
  Outcome<Response::SendEventResponse> before;
  client().SendEvent("StartPlay", "", 0, before.OnComplete(), before.OnError(), before.OnTimeout());
  Pump(before);
  EXPECT_FALSE(server.Last().HasHeader("Country-Code"));
  EXPECT_FALSE(server.Last().HasHeader("Country-Name"));

  // Only the code comes back.
  Response::GetRemoteConfigResponse answer;
  answer.countryCode = "VN";
  server.OnJson("GetRemoteConfig", 200, WebApiTestServer::SignedEnvelope(answer.ToJson(), kSecret));
  RemoteConfigApi api;
  platform::ServiceBinding<IMmoApiManager> bound(&api);
  int done = 0;
  // All three callbacks raise the counter, so the pump ends however the request turns out;
  // LastRequestResult then tells whether it succeeded.
  RemoteConfigVerifier::RequestRemoteConfig([&](const auto&) { ++done; }, [&](int, const std::string&) { ++done; },
                                            [&] { ++done; });
  ASSERT_TRUE(ctx.Pump([&] { return done > 0; }));
  EXPECT_TRUE(RemoteConfigVerifier::LastRequestResult());

  Outcome<Response::SendEventResponse> after;
  client().SendEvent("StartPlay", "", 0, after.OnComplete(), after.OnError(), after.OnTimeout());
  Pump(after);
  // Headers are gathered when a request is built, so this new request picks up the stored code.
  // The name was not in the answer and stays out.
  EXPECT_EQ(server.Last().Header("Country-Code"), "VN");
  EXPECT_FALSE(server.Last().HasHeader("Country-Name"));
}

TEST_F(GameWebApiTest, StoredCountryTextThatIsNoHeaderValueIsLeftOut) {
  // The line break inside the text would end the header line early, so the whole value is dropped
  // and not shortened or cleaned. The code stored next to it is unaffected and is still sent.
  LocalPrefs::Save<platform::Str>("Country-Name", platform::Str("Viet\r\nX-Evil: 1"));
  LocalPrefs::Save<platform::Str>("Country-Code", platform::Str("VN"));
  Request::SendEventRequest request("StartPlay", "", 0);
  std::vector<std::string> names;
  for (const auto& h : request.GetRequestHeaders()) names.push_back(h.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Device-UUID", "Content-Type", "accept", "Country-Code"}));
}

// Initialize writes the device id and the system family to the preferences, where they can be read
// back under these keys.
TEST_F(GameWebApiTest, UtilsStoreTheDeviceFacts) {
  MmoApiUtils::Instance().Initialize();
  EXPECT_EQ(LocalPrefs::Load<platform::Str>("DEVICE_ID"), WebApiContext::kDeviceId);
  EXPECT_EQ(LocalPrefs::Load<platform::Str>("DEVICE_OS"), KDR::Scene::SceneUtils::GetOSFamily());
}

// ---- the configuration asset

TEST(MmoApiConfigTest, MissingAssetLogsOnceAndGivesAnEmptyConfig) {
  WebApiContext ctx(/*withGameName=*/false);
  platform::LogCapture log;
  const MmoApiConfig& first = MmoApiConfigProvider::Config();
  const MmoApiConfig& second = MmoApiConfigProvider::Config();
  // Equal addresses show that both calls return the same object, which is why the message below is
  // logged once and not twice.
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(first.gameName.IsNull());
  EXPECT_EQ(log.Count("Can't find MmoApiConfig file in Resources/DefaultMmoApiConfig.asset. Please add one, we will "
                      "use fallback first"),
            1u);
  // Requests then carry JSON null.
  Request::GetRemoteConfigRequest request;
  // A null name is kept as null on its way from the configuration through the request to the JSON,
  // and is not turned into an empty string.
  EXPECT_TRUE(platform::Json::parse(request.ToJson())["gameName"].is_null());
}

// The default context supplies a game name, which must come back through the provider.
TEST(MmoApiConfigTest, AssetIsReadUnderItsBareName) {
  WebApiContext ctx;
  EXPECT_EQ(MmoApiConfigProvider::Config().gameName, "TestGame");
}

}  // namespace game_web_api_test
