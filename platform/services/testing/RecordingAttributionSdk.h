#pragma once
// Tests only: an attribution SDK that records its events, bound while it lives.
#include <string>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/services/AttributionSdk.h"

namespace platform::testing {

class RecordingAttributionSdk final : public IAttributionSdk {
 public:
  struct Event {
    std::string name;
    Values values;
  };

  bool IsStarted() const override { return started; }
  void TrackEvent(const std::string& name, const Values& values) override { events.push_back({name, values}); }
  std::string RevenueKey() const override { return "revenue_key"; }
  std::string CurrencyKey() const override { return "currency_key"; }

  bool started = true;
  std::vector<Event> events;

 private:
  ServiceBinding<IAttributionSdk> binding_{this};
};

}  // namespace platform::testing
