#pragma once
// Tests only: a social app-events SDK that starts when the test says, records its switches and
// events, and is bound while it lives.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/services/SocialSdk.h"

namespace platform::testing {

class RecordingSocialSdk final : public ISocialSdk {
 public:
  struct Event {
    std::string name;
    std::optional<float> valueToSum;
    Values values;
  };

  void Init(std::function<void()> onStarted, std::function<void(bool)> onShownChanged) override {
    ++inits;
    onStarted_ = std::move(onStarted);
    onShownChanged_ = std::move(onShownChanged);
  }
  bool IsInitialized() const override { return started; }
  void SetAdvertiserIdCollectionEnabled(bool enabled) override { advertiserId.push_back(enabled); }
  void SetAutoLogAppEventsEnabled(bool enabled) override { autoLog.push_back(enabled); }
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Values& values) override {
    events.push_back({name, valueToSum, values});
  }

  // The SDK reports its start through the callback Init was given (on the calling thread).
  void Start() {
    started = true;
    if (onStarted_) onStarted_();
  }
  void RaiseShownChanged(bool shown) {
    if (onShownChanged_) onShownChanged_(shown);
  }

  bool started = false;
  int inits = 0;
  std::vector<bool> advertiserId;
  std::vector<bool> autoLog;
  std::vector<Event> events;

 private:
  std::function<void()> onStarted_;
  std::function<void(bool)> onShownChanged_;
  ServiceBinding<ISocialSdk> binding_{this};
};

}  // namespace platform::testing
