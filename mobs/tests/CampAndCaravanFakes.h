#pragma once
// Fakes of the providers the caravan and the viking camps ask on the server: the event manager's
// merchandise window, and the hub's gate list of camp sites with its ledger counters.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/ports/IVikingVillageGate.h"
#include "data/testing/NullVikingVillageGate.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Service.h"

namespace camp_caravan_fakes {

class MerchandiseEvents : public NullEventManager {
 public:
  bool open = false;
  bool CanStartRunMerchandise() const override { return open; }

 private:
  platform::ServiceBinding<IEventManager> binding_{this};
};

class VikingGate : public NullVikingVillageGate {
 public:
  std::vector<std::string> ids;
  int attempts = 0, successes = 0, failures = 0;
  std::vector<std::string> VillageVikingIds() const override { return ids; }
  void AddVillageVikingId(std::string_view id) override {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
  }
  void RemoveVillageVikingId(std::string_view id) override { std::erase(ids, id); }
  void RecordVikingAttempt() override { ++attempts; }
  void RecordVikingResult(bool success) override { ++(success ? successes : failures); }

 private:
  platform::ServiceBinding<IVikingVillageGate> binding_{this};
};

}  // namespace camp_caravan_fakes
