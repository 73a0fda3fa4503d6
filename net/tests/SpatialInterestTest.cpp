/*
 * Checks who may observe what on a server, from the arithmetic of cells up to what two clients
 * see. The first tests drive the query index and the cell projector alone. The next two put an
 * interest component in a bare engine and hold its grid and index against plain expectations and
 * loops over the connections. The rest share a fixture with a server and two clients: a test
 * changes positions, roles or trap permissions on the server, ticks until the periodic rebuilds
 * have taken effect, then asks what the clients see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "net/InterestRules.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/MMOSpatialQueryIndex.h"
#include "net/tests/NetTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkIdentity.h"

namespace spatial_interest_test {

using namespace nt;

// ---- the query index ----

// An index with one item per cell from -3 to 3 on both axes; each item names its cell.
MMOSpatialQueryIndex<Vector2Int> CellGrid(float cellSize) {
  MMOSpatialQueryIndex<Vector2Int> index(cellSize);
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) index.AddToCell({x, y}, {x, y});
  return index;
}

// With cells of 15, the square around (14.9, 7) with radius 0.2 spans x 14.7 to 15.1, so cells 0
// and 1, and y 6.8 to 7.2, so cell 0 alone. Results run by rising x, and by rising y within one x.
// A NaN coordinate counts as cell 0.
TEST(MMOSpatialQueryIndex, QueryReadsTheCellsTheSquareTouchesXMajor) {
  struct Case {
    Vector2 at;
    float radius;
    std::vector<Vector2Int> cells;
  };
  const Case cases[] = {
      {{0, 0}, 0, {{0, 0}}},
      {{14.9f, 7}, 0.2f, {{0, 0}, {1, 0}}},
      {{14.9f, 0}, 0.2f, {{0, -1}, {0, 0}, {1, -1}, {1, 0}}},
      {{-0.5f, 3}, 0, {{-1, 0}}},  // floor, not truncation
      {{20, 20}, -5, {{1, 1}}},    // a negative radius reads the point's own cell
      {{0, 0}, 15, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}},
      {{44, -44}, 1, {{2, -3}, {3, -3}}},
      {{std::numeric_limits<float>::quiet_NaN(), 1}, 0, {{0, 0}}},
  };
  const auto index = CellGrid(15);
  // Starts with an item that no cell holds, so a Query that appended to the caller's vector
  // instead of replacing its contents would fail at the first case.
  std::vector<Vector2Int> out{{99, 99}};
  for (const Case& c : cases) {
    index.Query(c.at, c.radius, out);
    EXPECT_EQ(out, c.cells) << "at (" << c.at.x << ", " << c.at.y << ") radius " << c.radius;
  }
}

TEST(MMOSpatialQueryIndex, AWideSquareGivesTheSameOrderFromTheCellsThemselves) {
  const auto index = CellGrid(1);
  std::vector<Vector2Int> narrow, wide;
  // From -3.5 to 3.5 the floor gives cells -4 to 3. The items stop at -3, so the row and column at
  // -4 are empty and 7 x 7 = 49 items come back.
  index.Query({0, 0}, 3.5f, narrow);  // 8 x 8 cells: the loop over the square
  index.Query({0, 0}, 1e9f, wide);    // far more cells than exist: read from the cells
  // Pins the reference first: two empty results would also be equal, and the comparisons below
  // would then prove nothing.
  ASSERT_EQ(narrow.size(), 49u);
  EXPECT_EQ(wide, narrow);
  index.Query({0, 0}, std::numeric_limits<float>::infinity(), wide);
  EXPECT_EQ(wide, narrow);
}

TEST(MMOSpatialQueryIndex, CellSizeFloorAndClearKeepsTheCells) {
  // 0.25, -3 and NaN must all end as 1. NaN needs its own case because a comparison with it is
  // false, so a simple less-than test would let it through.
  EXPECT_EQ(MMOSpatialQueryIndex<int>(0.25f).CellSize(), 1.0f);
  EXPECT_EQ(MMOSpatialQueryIndex<int>(-3).CellSize(), 1.0f);
  EXPECT_EQ(MMOSpatialQueryIndex<int>(std::nanf("")).CellSize(), 1.0f);

  MMOSpatialQueryIndex<int> index(15);
  index.Add({1, 1}, 1);
  index.Add({2, 2}, 2);  // same cell, in the order added
  index.Add({-1, 1}, 3);
  std::vector<int> out;
  index.Query({0, 0}, 1, out);
  // The square from -1 to 1 covers cells -1 and 0 on both axes. Item 3 lies in cell (-1, 0), which
  // comes before (0, 0), so it leads although it was added last.
  EXPECT_EQ(out, (std::vector<int>{3, 1, 2}));
  index.Clear();
  // The three items made two cells, (0, 0) and (-1, 0); both outlast Clear with their items gone.
  EXPECT_EQ(index.CellCount(), 2u);
  index.Query({0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  // Positions far outside the 32-bit range still land in a cell whose neighbours exist.
  index.Add({1e30f, -1e30f}, 4);
  index.Query({1e30f, -1e30f}, 0, out);
  EXPECT_EQ(out, (std::vector<int>{4}));
}

// The projector without division gives the dividing form's cell everywhere: at and next to cell
// edges (one float step either side), for whole and fractional cells, and beyond its fast range.
TEST(SpatialCellProjector, GivesTheCellOfTheDividingForm) {
  const float cells[] = {1.0f, 1.5f, 3.0f, 15.0f, 0.25f, 1e6f, 3e7f, std::nanf("")};
  // 16777216 is two to the 24th, past which a float no longer holds every whole number, and 3e9 is
  // beyond a signed 32-bit integer. Both forms must also agree on infinities and NaN.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1e-30f,
                               -1e-30f,
                               16777215.0f,
                               16777216.0f,
                               -16777216.0f,
                               3e9f,
                               -3e9f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::nanf("")};
  for (int k = -2000; k <= 2000; ++k)
    for (float cell : {1.5f, 3.0f, 15.0f}) {
      // The product is exact for these sizes and k up to 2000, so edge is the first value of cell
      // k. With size 15 and k = 2, edge is 30 in cell 2, while the float just below it belongs to
      // cell 1.
      const float edge = static_cast<float>(k) * cell;
      values.insert(values.end(), {edge, std::nextafter(edge, -INFINITY), std::nextafter(edge, INFINITY)});
    }
  for (float cell : cells) {
    const SpatialCellProjector project(cell);
    // ASSERT ends the test at the first mismatch; a wrong projector could otherwise print a
    // message for each of some 36000 values per cell size.
    for (float v : values) ASSERT_EQ(project(v), SpatialCellCoordinate(v, cell)) << "v=" << v << " cell=" << cell;
  }
  platform::RandomGenerator random(7);
  const SpatialCellProjector project(15);
  for (int i = 0; i < 100000; ++i) {
    const float v = random.Range(-5000.0f, 5000.0f);
    ASSERT_EQ(project(v), SpatialCellCoordinate(v, 15)) << v;
  }
}

TEST(SpatialHashingInterestManagement, ResolutionIsHalfTheRangeAndTheIndexCellAtLeastOne) {
  Engine engine{EngineOptions{"res", true, -1}};
  EngineScope scope(engine);
  auto* interest = GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
  struct Case {
    int range;
    int resolution;
    float cell;
  };
  // The resolution is an integer half cut toward zero: 3 gives 1, 1 gives 0 and -7 gives -3. The
  // index may not go below 1, so the ranges 1, 0 and -7 still give it cells of 1.
  for (const Case& c :
       {Case{30, 15, 15}, Case{3, 1, 1}, Case{2, 1, 1}, Case{1, 0, 1}, Case{0, 0, 1}, Case{-7, -3, 1}}) {
    interest->visRange = c.range;
    EXPECT_EQ(interest->resolution(), c.resolution) << c.range;
    // An empty list of connections still makes an index, so the cell size chosen for this range
    // can be read without any player.
    interest->RebuildQueryIndex({});
    ASSERT_NE(interest->connectionQueryIndex, nullptr);
    EXPECT_EQ(interest->queryCellSize, c.cell) << c.range;
    EXPECT_EQ(interest->connectionQueryIndex->CellSize(), c.cell);
  }
  // Holds one null beforehand, so the check shows that the vector is emptied even when there is no
  // server to ask.
  std::vector<RemoteClient*> out{nullptr};
  interest->QueryConnections({0, 0, 0}, 100, out);
  EXPECT_TRUE(out.empty()) << "no server runs";
  interest->Reset();
  EXPECT_EQ(interest->connectionQueryIndex, nullptr);
}

// A crowd of connections (its players read on threads): what the grid read of each is what each
// holds, the grid gives every object the observers the cell test gives it, and the query index
// holds the ready ones only.
TEST(SpatialHashingInterestManagement, ACrowdsPlayersAreReadOnceForTheGridAndTheQueryIndex) {
  Engine engine{EngineOptions{"crowd", true, -1}};
  EngineScope scope(engine);
  const auto hub = std::make_shared<LoopbackNetwork>();
  ASSERT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(hub), 0));
  std::vector<std::shared_ptr<LoopbackTransport>> clients;
  for (int i = 0; i < 700; ++i) {
    clients.push_back(std::make_shared<LoopbackTransport>(hub));
    clients.back()->ClientConnect("127.0.0.1", NetworkServer::port());
  }
  // This one update has to take in all 700 connects. The flags below are given out by position in
  // the list, so a short list ends the test at once.
  NetworkServer::NetworkEarlyUpdate();
  const std::vector<RemoteClient*> connections = NetworkServer::Connections();
  ASSERT_EQ(connections.size(), 700u);
  for (std::size_t i = 0; i < connections.size(); ++i) {
    RemoteClient* c = connections[i];
    // 5, 3 and 7 share no factor, so all eight mixes of authenticated, ready and having a player
    // occur within the first 105 connections. Number 3, for one, is authenticated and has a player
    // but is not ready.
    c->isAuthenticated = i % 5 != 0;
    c->isReady = i % 3 != 0;
    if (i % 7 == 0) continue;  // no player object
    GameObject* player = GameObject::Create("Player");
    // Rows of 30 players, 4 units apart: x runs from 0 to 116 and y from 0 to 92. Connection 65
    // stands at (20, 8).
    player->transform().SetPosition({static_cast<float>(i % 30) * 4, static_cast<float>(i / 30) * 4, 0});
    c->SetIdentity(player->AddComponent<NetworkIdentity>());
  }
  auto* interest = GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
  interest->visRange = 10;
  // Has to come before the checks below: it fills the grid that OnRebuildObservers reads, and the
  // record of each connection that SeenConnections returns and the index rebuild takes over. Range
  // 10 gives a resolution of 5.
  interest->RebuildGrid(connections);

  const std::vector<SeenConnection>& seen = interest->SeenConnections();
  ASSERT_EQ(seen.size(), connections.size());
  for (std::size_t i = 0; i < connections.size(); ++i) {
    RemoteClient* c = connections[i];
    const bool placed = c->isAuthenticated && c->identity();
    // A connection without authentication or without a player keeps its place with a null pointer,
    // so seen[i] still speaks of connections[i]. Not being ready leaves nobody out here; the flag
    // is only recorded.
    ASSERT_EQ(seen[i].connection.connection, placed ? c : nullptr) << i;
    if (!placed) continue;
    EXPECT_EQ(seen[i].connection.connectionId, c->connectionId()) << i;
    EXPECT_EQ(seen[i].ready, c->isReady) << i;
    EXPECT_EQ(seen[i].position, c->identity()->transform().position()) << i;
  }
  std::size_t observed = 0;
  // With cells of 5, x = -30 is cell -6 while the crowd begins at cell 0, so the last position has
  // no observers and checks the empty set. (117, 90) lies at the crowd's far corner.
  for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{50, 41, 0}, Vector3{117, 90, 0}, Vector3{-30, 5, 0}}) {
    GameObject* object = GameObject::Create("Object");
    object->transform().SetPosition(at);
    auto* identity = object->AddComponent<NetworkIdentity>();
    std::map<int, RemoteClient*> expected, found;
    // The slow reference, one question per connection. Authentication is tested here because the
    // grid has already left out the connections that lack it.
    for (RemoteClient* c : connections)
      if (c->isAuthenticated && interest->OnCheckObserver(identity, c)) expected[c->connectionId()] = c;
    interest->OnRebuildObservers(identity, found);
    EXPECT_EQ(found, expected) << "at (" << at.x << ", " << at.y << ")";
    observed += expected.size();
  }
  EXPECT_GT(observed, 10u) << "too few observers to tell";

  interest->RebuildQueryIndexFrom(seen);
  std::vector<RemoteClient*> near;
  // Radius 1000 takes in the whole crowd, so whoever is missing from the result was left out by
  // the filter and not by distance.
  interest->QueryConnections({60, 40, 0}, 1000, near);
  std::vector<RemoteClient*> ready;
  for (RemoteClient* c : connections)
    if (c->isAuthenticated && c->isReady && c->identity()) ready.push_back(c);
  // The index answers in the order of its cells, the loop above in the order of the connections.
  // Sorting both by address lets them be compared as sets.
  std::sort(near.begin(), near.end());
  std::sort(ready.begin(), ready.end());
  EXPECT_EQ(near, ready);
  NetworkServer::Shutdown();
}

// ---- over the network ----

// The player's role, as the player object will carry it.
class TestRole : public Component, public INetworkRoleVisibility {
 public:
  // Tests set these fields directly on the server's player; a later observer rebuild reads them
  // through the interface.
  bool pending = false;
  int32_t role = 0;
  bool IsNetworkRolePending() const override { return pending; }
  int32_t CharacterRoleValue() const override { return role; }
};

// A trap that only the listed connections may see.
class TestTrap : public Component, public ITrapObserverRule {
 public:
  std::set<int> allowed;
  // Counts every call, refusals and null observers included, so that two ways of rebuilding can be
  // compared by the questions they ask.
  int asked = 0;
  bool CanBeObservedBy(RemoteClient* observer) override {
    ++asked;
    return observer && allowed.count(observer->connectionId());
  }
};

GameObject* MakeRoleHero() {
  GameObject* go = rt::MakeHero();
  go->AddComponent<TestRole>();
  return go;
}
// A new trap has an empty allowed set and so refuses everyone until a test fills it.
GameObject* MakeTrap() {
  GameObject* go = GameObject::Create("Trap");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<TestTrap>();
  return go;
}
SpawnTemplate TrapTemplate() { return {"Trap", NetworkManager::AssetIdFromName("Trap"), &MakeTrap}; }

// A server and two clients, a and b, each with a hero, under the interest variant given as the
// template argument. Tests act on the server's objects and check the outcome with Sees, which
// takes a client and a net id.
template <class Interest>
class InterestOverNetwork : public NetWorld {
 protected:
  Interest* interest = nullptr;

  // The templates and the interest component are in place before ConnectBoth, so the heroes' first
  // observers are already decided by the rules under test. A failed ASSERT here keeps the test
  // body from running.
  void SetUp() override {
    SetPlayerTemplate({"Hero", NetworkManager::AssetIdFromName("Hero"), &MakeRoleHero});
    AddTemplate(TrapTemplate());
    interest = world.server.In([] {
      auto* im = GameObject::Create("Interest")->AddComponent<Interest>();
      im->visRange = 30;  // cells of 15
      im->rebuildInterval = 0.05f;
      return im;
    });
    ASSERT_TRUE(world.ConnectBoth());
    playerA = World::LocalHero(world.a)->netId();
    playerB = World::LocalHero(world.b)->netId();
  }
  void MoveServerPlayer(Peer& p, Vector3 to) {
    world.server.In([&] { ServerPlayerOf(p)->transform().SetPosition(to); });
  }
  TestRole* RoleOf(Peer& p) { return ServerPlayerOf(p)->template GetComponent<TestRole>(); }
  // Long enough for a grid rebuild and an observer rebuild to reach the clients.
  void Settle() { world.Tick(12); }

  // The batch gives every object the set the per-object call gives, with the rules applied the same
  // way (the trap asked the same questions), and an empty set for a null object.
  void ExpectBatchAsPerObject() {
    // A stands in cell (0, 0) and B in (1, 0). A is made a royal guard so that the owner-only
    // rule, where the variant has one, takes part in the comparison.
    MoveServerPlayer(world.a, {1, 1, 0});
    MoveServerPlayer(world.b, {20, 1, 0});
    world.server.In([&] { RoleOf(world.a)->role = INetworkRoleVisibility::kRoyalGuardRole; });
    // In cells of 15 these are (0, 0), (1, 0), (-1, 0), (2, 2) and (-34, 0). The first two are
    // within one cell of both players, the third of A only, the last two of nobody, so full,
    // partial and empty sets all occur.
    const Vector3 at[] = {{3, 3, 0}, {25, 2, 0}, {-14, 1, 0}, {44, 44, 0}, {-500, 9, 0}};
    std::vector<TestTrap*> traps;
    for (const Vector3& p : at) {
      SpawnOnServer(rt::CrateTemplate(), p);
      traps.push_back(SpawnOnServer(TrapTemplate(), p)->template GetComponent<TestTrap>());
    }
    // Enough objects that a batch is shared out among threads.
    for (int k = 0; k < 30; ++k)
      SpawnOnServer(rt::CrateTemplate(), {static_cast<float>(k * 7 - 80), static_cast<float>(k % 5 * 9), 0});
    world.server.In([&] {
      traps[0]->allowed = {world.ServerConnectionOf(world.b)->connectionId()};
      traps[1]->allowed = {world.ServerConnectionOf(world.a)->connectionId(),
                           world.ServerConnectionOf(world.b)->connectionId()};
    });
    world.Tick(2);
    world.server.In([&] {
      // Both ways must read the same grid, so it is rebuilt here and nothing ticks until the
      // comparison is over.
      interest->RebuildGrid(NetworkServer::Connections());
      std::vector<NetworkIdentity*> objects = NetworkServer::SpawnedObjects();
      // The null goes between real objects: a batch that skipped it without leaving an empty set
      // would shift every set after it.
      objects.insert(objects.begin() + 2, nullptr);
      for (TestTrap* trap : traps) trap->asked = 0;  // the periodic rebuilds asked before
      std::vector<std::map<int, RemoteClient*>> expected;
      for (NetworkIdentity* identity : objects) {
        std::map<int, RemoteClient*> set;
        interest->OnRebuildObservers(identity, set);
        expected.push_back(set);
      }
      std::vector<int> askedOnce;
      // Takes the count of the per-object pass and zeroes it in one step, so that the batch is
      // counted from nothing.
      for (TestTrap* trap : traps) askedOnce.push_back(std::exchange(trap->asked, 0));

      ObserverSets sets;
      sets.Add(1, nullptr);  // left from before: the batch starts from nothing
      interest->OnRebuildObserverSets(objects, sets);
      ASSERT_EQ(sets.size(), objects.size());
      std::size_t observed = 0;
      for (std::size_t i = 0; i < objects.size(); ++i) {
        std::vector<ObserverEntry> want;
        // The map runs by rising connection id, so the comparison also fixes the order of the
        // observers within a batch's set.
        for (const auto& [id, c] : expected[i]) want.push_back({id, c});
        const auto got = sets[i];
        EXPECT_EQ(std::vector<ObserverEntry>(got.begin(), got.end()), want) << "object " << i;
        observed += want.size();
      }
      EXPECT_GT(observed, 0u);
      // Equal counts show that the batch neither asks a trap more often than the per-object calls
      // do nor skips questions they ask.
      for (std::size_t k = 0; k < traps.size(); ++k) EXPECT_EQ(traps[k]->asked, askedOnce[k]) << "trap " << k;
    });
  }

  uint32_t playerA = 0, playerB = 0;
};

using MMOInterest = InterestOverNetwork<MMOSpatialInterestManagement>;
using TrapInterest = InterestOverNetwork<TrapSpatialHashingInterestManagement>;

// Sight reaches one cell beyond a player's own, counted in cells and not in distance. B at x = 20
// is in cell 1, next to A's cell 0; at 31 it is in cell 2 and lost, until A at 16 enters cell 1.
TEST_F(MMOInterest, ObserversFollowThePlayersAcrossCells) {
  MoveServerPlayer(world.a, {1, 1, 0});
  MoveServerPlayer(world.b, {20, 1, 0});  // the neighbouring cell
  Settle();
  EXPECT_TRUE(Sees(world.a, playerB));
  EXPECT_TRUE(Sees(world.b, playerA));

  MoveServerPlayer(world.b, {31, 1, 0});  // two cells away: out of sight both ways
  Settle();
  EXPECT_FALSE(Sees(world.a, playerB));
  EXPECT_FALSE(Sees(world.b, playerA));
  EXPECT_TRUE(Sees(world.a, playerA)) << "the owner always observes its player";

  MoveServerPlayer(world.a, {16, 1, 0});  // A follows into B's neighbourhood
  Settle();
  EXPECT_TRUE(Sees(world.a, playerB));
  EXPECT_TRUE(Sees(world.b, playerA));

  // An object spawned far from everyone is seen by no one, until a player walks up to it.
  NetworkIdentity* crate = SpawnOnServer(rt::CrateTemplate(), {-100, -100, 0});
  Settle();
  EXPECT_FALSE(Sees(world.a, crate->netId()));
  EXPECT_EQ(ServerObject(crate->netId())->observers().size(), 0u);
  // The crate at -100 is in cell -7 on both axes. A arrives in cell (-7, -8), a neighbour, while B
  // is still at x = 31 and far off.
  MoveServerPlayer(world.a, {-95, -110, 0});
  Settle();
  EXPECT_TRUE(Sees(world.a, crate->netId()));
  EXPECT_FALSE(Sees(world.b, crate->netId()));
}

TEST_F(MMOInterest, RoyalGuardsAndPendingRolesAreSeenByTheirOwnerOnly) {
  MoveServerPlayer(world.a, {1, 1, 0});
  MoveServerPlayer(world.b, {2, 2, 0});  // the same cell
  Settle();
  // Shows that B did see A beforehand; without it, the check after the role change could pass
  // because B had never seen A at all.
  ASSERT_TRUE(Sees(world.b, playerA));

  world.server.In([&] { RoleOf(world.a)->role = INetworkRoleVisibility::kRoyalGuardRole; });
  Settle();
  EXPECT_FALSE(Sees(world.b, playerA));
  EXPECT_TRUE(Sees(world.a, playerA));
  EXPECT_TRUE(Sees(world.a, playerB)) << "the guard still sees the others";
  // Puts the same question to the rule directly, without waiting for a rebuild: the owner passes,
  // another player does not, and a null connection is refused.
  world.server.In([&] {
    EXPECT_FALSE(interest->OnCheckObserver(ServerPlayerOf(world.a), world.ServerConnectionOf(world.b)));
    EXPECT_TRUE(interest->OnCheckObserver(ServerPlayerOf(world.a), world.ServerConnectionOf(world.a)));
    EXPECT_FALSE(interest->OnCheckObserver(ServerPlayerOf(world.a), nullptr));
  });

  // Other roles are seen as usual; a pending role hides like a guard.
  world.server.In([&] { RoleOf(world.a)->role = 3; });
  Settle();
  EXPECT_TRUE(Sees(world.b, playerA));
  world.server.In([&] { RoleOf(world.b)->pending = true; });
  Settle();
  EXPECT_FALSE(Sees(world.a, playerB));
  world.server.In([&] { RoleOf(world.b)->pending = false; });
  Settle();
  EXPECT_TRUE(Sees(world.a, playerB));
}

TEST_F(MMOInterest, TrapsNeedBothTheCellTestAndTheTrapsConsent) {
  MoveServerPlayer(world.a, {1, 1, 0});
  MoveServerPlayer(world.b, {2, 2, 0});
  Settle();
  // The allowed set and the position are given before Spawn, so the first observers worked out for
  // the trap already follow them. At (5, 5) it shares the cell of both players, and only its own
  // consent tells them apart.
  NetworkIdentity* trap = world.server.In([&] {
    GameObject* go = NetworkManager::Instantiate(TrapTemplate());
    go->GetComponent<TestTrap>()->allowed = {world.ServerConnectionOf(world.a)->connectionId()};
    go->transform().SetPosition({5, 5, 0});
    NetworkServer::Spawn(go);
    return go->GetComponent<NetworkIdentity>();
  });
  Settle();
  EXPECT_TRUE(Sees(world.a, trap->netId()));
  EXPECT_FALSE(Sees(world.b, trap->netId()));
  // Allowed, but too far away.
  MoveServerPlayer(world.a, {100, 1, 0});
  Settle();
  // A is still in the allowed set, but x = 100 is cell 6 and the trap is in cell 0, so here the
  // cell test alone turns it away.
  EXPECT_FALSE(Sees(world.a, trap->netId()));
}

// The query answers by whole cells and does not measure distance. Around (20, 0) with radius 15,
// both A at x = 1 and B at x = 40 are farther than 15 away, yet their cells 0 and 2 are touched,
// so both are returned.
TEST_F(MMOInterest, QueryConnectionsReturnsTheReadyPlayersOfTheTouchedCells) {
  MoveServerPlayer(world.a, {1, 1, 0});
  MoveServerPlayer(world.b, {40, 1, 0});
  world.Tick(2);
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  std::vector<RemoteClient*> out;
  world.server.In([&] { interest->QueryConnections({0, 0, 0}, 5, out); });
  EXPECT_EQ(out, (std::vector<RemoteClient*>{connA}));
  world.server.In([&] { interest->QueryConnections({20, 0, 0}, 15, out); });  // cells 0 to 2
  EXPECT_EQ(out, (std::vector<RemoteClient*>{connA, connB}));

  // B leaves: between two rebuilds the index still has its entry, which is skipped, not read.
  world.b.In([] { NetworkClient::Shutdown(); });
  // Waits until the server itself has dropped B, since the client's shutdown takes some ticks to
  // arrive. The query that follows must then cope with an index built while B was there.
  ASSERT_TRUE(
      world.TickUntil([&] { return world.server.In([] { return NetworkServer::Connections().size() == 1; }); }));
  world.server.In([&] { interest->QueryConnections({20, 0, 0}, 15, out); });
  EXPECT_EQ(out, (std::vector<RemoteClient*>{connA}));

  world.server.In([] { NetworkServer::Shutdown(); });
  world.server.In([&] { interest->QueryConnections({0, 0, 0}, 5, out); });
  EXPECT_TRUE(out.empty());
  // The query above already answers with nothing once the server is down; the index itself goes in
  // the component's next update, hence this tick.
  world.Tick(1);
  EXPECT_EQ(interest->connectionQueryIndex, nullptr) << "dropped while the server is not active";
}

TEST_F(MMOInterest, TheBatchGivesEveryObjectItsPerObjectSet) { ExpectBatchAsPerObject(); }
// The same comparison under the trap variant, where A's guard role hides it from nobody, so the
// expected sets differ from those of the test above.
TEST_F(TrapInterest, TheBatchGivesEveryObjectItsPerObjectSet) { ExpectBatchAsPerObject(); }

TEST_F(TrapInterest, TheTrapVariantHasNoOwnerOnlyRule) {
  MoveServerPlayer(world.a, {1, 1, 0});
  MoveServerPlayer(world.b, {2, 2, 0});
  world.server.In([&] { RoleOf(world.a)->role = INetworkRoleVisibility::kRoyalGuardRole; });
  // The trap is spawned while it still refuses everyone and B is allowed afterwards, so B sees it
  // only once a later rebuild has asked again.
  NetworkIdentity* trap = SpawnOnServer(TrapTemplate(), {3, 3, 0});
  world.server.In(
      [&] { trap->GetComponent<TestTrap>()->allowed = {world.ServerConnectionOf(world.b)->connectionId()}; });
  Settle();
  EXPECT_TRUE(Sees(world.b, playerA)) << "a guard is seen under the trap variant";
  EXPECT_TRUE(Sees(world.b, trap->netId()));
  EXPECT_FALSE(Sees(world.a, trap->netId()));
  // Shows that the trap was really asked, so A's refusal above came from its rule, as A stands in
  // the same cell.
  EXPECT_GT(trap->GetComponent<TestTrap>()->asked, 0);
}

}  // namespace spatial_interest_test
