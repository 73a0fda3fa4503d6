#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/ConnectionGrid.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/transport/LoopbackTransport.h"

namespace connection_grid_test {

using namespace platform;

constexpr int32_t kEdge = 2147483646;  // the outermost cell whose neighbours still exist

// A server with `count` connections over loopback, in its own engine context.
class ServerWithConnections : public ::testing::Test {
 protected:
  void Connect(int count) {
    ASSERT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(hub), 0));
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_shared<LoopbackTransport>(hub));
      clients.back()->ClientConnect("127.0.0.1", NetworkServer::port());
    }
    NetworkServer::NetworkEarlyUpdate();
    connections = NetworkServer::Connections();
    ASSERT_EQ(connections.size(), static_cast<std::size_t>(count));
  }
  void TearDown() override { NetworkServer::Shutdown(); }

  // The connection ids the grid answers around `cell`, in the order visited.
  static std::vector<int> Around(ConnectionGrid& grid, Vector2Int cell) {
    std::vector<int> ids;
    grid.ForEachAround(cell, [&](int id, RemoteClient* c) {
      EXPECT_EQ(c->connectionId(), id);
      ids.push_back(id);
    });
    return ids;
  }

  Engine engine{EngineOptions{"grid", true, -1}};
  EngineScope scope{engine};
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  std::vector<std::shared_ptr<LoopbackTransport>> clients;
  std::vector<RemoteClient*> connections;
};

// The table's blocks answer by connection id, so that a set read around a cell is sorted already;
// the searched layout column by column. Both answer the same connections.
TEST_F(ServerWithConnections, AnswersTheThreeByThreeBlockByIdInATableAndColumnByColumnWhenSearched) {
  Connect(6);
  // Connection k (0-based) sits in cells[k]; the expectations name connections by that index.
  const Vector2Int cells[] = {{0, 0}, {1, 1}, {-1, 0}, {1, -1}, {2, 2}, {0, 0}};
  struct Case {
    Vector2Int at;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{0, 0}, {2, 0, 5, 3, 1}},  // searched: x-major, one cell's connections in the order added
      {{1, 1}, {0, 5, 1, 4}},    {{3, 3}, {4}}, {{-2, 0}, {2}}, {{5, 5}, {}}, {{0, -3}, {}},
  };
  // A far connection makes the box of cells too wide for a table: the searched layout must agree.
  for (const bool sparse : {false, true}) {
    ConnectionGrid grid;
    for (std::size_t k = 0; k < std::size(cells); ++k) grid.Add(cells[k], connections[k]);
    grid.Add({3, 3}, nullptr);  // ignored
    if (sparse) grid.Add({kEdge, -kEdge}, connections[4]);
    grid.Build();
    EXPECT_EQ(grid.dense(), !sparse);
    for (const Case& c : cases) {
      std::vector<int> expected;
      for (int k : c.expected) expected.push_back(connections[static_cast<std::size_t>(k)]->connectionId());
      if (!sparse) std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Around(grid, c.at), expected) << "around (" << c.at.x << ", " << c.at.y << "), sparse " << sparse;
    }
  }
  // Added out of id order, the table still answers by id.
  ConnectionGrid reversed;
  for (std::size_t k = std::size(cells); k-- > 0;) reversed.Add(cells[k], connections[k]);
  reversed.Build();
  ASSERT_TRUE(reversed.dense());
  for (const Case& c : cases) {
    std::vector<int> expected;
    for (int k : c.expected) expected.push_back(connections[static_cast<std::size_t>(k)]->connectionId());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Around(reversed, c.at), expected) << "around (" << c.at.x << ", " << c.at.y << "), added in reverse";
  }
}

TEST_F(ServerWithConnections, CellsAtTheEdgesOfTheRangeAndAnEmptyGrid) {
  Connect(2);
  ConnectionGrid grid;
  EXPECT_TRUE(Around(grid, {0, 0}).empty()) << "never built";
  grid.Add({kEdge, kEdge}, connections[0]);
  grid.Add({-kEdge, -kEdge}, connections[1]);
  grid.Build();
  EXPECT_FALSE(grid.dense());
  EXPECT_EQ(Around(grid, {kEdge + 1, kEdge + 1}), (std::vector<int>{connections[0]->connectionId()}));
  EXPECT_EQ(Around(grid, {-kEdge - 1, -kEdge}), (std::vector<int>{connections[1]->connectionId()}));
  EXPECT_TRUE(Around(grid, {0, 0}).empty());
  grid.Clear();
  grid.Build();
  EXPECT_EQ(grid.size(), 0u);
  EXPECT_TRUE(Around(grid, {kEdge, kEdge}).empty());
}

