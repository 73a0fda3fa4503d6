/*
 * Writes each analytics report as one readable line to the engine log and sends nothing to a
 * service. Lines with numbers in them go through Line, which fills a numbered format; the custom
 * event and the region are joined directly, and maps become text through MapText. Initialize sets
 * the ready flag, but no report method here looks at it, so reports made earlier are logged too.
 */
#include "backend/analytics/MockAnalyticsProvider.h"

#include <string>

#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"

namespace KDR::Manager {

namespace {

// Fills the numbered places of the format from args: {0} takes the first, {1} the second. A new
// value in the middle shifts the numbers after it, so format and argument list must change
// together.
template <class... A>
void Line(std::string_view format, const A&... args) {
  platform::Debug::Log(Numeric::FormatText(format, args...));
}

}  // namespace

std::string MockAnalyticsProvider::MapText(const AnalyticsMap* map) {
  // No map and an empty map read differently: "none" against an empty text.
  if (!map) return "none";
  std::string out;
  for (const auto& [key, value] : *map) {
    // out is empty only before the first entry, since an entry adds at least its brackets. Two
    // entries a=1 and b=2 give "[a, 1], [b, 2]".
    if (!out.empty()) out += ", ";
    out += "[" + key + ", " + value.Text() + "]";
  }
  return out;
}

void MockAnalyticsProvider::Initialize() {
  isInitialized_ = true;
  platform::Debug::Log("[MockAnalytics] Initialized");
}

void MockAnalyticsProvider::TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                                   EquipmentType, const Str& activeRegion) {
  // The equipment type is left out of the line.
  Line("[MockAnalytics] MarketCreateOrder: {0} - Equipment {1} - {2} QM (Server: {3})", orderId.str(), equipmentId,
       price, activeRegion.str());
}

void MockAnalyticsProvider::TrackMarketCompleteOrder(const Str& orderId, int32_t, int32_t price, bool isBuyer,
                                                     const Str& activeRegion) {
  // {1} is the side of the trade; the equipment id is not printed.
  Line("[MockAnalytics] MarketCompleteOrder: {0} - {1} - {2} QM (Server: {3})", orderId.str(),
       isBuyer ? "Buyer" : "Seller", price, activeRegion.str());
}

void MockAnalyticsProvider::TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice,
                                                   bool isCancel, const Str& activeRegion) {
  Line("[MockAnalytics] MarketUpdateOrder: {0} - {1} - {2} -> {3} QM (Server: {4})", orderId.str(),
       isCancel ? "Cancel" : "Update", oldPrice, newPrice, activeRegion.str());
}

void MockAnalyticsProvider::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  Line("[MockAnalytics] QMConsumed: {0} QM - {1} (Server: {2})", amount, destination.str(), activeRegion.str());
}

void MockAnalyticsProvider::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta,
                                                const Str& activeRegion) {
  Line("[MockAnalytics] ProgressChange: {0} -> {1} (Delta: {2}) (Server: {3})", oldValue, newValue, delta,
       activeRegion.str());
}

void MockAnalyticsProvider::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  Line("[MockAnalytics] VIPLevelUp: Level {0} (Server: {1})", vipLevel, activeRegion.str());
}

void MockAnalyticsProvider::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat, const Str&,
                                           double revenue, const Str& currency, const Str& activeRegion,
                                           const AnalyticsMap* additionalParams) {
  const std::string params = MapText(additionalParams);
  // {3} and {4} stand together as amount and currency; the ad unit id is not printed.
  Line("[MockAnalytics] AdRevenue: {0} - {1} - {2} - {3} {4} (Server: {5}, Params: {6})", adPlatform.str(),
       adSource.str(), adFormat.str(), revenue, currency.str(), activeRegion.str(), params);
}

void MockAnalyticsProvider::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters,
                                             const Str& activeRegion) {
  platform::Debug::Log("[MockAnalytics] CustomEvent: " + eventName.str() + " (Server: " + activeRegion.str() +
                       ", Params: " + MapText(parameters) + ")");
}

void MockAnalyticsProvider::SetUserVIPLevel(int32_t vipLevel) {
  Line("[MockAnalytics] SetUserVIPLevel: {0}", vipLevel);
}

void MockAnalyticsProvider::SetUserProgress(int32_t progress) {
  Line("[MockAnalytics] SetUserProgress: {0}", progress);
}

void MockAnalyticsProvider::SetUserActiveRegion(const Str& activeRegion) {
  platform::Debug::Log("[MockAnalytics] SetUserActiveRegion: " + activeRegion.str());
}

}  // namespace KDR::Manager
