// The server's world view: an area's networked object is made from the registered template at its
// place and reaches a client; a template nobody registered is reported once and spawns nothing; a
// land rebuilt or removed on a running server takes its objects with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/replication/tests/ReplicationTestSupport.h"
#include "world/ServerWorldView.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace server_world_view_test {

using namespace world_test;
using platform::GameObject;
using platform::NetworkClient;
using platform::NetworkIdentity;
using platform::NetworkServer;

// Builds the object behind the template. The NetworkIdentity is what gives it a netId and lets
// TotemsAt find it among spawned objects, and the object's name has to stay "VillageTotem" because
// the tests search by it.
GameObject* MakeTotem() {
  GameObject* go = GameObject::Create("VillageTotem");
  go->AddComponent<NetworkIdentity>();
  return go;
}
// The asset id is derived from the same name the view is asked for, so the name here, in the
// factory and in the SpawnNetworkObject calls must change together.
const platform::SpawnTemplate kTotem{"VillageTotem", platform::NetworkManager::AssetIdFromName("VillageTotem"),
                                     &MakeTotem};

TEST(ServerWorldView, AnAreasObjectIsSpawnedFromItsTemplateAndAnUnknownOneIsReportedOnce) {
  auto hub = std::make_shared<platform::LoopbackNetwork>();
  rt::World net{[hub] { return std::make_shared<platform::LoopbackTransport>(hub); }};
  // Both peers register the same template before either starts, so the asset id stands for the
  // same object on the two sides.
  for (rt::Peer* p : {&net.server, &net.a}) p->manager->spawnPrefabs.push_back(kTotem);
  ServerWorldView* view = net.server.In([] { return GameObject::Create("World")->AddComponent<ServerWorldView>(); });
  net.server.In([&] {
    platform::LogCapture log;
    // The view exists before the server starts. A call at this point only logs, and the same call
    // after StartServer is the one that spawns.
    view->SpawnNetworkObject("VillageTotem", {4, -2.5f, 0});
    EXPECT_TRUE(log.Contains("not spawned: the server is not running"));
    EXPECT_EQ(platform::Service<IWorldView>::Get(), view) << "it is the server's world view";
  });
  ASSERT_TRUE(net.StartServer());
  net.StartClient(net.a);
  // The client has its hero before anything is spawned, so this covers an object reaching a player
  // who is already in the world.
  ASSERT_TRUE(net.TickUntil([&] { return rt::World::LocalHero(net.a) != nullptr; }));

  const uint32_t netId = net.server.In([&] {
    platform::LogCapture log;
    view->SpawnNetworkObject("VillageTotem", {4, -2.5f, 0});
    // The two calls name different places, so the second is not simply a repeat at one place. The
    // single log entry shows that the report goes by template name.
    view->SpawnNetworkObject("Jail", {0, 0, 0});
    view->SpawnNetworkObject("Jail", {1, 0, 0});
    EXPECT_EQ(log.Count("No spawnable template \"Jail\" is registered"), 1u);
    GameObject* totem = GameObject::Find("VillageTotem");
    EXPECT_EQ(GameObject::Find("Jail"), nullptr);
    // Returns 0 when no totem was made, and the assertion below then ends the test before the
    // client is searched for a meaningless id.
    return totem ? totem->GetComponent<NetworkIdentity>()->netId() : 0u;
  });
  ASSERT_NE(netId, 0u);
  // The spawn needs some ticks to cross the loopback, so the client is polled for the server's
  // netId.
  ASSERT_TRUE(net.TickUntil([&] { return net.a.In([&] { return NetworkClient::FindSpawned(netId) != nullptr; }); }));
  const platform::Vector3 at =
      net.a.In([&] { return NetworkClient::FindSpawned(netId)->gameObject().transform().position(); });
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.y, -2.5f);
}

// Every live totem the peer holds, by its x.
std::vector<float> TotemsAt(bool server) {
  std::vector<float> xs;
  const auto objects = server ? NetworkServer::SpawnedObjects() : NetworkClient::SpawnedObjects();
  for (NetworkIdentity* identity : objects)
    if (identity && identity->gameObject().name() == "VillageTotem")
      xs.push_back(identity->gameObject().transform().position().x);
  // Sorted so that the comparisons do not depend on the order in which a peer lists its objects.
  std::sort(xs.begin(), xs.end());
  return xs;
}

TEST(ServerWorldView, ARebuiltLandHoldsOneOfItsAreaObjectsAndARemovedLandNone) {
  auto hub = std::make_shared<platform::LoopbackNetwork>();
  rt::World net{[hub] { return std::make_shared<platform::LoopbackTransport>(hub); }};
  for (rt::Peer* p : {&net.server, &net.a}) p->manager->spawnPrefabs.push_back(kTotem);
  ServerWorldView* view = net.server.In([] { return GameObject::Create("World")->AddComponent<ServerWorldView>(); });
  ASSERT_TRUE(net.StartServer());
  net.StartClient(net.a);
  ASSERT_TRUE(net.TickUntil([&] { return rt::World::LocalHero(net.a) != nullptr; }));

  net.server.In([&] {
    namespace BM = KDR::DataModels::BaseModels;
    // Each land gets one pool 3 cells right of its centre, so "Home" at 0 yields a totem at x = 3
    // and "Far" at 100 one at x = 103.
    auto land = [](std::string name, int x) {
      BM::LandConfigStruct config = Land(std::move(name), {x, 0}, 0, 20, 0, 0, 0);
      config.areaConfigs = {SingleRule("pool", {x + 3, 0}, {1, 1}, SpawnAction::HEALING_POOL)};
      return config;
    };
    WorldManager* world = WorldManager::Instance();
    world->SetDefaultWorldConfig(World({land("Home", 0), land("Far", 100)}));
    world->InitializeMapData(false, 1);
    EXPECT_EQ(TotemsAt(true), (std::vector<float>{3, 103}));
    world->InitializeMapData(false, 2);  // a season's rebuild of the same lands
    EXPECT_EQ(TotemsAt(true), (std::vector<float>{3, 103})) << "one totem per pool, not a second beside it";
    EXPECT_EQ(view->SpawnedCount(), 2u);
    // This is exactly where the pool of "Far" already put its totem, so the count has to stay at
    // 2.
    view->SpawnNetworkObject("VillageTotem", {103, 0, 0});
    EXPECT_EQ(view->SpawnedCount(), 2u) << "the same object at the same place is not made twice";
    // Only the totem at 3 belongs to "Home". The one at 103 must survive, which shows that removal
    // goes by land and does not clear the whole view.
    world->RemoveLand("Home", false);
    EXPECT_EQ(TotemsAt(true), (std::vector<float>{103}));
  });
  EXPECT_TRUE(net.TickUntil([&] { return net.a.In([] { return TotemsAt(false) == std::vector<float>{103}; }); }))
      << "the client keeps only the remaining land's totem";
}

}  // namespace server_world_view_test
