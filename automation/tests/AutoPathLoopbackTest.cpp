// Auto-move over a real server and client on the loopback transport: the client's machine submits
// its path, the server walks the character along it at its own speed and reports the arrival,
// which ends the trip and switches auto-move off; paths through a wall, with a number that is not
// one, too long, from a stale token or outside the land are refused whole and the character stays.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationCommands.h"
#include "automation/PlayerAuto.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/tests/PlayerTestFakes.h"
#include "data/records/CharacterRecords.h"
#include "items/containers/PlayerItemParts.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "server/tests/LoginTestWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace auto_path_loopback_test {

using namespace login_test;
namespace AC = AutomationCommands;
using BM::AutoType;
using platform::Vector2;

platform::SpawnTemplate AutoPlayerTemplate() {
  platform::SpawnTemplate made = PlayerItemParts::PlayerTemplate();
  made.create = [base = made.create]() -> platform::GameObject* {
    platform::GameObject* go = base ? base() : nullptr;
    if (go) go->AddComponent<PlayerAuto>();
    return go;
  };
  return made;
}

// The character starts at (15, 0) in the grass ring of a centre land of radius 40 (village ring
// 10); a wall stands across x = 15 between y = 4 and y = 5.
constexpr Vector2 kStart{15, 0};
constexpr float kSpeed = 4;

class AutoPathLoopback : public ::testing::Test {
 protected:
  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*c->context, f);
  }
  template <class F>
  auto InServer(F f) {
    return LogicWorld::In(*world.server, f);
  }

  AutoPathLoopback() {
    AC::ServeAutomationCalls();
    InServer([&] {
      world.serverNetwork->playerPrefab = AutoPlayerTemplate();
      RuntimeLandData* land =
          WorldManager::Instance()
              ->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 10, 10, 5, 5), {0, 0}, false, 3)
              .get();
      land->CreateAreaController(false, "wall", BM::RuntimeAreaType::General, 0, false, true, 0, {15, 4.5f}, {3, 0.5f},
                                 0, BM::CombatZoneType::Safe, false, false, false);
    });
    world.StartServer();
    c = &world.AddClient();
    InClient([&] { c->network->playerPrefab = AutoPlayerTemplate(); });
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, "ann_s1"));
    EXPECT_TRUE(world.TickUntil([&] { return InClient([&] { return c->session->GetApiToken() != 0; }); }));
    InServer([&] {
      world.hub->GetCharacterData("ann_s1")->playerVipStats.push_back(
          std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMove, 1, 1));
    });
    InClient([&] {
      player = LoginWorld::LocalPlayer(*c);
      autoPlay = player->GetComponent<PlayerAuto>();
      // A headless client has no figure: a drawn body of its own, which the machine reads.
      chartest::AddBody(&player->gameObject())->animator = false;
      player->transform().SetPosition({kStart.x, kStart.y, 0});
      player->isInitialized = true;
      // The client's map is not loaded here: a straight path stands in for its path finder.
      autoPlay->pathFinder = [](Vector2 from, Vector2 to, float, const std::vector<PathfindingImpassable>&,
                                const std::string&) {
        return std::vector<Vector2>{from, to};
      };
    });
    InServer([&] {
      serverPlayer = ServerPlayer();
      if (!serverPlayer) return;
      serverAuto = serverPlayer->GetComponent<PlayerAuto>();
      serverPlayer->GetComponent<AuthorativePlayerMovement>()->SetPosition({kStart.x, kStart.y, 0}, 0);
      // The test world has no stat tables: the walking speed is set as the stat refresh would.
      serverPlayer->speed = kSpeed;
    });
  }

  PlayerBehavior* ServerPlayer() {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
      if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr) return p;
    }
    return nullptr;
  }
  int32_t Token() {
    return InClient([&] { return c->session->GetApiToken(); });
  }
  Vector2 ServerPosition() {
    const platform::Vector3 at = InServer([&] { return serverPlayer->transform().position(); });
    return {at.x, at.y};
  }
  bool SwitchAutoMoveOn() {
    InClient(
        [&] { AC::RequestSetAutomationSetting(*player, Token(), AutoType::AutoMove, 1, -1, BM::RareType::Common); });
    return world.TickUntil([&] { return InServer([&] { return serverPlayer->IsAnyAutoMode(); }); }, 600);
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
  PlayerBehavior* player = nullptr;
  PlayerAuto* autoPlay = nullptr;
  PlayerBehavior* serverPlayer = nullptr;
  PlayerAuto* serverAuto = nullptr;
};

