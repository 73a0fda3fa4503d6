#include <gtest/gtest.h>

#include "platform/replication/tests/ReplicationTestSupport.h"
#include "world/tests/MapViewTestSupport.h"
#include "world/view/MapBehavior.h"

namespace map_behavior_test {

using namespace world_test;
using platform::NetworkClient;
using platform::NetworkIdentity;
using platform::NetworkServer;

const platform::SpawnTemplate kChunk{"MapBehavior", platform::NetworkManager::AssetIdFromName("MapBehavior"),
                                     &MapBehavior::CreateObject};

// A server and a client over the loopback transport; the client shows a land of radius 13 around
// the origin with its camera at (-5, -5), so the chunk at (-10, -10) lies in view.
class Chunks : public ::testing::Test {
 protected:
  Chunks() {
    for (rt::Peer* p : {&net_.server, &net_.a, &net_.b}) p->manager->spawnPrefabs.push_back(kChunk);
    net_.a.In([&] {
      platform::Screen::SetResolution(1080, 1920);
      auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
      camera->orthographicSize = 11;
      camera->transform().SetPosition({-5, -5, -10});
      GameObject* go = GameObject::Create("MapManager");
      view_ = go->AddComponent<MapManager>();
      broken_ = std::make_unique<BrokenTiles>();
    });
    EXPECT_TRUE(net_.StartServer());
    net_.StartClient(net_.a);
    EXPECT_TRUE(net_.TickUntil([&] { return rt::World::LocalHero(net_.a) != nullptr; }));
  }
  ~Chunks() override {
    net_.a.In([&] { broken_.reset(); });
  }

  void BuildClientWorld() {
    net_.a.In([&] {
      WorldManager* world = WorldManager::Instance();
      world->SetDefaultWorldConfig(World({Land("Home", {0, 0}, 2, 3, 3, 3, 2)}));
      world->InitializeMapData(true, 3);
      view_->LoadMapTile();
    });
    net_.Tick();
  }
  // The client's tile at the cell, turned into that kind at full health.
  void SetKind(Vector2Int cell, BM::MapType type) {
    net_.a.In([&] { WorldManager::Existing()->GetTileLand(cell)->SetMapType(cell, type); });
  }
  // Inside the client's context: the client's tile at the cell takes that health.
  static void Damage(Vector2Int cell, int32_t health) {
    WorldManager::Existing()->GetTileLand(cell)->SetTileHealth(cell, health);
  }
  const BM::MapData* Tile(Vector2Int cell) {
    return net_.a.In([&] { return WorldManager::Existing()->GetMapData(cell); });
  }
  int32_t Health(Vector2Int cell) { return Tile(cell)->health; }
  std::string Shown(Vector2Int cell) {
    return net_.a.In([&] {
      MapObject* tile = view_->GetMapObject(cell.x, cell.y);
      return tile ? tile->spriteName : std::string("(none)");
    });
  }

  // Made and spawned on the server with these entries.
  MapBehavior* SpawnChunk(Vector2Int origin, std::map<Vector2Int, int16_t> entries) {
    return net_.server.In([&] {
      GameObject* go = platform::NetworkManager::Instantiate(kChunk);
      go->transform().SetPosition({static_cast<float>(origin.x), static_cast<float>(origin.y), 0});
      MapBehavior* chunk = go->GetComponent<MapBehavior>();
      for (const auto& [cell, health] : entries) chunk->changedMapDatas.Set(cell, health);
      EXPECT_TRUE(NetworkServer::Spawn(go));
      return chunk;
    });
  }
  MapBehavior* ClientCopy(const MapBehavior* chunk) {
    const uint32_t netId = net_.server.In([&] { return chunk->netId(); });
    return net_.a.In([&]() -> MapBehavior* {
      NetworkIdentity* id = NetworkClient::FindSpawned(netId);
      return id ? id->GetComponent<MapBehavior>() : nullptr;
    });
  }
  template <class F>
  void OnServer(F f) {
    net_.server.In(f);
  }
  bool Arrives(const MapBehavior* chunk) {
    return net_.TickUntil([&] { return ClientCopy(chunk) != nullptr; }) && (net_.Tick(), true);
  }

