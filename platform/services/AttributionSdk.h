#pragma once
// The mobile attribution SDK. It starts by itself with its own settings; events carry text values
// only. Main thread only; any call may throw what the SDK throws.
#include <string>
#include <utility>
#include <vector>

namespace platform {

class IAttributionSdk {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  virtual ~IAttributionSdk() = default;
  virtual bool IsStarted() const = 0;
  // `values` in order, each key once.
  virtual void TrackEvent(const std::string& name, const Values& values) = 0;
  // The service's reserved keys of a revenue event.
  virtual std::string RevenueKey() const = 0;
  virtual std::string CurrencyKey() const = 0;
};

}  // namespace platform
