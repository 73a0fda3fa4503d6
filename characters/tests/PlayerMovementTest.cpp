#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerTestFakes.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"

namespace player_movement_test {

using platform::Vector2;

// A player object with its movement and a body, in a context with no world: every validated step
// stays where it starts, so a replay lands on the server's position.
class PlayerMovement : public ::testing::Test {
 protected:
  PlayerMovement() : scope_(engine_) {
    platform::GameObject* o = platform::GameObject::Create("Player");
    o->AddComponent<platform::NetworkIdentity>();
    player_ = o->AddComponent<PlayerBehavior>();
    o->AddComponent<chartest::FakeHealth>()->value = 100;
    movement_ = o->AddComponent<AuthorativePlayerMovement>();
    body_ = platform::GameObject::Create("Body");
    movement_->body = platform::Ref<platform::GameObject>(body_);
    movement_->hasRenderState = true;
  }
  Vector2 Body() const {
    const platform::Vector3 p = body_->transform().position();
    return {p.x, p.y};
  }
  void Frames(int from, int to) {
    for (int s = from; s <= to; ++s) movement_->predictedMoveFrames.push_back({s, {1, 0}, 1.0f / 60});
  }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
  AuthorativePlayerMovement* movement_ = nullptr;
  platform::GameObject* body_ = nullptr;
};

TEST_F(PlayerMovement, MovingCorrectionBands) {
  struct Case {
    float error;
    bool moving;
    float expectedX;  // of the predicted position, the server being at 0
  };
  const float blend = 0.08f + 0.27f * 0.625f;
  const Case cases[] = {
      {0.1f, true, 0.1f},                // below the no-correction distance: kept
      {0.5f, true, 0.5f * (1 - blend)},  // blended with the adaptive factor
      {0.8f, true, 0.8f * (1 - 0.35f)},  // the soft distance reaches the largest factor
      {1.5f, true, 0},                   // hard snap
      {1.0f, false, 1.0f},               // idle, no interaction: tolerated
      {1.5f, false, 0},                  // idle at the hard distance: snapped
  };
  for (const Case& c : cases) {
    movement_->predictedMoveFrames.clear();
    Frames(5, 6);  // unacknowledged frames remain after the ack of 4
    movement_->predictedRenderPosition = {c.error, 0};
    movement_->wasMovingInputLastFrame = c.moving;
    movement_->ReconcileWithServerSnapshot({0, 0}, 4);
    EXPECT_NEAR(movement_->predictedRenderPosition.x, c.expectedX, 1e-5f) << c.error << " moving " << c.moving;
    EXPECT_EQ(movement_->predictedMoveFrames.size(), 2u);
  }
  // A moving player with no frame left is judged by the idle rules.
  movement_->predictedMoveFrames.clear();
  Frames(1, 3);
  movement_->predictedRenderPosition = {1.0f, 0};
  movement_->wasMovingInputLastFrame = true;
  movement_->ReconcileWithServerSnapshot({0, 0}, 3);
  EXPECT_TRUE(movement_->predictedMoveFrames.empty());
  EXPECT_EQ(movement_->predictedRenderPosition, Vector2(1.0f, 0));
}

TEST_F(PlayerMovement, AcknowledgedFramesAreDroppedAndTheHistoryIsCapped) {
  Frames(1, 5);
  movement_->RemoveAckedPredictionFrames(3);
  ASSERT_EQ(movement_->predictedMoveFrames.size(), 2u);
  EXPECT_EQ(movement_->predictedMoveFrames.front().InputSequence, 4);

  movement_->predictedMoveFrames.clear();
  movement_->RecordPredictedMoveFrame({1, 0}, 0.5f);  // no input sent yet: not recorded
  EXPECT_TRUE(movement_->predictedMoveFrames.empty());
  movement_->clientInputSequence = 1;
  for (int i = 0; i < 200; ++i) movement_->RecordPredictedMoveFrame({1, 0}, static_cast<float>(i));
  ASSERT_EQ(movement_->predictedMoveFrames.size(), 180u);
  EXPECT_EQ(movement_->predictedMoveFrames.front().DeltaTime, 20.0f);  // the 20 oldest went first
  EXPECT_EQ(movement_->predictedMoveFrames.back().DeltaTime, 199.0f);
}

TEST_F(PlayerMovement, StopGraceHoldsTheBodyAndCatchesUpAfterwards) {
  movement_->predictedRenderPosition = {2, 0};
  movement_->SetRenderPosition({2, 0});
  movement_->hasServerPosition = true;
  movement_->latestServerPosition = {2.3f, 0};
  movement_->BeginStopGrace();
  EXPECT_NEAR(movement_->stopGraceRemaining, 0.1f, 1e-6f);  // no round trip yet: 0 + 0.1
  // A late snapshot moves the prediction, never the held body.
  Frames(1, 1);
  movement_->ReconcileWithServerSnapshot({2.3f, 0}, 0);
  EXPECT_EQ(movement_->predictedRenderPosition, Vector2(2.3f, 0));
  movement_->SetRenderPosition(movement_->predictedRenderPosition);
  EXPECT_EQ(Body(), Vector2(2, 0));
  // The grace runs out: the body is close enough to the server, so it stays where it is.
  movement_->TickStopGrace(0.2f);
  EXPECT_FALSE(movement_->IsInStopGrace());
  EXPECT_EQ(movement_->predictedRenderPosition, Vector2(2, 0));
  EXPECT_FALSE(movement_->isStopGraceVisualCatchUp);

  // Ended without keeping the visual (as a push on the stick ends it): the body glides back with
  // factor 0.35 a frame; far from the server it snaps instead.
  movement_->BeginStopGrace();
  movement_->EndStopGrace(false);
  EXPECT_TRUE(movement_->isStopGraceVisualCatchUp);
  movement_->SetRenderPosition({3, 0});
  EXPECT_NEAR(Body().x, 2 + 0.35f, 1e-5f);
  EXPECT_TRUE(movement_->isStopGraceVisualCatchUp);
  movement_->latestServerPosition = {4, 0};
  movement_->SetRenderPosition({3, 0});
  EXPECT_EQ(Body(), Vector2(3, 0));
  EXPECT_FALSE(movement_->isStopGraceVisualCatchUp);
}

TEST_F(PlayerMovement, SmallRules) {
  struct Rate {
    int32_t rate;
    float delta;
  };
  for (const Rate& r : {Rate{0, 1}, Rate{1, 1}, Rate{2, 0.5f}, Rate{30, 1.0f / 30}}) {
    movement_->clientInputSendRate = r.rate;
    EXPECT_FLOAT_EQ(movement_->ClientSendDelta(), r.delta) << r.rate;
  }
  struct Clamp {
    Vector2 in, out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Clamp& c : {Clamp{{0.6f, 0.8f}, {0.6f, 0.8f}}, Clamp{{3, 4}, {0.6f, 0.8f}}, Clamp{{100, 0}, {1, 0}},
                         Clamp{{nan, 0}, {0, 0}}, Clamp{{inf, 1}, {0, 0}}}) {
    const Vector2 got = AuthorativePlayerMovement::ClampInputMagnitude(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-6f) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(got.y, c.out.y, 1e-6f) << c.in.x << "," << c.in.y;
  }
  struct Alpha {
    float error, alpha;
  };
  for (const Alpha& a : {Alpha{0, 0.08f}, Alpha{0.4f, 0.215f}, Alpha{0.8f, 0.35f}, Alpha{5, 0.35f}})
    EXPECT_NEAR(movement_->CalculateAdaptiveMovingAlpha(a.error), a.alpha, 1e-6f) << a.error;
}

TEST_F(PlayerMovement, TheServerTakesOnlyNewerFiniteInputsHeldToLengthOne) {
  struct Step {
    Vector2 input;
    int32_t sequence;
    Vector2 applied;
    int32_t appliedSequence;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step steps[] = {
      {{50, 0}, 3, {1, 0}, 3},   // a speed hack: held to length 1
      {{0, 1}, 2, {1, 0}, 3},    // older: ignored
      {{0, 1}, 3, {1, 0}, 3},    // the other channel's copy: ignored
      {{nan, 1}, 4, {1, 0}, 3},  // not a number: dropped
      {{0, -0.5f}, 9, {0, -0.5f}, 9},
  };
  for (const Step& s : steps) {
    movement_->ServerReceiveInput(s.input, s.sequence);
    EXPECT_EQ(movement_->latestServerInput, s.applied) << s.sequence;
    EXPECT_EQ(movement_->latestServerInputSequence, s.appliedSequence) << s.sequence;
  }
}

}  // namespace player_movement_test

namespace player_movement_test {

TEST_F(PlayerMovement, RepliesAroundDeathTouchOnlyWhatTheyAreAbout) {
  player_->isDead = true;
  // Another player's equipment is handed on and leaves this player dead.
  auto list = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>(
      std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>{
          std::make_shared<KDR::DataModels::BaseModels::Equipment>()});
  player_->UserCode_RpcGetOtherEquipments(nullptr, list);
  EXPECT_TRUE(player_->isDead);
  EXPECT_EQ(player_->LastOtherEquipments().size(), 1u);
  player_->UserCode_RpcRevive(nullptr);
  EXPECT_FALSE(player_->isDead);

  movement_->SetLockMovement(true);
  player_->UserCode_RpcUnlockMovement(nullptr);
  EXPECT_FALSE(movement_->IsLock());
  // Without a map view a tile hit changes nothing.
  player_->UserCode_RpcHitMap(nullptr, {12, -3}, -5);

  struct Arena {
    int32_t id;
    bool pvp;
  };
  for (const Arena& a : {Arena{-1, false}, Arena{0, true}, Arena{1, false}, Arena{2, true}, Arena{3, false}}) {
    player_->arenaId = a.id;
    EXPECT_EQ(player_->HavePvpArenaId(), a.pvp) << a.id;
  }
}

}  // namespace player_movement_test
