/*
 * Turns analytics reports into calls of the game web API client. A report method gathers its
 * values in an AnalyticsMap, and SendCustomEvent checks that the client is ready, wraps the map as
 * JSON and hands it over. Nothing is queued: a report made before the client is initialised is
 * dropped. A std::exception raised while sending ends here in the log instead of reaching the
 * caller.
 */
#include "backend/analytics/MMOProvider.h"

#include <exception>
#include <string>

#include "backend/webapi/MmoApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"

namespace KDR::Manager {

namespace {

using KDR::Mmo::Manager::MmoApiManager;

// The event values as the API receives them: one member "data".
struct MMOEventDataWrapper {
  AnalyticsMap data;

  // The field name becomes the JSON member, so renaming data changes what the API receives.
  GAME_RECORD(MMOEventDataWrapper, void, GAME_FIELD(data))
};

std::string Text(const platform::Str& s) { return s; }

// Adds the caller's entries after the fixed ones, in their own order; a null map adds nothing.
void Append(AnalyticsMap& out, const AnalyticsMap* extra) {
  if (!extra) return;
  for (const auto& [key, value] : *extra) out.Set(key, value);
}

}  // namespace

bool MMOProvider::IsInitialized() { return MmoApiManager::Instance().IsInitialized(); }

std::string MMOProvider::EventDetails(const AnalyticsMap& eventData) {
  return platform::ToJsonText(MMOEventDataWrapper{eventData});
}

void MMOProvider::SendCustomEvent(const std::string& eventName, const AnalyticsMap& eventData) {
  MmoApiManager& api = MmoApiManager::Instance();
  if (!api.IsInitialized()) return;
  try {
    // Built before the call, so a value that JSON cannot hold goes to the catch below and no
    // request is made.
    const std::string details = EventDetails(eventData);
    // The failure callback may outlive this call, so it holds its own copy of the name and no
    // reference to the provider.
    api.SendEvent(eventName, details, 0, {}, [eventName](int32_t, const std::string& text) {
      platform::Debug::LogWarning("[MMOProvider] Failed to send event " + eventName + ": " + text);
    });
    // Logged as soon as SendEvent returns, without waiting for the callback.
    platform::Debug::Log("[MMOProvider] ✅ Sent event: " + eventName);
  } catch (const std::exception& e) {
    platform::Debug::LogError("[MMOProvider] Error sending event " + eventName + ": " + e.what());
  }
}

void MMOProvider::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  SendCustomEvent("QMConsumed",
                  {{"amount", amount}, {"destination", Text(destination)}, {"active_region", Text(activeRegion)}});
}

void MMOProvider::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta, const Str& activeRegion) {
  SendCustomEvent(
      "ProgressChange",
      {{"old_value", oldValue}, {"new_value", newValue}, {"delta", delta}, {"active_region", Text(activeRegion)}});
}

void MMOProvider::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  SendCustomEvent("VIPLevelUp", {{"vip_level", vipLevel}, {"active_region", Text(activeRegion)}});
}

void MMOProvider::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat, const Str& adUnitId,
                                 double revenue, const Str& currency, const Str& activeRegion,
                                 const AnalyticsMap* additionalParams) {
  // A null currency becomes USD; an empty one is passed on as it is.
  AnalyticsMap data{{"ad_platform", Text(adPlatform)},
                    {"ad_source", Text(adSource)},
                    {"ad_format", Text(adFormat)},
                    {"ad_unit_id", Text(adUnitId)},
                    {"revenue", revenue},
                    {"currency", currency.IsNull() ? std::string("USD") : Text(currency)},
                    {"active_region", Text(activeRegion)}};
  Append(data, additionalParams);
  SendCustomEvent("AdRevenue", data);
}

void MMOProvider::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters, const Str& activeRegion) {
  AnalyticsMap data{{"active_region", Text(activeRegion)}};
  Append(data, parameters);
  SendCustomEvent(eventName, data);
}

}  // namespace KDR::Manager
