#pragma once
// A provider of IBuildingEquipmentCache that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IBuildingEquipmentCache.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBuildingEquipmentCache : public IBuildingEquipmentCache {
 public:
  bool TryGetPartStats(const std::string& buildingId, int32_t itemId, StatValueRefList& stats) const override {
    return {};
  }
  void Store(const std::string& buildingId, const EquipmentRefList& equipments) override {}
};

#pragma GCC diagnostic pop
