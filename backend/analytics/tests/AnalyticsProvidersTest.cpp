/*
 * Runs one shared table of reports through four analytics providers and compares what each
 * recording SDK fake received with that provider's own expectation table. Reports and expectations
 * are paired by index, so their order is part of the contract. Describe overloads flatten recorded
 * events into one string, which lets a single comparison check names, parameter order and value
 * kinds together. Further tests cover null and empty input, reports sent before readiness, and
 * answers from another thread, which take effect when the test drains the main-thread queue. The
 * last tests check the text forms and key order of the map that carries custom parameters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/analytics/AppAnalyticsProvider.h"
#include "backend/analytics/AttributionProvider.h"
#include "backend/analytics/GameMetricsProvider.h"
#include "backend/analytics/PlatformDependencyCoordinator.h"
#include "backend/analytics/SocialAnalyticsProvider.h"
#include "backend/analytics/tests/AnalyticsTestContext.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"

namespace analytics_providers_test {

using KDR::DataModels::BaseModels::EquipmentType;
using KDR::Manager::AnalyticsMap;
using KDR::Manager::AnalyticsValue;
using KDR::Manager::IAnalyticsProvider;
using platform::DependencyStatus;
using platform::Str;

using Strings = std::vector<std::string>;
using Operation = std::function<void(IAnalyticsProvider&)>;

// One report of each kind, with the values the expectations below name.
const AnalyticsMap kAdExtra{{"precision", "Precise"}, {"mediation_network", "mesh"}};
// Each entry has a different kind of value, because the providers treat them differently. 1 << 40
// is 1099511627776, too large for 32 bits: game metrics, attribution and social send it as text,
// while app analytics leaves it out. The null becomes empty text in those three and is also left
// out by app analytics.
const AnalyticsMap kCustom{{"a", 1},    {"b", "x"},    {"flag", true}, {"big", int64_t{1} << 40},
                           {"f", 1.5f}, {"n", nullptr}};

// A named call that can be replayed against any provider, since it sees just the interface. The
// name labels failures through SCOPED_TRACE and is not used to look up the expected result.
struct Report {
  const char* name;
  Operation op;
};
// The loops read expectations[i] for kReports[i] and do not compare the names. A report added,
// removed or moved here needs the same change at the same position in all four expectation tables.
const std::vector<Report> kReports = {
    {"MarketCreate",
     [](IAnalyticsProvider& p) { p.TrackMarketCreateOrder("o1", 7, 100, EquipmentType::Weapons, "r"); }},
    {"MarketComplete", [](IAnalyticsProvider& p) { p.TrackMarketCompleteOrder("o1", 7, 100, false, "r"); }},
    {"MarketUpdate", [](IAnalyticsProvider& p) { p.TrackMarketUpdateOrder("o1", 100, 80, true, "r"); }},
    {"QMConsumed", [](IAnalyticsProvider& p) { p.TrackQMConsumed(10, "event_roll", "r"); }},
    {"Progress", [](IAnalyticsProvider& p) { p.TrackProgressChange(5, 8, 3, "r"); }},
    {"VipLevelUp", [](IAnalyticsProvider& p) { p.TrackVIPLevelUp(4, "r"); }},
    {"AdRevenue",
     [](IAnalyticsProvider& p) {
       p.TrackAdRevenue("AdNet", "AdNet", "Rewarded", "unit-1", 0.0123, "USD", "r", &kAdExtra);
     }},
    {"Custom", [](IAnalyticsProvider& p) { p.TrackCustomEvent("evt", &kCustom, "r"); }},
    {"UserProperties",
     [](IAnalyticsProvider& p) {
       // Three setters form one report because providers differ in what they keep: app analytics
       // records three properties, game metrics just the region as dimension03, and attribution
       // and social record no event.
       p.SetUserVIPLevel(4);
       p.SetUserProgress(8);
       p.SetUserActiveRegion("r");
     }},
};

// Members are built in declaration order and destroyed in reverse, so the engine context exists
// before the fakes and outlives them. Providers are locals of the test bodies and are gone before
// any of these members.
class ProviderTest : public ::testing::Test {
 protected:
  analytics_test::EngineContext ctx;
  analytics_test::Sdks sdks;
  // Shared with the providers that take a queue. Nothing runs it in the background, so work posted
  // from another thread waits until a test calls Drain, which lets tests look at the state before
  // and after.
  std::shared_ptr<platform::MainThreadQueue> queue = std::make_shared<platform::MainThreadQueue>();
  platform::LogCapture log;
};

// ---- game metrics

std::vector<std::pair<const char*, Strings>> GameMetricsExpectations() {
  // A non-empty region is recorded as dimension03 ahead of the event itself. For the ad report,
  // 0.0123 USD is 1.23 cents and the business event carries the whole part, 1, while the design
  // event keeps the full 0.0123. The business event also lower-cases the platform, AdNet to
  // ad_adnet. A custom event joins its entries as key_value, so the null entry ends as "n_".
  return {
      {"MarketCreate", {"dimension03:r", "design:market:create_order:equipment_7:price_100"}},
      {"MarketComplete", {"dimension03:r", "design:market:complete_order:seller:equipment_7:price_100"}},
      {"MarketUpdate", {"dimension03:r", "design:market:update_order:order_o1:old_100:new_80:cancel_True"}},
      {"QMConsumed", {"dimension03:r", "design:currency:spent:qm:event_roll:amount_10"}},
      {"Progress", {"dimension03:r", "design:progress:change:old_5:new_8:delta_3"}},
      {"VipLevelUp", {"dimension03:r", "design:vip:level_up:level_4"}},
      {"AdRevenue",
       {"dimension03:r", "business:USD|1|ad_adnet|unit-1|ad",
        "design:ad_revenue:platform_AdNet:source_AdNet:format_Rewarded:revenue_0.0123"}},
      {"Custom", {"dimension03:r", "design:evt:a_1:b_x:flag_True:big_1099511627776:f_1.5:n_"}},
      {"UserProperties", {"dimension03:r"}},
  };
}

TEST_F(ProviderTest, GameMetricsSendsEachReportAsItsDesignEvent) {
  KDR::Manager::GameMetricsProvider p;
  p.Initialize();
  ASSERT_TRUE(p.IsInitialized());
  const auto expectations = GameMetricsExpectations();
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    SCOPED_TRACE(kReports[i].name);
    // Initialize records a "start" call of its own, which would otherwise lead the first report's
    // list.
    sdks.gameMetrics.calls.clear();
    kReports[i].op(p);
    EXPECT_EQ(sdks.gameMetrics.calls, expectations[i].second);
  }
  // The log shows the event text without the "design:" prefix that the fake adds to its record of
  // the call.
  EXPECT_TRUE(log.Contains("[GameMetricsProvider] ✅ Sent event: currency:spent:qm:event_roll:amount_10"));
  EXPECT_TRUE(log.Contains("[GameMetricsProvider] ✅ Sent event: evt:a_1:b_x:flag_True:big_1099511627776:f_1.5:n_"));
}

// 0.0099 is 0.99 cents, which truncates to 0 where rounding would give 1. Null texts get different
// defaults in the business event: "unknown" for the platform, "ad_revenue" for the unit and USD
// for the currency. The design event leaves the null platform empty instead. With an empty region
// no dimension03 call appears.
TEST_F(ProviderTest, GameMetricsRevenueAmountIsTruncatedCentsAndNullsHaveDefaults) {
  KDR::Manager::GameMetricsProvider p;
  p.Initialize();
  p.TrackAdRevenue(Str::Null(), "src", "Rewarded", Str::Null(), 0.0099, Str::Null(), "", nullptr);
  EXPECT_EQ(sdks.gameMetrics.calls, (Strings{"start", "business:USD|0|ad_unknown|ad_revenue|ad",
                                             "design:ad_revenue:platform_:source_src:format_Rewarded:revenue_0.0099"}));
}

// An empty map and a null map pointer must give the same result: the name alone, with no trailing
// colon.
TEST_F(ProviderTest, GameMetricsCustomEventWithoutEntriesIsTheBareName) {
  KDR::Manager::GameMetricsProvider p;
  p.Initialize();
  const AnalyticsMap empty;
  p.TrackCustomEvent("LoginStart", &empty, "");
  p.TrackCustomEvent("LoginStart", nullptr, "");
  EXPECT_EQ(sdks.gameMetrics.calls, (Strings{"start", "design:LoginStart", "design:LoginStart"}));
}

// The expected list has no "start" entry, as Initialize never ran, yet the level-up is still
// recorded. Readiness therefore guards the currency and custom reports but not this one.
TEST_F(ProviderTest, GameMetricsBeforeItsStartDropsOnlyQmAndCustomEvents) {
  KDR::Manager::GameMetricsProvider p;  // never started
  p.TrackQMConsumed(10, "event_roll", "");
  p.TrackCustomEvent("evt", nullptr, "");
  p.TrackVIPLevelUp(2, "");
  EXPECT_EQ(sdks.gameMetrics.calls, (Strings{"design:vip:level_up:level_2"}));
}

// ---- app analytics

// "name=value:kind" per parameter: s text, i integer, d float; a null text is <null>.
std::string Describe(const std::vector<platform::AppAnalyticsParameter>& ps) {
  std::string out;
  for (const auto& p : ps) {
    if (!out.empty()) out += " ";
    out += p.name + "=";
    // The final branch reads a double without testing for it, so the chain relies on the three
    // kinds being the complete set; std::get throws if the variant holds something else.
    if (const auto* s = std::get_if<Str>(&p.value))
      out += (s->IsNull() ? std::string("<null>") : s->str()) + ":s";
    else if (const auto* i = std::get_if<int64_t>(&p.value))
      out += std::to_string(*i) + ":i";
    else
      out += KDR::Numeric::ToText(std::get<double>(p.value)) + ":d";
  }
  return out;
}

// Events are printed first and properties after them, whatever order they were sent in, so this
// text cannot show how the two interleaved. Each item ends with a space, which is why the expected
// strings do too.
std::string Describe(const platform::testing::RecordingAppAnalyticsSdk& sdk) {
  std::string out;
  for (const auto& e : sdk.events) out += e.name + "[" + Describe(e.parameters) + "] ";
  for (const auto& [name, value] : sdk.properties) out += "property " + name + "=" + value.str() + " ";
  return out;
}

// One ad report gives two events, and the second, purchase, carries just the value, currency,
// region and extras. Booleans travel as integers, so is_cancel is 1, and the float 1.5 arrives as
// a double. The region follows the fixed parameters but leads the entries of a custom event.
std::vector<std::pair<const char*, std::string>> AppAnalyticsExpectations() {
  return {
      {"MarketCreate",
       "market_create_order[order_id=o1:s equipment_id=7:i price=100:i equipment_type=Weapons:s server=r:s] "},
      {"MarketComplete", "market_complete_order[order_id=o1:s equipment_id=7:i price=100:i role=seller:s server=r:s] "},
      {"MarketUpdate", "market_update_order[order_id=o1:s old_price=100:i new_price=80:i is_cancel=1:i server=r:s] "},
      {"QMConsumed", "currency_spent[currency=qm:s amount=10:i destination=event_roll:s server=r:s] "},
      {"Progress", "progress_change[old_value=5:i new_value=8:i delta=3:i server=r:s] "},
      {"VipLevelUp", "vip_level_up[vip_level=4:i server=r:s] "},
      {"AdRevenue",
       "ad_impression[ad_platform=AdNet:s ad_source=AdNet:s ad_unit_name=unit-1:s ad_format=Rewarded:s value=0.0123:d "
       "currency=USD:s server=r:s precision=Precise:s mediation_network=mesh:s] "
       "purchase[value=0.0123:d currency=USD:s server=r:s precision=Precise:s mediation_network=mesh:s] "},
      // Null values and 64-bit integers are left out.
      {"Custom", "evt[server=r:s a=1:i b=x:s flag=1:i f=1.5:d] "},
      {"UserProperties", "property vip_level=4 property progress=8 property active_region=r "},
  };
}

TEST_F(ProviderTest, AppAnalyticsSendsEachReportWithItsParametersInOrder) {
  KDR::Manager::AppAnalyticsProvider p(queue);
  // Answering the check before Initialize makes the provider ready at once, so this test needs no
  // Drain.
  sdks.dependencies.Complete(DependencyStatus::Available);
  p.Initialize();
  ASSERT_TRUE(p.IsInitialized());
  const auto expectations = AppAnalyticsExpectations();
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    SCOPED_TRACE(kReports[i].name);
    sdks.appAnalytics.events.clear();
    // Describe prints properties as well as events, so both must be cleared or an earlier report
    // would show up in the next comparison.
    sdks.appAnalytics.properties.clear();
    kReports[i].op(p);
    EXPECT_EQ(Describe(sdks.appAnalytics), expectations[i].second);
  }
  EXPECT_TRUE(
      log.Contains("[AppAnalyticsProvider] ✅ Sent event: currency_spent (amount: 10, destination: event_roll)"));
  EXPECT_TRUE(log.Contains("[AppAnalyticsProvider] ✅ Sent event: evt"));
}

// Null is handled per parameter. A null destination reaches the SDK still null, a null region and
// null ad texts become empty strings, and a null currency becomes USD. The purchase event is sent
// even though the ad texts are missing.
TEST_F(ProviderTest, AppAnalyticsPassesNullTextsOnAndSendsOnlyTheRegionForAnEmptyMap) {
  KDR::Manager::AppAnalyticsProvider p(queue);
  sdks.dependencies.Complete(DependencyStatus::Available);
  p.Initialize();
  const AnalyticsMap empty;
  p.TrackCustomEvent("LoginStart", &empty, Str::Null());
  p.TrackQMConsumed(3, Str::Null(), "r");
  p.TrackAdRevenue(Str::Null(), Str::Null(), Str::Null(), Str::Null(), 1, Str::Null(), "r", nullptr);
  EXPECT_EQ(Describe(sdks.appAnalytics),
            "LoginStart[server=:s] currency_spent[currency=qm:s amount=3:i destination=<null>:s server=r:s] "
            "ad_impression[ad_platform=:s ad_source=:s ad_unit_name=:s ad_format=:s value=1:d currency=USD:s "
            "server=r:s] purchase[value=1:d currency=USD:s server=r:s] ");
}

// Initialize has asked for the check, but the fake is never told to finish it, so the provider
// stays in its waiting state throughout.
TEST_F(ProviderTest, AppAnalyticsWhileTheCheckRunsDropsQmAndCustomButSendsTheRest) {
  KDR::Manager::AppAnalyticsProvider p(queue);
  p.Initialize();
  p.TrackQMConsumed(10, "event_roll", "r");
  p.TrackCustomEvent("evt", nullptr, "r");
  p.TrackVIPLevelUp(4, "r");
  p.SetUserProgress(8);
  EXPECT_EQ(Describe(sdks.appAnalytics), "vip_level_up[vip_level=4:i server=r:s] property progress=8 ");
}

// One way the dependency check can end. The end function drives the fake, ready is the expected
// answer after the queue is drained, and line is the log text expected with it. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct DependencyCase {
  const char* name;
  std::function<void(platform::testing::RecordingPlatformDependencies&)> end;
  bool ready;
  const char* line;
};

// ProviderTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AppAnalyticsDependencyTest : public ProviderTest, public ::testing::WithParamInterface<DependencyCase> {};

TEST_P(AppAnalyticsDependencyTest, TheCheckFromAnotherThreadDecidesReadinessOnTheMainThread) {
  KDR::Manager::AppAnalyticsProvider p(queue);
  p.Initialize();
  // A repeated Initialize must not start another check, which the count below confirms.
  p.Initialize();
  EXPECT_EQ(sdks.dependencies.checks, 1);
  std::thread sdkThread([&] { GetParam().end(sdks.dependencies); });
  // Joining first makes the next check deterministic: the SDK's answer has been given by then, and
  // the provider is still not ready because its handling is waiting in the queue.
  sdkThread.join();
  EXPECT_FALSE(p.IsInitialized());  // not before the main thread has taken the answer
  queue->Drain();
  EXPECT_EQ(p.IsInitialized(), GetParam().ready);
  EXPECT_TRUE(log.Contains(GetParam().line));
}

// A failed and a cancelled check share one log line, while a check that completes with a bad
// status logs that status by name. The last lambda replaces the numeric suffixes of the test names
// with the case names.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AppAnalyticsDependencyTest,
    ::testing::Values(
        DependencyCase{"Available", [](auto& d) { d.Complete(DependencyStatus::Available); }, true,
                       "[AppAnalyticsProvider] Initialized."},
        DependencyCase{"Missing", [](auto& d) { d.Complete(DependencyStatus::UnavailableMissing); }, false,
                       "[AppAnalyticsProvider] Could not resolve all dependencies: UnavailableMissing"},
        DependencyCase{"Failed", [](auto& d) { d.Fail(); }, false, "[AppAnalyticsProvider] Dependency check failed."},
        DependencyCase{"Cancelled", [](auto& d) { d.Cancel(); }, false,
                       "[AppAnalyticsProvider] Dependency check failed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProviderTest, AppAnalyticsGoneBeforeTheCheckEndsIgnoresTheAnswer) {
  {
    // The inner block destroys the provider while its check is still pending.
    KDR::Manager::AppAnalyticsProvider p(queue);
    p.Initialize();
  }
  std::thread sdkThread([&] { sdks.dependencies.Complete(DependencyStatus::Available); });
  sdkThread.join();
  // The count of 1 shows that the continuation was queued and did run. Without it, the missing log
  // line could simply mean that nothing had been delivered.
  EXPECT_EQ(queue->Drain(), 1u);
  EXPECT_FALSE(log.Contains("[AppAnalyticsProvider] Initialized."));
}

// ---- the shared dependency check

TEST_F(ProviderTest, DependencyCheckStartsOnceForEveryCaller) {
  // Equal ids mean that both callers hold the same task, not two tasks that happen to have the
  // same result.
  auto a = KDR::Manager::PlatformDependencyCoordinator::GetDependenciesTask();
  auto b = KDR::Manager::PlatformDependencyCoordinator::GetDependenciesTask();
  EXPECT_EQ(a.id(), b.id());
  EXPECT_EQ(sdks.dependencies.checks, 1);
  EXPECT_FALSE(KDR::Manager::PlatformDependencyCoordinator::IsNativeEditorRuntimeUnsupported());

  // A separate coordinator and fake start with a count of zero, so the threaded part is not
  // answered by the check already made above.
  KDR::Manager::PlatformDependencyCoordinator own;
  platform::testing::RecordingPlatformDependencies family;
  // Sized before the threads start, so each thread writes to its own element without a lock and no
  // reallocation can move it. The results are read after every thread is joined.
  std::vector<const void*> ids(8);
  std::vector<std::thread> callers;
  for (auto& id : ids) callers.emplace_back([&] { id = own.GetDependenciesTask(family).id(); });
  for (auto& t : callers) t.join();
  EXPECT_EQ(family.checks, 1);
  for (const void* id : ids) EXPECT_EQ(id, ids[0]);
}

// Only the engine context exists here, with no fakes. The returned task then tests as false, so a
// caller has to check it before use.
TEST(DependencyCoordinatorTest, WithoutTheSdkFamilyThereIsNoCheck) {
  analytics_test::EngineContext ctx;
  EXPECT_TRUE(KDR::Manager::PlatformDependencyCoordinator::IsNativeEditorRuntimeUnsupported());
  EXPECT_FALSE(KDR::Manager::PlatformDependencyCoordinator::GetDependenciesTask());
}

// ---- attribution

std::string Describe(const platform::testing::RecordingAttributionSdk& sdk) {
  // This SDK takes every value as text, so unlike the other overloads no kind is printed after a
  // value.
  std::string out;
  for (const auto& e : sdk.events) {
    out += e.name + "[";
    for (std::size_t i = 0; i < e.values.size(); ++i) {
      if (i) out += ' ';
      out += e.values[i].first;
      out += '=';
      out += e.values[i].second;
    }
    out += "] ";
  }
  return out;
}

// Booleans appear as True and a null as empty text. The region comes after the custom entries, not
// before them as in app analytics and social. The ad event carries precision from the extras but
// not mediation_network, and its revenue and currency come last. Setting user properties records
// no event.
std::vector<std::pair<const char*, std::string>> AttributionExpectations() {
  return {
      {"MarketCreate", "market_create_order[order_id=o1 equipment_id=7 price=100 equipment_type=Weapons server=r] "},
      {"MarketComplete", "market_complete_order[order_id=o1 equipment_id=7 price=100 role=seller server=r] "},
      {"MarketUpdate", "market_update_order[order_id=o1 old_price=100 new_price=80 is_cancel=True server=r] "},
      {"QMConsumed", "qm_consumed[amount=10 destination=event_roll server=r] "},
      {"Progress", "progress_change[old_value=5 new_value=8 delta=3 server=r] "},
      {"VipLevelUp", "vip_level_up[vip_level=4 server=r] "},
      {"AdRevenue",
       "ad_impression_revenue[ad_platform=AdNet ad_source=AdNet ad_format=Rewarded ad_unit_id=unit-1 server=r "
       "precision=Precise revenue_key=0.0123 currency_key=USD] "},
      {"Custom", "evt[a=1 b=x flag=True big=1099511627776 f=1.5 n= server=r] "},
      {"UserProperties", ""},
  };
}

TEST_F(ProviderTest, AttributionSendsEachReportAsTexts) {
  KDR::Manager::AttributionProvider p;
  p.Initialize();
  ASSERT_TRUE(p.IsInitialized());
  EXPECT_TRUE(log.Contains("[AttributionProvider] Initialized: the SDK has already started."));
  const auto expectations = AttributionExpectations();
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    SCOPED_TRACE(kReports[i].name);
    sdks.attribution.events.clear();
    kReports[i].op(p);
    EXPECT_EQ(Describe(sdks.attribution), expectations[i].second);
  }
}

TEST_F(ProviderTest, AttributionLeavesOutEmptyAdTextsAndAnEmptyRegion) {
  KDR::Manager::AttributionProvider p;
  p.Initialize();
  const AnalyticsMap empty;
  // The map brings its own "server" entry to collide with the region argument. The argument wins,
  // but the key stays where the map had it, giving "server=r k=2". The social provider settles the
  // same clash the other way.
  const AnalyticsMap regionInside{{"server", "mine"}, {"k", 2}};
  p.TrackCustomEvent("LoginStart", &empty, "");
  p.TrackCustomEvent("LoginStart", &empty, "r");
  p.TrackCustomEvent("e", &regionInside, "r");
  // Null and empty ad texts are omitted entirely, whereas a null currency still falls back to USD,
  // so the revenue is never sent without one.
  p.TrackAdRevenue(Str::Null(), "", "Rewarded", Str::Null(), 2.5, Str::Null(), Str::Null(), nullptr);
  EXPECT_EQ(Describe(sdks.attribution),
            "LoginStart[] LoginStart[server=r] e[server=r k=2] "
            "ad_impression_revenue[ad_format=Rewarded revenue_key=2.5 currency_key=USD] ");
}

TEST(AttributionProviderTest, WithoutItsSdkItIsNeverReady) {
  analytics_test::EngineContext ctx;
  KDR::Manager::AttributionProvider p;
  p.Initialize();
  EXPECT_FALSE(p.IsInitialized());
  p.TrackVIPLevelUp(2, "r");  // nothing to reach, nothing fails
}

// ---- social app events

std::string Describe(const platform::testing::RecordingSocialSdk& sdk) {
  std::string out;
  for (const auto& e : sdk.events) {
    out += e.name;
    // The sum is optional, so parentheses appear only for events that carry one, such as
    // "ad_revenue(0.0123)[...]".
    if (e.valueToSum) {
      out += '(';
      out += KDR::Numeric::ToText(*e.valueToSum);
      out += ')';
    }
    out += "[";
    for (std::size_t i = 0; i < e.values.size(); ++i) {
      const auto& [key, value] = e.values[i];
      if (i) out += ' ';
      out += key;
      out += '=';
      // Float and double have separate suffixes, so a float that was widened on its way to the SDK
      // would fail the comparison. The last branch assumes float is the one kind left.
      if (const auto* s = std::get_if<std::string>(&value))
        out += *s + ":s";
      else if (const auto* n = std::get_if<int32_t>(&value))
        out += std::to_string(*n) + ":i";
      else if (const auto* d = std::get_if<double>(&value))
        out += KDR::Numeric::ToText(*d) + ":d";
      else
        out += KDR::Numeric::ToText(std::get<float>(value)) + ":f";
    }
    out += "] ";
  }
  return out;
}

// Integers are 32-bit here, so 1099511627776 is sent as text (":s") while 1 stays an integer
// (":i"). The ad amount appears twice, as the event's sum and as its revenue parameter. Setting
// user properties records no event.
std::vector<std::pair<const char*, std::string>> SocialExpectations() {
  return {
      {"MarketCreate",
       "market_create_order[order_id=o1:s equipment_id=7:i price=100:i equipment_type=Weapons:s server=r:s] "},
      {"MarketComplete", "market_complete_order[order_id=o1:s equipment_id=7:i price=100:i role=seller:s server=r:s] "},
      {"MarketUpdate", "market_update_order[order_id=o1:s old_price=100:i new_price=80:i is_cancel=1:i server=r:s] "},
      {"QMConsumed", "currency_spent[currency=qm:s amount=10:i destination=event_roll:s server=r:s] "},
      {"Progress", "progress_change[old_value=5:i new_value=8:i delta=3:i server=r:s] "},
      {"VipLevelUp", "vip_level_up[vip_level=4:i server=r:s] "},
      {"AdRevenue",
       "ad_revenue(0.0123)[ad_platform=AdNet:s ad_source=AdNet:s ad_format=Rewarded:s ad_unit_id=unit-1:s "
       "revenue=0.0123:d currency=USD:s server=r:s precision=Precise:s mediation_network=mesh:s] "},
      {"Custom", "evt[server=r:s a=1:i b=x:s flag=1:i big=1099511627776:s f=1.5:f n=:s] "},
      {"UserProperties", ""},
  };
}

TEST_F(ProviderTest, SocialSendsEachReportOnceItsSdkHasStarted) {
  KDR::Manager::SocialAnalyticsProvider p(queue);
  p.Initialize();
  kReports[0].op(p);
  EXPECT_TRUE(sdks.social.events.empty());  // not started: dropped

  // Started on the test's own thread, the provider is ready without a Drain, unlike a start from
  // another thread.
  sdks.social.Start();
  EXPECT_TRUE(p.IsInitialized());
  const auto expectations = SocialExpectations();
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    SCOPED_TRACE(kReports[i].name);
    sdks.social.events.clear();
    kReports[i].op(p);
    EXPECT_EQ(Describe(sdks.social), expectations[i].second);
  }
  EXPECT_TRUE(log.Contains("[SocialAnalyticsProvider] ✅ Sent event: evt"));
  EXPECT_TRUE(
      log.Contains("[SocialAnalyticsProvider] ✅ Sent event: currency_spent (amount: 10, destination: event_roll)"));
}

TEST_F(ProviderTest, SocialNullTextsAreEmptyAndAServerEntryReplacesTheRegionInPlace) {
  KDR::Manager::SocialAnalyticsProvider p(queue);
  p.Initialize();
  sdks.social.Start();
  // The region takes the first place in the event, then the map's "server" entry overwrites its
  // value there. That is why "server=mine" comes before k, although the map lists k first.
  const AnalyticsMap parameters{{"k", 2}, {"server", "mine"}};
  p.TrackCustomEvent("e", &parameters, "r");
  p.TrackQMConsumed(1, Str::Null(), Str::Null());
  EXPECT_EQ(Describe(sdks.social),
            "e[server=mine:s k=2:i] currency_spent[currency=qm:s amount=1:i destination=:s server=:s] ");
}

TEST_F(ProviderTest, SocialStartFromAnotherThreadIsTakenOnTheMainThread) {
  KDR::Manager::SocialAnalyticsProvider p(queue);
  std::vector<bool> shown;
  p.onShownChanged = [&](bool s) { shown.push_back(s); };
  p.Initialize();
  std::thread sdkThread([&] {
    sdks.social.Start();
    sdks.social.RaiseShownChanged(false);
  });
  sdkThread.join();
  EXPECT_TRUE(sdks.social.advertiserId.empty());
  // Two items were queued from the SDK thread, the start and the shown change. Until they run, the
  // advertiser-id switch is untouched.
  EXPECT_EQ(queue->Drain(), 2u);
  EXPECT_EQ(sdks.social.advertiserId, (std::vector<bool>{true}));
  EXPECT_EQ(shown, (std::vector<bool>{false}));
  EXPECT_TRUE(log.Contains("[SocialAnalyticsProvider] Initialized."));
}

// Advertiser-id collection and automatic app events are switched on only with the user's consent,
// and off again when it is withdrawn.
TEST_F(ProviderTest, SocialTrackingFollowsTheAdConsent) {
  struct Step {
    bool canRequestAds;
    std::vector<bool> switches;  // the calls of each switch so far
  };
  KDR::Manager::SocialAnalyticsProvider p(queue);
  p.Initialize();
  // Consent is withdrawn before the start, so that the start itself does not switch tracking on.
  sdks.consent.canRequestAds = false;
  sdks.social.Start();
  // Each step lists the full history of switch calls. The first step expects none, because
  // tracking that was never on is not switched off. The second adds true, the third repeats the
  // consent and must add nothing, and the fourth adds false.
  for (const Step& step : {Step{false, {}}, Step{true, {true}}, Step{true, {true}}, Step{false, {true, false}}}) {
    sdks.consent.canRequestAds = step.canRequestAds;
    // Sending a report is what makes the provider look at the consent again; nothing notifies it
    // of the change.
    p.TrackVIPLevelUp(1, "r");
    EXPECT_EQ(sdks.social.advertiserId, step.switches);
    EXPECT_EQ(sdks.social.autoLog, step.switches);
  }
}

TEST(SocialAnalyticsProviderTest, WithoutAConsentSdkTrackingStaysOff) {
  analytics_test::EngineContext ctx;
  // Just the social fake is created, so the provider finds no consent SDK to ask.
  platform::testing::RecordingSocialSdk social;
  auto queue = std::make_shared<platform::MainThreadQueue>();
  KDR::Manager::SocialAnalyticsProvider p(queue);
  p.Initialize();
  social.Start();
  p.TrackVIPLevelUp(1, "r");
  EXPECT_TRUE(social.advertiserId.empty());
  EXPECT_TRUE(social.autoLog.empty());
  // Missing consent holds back the two tracking switches but not the event itself.
  EXPECT_EQ(social.events.size(), 1u);
}

TEST_F(ProviderTest, SocialLateStartIsDetectedOnceByTheFirstReadinessQuestion) {
  KDR::Manager::SocialAnalyticsProvider p(queue);
  p.Initialize();
  EXPECT_FALSE(p.IsInitialized());
  sdks.social.started = true;  // started by another part of the app; the callback never comes
  EXPECT_TRUE(p.IsInitialized());
  // The second question must not repeat the late-start work: each switch has been called once and
  // the log line appears once.
  EXPECT_TRUE(p.IsInitialized());
  EXPECT_EQ(sdks.social.advertiserId, (std::vector<bool>{true}));
  EXPECT_EQ(sdks.social.autoLog, (std::vector<bool>{true}));
  EXPECT_EQ(log.Count("[SocialAnalyticsProvider] Late start detected; tracking is on."), 1u);
}

// ---- the map's text forms

TEST(AnalyticsValueTest, TextFormsFollowTheInvariantCulture) {
  // 0.1f must print as "0.1", not as the digits it gains when widened to double
  // (0.10000000149...). A null character pointer is accepted and gives empty text.
  const std::vector<std::pair<AnalyticsValue, std::string>> cases{
      {AnalyticsValue(), ""},
      {AnalyticsValue("x"), "x"},
      {AnalyticsValue(-3), "-3"},
      {AnalyticsValue(int64_t{1} << 40), "1099511627776"},
      {AnalyticsValue(0.1), "0.1"},
      {AnalyticsValue(0.1f), "0.1"},
      {AnalyticsValue(true), "True"},
      {AnalyticsValue(false), "False"},
      {AnalyticsValue(AnalyticsValue::Other{"v2"}), "v2"},
      {AnalyticsValue(static_cast<const char*>(nullptr)), ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.Text(), text);
  // Text() returns an empty string for null, so it cannot tell null from an empty text; IsNull
  // can.
  EXPECT_TRUE(AnalyticsValue(static_cast<const char*>(nullptr)).IsNull());
}

TEST(AnalyticsMapTest, ASetKeyKeepsItsPlace) {
  // The duplicate "a" updates the first entry instead of adding another, so "a=3" still comes
  // first. Set follows the same rule and may change the kind of value, as "b" goes from a number
  // to text.
  AnalyticsMap m{{"a", 1}, {"b", 2}, {"a", 3}};
  m.Set("c", 4);
  m.Set("b", "x");
  std::vector<std::string> keys;
  for (const auto& [k, v] : m) keys.push_back(k + "=" + v.Text());
  EXPECT_EQ(keys, (Strings{"a=3", "b=x", "c=4"}));
  ASSERT_NE(m.Find("c"), nullptr);
  EXPECT_EQ(m.Find("z"), nullptr);
}

}  // namespace analytics_providers_test
