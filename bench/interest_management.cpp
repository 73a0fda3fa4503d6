// Observer rebuild of the spatial-hashing interest management against a brute-force all-pairs
// rebuild (every object against every connection's cell), for 1,000 and 10,000 objects with 100 and
// 1,000 ready connections spread over a 2,000 x 2,000 world (visibility range 30, cells of 15).
// The spatial time is one full rebuild: the connection grid, then every object's observer set in one
// batch (as the periodic rebuild asks for them); per_object_ms is the same through the per-object
// call. Both apply the game's per-object rules (owner-only players, traps), and every object's set
// is checked against the brute force's. Counters: brute_ms, spatial_ms and per_object_ms per
// rebuild, ratio = brute / spatial, observers per rebuild.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "net/MMOSpatialInterestManagement.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/ObserverSets.h"
#include "platform/transport/LoopbackTransport.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr float kWorldSize = 2000;

// Holds one world and computes its observers in three ways: batch, per object and brute force. The
// objects do not move after construction, so the results can be compared whichever order the
// rebuilds run in. Public methods that touch the engine open their own EngineScope, because the
// constructor's scope ends with the constructor.
class Fixture {
 public:
  Fixture(int objects, int connections) {
    EngineScope scope(engine);
    // The fixed seed repeats the same placement for the same arguments. Players draw their
    // positions before the objects do, so changing the connection count also moves the objects.
    RandomGenerator random(12345);
    auto place = [&](GameObject* go) {
      go->transform().SetPosition({random.Range(0.0f, kWorldSize), random.Range(0.0f, kWorldSize), 0});
    };
    NetworkServer::Listen(std::make_shared<LoopbackTransport>(hub), 0);
    // The port is read back after listening on 0, and the clients connect to whatever the server
    // reports.
    const uint16_t port = NetworkServer::port();
    for (int i = 0; i < connections; ++i) {
      clients.push_back(std::make_shared<LoopbackTransport>(hub));
      clients.back()->ClientConnect("127.0.0.1", port);
    }
    // Lets the server take in the pending connects before Connections() is walked to give each one
    // a player.
    NetworkServer::NetworkEarlyUpdate();
    for (RemoteClient* c : NetworkServer::Connections()) {
      GameObject* player = GameObject::Create("Player");
      place(player);
      // Every connection needs an identity: both brute-force methods read its transform without a
      // null check.
      c->SetIdentity(player->AddComponent<NetworkIdentity>());
      c->isReady = true;
    }
    for (int i = 0; i < objects; ++i) {
      GameObject* go = GameObject::Create("Object");
      place(go);
      // Only these objects get observer sets; the players serve as viewers. The order matters,
      // since sets[i] is later compared with identities[i].
      identities.push_back(go->AddComponent<NetworkIdentity>());
    }
    interest = GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
    interest->visRange = 30;
  }
  // The body runs before any member is destroyed, so the server shuts down while the engine, hub
  // and clients still exist.
  ~Fixture() {
    EngineScope scope(engine);
    NetworkServer::Shutdown();
  }

  // The grid must be refreshed before the sets are asked for, as they are found through it. The
  // returned total counts object and connection pairs, the same quantity the other two rebuilds
  // sum up.
  std::size_t SpatialRebuild() {
    EngineScope scope(engine);
    interest->RebuildGrid(NetworkServer::Connections());
    interest->OnRebuildObserverSets(identities, sets);
    return sets.entryCount();
  }

  std::size_t PerObjectRebuild() {
    EngineScope scope(engine);
    interest->RebuildGrid(NetworkServer::Connections());
    std::size_t total = 0;
    for (NetworkIdentity* identity : identities) {
      // The map is reused between objects; without clearing, earlier objects' connections would be
      // counted again.
      observers.clear();
      interest->OnRebuildObservers(identity, observers);
      total += observers.size();
    }
    return total;
  }

  // Whether the last batch gave every object exactly the brute force's set.
  bool SameSetsAsBruteForce() {
    // Reads what the last SpatialRebuild left in sets, so one must have run first. The size check
    // also keeps sets[i] in range.
    if (sets.size() != identities.size()) return false;
    for (std::size_t i = 0; i < identities.size(); ++i) {
      const std::map<int, RemoteClient*> expected = BruteForceSet(i);
      const auto got = sets[i];
      if (got.size() != expected.size()) return false;
      std::size_t k = 0;
      // The map yields ascending connection ids, so the batch must list its observers in that
      // order to pass. The index k advances in the second comparison, which is reached only when
      // the ids match.
      for (const auto& [id, connection] : expected)
        if (got[k].connectionId != id || got[k++].connection != connection) return false;
    }
    return true;
  }

