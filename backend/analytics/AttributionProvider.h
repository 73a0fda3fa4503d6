#pragma once
// Reports to the mobile attribution service: events of text values. The SDK starts by itself with
// its own settings, so the provider is ready at once where the SDK exists.
#include "backend/analytics/IAnalyticsProvider.h"

namespace KDR::Manager {

class AttributionProvider final : public IAnalyticsProvider {
 public:
  static constexpr const char* BasicAdRevenueEventName = "ad_impression_revenue";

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
  void SetUserVIPLevel(int32_t) override {}
  void SetUserProgress(int32_t) override {}
  void SetUserActiveRegion(const Str&) override {}

 private:
  bool isInitialized_ = false;
};

}  // namespace KDR::Manager
