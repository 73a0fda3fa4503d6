#include "backend/analytics/AttributionProvider.h"

#include <string>

#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/services/AttributionSdk.h"

namespace KDR::Manager {

namespace {

platform::IAttributionSdk* Sdk() { return platform::Service<platform::IAttributionSdk>::Get(); }

// The text map of one event: a key set again keeps its place and takes the new value.
class TextValues {
 public:
  TextValues& Set(const std::string& key, std::string value) {
    for (auto& [k, v] : values_) {
      if (k == key) {
        v = std::move(value);
        return *this;
      }
    }
    values_.emplace_back(key, std::move(value));
    return *this;
  }
  // "server", only for a region that is not empty.
  TextValues& Server(const platform::Str& activeRegion) {
    if (!activeRegion.empty()) Set("server", activeRegion);
    return *this;
  }
  const platform::IAttributionSdk::Values& values() const { return values_; }

 private:
  platform::IAttributionSdk::Values values_;
};

void Send(const std::string& name, const TextValues& values) {
  if (auto* sdk = Sdk()) sdk->TrackEvent(name, values.values());
}

std::string Bool(bool v) { return v ? "True" : "False"; }

}  // namespace

void AttributionProvider::Initialize() {
  auto* sdk = Sdk();
  if (!sdk) {
    platform::Debug::LogWarning("[AttributionProvider] The attribution SDK is not available on this platform.");
    return;
  }
  isInitialized_ = true;
  platform::Debug::Log(sdk->IsStarted() ? "[AttributionProvider] Initialized: the SDK has already started."
                                        : "[AttributionProvider] Initialized: the SDK starts by itself.");
}

void AttributionProvider::TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                                 EquipmentType equipmentType, const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  v.Set("order_id", orderId)
      .Set("equipment_id", std::to_string(equipmentId))
      .Set("price", std::to_string(price))
      .Set("equipment_type", EnumName(equipmentType))
      .Server(activeRegion);
  Send("market_create_order", v);
}

void AttributionProvider::TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price, bool isBuyer,
                                                   const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  v.Set("order_id", orderId)
      .Set("equipment_id", std::to_string(equipmentId))
      .Set("price", std::to_string(price))
      .Set("role", isBuyer ? "buyer" : "seller")
      .Server(activeRegion);
  Send("market_complete_order", v);
}

void AttributionProvider::TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                                                 const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  v.Set("order_id", orderId)
      .Set("old_price", std::to_string(oldPrice))
      .Set("new_price", std::to_string(newPrice))
      .Set("is_cancel", Bool(isCancel))
      .Server(activeRegion);
  Send("market_update_order", v);
}

void AttributionProvider::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  v.Set("amount", std::to_string(amount)).Set("destination", destination).Server(activeRegion);
  Send("qm_consumed", v);
}

void AttributionProvider::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta,
                                              const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  v.Set("old_value", std::to_string(oldValue))
      .Set("new_value", std::to_string(newValue))
      .Set("delta", std::to_string(delta))
      .Server(activeRegion);
  Send("progress_change", v);
}

void AttributionProvider::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  v.Set("vip_level", std::to_string(vipLevel)).Server(activeRegion);
  Send("vip_level_up", v);
}

void AttributionProvider::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat,
                                         const Str& adUnitId, double revenue, const Str& currency,
                                         const Str& activeRegion, const AnalyticsMap* additionalParams) {
  if (!isInitialized_) return;
  auto* sdk = Sdk();
  if (!sdk) return;
  TextValues v;
  if (!adPlatform.empty()) v.Set("ad_platform", adPlatform);
  if (!adSource.empty()) v.Set("ad_source", adSource);
  if (!adFormat.empty()) v.Set("ad_format", adFormat);
  if (!adUnitId.empty()) v.Set("ad_unit_id", adUnitId);
  v.Server(activeRegion);
  if (additionalParams) {
    for (const auto& [key, value] : *additionalParams)
      if (key != "mediation_network") v.Set(key, value.Text());
  }
  v.Set(sdk->RevenueKey(), Numeric::ToText(revenue));
  v.Set(sdk->CurrencyKey(), currency.IsNull() ? std::string("USD") : currency.str());
  sdk->TrackEvent(BasicAdRevenueEventName, v.values());
}

void AttributionProvider::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters,
                                           const Str& activeRegion) {
  if (!isInitialized_) return;
  TextValues v;
  if (parameters)
    for (const auto& [key, value] : *parameters) v.Set(key, value.Text());
  v.Server(activeRegion);
  Send(eventName, v);
}

}  // namespace KDR::Manager
