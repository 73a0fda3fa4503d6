// The server's world view: an area's networked object is made from the registered template at its
// place and reaches a client; a template nobody registered is reported once and spawns nothing.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/replication/tests/ReplicationTestSupport.h"
#include "world/ServerWorldView.h"
#include "world/tests/WorldTestSupport.h"

namespace server_world_view_test {

using namespace world_test;
using platform::GameObject;
using platform::NetworkClient;
using platform::NetworkIdentity;
using platform::NetworkServer;

GameObject* MakeTotem() {
  GameObject* go = GameObject::Create("VillageTotem");
  go->AddComponent<NetworkIdentity>();
  return go;
}
const platform::SpawnTemplate kTotem{"VillageTotem", platform::NetworkManager::AssetIdFromName("VillageTotem"),
                                     &MakeTotem};

TEST(ServerWorldView, AnAreasObjectIsSpawnedFromItsTemplateAndAnUnknownOneIsReportedOnce) {
  auto hub = std::make_shared<platform::LoopbackNetwork>();
  rt::World net{[hub] { return std::make_shared<platform::LoopbackTransport>(hub); }};
  for (rt::Peer* p : {&net.server, &net.a}) p->manager->spawnPrefabs.push_back(kTotem);
  ServerWorldView* view = net.server.In([] { return GameObject::Create("World")->AddComponent<ServerWorldView>(); });
  net.server.In([&] {
    platform::LogCapture log;
    view->SpawnNetworkObject("VillageTotem", {4, -2.5f, 0});
    EXPECT_TRUE(log.Contains("not spawned: the server is not running"));
    EXPECT_EQ(platform::Service<IWorldView>::Get(), view) << "it is the server's world view";
  });
  ASSERT_TRUE(net.StartServer());
  net.StartClient(net.a);
  ASSERT_TRUE(net.TickUntil([&] { return rt::World::LocalHero(net.a) != nullptr; }));

  const uint32_t netId = net.server.In([&] {
    platform::LogCapture log;
    view->SpawnNetworkObject("VillageTotem", {4, -2.5f, 0});
    view->SpawnNetworkObject("Jail", {0, 0, 0});
    view->SpawnNetworkObject("Jail", {1, 0, 0});
    EXPECT_EQ(log.Count("No spawnable template \"Jail\" is registered"), 1u);
    GameObject* totem = GameObject::Find("VillageTotem");
    EXPECT_EQ(GameObject::Find("Jail"), nullptr);
    return totem ? totem->GetComponent<NetworkIdentity>()->netId() : 0u;
  });
  ASSERT_NE(netId, 0u);
  ASSERT_TRUE(net.TickUntil([&] { return net.a.In([&] { return NetworkClient::FindSpawned(netId) != nullptr; }); }));
  const platform::Vector3 at =
      net.a.In([&] { return NetworkClient::FindSpawned(netId)->gameObject().transform().position(); });
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.y, -2.5f);
}

}  // namespace server_world_view_test
