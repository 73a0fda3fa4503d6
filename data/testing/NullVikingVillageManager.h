#pragma once
// A provider of IVikingVillageManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IVikingVillageManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullVikingVillageManager : public IVikingVillageManager {
 public:
  bool TrySpawnVikingVillage(std::shared_ptr<VillageData> site, std::string_view clanId, RareType rareType) override {
    return {};
  }
  bool IsBlockedForSummon(std::string_view villageId) const override { return {}; }
  platform::List<std::shared_ptr<VikingVillageData>> GetSceneData() const override { return {}; }
  void LoadScene(const SceneData& scene) override {}
};

#pragma GCC diagnostic pop
