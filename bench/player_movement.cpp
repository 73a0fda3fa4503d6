// Movement validation and the player movement that rests on it: validated steps per second on a
// land with 200 walls, one full replay of 180 predicted frames, and one server frame of 500 moving
// players (reported per player). Each stands beside a plain form of the same work measured in the
// same run: the same step rule asked of every wall in turn, with no spatial index.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "data/records/WorldLandRecords.h"
#include "items/containers/CharacterHealth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "world/generation/LandConfig.h"
#include "world/manager/WorldManager.h"

namespace {

using platform::Vector2;
namespace BM = KDR::DataModels::BaseModels;

BM::ZoneConfig Ring(int r) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {r, r};
  return zone;
}

// One engine context with a land of radius 100 that uses collision and holds 200 small walls.
struct Scene {
  // The engine comes before the scope because the scope is built from it, and both must exist
  // before the constructor body asks for the WorldManager.
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
  RuntimeLandData* land = nullptr;

  Scene() {
    BM::LandConfigStruct config;
    config.landName = "Bench";
    config.zoneSize = 10;
    config.usingCollision = true;
    // The five ring sizes add up to the land's radius: 10 + 30 + 30 + 20 + 10 = 100. Changing one
    // changes how the walls below, placed within 85 of the centre on each axis, sit in the land.
    config.mainVillageArea = Ring(10);
    config.grassArea = Ring(30);
    config.undeadArea = Ring(30);
    config.whiteArea = Ring(20);
    config.seaArea = Ring(10);
    land = WorldManager::Instance()->GenerateNewLand(config, {0, 0}, false, 1).get();
    // The fixed seed gives every Scene in a run the same walls, so a benchmark and its plain
    // baseline meet the same obstacles.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-85, 85), size(0.3f, 2.0f);
    for (int i = 0; i < 200; ++i)
      land->CreateAreaController(false, "", BM::RuntimeAreaType::General, 0, false, true, 0, {at(random), at(random)},
                                 {size(random), size(random)}, 0, BM::CombatZoneType::PVP, false, false, false);
  }

  PlayerBehavior* Player(Vector2 at) {
    platform::GameObject* o = platform::GameObject::Create("Player");
    o->AddComponent<platform::NetworkIdentity>();
    PlayerBehavior* p = o->AddComponent<PlayerBehavior>();
    o->AddComponent<CharacterHealth>();
    o->AddComponent<AuthorativePlayerMovement>();
    o->transform().SetPosition({at.x, at.y, 0});
    // The plain baselines write this speed out as 5.0f / 60 per frame; change them together or the
    // two forms no longer cover the same distance.
    p->speed = 5.0f;
    return p;
  }
};

// The plain form: the land clamp, then the same slide and push-out, asking every wall in turn.
struct PlainValidator {
  const RuntimeLandData& land;
  // Stops at the first wall that blocks, so a free path is the dearest case: it asks every active,
  // impassable area.
  bool Blocked(Vector2 a, Vector2 b) const {
    for (const auto& area : land.RuntimeAreas())
      if (area->Active() && !area->Passable() && area->IsPathBlocked(a, b)) return true;
    return false;
  }
  // A path from a point to itself asks whether the point lies in a wall.
  bool Inside(Vector2 p) const { return Blocked(p, p); }
  // Clamps to the land first, so the wall tests see the position that can really be reached. If
  // the straight path from (0,0) to (1,1) is blocked, it tries (1,0) and, from there, (1,1); only
  // if (1,0) is blocked does it try (0,1). With both axes blocked the result is the old position.
  // Where either axis would do, x wins.
  Vector2 Validate(Vector2 oldPos, Vector2 newPos) const {
    const Vector2 wish = land.GetClampLandPosition(newPos);
    Vector2 step = wish;
    if (Blocked(oldPos, wish)) {
      const Vector2 alongX{wish.x, oldPos.y};
      if (!Blocked(oldPos, alongX)) {
        step = {wish.x, Blocked(alongX, wish) ? oldPos.y : wish.y};
      } else {
        step = {oldPos.x, Blocked(oldPos, {oldPos.x, wish.y}) ? oldPos.y : wish.y};
      }
    }
    // Needed even after a full stop: the step may then be the old position, which can itself lie
    // in a wall.
    if (Inside(step)) step = CharacterBehavior::FindNearestValidPosition(land, step, oldPos);
    return step;
  }
};

// The fixed seed gives every benchmark the same inputs, clamped by the movement's own rule. The
// size 1024 is a power of two, so callers can wrap an index with & 1023; change the size and that
// mask together.
std::vector<Vector2> Directions() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> d(-1, 1);
  std::vector<Vector2> out(1024);
  for (Vector2& v : out) v = AuthorativePlayerMovement::ClampInputMagnitude({d(random), d(random)});
  return out;
}

