/*
 * Tests the analytics manager from its timed start-up to the handing of reports to providers. The
 * fixture owns an engine context with a manual clock that Tick moves on, so waits are counted in
 * frames rather than slept through. Start-up tests add fake SDKs that a test makes ready at a
 * chosen moment; tests of the fan-out add recording providers and compare the calls these kept.
 * Manager() creates the component on first use and the start-up runs on later frames, so a test
 * that does not tick sees only the providers it added itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/tests/AnalyticsTestContext.h"
#include "backend/testing/RecordingAnalyticsProvider.h"
#include "backend/webapi/MmoApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "session/ports/IAnalyticsManager.h"

namespace analytics_manager_test {

using analytics_test::ProviderNames;
using backend::testing::RecordingAnalyticsProvider;
using KDR::Manager::AnalyticsManager;
using KDR::Manager::AnalyticsMap;
using platform::DependencyStatus;
using platform::Str;

using Strings = std::vector<std::string>;

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManager& Manager() { return *AnalyticsManager::Instance(); }
  void Tick(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) ctx.engine.Tick(dt);
  }
  // Ticks until the start-up has run, or about 20 s of the manual clock.
  void TickUntilInitialized() {
    for (int i = 0; i < 200 && !Manager().IsInitializationCompleted(); ++i) Tick();
  }
  std::shared_ptr<RecordingAnalyticsProvider> AddRecorder() {
    auto p = std::make_shared<RecordingAnalyticsProvider>();
    Manager().AddProvider(p);
    return p;
  }

  // Declared first, so it is destroyed last, after the log capture and the fake SDKs of the
  // derived fixture.
  analytics_test::EngineContext ctx;
  platform::LogCapture log;
};

// ---- start-up

class AnalyticsStartupTest : public AnalyticsManagerTest {
 protected:
  analytics_test::Sdks sdks;
};

// Everything is made ready before the start, so no step has to wait. The summary lists the SDKs in
// the same order as the providers.
TEST_F(AnalyticsStartupTest, EveryProviderReadyInItsStepGivesTheFixedOrderAndFiveSuccesses) {
  KDR::Mmo::Manager::MmoApiManager::Instance().CompleteInitialization();
  sdks.dependencies.Complete(DependencyStatus::Available);
  sdks.social.started = true;

  Manager().BeginInitialization();
  // BeginInitialization only schedules the work: the first step runs on the next frame.
  EXPECT_EQ(Manager().GameMetricsInitializationState(), "Pending");
  TickUntilInitialized();

  EXPECT_EQ(ProviderNames(Manager()), (Strings{"GameMetricsProvider", "AppAnalyticsProvider", "AttributionProvider",
                                               "SocialAnalyticsProvider", "MMOProvider"}));
  EXPECT_EQ(Manager().GetSdkInitializationSummary(),
            "GameMetrics=Success; AppAnalytics=Success; Attribution=Success; SocialAnalytics=Success; "
            "MMOProvider=Success");
  EXPECT_TRUE(log.Contains("[AnalyticsManager] ✅ Initialized 5 analytics provider(s)"));
  EXPECT_TRUE(Manager().IsMmoProviderInitializationCompleted());
  EXPECT_EQ(sdks.dependencies.checks, 1);
}

// Walks through two waits that both run out. Neither the dependency check nor the social SDK
// becomes ready, so each wait ends after its 3 s with PendingAsync, while the steps that need no
// wait pass within the same frame.
TEST_F(AnalyticsStartupTest, WaitsAtMostThreeRealSecondsForEachAsyncProvider) {
  // Quarter-second frames add up exactly, so the deadlines fall on frame boundaries.
  const float dt = 0.25f;
  Manager().BeginInitialization();
  Tick(1, dt);  // t = 0.25: the first steps; the app-analytics wait runs until 3.25
  EXPECT_TRUE(Manager().IsGameMetricsInitializationCompleted());
  EXPECT_EQ(Manager().AppAnalyticsInitializationState(), "Initializing");

  // The game clock standing still does not stretch the wait.
  ctx.engine.SetTimeScale(0);
  // 12 frames of 0.25 s are 3 s, which lands exactly on the deadline. The wait ends only once the
  // time is past it, one frame later.
  Tick(12, dt);  // t = 3.25: not past the deadline yet
  EXPECT_EQ(Manager().AppAnalyticsInitializationState(), "Initializing");
  EXPECT_FALSE(Manager().IsAttributionInitializationCompleted());
  Tick(1, dt);  // t = 3.5
  EXPECT_EQ(Manager().AppAnalyticsInitializationState(), "PendingAsync");
  EXPECT_TRUE(Manager().IsAppAnalyticsInitializationCompleted());
  EXPECT_EQ(Manager().AttributionInitializationState(), "Success");
  EXPECT_EQ(Manager().SocialAnalyticsInitializationState(), "Initializing");

  // The social wait began at 3.5, so its deadline is 6.5. This frame lands on it and still waits;
  // the next one, at 6.75, ends the start-up.
  Tick(12, dt);  // t = 6.5
  EXPECT_FALSE(Manager().IsInitializationCompleted());
  Tick(1, dt);
  EXPECT_TRUE(Manager().IsInitializationCompleted());
  EXPECT_EQ(Manager().SocialAnalyticsInitializationState(), "PendingAsync");
  EXPECT_TRUE(log.Contains("[AnalyticsManager] ⚠️ AppAnalytics provider still pending (async)"));
  EXPECT_TRUE(log.Contains("[AnalyticsManager] ⚠️ SocialAnalytics provider still pending"));
  // Pending providers are kept: they turn ready by themselves.
  EXPECT_EQ(ProviderNames(Manager()), (Strings{"GameMetricsProvider", "AppAnalyticsProvider", "AttributionProvider",
                                               "SocialAnalyticsProvider", "MMOProvider"}));
}

// One tick after a provider turns ready is enough to end its wait. The game API is not started
// here, yet the start-up completes: its step does not hold it open.
TEST_F(AnalyticsStartupTest, ReadinessDuringTheWaitEndsItAtOnce) {
  Manager().BeginInitialization();
  Tick(3);
  sdks.dependencies.Complete(DependencyStatus::Available);
  Tick();
  EXPECT_EQ(Manager().AppAnalyticsInitializationState(), "Success");
  sdks.social.Start();
  Tick();
  EXPECT_EQ(Manager().SocialAnalyticsInitializationState(), "Success");
  EXPECT_TRUE(Manager().IsInitializationCompleted());
}

// A pending provider stays on the list and decides at each report whether to send. The report made
// too early is dropped, so only the second one arrives.
TEST_F(AnalyticsStartupTest, AppAnalyticsThatTurnsReadyAfterItsWaitStartsSending) {
  Manager().BeginInitialization();
  TickUntilInitialized();
  ASSERT_EQ(Manager().AppAnalyticsInitializationState(), "PendingAsync");

  Manager().TrackQMConsumed(10, "event_roll");
  EXPECT_TRUE(sdks.appAnalytics.events.empty());
  sdks.dependencies.Complete(DependencyStatus::Available);
  Tick();
  Manager().TrackQMConsumed(10, "event_roll");
  ASSERT_EQ(sdks.appAnalytics.events.size(), 1u);
  EXPECT_EQ(sdks.appAnalytics.events[0].name, "currency_spent");
}

TEST_F(AnalyticsStartupTest, SecondBeginInitializationAfterCompletionChangesNothing) {
  Manager().BeginInitialization();
  TickUntilInitialized();
  const auto names = ProviderNames(Manager());
  const auto summary = Manager().GetSdkInitializationSummary();
  Manager().BeginInitialization();
  Tick(5);
  EXPECT_EQ(ProviderNames(Manager()), names);
  EXPECT_EQ(Manager().GetSdkInitializationSummary(), summary);
  EXPECT_EQ(sdks.gameMetrics.calls, Strings{"start"});
}

// With no SDK registered, failed and disabled providers are dropped while pending ones are kept,
// so the social provider stays beside the game API provider.
TEST_F(AnalyticsManagerTest, WithoutAnySdkOnlyTheGameApiProviderIsKept) {
  // The component's own first frame starts the initialisation.
  Manager();
  TickUntilInitialized();
  // AppAnalytics is disabled because no dependency check is provided; it still counts as completed
  // for anyone waiting on it.
  EXPECT_EQ(Manager().GetSdkInitializationSummary(),
            "GameMetrics=Failed; AppAnalytics=DisabledInMacEditor; Attribution=Failed; SocialAnalytics=PendingAsync; "
            "MMOProvider=PendingAsync");
  EXPECT_EQ(ProviderNames(Manager()), (Strings{"SocialAnalyticsProvider", "MMOProvider"}));
  EXPECT_TRUE(log.Contains("[AnalyticsManager] ⚠️ GameMetrics provider failed to initialize"));
  EXPECT_TRUE(Manager().IsAppAnalyticsInitializationCompleted());
}

// Puts a dependency check that throws in place of the fake one, which was bound earlier. The
// manager must catch the exception, name its type in one warning and go on to the next step.
TEST_F(AnalyticsStartupTest, AProviderWhoseStartThrowsIsLeftOutAndTheOthersGoOn) {
  struct ThrowingDependencies : platform::IPlatformDependencies {
    platform::Task<DependencyStatus> CheckAndFixDependenciesAsync() override {
      throw std::runtime_error("native library missing");
    }
    platform::ServiceBinding<platform::IPlatformDependencies> binding{this};
  } throwing;

  Manager().BeginInitialization();
  TickUntilInitialized();
  EXPECT_TRUE(Manager().IsInitializationCompleted());
  EXPECT_EQ(log.Count("[AnalyticsManager] Provider AppAnalyticsProvider failed (runtime_error); continuing."), 1u);
  EXPECT_EQ(Manager().AttributionInitializationState(), "Success");
}

// ---- the single instance

TEST_F(AnalyticsManagerTest, InstanceIsMadeOnceOnItsOwnObjectAndAnotherComponentRemovesItself) {
  AnalyticsManager* first = AnalyticsManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "AnalyticsManager");
  EXPECT_EQ(AnalyticsManager::Instance(), first);

  auto* other = platform::GameObject::Create("Other");
  // A second component takes its whole object with it, not just itself.
  other->AddComponent<AnalyticsManager>();
  Tick();
  EXPECT_EQ(platform::GameObject::Find("Other"), nullptr);
  EXPECT_EQ(AnalyticsManager::Instance(), first);
}

// The service must answer with the one registered component: adding a duplicate does not change
// it, and destroying the registered one clears it rather than leaving a dangling pointer.
TEST_F(AnalyticsManagerTest, TheBootPortIsTheRegisteredComponentUntilItGoes) {
  AnalyticsManager* first = AnalyticsManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(platform::Service<IAnalyticsManager>::Get(), first);
  platform::GameObject::Create("Other")->AddComponent<AnalyticsManager>();
  Tick();
  EXPECT_EQ(platform::Service<IAnalyticsManager>::Get(), first) << "a removed duplicate never takes the port";
  platform::Destroy(&first->gameObject());
  Tick();
  EXPECT_EQ(platform::Service<IAnalyticsManager>::Get(), nullptr);
}

// ---- the fan-out

TEST_F(AnalyticsManagerTest, AReportBeforeAnyProviderReachesNobodyAndRaisesNothing) {
  Manager().TrackQMConsumed(10, "event_roll");
  Manager().TrackCustomEvent("LoginStart", nullptr);
  EXPECT_TRUE(Manager().providers().empty());
  EXPECT_TRUE(log.Lines().empty());
}

// Each provider is guarded on its own. The failing one stays on the list and is tried again at the
// next report, hence two warnings for two reports.
TEST_F(AnalyticsManagerTest, AThrowingProviderLogsOneWarningPerReportAndTheNextStillReceives) {
  auto failing = AddRecorder();
  auto next = AddRecorder();
  failing->throwFrom = {"TrackQMConsumed"};

  Manager().TrackQMConsumed(10, "event_roll", "r1");
  Manager().TrackQMConsumed(5, "qm_shop", "r1");
  EXPECT_EQ(log.Count("[AnalyticsManager] Provider RecordingAnalyticsProvider failed (logic_error); continuing."), 2u);
  EXPECT_EQ(next->calls, (Strings{"TrackQMConsumed(10,event_roll,r1)", "TrackQMConsumed(5,qm_shop,r1)"}));
}

struct RegionCase {
  const char* name;
  bool withSession;
  // Three states: no value means the session has no active region, a null pointer a region without
  // an id, and a text the region's id.
  std::optional<const char*> sessionRegion;
  Str given;
  const char* expected;
};

class AnalyticsRegionTest : public AnalyticsManagerTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(AnalyticsRegionTest, AnEmptyRegionIsTheSessionsAndAGivenOneStays) {
  const RegionCase& c = GetParam();
  backend::testing::FakeSession session;
  // Tests the optional and not the pointer in it, so a held null still creates a region.
  if (c.sessionRegion) session.region = analytics_test::Region(*c.sessionRegion);
  // Bound only when the case wants a session. Declared after session, so the registration ends
  // before the object it points to.
  std::optional<platform::ServiceBinding<ISession>> bound;
  if (c.withSession) bound.emplace(&session);
  auto p = AddRecorder();

  Manager().TrackQMConsumed(10, "event_roll", c.given);
  Manager().SetUserActiveRegion(c.given);
  EXPECT_EQ(p->calls, (Strings{std::string("TrackQMConsumed(10,event_roll,") + c.expected + ")",
                               std::string("SetUserActiveRegion(") + c.expected + ")"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsRegionTest,
                         ::testing::Values(RegionCase{"NullTakesSession", true, "sea-1", Str::Null(), "sea-1"},
                                           RegionCase{"EmptyTakesSession", true, "sea-1", "", "sea-1"},
                                           RegionCase{"GivenStays", true, "sea-1", "eu-2", "eu-2"},
                                           RegionCase{"NoSession", false, std::nullopt, Str::Null(), ""},
                                           RegionCase{"NoActiveRegion", true, std::nullopt, Str::Null(), ""},
                                           RegionCase{"RegionWithoutId", true, nullptr, Str::Null(), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The property follows its report and takes the new value: 5 to 8 sets 8, not the delta 3. Both
// providers see the same order.
TEST_F(AnalyticsManagerTest, ProgressAndVipReportsEndWithTheUserPropertyOnEveryProvider) {
  auto a = AddRecorder();
  auto b = AddRecorder();
  Manager().TrackProgressChange(5, 8, 3, "r");
  Manager().TrackVIPLevelUp(4, "r");
  const Strings expected{"TrackProgressChange(5,8,3,r)", "SetUserProgress(8)", "TrackVIPLevelUp(4,r)",
                         "SetUserVIPLevel(4)"};
  EXPECT_EQ(a->calls, expected);
  EXPECT_EQ(b->calls, expected);
}

TEST_F(AnalyticsManagerTest, EveryProviderGetsTheSameMapObject) {
  auto a = AddRecorder();
  auto b = AddRecorder();
  const AnalyticsMap extra{{"precision", "Precise"}};
  Manager().TrackAdRevenue("net", "net", "Rewarded", "unit", 0.5, "USD", "r", &extra);
  Manager().TrackCustomEvent("LoginStart", nullptr, "r");
  // Compares addresses, not contents: a copy per provider would fail here. A missing map is passed
  // on as null, not as an empty one.
  EXPECT_EQ(a->maps, (std::vector<const AnalyticsMap*>{&extra, nullptr}));
  EXPECT_EQ(b->maps, a->maps);
}

TEST_F(AnalyticsManagerTest, BuiltCustomEventsCarryTheirEntriesInOrder) {
  auto p = AddRecorder();
  Manager().TrackCenterLandReached("r");
  Manager().TrackSeasonEventRollClick(Str::Null(), true, 30, "r");
  ASSERT_EQ(p->mapCopies.size(), 2u);
  EXPECT_EQ(p->calls,
            (Strings{"TrackCustomEvent(tutorial_complete,r)", "TrackCustomEvent(season_event_roll_click,r)"}));
  EXPECT_EQ(p->mapCopies[0], (AnalyticsMap{{"destination_land", "center_land"}}));
  // The null event type appears as an empty text instead of being left out.
  EXPECT_EQ(p->mapCopies[1],
            (AnalyticsMap{{"season_event_type", ""}, {"is_free", true}, {"cost", 30}, {"currency", "qm"}}));
}

TEST_F(AnalyticsManagerTest, AddProviderInitialisesOnceAndKeepsOnlyReadyProviders) {
  auto p = AddRecorder();
  Manager().AddProvider(p);
  EXPECT_EQ(p->initializeCalls, 1);
  EXPECT_EQ(Manager().providers().size(), 1u);

  auto notReady = std::make_shared<RecordingAnalyticsProvider>();
  notReady->ready = false;
  // A provider that is not ready right after its Initialize is not kept here, unlike a pending one
  // in the start-up; null is ignored.
  Manager().AddProvider(notReady);
  Manager().AddProvider(nullptr);
  EXPECT_EQ(Manager().providers().size(), 1u);

  Manager().RemoveProvider(p.get());
  Manager().TrackVIPLevelUp(2, "r");
  EXPECT_TRUE(Manager().providers().empty());
  EXPECT_TRUE(p->calls.empty());
}

// Removing a provider from inside its own call changes the list while the manager is going through
// it. The provider after it must still get this report and the property that follows.
TEST_F(AnalyticsManagerTest, AProviderThatRemovesItselfDuringAReportDoesNotUpsetTheWalk) {
  struct SelfRemoving : RecordingAnalyticsProvider {
    void TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) override {
      RecordingAnalyticsProvider::TrackVIPLevelUp(vipLevel, activeRegion);
      AnalyticsManager::Instance()->RemoveProvider(this);
    }
  };
  // first also owns the provider, so the object outlives its removal in the middle of its own
  // method.
  auto first = std::make_shared<SelfRemoving>();
  Manager().AddProvider(first);
  auto second = AddRecorder();
  Manager().TrackVIPLevelUp(3, "r");
  EXPECT_EQ(second->calls, (Strings{"TrackVIPLevelUp(3,r)", "SetUserVIPLevel(3)"}));
  EXPECT_EQ(Manager().providers().size(), 1u);
}

}  // namespace analytics_manager_test
