// The player traps' two hot paths.
//  - Occupancy: the placement preview and command ask whether a cell holds a trap of the player or
//    the clan, for 10,000 registered live traps (nothing is pruned): the registry's answer from its
//    cell index beside a plain scan of the same traps. Counters: registry_ns and scan_ns per query,
//    ratio = scan / registry, allocs/call (0 expected).
//  - Observers: one rebuild of the observer sets of every trap for every player connection
//    (players x traps), through the game's interest management with its trap rule, beside a brute
//    force that asks the trap rule of every trap for every connection. Counters: spatial_ms,
//    brute_ms, ratio, observers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "BenchAllocations.h"
#include "characters/PlayerBehavior.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "net/MMOSpatialInterestManagement.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/ObserverSets.h"
#include "platform/replication/PeerConnection.h"
#include "platform/transport/LoopbackTransport.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;
using TrapState = KDR::DataModels::BaseModels::TrapState;

// Traps and players are both drawn from this square, so its size sets how many players stand near
// a trap.
constexpr float kWorldSize = 400;
constexpr int kClans = 20;

// Keeps the fraction, so multiplying the result by 1e6 gives usable nanoseconds even for very
// short spans.
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Traps and players take their names from these two helpers, and that is what makes ownership and
// clan matches possible. Number 27 is player27 of clan7.
std::string Owner(int i) { return "player" + std::to_string(i); }
std::string Clan(int i) { return "clan" + std::to_string(i % kClans); }

// Traps of 1,000 owners spread over the world, all armed.
std::vector<TrapBehavior*> MakeTraps(int count, RandomGenerator& random) {
  // The generator is the caller's, so the draws continue its sequence and a fixed seed gives the
  // same field again. With 10,000 traps an owner has 10 and a clan 500; trap 1003 belongs to
  // player3 of clan3.
  std::vector<TrapBehavior*> traps;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Trap");
    go->transform().SetPosition({random.Range(0.0f, kWorldSize), random.Range(0.0f, kWorldSize), 0});
    go->AddComponent<NetworkIdentity>();
    auto* trap = go->AddComponent<TrapBehavior>();
    trap->userName = Str("trap_" + std::to_string(i));
    trap->ownerCharacterId = Str(Owner(i % 1000));
    trap->clanId = Str(Clan(i % 1000));
    trap->state = TrapState::Armed;
    traps.push_back(trap);
  }
  return traps;
}

// The plain form: every trap looked at.
bool ScanOccupied(const std::vector<TrapBehavior*>& traps, Vector2Int cell, std::string_view owner,
                  std::string_view clan) {
  // Stops at the first match, so a miss costs a look at the whole list. An empty owner or clan is
  // skipped, so it cannot match a trap whose own field is empty. The registry has to give the same
  // answers, which the benchmark checks.
  for (const TrapBehavior* t : traps)
    if (TrapRuntimeRegistry::IsRuntimeTrapActive(t) && t->OccupiesGrid() &&
        TrapRuntimeRegistry::GetGridPosition(*t) == cell &&
        ((!owner.empty() && t->OwnerCharacterId() == owner) || (!clan.empty() && t->clanId.Value() == clan)))
      return true;
  return false;
}

