/*
 * Runs the analytics provider against a local web API server and compares the events that arrive,
 * then checks the console provider through its log lines. StartApi points the shared API client at
 * that server; a test then reports, pumps the context until enough requests came in, and compares
 * names and details texts. Sends finish asynchronously, so the line logged at the call and the
 * outcome of the request are seen at different moments. The last test needs no server, as it looks
 * at the log alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/MMOProvider.h"
#include "backend/analytics/MockAnalyticsProvider.h"
#include "backend/testing/WebApiTestServer.h"
#include "backend/webapi/MmoApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"

namespace mmo_provider_test {

using backend::testing::WebApiContext;
using backend::testing::WebApiTestServer;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::Manager::AnalyticsManager;
using KDR::Manager::AnalyticsMap;
using KDR::Manager::MMOProvider;
using KDR::Manager::MockAnalyticsProvider;
using KDR::Mmo::Manager::MmoApiManager;
using platform::Str;

// Members are built in declaration order, so the context and the server exist before the log
// capture and the provider and outlive them. The API client is not started here: each test calls
// StartApi itself, which lets one of them report before the client is ready.
class MMOProviderTest : public ::testing::Test {
 protected:
  void StartApi() {
    MmoApiManager& api = MmoApiManager::Instance();
    api.apiUrl = server.Url();
    api.apiVersion = "v1";
    api.apiSecretKey = "game-secret";
    api.timeOut = 5;
    api.CompleteInitialization();
  }
  // The events the server received: name, then the details text.
  std::vector<std::pair<std::string, std::string>> WaitForEvents(std::size_t count) {
    // The condition is "at least", so surplus requests that are already in also land in the
    // returned list, where a comparison of sizes notices them. If the pump gives up, the
    // expectation fails but the loop still returns what came.
    EXPECT_TRUE(ctx.Pump([&] { return server.RequestCount() >= count; }));
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : server.Requests()) {
      auto body = platform::Json::parse(r.body);
      EXPECT_EQ(body["eventValue"], 0);
      // The details are a JSON text inside the JSON body, so callers compare them as a string and
      // thereby fix the order of the members too.
      out.emplace_back(body["eventName"].get<std::string>(), body["eventDetails"].get<std::string>());
    }
    return out;
  }

  WebApiContext ctx;
  WebApiTestServer server;
  platform::LogCapture log;
  MMOProvider provider;
};

TEST_F(MMOProviderTest, EachReportItHandlesIsOneSendEventWithItsValuesUnderData) {
  StartApi();
  // The entry named active_region competes with the region argument "r" of the ad report below;
  // the expected text shows "other" winning, with precision after it.
  const AnalyticsMap extra{{"precision", "Precise"}, {"active_region", "other"}};
  const AnalyticsMap roll{{"season_event_type", "Halloween"}, {"is_free", false}, {"cost", 30}, {"currency", "qm"}};
  provider.TrackQMConsumed(10, "event_roll", "r");
  provider.TrackProgressChange(5, 8, 3, "r");
  provider.TrackVIPLevelUp(4, Str::Null());
  // Null strings are sent as values, not left out: the ad source arrives as "", and the missing
  // currency as "USD".
  provider.TrackAdRevenue("AdNet", Str::Null(), "Rewarded", "unit-1", 0.5, Str::Null(), "r", &extra);
  provider.TrackCustomEvent("season_event_roll_click", &roll, "r");
  provider.TrackCustomEvent("LoginStart", nullptr, "r");
  // Not sent through this provider.
  provider.TrackMarketCreateOrder("o1", 7, 100, EquipmentType::Weapons, "r");
  provider.SetUserVIPLevel(4);

  const std::vector<std::pair<std::string, std::string>> expected{
      {"QMConsumed", R"({"data":{"amount":10,"destination":"event_roll","active_region":"r"}})"},
      {"ProgressChange", R"({"data":{"old_value":5,"new_value":8,"delta":3,"active_region":"r"}})"},
      {"VIPLevelUp", R"({"data":{"vip_level":4,"active_region":""}})"},
      {"AdRevenue",
       R"({"data":{"ad_platform":"AdNet","ad_source":"","ad_format":"Rewarded","ad_unit_id":"unit-1","revenue":0.5,)"
       R"("currency":"USD","active_region":"other","precision":"Precise"}})"},
      {"season_event_roll_click",
       R"({"data":{"active_region":"r","season_event_type":"Halloween","is_free":false,"cost":30,"currency":"qm"}})"},
      {"LoginStart", R"({"data":{"active_region":"r"}})"},
  };
  // Eight calls were made above and six events are expected, so six is the number to wait for.
  auto events = WaitForEvents(expected.size());
  // Requests may reach the server in any order.
  std::sort(events.begin(), events.end());
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(events, sorted);
  // The sent line is written during the call, so this count would also reveal a send by one of the
  // two other calls whose request comes in after the wait.
  EXPECT_EQ(log.Count("[MMOProvider] ✅ Sent event: "), expected.size());
}

// An entry with the region's key overrides the argument and still takes the first place: {k: 1,
// active_region: mine} with region "r" gives active_region "mine", then k.
TEST_F(MMOProviderTest, AnEntryNamedActiveRegionReplacesTheRegionAsTheFirstMember) {
  const AnalyticsMap parameters{{"k", 1}, {"active_region", "mine"}};
  // EventDetails is static and just builds the text, so it can be checked before the API is
  // started.
  EXPECT_EQ(MMOProvider::EventDetails(AnalyticsMap{{"active_region", "r"}}), R"({"data":{"active_region":"r"}})");
  StartApi();
  provider.TrackCustomEvent("evt", &parameters, "r");
  EXPECT_EQ(WaitForEvents(1).at(0).second, R"({"data":{"active_region":"mine","k":1}})");
}

TEST_F(MMOProviderTest, TheSentLineComesFirstAndAFailedSendAddsAWarning) {
  StartApi();
  // The HTTP status is 200, so the failure comes from the content of the envelope, whose message
  // must turn up in the warning.
  server.OnJson("SendEvent", 200, WebApiTestServer::Envelope(7, "event store full", "{}"));
  provider.TrackVIPLevelUp(4, "r");
  EXPECT_TRUE(log.Contains("[MMOProvider] ✅ Sent event: VIPLevelUp"));
  // This must stay ahead of the pump: the answer has not been handled yet, so a warning at this
  // point would mean the order is wrong.
  EXPECT_FALSE(log.Contains("[MMOProvider] Failed"));
  ASSERT_TRUE(ctx.Pump([&] { return log.Contains("[MMOProvider] Failed"); }));
  const auto texts = log.Texts();
  const auto sent = std::find(texts.begin(), texts.end(), "[MMOProvider] ✅ Sent event: VIPLevelUp");
  const auto failed =
      std::find(texts.begin(), texts.end(), "[MMOProvider] Failed to send event VIPLevelUp: event store full");
  ASSERT_NE(failed, texts.end());
  // A missing sent line fails here as well, because find would then return the end, which is not
  // before the warning.
  EXPECT_LT(sent, failed);
}

TEST_F(MMOProviderTest, AValueThatJsonCannotHoldIsReportedAndNothingIsSent) {
  StartApi();
  // JSON has no notation for NaN, so this report has to stop while its details are built.
  const AnalyticsMap parameters{{"ratio", std::numeric_limits<double>::quiet_NaN()}};
  provider.TrackCustomEvent("evt", &parameters, "r");
  // The valid report gives WaitForEvents a request to wait for; with the NaN report alone there
  // would be none.
  provider.TrackVIPLevelUp(1, "r");
  auto events = WaitForEvents(1);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(events.at(0).first, "VIPLevelUp");
  EXPECT_EQ(log.Count("[MMOProvider] Error sending event evt: "), 1u);
}

// The game API host may start after the analytics manager: the provider is kept and sends from
// the first report after the API client is ready.
TEST_F(MMOProviderTest, ReportsReachTheApiOnceItsHostStartsAfterTheManager) {
  AnalyticsManager& manager = *AnalyticsManager::Instance();
  manager.BeginInitialization();
  // At most 100 ticks of 0.25 s, so a manager that never completes ends in a failed assertion and
  // not in an endless loop.
  for (int i = 0; i < 100 && !manager.IsInitializationCompleted(); ++i) ctx.engine.Tick(0.25f);
  ASSERT_EQ(manager.MmoProviderInitializationState(), "PendingAsync");
  ASSERT_FALSE(manager.providers().empty());

  // This report is expected to be dropped, not queued: two equal reports are made, and one event
  // reaches the server.
  manager.TrackQMConsumed(10, "event_roll", "r");
  EXPECT_FALSE(log.Contains("[MMOProvider] ✅"));
  StartApi();
  manager.TrackQMConsumed(10, "event_roll", "r");
  auto events = WaitForEvents(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "QMConsumed");
  // The fixture's own provider received no call in this test, so its readiness has to come from
  // the shared API client.
  EXPECT_TRUE(provider.IsInitialized());
}

// ---- the console provider

TEST(MockAnalyticsProviderTest, WritesOneLinePerCall) {
  platform::LogCapture log;
  MockAnalyticsProvider p;
  EXPECT_FALSE(p.IsInitialized());
  // The null value checks the printing of a parameter without content: it appears as "[n, ]".
  const AnalyticsMap extra{{"precision", "Precise"}, {"n", nullptr}};
  p.TrackMarketCompleteOrder("o1", 7, 100, true, "r");  // also before Initialize
  p.Initialize();
  p.TrackMarketCreateOrder("o1", 7, 100, EquipmentType::Weapons, "r");
  // The flag selects the role in the text: true gave Buyer above, false gives Seller. In the
  // update calls below, true reads Cancel and false Update.
  p.TrackMarketCompleteOrder("o1", 7, 100, false, "r");
  p.TrackMarketUpdateOrder("o1", 100, 80, true, "r");
  p.TrackMarketUpdateOrder("o1", 100, 80, false, Str::Null());
  p.TrackQMConsumed(10, "event_roll", "r");
  p.TrackProgressChange(5, 8, 3, "r");
  p.TrackVIPLevelUp(4, "r");
  p.TrackAdRevenue("AdNet", "AdNet", "Rewarded", "unit", 0.5, "USD", "r", &extra);
  p.TrackCustomEvent("evt", nullptr, "r");
  p.SetUserVIPLevel(4);
  p.SetUserProgress(8);
  p.SetUserActiveRegion("r");
  // The whole log is compared in order, so a call that wrote two lines, or none, would fail the
  // test.
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "[MockAnalytics] MarketCompleteOrder: o1 - Buyer - 100 QM (Server: r)",
                "[MockAnalytics] Initialized",
                "[MockAnalytics] MarketCreateOrder: o1 - Equipment 7 - 100 QM (Server: r)",
                "[MockAnalytics] MarketCompleteOrder: o1 - Seller - 100 QM (Server: r)",
                "[MockAnalytics] MarketUpdateOrder: o1 - Cancel - 100 -> 80 QM (Server: r)",
                "[MockAnalytics] MarketUpdateOrder: o1 - Update - 100 -> 80 QM (Server: )",
                "[MockAnalytics] QMConsumed: 10 QM - event_roll (Server: r)",
                "[MockAnalytics] ProgressChange: 5 -> 8 (Delta: 3) (Server: r)",
                "[MockAnalytics] VIPLevelUp: Level 4 (Server: r)",
                "[MockAnalytics] AdRevenue: AdNet - AdNet - Rewarded - 0.5 USD (Server: r, Params: [precision, "
                "Precise], [n, ])",
                "[MockAnalytics] CustomEvent: evt (Server: r, Params: none)",
                "[MockAnalytics] SetUserVIPLevel: 4",
                "[MockAnalytics] SetUserProgress: 8",
                "[MockAnalytics] SetUserActiveRegion: r",
            }));
}

}  // namespace mmo_provider_test
