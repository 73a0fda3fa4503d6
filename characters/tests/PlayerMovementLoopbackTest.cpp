#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/replication/tests/ReplicationTestSupport.h"

#include "PlayerTestFakes.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace player_movement_loopback_test {

using namespace rt;
using platform::Vector2;

// A movement component whose stick the test holds.
class StickMovement : public AuthorativePlayerMovement {
 public:
  Vector2 stick;
  Vector2 ReadJoystickInput() const override { return stick; }
};

// A loopback transport that notes the channel of every client send and can lose the unreliable
// ones.
class ChannelTap : public LoopbackTransport {
 public:
  std::vector<int> clientChannels;
  bool loseUnreliable = false;
  void ClientSend(std::span<const uint8_t> data, int channel) override {
    clientChannels.push_back(channel);
    if (channel == AuthorativePlayerMovement::kUnreliableChannel && loseUnreliable) return;
    LoopbackTransport::ClientSend(data, channel);
  }
};

GameObject* MakePlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  auto* movement = go->AddComponent<StickMovement>();
  go->AddComponent<chartest::FakeHealth>()->value = 100;
  GameObject* body = GameObject::Create("Body");
  body->SetParent(go);
  movement->body = platform::Ref<GameObject>(body);
  return go;
}

constexpr float kSpeed = 5;

class PlayerMovementLoopback : public ::testing::Test {
 protected:
  PlayerMovementLoopback()
      : world_([this] {
          taps_.push_back(std::make_shared<ChannelTap>());
          return taps_.back();
        }) {
    for (Peer* p : {&world_.server, &world_.a, &world_.b}) {
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
      const bool isClient = p != &world_.server;
      p->In([isClient] {
        auto config = world_test::Land("Field", {0, 0}, 10, 30, 30, 20, 10);
        config.usingCollision = true;
        RuntimeLandData* land = WorldManager::Instance()->GenerateNewLand(config, {0, 0}, isClient, 1).get();
        // A wall at x = 20 on every side, so prediction and server meet the same obstacle.
        land->CreateAreaController(isClient, "wall", KDR::DataModels::BaseModels::RuntimeAreaType::General, 0, false,
                                   true, 0, {20, 0}, {0.5f, 20}, 0, KDR::DataModels::BaseModels::CombatZoneType::PVP,
                                   false, false, false);
      });
    }
  }

  void SetUp() override {
    ASSERT_TRUE(world_.StartServer());
    world_.StartClient(world_.a);
    ASSERT_TRUE(world_.TickUntil([&] { return World::SpawnedOn(world_.a) == 1 && Local() != nullptr; }));
    server_ = world_.server.In([&]() -> StickMovement* {
      NetworkIdentity* id = NetworkServer::FindSpawned(Local()->netId());
      return id ? id->GetComponent<StickMovement>() : nullptr;
    });
    ASSERT_NE(server_, nullptr);
    world_.server.In([&] { server_->playerBehavior->speed = kSpeed; });
    ASSERT_TRUE(world_.TickUntil([&] { return Local()->playerBehavior->speed.Value() == kSpeed; }));
    client_ = Local();
  }

  StickMovement* Local() {
    return world_.a.In([]() -> StickMovement* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<StickMovement>() : nullptr;
    });
  }
  Vector2 ServerPosition() {
    const platform::Vector3 p = world_.server.In([&] { return server_->transform().position(); });
    return {p.x, p.y};
  }
  Vector2 BodyPosition() {
    const platform::Vector3 p = world_.a.In([&] { return client_->body.get()->transform().position(); });
    return {p.x, p.y};
  }
  ChannelTap& ClientTap() { return *taps_[1]; }

  std::vector<std::shared_ptr<ChannelTap>> taps_;
  World world_;
  StickMovement* server_ = nullptr;
  StickMovement* client_ = nullptr;
};

TEST_F(PlayerMovementLoopback, PredictionMeetsTheServerAndAcknowledgedFramesGo) {
  client_->stick = {1, 0};
  std::size_t mostFrames = 0;
  for (int i = 0; i < 60; ++i) {
    world_.Tick();
    mostFrames = std::max(mostFrames, client_->predictedMoveFrames.size());
    if (client_->latestOwnerSnapshotSequence > 0)
      for (const PredictedMoveFrame& f : client_->predictedMoveFrames) {
        // What is kept is only what the server has not acknowledged yet.
        EXPECT_GT(f.InputSequence, server_->latestServerInputSequence - 30);
      }
  }
  EXPECT_GT(client_->latestOwnerSnapshotSequence, 10);
  EXPECT_LT(mostFrames, 30u);  // acknowledged frames are dropped as snapshots arrive
  EXPECT_NEAR(client_->predictedRenderPosition.x, kSpeed, 0.01f);  // 60 frames at 5 units per second

  client_->stick = {};
  world_.Tick(120);
  EXPECT_NEAR(ServerPosition().x, client_->predictedRenderPosition.x, 0.12f);
  EXPECT_NEAR(BodyPosition().x, client_->predictedRenderPosition.x, 0.001f);
  EXPECT_EQ(server_->latestServerInput, Vector2(0, 0));
}

