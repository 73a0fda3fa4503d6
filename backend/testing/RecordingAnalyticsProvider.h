/*
 * Turns analytics calls into comparable strings. The tracking and user property methods format
 * their arguments with T, N or B and pass them to Record, which appends the text to `calls` and
 * only then throws if the test asked for it. The two methods that accept a map save it before
 * calling Record. Nothing is locked, so calls and reads must not overlap across threads.
 */
#pragma once
// Tests only: an analytics provider that records every call as one text, "Name(arg,arg,...)" with
// null texts written as <null>, keeps the maps it was handed, and throws from the operations the
// test names.
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/analytics/IAnalyticsProvider.h"
#include "core/utils/EnumNames.h"

namespace backend::testing {

class RecordingAnalyticsProvider : public KDR::Manager::IAnalyticsProvider {
 public:
  using AnalyticsMap = KDR::Manager::AnalyticsMap;

  // Bypasses Record: it is counted apart from `calls`, cannot be made to throw through throwFrom,
  // and leaves `ready` as the test set it.
  void Initialize() override { ++initializeCalls; }
  bool IsInitialized() override { return ready; }

  void TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price, EquipmentType equipmentType,
                              const Str& activeRegion) override {
    Record("TrackMarketCreateOrder",
           {T(orderId), N(equipmentId), N(price), KDR::EnumName(equipmentType), T(activeRegion)});
  }
  void TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price, bool isBuyer,
                                const Str& activeRegion) override {
    Record("TrackMarketCompleteOrder", {T(orderId), N(equipmentId), N(price), B(isBuyer), T(activeRegion)});
  }
  void TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                              const Str& activeRegion) override {
    Record("TrackMarketUpdateOrder", {T(orderId), N(oldPrice), N(newPrice), B(isCancel), T(activeRegion)});
  }
  void TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) override {
    Record("TrackQMConsumed", {N(amount), T(destination), T(activeRegion)});
  }
  void TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta, const Str& activeRegion) override {
    Record("TrackProgressChange", {N(oldValue), N(newValue), N(delta), T(activeRegion)});
  }
  void TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) override {
    Record("TrackVIPLevelUp", {N(vipLevel), T(activeRegion)});
  }
  void TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat, const Str& adUnitId,
                      double revenue, const Str& currency, const Str& activeRegion,
                      const AnalyticsMap* additionalParams) override {
    // Saved before Record, so the map is kept even when the call throws. A null map is added to
    // `maps` but not to mapCopies, so their indexes can differ: a null followed by a real map
    // leaves two entries in `maps` and one in mapCopies.
    maps.push_back(additionalParams);
    if (additionalParams) mapCopies.push_back(*additionalParams);
    // std::to_string writes six decimals, so a revenue of 0.05 is expected as "0.050000". The map
    // is not part of the text.
    Record("TrackAdRevenue", {T(adPlatform), T(adSource), T(adFormat), T(adUnitId), std::to_string(revenue),
                              T(currency), T(activeRegion)});
  }
  void TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters, const Str& activeRegion) override {
    maps.push_back(parameters);
    if (parameters) mapCopies.push_back(*parameters);
    Record("TrackCustomEvent", {T(eventName), T(activeRegion)});
  }
  void SetUserVIPLevel(int32_t vipLevel) override { Record("SetUserVIPLevel", {N(vipLevel)}); }
  void SetUserProgress(int32_t progress) override { Record("SetUserProgress", {N(progress)}); }
  void SetUserActiveRegion(const Str& activeRegion) override { Record("SetUserActiveRegion", {T(activeRegion)}); }

  bool ready = true;
  int initializeCalls = 0;
  // Holds method names exactly as passed to Record, such as "TrackCustomEvent".
  std::set<std::string> throwFrom;
  std::vector<std::string> calls;
  // Good for checking identity or null; the caller's map may be gone after the call, so read
  // contents from mapCopies.
  std::vector<const AnalyticsMap*> maps;
  std::vector<AnalyticsMap> mapCopies;

 private:
  // Keeps null apart from empty: an empty text leaves nothing between its commas.
  static std::string T(const Str& s) { return s.IsNull() ? "<null>" : s.str(); }
  static std::string N(int32_t n) { return std::to_string(n); }
  static std::string B(bool b) { return b ? "true" : "false"; }
  // For example, TrackMarketUpdateOrder with "o1", 5, 7, false and a null region is recorded as
  // "TrackMarketUpdateOrder(o1,5,7,false,<null>)".
  void Record(const std::string& name, std::initializer_list<std::string> args) {
    std::string call = name + "(";
    bool first = true;
    for (const auto& a : args) {
      if (!first) call += ",";
      call += a;
      first = false;
    }
    calls.push_back(call + ")");
    // Thrown after the push, so a refused call still appears in `calls` and a test can see that it
    // was attempted.
    if (throwFrom.count(name)) throw std::logic_error("provider refused " + name);
  }
};

}  // namespace backend::testing
