// Land generation for lands of radius 100, 300 and 450 (40,401 to 811,801 cells), with the tile
// records created on one thread and on all of them. Counters: cells per second, the peak of live
// heap bytes during one generation (peak_MB), and for the tile-record fill alone its time on one
// thread (the baseline) and on 4 or all threads, with the speed-up between them, measured in the
// same run. Thread counts: 1, 4 and 0 (all of the machine's).
//
// The built-in world as a client builds it at log-in (every land, its areas, villages and maze
// walls), beside the one-land world it replaced as the baseline (world 0), built the same way in
// the same run: its time, cells and peak heap, and the ratios to the baseline. And the same world
// built again while another world of the process holds its lands, beside its first build.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParallelFor.h"
#include "world/ServerWorld.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

// ---- live heap bytes: every allocation carries its size in a header
namespace {
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void NotePeak(long long live) {
  long long peak = gPeak.load(std::memory_order_relaxed);
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
}
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
  if (!p) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(p) = n;
  NotePeak(gLive.fetch_add(static_cast<long long>(n), std::memory_order_relaxed) + static_cast<long long>(n));
  return p + kHeader;
}
void operator delete(void* q) noexcept {
  if (!q) return;
  auto* p = static_cast<unsigned char*>(q) - kHeader;
  gLive.fetch_sub(static_cast<long long>(*reinterpret_cast<std::size_t*>(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* q, std::size_t) noexcept { operator delete(q); }

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Clock = std::chrono::steady_clock;

BM::ZoneConfig Ring(int r, BM::ZoneTileWeight w) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {r, r};
  zone.TileWeight = w;
  return zone;
}

BM::ZoneTileWeight Mix(int none, int wheat, int grass, int rock, int tree, int flower, int floor) {
  BM::ZoneTileWeight w;
  w.noneWeight = none;
  w.wheatWeight = wheat;
  w.grassWeight = grass;
  w.rockWeight = rock;
  w.treeWeight = tree;
  w.flowerWeight = flower;
  w.floorWeight = floor;
  return w;
}

// A centre land whose rings keep the same proportions at every radius, with orc villages and
// white villages placed by Multiple rules.
std::shared_ptr<LandConfig> LandOfRadius(int radius) {
  BM::LandConfigStruct land;
  land.landName = "CenterLand";
  land.landCenter = {0, 0};
  land.zoneSize = 50;
  const int village = radius / 10, sea = radius / 10, ring = (radius - village - sea) / 3;
  land.mainVillageArea = Ring(village, Mix(50, 0, 0, 0, 5, 5, 10));
  land.grassArea = Ring(ring, Mix(100, 20, 20, 10, 10, 10, 0));
  land.undeadArea = Ring(ring, Mix(100, 15, 15, 15, 20, 5, 0));
  land.whiteArea = Ring(radius - village - sea - 2 * ring, Mix(100, 10, 10, 10, 25, 5, 2));
  land.seaArea = Ring(sea, {});

  BM::LandAreaConfigStruct orc;
  orc.areaId = "orc";
  orc.spawnMode = BM::LandAreaConfigStruct::SpawnMode::Multiple;
  orc.multiple_spawnAmount = static_cast<uint16_t>(radius / 10);
  orc.multiple_minDistanceFromSame = 20;
  orc.multiple_validSpawnArea = RectShape_New({0, 0}, {static_cast<float>(2 * radius), static_cast<float>(2 * radius)});
  orc.radius = {4, 4};
  orc.spawnAction = BM::LandAreaConfigStruct::SpawnAction::ORC_VILLAGE;
  BM::LandAreaConfigStruct white = orc;
  white.areaId = "white";
  white.spawnAction = BM::LandAreaConfigStruct::SpawnAction::WHITE_VILLAGE;
  land.areaConfigs = {orc, white};
  return std::make_shared<LandConfig>(land);
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_GenerateLand(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  platform::Engine engine({.name = "bench", .manualClock = true});
  platform::EngineScope scope(engine);
  const auto config = LandOfRadius(static_cast<int>(state.range(0)));
  const unsigned threads = static_cast<unsigned>(state.range(1));
  long long peak = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    const long long before = gLive.load();
    gPeak.store(before);
    auto land = std::make_unique<RuntimeLandData>(config, config->LandCenter(), 10);
    land->GenerateLandInternal(false, 7, {threads});
    peak = std::max(peak, gPeak.load() - before);
    cells = land->TileCount();
    state.PauseTiming();
    land.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["cells_per_s"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["threads"] = threads ? threads : ParallelLoop::HardwareThreads();
}
BENCHMARK(BM_GenerateLand)
    ->ArgNames({"radius", "threads"})
    ->ArgsProduct({{100, 300, 450}, {1, 4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TileRecordFill(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  platform::Engine engine({.name = "bench", .manualClock = true});
  platform::EngineScope scope(engine);
  const auto config = LandOfRadius(static_cast<int>(state.range(0)));
  RuntimeLandData land(config, config->LandCenter(), 10);
  land.GenerateLandInternal(false, 7, {1});
  std::vector<BM::MapType> kinds;
  for (const auto& tile : land.GeneratedTiles()) kinds.push_back(tile.mapType);
  const auto origin = land.MinCell();
  const int32_t width = land.GridWidth();

  constexpr int kBaselineRuns = 3;
  const auto start = Clock::now();
  for (int i = 0; i < kBaselineRuns; ++i)
    benchmark::DoNotOptimize(RuntimeLandData::CreateTileRecords(kinds, width, origin, 1).size());
  const double oneMs = Milliseconds(Clock::now() - start) / kBaselineRuns;

  const unsigned threads = static_cast<unsigned>(state.range(1));
  Clock::duration all{};
  for (auto _ : state) {
    const auto t = Clock::now();
    auto tiles = RuntimeLandData::CreateTileRecords(kinds, width, origin, threads);
    all += Clock::now() - t;
    benchmark::DoNotOptimize(tiles.span().data());
    state.PauseTiming();
    tiles = {};
    state.ResumeTiming();
  }
  const double allMs = Milliseconds(all) / static_cast<double>(state.iterations());
  state.counters["fill_1thread_ms"] = oneMs;
  state.counters["fill_ms"] = allMs;
  state.counters["speedup"] = allMs > 0 ? oneMs / allMs : 0;
  state.counters["threads"] = threads ? threads : ParallelLoop::HardwareThreads();
  state.counters["cells_per_s"] =
      benchmark::Counter(static_cast<double>(kinds.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TileRecordFill)
    ->ArgNames({"radius", "threads"})
    ->ArgsProduct({{100, 300, 450}, {4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The world before it held every land: the centre land alone, its rings as they were.
std::shared_ptr<const BM::WorldConfig> OneLandWorld() {
  BM::LandConfigStruct land;
  land.landName = "CenterLand";
  land.landCenter = {0, 0};
  land.zoneSize = 10;
  land.mainVillageArea = Ring(8, Mix(100, 0, 0, 0, 10, 20, 30));
  land.grassArea = Ring(24, Mix(120, 20, 25, 10, 15, 10, 0));
  land.undeadArea = Ring(16, Mix(130, 15, 15, 20, 20, 5, 0));
  land.whiteArea = Ring(12, Mix(140, 10, 10, 25, 20, 5, 0));
  land.seaArea = Ring(6, {});
  auto world = std::make_shared<BM::WorldConfig>();
  world->landConfigs = {land};
  return world;
}

struct WorldBuild {
  double ms = 0, peakMB = 0, cells = 0, lands = 0;
  double heldMB = 0;  // live heap the built world holds
};

// One client build of `config`, timed, with its peak of live heap bytes.
WorldBuild BuildWorld(const std::shared_ptr<const BM::WorldConfig>& config) {
  WorldBuild out;
  platform::Engine engine({.name = "client", .manualClock = true});
  platform::EngineScope scope(engine);
  WorldManager* manager = platform::GameObject::Create("WorldManager")->AddComponent<WorldManager>();
  manager->SetDefaultWorldConfig(config);
  const long long before = gLive.load();
  gPeak.store(before);
  const auto start = Clock::now();
  manager->InitializeMapData(true, 7);
  out.ms = Milliseconds(Clock::now() - start);
  out.peakMB = static_cast<double>(gPeak.load() - before) / (1024.0 * 1024.0);
  out.heldMB = static_cast<double>(gLive.load() - before) / (1024.0 * 1024.0);
  for (const auto& land : manager->Lands()) out.cells += static_cast<double>(land->TileCount());
  out.lands = static_cast<double>(manager->Lands().size());
  return out;
}

void BM_BuiltInWorld(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  std::string error;
  const auto builtIn = ServerWorld::ReadConfig(
      platform::Environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
  if (!builtIn) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto baseline = OneLandWorld();
  const auto& config = state.range(0) == 0 ? baseline : builtIn;
  const WorldBuild base = BuildWorld(baseline);
  WorldBuild made;
  double ms = 0;
  for (auto _ : state) {
    made = BuildWorld(config);
    ms += made.ms;
  }
  ms /= static_cast<double>(state.iterations());
  state.counters["lands"] = made.lands;
  state.counters["cells"] = made.cells;
  state.counters["build_ms"] = ms;
  state.counters["peak_MB"] = made.peakMB;
  state.counters["baseline_ms"] = base.ms;
  state.counters["baseline_peak_MB"] = base.peakMB;
  state.counters["x_time"] = base.ms > 0 ? ms / base.ms : 0;
  state.counters["x_memory"] = base.peakMB > 0 ? made.peakMB / base.peakMB : 0;
}
BENCHMARK(BM_BuiltInWorld)->ArgName("world")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A client world that lives on, as the server's and the other bots' do while one more is built.
class HeldWorld {
 public:
  explicit HeldWorld(const std::shared_ptr<const BM::WorldConfig>& config) {
    platform::EngineScope scope(engine_);
    auto* manager = platform::GameObject::Create("WorldManager")->AddComponent<WorldManager>();
    manager->SetDefaultWorldConfig(config);
    manager->InitializeMapData(true, 7);
  }

 private:
  platform::Engine engine_{{.name = "held", .manualClock = true}};
};

// The built-in world built by one more client of the process while another world holds its lands
// (each bot of bench_bot_load, a server and its clients in one test), beside the first build of the
// same run, which generated them: the time, the peak and the live heap the world holds, and the
// ratios of the later build to the first.
void BM_BuiltInWorldAgain(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  std::string error;
  const auto builtIn = ServerWorld::ReadConfig(
      platform::Environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
  if (!builtIn) {
    state.SkipWithError(error.c_str());
    return;
  }
  const WorldBuild first = BuildWorld(builtIn);
  const HeldWorld held(builtIn);
  WorldBuild again;
  double ms = 0;
  for (auto _ : state) {
    again = BuildWorld(builtIn);
    ms += again.ms;
  }
  ms /= static_cast<double>(state.iterations());
  state.counters["first_ms"] = first.ms;
  state.counters["first_held_MB"] = first.heldMB;
  state.counters["again_ms"] = ms;
  state.counters["again_peak_MB"] = again.peakMB;
  state.counters["again_held_MB"] = again.heldMB;
  state.counters["x_time"] = first.ms > 0 ? ms / first.ms : 0;
  state.counters["x_memory"] = first.heldMB > 0 ? again.heldMB / first.heldMB : 0;
}
BENCHMARK(BM_BuiltInWorldAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