void BM_ValidateMovement(benchmark::State& state) {
  Scene scene;
  PlayerBehavior* player = scene.Player({0, 0});
  const std::vector<Vector2> directions = Directions();
  Vector2 p{0, 0};
  std::size_t i = 0;
  for (auto _ : state) {
    // Each result is the next start, so this is one continuous walk over the land and each call
    // depends on the one before.
    p = player->ValidateMovement(p, p + directions[i++ & 1023] * 0.1f);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidateMovement);

void BM_ValidateMovementPlainBaseline(benchmark::State& state) {
  Scene scene;
  const PlainValidator plain{*scene.land};
  const std::vector<Vector2> directions = Directions();
  Vector2 p{0, 0};
  std::size_t i = 0;
  for (auto _ : state) {
    p = plain.Validate(p, p + directions[i++ & 1023] * 0.1f);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidateMovementPlainBaseline);

void BM_Replay180Frames(benchmark::State& state) {
  Scene scene;
  PlayerBehavior* player = scene.Player({0, 0});
  auto* movement = player->GetComponent<AuthorativePlayerMovement>();
  const std::vector<Vector2> directions = Directions();
  // Filled once, outside the timing. The loop adds no frames, so each iteration is a full replay
  // only as long as the replay leaves this list in place. The index is not wrapped, so the frame
  // limit must not exceed the 1024 directions.
  for (int i = 0; i < AuthorativePlayerMovement::MaxPredictedMoveFrames; ++i)
    movement->predictedMoveFrames.push_back({i + 1, directions[static_cast<std::size_t>(i)], 1.0f / 60});
  for (auto _ : state) benchmark::DoNotOptimize(movement->ReplayUnackedPredictionFrames({0, 0}));
}
BENCHMARK(BM_Replay180Frames);

void BM_Replay180FramesPlainBaseline(benchmark::State& state) {
  Scene scene;
  const PlainValidator plain{*scene.land};
  const std::vector<Vector2> directions = Directions();
  for (auto _ : state) {
    // Starts from the origin on every iteration, as the replay above is given {0, 0} each time.
    Vector2 p{0, 0};
    for (int i = 0; i < AuthorativePlayerMovement::MaxPredictedMoveFrames; ++i)
      p = plain.Validate(p, p + directions[static_cast<std::size_t>(i)] * (5.0f / 60));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_Replay180FramesPlainBaseline);

constexpr int kPlayers = 500;

void BM_ServerMovement500Players(benchmark::State& state) {
  Scene scene;
  std::vector<AuthorativePlayerMovement*> movements;
  const std::vector<Vector2> directions = Directions();
  for (int i = 0; i < kPlayers; ++i) {
    // Five rows of 100 players: x runs from -50 to 49 and y from -25 to 15 in steps of 10. Player
    // 250 stands at (0, -5). The division i / 100 must stay in integers to pick the row.
    PlayerBehavior* p = scene.Player({static_cast<float>(i % 100) - 50, static_cast<float>(i / 100) * 10 - 25});
    auto* m = p->GetComponent<AuthorativePlayerMovement>();
    // Input is given once, before the timing; the loop runs only the server's update.
    m->ServerReceiveInput(directions[static_cast<std::size_t>(i)], 1);
    movements.push_back(m);
  }
  for (auto _ : state)
    for (AuthorativePlayerMovement* m : movements) m->ServerUpdate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kPlayers);  // per player
}
BENCHMARK(BM_ServerMovement500Players);

void BM_ServerMovement500PlayersPlainBaseline(benchmark::State& state) {
  Scene scene;
  const PlainValidator plain{*scene.land};
  const std::vector<Vector2> directions = Directions();
  // Positions carry over between iterations and each player keeps one direction, so players drift
  // until a wall or the land clamp holds them. The mix of free and blocked steps thus depends on
  // how many frames are run.
  std::vector<Vector2> positions(kPlayers);
  for (int i = 0; i < kPlayers; ++i)
    positions[static_cast<std::size_t>(i)] = {static_cast<float>(i % 100) - 50, static_cast<float>(i / 100) * 10 - 25};
  for (auto _ : state)
    for (int i = 0; i < kPlayers; ++i) {
      Vector2& p = positions[static_cast<std::size_t>(i)];
      p = plain.Validate(p, p + directions[static_cast<std::size_t>(i)] * (5.0f / 60));
    }
  // Counts players, not frames, to match the benchmark above: 1,000 frames a second show as
  // 500,000 items a second.
  state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_ServerMovement500PlayersPlainBaseline);

}  // namespace

BENCHMARK_MAIN();
