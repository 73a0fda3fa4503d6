#pragma once
// A social network's app-events SDK. Its start answers through a callback; advertiser-id
// collection and automatic app-event logging stay off until switched on. Main thread only; any call
// may throw what the SDK throws.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class ISocialSdk {
 public:
  using Value = std::variant<std::string, int32_t, double, float>;
  using Values = std::vector<std::pair<std::string, Value>>;

  virtual ~ISocialSdk() = default;
  // `onStarted` when the SDK has started; `onShownChanged` with true when the app is shown again.
  virtual void Init(std::function<void()> onStarted, std::function<void(bool isShown)> onShownChanged) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
  // `values` in order, each key once.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Values& values) = 0;
};

}  // namespace platform