  // Connection cells are projected once up front, leaving only integer comparisons in the inner
  // loop: 10,000 objects with 1,000 connections make 10 million of them.
  std::size_t BruteForceRebuild() {
    EngineScope scope(engine);
    const auto connections = NetworkServer::Connections();
    std::vector<Vector2Int> cells;
    cells.reserve(connections.size());
    for (RemoteClient* c : connections) cells.push_back(interest->ProjectToGrid(c->identity()->transform().position()));
    std::size_t total = 0;
    for (NetworkIdentity* identity : identities) {
      observers.clear();
      const Vector2Int cell = interest->ProjectToGrid(identity->transform().position());
      for (std::size_t i = 0; i < connections.size(); ++i) {
        const int dx = cells[i].x - cell.x, dy = cells[i].y - cell.y;
        // Accepts the object's own cell and its eight neighbours: from cell (4, 7), a connection
        // in (5, 6) counts, while one in (6, 7) has dx = 2 and does not.
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) observers[connections[i]->connectionId()] = connections[i];
      }
      // The same per-object rules as the spatial rebuild: only the search for candidates differs.
      if (MMOSpatialInterestManagement::RequiresOwnerOnlyPlayerVisibility(identity))
        std::erase_if(observers, [&](const auto& e) { return e.second != identity->connectionToClient(); });
      ApplyTrapObserverRule(identity, observers);
      total += observers.size();
    }
    return total;
  }

  // Used by the comparison after the timed loop, so it can afford to project every connection
  // again for each object. Its cell test and rules must stay equal to those of BruteForceRebuild.
  std::map<int, RemoteClient*> BruteForceSet(std::size_t index) {
    EngineScope scope(engine);
    NetworkIdentity* identity = identities[index];
    const Vector2Int cell = interest->ProjectToGrid(identity->transform().position());
    std::map<int, RemoteClient*> set;
    for (RemoteClient* c : NetworkServer::Connections()) {
      const Vector2Int at = interest->ProjectToGrid(c->identity()->transform().position());
      if (std::abs(at.x - cell.x) <= 1 && std::abs(at.y - cell.y) <= 1) set[c->connectionId()] = c;
    }
    if (MMOSpatialInterestManagement::RequiresOwnerOnlyPlayerVisibility(identity))
      std::erase_if(set, [&](const auto& e) { return e.second != identity->connectionToClient(); });
    ApplyTrapObserverRule(identity, set);
    return set;
  }

 private:
  // Declared first and therefore destroyed last, after the transports and sets below.
  Engine engine{EngineOptions{"interest", true, -1}};
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  std::vector<std::shared_ptr<LoopbackTransport>> clients;
  std::vector<NetworkIdentity*> identities;
  MMOSpatialInterestManagement* interest = nullptr;
  std::map<int, RemoteClient*> observers;
  ObserverSets sets;
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_ObserverRebuild(benchmark::State& state) {
  Debug::SetConsoleOutput(false);
  Fixture fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));

  constexpr int kBruteRuns = 3;
  std::size_t bruteObservers = 0;
  const auto bruteStart = Clock::now();
  // Runs outside the benchmark loop and is timed by hand; the three runs are averaged, and the
  // last total serves as the reference for both other methods.
  for (int i = 0; i < kBruteRuns; ++i) bruteObservers = fixture.BruteForceRebuild();
  const double bruteMs = Milliseconds(Clock::now() - bruteStart) / kBruteRuns;

  std::size_t observers = 0;
  Clock::duration spatial{};
  for (auto _ : state) {
    const auto start = Clock::now();
    observers = fixture.SpatialRebuild();
    spatial += Clock::now() - start;
    benchmark::DoNotOptimize(observers);
  }
  // Comparing totals is not enough: one observer too many on one object and one too few on another
  // would cancel out. The costlier check of each set runs only if the totals agree.
  if (observers != bruteObservers || !fixture.SameSetsAsBruteForce())
    state.SkipWithError("the spatial and brute-force observer sets differ");
  constexpr int kPerObjectRuns = 10;
  std::size_t perObjectObservers = 0;
  const auto perObjectStart = Clock::now();
  for (int i = 0; i < kPerObjectRuns; ++i) perObjectObservers = fixture.PerObjectRebuild();
  const double perObjectMs = Milliseconds(Clock::now() - perObjectStart) / kPerObjectRuns;
  // The per-object path is checked by its total alone; its individual sets are not kept.
  if (perObjectObservers != bruteObservers) state.SkipWithError("the per-object and brute-force observers differ");
  const double spatialMs = Milliseconds(spatial) / static_cast<double>(state.iterations());
  state.counters["observers"] = static_cast<double>(observers);
  state.counters["brute_ms"] = bruteMs;
  state.counters["spatial_ms"] = spatialMs;
  state.counters["per_object_ms"] = perObjectMs;
  // With 120 ms for brute force and 4 ms for spatial the ratio is 30. It is reported as 0 when no
  // spatial time was measured, which avoids dividing by zero.
  state.counters["ratio"] = spatialMs > 0 ? bruteMs / spatialMs : 0;
}
BENCHMARK(BM_ObserverRebuild)
    ->ArgNames({"objects", "connections"})
    ->Args({1000, 100})
    ->Args({1000, 1000})
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
