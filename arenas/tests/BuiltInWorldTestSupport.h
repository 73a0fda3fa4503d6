#pragma once
// A real server on the built-in world and tables (resources/) with its clients over the loopback
// transport, each client building its lands from the configuration the server sends at log-in;
// what the tests do with its players and villages: log in, place them where the server's teleports
// would, stand up the mob pools and the season's villages.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "arenas/tests/ConnectedPlayers.h"
#include "clans/BuildingTemplates.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Environment.h"
#include "platform/physics2d/TriggerContacts.h"
#include "server/tests/LoginTestWorld.h"
#include "world/ServerWorld.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace built_in_world_test {

using namespace login_test;

inline std::string Text(platform::Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// The resources of the source tree, which the scratch contexts do not point at.
inline std::string BuiltInResources() { return platform::Environment().resourcesPath(); }

class BuiltInWorld : public ::testing::Test {
 protected:
  BuiltInWorld() {
    world.clock() = DateTime(2024, 3, 5, 9, 0, 0, 0, platform::DateTimeKind::Utc).ToLocalTime();
    LogicWorld::In(*world.server, [&] {
      platform::Engine::Current().environment().SetResourcesPath(BuiltInResources());
      BM::DataHolder::Instance().Init(false);
      std::string error;
      const auto config =
          ServerWorld::ReadConfig(BuiltInResources() + "/" + std::string(ServerWorld::kConfigFile), error);
      ASSERT_NE(config, nullptr) << error;
      ServerWorld* served = ServerWorld::Create(config);
      served->InitializeMapData(false, world.hub->serverConfig->seasonId);
      ASSERT_FALSE(served->WorldHashText().empty());
      // The characters find what stands in reach through the trigger contacts, as on a server.
      platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
      world.hub->serverConfig->startSeasonDate = "2024-03-01T00:00:00.000Z";
      auto game = std::make_shared<BM::GameDataConfig>();
      game->arenaCost = 0;
      // The duel below 80 arena points, which a new player holds 10 of.
      game->minTrophyRequire = 10;
      game->minPlayerArenaRequire = 80;
      world.hub->SetGameDataConfig(game);
    });
    world.StartServer();
  }

  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  static PlayerBehavior* ServerPlayer(const std::string& name) { return arena_test::ConnectedPlayer(name); }

  // A new player, through the whole login initialisation: the client builds the server's world.
  // Its account on this server is `user` + "_s1".
  Client& LogIn(const std::string& user) {
    Client& c = world.AddClient("device-" + user);
    LogicWorld::In(*c.context, [&] {
      c.network->spawnPrefabs = {ArenaBehavior::Template(), ArenaBehavior::ClanWarTemplate()};
      platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    });
    world.Login(c, user, "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    EXPECT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*c.context, [&] { return c.session->IsLoginInitCompleted(); }); }, 90 * 60))
        << LogicWorld::In(*c.context, [&] { return c.session->LoginInitFailReason(); });
    OnServer([&] { world.hub->RegisterPlayerBehavior(user + "_s1", ServerPlayer(user + "_s1")); });
    return c;
  }
  // The server moves the player, as its teleports do, and the client takes the placement.
  void MoveTo(Client& c, const std::string& account, std::string_view land, platform::Vector2 at) {
    OnServer([&] {
      ASSERT_TRUE(ServerPlayer(account)->TeleportToLand(platform::Str(std::string(land)), platform::Str(""), at, true,
                                                        PlayerBehavior::TeleportMode::Normal, 0, false));
    });
    ASSERT_TRUE(world.TickUntil([&] {
      const platform::Vector2 mine =
          LogicWorld::In(*c.context, [&] { return LoginWorld::LocalPlayer(c)->Position2D(); });
      return (mine - at).magnitude() < 0.5f;
    })) << "the client stands where the server put it: client at "
        << LogicWorld::In(*c.context, [&] { return Text(LoginWorld::LocalPlayer(c)->Position2D()); }) << ", server at "
        << OnServer([&] { return Text(ServerPlayer(account)->Position2D()); }) << " land "
        << LogicWorld::In(*c.context, [&] { return LoginWorld::LocalPlayer(c)->landId.str(); });
    world.Tick(10);
  }
  // On the server: the mob and building pools, the mob manager, and the season's villages, each held
  // by its orc clan with its main hall.
  void StandUpVillages() {
    std::vector<platform::Ref<NetworkPools>> pools = MobTemplates::CreatePools(MobTemplates::LoadKinds());
    for (auto& pool : BuildingTemplates::CreatePools()) pools.push_back(pool);
    NetworkPoolManager::Create(std::move(pools));
    platform::GameObject::Create("MobManager")->AddComponent<MobManager>();
    world.hub->InitClanVillage();
  }
  // The area the player stands in, as its side's world sees it.
  static std::string AreaIdOf(PlayerBehavior& p) {
    p.UpdateLandData(false);
    const RuntimeAreaController* area = p.GetRuntimeAreaController();
    return area ? area->Id().str() : std::string();
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
};

}  // namespace built_in_world_test
