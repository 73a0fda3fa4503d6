#pragma once
// The mobile app-analytics SDK: events with an ordered list of typed parameters, and user
// properties. Its dependency check belongs to its SDK family (PlatformDependencies.h). Main thread
// only; any call may throw what the SDK throws.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/records/Nullable.h"

namespace platform {

struct AppAnalyticsParameter {
  std::string name;
  // A text (which may be null), a 64-bit integer or a 64-bit float.
  std::variant<Str, int64_t, double> value;

  bool operator==(const AppAnalyticsParameter& o) const = default;
};

class IAppAnalyticsSdk {
 public:
  virtual ~IAppAnalyticsSdk() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const Str& value) = 0;
};

}  // namespace platform
