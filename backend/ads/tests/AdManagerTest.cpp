/*
 * Tests AdManager against recording fakes of the two SDKs, a fake session and a fake HUD, all
 * inside a test engine whose clock moves only through Tick. Tests answer SDK requests by hand,
 * either on the test's own thread, where handlers run at once, or through FromSdkThread, where the
 * result waits for the next Tick. MakeReady and MakeLoaded carry the manager through start-up so
 * that later tests begin at the step they examine. Outcomes are read from the status text, the
 * fakes' counters and the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/ads/AdManager.h"
#include "backend/analytics/AnalyticsManager.h"
#include "backend/testing/RecordingAnalyticsProvider.h"
#include "backend/testing/WebApiTestServer.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/testing/RecordingConsentSdk.h"
#include "platform/services/testing/RecordingRewardedAdsSdk.h"
#include "session/ports/IAdManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/testing/NullHudWindow.h"

namespace ad_manager_test {

using platform::ConsentError;
using platform::PrivacyOptionsRequirementStatus;

// The open HUD window, found through the UI manager.
class FakeHud : public NullHudWindow, public NullUIManager {
 public:
  // Counts offers in place of opening anything, so a test can tell whether AddTime reached the
  // HUD.
  void SpawnAds() override { ++offers; }
  int offers = 0;

  bool IsMinimizeMode() const override { return false; }
  void ApplyLayoutMode(int) override {}
  bool IsMenuPanelOpen() const override { return false; }
  IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }

 protected:
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    // The result travels as void*, so the pointer is first converted to the requested interface.
    // With two base classes the address of this object and that of its IHudWindow part can differ.
    return type == typeid(IHudWindow) ? static_cast<IHudWindow*>(this) : nullptr;
  }

 private:
  // Registers the fake as the UI manager for as long as it lives, which is how AddTime finds it.
  platform::ServiceBinding<IUIManager> binding_{this};
};

// Runs `answer` on a thread of its own, as the SDKs may.
template <class F>
void FromSdkThread(F&& answer) {
  std::thread t(std::forward<F>(answer));
  // Joining makes the answer complete before the test goes on, so what remains open is only the
  // task waiting in the manager's queue.
  t.join();
}

class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() : scope(engine) {
    // Awake reads both settings, so they have to be in place before a test creates the component.
    engine.environment().SetVariable(AdManager::kAdUnitIdSetting, "unit-1");
    engine.environment().SetVariable(AdManager::kAdNetworkNameSetting, "AdNet");
  }

  AdManager& Make() {
    // Created on the first call and then reused. The pointer is not renewed when a test destroys
    // the component, so such tests create their next one directly.
    if (!ads_) ads_ = platform::GameObject::Create("AdManager")->AddComponent<AdManager>();
    return *ads_;
  }
  // With the default step four frames make one second, and 0.25 adds up without rounding error,
  // which the exact timer tests rely on.
  void Tick(int frames = 1, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  // From BeginInitialization to an initialised ads SDK with one load outstanding.
  AdManager& MakeReady() {
    AdManager& m = Make();
    m.BeginInitialization();
    // Gets past the one-frame wait in InitializationRoutine, after which the consent update is
    // pending. The answers that follow come on the main thread and need no further frames.
    Tick();
    consent.AnswerUpdate();
    consent.DismissForm();
    // Completing the initialisation also makes the manager request its first ad, which is load 0
    // in the fake.
    adsSdk.CompleteInitialization();
    EXPECT_EQ(m.InitializationStatus(), "Ready");
    return m;
  }
  // Ready with a loaded ad and an open offer window.
  std::shared_ptr<platform::testing::RecordingRewardedAd> MakeLoaded() {
    AdManager& m = MakeReady();
    auto ad = adsSdk.AnswerLoad(0);
    // HaveAd is false while the timer is at 0 or below, so a loaded ad alone would not be enough.
    m.adTime = 30;
    return ad;
  }

  // Declared first so that it is built before the scope and the fakes that follow, and destroyed
  // after them.
  platform::Engine engine{platform::EngineOptions{"ads-test", true, -1}};
  platform::EngineScope scope;
  platform::testing::RecordingConsentSdk consent;
  platform::testing::RecordingRewardedAdsSdk adsSdk;
  backend::testing::FakeSession session;
  platform::ServiceBinding<ISession> sessionBinding{&session};
  FakeHud hud;
  platform::LogCapture log;

 private:
  AdManager* ads_ = nullptr;
};

// ---- consent, then ads

TEST_F(AdManagerTest, ConsentThenAdsWithEveryCallbackFromAnotherThread) {
  AdManager& m = Make();
  EXPECT_EQ(m.InitializationStatus(), "NotStarted");
  m.BeginInitialization();
  // The repeated call must have no effect; the single update request counted below confirms it.
  m.BeginInitialization();
  EXPECT_EQ(m.InitializationStatus(), "Initializing");
  Tick();
  EXPECT_EQ(m.InitializationStatus(), "UpdatingConsent");
  EXPECT_EQ(consent.updateRequests, 1);

  FromSdkThread([&] { consent.AnswerUpdate(); });
  EXPECT_EQ(m.InitializationStatus(), "UpdatingConsent");  // queued for the main thread
  Tick();
  EXPECT_EQ(m.InitializationStatus(), "GatheringConsent");
  EXPECT_EQ(consent.formsShown, 1);

  FromSdkThread([&] { consent.DismissForm(); });
  Tick();
  EXPECT_EQ(m.InitializationStatus(), "InitializingAd");
  // Consent is settled at this point, but completion also depends on the ads SDK having answered.
  EXPECT_FALSE(m.IsInitializationCompleted());
  EXPECT_EQ(adsSdk.initializations, 1);

  FromSdkThread([&] { adsSdk.CompleteInitialization(); });
  Tick();
  EXPECT_EQ(m.InitializationStatus(), "Ready");
  EXPECT_TRUE(m.IsInitializationCompleted());
  EXPECT_TRUE(adsSdk.eventsOnMainThread);
  ASSERT_EQ(adsSdk.loads.size(), 1u);
  EXPECT_EQ(adsSdk.loads[0].adUnitId, "unit-1");
  EXPECT_TRUE(log.Contains("Loading rewarded ad. unit-1"));

  FromSdkThread([&] { adsSdk.AnswerLoad(0); });
  Tick();
  EXPECT_TRUE(log.Contains("Rewarded ad loaded with response : response-1"));
  // The summary is logged just before LoadAd is called, so it shows no load in progress although
  // one follows at once.
  EXPECT_TRUE(
      log.Contains("[AdManager] AdSdk.Initialize done. status=Ready consentFlowInProgress=False "
                   "consentKitCanRequestAds=True privacyOptions=NotRequired adSdkReady=True "
                   "adLoadInProgress=False rewardedAdLoaded=False"));
}

// Consent is refused from the start, so FinishConsent stops before the ads SDK is touched. The
// initialisation still counts as completed.
TEST_F(AdManagerTest, RefusedConsentBlocksAdsForGood) {
  consent.canRequestAds = false;
  AdManager& m = Make();
  m.BeginInitialization();
  Tick();
  consent.AnswerUpdate();
  consent.DismissForm();
  EXPECT_EQ(m.InitializationStatus(), "AdsBlockedByConsent");
  EXPECT_TRUE(m.IsInitializationCompleted());
  EXPECT_EQ(adsSdk.initializations, 0);
  // Calling LoadAd directly must not get round the refusal: it logs a skip and makes no request.
  m.LoadAd();
  EXPECT_TRUE(adsSdk.loads.empty());
  EXPECT_TRUE(log.Contains("[AdManager] LoadAd skipped. "));
  EXPECT_FALSE(m.HaveAd());
}

TEST_F(AdManagerTest, AFailedConsentUpdateGoesOnAsAfterADismissedForm) {
  AdManager& m = Make();
  m.BeginInitialization();
  Tick();
  consent.AnswerUpdate(ConsentError{"network down"});
  // The error appears twice in the log, first from the update handler and then from FinishConsent,
  // to which it is passed on.
  EXPECT_TRUE(log.Contains("[AdManager] ConsentKit update failed: network down"));
  EXPECT_TRUE(log.Contains("[AdManager] ConsentKit: network down"));
  EXPECT_EQ(consent.formsShown, 0);
  // The fake still allows ad requests, so the failed update goes straight on to the ads SDK
  // without a form.
  EXPECT_EQ(m.InitializationStatus(), "InitializingAd");
}

TEST_F(AdManagerTest, WithoutAConsentSdkNoAdIsEverRequested) {
  // The fixture's own engine already has a consent fake, so the case needs a second engine in
  // which only the ads SDK is present.
  platform::Engine other{platform::EngineOptions{"no-consent", true, -1}};
  platform::EngineScope otherScope(other);
  platform::testing::RecordingRewardedAdsSdk otherAds;
  auto* m = platform::GameObject::Create("AdManager")->AddComponent<AdManager>();
  m->BeginInitialization();
  other.Tick(0.25f);
  EXPECT_EQ(m->InitializationStatus(), "AdsBlockedByConsent");
  EXPECT_EQ(otherAds.initializations, 0);
}

// ---- the consent callback fallback

TEST_F(AdManagerTest, AMissingConsentCallbackIsReplacedAfterTenSecondsWhenAdsMayBeRequested) {
  AdManager& m = Make();
  m.BeginInitialization();
  Tick();    // the update is requested; from the next frame the wait counts
  // 39 frames of 0.25 s stay just under the limit of 10 s, and the single frame after the check
  // reaches it exactly.
  Tick(39);  // 9.75 s
  EXPECT_EQ(m.InitializationStatus(), "UpdatingConsent");
  Tick();  // 10 s
  EXPECT_TRUE(log.Contains("[AdManager] ConsentKit callback missing, continuing with CanRequestAds()=true. "));
  EXPECT_EQ(m.InitializationStatus(), "InitializingAd");
  EXPECT_EQ(adsSdk.initializations, 1);

  // The callback that arrives late still runs its step, and its form's dismissal finishes again.
  adsSdk.CompleteInitialization();
  // The SDK is ready by now, so the late answer shows the form and its dismissal ends in Ready by
  // way of a new load, without a second initialisation.
  consent.AnswerUpdate();
  EXPECT_EQ(m.InitializationStatus(), "GatheringConsent");
  consent.DismissForm();
  EXPECT_EQ(m.InitializationStatus(), "Ready");
  EXPECT_EQ(adsSdk.initializations, 1);
}

TEST_F(AdManagerTest, AMissingConsentCallbackWithoutConsentWarnsOnceAndKeepsWaiting) {
  consent.canRequestAds = false;
  AdManager& m = Make();
  m.BeginInitialization();
  // One frame to issue the request, then 120 frames of waiting. The limit is reached at the 40th,
  // and the remaining 80 pass the same branch without another warning.
  Tick(1 + 40 * 3);  // 30 s
  EXPECT_EQ(log.Count("[AdManager] ConsentKit callback still missing and CanRequestAds()=false. "), 1u);
  EXPECT_EQ(m.InitializationStatus(), "UpdatingConsent");
  EXPECT_EQ(adsSdk.initializations, 0);
}

TEST_F(AdManagerTest, TheWatchdogReportsAtTenThirtyAndSixtySeconds) {
  AdManager& m = Make();
  m.BeginInitialization();
  // 280 frames are 70 s, long enough to pass the last checkpoint and show that no report follows
  // it.
  Tick(4 * 70);
  EXPECT_EQ(log.Count("[AdManager] +10s status="), 1u);
  EXPECT_EQ(log.Count("[AdManager] +30s status="), 1u);
  EXPECT_EQ(log.Count("[AdManager] +60s status="), 1u);
  // The shared prefix is counted as well, which rules out reports at any other time.
  EXPECT_EQ(log.Count("[AdManager] +"), 3u);
}

// ---- loading

TEST_F(AdManagerTest, ALoadAnswerAfterDestroyAdIsStaleAndItsAdIsDestroyed) {
  AdManager& m = MakeReady();
  // The outstanding load carries generation 1 and this call raises the counter to 2, so the answer
  // below no longer matches.
  m.DestroyAd();
  auto late = adsSdk.AnswerLoad(0);
  EXPECT_TRUE(log.Contains("[AdManager] Rewarded load result ignored (stale request)."));
  EXPECT_TRUE(late->destroyed);
  EXPECT_FALSE(m.HaveAd());
}

TEST_F(AdManagerTest, PrivacyOptionsMakeAnOutstandingLoadStaleAndLoadAFreshAdAfterwards) {
  consent.privacyOptions = PrivacyOptionsRequirementStatus::Required;
  AdManager& m = MakeReady();
  EXPECT_TRUE(m.CanShowPrivacyOptions());
  m.ShowPrivacyOptions();
  EXPECT_EQ(m.InitializationStatus(), "PrivacyOptions");
  EXPECT_FALSE(m.CanShowPrivacyOptions());
  EXPECT_EQ(consent.privacyFormsShown, 1);
  // Answers the load from before the form while the form is still open. Its generation is already
  // outdated, so the ad is destroyed and not kept for later.
  auto late = adsSdk.AnswerLoad(0);
  EXPECT_TRUE(late->destroyed);

  consent.DismissForm();
  EXPECT_EQ(m.InitializationStatus(), "Ready");
  // The second entry is the load that FinishConsent started after the form was dismissed.
  ASSERT_EQ(adsSdk.loads.size(), 2u);
  auto fresh = adsSdk.AnswerLoad(1);
  EXPECT_FALSE(fresh->destroyed);
}

// The fake reports privacy options as not required by default, so the call returns before it drops
// the ad request or changes the status.
TEST_F(AdManagerTest, PrivacyOptionsThatAreNotRequiredDoNothing) {
  AdManager& m = MakeReady();
  m.ShowPrivacyOptions();
  EXPECT_EQ(consent.privacyFormsShown, 0);
  EXPECT_EQ(m.InitializationStatus(), "Ready");
}

TEST_F(AdManagerTest, FailedLoadsAreLoggedAndNotRetried) {
  AdManager& m = MakeReady();
  adsSdk.FailLoad(0, "no fill");
  EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : no fill"));
  // The failure cleared the in-progress flag, so this explicit call is accepted and becomes load
  // 1.
  m.LoadAd();
  adsSdk.AnswerLoadWithNothing(1);
  EXPECT_TRUE(log.Contains("Unexpected error: Rewarded load event fired with null ad and null error."));
  // One load from start-up and one from the explicit call: neither failure caused a request of its
  // own.
  EXPECT_EQ(adsSdk.loads.size(), 2u);
  EXPECT_FALSE(m.HaveAd());
}

TEST_F(AdManagerTest, ALoadAnswerAfterConsentWasWithdrawnIsDropped) {
  AdManager& m = MakeReady();
  // Only the SDK's answer changes here. No DestroyAd runs, so the generation still matches and the
  // separate consent check has to catch the ad.
  consent.canRequestAds = false;
  auto ad = adsSdk.AnswerLoad(0);
  EXPECT_TRUE(log.Contains("[AdManager] Rewarded load result dropped, consent no longer allows ads. "));
  EXPECT_TRUE(ad->destroyed);
  EXPECT_FALSE(m.HaveAd());
}

TEST_F(AdManagerTest, AnswersAfterTheManagerIsGoneTouchNothingAndFreeTheirAd) {
  AdManager& m = MakeReady();  // a load is outstanding
  platform::Destroy(&m.gameObject());
  // The frame lets the destruction take effect, which the next check confirms before any answer is
  // given.
  Tick();
  ASSERT_EQ(AdManager::Instance(), nullptr);
  std::shared_ptr<platform::testing::RecordingRewardedAd> ad;
  // The queue went with the manager, so the ad is released on the SDK thread itself and no Tick is
  // needed before the check.
  FromSdkThread([&] { ad = adsSdk.AnswerLoad(0); });
  EXPECT_TRUE(ad->destroyed);

  // Repeats the case with a consent answer. Make() would hand back the destroyed component, so a
  // new one is created here.
  auto* next = platform::GameObject::Create("AdManager")->AddComponent<AdManager>();
  next->BeginInitialization();
  Tick();
  ASSERT_TRUE(consent.UpdatePending());
  platform::Destroy(&next->gameObject());
  Tick();
  FromSdkThread([&] { consent.AnswerUpdate(); });
  Tick();
  EXPECT_EQ(log.Count("[AdManager] ConsentKit update callback received."), 1u);  // the first manager's only
}

// ---- showing

TEST_F(AdManagerTest, ShowAdSetsTheServersVerificationDataThenShows) {
  auto ad = MakeLoaded();
  AdManager& m = *AdManager::Instance();
  EXPECT_TRUE(m.HaveAd());
  m.ShowAd("tx-42");
  // Steps of 0.1 s match the two waits in ShowRoutine, so the test can look at the state between
  // them: data set, ad not yet shown.
  engine.Tick(0.1f);
  EXPECT_EQ(ad->verificationData, "tx-42");
  EXPECT_EQ(ad->shows, 0);
  engine.Tick(0.1f);
  EXPECT_EQ(ad->shows, 1);
  // The client's reward callback only writes a log line; nothing is granted here.
  ad->GrantReward();
  EXPECT_TRUE(log.Contains("[AdManager] Reward callback received. Reward will be granted by AD_REWARD server task."));
}

TEST_F(AdManagerTest, ShowAdWithoutCustomDataShowsWithoutVerification) {
  auto ad = MakeLoaded();
  AdManager::Instance()->ShowAd("");
  // Each frame of 0.25 s is longer than one wait of 0.1 s, so two frames finish the routine.
  Tick(2);
  EXPECT_EQ(ad->shows, 1);
  EXPECT_FALSE(ad->verificationData);
}

TEST_F(AdManagerTest, ShowAdStopsSilentlyWhenTheAdCannotBeShown) {
  auto ad = MakeLoaded();
  // The first check in the routine already fails, which is why no verification data is set either.
  ad->canShow = false;
  AdManager::Instance()->ShowAd("tx-1");
  Tick(2);
  EXPECT_EQ(ad->shows, 0);
  EXPECT_FALSE(ad->verificationData);
}

TEST_F(AdManagerTest, AnAdLoadedBetweenVerificationAndShowIsNotShownWithoutTheData) {
  auto first = MakeLoaded();
  AdManager& m = *AdManager::Instance();
  m.ShowAd("tx-7");
  engine.Tick(0.1f);
  ASSERT_EQ(first->verificationData, "tx-7");
  // Falls between the two waits. The ad that holds the data is destroyed and a new request goes
  // out as load 1.
  m.LoadAd();  // replaces the ad
  auto second = adsSdk.AnswerLoad(1);
  // The second ad could be shown, but it is not the one that received the data, so the routine
  // ends here. The extra frames show that nothing happens later either.
  engine.Tick(0.1f);
  Tick(2);
  EXPECT_EQ(first->shows, 0);
  EXPECT_EQ(second->shows, 0);
}

TEST_F(AdManagerTest, ClosingAnAdDestroysItLoadsTheNextAndTellsTheSession) {
  auto ad = MakeLoaded();
  AdManager& m = *AdManager::Instance();
  // Events are raised directly on the main thread, so their handlers have run by the time of the
  // next check.
  ad->events.fullScreenContentOpened();
  EXPECT_TRUE(m.AdIsDisplayed());
  EXPECT_FALSE(m.CanShowPrivacyOptions());
  ad->events.fullScreenContentClosed();
  EXPECT_FALSE(m.AdIsDisplayed());
  // Destroyed by the LoadAd call in the close handler, which makes room for the second request
  // counted below.
  EXPECT_TRUE(ad->destroyed);
  EXPECT_EQ(adsSdk.loads.size(), 2u);
  EXPECT_EQ(session.closedAds, 1);
  ad->events.fullScreenContentFailed(platform::AdError{"busy"});
  EXPECT_TRUE(log.Contains("Rewarded ad failed to open full screen content with error : busy"));
}

// ---- revenue

TEST_F(AdManagerTest, PaidEventsReportRevenueInUnitsAndSkipMissingOrNegativeValues) {
  session.region = ServerRegion{};
  // The region turns up as the last field of the recorded revenue call.
  session.region->RegionId = "sea-1";
  auto ad = MakeLoaded();
  // Added once the analytics start-up has begun (it starts from an empty list).
  KDR::Manager::AnalyticsManager::Instance()->BeginInitialization();
  auto provider = std::make_shared<backend::testing::RecordingAnalyticsProvider>();
  KDR::Manager::AnalyticsManager::Instance()->AddProvider(provider);

  // 1500 micros are 0.0015 units. The recorded call prints six decimals, while the log line keeps
  // the short form.
  ad->events.paid(platform::AdValue{1500, "USD", platform::AdValuePrecision::Precise});
  ad->events.paid(std::nullopt);
  ad->events.paid(platform::AdValue{-1, "USD", platform::AdValuePrecision::Estimated});
  // A single entry proves that the missing and the negative value were dropped before analytics.
  EXPECT_EQ(provider->calls,
            (std::vector<std::string>{"TrackAdRevenue(AdNet,AdNet,Rewarded,unit-1,0.001500,USD,sea-1)"}));
  ASSERT_EQ(provider->mapCopies.size(), 1u);
  EXPECT_EQ(provider->mapCopies[0], (KDR::Manager::AnalyticsMap{{"precision", "Precise"}}));
  EXPECT_TRUE(log.Contains("[AdManager] Rewarded ad paid 0.0015 USD (1500 micros)."));
}

// ---- the offer cycle

struct OfferCase {
  // One row of the offer table: the state before AddTime, then the timer and the number of offers
  // expected after it. Empty skips stand for a session that gives no number.
  const char* name;
  float adTime;
  bool adLoaded;
  std::optional<int32_t> skips;
  float adTimeAfter;
  int offers;
};

class AdOfferTest : public AdManagerTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(AdOfferTest, AddTimeOpensAWindowOnlyAfterTheLastOneHasRunOut) {
  const OfferCase& c = GetParam();
  AdManager& m = MakeReady();
  if (c.adLoaded) adsSdk.AnswerLoad(0);
  session.adSkipNumber = c.skips;
  // Set after MakeReady, whose frame would otherwise count the timer down and blur the values at
  // the limit.
  m.adTime = c.adTime;
  m.AddTime();
  EXPECT_FLOAT_EQ(m.adTime, c.adTimeAfter);
  EXPECT_EQ(hud.offers, c.offers);
  // The skip message is expected only where the timer allowed an offer but neither an ad nor a
  // skip was there. A call made too early leaves without logging.
  if (c.adTime < -60 && c.offers == 0) {
    EXPECT_TRUE(log.Contains("[AdManager] Ad entry skipped, no ad ready. "));
  }
}

// The rows at -60 and -60.01 pin down the strict comparison. The last two show that the timer
// restarts at 60 even when nothing is offered.
INSTANTIATE_TEST_SUITE_P(Cases, AdOfferTest,
                         ::testing::Values(OfferCase{"AtMinusSixtyNothing", -60.0f, true, std::nullopt, -60.0f, 0},
                                           OfferCase{"WindowStillOpen", 10.0f, true, std::nullopt, 10.0f, 0},
                                           OfferCase{"PastMinusSixtyWithAd", -60.01f, true, std::nullopt, 60.0f, 1},
                                           OfferCase{"NoAdButSkips", -61.0f, false, 2, 60.0f, 1},
                                           OfferCase{"NoAdNoSkips", -61.0f, false, 0, 60.0f, 0},
                                           OfferCase{"NoAdNoCharacter", -61.0f, false, std::nullopt, 60.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AnOfferIsPossibleAtMostOncePerHundredTwentySeconds) {
  auto ad = MakeLoaded();
  AdManager& m = *AdManager::Instance();
  m.adTime = -61;
  m.AddTime();
  EXPECT_EQ(hud.offers, 1);
  // 240 frames of 0.25 s take the timer from 60 to exactly 0, where HaveAd turns false although
  // the ad is still loaded.
  Tick(4 * 60);  // the window runs from 60 down to 0
  EXPECT_FALSE(m.HaveAd());
  m.AddTime();
  Tick(4 * 60);  // then on to -60
  // The timer stands at exactly -60, which is not yet enough, so the count stays at 1.
  m.AddTime();
  EXPECT_EQ(hud.offers, 1);
  // One more frame brings the timer to -60.25, and the next call opens the second window.
  Tick();
  m.AddTime();
  EXPECT_EQ(hud.offers, 2);
  EXPECT_TRUE(m.HaveAd());
}

// ---- the single component

TEST_F(AdManagerTest, ASecondComponentRemovesItselfAndTheFirstCanStartByItself) {
  auto* first = platform::GameObject::Create("Ads")->AddComponent<AdManager>();
  // Can still be set after AddComponent, because Start reads it and Start runs in the following
  // frame.
  first->autoInitializeOnStart = true;
  platform::GameObject::Create("MoreAds")->AddComponent<AdManager>();
  Tick();
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(platform::GameObject::Find("MoreAds"), nullptr);
  // Start has begun the initialisation, but its coroutine is still in its one-frame wait. The
  // update request follows in the next frame.
  EXPECT_EQ(first->InitializationStatus(), "Initializing");
  Tick();
  EXPECT_EQ(consent.updateRequests, 1);
}

TEST_F(AdManagerTest, TheBootPortIsTheRegisteredComponentUntilItGoes) {
  auto* first = platform::GameObject::Create("Ads")->AddComponent<AdManager>();
  // The port is bound in Awake, so it is available as soon as the component has been added.
  EXPECT_EQ(platform::Service<IAdManager>::Get(), first);
  platform::GameObject::Create("MoreAds")->AddComponent<AdManager>();
  Tick();
  EXPECT_EQ(platform::Service<IAdManager>::Get(), first) << "a removed duplicate never takes the port";
  platform::Service<IAdManager>::Get()->BeginInitialization();
  EXPECT_EQ(first->InitializationStatus(), "Initializing");
  platform::Destroy(&first->gameObject());
  Tick();
  // OnDestroy gives the port back, so users of the service get null and not a destroyed component.
  EXPECT_EQ(platform::Service<IAdManager>::Get(), nullptr);
}

}  // namespace ad_manager_test
