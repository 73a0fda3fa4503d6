/*
 * Sends analytics reports to the social SDK as named app events. Each report first asks the SDK
 * itself whether it has started, then brings the tracking switches in line with the current ad
 * consent, then logs the event; a report made before the start is dropped, not kept for later.
 * Initialize starts the SDK and handles its callbacks through the main-thread queue, while
 * IsInitialized also notices a start made elsewhere. Both paths end in the same state: the ready
 * flag set and the consent applied.
 */
#include "backend/analytics/SocialAnalyticsProvider.h"

#include <string>

#include "core/utils/EnumNames.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/SocialSdk.h"

namespace KDR::Manager {

namespace {

using Values = platform::ISocialSdk::Values;
using Value = platform::ISocialSdk::Value;

// Looked up at each use; null where the platform has no social SDK.
platform::ISocialSdk* Sdk() { return platform::Service<platform::ISocialSdk>::Get(); }

// A key set again keeps its place and takes the new value.
void Set(Values& values, const std::string& key, Value value) {
  for (auto& [k, v] : values) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  values.emplace_back(key, std::move(value));
}

// Texts and numbers pass as they are, bools become 1 or 0, null the empty text, anything else its
// text.
void SetConverted(Values& values, const AnalyticsMap* map) {
  if (!map) return;
  for (const auto& [key, value] : *map) {
    if (const auto* s = value.As<std::string>())
      Set(values, key, *s);
    else if (const auto* i = value.As<int32_t>())
      Set(values, key, *i);
    else if (const auto* d = value.As<double>())
      Set(values, key, *d);
    else if (const auto* f = value.As<float>())
      Set(values, key, *f);
    else if (const auto* b = value.As<bool>())
      Set(values, key, int32_t{*b ? 1 : 0});
    else
      Set(values, key, value.Text());
  }
}

}  // namespace

SocialAnalyticsProvider::SocialAnalyticsProvider(std::weak_ptr<platform::MainThreadQueue> mainThread)
    : mainThread_(std::move(mainThread)) {}

bool SocialAnalyticsProvider::SdkStarted() const {
  auto* sdk = Sdk();
  return sdk && sdk->IsInitialized();
}

void SocialAnalyticsProvider::ApplyConsent() {
  auto* sdk = Sdk();
  if (!sdk) return;
  auto* consent = platform::Service<platform::IConsentSdk>::Get();
  // Without a consent SDK the answer is no.
  const bool allowed = consent && consent->CanRequestAds();
  // trackingOn_ holds what the SDK was last told, so an unchanged answer costs no SDK calls
  // although every report comes through here.
  if (allowed == trackingOn_) return;
  sdk->SetAdvertiserIdCollectionEnabled(allowed);
  sdk->SetAutoLogAppEventsEnabled(allowed);
  // Set last: if a switch throws, the old value stays and the next report tries both again.
  trackingOn_ = allowed;
}

void SocialAnalyticsProvider::Initialize() {
  auto* sdk = Sdk();
  if (!sdk) {
    platform::Debug::LogWarning("[SocialAnalyticsProvider] The social SDK is not available on this platform.");
    return;
  }
  // The SDK may call back after this provider is gone. alive expires together with alive_, so the
  // callbacks can find that out without touching this.
  std::weak_ptr<const int> alive = alive_;
  auto queue = mainThread_;
  // Both callbacks check for a living provider inside the queued part, next to the use; a check
  // made before posting could be out of date by the time the work runs.
  sdk->Init(
      [this, alive, queue] {
        platform::MainThreadQueue::RunOrPost(queue, [this, alive] {
          if (alive.expired()) return;
          isInitialized_ = true;
          ApplyConsent();
          platform::Debug::Log("[SocialAnalyticsProvider] Initialized.");
        });
      },
      [this, alive, queue](bool isShown) {
        platform::MainThreadQueue::RunOrPost(queue, [this, alive, isShown] {
          // An empty std::function throws when called, so it is tested first.
          if (!alive.expired() && onShownChanged) onShownChanged(isShown);
        });
      });
}

bool SocialAnalyticsProvider::IsInitialized() {
  // The flag alone is not enough: the SDK is asked again, so the answer can go back to false.
  if (isInitialized_) return SdkStarted();
  if (!SdkStarted()) return false;
  // The SDK runs but no callback has been handled here, as when another part of the app started
  // it. This query then does the callback's work itself, and the flag keeps it from being
  // repeated.
  isInitialized_ = true;
  ApplyConsent();
  platform::Debug::Log("[SocialAnalyticsProvider] Late start detected; tracking is on.");
  return true;
}

void SocialAnalyticsProvider::TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                                     EquipmentType equipmentType, const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  // SdkStarted has just found the SDK, so the pointer is used without another test. The nullopt
  // leaves the event without a value of its own; only ad revenue passes one.
  Sdk()->LogAppEvent("market_create_order", std::nullopt,
                     {{"order_id", orderId.str()},
                      {"equipment_id", equipmentId},
                      {"price", price},
                      {"equipment_type", EnumName(equipmentType)},
                      {"server", activeRegion.str()}});
}