void BM_TrapOccupancy(benchmark::State& state) {
  Debug::SetConsoleOutput(false);
  Engine engine{EngineOptions{"traps", true, -1}};
  // The scope must be open before MakeTraps creates objects, and it closes before the engine is
  // destroyed.
  EngineScope scope(engine);
  RandomGenerator random(4242);
  const std::vector<TrapBehavior*> traps = MakeTraps(static_cast<int>(state.range(0)), random);
  TrapRuntimeRegistry registry;
  for (TrapBehavior* t : traps) registry.Register(t);
  // Queries on the traps' own cells (by their owners, their clans and strangers) and empty cells.
  struct Query {
    Vector2Int cell;
    std::string owner, clan;
  };
  std::vector<Query> queries;
  for (int i = 0; i < 256; ++i) {
    // Traps are picked with repetition, so two queries may ask about the same cell.
    const TrapBehavior* t = traps[static_cast<std::size_t>(random.Range(0, static_cast<int>(traps.size())))];
    const Vector2Int cell = TrapRuntimeRegistry::GetGridPosition(*t);
    // The four kinds get 64 queries each. The first two name the trap's real owner or clan; the
    // last two can match no trap, because no owner or clan bears those names.
    switch (i % 4) {
      case 0: queries.push_back({cell, t->OwnerCharacterId().str(), ""}); break;
      case 1: queries.push_back({cell, "", t->clanId.Value().str()}); break;
      case 2: queries.push_back({cell, "stranger", "nobody"}); break;
      default: queries.push_back({{cell.x + 1000, cell.y}, "stranger", "nobody"}); break;
    }
  }
  int answeredByScan = 0, answeredByRegistry = 0;
  // The scan is timed once over the 256 queries, outside the benchmark loop, because repeating it
  // would be slow. A total of 512 ms gives 512 * 1e6 / 256 = 2,000,000 ns per query.
  const auto scanStart = Clock::now();
  for (const Query& q : queries) answeredByScan += ScanOccupied(traps, q.cell, q.owner, q.clan);
  const double scanNs = Milliseconds(Clock::now() - scanStart) * 1e6 / static_cast<double>(queries.size());

  std::size_t next = 0;
  // Sums only the time around the registry calls, leaving out the choice of the query and the loop
  // itself.
  Clock::duration spent{};
  {
    // The braces end the counter's life with the timed loop, which keeps the checking pass below
    // out of it.
    bench_allocations::AllocationCounter allocations(state);
    for (auto _ : state) {
      const Query& q = queries[next++ % queries.size()];
      const auto start = Clock::now();
      const bool occupied = registry.IsOccupiedByOwnerOrClan(q.cell, q.owner, q.clan);
      spent += Clock::now() - start;
      benchmark::DoNotOptimize(occupied);
    }
  }
  // The timed loop may stop partway through the queries or go round them many times, so each one
  // is asked exactly once more here to get a total comparable with the scan's.
  for (const Query& q : queries) answeredByRegistry += registry.IsOccupiedByOwnerOrClan(q.cell, q.owner, q.clan);
  if (answeredByRegistry != answeredByScan) state.SkipWithError("the registry and the scan disagree");
  const double registryNs = Milliseconds(spent) * 1e6 / static_cast<double>(state.iterations());
  state.counters["registry_ns"] = registryNs;
  state.counters["scan_ns"] = scanNs;
  // A registry time of zero reports a ratio of 0 instead of dividing by it.
  state.counters["ratio"] = registryNs > 0 ? scanNs / registryNs : 0;
  state.counters["occupied"] = answeredByRegistry;
}
BENCHMARK(BM_TrapOccupancy)->ArgName("traps")->Arg(10000)->Unit(benchmark::kMicrosecond);

