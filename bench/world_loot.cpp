// Tile breaks through the whole loot path on a generated centre land: the standing tests, the
// stored record, the weight, the draws and the outcome with its new items. Counters: breaks per
// second with the cryptographic generator the server uses (breaks_per_s), the same path with a
// plain seeded generator (seeded_breaks_per_s), and a plain baseline that only draws the roll and
// picks a table row (plain_rolls_per_s), all measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/WorldLandRecords.h"
#include "data/testing/NullDataHub.h"
#include "net/ports/IPlayerBehavior.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/LootRandom.h"
#include "world/manager/StaticLandMapBreaker.h"

using KDR::DataModels::BaseModels::IDataHub;

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Clock = std::chrono::steady_clock;

// The radius is the ring's own width, since the land stacks its rings outward from the centre.
// Zones are Safe unless the caller says otherwise, and tile weights keep their defaults.
BM::ZoneConfig Ring(int r, BM::CombatZoneType combat = BM::CombatZoneType::Safe) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {r, r};
  zone.CombatZoneType = combat;
  return zone;
}

// Answers the loot path's data questions with constants, ignoring the arguments: whatever user
// name is asked for gets the same mutable record, so changes a break makes to it carry over to
// later breaks.
class Hub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  std::shared_ptr<BM::CharacterData> record = std::make_shared<BM::CharacterData>();
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();

  bool HasGameLogic() const override { return true; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  int32_t GetIngredientId(float, float, const RuntimeLandData&) const override { return 64; }
  std::string GetBuildingId(const BM::VillageBuilding&) const override { return {}; }
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view) override { return record; }
  int32_t GetRandomDrop(BM::DropType) override { return 101; }
  std::optional<int32_t> GetServerSeason() const override { return 3; }

 private:
  // Declared after record and config, so both exist before the hub is bound and outlive the
  // binding.
  platform::ServiceBinding<IDataHub> binding_{this};
};

// Stands wherever `at` says; the fixture puts it on the cell being broken.
class Player : public NullPlayerBehavior {
 public:
  platform::Vector2 at;
  std::string GetUserName() const override { return "bench"; }
  int32_t FinalInventorySlotCount() const override { return 100; }
  int32_t FinalIngredientSlotCount() const override { return 100; }
  platform::Vector2 Position() const override { return at; }
};

// Integer, float and item draws all advance one generator, so the order of calls decides each
// value. The fixed seed repeats the same sequence in every run of the program.
class SeededLoot : public ILootRandom {
 public:
  int32_t Range(int32_t a, int32_t b) override { return gen_.Range(a, b); }
  float Range(float a, float b) override { return gen_.Range(a, b); }
  platform::RandomGenerator& ItemGenerator() override { return gen_; }

 private:
  platform::RandomGenerator gen_{12345};
};

// Member order matters: the engine and its scope come first, so they are in place while the hub,
// player and land are made and are destroyed after them.
struct Fixture {
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
  Hub hub;
  Player player;
  std::shared_ptr<RuntimeLandData> land;
  // The rings end at 10, 40, 70, 90 and 100, so x = 50 falls between 40 and 70, in the PVE undead
  // ring.
  platform::Vector2Int cell{50, 0};

  Fixture() {
    BM::LandConfigStruct config;
    config.landName = "CenterLand";
    config.zoneSize = 10;
    config.mainVillageArea = Ring(10);
    config.grassArea = Ring(30);
    config.undeadArea = Ring(30, BM::CombatZoneType::PVE);
    config.whiteArea = Ring(20, BM::CombatZoneType::PVE);
    config.seaArea = Ring(10);
    land = std::make_shared<RuntimeLandData>(std::make_shared<LandConfig>(config), config.landCenter, 10);
    land->GenerateLandInternal(false, 1, {});
    player.at = platform::Vector2(50, 0);  // undead ring
  }
};

// Breaks the same cell n times with one breaker, which is built before the clock starts. For
// example, 10,000 breaks in 0.5 s give 20,000 per second.
template <class Loot>
double BreaksPerSecond(Fixture& f, Loot& loot, int n) {
  StaticLandMapBreaker breaker(loot);
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(breaker.BreakMap(*f.land, f.cell, f.player));
  return n / std::chrono::duration<double>(Clock::now() - start).count();
}

double PlainRollsPerSecond(int n) {
  platform::RandomGenerator gen(12345);
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) {
    const int32_t roll = gen.Range(0, 10000);
    // Cumulative thresholds: a roll of 5200 fails the first two tests, passes 6500 and picks row
    // 3.
    benchmark::DoNotOptimize(roll < 3000 ? 1 : roll < 5000 ? 2 : roll < 6500 ? 3 : roll < 8500 ? 4 : 5);
  }
  return n / std::chrono::duration<double>(Clock::now() - start).count();
}

// Land generation happens in the fixture, outside the timed loop. The seeded loot keeps its state
// across iterations, while the plain baseline reseeds on each call.
void BM_TileBreaks(benchmark::State& state) {
  Fixture f;
  CryptoLootRandom crypto;
  SeededLoot seeded;
  const int n = static_cast<int>(state.range(0));
  double crypt = 0, seed = 0, plain = 0;
  // Each iteration overwrites the three rates, so the counters show the last one.
  for (auto _ : state) {
    crypt = BreaksPerSecond(f, crypto, n);
    seed = BreaksPerSecond(f, seeded, n);
    plain = PlainRollsPerSecond(n);
  }
  state.counters["breaks_per_s"] = crypt;
  state.counters["seeded_breaks_per_s"] = seed;
  state.counters["plain_rolls_per_s"] = plain;
  // Time per break relative to the seeded path: 20,000 seeded against 10,000 cryptographic breaks
  // per second gives 2.
  state.counters["crypto_cost"] = seed / crypt;
}
// The reported time covers all three loops together; compare the paths through the counters.
BENCHMARK(BM_TileBreaks)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
