/*
 * Brings up the server, registers the player from one client and waits until that client's player
 * object holds an API token. The settings and player templates go in before the login, because the
 * spawn on each side needs them. Each side lives in its own context, so objects are reached
 * through LogicWorld::In with the matching one.
 */
#pragma once
// A real server with its data hub and one client logged in as "ann" over the loopback transport,
// with both sides' objects of that player at hand.
#include <gtest/gtest.h>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "server/tests/LoginTestWorld.h"

namespace own_player {

using namespace login_test;

inline constexpr const char* kAccount = "ann_s1";
inline constexpr const char* kSalt = "Zq8!vR2p";

inline platform::GameObject* MakePlayer() {
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  return go;
}

inline platform::SpawnTemplate PlayerTemplate() {
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakePlayer};
}

class OwnPlayerWorld : public ::testing::Test {
 protected:
  OwnPlayerWorld() : world("loopback") {
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      world.hub->walletPassCodeIterations = 1;
      world.serverNetwork->playerPrefab = PlayerTemplate();
    });
    world.StartServer();
    Client& c = world.AddClient();
    client = &c;
    LogicWorld::In(*c.context, [&] { c.network->playerPrefab = PlayerTemplate(); });
    world.Login(c, "ann", "secret", BM::LoginType::Register);
    // EXPECT_TRUE does not stop the constructor, so a failed login still reaches the tests.
    EXPECT_TRUE(world.TickUntil([&] {
      PlayerBehavior* p = Local();
      return p && p->GetApiToken() != 0;
    }));
    // Takes the first connection that has an identity, which is enough with a single client. It
    // stays null when there is none, so tests assert it first.
    server = LogicWorld::In(*world.server, []() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (connection->identity()) return connection->identity()->GetComponent<PlayerBehavior>();
      return nullptr;
    });
  }
  // Null until the client's player has spawned, which is why the wait above checks the pointer
  // before the token.
  PlayerBehavior* Local() {
    return LogicWorld::In(*client->context, []() -> PlayerBehavior* {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }

  platform::LogCapture log;
  LoginWorld world;
  Client* client = nullptr;
  PlayerBehavior* server = nullptr;
};

}  // namespace own_player
