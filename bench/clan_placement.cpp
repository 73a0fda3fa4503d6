// The building preview's verdict on one pointer cell: the village square, the village's own
// buildings and the living building objects among 5,000 player objects, beside a plain footprint
// test of the same objects' cells. Counters: validate_ns and plain_ns per cell, ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "clans/placement/BuildingPlacementController.h"
#include "clans/rules/VillagePlacementRules.h"
#include "data/ports/IDataHub.h"
#include "data/records/MapRecords.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Clock = std::chrono::steady_clock;

constexpr int kObjects = 5000;

class BenchHub : public BM::NullDataHub {
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

void BM_BuildingCellValidation(benchmark::State& state) {
  platform::Engine engine(platform::EngineOptions{"bench-placement", true, 7});
  platform::EngineScope scope(engine);
  BenchHub hub;
  auto* controller =
      platform::GameObject::Create("BuildingPlacementController")->AddComponent<BuildingPlacementController>();
  auto village = std::make_shared<BM::VillageData>();
  village->id = "100_50";
  village->centerPosX = 100;
  village->centerPosY = 50;
  for (int i = 0; i < 12; ++i) {
    auto b = std::make_shared<BM::VillageBuilding>();
    b->id = "b" + std::to_string(i);
    b->villageId = village->id;
    b->posX = 92 + (i % 4) * 5;
    b->posY = 42 + (i / 4) * 5;
    village->villageBuildings[b->id.str()] = b;
  }
  controller->villageData = village;
  // Mostly players spread over the land, one in ten a building, some of them in the village.
  std::vector<VillageOccupant> objects;
  objects.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    const bool building = i % 10 == 0;
    const float spread = building && i % 20 == 0 ? 20 : 400;
    objects.push_back({building,
                       100,
                       {100 - spread / 2 + platform::Random::Range(0.0f, spread),
                        50 - spread / 2 + platform::Random::Range(0.0f, spread)}});
  }
  const int32_t cells[][2] = {{104, 55}, {96, 44}, {100, 50}, {107, 57}};
  std::size_t next = 0;
  double validateNs = 0, plainNs = 0;
  int64_t valid = 0, hits = 0;
  for (auto _ : state) {
    const int32_t* cell = cells[next++ % 4];
    const auto t0 = Clock::now();
    valid += controller->ValidateBuildingPosition(cell[0], cell[1], objects) ? 1 : 0;
    const auto t1 = Clock::now();
    // The plain test: every object's rounded cell against the footprint, nothing else.
    for (const VillageOccupant& o : objects) {
      const platform::Vector2Int c = VillagePlacementRules::CellOf(o.position);
      if (VillagePlacementRules::IsFootprintOverlap(cell[0], cell[1], c.x, c.y)) ++hits;
    }
    const auto t2 = Clock::now();
    validateNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(valid);
  benchmark::DoNotOptimize(hits);
  const double n = static_cast<double>(state.iterations());
  state.counters["validate_ns"] = validateNs / n;
  state.counters["plain_ns"] = plainNs / n;
  state.counters["ratio"] = plainNs > 0 ? validateNs / plainNs : 0;
}
BENCHMARK(BM_BuildingCellValidation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
