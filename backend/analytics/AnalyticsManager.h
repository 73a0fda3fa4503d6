#pragma once
// The one place through which the client reports what the player does to its analytics
// destinations. It fills in the active server region when the caller gave none, then hands each
// report to every provider in its list in order, each call guarded so that a failing provider never
// stops the others. Nothing is queued: a report reaches the providers in the list at that moment.
//
// At boot it creates its providers in a fixed order (game metrics, app analytics, attribution,
// social, game web API), waits up to three real seconds for each of the two whose SDKs start
// asynchronously, and keeps a completed flag and a state text per step for diagnostics. Client
// only; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/analytics/IAnalyticsProvider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "platform/routines/Routine.h"
#include "platform/services/MainThreadQueue.h"
#include "session/ports/IAnalyticsManager.h"

namespace KDR::Manager {

class AnalyticsManager : public platform::Component, public ::IAnalyticsManager {
 public:
  using Str = platform::Str;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;

  static constexpr float ProviderInitTimeoutSeconds = 3.0f;

  // The instance of the running context; made on a new scene object "AnalyticsManager", kept across
  // scene loads, when there is none.
  static AnalyticsManager* Instance();

  void BeginInitialization() override;
  void ReportCenterLandReached() override { TrackCenterLandReached(); }
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override {
    TrackQMConsumed(amount, Str(std::string(destination)));
  }
  void ReportMarketOrderCreated(std::string_view orderId, int32_t itemId, int32_t price,
                                int32_t equipmentType) override {
    TrackMarketCreateOrder(Str(std::string(orderId)), itemId, price, static_cast<EquipmentType>(equipmentType));
  }
  void ReportMarketOrderUpdated(std::string_view orderId, int32_t oldPrice, int32_t newPrice, bool isCancel) override {
    TrackMarketUpdateOrder(Str(std::string(orderId)), oldPrice, newPrice, isCancel);
  }
  void ReportMarketOrderCompleted(std::string_view orderId, int32_t itemId, int32_t price, bool isBuyer) override {
    TrackMarketCompleteOrder(Str(std::string(orderId)), itemId, price, isBuyer);
  }
  void ReportSeasonEventRollClick(std::string_view seasonEventType, bool isFree, int32_t cost) override {
    TrackSeasonEventRollClick(Str(std::string(seasonEventType)), isFree, cost);
  }
  void ReportVipLevelUp(int32_t vipLevel) override { TrackVIPLevelUp(vipLevel); }
  std::string GetSdkInitializationSummary() const;
  // Initialises the provider and appends it when it then reports ready; nothing for null or one
  // already in the list.
  void AddProvider(std::shared_ptr<IAnalyticsProvider> provider);
  void RemoveProvider(const IAnalyticsProvider* provider);
  const std::vector<std::shared_ptr<IAnalyticsProvider>>& providers() const { return providers_; }

  // The session's active region id; empty without a session, a region or an id.
  static Str GetActiveRegion();

  // ---- reporting
  void TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price, EquipmentType equipmentType,
                              const Str& activeRegion = {});
  void TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price, bool isBuyer,
                                const Str& activeRegion = {});
  void TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                              const Str& activeRegion = {});
  void TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion = {});
  // Then SetUserProgress(newValue).
  void TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta, const Str& activeRegion = {});
  // Then SetUserVIPLevel(vipLevel).
  void TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion = {});
  void TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat, const Str& adUnitId,
                      double revenue, const Str& currency, const Str& activeRegion = {},
                      const AnalyticsMap* additionalParams = nullptr);
  void TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters, const Str& activeRegion = {});
  void SetUserVIPLevel(int32_t vipLevel);
  void SetUserProgress(int32_t progress);
  void SetUserActiveRegion(const Str& activeRegion);
  // "tutorial_complete" with "destination_land" = "center_land".
  void TrackCenterLandReached(const Str& activeRegion = {});
  void TrackSeasonEventRollClick(const Str& seasonEventType, bool isFree, int32_t cost, const Str& activeRegion = {});

  // ---- diagnostics
  bool IsInitializationStarted() const { return initializationStarted_; }
  bool IsInitializationCompleted() const { return initializationCompleted_; }
  bool IsGameMetricsInitializationCompleted() const { return gameMetricsInitCompleted_; }
  bool IsAppAnalyticsInitializationCompleted() const { return appAnalyticsInitCompleted_; }
  bool IsAttributionInitializationCompleted() const { return attributionInitCompleted_; }
  bool IsSocialAnalyticsInitializationCompleted() const { return socialAnalyticsInitCompleted_; }
  bool IsMmoProviderInitializationCompleted() const { return mmoProviderInitCompleted_; }
  const std::string& GameMetricsInitializationState() const { return gameMetricsInitState_; }
  const std::string& AppAnalyticsInitializationState() const { return appAnalyticsInitState_; }
  const std::string& AttributionInitializationState() const { return attributionInitState_; }
  const std::string& SocialAnalyticsInitializationState() const { return socialAnalyticsInitState_; }
  const std::string& MmoProviderInitializationState() const { return mmoProviderInitState_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The boot's port, bound while this is the registered component.
  std::optional<platform::ServiceBinding<::IAnalyticsManager>> binding_;
  template <class Op>
  void FanOut(Op&& op);
  static void InvokeProviderSafely(IAnalyticsProvider& provider, const std::function<void()>& operation);
  platform::Routine InitializeProviders();
  // Ends at the first frame past the deadline (real time) or once `ready` answers true.
  static platform::Routine WaitForProviderReady(std::function<bool()> ready, float timeoutSeconds);

  std::vector<std::shared_ptr<IAnalyticsProvider>> providers_;
  bool initializationStarted_ = false;
  bool initializationCompleted_ = false;
  bool gameMetricsInitCompleted_ = false;
  bool appAnalyticsInitCompleted_ = false;
  bool attributionInitCompleted_ = false;
  bool socialAnalyticsInitCompleted_ = false;
  bool mmoProviderInitCompleted_ = false;
  std::string gameMetricsInitState_ = "NotStarted";
  std::string appAnalyticsInitState_ = "NotStarted";
  std::string attributionInitState_ = "NotStarted";
  std::string socialAnalyticsInitState_ = "NotStarted";
  std::string mmoProviderInitState_ = "NotStarted";
  // SDK answers from other threads, run in Update.
  std::shared_ptr<platform::MainThreadQueue> mainThread_ = std::make_shared<platform::MainThreadQueue>();
};

}  // namespace KDR::Manager
