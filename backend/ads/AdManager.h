#pragma once
// The client's rewarded video ads. Before any ad is requested it gathers the user's consent through
// the consent SDK; then it initialises the ads SDK, keeps one rewarded ad loaded, shows it when the
// game server asks (with the server's custom data as verification data, so the ad network's
// confirmation lets the server grant the reward), and reports the ad revenue to analytics. It also
// paces the in-game ad offer: at most one offer window per 120 seconds.
//
// The consent SDK and the ads SDK may answer on any thread: their answers are queued and run on the
// main thread at the next frame (or at once when they already arrive on it). Everything else runs
// on the main thread. The client never grants a reward itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "platform/routines/Routine.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RewardedAdsSdk.h"
#include "session/ports/IAdManager.h"

class AdManager : public platform::Component, public IAdManager {
 public:
  static constexpr float ConsentCallbackFallbackSeconds = 10.0f;
  // Deployment settings of the studio's own ad network account (README: settings).
  static constexpr const char* kAdUnitIdSetting = "GAME_AD_UNIT_ID";
  static constexpr const char* kAdNetworkNameSetting = "GAME_AD_NETWORK_NAME";

  // The registered component, or null.
  static AdManager* Instance();

  // Scene setting: start the initialisation when the component starts.
  bool autoInitializeOnStart = false;
  // The offer timer in seconds; the HUD shows its remaining seconds. It counts down every frame
  // without a lower bound; an offer is possible only while it is above 0.
  float adTime = 0;

  bool IsInitializationCompleted() const { return initializationCompleted; }
  const std::string& InitializationStatus() const { return initializationStatus; }
  bool AdIsDisplayed() const { return adIsDisplayed; }
  // The consent SDK says a privacy-options entry point is required.
  bool IsPrivacyOptionsRequired() const override;
  bool CanShowPrivacyOptions() const override;
  const std::string& adUnitId() const { return adUnitId_; }

  // The whole flow, once; later calls do nothing.
  void BeginInitialization() override;
  void OfferAd() override { AddTime(); }
  // Requests the consent update, once.
  void Initialize();
  void ShowPrivacyOptions() override;
  void LoadAd();
  void DestroyAd();
  bool HaveAd() const override;
  float GetAdTime() const override { return adTime; }
  void SetAdTime(float seconds) override { adTime = seconds; }
  // Opens the next offer window once the last one has been closed for 60 seconds.
  void AddTime();
  // Shows the loaded ad with the server's verification text (none when empty).
  void ShowAd(const std::string& customData);
  void LogResponseInfo() const;
  std::string AdStateSummary() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The boot's port, bound while this is the registered component.
  std::optional<platform::ServiceBinding<IAdManager>> binding_;
  using ConsentResult = std::optional<platform::ConsentError>;

  // A consent callback that runs `handler` on the main thread while this component exists.
  platform::IConsentSdk::Callback OnMainThread(void (AdManager::*handler)(const ConsentResult&));
  void OnConsentInfoUpdated(const ConsentResult& updateError);
  void FinishConsent(const ConsentResult& error);
  void OnAdSdkInitialized();
  void OnAdLoaded(int32_t generation, std::shared_ptr<platform::IRewardedAd> ad,
                  const std::optional<platform::AdError>& error);
  void AttachEvents(const std::shared_ptr<platform::IRewardedAd>& ad);
  void OnAdClosed();
  void OnAdPaid(const std::optional<platform::AdValue>& value);
  bool CanRequestAds() const;
  // No consent flow, consent allows ads, an ad is loaded and the SDK can show it.
  bool CanShowLoadedAd() const;
  platform::Routine InitializationRoutine();
  platform::Routine Watchdog();
  platform::Routine ShowRoutine(std::string customData);

  bool initializationStarted = false;
  bool initializationCompleted = false;
  std::string initializationStatus = "NotStarted";
  std::string adUnitId_;
  std::string adNetworkName_;
  std::shared_ptr<platform::IRewardedAd> rewardedAd_;
  bool consentUpdateStarted = false;
  bool consentFlowInProgress = false;
  bool adSdkInitializationStarted = false;
  bool adSdkReady = false;
  bool adLoadInProgress = false;
  int32_t adRequestGeneration = 0;
  std::shared_ptr<platform::MainThreadQueue> mainThreadActions = std::make_shared<platform::MainThreadQueue>();
  float consentWaitSeconds = 0;
  bool consentFallbackLogged = false;
  bool adIsDisplayed = false;
};
