#include "backend/analytics/AppAnalyticsProvider.h"

#include <string>
#include <vector>

#include "backend/analytics/PlatformDependencyCoordinator.h"
#include "core/utils/EnumNames.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/services/AppAnalyticsSdk.h"

namespace KDR::Manager {

namespace {

using Parameters = std::vector<platform::AppAnalyticsParameter>;
using DependencyStatus = platform::DependencyStatus;

void Log(const std::string& name, const Parameters& parameters) {
  if (auto* sdk = platform::Service<platform::IAppAnalyticsSdk>::Get()) sdk->LogEvent(name, parameters);
}

void Property(const std::string& name, const platform::Str& value) {
  if (auto* sdk = platform::Service<platform::IAppAnalyticsSdk>::Get()) sdk->SetUserProperty(name, value);
}

platform::Str Server(const platform::Str& activeRegion) {
  return activeRegion.IsNull() ? platform::Str("") : activeRegion;
}

// Texts stay texts, whole numbers and bools become 64-bit integers, floats 64-bit floats; null and
// every other kind of value is left out.
void AppendConverted(Parameters& out, const AnalyticsMap* map) {
  if (!map) return;
  for (const auto& [key, value] : *map) {
    if (const auto* s = value.As<std::string>())
      out.push_back({key, platform::Str(*s)});
    else if (const auto* i = value.As<int32_t>())
      out.push_back({key, int64_t{*i}});
    else if (const auto* d = value.As<double>())
      out.push_back({key, *d});
    else if (const auto* f = value.As<float>())
      out.push_back({key, double{*f}});
    else if (const auto* b = value.As<bool>())
      out.push_back({key, int64_t{*b ? 1 : 0}});
  }
}

}  // namespace

AppAnalyticsProvider::AppAnalyticsProvider(std::weak_ptr<platform::MainThreadQueue> mainThread)
    : mainThread_(std::move(mainThread)) {}

void AppAnalyticsProvider::Initialize() {
  if (initializationRequested_) return;
  initializationRequested_ = true;
  platform::Task<DependencyStatus> check = PlatformDependencyCoordinator::GetDependenciesTask();
  if (!check) {
    platform::Debug::LogWarning("[AppAnalyticsProvider] The app-analytics SDK is not available on this platform.");
    return;
  }
  std::weak_ptr<const int> alive = alive_;
  check.ContinueWith(
      [this, alive, queue = mainThread_](const platform::Task<DependencyStatus>& done) {
        platform::MainThreadQueue::RunOrPost(queue, [this, alive, done] {
          if (alive.expired()) return;
          if (done.IsFaulted() || done.IsCanceled()) {
            isInitialized_ = false;
            platform::Debug::LogError("[AppAnalyticsProvider] Dependency check failed.");
          } else if (done.Result() == DependencyStatus::Available) {
            isInitialized_ = true;
            platform::Debug::Log("[AppAnalyticsProvider] Initialized.");
          } else {
            isInitialized_ = false;
            platform::Debug::LogError("[AppAnalyticsProvider] Could not resolve all dependencies: " +
                                      std::string(platform::DependencyStatusName(done.Result())));
          }
        });
      },
      nullptr);
}

void AppAnalyticsProvider::TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                                  EquipmentType equipmentType, const Str& activeRegion) {
  Log("market_create_order", {{"order_id", orderId},
                              {"equipment_id", int64_t{equipmentId}},
                              {"price", int64_t{price}},
                              {"equipment_type", platform::Str(EnumName(equipmentType))},
                              {"server", Server(activeRegion)}});
}

void AppAnalyticsProvider::TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                                    bool isBuyer, const Str& activeRegion) {
  Log("market_complete_order", {{"order_id", orderId},
                                {"equipment_id", int64_t{equipmentId}},
                                {"price", int64_t{price}},
                                {"role", platform::Str(isBuyer ? "buyer" : "seller")},
                                {"server", Server(activeRegion)}});
}

void AppAnalyticsProvider::TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                                                  const Str& activeRegion) {
  Log("market_update_order", {{"order_id", orderId},
                              {"old_price", int64_t{oldPrice}},
                              {"new_price", int64_t{newPrice}},
                              {"is_cancel", int64_t{isCancel ? 1 : 0}},
                              {"server", Server(activeRegion)}});
}

void AppAnalyticsProvider::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  if (!isInitialized_) return;
  Log("currency_spent", {{"currency", platform::Str("qm")},
                         {"amount", int64_t{amount}},
                         {"destination", destination},
                         {"server", Server(activeRegion)}});
  platform::Debug::Log("[AppAnalyticsProvider] ✅ Sent event: currency_spent (amount: " + std::to_string(amount) +
                       ", destination: " + destination.str() + ")");
}

void AppAnalyticsProvider::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta,
                                               const Str& activeRegion) {
  Log("progress_change", {{"old_value", int64_t{oldValue}},
                          {"new_value", int64_t{newValue}},
                          {"delta", int64_t{delta}},
                          {"server", Server(activeRegion)}});
}

void AppAnalyticsProvider::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  Log("vip_level_up", {{"vip_level", int64_t{vipLevel}}, {"server", Server(activeRegion)}});
}

void AppAnalyticsProvider::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat,
                                          const Str& adUnitId, double revenue, const Str& currency,
                                          const Str& activeRegion, const AnalyticsMap* additionalParams) {
  const platform::Str currencyCode = currency.IsNull() ? platform::Str("USD") : currency;
  Parameters impression{{"ad_platform", platform::Str(adPlatform.str())},
                        {"ad_source", platform::Str(adSource.str())},
                        {"ad_unit_name", platform::Str(adUnitId.str())},
                        {"ad_format", platform::Str(adFormat.str())},
                        {"value", revenue},
                        {"currency", currencyCode},
                        {"server", Server(activeRegion)}};
  AppendConverted(impression, additionalParams);
  Log("ad_impression", impression);

  Parameters purchase{{"value", revenue}, {"currency", currencyCode}, {"server", Server(activeRegion)}};
  AppendConverted(purchase, additionalParams);
  Log("purchase", purchase);
}

void AppAnalyticsProvider::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters,
                                            const Str& activeRegion) {
  if (!isInitialized_) return;
  Parameters list{{"server", Server(activeRegion)}};
  AppendConverted(list, parameters);
  Log(eventName, list);
  platform::Debug::Log("[AppAnalyticsProvider] ✅ Sent event: " + eventName.str());
}

void AppAnalyticsProvider::SetUserVIPLevel(int32_t vipLevel) { Property("vip_level", std::to_string(vipLevel)); }

void AppAnalyticsProvider::SetUserProgress(int32_t progress) { Property("progress", std::to_string(progress)); }

void AppAnalyticsProvider::SetUserActiveRegion(const Str& activeRegion) {
  Property("active_region", Server(activeRegion));
}

}  // namespace KDR::Manager
