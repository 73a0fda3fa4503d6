#pragma once
// Tests only: an app-analytics SDK that records its events and user properties, bound while it
// lives.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/services/AppAnalyticsSdk.h"

namespace platform::testing {

class RecordingAppAnalyticsSdk final : public IAppAnalyticsSdk {
 public:
  struct Event {
    std::string name;
    std::vector<AppAnalyticsParameter> parameters;
  };

  void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  void SetUserProperty(const std::string& name, const Str& value) override { properties.emplace_back(name, value); }

  std::vector<Event> events;
  std::vector<std::pair<std::string, Str>> properties;

 private:
  ServiceBinding<IAppAnalyticsSdk> binding_{this};
};

}  // namespace platform::testing
