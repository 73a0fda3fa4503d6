/*
 * Runs rewarded ads as a chain of steps in which each SDK answer starts the next: consent update,
 * consent form, ads SDK start-up, ad load, then the shown ad's events. FinishConsent is where the
 * consent paths meet; it blocks ads, loads one, or starts the ads SDK. SDK callbacks hold a Ref to
 * the component and a weak pointer to its queue, so Update drains late answers on the main thread
 * and answers for a destroyed component are dropped. consentFlowInProgress gates loading and
 * showing, and adRequestGeneration tells a current load answer from an outdated one.
 */
#include "backend/ads/AdManager.h"

#include "backend/analytics/AnalyticsManager.h"
#include "core/utils/Numeric.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/savefile/DeploymentSettings.h"
#include "ui/ports/IHUDView.h"

namespace {

using platform::Debug;

// The slot is created on first use. Awake fills it and OnDestroy empties it, both through the
// reference returned here.
platform::Ref<AdManager>& Registered() {
  static const platform::ContextLocal<platform::Ref<AdManager>> instance;
  return instance.Get();
}

platform::IConsentSdk* Consent() { return platform::Service<platform::IConsentSdk>::Get(); }
platform::IRewardedAdsSdk* Ads() { return platform::Service<platform::IRewardedAdsSdk>::Get(); }

const char* Flag(bool v) { return v ? "True" : "False"; }

}  // namespace

AdManager* AdManager::Instance() { return Registered().get(); }

