// The server's mob step: ServerTick of 1,000 and 5,000 roaming mobs on one land, as microseconds
// and heap allocations per mob-step, beside a plain loop that makes the same moves (walk towards a
// point at the mob's speed, keep inside the land, draw a new point on arrival) over a vector.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchAllocations.h"
#include "data/records/Card.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;
constexpr float kDt = 1.0f / 60;
constexpr float kSpeed = 2;
constexpr float kRadius = 5;

// One server context with a land, a card and `count` roaming mobs spread over the land.
class MobField {
 public:
  // The order matters: the server listens, the world builds its land, and the card exists before
  // the mobs are made. edge_ must also be known before the first call of Spot.
  explicit MobField(int count) : scope_(engine_) {
    platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0);
    auto config = std::make_shared<BM::WorldConfig>();
    config->landConfigs.push_back(world_test::Land("Field", {0, 0}, 20, 40, 60, 80, 90));
    WorldManager* world = WorldManager::Instance();
    world->SetDefaultWorldConfig(config);
    world->InitializeMapData(false, 1);
    land_ = world->GetLandData("Field");
    // Clamping a point far outside the land yields its upper corner, which gives the half extents
    // without reading the land's configuration. Spot mirrors them, so it takes the land to be
    // centred on the origin.
    edge_ = land_->ClampLandPosition({1e4f, 1e4f});

    auto card = std::make_shared<BM::Card>();
    card->id = 33;
    card->equipmentType = BM::EquipmentType::Mob;
    card->SetName(0, platform::Str("Field Slime"));
    // The card's Speed is the same kSpeed the plain loop walks with, which keeps the two
    // benchmarks comparable.
    for (auto [type, value] : {std::pair{BM::StatType::Health, 120.0f}, std::pair{BM::StatType::Speed, kSpeed}}) {
      auto stat = std::make_shared<BM::Stat>();
      stat->statType = type;
      stat->value = value;
      card->stats.push_back(stat);
    }
    cards_.Add(card);
    KDR::Mobs::MobKind kind;
    kind.isLiveTime = false;
    // With chasing off and moving on, the mobs only roam, which is the work the plain loop copies.
    kind.canChase = false;
    kind.canMove = true;
    kind.averageTimeWait = 0.5f;
    kind.radius = kRadius;
    for (int i = 0; i < count; ++i) {
      platform::GameObject* go = MobTemplates::Build(*card, kind);
      // The place is set before the mob is switched on and spawned, so neither step sees it at the
      // template's position.
      go->transform().SetPosition(Spot());
      go->SetActive(true);
      platform::NetworkServer::Spawn(go);
      mobs_.push_back(go->GetComponent<MobBehavior>());
    }
    // Past the first pauses, so the steps measured walk.
    for (int i = 0; i < 120; ++i) Step();
  }
  ~MobField() { platform::NetworkServer::Shutdown(); }

  // ServerTick is called directly rather than through an engine tick, so the rest of a server
  // frame is not measured. The constructor's 120 calls amount to two seconds of game time.
  void Step() {
    for (MobBehavior* mob : mobs_) mob->ServerTick(kDt);
  }
  // Keeps one roaming radius away from the border: with an edge of 100 the draw runs from -95 to
  // 95. The edge must therefore exceed kRadius on both axes.
  Vector3 Spot() {
    return {platform::Random::Range(-edge_.x + kRadius, edge_.x - kRadius),
            platform::Random::Range(-edge_.y + kRadius, edge_.y - kRadius), 0};
  }
  Vector2 Edge() const { return edge_; }
  std::size_t Count() const { return mobs_.size(); }

 private:
  // The engine is declared before the scope that refers to it, so it is built first and destroyed
  // last.
  platform::Engine engine_{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope_;
  records_test::InMemoryCardCatalog cards_;
  BM::InMemoryDataHub hub_;
  RuntimeLandData* land_ = nullptr;
  Vector2 edge_;
  std::vector<MobBehavior*> mobs_;
};

// Call this after the timed loop, when the iteration count is final. Rate and invert together give
// seconds per mob-step: 200 iterations of 1,000 mobs are 200,000 steps, and 0.1 s over them shows
// as 0.5 microseconds. With 400,000 allocations the second counter would read 2.
void Report(benchmark::State& state, std::size_t mobs, long long allocations) {
  const double steps = static_cast<double>(state.iterations()) * static_cast<double>(mobs);
  state.counters["mob-step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/mob-step"] = benchmark::Counter(static_cast<double>(allocations) / steps);
}

void BM_MobServerTick(benchmark::State& state) {
  MobField field(static_cast<int>(state.range(0)));
  // Read after the field is built, so neither the setup nor its warm-up steps count as allocations
  // of the loop.
  const long long before = bench_allocations::gAllocations.load();
  for (auto _ : state) field.Step();
  Report(state, field.Count(), bench_allocations::gAllocations.load() - before);
}

// The same moves without the engine: walk, clamp into the land, a new point on arrival.
void BM_PlainMoves(benchmark::State& state) {
  // wait counts up until it passes pause. Both start at 0 and the target equals the position, so a
  // walker's first step only adds kDt to wait, and its second draws a real target.
  struct Walker {
    Vector2 position, target;
    float wait = 0, pause = 0;
  };
  const int count = static_cast<int>(state.range(0));
  // The fixed seed gives every run the same walk.
  platform::RandomGenerator random(7);
  const Vector2 edge{120, 120};
  std::vector<Walker> walkers(static_cast<std::size_t>(count));
  for (Walker& w : walkers) w.position = w.target = {random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f)};
  const long long before = bench_allocations::gAllocations.load();
  for (auto _ : state) {
    for (Walker& w : walkers) {
      const Vector2 delta = w.target - w.position;
      const float length = delta.magnitude();
      // Arrival is tested before the division by length below, which keeps a zero length out of
      // it. A step covers 2 / 60, about 0.033, so a walker cannot jump across the 0.5 circle.
      if (length < 0.5f) {
        if (w.wait > w.pause) {
          w.pause = random.Range(0.0f, 0.5f);
          w.wait = 0;
          // The new point lies at most kRadius from the walker on each axis and is clamped to the
          // edge, so a target is never outside the land.
          w.target = {std::clamp(w.position.x + random.Range(-kRadius, kRadius), -edge.x, edge.x),
                      std::clamp(w.position.y + random.Range(-kRadius, kRadius), -edge.y, edge.y)};
        } else {
          w.wait += kDt;
        }
        continue;
      }
      // delta / length is the direction, scaled to one frame's distance. For a delta of (3, 4) the
      // length is 5 and the move is about (0.02, 0.027).
      const Vector2 next = w.position + delta / length * (kSpeed * kDt);
      w.position = {std::clamp(next.x, -edge.x, edge.x), std::clamp(next.y, -edge.y, edge.y)};
    }
    benchmark::DoNotOptimize(walkers.data());
  }
  Report(state, walkers.size(), bench_allocations::gAllocations.load() - before);
}

}  // namespace

// The printed time is for a step of the whole crowd; the cost of one mob is in the mob-step
// counter.
BENCHMARK(BM_MobServerTick)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMoves)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