TEST_F(PlayerMovementLoopback, TheStopGoesOnBothChannelsAndArrivesWhenTheUnreliableCopyIsLost) {
  client_->stick = {0, 1};
  world_.Tick(30);
  ClientTap().clientChannels.clear();
  ClientTap().loseUnreliable = true;
  client_->stick = {};
  world_.Tick();
  const int32_t stopSequence = client_->clientInputSequence;
  EXPECT_NE(std::find(ClientTap().clientChannels.begin(), ClientTap().clientChannels.end(),
                      AuthorativePlayerMovement::kReliableChannel),
            ClientTap().clientChannels.end());
  // The body is held where the stick was released for the grace.
  EXPECT_TRUE(client_->IsInStopGrace());
  const Vector2 held = BodyPosition();
  world_.Tick(3);
  EXPECT_EQ(BodyPosition(), held);

  ASSERT_TRUE(world_.TickUntil([&] { return server_->latestServerInputSequence >= stopSequence; }, 60));
  EXPECT_EQ(server_->latestServerInput, Vector2(0, 0));
  const Vector2 stopped = ServerPosition();
  world_.Tick(30);
  EXPECT_EQ(ServerPosition(), stopped);
}

TEST_F(PlayerMovementLoopback, AHackedClientEndsWhereTheServerPutsIt) {
  // A speed hack: an input far longer than the stick allows, with a sequence far ahead.
  world_.a.In([&] { client_->CmdSetMoveInput({100, 0}, 1000); });
  world_.Tick(60);
  const Vector2 afterHack = ServerPosition();
  EXPECT_LE(afterHack.x, kSpeed * 1.0f + 0.01f);  // one second at the server's own speed, at most
  EXPECT_GT(afterHack.x, kSpeed * 0.8f);
  // An older sequence trying to turn back is ignored.
  world_.a.In([&] { client_->CmdSetMoveInput({-1, 0}, 10); });
  world_.Tick(6);
  EXPECT_GT(ServerPosition().x, afterHack.x);
  // Running into the wall at x = 19.5: the server's validation holds it there.
  world_.Tick(240);
  EXPECT_NEAR(ServerPosition().x, 19.5f, 0.1f);
  world_.a.In([&] { client_->CmdSetMoveInput({0, 0}, 1001); });
  world_.Tick(10);

  // A client claiming to stand far away is put back by the next snapshot: it never supplies a
  // position, and a gap of 1.5 or more snaps.
  client_->predictedRenderPosition = {60, 0};
  world_.Tick(10);
  EXPECT_NEAR(client_->predictedRenderPosition.x, ServerPosition().x, 0.01f);
  EXPECT_NEAR(BodyPosition().x, ServerPosition().x, 0.01f);
}

TEST_F(PlayerMovementLoopback, SnapshotsOutOfOrderAreDroppedAndTheHistoryIsCappedWithoutThem) {
  // The server goes quiet: the client keeps at most 180 frames.
  world_.server.In([&] { server_->serverOwnerSnapshotRate = 0.01f; });
  client_->stick = {0, -1};
  world_.Tick(240);
  EXPECT_EQ(client_->predictedMoveFrames.size(), 180u);

  world_.a.In([&] {
    const int32_t last = client_->latestOwnerSnapshotSequence;
    client_->UserCode_TargetReceiveOwnerServerSnapshot(nullptr, {3, 3}, {}, last - 1, 0);
    EXPECT_EQ(client_->latestOwnerSnapshotSequence, last);  // older: dropped
    EXPECT_NE(client_->latestServerPosition, Vector2(3, 3));
    client_->UserCode_TargetReceiveOwnerServerSnapshot(nullptr, {3, 3}, {}, last, 0);
    EXPECT_EQ(client_->latestServerPosition, Vector2(3, 3));  // the same sequence is taken
  });
}

}  // namespace player_movement_loopback_test