void AdManager::Awake() {
  auto& registered = Registered();
  // A duplicate leaves before it takes the registration or the IAdManager binding, so the first
  // component keeps serving both.
  if (registered && registered.get() != this) {
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  registered = this;
  binding_.emplace(this);
  platform::DontDestroyOnLoad(&gameObject());
  adUnitId_ = platform::DeploymentSetting(kAdUnitIdSetting).value_or("");
  adNetworkName_ = platform::DeploymentSetting(kAdNetworkNameSetting).value_or("");
  if (adUnitId_.empty())
    Debug::LogWarning(std::string("[AdManager] No rewarded ad unit is configured (") + kAdUnitIdSetting + ").");
}

void AdManager::Start() {
  if (autoInitializeOnStart) BeginInitialization();
}

void AdManager::OnDestroy() {
  binding_.reset();
  // A removed duplicate gets here too, so the slot is cleared only by the component that owns it.
  if (Registered().get() == this) Registered() = nullptr;
}

// The queue is drained before the consent timeout is checked. An answer that was already queued
// moves the status on first, and the fallback does not fire for it in the same frame.
void AdManager::Update() {
  adTime -= platform::Time::deltaTime();
  mainThreadActions->Drain();

  // The timeout covers only the wait for the update answer. Once the form step sets
  // GatheringConsent, the user may take any amount of time over it.
  if (!consentFlowInProgress || initializationStatus != "UpdatingConsent") return;
  consentWaitSeconds += platform::Time::deltaTime();
  if (consentWaitSeconds < ConsentCallbackFallbackSeconds) return;
  if (CanRequestAds()) {
    Debug::LogWarning("[AdManager] ConsentKit callback missing, continuing with CanRequestAds()=true. " +
                      AdStateSummary());
    // FinishConsent clears consentFlowInProgress, which makes the check above return early from
    // the next frame on.
    consentWaitSeconds = 0;
    FinishConsent(std::nullopt);
  } else if (!consentFallbackLogged) {
    // The wait is not reset here, so this point is reached again each frame. The flag keeps the
    // warning to one, while the CanRequestAds check above is still repeated and can end the wait
    // later.
    consentFallbackLogged = true;
    Debug::LogWarning("[AdManager] ConsentKit callback still missing and CanRequestAds()=false. " + AdStateSummary());
  }
}

// ---- state

bool AdManager::CanRequestAds() const {
  auto* consent = Consent();
  // A platform without the consent SDK counts as consent not given.
  return consent && consent->CanRequestAds();
}

bool AdManager::IsPrivacyOptionsRequired() const {
  auto* consent = Consent();
  return consent && consent->privacyOptionsRequirementStatus() == platform::PrivacyOptionsRequirementStatus::Required;
}

bool AdManager::CanShowPrivacyOptions() const {
  return IsPrivacyOptionsRequired() && !consentFlowInProgress && !adIsDisplayed;
}

// One snapshot of the whole state for log lines. It reads the consent SDK afresh, so the text
// shows its answer at the time of the call.
std::string AdManager::AdStateSummary() const {
  auto* consent = Consent();
  const auto privacy =
      consent ? consent->privacyOptionsRequirementStatus() : platform::PrivacyOptionsRequirementStatus::Unknown;
  return "status=" + initializationStatus + " consentFlowInProgress=" + Flag(consentFlowInProgress) +
         " consentKitCanRequestAds=" + Flag(CanRequestAds()) +
         " privacyOptions=" + std::string(platform::PrivacyOptionsRequirementStatusName(privacy)) +
         " adSdkReady=" + Flag(adSdkReady) + " adLoadInProgress=" + Flag(adLoadInProgress) +
         " rewardedAdLoaded=" + Flag(rewardedAd_ != nullptr);
}

// Leaves out the offer timer on purpose of the show path: a show that was asked for can still go
// ahead after adTime has fallen to 0. HaveAd adds that limit for offers.
bool AdManager::CanShowLoadedAd() const {
  return !consentFlowInProgress && CanRequestAds() && rewardedAd_ && rewardedAd_->CanShowAd();
}

bool AdManager::HaveAd() const {
  return !consentFlowInProgress && CanRequestAds() && adTime > 0 && rewardedAd_ && rewardedAd_->CanShowAd();
}

// ---- consent and initialisation

platform::IConsentSdk::Callback AdManager::OnMainThread(void (AdManager::*handler)(const ConsentResult&)) {
  // The Ref yields null once the component is destroyed, and the weak pointer keeps a callback
  // held by the SDK from prolonging the queue's life.
  platform::Ref<AdManager> self(this);
  std::weak_ptr<platform::MainThreadQueue> queue = mainThreadActions;
  return [self, queue, handler](const ConsentResult& error) {
    // The error is copied into the task because the SDK's reference may be gone by the time the
    // queue is drained. The component is looked up inside the task, at the moment the handler
    // would run.
    platform::MainThreadQueue::RunOrPost(queue, [self, handler, error] {
      if (AdManager* m = self.get()) (m->*handler)(error);
    });
  };
}

void AdManager::BeginInitialization() {
  if (initializationStarted) return;
  initializationStarted = true;
  initializationStatus = "Initializing";
  StartCoroutine(Watchdog());
  StartCoroutine(InitializationRoutine());
}

platform::Routine AdManager::InitializationRoutine() {
  // Waits one frame, so the status stays Initializing until then and the caller of
  // BeginInitialization returns before the consent SDK is asked.
  co_yield nullptr;
  Initialize();
}

platform::Routine AdManager::Watchdog() {
  static constexpr int kCheckpoints[] = {10, 30, 60};
  int previous = 0;
  for (int checkpoint : kCheckpoints) {
    // Checkpoints count from the start but each wait is relative to the one before: 10, then 20,
    // then 20 more would give 50, so the last step is 60 - 30 = 30 seconds.
    co_yield platform::WaitForSeconds{static_cast<float>(checkpoint - previous)};
    previous = checkpoint;
    Debug::Log("[AdManager] +" + std::to_string(checkpoint) + "s " + AdStateSummary());
  }
}

void AdManager::Initialize() {
  // Has its own guard because it is public and can be called without BeginInitialization.
  if (consentUpdateStarted) return;
  initializationStatus = "UpdatingConsent";
  consentUpdateStarted = true;
  // State is set before the request goes out, since an answer arriving on the main thread can run
  // its handler inside the call.
  consentFlowInProgress = true;
  consentWaitSeconds = 0;
  Debug::Log("[AdManager] ConsentKit update requested. " + AdStateSummary());
  auto* consent = Consent();
  if (!consent) {
    // No consent can be gathered here, so no ad may be requested.
    Debug::LogWarning("[AdManager] ConsentKit is not available on this platform.");
    // With no consent SDK CanRequestAds is false, so this ends in AdsBlockedByConsent with the
    // initialisation marked completed.
    FinishConsent(std::nullopt);
    return;
  }
  consent->RequestConsentInfoUpdate(OnMainThread(&AdManager::OnConsentInfoUpdated));
}

void AdManager::OnConsentInfoUpdated(const ConsentResult& updateError) {
  Debug::Log("[AdManager] ConsentKit update callback received.");
  if (updateError) {
    Debug::LogWarning("[AdManager] ConsentKit update failed: " + updateError->message);
    // A failed update skips the form but does not decide the outcome: FinishConsent still asks
    // CanRequestAds, and ads go on if the SDK permits them.
    FinishConsent(updateError);
    return;
  }
  Debug::Log("[AdManager] ConsentKit update ok. " + AdStateSummary());
  // Changing the status also stops the timeout in Update, which only runs during UpdatingConsent.
  initializationStatus = "GatheringConsent";
  if (auto* consent = Consent())
    consent->LoadAndShowConsentFormIfRequired(OnMainThread(&AdManager::FinishConsent));
  else
    FinishConsent(std::nullopt);
}

// Can run more than once: after the form, after a failed update, from the timeout, and after the
// privacy form. Each run judges consent again and continues from whatever the ads SDK has reached.
void AdManager::FinishConsent(const ConsentResult& error) {
  // Must come first, because LoadAd refuses to work while a consent flow is in progress.
  consentFlowInProgress = false;
  if (error) Debug::LogWarning("[AdManager] ConsentKit: " + error->message);
  Debug::Log("[AdManager] FinishConsent. " + AdStateSummary());
  if (!CanRequestAds()) {
    initializationCompleted = true;
    initializationStatus = "AdsBlockedByConsent";
    Debug::LogWarning("[AdManager] Ads blocked by consent. " + AdStateSummary());
    return;
  }
  // Reached on a later run, for instance after the privacy options form, which dropped the
  // previous ad. Only a new load is needed.
  if (adSdkReady) {
    initializationStatus = "Ready";
    LoadAd();
    return;
  }
  if (adSdkInitializationStarted) return;  // the running initialisation loads
  auto* ads = Ads();
  if (!ads) {
    Debug::LogWarning("[AdManager] AdSdk is not available on this platform. " + AdStateSummary());
    return;
  }
  // Set before the call so that a second FinishConsent during start-up cannot initialise the SDK
  // again.
  adSdkInitializationStarted = true;
  initializationCompleted = false;
  initializationStatus = "InitializingAd";
  Debug::Log("[AdManager] AdSdk.Initialize called. " + AdStateSummary());
  platform::Ref<AdManager> self(this);
  std::weak_ptr<platform::MainThreadQueue> queue = mainThreadActions;
  ads->Initialize([self, queue] {
    platform::MainThreadQueue::RunOrPost(queue, [self] {
      if (AdManager* m = self.get()) m->OnAdSdkInitialized();
    });
  });
}

void AdManager::OnAdSdkInitialized() {
  if (auto* ads = Ads()) ads->SetRaiseAdEventsOnMainThread(true);
  // LoadAd checks this flag, so it has to be set before the call at the end.
  adSdkReady = true;
  initializationCompleted = true;
  // Consent is judged again because it may have changed, or a privacy form may have opened, while
  // the SDK was starting. LoadAd tests the same conditions and only logs a skip when they fail.
  initializationStatus = consentFlowInProgress || !CanRequestAds() ? "AdsBlockedByConsent" : "Ready";
  Debug::Log("[AdManager] AdSdk.Initialize done. " + AdStateSummary());
  LoadAd();
}

void AdManager::ShowPrivacyOptions() {
  // Passing this check means a consent SDK is registered, which is what lets the last statement
  // use Consent() without a null test.
  if (!IsPrivacyOptionsRequired() || consentFlowInProgress || adIsDisplayed) return;
  consentFlowInProgress = true;
  initializationStatus = "PrivacyOptions";
  // Drops the ad and outdates any load under way, as both belong to the earlier choice.
  // FinishConsent loads a new one if ads are still allowed.
  DestroyAd();
  Consent()->ShowPrivacyOptionsForm(OnMainThread(&AdManager::FinishConsent));
}

// ---- loading

void AdManager::LoadAd() {
  auto* ads = Ads();
  // Only one load runs at a time, and a refused call is logged and not remembered, so the caller
  // has to ask again.
  if (!adSdkReady || !ads || consentFlowInProgress || !CanRequestAds() || adLoadInProgress) {
    Debug::Log("[AdManager] LoadAd skipped. " + AdStateSummary());
    return;
  }
  // Has to precede the next steps, because DestroyAd clears adLoadInProgress and raises the
  // generation itself.
  if (rewardedAd_) DestroyAd();
  Debug::Log("Loading rewarded ad. " + adUnitId_);
  adLoadInProgress = true;
  // The number travels with the request. If this load is 1 and DestroyAd then raises the counter
  // to 2, the answer carrying 1 no longer matches and its ad is destroyed.
  const int32_t generation = ++adRequestGeneration;
  platform::Ref<AdManager> self(this);
  std::weak_ptr<platform::MainThreadQueue> queue = mainThreadActions;
  ads->LoadRewardedAd(adUnitId_, [self, queue, generation](std::shared_ptr<platform::IRewardedAd> ad,
                                                           const std::optional<platform::AdError>& error) {
    // The component owns the queue, so an expired queue means it is gone. The ad is released right
    // here, on whichever thread the answer came.
    if (queue.expired()) {
      // Nobody is left to keep the ad.
      if (ad) ad->Destroy();
      return;
    }
    platform::MainThreadQueue::RunOrPost(queue, [self, generation, ad, error] {
      if (AdManager* m = self.get()) {
        m->OnAdLoaded(generation, ad, error);
      } else if (ad) {
        // The queue can still run a task after the component is gone; the ad then has no owner and
        // must be released too.
        ad->Destroy();
      }
    });
  });
}

void AdManager::OnAdLoaded(int32_t generation, std::shared_ptr<platform::IRewardedAd> ad,
                           const std::optional<platform::AdError>& error) {
  // Checked before adLoadInProgress is cleared, because that flag may by now belong to a newer
  // request.
  if (generation != adRequestGeneration) {
    Debug::Log("[AdManager] Rewarded load result ignored (stale request).");
    if (ad) ad->Destroy();
    return;
  }
  adLoadInProgress = false;
  // Consent can be withdrawn without DestroyAd being called, so a matching generation alone is not
  // enough to keep the ad.
  if (consentFlowInProgress || !CanRequestAds()) {
    Debug::LogWarning("[AdManager] Rewarded load result dropped, consent no longer allows ads. " + AdStateSummary());
    if (ad) ad->Destroy();
    return;
  }
  // No retry follows a failure. The in-progress flag is already cleared, so a later LoadAd can
  // make a new request.
  if (error) {
    if (ad) ad->Destroy();
    Debug::LogError("Rewarded ad failed to load an ad with error : " + error->message);
    return;
  }
  if (!ad) {
    Debug::LogError("Unexpected error: Rewarded load event fired with null ad and null error.");
    return;
  }
  Debug::Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
  rewardedAd_ = ad;
  AttachEvents(ad);
}

void AdManager::DestroyAd() {
  adLoadInProgress = false;
  ++adRequestGeneration;  // an outstanding load is stale from now on
  // The counter has been raised by now even when no ad is held, since a load may be outstanding
  // without one.
  if (!rewardedAd_) return;
  Debug::Log("Destroying rewarded ad.");
  rewardedAd_->Destroy();
  rewardedAd_.reset();
}

void AdManager::LogResponseInfo() const {
  if (rewardedAd_) Debug::Log(rewardedAd_->ResponseInfo());
}

// ---- the loaded ad's events

void AdManager::AttachEvents(const std::shared_ptr<platform::IRewardedAd>& ad) {
  platform::Ref<AdManager> self(this);
  std::weak_ptr<platform::MainThreadQueue> queue = mainThreadActions;
  // Wraps a handler for events without arguments: it runs on the main thread and receives the
  // manager only if that still exists. Events that carry a value are written out below so they can
  // copy it.
  auto onMain = [self, queue](std::function<void(AdManager&)> handler) {
    return [self, queue, handler = std::move(handler)] {
      platform::MainThreadQueue::RunOrPost(queue, [self, handler] {
        if (AdManager* m = self.get()) handler(*m);
      });
    };
  };
  platform::RewardedAdEvents events;
  events.impressionRecorded = onMain([](AdManager&) { Debug::Log("Rewarded ad recorded an impression."); });
  events.clicked = onMain([](AdManager&) { Debug::Log("Rewarded ad was clicked."); });
  events.fullScreenContentOpened = onMain([](AdManager& m) {
    // While this is set the privacy options form cannot be opened.
    m.adIsDisplayed = true;
    Debug::Log("Rewarded ad full screen content opened.");
  });
  events.fullScreenContentClosed = onMain([](AdManager& m) { m.OnAdClosed(); });
  events.fullScreenContentFailed = [self, queue](const platform::AdError& error) {
    platform::MainThreadQueue::RunOrPost(queue, [self, error] {
      if (AdManager* m = self.get()) {
        m->adIsDisplayed = false;
        Debug::LogError("Rewarded ad failed to open full screen content with error : " + error.message);
      }
    });
  };
  events.paid = [self, queue](const std::optional<platform::AdValue>& value) {
    platform::MainThreadQueue::RunOrPost(queue, [self, value] {
      if (AdManager* m = self.get()) m->OnAdPaid(value);
    });
  };
  ad->SetEvents(std::move(events));
}

void AdManager::OnAdClosed() {
  // The shown ad stays alive until this handler is done, though LoadAd lets go of it.
  const std::shared_ptr<platform::IRewardedAd> shown = rewardedAd_;
  adIsDisplayed = false;
  // LoadAd destroys the closed ad before requesting the next, provided its own checks pass.
  LoadAd();
  if (auto* session = platform::Service<ISession>::Get()) session->CloseAd();
}

void AdManager::OnAdPaid(const std::optional<platform::AdValue>& value) {
  // A zero value is still reported; only a missing or negative one is dropped.
  if (!value || value->valueMicros < 0) return;
  // One unit is 1,000,000 micros, so 1500 micros become 0.0015.
  const double revenue = static_cast<double>(value->valueMicros) / 1000000.0;
  const KDR::Manager::AnalyticsMap extra{{"precision", std::string(platform::AdValuePrecisionName(value->precision))}};
  Debug::Log(KDR::Numeric::FormatText("[AdManager] Rewarded ad paid {0} {1} ({2} micros).", revenue,
                                      value->currencyCode, value->valueMicros));
  KDR::Manager::AnalyticsManager::Instance()->TrackAdRevenue(adNetworkName_, adNetworkName_, "Rewarded", adUnitId_,
                                                             revenue, value->currencyCode, platform::Str::Null(),
                                                             &extra);
}

// ---- showing and the offer

void AdManager::ShowAd(const std::string& customData) {
  adIsDisplayed = false;
  StartCoroutine(ShowRoutine(customData));
}

// The text is taken by value because the coroutine goes on after ShowAd has returned and the
// caller's string may be gone.
platform::Routine AdManager::ShowRoutine(std::string customData) {
  co_yield platform::WaitForSeconds{0.1f};
  if (!CanShowLoadedAd()) co_return;
  // The ad that carries the verification data is the one shown: another ad loaded meanwhile would
  // be watched without a reward.
  const std::shared_ptr<platform::IRewardedAd> verified = rewardedAd_;
  if (!customData.empty()) verified->SetServerSideVerificationOptions(customData);
  co_yield platform::WaitForSeconds{0.1f};
  // Both checks are needed: consent or the ad may have changed during the wait, and a replacement
  // could be showable yet lack the verification data.
  if (!CanShowLoadedAd() || rewardedAd_ != verified) co_return;
  verified->Show([](const platform::AdReward&) {
    Debug::Log("[AdManager] Reward callback received. Reward will be granted by AD_REWARD server task.");
  });
}

void AdManager::AddTime() {
  // The window runs from 60 down to 0 and the pause from 0 to -60, giving the 120 seconds between
  // offers. At exactly -60 nothing happens yet.
  if (!(adTime < -60)) return;
  // Set before HaveAd is asked, since HaveAd needs a positive timer. The timer restarts even when
  // no offer follows, so the next attempt waits a full cycle.
  adTime = 60;
  std::optional<int32_t> skips;
  if (auto* session = platform::Service<ISession>::Get()) skips = session->myAdSkipNumber();
  // A player with ad skips left gets the offer even without a loaded ad. No session, or no number
  // from it, counts as no skips.
  if (HaveAd() || (skips && *skips > 0)) {
    if (auto* ui = platform::Service<IUIManager>::Get())
      if (auto* hud = ui->FindViewWith<IHudWindow>()) hud->SpawnAds();
  } else {
    Debug::Log("[AdManager] Ad entry skipped, no ad ready. " + AdStateSummary());
  }
}