  std::shared_ptr<platform::LoopbackNetwork> hub_ = std::make_shared<platform::LoopbackNetwork>();
  rt::World net_{[this] { return std::make_shared<platform::LoopbackTransport>(hub_); }};
  MapManager* view_ = nullptr;
  std::unique_ptr<BrokenTiles> broken_;
};

TEST_F(Chunks, EntriesAndTheirChangesReachTheClientsTiles) {
  BuildClientWorld();
  SetKind({-1, -1}, BM::MapType::Wheat);
  SetKind({-5, -3}, BM::MapType::Rock);
  SetKind({-2, -2}, BM::MapType::Grass);
  MapBehavior* chunk = SpawnChunk({-10, -10}, {{{-1, -1}, 0}, {{-5, -3}, 40}});
  ASSERT_TRUE(Arrives(chunk));
  EXPECT_EQ(Health({-1, -1}), 0);
  EXPECT_EQ(Shown({-1, -1}), "Wheat6");
  EXPECT_EQ(broken_->at, std::vector<Vector3>{Vector3(-1, -1, 0)}) << "the broken effect, once";
  EXPECT_EQ(Health({-5, -3}), 40);
  EXPECT_EQ(Shown({-5, -3}), "Rock5");

  OnServer([&] {
    chunk->changedMapDatas.Set({-5, -3}, 100);  // set
    chunk->changedMapDatas.Set({-2, -2}, 5);    // add
    chunk->changedMapDatas.Remove({-1, -1});    // restored
  });
  ASSERT_TRUE(net_.TickUntil([&] { return Health({-1, -1}) == 200; }));
  EXPECT_EQ(Health({-5, -3}), 100);
  EXPECT_EQ(Health({-2, -2}), 5);
  EXPECT_EQ(Shown({-1, -1}), "Wheat0");
  EXPECT_EQ(Shown({-2, -2}), "Grass5");
}

TEST_F(Chunks, AClearRestoresEveryTileItEmptied) {
  BuildClientWorld();
  SetKind({-5, -3}, BM::MapType::Rock);
  SetKind({-2, -2}, BM::MapType::Grass);
  MapBehavior* chunk = SpawnChunk({-10, -10}, {{{-5, -3}, 40}, {{-2, -2}, 5}});
  ASSERT_TRUE(Arrives(chunk));
  // Damage the client holds outside the chunk, at the cell a clear names, and beside it.
  net_.a.In([&] {
    Damage({0, 0}, 9);
    Damage({3, 3}, 7);
  });
  OnServer([&] { chunk->changedMapDatas.Clear(); });
  ASSERT_TRUE(net_.TickUntil([&] { return Health({-5, -3}) == 300; }));
  EXPECT_EQ(Health({-2, -2}), 100);
  EXPECT_EQ(Shown({-5, -3}), "Rock0");
  EXPECT_EQ(Health({0, 0}), 9) << "another chunk's cell";
  EXPECT_EQ(Health({3, 3}), 7);
}

TEST_F(Chunks, ArrivalRestoresTilesTheServerRestoredMeanwhile) {
  BuildClientWorld();
  SetKind({-5, -3}, BM::MapType::Rock);
  SetKind({-3, -4}, BM::MapType::Wheat);
  MapBehavior* chunk = SpawnChunk({-10, -10}, {{{-5, -3}, 40}});
  ASSERT_TRUE(Arrives(chunk));

  // Out of range: the client's copy goes, and the restoration on the server reaches nobody.
  OnServer([&] { NetworkServer::UnSpawn(&chunk->gameObject()); });
  ASSERT_TRUE(net_.TickUntil([&] { return ClientCopy(chunk) == nullptr; }));
  OnServer([&] { chunk->changedMapDatas.Remove({-5, -3}); });
  net_.a.In([&] { Damage({-3, -4}, 10); });  // a predicted hit the server never made
  net_.a.In([&] { Damage({4, 4}, 11); });    // in another chunk, which stays away
  EXPECT_EQ(Health({-5, -3}), 40);

  OnServer([&] { EXPECT_TRUE(NetworkServer::Spawn(&chunk->gameObject())); });
  ASSERT_TRUE(Arrives(chunk));
  EXPECT_EQ(Health({-5, -3}), 300);
  EXPECT_EQ(Health({-3, -4}), 200);
  EXPECT_EQ(Shown({-3, -4}), "Wheat0");
  EXPECT_EQ(Health({4, 4}), 11);
}

TEST_F(Chunks, AChunkBeforeTheWorldIsTakenOverByTheWorldBuild) {
  MapBehavior* chunk = SpawnChunk({-10, -10}, {{{-5, -3}, 40}, {{-1, -9}, 0}});
  ASSERT_TRUE(Arrives(chunk));  // no world yet: nothing to change
  BuildClientWorld();
  EXPECT_EQ(Health({-5, -3}), 40);
  EXPECT_EQ(Health({-1, -9}), 0);
}

TEST_F(Chunks, AHugeChunkSideVisitsOnlyTheLandsCells) {
  // The side comes from the server's configuration; the land holds 27 x 27 cells.
  net_.a.In([&] {
    WorldManager* world = WorldManager::Instance();
    auto config = World({Land("Home", {0, 0}, 2, 3, 3, 3, 2)});
    config->mapBehaviorSize = 0x7FFFFFFF;
    world->SetDefaultWorldConfig(config);
    world->InitializeMapData(true, 3);
    Damage({-13, 13}, 1);
  });
  MapBehavior* chunk = SpawnChunk({-20, -20}, {});
  ASSERT_TRUE(Arrives(chunk));
  EXPECT_EQ(Health({-13, 13}), BM::MapData::DefaultHealthOf(Tile({-13, 13})->mapType));
}

}  // namespace map_behavior_test