TEST_F(AutoPathLoopback, AutoMoveWalksTheCharacterOnTheServerAndTheArrivalEndsTheTrip) {
  ASSERT_TRUE(serverAuto && autoPlay);
  const Vector2 target{19, -2};
  InClient([&] { autoPlay->StartAutoMove(target.x, target.y, c->session->GetClientToken()); });
  ASSERT_TRUE(world.TickUntil([&] { return InServer([&] { return serverAuto->ServerPathActive(); }); }, 600))
      << "the target and the switch were stored, the machine submitted its path";
  EXPECT_EQ(InServer([&] { return serverAuto->ServerPathSequence(); }),
            InClient([&] { return autoPlay->clientAutoPathSequence; }));
  // The server walks it at its own speed: not there in the first frames.
  world.Tick(5);
  const Vector2 midway = ServerPosition();
  EXPECT_GT(midway.x, kStart.x);
  EXPECT_LT(midway.x, target.x);
  ASSERT_TRUE(world.TickUntil([&] { return InServer([&] { return !serverAuto->ServerPathActive(); }); }, 600));
  EXPECT_EQ(ServerPosition(), target);
  // The arrival reply completes the trip: auto-move is switched off and the target cleared, stored.
  EXPECT_TRUE(world.TickUntil([&] { return InClient([&] { return !autoPlay->IsAutoMove(); }); }, 600));
  EXPECT_EQ(InClient([&] { return autoPlay->AutoState(); }), PlayerAuto::State::None);
  EXPECT_TRUE(world.TickUntil(
      [&] { return InClient([&] { return autoPlay->ClientData()->GetTargetMove() == Vector2{}; }); }, 600));
  EXPECT_FALSE(InServer([&] { return serverPlayer->IsAnyAutoMode(); }));
}

TEST_F(AutoPathLoopback, ABadPathIsRefusedWholeAndTheCharacterStaysWhereItWas) {
  ASSERT_TRUE(serverAuto && autoPlay);
  ASSERT_TRUE(SwitchAutoMoveOn());
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  std::vector<Vector2> tooLong;
  for (int i = 1; i <= 21; ++i) tooLong.push_back({kStart.x + 0.1f * static_cast<float>(i), 0});
  struct Case {
    const char* what;
    int32_t token;  // 0: the session's
    std::vector<Vector2> waypoints;
    const char* logged;
  };
  const Case cases[] = {
      {"through a wall", 0, {{15, 2}, {15, 8}}, "a waypoint behind a wall"},
      {"a waypoint that is no number", 0, {{kNaN, 1}, {16, 0}}, "a waypoint that is not a number"},
      {"more than twenty waypoints", 0, tooLong, "a path of 21 waypoints"},
      {"outside the character's land", 0, {{16, 0}, {90, 0}}, "a waypoint outside the character's land"},
      {"a stale request token", 12345, {{16, 0}}, "CmdSubmitServerAutoPath from ann_s1 carried a request token"},
  };
  int32_t sequence = 100;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::size_t before = log.Count(k.logged);
    InClient([&] {
      autoPlay->CmdSubmitServerAutoPath(k.token ? k.token : Token(), ++sequence, k.waypoints.back(),
                                        platform::List<Vector2>(k.waypoints.begin(), k.waypoints.end()));
    });
    world.Tick(60);
    EXPECT_GT(log.Count(k.logged), before);
    EXPECT_FALSE(InServer([&] { return serverAuto->ServerPathActive(); }));
    EXPECT_EQ(ServerPosition(), kStart);
  }
  // A good path from the same sender is taken afterwards; one behind it that is bad stops the walk
  // where the character stands.
  InClient([&] { autoPlay->CmdSubmitServerAutoPath(Token(), ++sequence, {25, 0}, platform::List<Vector2>{{25, 0}}); });
  ASSERT_TRUE(world.TickUntil([&] { return InServer([&] { return serverAuto->ServerPathActive(); }); }, 60));
  world.Tick(3);
  InClient([&] { autoPlay->CmdSubmitServerAutoPath(Token(), ++sequence, {15, 8}, platform::List<Vector2>{{15, 8}}); });
  ASSERT_TRUE(world.TickUntil([&] { return InServer([&] { return !serverAuto->ServerPathActive(); }); }, 60));
  const Vector2 stopped = ServerPosition();
  world.Tick(30);
  EXPECT_EQ(ServerPosition(), stopped);
  EXPECT_LT(stopped.x, 25);
}

TEST_F(AutoPathLoopback, ATeleportEndsTheWalkAtTheNewPlace) {
  ASSERT_TRUE(serverAuto && autoPlay);
  ASSERT_TRUE(SwitchAutoMoveOn());
  InClient([&] { autoPlay->CmdSubmitServerAutoPath(Token(), 1, {25, 0}, platform::List<Vector2>{{25, 0}}); });
  ASSERT_TRUE(world.TickUntil([&] { return InServer([&] { return serverAuto->ServerPathActive(); }); }, 60));
  const Vector2 placed{-15, 0};
  ASSERT_TRUE(InServer(
      [&] { return serverPlayer->TeleportInCurrent(placed, false, PlayerBehavior::TeleportMode::Normal, 0, true); }));
  EXPECT_FALSE(InServer([&] { return serverAuto->ServerPathActive(); }));
  world.Tick(30);
  EXPECT_EQ(ServerPosition(), placed) << "the old path is not walked from the new place";
}

}  // namespace auto_path_loopback_test
