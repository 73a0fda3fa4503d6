// The dedicated server's scene as its main builds it: every port the game's code calls is either
// bound by the server's composition or named in apps/tests/ServerPorts.h with the reason it is
// not, and a server's kind and settings bind the providers that only they call for.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "apps/tests/CalledPorts.h"
#include "apps/tests/ServerPorts.h"
#include "apps/tests/ServerSceneRun.h"
#include "data/ports/IDataHub.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobTemplates.h"
#include "platform/records/Json.h"
#include "platform/testing/ScratchFolder.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapBehavior.h"

namespace server_wiring_test {

namespace fs = std::filesystem;
using server_ports::Kind;
using server_scene_test::ServerSceneRun;

const server_ports::Port* Find(std::string_view name) {
  for (const auto& port : server_ports::All())
    if (port.name == name) return &port;
  return nullptr;
}

TEST(ServerWiring, EveryPortIsBoundOrLeftUnboundForItsReason) {
  platform::testing::ScratchFolder data("server-wiring");
  ServerSceneRun server(data.path());
  ASSERT_TRUE(server.Start()) << "the server did not announce its port";
  server.In([&] {
    for (const auto& port : server_ports::All()) {
      switch (port.kind) {
        case Kind::Always: EXPECT_TRUE(port.bound()) << port.name << " has no provider on the server"; break;
        case Kind::Unbound:
          EXPECT_FALSE(port.bound()) << port.name << " is bound: it is no longer one the server leaves out";
          EXPECT_FALSE(port.why.empty()) << port.name;
          break;
        case Kind::Conditional: EXPECT_FALSE(port.why.empty()) << port.name; break;
      }
    }
  });
  EXPECT_FALSE(server.log.Contains("No world to serve"));
}

// The code's own calls, outside tests: a port called anywhere is in the list, and the list names
// nothing the code no longer calls.
TEST(ServerWiring, TheListNamesEveryPortTheCodeCalls) {
  ASSERT_TRUE(fs::exists(called_ports::SourceRoot() / "apps" / "common" / "ServerComposition.cpp"))
      << called_ports::SourceRoot();
  const std::set<std::string> called = called_ports::PortsTheCodeCalls();
  ASSERT_FALSE(called.empty());
  for (const std::string& port : called)
    EXPECT_TRUE(Find(port)) << port << " is called but ServerPorts.h does not say whether the server binds it";
  for (const auto& port : server_ports::All())
    EXPECT_TRUE(called.count(std::string(port.name))) << port.name << " is listed but no code calls it";
}

// A server's kind in the static server table (GAME_SERVER_INDEX) and its settings decide the
// conditional providers.
TEST(ServerWiring, AServersKindAndSettingsBindTheirOwnProviders) {
  // A season begun yesterday, whose first days hold the final war's game event; the war prepares
  // until a siege far ahead.
  const platform::DateTime now = platform::DateTime::UtcNow();
  const std::string yesterday = platform::DateTimeToIso(now.AddDays(-1));
  const std::map<std::string, std::string> finalWar = {{"GAME_SERVER_INDEX", "4"},
                                                       {"GAME_SEASON_ID", "1"},
                                                       {"GAME_SEASON_START", yesterday},
                                                       {"GAME_SEASON_END", platform::DateTimeToIso(now.AddDays(60))},
                                                       {"GAME_SERVER_START", yesterday},
                                                       {"GAME_FINAL_WAR_PREPARATION_START", "2000-01-01T00:00:00Z"},
                                                       {"GAME_FINAL_WAR_SIEGE_START", "2200-01-01T00:00:00Z"},
                                                       {"GAME_FINAL_WAR_PEACE_START", "2200-01-02T00:00:00Z"},
                                                       {"GAME_FINAL_WAR_FORCE_RETURN_AT", "2200-01-03T00:00:00Z"}};
  const struct {
    const char* what;
    std::map<std::string, std::string> settings;
    bool finalWar, tournament, adminApi;
  } cases[] = {
      {"an ordinary server", {{"GAME_SERVER_INDEX", "1"}}, false, false, false},
      {"a final-war server", finalWar, true, false, false},
      {"a final-war server without its moments", {{"GAME_SERVER_INDEX", "4"}}, false, false, false},
      {"a tournament server", {{"GAME_SERVER_INDEX", "3"}, {"GAME_TOURNAMENT_DAY", "1"}}, false, true, false},
      {"an ordinary server with the admin web API",
       {{"GAME_SERVER_INDEX", "1"}, {"ADMIN_API_URL", "https://127.0.0.1:1"}, {"ADMIN_API_SECRET_KEY", "wiring"}},
       false,
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::ScratchFolder data("server-kind");
    ServerSceneRun server(data.path(), c.settings);
    ASSERT_TRUE(server.Start());
    server.Tick(120);  // the final war looks at its moments once a second
    server.In([&] {
      EXPECT_EQ(Find("IFinalWarManager")->bound(), c.finalWar);
      EXPECT_EQ(Find("ITournamentSchedule")->bound(), c.tournament);
      EXPECT_EQ(Find("IMmoAdminApiManager")->bound(), c.adminApi);
      // The final war's clock, which a final-war server's clients show, answers once the game logic
      // runs: on a final-war server from the war's own moments.
      const auto clock = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get()->GetFinalWarClock();
      ASSERT_TRUE(clock);
      if (c.finalWar) {
        EXPECT_EQ(clock->phase, 1) << "between the preparation and the siege";
        EXPECT_EQ(clock->phaseEnds, 7258118400) << "the siege's start";
        EXPECT_GT(clock->serverNow, 946684800);
      } else {
        EXPECT_EQ(clock->phase, 0);
      }
    });
  }
}

// The teardown of a land on the server: its mobs go back to their pools and its network chunks
// leave the network, through the server's world view.
TEST(ServerWiring, TheServersWorldViewTakesALandsMobsAndChunksDown) {
  platform::testing::ScratchFolder data("server-teardown");
  ServerSceneRun server(data.path());
  ASSERT_TRUE(server.Start());
  server.In([&] {
    WorldManager* world = WorldManager::Existing();
    ASSERT_TRUE(world);
    RuntimeLandData* land = world->GetLandData(std::string_view("CenterLand"));
    ASSERT_TRUE(land);
    ASSERT_FALSE(land->NetworkMapBehaviors().empty()) << "the server spawns the land's chunks";
    IMobManager* mobs = platform::Service<IMobManager>::Get();
    ASSERT_TRUE(mobs);
    const auto kinds = MobTemplates::LoadKinds();
    ASSERT_FALSE(kinds.empty());
    std::vector<platform::Ref<MobBehavior>> spawned;
    for (int i = 0; i < 3; ++i) {
      auto mob =
          mobs->SpawnMonster(kinds.front()->cardId, platform::Vector2(static_cast<float>(i), 1), false, 0, *land);
      ASSERT_TRUE(mob.get());
      land->AddSpawnedMob(mob);
      spawned.push_back(mob);
    }
    std::vector<platform::Ref<MapBehavior>> chunks;
    for (const auto& [origin, chunk] : land->NetworkMapBehaviors()) chunks.push_back(chunk);

    land->Reset(false);
    EXPECT_TRUE(land->SpawnedMobs().empty());
    EXPECT_TRUE(land->NetworkMapBehaviors().empty());
    for (const auto& mob : spawned) {
      ASSERT_TRUE(mob.get()) << "a pooled mob is kept, not destroyed";
      EXPECT_FALSE(mob->gameObject().activeSelf()) << "back in its pool";
      EXPECT_FALSE(mob->isServer()) << "it left the network";
    }
    server.Tick();
    for (const auto& chunk : chunks) EXPECT_FALSE(chunk.get()) << "every chunk is destroyed";
  });
}

}  // namespace server_wiring_test