namespace map_behavior_test {

// The server's own chunks: one per chunk square of each land, under origins that are multiples of
// the side, spawned to the clients; a hit the land records reaches the client's tile through them,
// and a reset takes them off the network.
TEST_F(Chunks, TheServersLandsGetOneSpawnedChunkPerSquareAndAHitReachesTheClient) {
  BuildClientWorld();
  SetKind({-1, -1}, BM::MapType::Wheat);
  const std::size_t spawnedBefore = net_.a.In([] { return NetworkClient::SpawnedCount(); });
  std::size_t chunks = 0;
  OnServer([&] {
    WorldManager* world = WorldManager::Instance();
    world->SetDefaultWorldConfig(World({Land("Home", {0, 0}, 2, 3, 3, 3, 2)}));
    world->InitializeMapData(false, 3);
    world->GenerateNetworkObjects(false);
    world->GenerateNetworkObjects(false);  // a second call adds nothing
    RuntimeLandData* land = world->GetLandData(Vector2Int{0, 0});
    ASSERT_NE(land, nullptr);
    chunks = land->NetworkMapBehaviors().size();
    // The land spans -13..13: the squares start at -20, -10, 0 and 10 on each axis.
    EXPECT_EQ(chunks, 16u);
    for (const auto& [origin, chunk] : land->NetworkMapBehaviors()) {
      EXPECT_EQ(origin.x % 10, 0);
      EXPECT_EQ(origin.y % 10, 0);
    }
    for (const Vector2Int cell : {Vector2Int{-13, -13}, Vector2Int{0, 0}, Vector2Int{13, 13}, Vector2Int{-1, -1}})
      EXPECT_NE(land->GetMapBehavior(cell), nullptr) << cell.x << "," << cell.y;
    land->GetMapBehavior({-1, -1})->changedMapDatas.Set({-1, -1}, 0);
  });
  ASSERT_TRUE(net_.TickUntil([&] { return Health({-1, -1}) == 0; }));
  EXPECT_GT(net_.a.In([] { return NetworkClient::SpawnedCount(); }), spawnedBefore);

  OnServer([&] {
    RuntimeLandData* land = WorldManager::Instance()->GetLandData(Vector2Int{0, 0});
    land->Reset(false);
    EXPECT_TRUE(land->NetworkMapBehaviors().empty());
  });
  EXPECT_TRUE(net_.TickUntil([&] { return net_.a.In([] { return NetworkClient::SpawnedCount(); }) == spawnedBefore; }));
  (void)chunks;
}

}  // namespace map_behavior_test
