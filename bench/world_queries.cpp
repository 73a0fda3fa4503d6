// Movement validation on an 880-wide land holding its five zone areas and 10, 100 or 1,000
// impassable areas (rectangles and circles): per query, whether a one-step move is blocked or ends
// inside an area, and the clamped end position. Counters: queries per second through the land's
// area index (qps), the same queries by a plain scan of every area (plain_qps), and their ratio
// (speedup), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "data/records/WorldLandRecords.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using Clock = std::chrono::steady_clock;

BM::ZoneConfig Ring(int r) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {r, r};
  return zone;
}

struct Move {
  Vector2 from, to;
};

struct Answer {
  bool blocked;
  Vector2 clamped;
};

Answer Indexed(const RuntimeLandData& land, const Move& m) {
  return {land.IsPathBlocked(m.from, m.to) || land.IsInsideImpassableArea(m.to), land.ClampLandPosition(m.to)};
}

Answer Plain(const RuntimeLandData& land, const Move& m) {
  bool blocked = false;
  for (const auto& area : land.RuntimeAreas())
    if (area->Active() && !area->Passable() && (area->IsPathBlocked(m.from, m.to) || area->IsInside(m.to, {0, 0}))) {
      blocked = true;
      break;
    }
  Vector2 p = land.GetClampLandPosition(m.to);
  for (const auto& area : land.RuntimeAreas())
    if (area->Active() && !area->Passable()) p = area->ClampOutside(p);
  return {blocked, p};
}

void BM_MovementValidation(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  platform::Engine engine({.name = "bench", .manualClock = true});
  platform::EngineScope scope(engine);
  BM::LandConfigStruct config;
  config.landName = "CenterLand";
  config.mainVillageArea = Ring(15);
  config.grassArea = Ring(125);
  config.undeadArea = Ring(150);
  config.whiteArea = Ring(150);
  config.seaArea = Ring(5);  // 445: 891 cells across, 880 without the sea
  RuntimeLandData land(std::make_shared<LandConfig>(config), {0, 0}, 10);
  land.GenerateLandInternal(false, 1);

  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-430, 430), size(0.5f, 4), step(-1, 1);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    land.CreateAreaController(false, "", BM::RuntimeAreaType::General, 0, false, true, 0, {at(rng), at(rng)},
                              {size(rng), size(rng)}, 0, BM::CombatZoneType::Safe, false, i % 2 == 0, false);
  std::vector<Move> moves(100000);
  for (Move& m : moves) {
    m.from = {at(rng), at(rng)};
    m.to = {m.from.x + step(rng), m.from.y + step(rng)};
  }

  const auto time = [&](Answer (*ask)(const RuntimeLandData&, const Move&)) {
    const auto begin = Clock::now();
    for (const Move& m : moves) benchmark::DoNotOptimize(ask(land, m));
    return static_cast<double>(moves.size()) / std::chrono::duration<double>(Clock::now() - begin).count();
  };
  time(&Indexed);  // builds the index once, as the first query of a frame does
  double qps = 0;
  for (auto _ : state) qps = time(&Indexed);
  const double plainQps = time(&Plain);
  state.counters["qps"] = qps;
  state.counters["plain_qps"] = plainQps;
  state.counters["speedup"] = qps / plainQps;
}

}  // namespace

BENCHMARK(BM_MovementValidation)->Arg(10)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
