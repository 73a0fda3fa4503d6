#pragma once
// Reports to the studio's own game web API: each report it handles becomes one "SendEvent" call
// whose details are {"data":{...}} with the event's values in order. Market reports and user
// properties are not sent here. Whether the game API client is ready is asked at every report, so
// reports reach the API once its host has started, however late that is.
#include "backend/analytics/IAnalyticsProvider.h"

namespace KDR::Manager {

class MMOProvider final : public IAnalyticsProvider {
 public:
  void Initialize() override {}
  // Whether the game web API client is initialised now.
  bool IsInitialized() override;

  void TrackMarketCreateOrder(const Str&, int32_t, int32_t, EquipmentType, const Str&) override {}
  void TrackMarketCompleteOrder(const Str&, int32_t, int32_t, bool, const Str&) override {}
  void TrackMarketUpdateOrder(const Str&, int32_t, int32_t, bool, const Str&) override {}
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

  // The details text of an event: {"data":{...}}. Fails (std::exception) for a value that JSON
  // cannot hold.
  static std::string EventDetails(const AnalyticsMap& eventData);

 private:
  void SendCustomEvent(const std::string& eventName, const AnalyticsMap& eventData);
};

}  // namespace KDR::Manager
