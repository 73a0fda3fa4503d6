#pragma once
// A server and a client whose player objects are PlayerBehaviors with health, a contact collider
// and map counters, over the loopback transport; both sides know the centre, the war and the
// undead land. The client binds the fake UI and notice managers, which write to `log_`.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/replication/tests/ReplicationTestSupport.h"

#include "PlayerTestFakes.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerMap.h"
#include "platform/engine/Physics2D.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace chartest {

using namespace rt;
using platform::Vector2;

inline GameObject* MakePlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  go->AddComponent<chartest::FakeHealth>()->value = 100;
  go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
  return go;
}

// A server and one client that both know the centre, the war and the undead land.
class PlayerLoopback : public ::testing::Test {
 protected:
  PlayerLoopback() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    for (Peer* p : {&world_.server, &world_.a, &world_.b}) {
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
      const bool isClient = p != &world_.server;
      p->In([isClient] {
        for (auto [name, centre] :
             {std::pair{"CenterLand", platform::Vector2Int{0, 0}}, std::pair{"WarLand", platform::Vector2Int{400, 0}},
              std::pair{"UndeadLand", platform::Vector2Int{-400, 0}}})
          WorldManager::Instance()->GenerateNewLand(world_test::Land(name, centre, 4, 8, 8, 8, 4), centre, isClient, 1);
      });
    }
  }

  void SetUp() override {
    ASSERT_TRUE(world_.StartServer());
    world_.StartClient(world_.a);
    ASSERT_TRUE(world_.TickUntil([&] { return Local() && Local()->apiTokenInitialized; }));
    client_ = Local();
    server_ = world_.server.In([&]() -> PlayerBehavior* {
      NetworkIdentity* id = NetworkServer::FindSpawned(client_->netId());
      return id ? id->GetComponent<PlayerBehavior>() : nullptr;
    });
    ASSERT_NE(server_, nullptr);
    world_.a.In([&] {
      ui_ = std::make_unique<chartest::FakeUi>(log_);
      notices_ = std::make_unique<chartest::FakeNotices>(log_);
    });
  }
  void TearDown() override {
    world_.a.In([&] {
      ui_.reset();
      notices_.reset();
    });
  }

  PlayerBehavior* Local() {
    return world_.a.In([]() -> PlayerBehavior* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  Vector2 ServerPosition() {
    return world_.server.In([&] { return server_->Position2D(); });
  }
  std::string ServerLand() {
    return world_.server.In([&] {
      server_->UpdateLandData(false);
      const RuntimeLandData* land = server_->GetRuntimeLandData();
      return land ? std::string(land->LandName()) : std::string();
    });
  }
  // The commands of that player call the client has sent so far: what left it, whether or not the
  // server of this process serves the call (a hub made by any earlier test serves the features'
  // calls for the whole process).
  std::size_t SentCommands(std::string_view call) {
    const uint16_t id = platform::FunctionId(PlayerCallRegistry::RequirePlayerSignature(call));
    std::size_t count = 0;
    for (const auto& payload : TapTransport::Messages<platform::CommandMessage>(world_.a.tap->clientSent)) {
      platform::NetworkReader reader(payload);
      if (reader.Read<platform::CommandMessage>().functionHash == id) ++count;
    }
    return count;
  }
  // Sends through the client's own wrapper and waits for the server's answer to settle.
  template <class F>
  void Ask(F request) {
    world_.a.In([&] { request(*client_, client_->GetApiToken()); });
    world_.Tick(60);
  }

  World world_;
  PlayerBehavior* client_ = nullptr;
  PlayerBehavior* server_ = nullptr;
  CallLog log_;
  std::unique_ptr<chartest::FakeUi> ui_;
  std::unique_ptr<chartest::FakeNotices> notices_;
};

}  // namespace chartest
