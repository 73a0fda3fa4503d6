#pragma once
// Reports to the mobile app-analytics service: events with ordered typed parameters and user
// properties. It becomes ready when the SDK family's shared dependency check ends with every
// dependency available; that answer is handed to the main thread through `mainThread`.
#include <memory>

#include "backend/analytics/IAnalyticsProvider.h"
#include "platform/services/MainThreadQueue.h"

namespace KDR::Manager {

class AppAnalyticsProvider final : public IAnalyticsProvider {
 public:
  explicit AppAnalyticsProvider(std::weak_ptr<platform::MainThreadQueue> mainThread);

  void Initialize() override;
  bool IsInitialized() override { return isInitialized_; }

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
  void SetUserVIPLevel(int32_t vipLevel) override;
  void SetUserProgress(int32_t progress) override;
  void SetUserActiveRegion(const Str& activeRegion) override;

 private:
  std::weak_ptr<platform::MainThreadQueue> mainThread_;
  // Expires with the provider, so a late answer of the check finds nothing to set.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  bool isInitialized_ = false;
  bool initializationRequested_ = false;
};

}  // namespace KDR::Manager