// The engine lives as long as the fixture, but its scope is opened anew in each public method, so
// a new method that touches engine objects must open one too.
class ObserverFixture {
 public:
  ObserverFixture(int players, int trapCount) {
    EngineScope scope(engine);
    RandomGenerator random(777);
    NetworkServer::Listen(std::make_shared<LoopbackTransport>(network), 0);
    // The server was asked to listen on port 0, so the port the clients need is read back
    // afterwards.
    const uint16_t port = NetworkServer::port();
    for (int i = 0; i < players; ++i) {
      clients.push_back(std::make_shared<LoopbackTransport>(network));
      clients.back()->ClientConnect("127.0.0.1", port);
    }
    // The server takes in the waiting connects during this update, so it has to run before
    // Connections is read.
    NetworkServer::NetworkEarlyUpdate();
    int n = 0;
    for (RemoteClient* c : NetworkServer::Connections()) {
      GameObject* go = GameObject::Create("Player");
      go->transform().SetPosition({random.Range(0.0f, kWorldSize), random.Range(0.0f, kWorldSize), 0});
      auto* identity = go->AddComponent<NetworkIdentity>();
      auto* player = go->AddComponent<PlayerBehavior>();
      // Owner and Clan must see the same n; the increment sits in the second line so that it
      // happens after both uses.
      player->userName = Str(Owner(n));
      player->clanId = Str(Clan(n++));
      // The brute force follows this link to the player's position without a null test. The two
      // flags below are set by hand because no login runs here.
      c->SetIdentity(identity);
      c->isReady = true;
      c->isAuthenticated = true;
    }
    // The traps are neither spawned nor registered; the rebuilds need only their identities. Traps
    // owned by a number beyond the player count have no owner connected, but their clan mates may
    // be.
    for (TrapBehavior* t : MakeTraps(trapCount, random)) identities.push_back(t->netIdentity());
    interest = GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
    interest->visRange = 30;
  }
  ~ObserverFixture() {
    EngineScope scope(engine);
    NetworkServer::Shutdown();
  }
  // The grid of connections is refreshed before the sets are rebuilt from it. sets is reused
  // between calls, and the count returned covers all traps together.
  std::size_t SpatialRebuild() {
    EngineScope scope(engine);
    interest->RebuildGrid(NetworkServer::Connections());
    interest->OnRebuildObserverSets(identities, sets);
    return sets.entryCount();
  }
  // Every trap against every connection: the cell test, then the trap rule.
  std::size_t BruteForceRebuild() {
    EngineScope scope(engine);
    const auto connections = NetworkServer::Connections();
    std::size_t total = 0;
    for (NetworkIdentity* identity : identities) {
      // The trap's cell does not depend on the connection, so it is worked out once per trap.
      const Vector2Int cell = interest->ProjectToGrid(identity->transform().position());
      auto* trap = identity->GetComponent<TrapBehavior>();
      for (RemoteClient* c : connections) {
        const Vector2Int at = interest->ProjectToGrid(c->identity()->transform().position());
        // Only the 3 by 3 block of cells round the trap reaches the trap rule. For a trap in cell
        // (4, 4) a player in (5, 3) is asked about, while one in (6, 4) is dropped first.
        if (std::abs(at.x - cell.x) <= 1 && std::abs(at.y - cell.y) <= 1 && trap->CanBeObservedBy(c)) ++total;
      }
    }
    return total;
  }

 private:
  // Declared first so that it outlives the other members, whose pointers lead to its objects.
  Engine engine{EngineOptions{"trap-observers", true, -1}};
  std::shared_ptr<LoopbackNetwork> network = std::make_shared<LoopbackNetwork>();
  std::vector<std::shared_ptr<LoopbackTransport>> clients;
  std::vector<NetworkIdentity*> identities;
  MMOSpatialInterestManagement* interest = nullptr;
  ObserverSets sets;
};

void BM_TrapObserverRebuild(benchmark::State& state) {
  Debug::SetConsoleOutput(false);
  ObserverFixture fixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // The brute force runs a single time before the loop and serves as both the reference time and
  // the expected count.
  const auto bruteStart = Clock::now();
  const std::size_t bruteObservers = fixture.BruteForceRebuild();
  const double bruteMs = Milliseconds(Clock::now() - bruteStart);
  std::size_t observers = 0;
  Clock::duration spatial{};
  for (auto _ : state) {
    const auto start = Clock::now();
    observers = fixture.SpatialRebuild();
    spatial += Clock::now() - start;
    benchmark::DoNotOptimize(observers);
  }
  // Compares the last rebuild's count, so it also shows whether repeated rebuilds into the same
  // sets keep the total steady.
  if (observers != bruteObservers) state.SkipWithError("the spatial and brute-force observers differ");
  const double spatialMs = Milliseconds(spatial) / static_cast<double>(state.iterations());
  state.counters["observers"] = static_cast<double>(observers);
  state.counters["brute_ms"] = bruteMs;
  state.counters["spatial_ms"] = spatialMs;
  state.counters["ratio"] = spatialMs > 0 ? bruteMs / spatialMs : 0;
}
// The two sizes mean 100,000 and 10,000,000 pairs of player and trap for the brute force.
BENCHMARK(BM_TrapObserverRebuild)
    ->ArgNames({"players", "traps"})
    ->Args({100, 1000})
    ->Args({1000, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
