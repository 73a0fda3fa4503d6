// The hub's placement check for a new clan building with 5,000 objects registered in the hub:
// every object is a building, most stand in other villages, so the check walks them all and finds
// the footprint free. Beside it, the plain walk over the same registry with the same tests made
// inline, without the snapshot the hub hands to the placement rules.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/records/MapRecords.h"
#include "net/ports/ICharacterBehavior.h"
#include "net/testing/NullCharacterBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/VillageBuildingPlacer.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr int kObjects = 5000;

class BenchBuilding : public platform::Component, public NullCharacterBehavior {
 public:
  CharacterType characterType() const override { return CharacterType::Building; }
  int32_t mobId() const override { return 171; }
  std::string clanId() const override { return "clan"; }
  std::string landId() const override { return "land"; }
  std::string GetTeamId() const override { return {}; }
  bool isActive() const override { return true; }
};

// A hub of 5,000 buildings on a grid of villages 40 cells apart, and the village at the origin.
struct PlacementHub {
  PlacementHub() : engine(platform::EngineOptions{"bench-placement", true, -1}), scope(engine) {
    platform::Debug::SetConsoleOutput(false);
    hub = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    for (int i = 0; i < kObjects; ++i) {
      platform::GameObject* go = platform::GameObject::Create("building" + std::to_string(i));
      go->transform().SetPosition(
          platform::Vector3(static_cast<float>(40 + (i % 70) * 40), static_cast<float>((i / 70) * 40), 0));
      hub->RegisterPlayerBehavior("building" + std::to_string(i), go->AddComponent<BenchBuilding>());
    }
    village.id = "0_0";
    placed.posX = 3;
    placed.posY = 3;
  }
  platform::Engine engine;
  platform::EngineScope scope;
  BattleManager* hub = nullptr;
  BM::VillageData village;
  BM::VillageBuilding placed;
};

void BM_Placement_HubCheck5000Objects(benchmark::State& state) {
  PlacementHub world;
  for (auto _ : state)
    benchmark::DoNotOptimize(VillageBuildingPlacer::CanPlace(*world.hub, &world.village, &world.placed));
}
BENCHMARK(BM_Placement_HubCheck5000Objects);

// The baseline: one pass over the registry, each object's kind, square and footprint tested in place.
void BM_Placement_PlainWalk5000Objects(benchmark::State& state) {
  PlacementHub world;
  for (auto _ : state) {
    bool occupied = false;
    for (const auto& [name, ref] : world.hub->playerBehaviors) {
      platform::Component* component = ref.get();
      const auto* character = component ? dynamic_cast<const ICharacterBehavior*>(component) : nullptr;
      if (!character || character->characterType() != BM::CharacterType::Building) continue;
      const platform::Vector3 at = component->transform().position();
      if (at.x < -9 || at.x > 9 || at.y < -9 || at.y > 9) continue;
      if (std::abs(static_cast<int>(at.x) - world.placed.posX) < 3 &&
          std::abs(static_cast<int>(at.y) - world.placed.posY) < 3) {
        occupied = true;
        break;
      }
    }
    benchmark::DoNotOptimize(occupied);
  }
}
BENCHMARK(BM_Placement_PlainWalk5000Objects);

}  // namespace

BENCHMARK_MAIN();
