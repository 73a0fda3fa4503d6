#include "backend/analytics/GameMetricsProvider.h"

#include "core/utils/Culture.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/services/GameMetricsSdk.h"

namespace KDR::Manager {

namespace {

platform::IGameMetricsSdk* Sdk() { return platform::Service<platform::IGameMetricsSdk>::Get(); }

void Design(const std::string& eventId) {
  if (auto* sdk = Sdk()) sdk->AddDesignEvent(eventId);
}

}  // namespace

void GameMetricsProvider::Initialize() {
  auto* sdk = Sdk();
  if (!sdk) {
    platform::Debug::LogWarning("[GameMetricsProvider] The game-analytics SDK is not available on this platform.");
    return;
  }
  sdk->Initialize();
  isInitialized_ = true;
  platform::Debug::Log("[GameMetricsProvider] Initialized.");
}

void GameMetricsProvider::SetActiveRegion(const Str& activeRegion) {
  if (activeRegion.empty()) return;
  if (auto* sdk = Sdk()) sdk->SetCustomDimension03(activeRegion);
}

void GameMetricsProvider::TrackMarketCreateOrder(const Str&, int32_t equipmentId, int32_t price, EquipmentType,
                                                 const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  Design(Numeric::FormatText("market:create_order:equipment_{0}:price_{1}", equipmentId, price));
}

void GameMetricsProvider::TrackMarketCompleteOrder(const Str&, int32_t equipmentId, int32_t price, bool isBuyer,
                                                   const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  Design(Numeric::FormatText("market:complete_order:{0}:equipment_{1}:price_{2}", isBuyer ? "buyer" : "seller",
                             equipmentId, price));
}

void GameMetricsProvider::TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                                                 const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  Design(Numeric::FormatText("market:update_order:order_{0}:old_{1}:new_{2}:cancel_{3}", orderId.str(), oldPrice,
                             newPrice, isCancel));
}

void GameMetricsProvider::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  if (!isInitialized_) return;
  const std::string id = Numeric::FormatText("currency:spent:qm:{0}:amount_{1}", destination.str(), amount);
  Design(id);
  platform::Debug::Log("[GameMetricsProvider] ✅ Sent event: " + id);
}

void GameMetricsProvider::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta,
                                              const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  Design(Numeric::FormatText("progress:change:old_{0}:new_{1}:delta_{2}", oldValue, newValue, delta));
}

void GameMetricsProvider::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  Design(Numeric::FormatText("vip:level_up:level_{0}", vipLevel));
}

void GameMetricsProvider::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat,
                                         const Str& adUnitId, double revenue, const Str& currency,
                                         const Str& activeRegion, const AnalyticsMap*) {
  SetActiveRegion(activeRegion);
  if (auto* sdk = Sdk()) {
    const std::string itemType = "ad_" + (adPlatform.IsNull() ? std::string("unknown") : Culture::ToLower(adPlatform));
    sdk->AddBusinessEvent(currency.IsNull() ? "USD" : currency.str(), Numeric::ToInt32(revenue * 100.0), itemType,
                          adUnitId.IsNull() ? "ad_revenue" : adUnitId.str(), "ad");
  }
  Design(Numeric::FormatText("ad_revenue:platform_{0}:source_{1}:format_{2}:revenue_{3}", adPlatform.str(),
                             adSource.str(), adFormat.str(), revenue));
}

void GameMetricsProvider::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters,
                                           const Str& activeRegion) {
  SetActiveRegion(activeRegion);
  if (!isInitialized_) return;
  std::string id = eventName;
  if (parameters && !parameters->empty()) {
    for (const auto& [key, value] : *parameters) {
      id += ':';
      id += key;
      id += '_';
      id += value.Text();
    }
  }
  Design(id);
  platform::Debug::Log("[GameMetricsProvider] ✅ Sent event: " + id);
}

}  // namespace KDR::Manager