namespace player_movement_loopback_test {

using Mode = KDR::DataModels::BaseModels::TeleportData::TeleportMode;

TEST_F(PlayerMovementLoopback, APlacementTakesThreeMessagesAndTheServersOwnRecord) {
  PlayerBehavior* serverPlayer = server_->playerBehavior;
  PlayerBehavior* clientPlayer = client_->playerBehavior;
  // A report nobody asked for changes nothing.
  {
    LogCapture log;
    world_.a.In([&] { clientPlayer->CmdCompleteSetPosition_New(0, Mode::Normal, 0); });
    world_.Tick(5);
    EXPECT_TRUE(log.Contains("reported a placement the server did not send"));
  }

  ASSERT_TRUE(world_.server.In([&] {
    return serverPlayer->TeleportToLand(platform::Str("Field"), platform::Str(""), {10, 5}, true, Mode::Normal, 1.0f,
                                        false);
  }));
  EXPECT_EQ(ServerPosition(), Vector2(10, 5));
  EXPECT_TRUE(serverPlayer->IsAwaitingPlacementReport());
  EXPECT_TRUE(server_->IsLock());
  // The owner follows: snapped, locked, in the new land, and reports back.
  ASSERT_TRUE(world_.TickUntil([&] { return !serverPlayer->IsAwaitingPlacementReport(); }, 30));
  EXPECT_EQ(BodyPosition(), Vector2(10, 5));
  EXPECT_EQ(client_->predictedRenderPosition, Vector2(10, 5));
  EXPECT_TRUE(client_->predictedMoveFrames.empty());
  EXPECT_TRUE(client_->IsLock());
  EXPECT_EQ(std::string(clientPlayer->landId), "Field");
  // The confirmation follows the server's own lock time.
  world_.Tick(50);
  EXPECT_TRUE(client_->IsLock());
  ASSERT_TRUE(world_.TickUntil([&] { return !client_->IsLock(); }, 30));
  EXPECT_FALSE(server_->IsLock());

  // A report that echoes no lock time, sent before the owner has even seen the placement, is
  // taken for the waiting placement but keeps the server's 1 s.
  ASSERT_TRUE(world_.server.In([&] {
    return serverPlayer->TeleportInCurrent({-3, 0}, false, Mode::Normal, 1.0f, false);
  }));
  world_.a.In([&] { clientPlayer->CmdCompleteSetPosition_New(0, Mode::Normal, 0); });
  world_.Tick(50);
  EXPECT_TRUE(client_->IsLock());
  ASSERT_TRUE(world_.TickUntil([&] { return !client_->IsLock(); }, 30));
  EXPECT_EQ(ServerPosition(), Vector2(-3, 0));

  // A report of another kind than the waiting placement is refused.
  ASSERT_TRUE(world_.server.In([&] {
    return serverPlayer->TeleportInCurrent({4, 4}, true, Mode::Arena, 0.0f, false);
  }));
  {
    LogCapture log;
    world_.a.In([&] { clientPlayer->CmdCompleteSetPosition_New(0, Mode::Normal, 0); });
    world_.Tick(5);
    EXPECT_TRUE(log.Contains("reported a placement of another kind"));
  }
  EXPECT_TRUE(serverPlayer->IsAwaitingPlacementReport());
  // Elsewhere than on the server, the teleports refuse with the server warning.
  LogCapture log;
  EXPECT_FALSE(world_.a.In(
      [&] { return clientPlayer->TeleportToArea(platform::Str("wall"), {}, true, Mode::Normal, 0, false); }));
  EXPECT_TRUE(log.Contains("[Server] function 'System.Boolean PlayerBehavior::TeleportToArea("));
}

}  // namespace player_movement_loopback_test

namespace player_movement_loopback_test {

TEST_F(PlayerMovementLoopback, LeavingAnAreaNeverTakesAwayTheTeamTheNextAreaGives) {
  using BM = KDR::DataModels::BaseModels::RuntimeAreaType;
  using Team = KDR::DataModels::BaseModels::AssignTeamType;
  PlayerBehavior* player = server_->playerBehavior;
  world_.server.In([&] {
    RuntimeLandData* land = WorldManager::Instance()->GetLandData(std::string_view("Field"));
    auto make = [&](Vector2 at, Team enter, Team exit) {
      land->CreateAreaController(false, "", BM::General, 1, true, true, 0, at, {3, 3}, 0,
                                 KDR::DataModels::BaseModels::CombatZoneType::PVP, false, false, false)
          ->SetOnEnterAssignTeamType(enter)
          .SetOnExitAssignTeamType(exit);
    };
    make({-40, 40}, Team::None, Team::Reset);   // leaving it resets the team
    make({-30, 40}, Team::Random, Team::None);  // entering it draws a team
    auto moveTo = [&](Vector2 at) {
      player->transform().SetPosition({at.x, at.y, 0});
      player->UpdateLandData(false);
    };
    moveTo({-40, 40});
    EXPECT_EQ(std::string(player->teamId.Value()), "");
    moveTo({-30, 40});
    EXPECT_EQ(std::string(player->teamId.Value()).rfind("Manual_", 0), 0u);
  });
}

}  // namespace player_movement_loopback_test