TEST_F(ServerWithConnections, ConnectionsTheServerDroppedAreSkippedAfterTheGridWasBuilt) {
  Connect(3);
  ConnectionGrid grid;
  for (RemoteClient* c : connections) grid.Add({0, 0}, c);
  grid.Build();
  const int first = connections[0]->connectionId(), last = connections[2]->connectionId();
  const uint64_t changes = NetworkServer::connectionChanges();
  clients[1]->ClientDisconnect();
  NetworkServer::NetworkEarlyUpdate();
  ASSERT_EQ(NetworkServer::Connections().size(), 2u);
  EXPECT_NE(NetworkServer::connectionChanges(), changes);
  EXPECT_EQ(Around(grid, {0, 0}), (std::vector<int>{first, last}));

  // A shut-down server has no connections: nothing of the old grid is handed on.
  NetworkServer::Shutdown();
  EXPECT_TRUE(Around(grid, {0, 0}).empty());
}

// A grid told that its connections were live at a count of changes checks them again only once the
// count moves on.
TEST_F(ServerWithConnections, AGridOfLiveConnectionsIsCheckedOnlyOnceTheServersConnectionsChange) {
  Connect(3);
  ConnectionGrid grid;
  for (RemoteClient* c : connections) grid.Add({0, 0}, c);
  grid.Build();
  grid.AllLiveAt(NetworkServer::connectionChanges());
  const int first = connections[0]->connectionId(), second = connections[1]->connectionId(),
            last = connections[2]->connectionId();
  EXPECT_EQ(Around(grid, {1, -1}), (std::vector<int>{first, second, last}));
  clients[1]->ClientDisconnect();
  NetworkServer::NetworkEarlyUpdate();
  EXPECT_EQ(Around(grid, {1, -1}), (std::vector<int>{first, last}));
}

// A batch of reads checks the connections once, up front: one dropped before the check is skipped
// by every read after it.
TEST_F(ServerWithConnections, CheckedReadsSkipWhatTheCheckDropped) {
  Connect(3);
  ConnectionGrid grid;
  const Vector2Int cells[] = {{0, 0}, {1, 0}, {5, 5}};
  for (std::size_t k = 0; k < 3; ++k) grid.Add(cells[k], connections[k]);
  grid.Build();
  const int first = connections[0]->connectionId(), second = connections[1]->connectionId();
  auto checkedAround = [&](Vector2Int cell) {
    std::vector<int> ids;
    grid.ForEachAroundChecked(cell, [&](int id, RemoteClient*) { ids.push_back(id); });
    return ids;
  };
  grid.CheckConnections();
  EXPECT_EQ(checkedAround({0, 0}), (std::vector<int>{first, second}));
  EXPECT_EQ(checkedAround({5, 4}), (std::vector<int>{connections[2]->connectionId()}));

  clients[1]->ClientDisconnect();
  NetworkServer::NetworkEarlyUpdate();
  ASSERT_EQ(NetworkServer::Connections().size(), 2u);
  grid.CheckConnections();
  EXPECT_EQ(checkedAround({0, 0}), (std::vector<int>{first}));
  EXPECT_EQ(checkedAround({2, 0}), (std::vector<int>{}));
  EXPECT_EQ(Around(grid, {1, 1}), (std::vector<int>{first})) << "the plain read agrees";

  ConnectionGrid empty;
  empty.CheckConnections();
  bool visited = false;
  empty.ForEachAroundChecked({0, 0}, [&](int, RemoteClient*) { visited = true; });
  EXPECT_FALSE(visited) << "never built";
}

// ---- components found once ----

class RuleA : public Component {};
class RuleB : public Component {};
class Unrelated : public Component {};

TEST(NetworkIdentityCachedComponent, FollowsComponentsAddedAndRemoved) {
  Engine engine{EngineOptions{"cached", true, -1}};
  EngineScope scope(engine);
  GameObject* go = GameObject::Create("Object");
  auto* identity = go->AddComponent<NetworkIdentity>();
  EXPECT_EQ(identity->CachedComponent<RuleA>(), nullptr);
  EXPECT_EQ(identity->CachedComponent<NetworkIdentity>(), identity);

  auto* a = go->AddComponent<RuleA>();
  EXPECT_EQ(identity->CachedComponent<RuleA>(), a) << "added after a miss was kept";
  EXPECT_EQ(identity->CachedComponent<RuleB>(), nullptr);
  go->AddComponent<Unrelated>();
  EXPECT_EQ(identity->CachedComponent<RuleA>(), a);

  // Removing one and adding another keeps the count: the new last component shows the change.
  DestroyImmediate(a);
  auto* b = go->AddComponent<RuleB>();
  EXPECT_EQ(identity->CachedComponent<RuleA>(), nullptr);
  EXPECT_EQ(identity->CachedComponent<RuleB>(), b);

  // The last component removed and another added in its place.
  DestroyImmediate(b);
  auto* again = go->AddComponent<RuleA>();
  EXPECT_EQ(identity->CachedComponent<RuleB>(), nullptr);
  EXPECT_EQ(identity->CachedComponent<RuleA>(), again);
  EXPECT_EQ(identity->CachedComponent<RuleA>(), go->GetComponent<RuleA>());
}

}  // namespace connection_grid_test
