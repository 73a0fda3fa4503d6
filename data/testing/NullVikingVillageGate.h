#pragma once
// A provider of IVikingVillageGate that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IVikingVillageGate.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullVikingVillageGate : public IVikingVillageGate {
 public:
  std::vector<std::string> VillageVikingIds() const override { return {}; }
  void AddVillageVikingId(std::string_view villageId) override {}
  void RemoveVillageVikingId(std::string_view villageId) override {}
  void RecordVikingAttempt() override {}
  void RecordVikingResult(bool success) override { (void)success; }
};

#pragma GCC diagnostic pop
