#pragma once
// Reports to a social network's app-events service. Ready once its SDK has started, whether by
// this provider or by another part of the app. Advertiser-id collection and automatic app-event
// logging follow the user's ad consent: on only while the consent SDK allows ads, off otherwise.
#include <functional>
#include <memory>

#include "backend/analytics/IAnalyticsProvider.h"
#include "platform/services/MainThreadQueue.h"

namespace KDR::Manager {

class SocialAnalyticsProvider final : public IAnalyticsProvider {
 public:
  explicit SocialAnalyticsProvider(std::weak_ptr<platform::MainThreadQueue> mainThread);

  void Initialize() override;
  bool IsInitialized() override;

  void TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price, EquipmentType equipmentType,
                              const Str& activeRegion) override;
  void TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price, bool isBuyer,
                                const Str& activeRegion) override;
  void TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                              const Str& activeRegion) override;
  void TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) override;
  void TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta, const Str& activeRegion) override;
  void TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) override;
  void TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat, const Str& adUnitId,
                      double revenue, const Str& currency, const Str& activeRegion,
                      const AnalyticsMap* additionalParams) override;
  void TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters, const Str& activeRegion) override;
  void SetUserVIPLevel(int32_t) override {}
  void SetUserProgress(int32_t) override {}
  void SetUserActiveRegion(const Str&) override {}

  // Told whether the app is shown (true) or hidden; the system sets none.
  std::function<void(bool)> onShownChanged;

 private:
  // Events are dropped unless the SDK itself says it has started.
  bool SdkStarted() const;
  // Switches advertiser-id collection and automatic app events to what the consent allows now.
  void ApplyConsent();

  std::weak_ptr<platform::MainThreadQueue> mainThread_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  bool isInitialized_ = false;
  bool trackingOn_ = false;
};

}  // namespace KDR::Manager
