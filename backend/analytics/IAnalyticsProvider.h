#pragma once
// One analytics destination. The analytics manager hands every report to each provider in its list;
// the provider decides what it sends, under which names, and whether it is ready to send. Every
// operation runs on the main thread and may throw: the manager's guard catches it.
//
// Texts may be null. `parameters` and `additionalParams` may be null (no map); the manager passes
// the same map object to every provider.
#include <cstdint>

#include "backend/analytics/AnalyticsMap.h"
#include "data/model/ModelEnums.h"
#include "platform/records/Nullable.h"

namespace KDR::Manager {

class IAnalyticsProvider {
 public:
  using Str = platform::Str;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;

  virtual ~IAnalyticsProvider() = default;

  // Starts the provider; the start may finish later.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() = 0;

  virtual void TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                      EquipmentType equipmentType, const Str& activeRegion) = 0;
  virtual void TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price, bool isBuyer,
                                        const Str& activeRegion) = 0;
  virtual void TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                                      const Str& activeRegion) = 0;
  virtual void TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) = 0;
  virtual void TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta, const Str& activeRegion) = 0;
  virtual void TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) = 0;
  virtual void TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat, const Str& adUnitId,
                              double revenue, const Str& currency, const Str& activeRegion,
                              const AnalyticsMap* additionalParams) = 0;
  virtual void TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters, const Str& activeRegion) = 0;
  virtual void SetUserVIPLevel(int32_t vipLevel) = 0;
  virtual void SetUserProgress(int32_t progress) = 0;
  virtual void SetUserActiveRegion(const Str& activeRegion) = 0;
};

}  // namespace KDR::Manager
