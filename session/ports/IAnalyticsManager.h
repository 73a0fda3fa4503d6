#pragma once
// The analytics manager (`AnalyticsManager`, backend/): every analytics provider starts in the background
// when the boot asks. Reached through platform::Service<IAnalyticsManager>::Get(); null while that
// service is not running, and the boot then goes on without it.
#include <cstdint>
#include <string_view>

class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  // Starts once; a second call does nothing.
  virtual void BeginInitialization() = 0;
  // The local player reached the central land.
  virtual void ReportCenterLandReached() = 0;
  // The player spent `amount` of the premium currency on `destination` ("revive_clan_village", ...).
  virtual void ReportPremiumSpending(int32_t amount, std::string_view destination) = 0;
  // A market order of the local player was listed, repriced or cancelled, or completed (as buyer or
  // seller); `itemId` is the listed item's card id and `equipmentType` its type's number.
  virtual void ReportMarketOrderCreated(std::string_view orderId, int32_t itemId, int32_t price,
                                        int32_t equipmentType) = 0;
  virtual void ReportMarketOrderUpdated(std::string_view orderId, int32_t oldPrice, int32_t newPrice,
                                        bool isCancel) = 0;
  virtual void ReportMarketOrderCompleted(std::string_view orderId, int32_t itemId, int32_t price, bool isBuyer) = 0;
  // The season event's roll button was pressed: the running event's type name (empty without a
  // tuning record), whether the roll is free, and its premium price.
  virtual void ReportSeasonEventRollClick(std::string_view seasonEventType, bool isFree, int32_t cost) = 0;
  // The local player's VIP level rose to `vipLevel`.
  virtual void ReportVipLevelUp(int32_t vipLevel) = 0;
};