void SocialAnalyticsProvider::TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                                       bool isBuyer, const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  Sdk()->LogAppEvent("market_complete_order", std::nullopt,
                     {{"order_id", orderId.str()},
                      {"equipment_id", equipmentId},
                      {"price", price},
                      {"role", std::string(isBuyer ? "buyer" : "seller")},
                      {"server", activeRegion.str()}});
}

void SocialAnalyticsProvider::TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice,
                                                     bool isCancel, const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  Sdk()->LogAppEvent("market_update_order", std::nullopt,
                     {{"order_id", orderId.str()},
                      {"old_price", oldPrice},
                      {"new_price", newPrice},
                      {"is_cancel", int32_t{isCancel ? 1 : 0}},
                      {"server", activeRegion.str()}});
}

void SocialAnalyticsProvider::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  Sdk()->LogAppEvent("currency_spent", std::nullopt,
                     {{"currency", std::string("qm")},
                      {"amount", amount},
                      {"destination", destination.str()},
                      {"server", activeRegion.str()}});
  platform::Debug::Log("[SocialAnalyticsProvider] ✅ Sent event: currency_spent (amount: " + std::to_string(amount) +
                       ", destination: " + destination.str() + ")");
}

void SocialAnalyticsProvider::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta,
                                                  const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  Sdk()->LogAppEvent(
      "progress_change", std::nullopt,
      {{"old_value", oldValue}, {"new_value", newValue}, {"delta", delta}, {"server", activeRegion.str()}});
}

void SocialAnalyticsProvider::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  Sdk()->LogAppEvent("vip_level_up", std::nullopt, {{"vip_level", vipLevel}, {"server", activeRegion.str()}});
}

void SocialAnalyticsProvider::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat,
                                             const Str& adUnitId, double revenue, const Str& currency,
                                             const Str& activeRegion, const AnalyticsMap* additionalParams) {
  if (!SdkStarted()) return;
  ApplyConsent();
  Values values{{"ad_platform", adPlatform.str()},
                {"ad_source", adSource.str()},
                {"ad_format", adFormat.str()},
                {"ad_unit_id", adUnitId.str()},
                {"revenue", revenue},
                {"currency", currency.IsNull() ? std::string("USD") : currency.str()},
                {"server", activeRegion.str()}};
  // Comes after the fixed entries, so an additional parameter with the same key replaces the value
  // in place: "currency" set to EUR in the map wins over a USD argument.
  SetConverted(values, additionalParams);
  // The event value comes from the revenue argument, narrowed to float, so a "revenue" entry in
  // the extra map changes the parameter but not this value.
  Sdk()->LogAppEvent("ad_revenue", static_cast<float>(revenue), values);
}

void SocialAnalyticsProvider::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters,
                                               const Str& activeRegion) {
  if (!SdkStarted()) return;
  ApplyConsent();
  // The region goes in first, so a "server" entry among the parameters overrides it.
  Values values{{"server", activeRegion.str()}};
  SetConverted(values, parameters);
  Sdk()->LogAppEvent(eventName, std::nullopt, values);
  platform::Debug::Log("[SocialAnalyticsProvider] ✅ Sent event: " + eventName.str());
}

}  // namespace KDR::Manager
