// How a server mob moves: it chases what it sees at once, is held by its leash around its start
// point and walks back, patrols for a while before it chases from sight again, and keeps its patrol
// points around its home inside the land.
#include <gtest/gtest.h>

#include <cmath>

#include "MobTestWorld.h"

namespace mob_movement_test {

using namespace mobtest;

class MobMovement : public MobWorld {
 protected:
  static MobKind Chaser(float sight, float leash) {
    MobKind kind = Still();
    kind.canChase = true;
    kind.chaseRadius = leash;
    kind.visualRange->radius = sight;
    return kind;
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

TEST_F(MobMovement, ANewMobChasesWhatItSeesAtOnce) {
  MobBehavior* mob = Spawn(kSlime, {0, 0}, Chaser(6, 10));
  EXPECT_FLOAT_EQ(mob->timeBack, mob->maxTimeReturn) << "a fresh mob may chase at once";
  PlayerBehavior* player = Player("alice", {4, 0});
  Tick(2);  // the sighting of the first frame's contacts, then the chase
  ASSERT_EQ(mob->TargetToChase.get(), &player->gameObject());
  EXPECT_EQ(mob->enermy.get(), player);
  EXPECT_EQ(mob->targetMovement, player->transform().position());
  EXPECT_GT(mob->transform().position().x, 0) << "it walks towards the player";
}

TEST_F(MobMovement, TheLeashSendsItBackAndItPatrolsBeforeItChasesFromSightAgain) {
  MobBehavior* mob = Spawn(kSlime, {0, 0}, Chaser(20, 5));
  Player("alice", {8, 0});  // seen, but beyond the leash around the start point
  const Vector3 start = mob->startPosition;
  // Frames and the time back of each one, until the second walk back.
  std::vector<float> timesBack;
  int returns = 0;
  float previous = mob->timeBack;
  for (int frame = 0; frame < 60 * 12 && returns < 2; ++frame) {
    Tick();
    if (mob->timeBack < previous) {
      ++returns;
      EXPECT_EQ(mob->TargetToChase.get(), nullptr) << "a walk back drops the chase";
      EXPECT_LE(std::fabs(mob->targetMovement.x - start.x), mob->radius);
      EXPECT_LE(std::fabs(mob->targetMovement.y - start.y), mob->radius);
      // Once it sees the player again, the chase reads the target's place within a refresh.
      if (returns == 2) {
        EXPECT_NEAR(previous, mob->maxTimeReturn, MobBehavior::CHASE_TARGET_REFRESH_INTERVAL + kDt)
            << "patrolled its full time first";
      }
    } else if (returns == 1 && mob->timeBack < mob->maxTimeReturn) {
      EXPECT_EQ(mob->TargetToChase.get(), nullptr) << "no chase from sight while it patrols, at " << mob->timeBack;
    }
    previous = mob->timeBack;
  }
  EXPECT_EQ(returns, 2);
}

TEST_F(MobMovement, AStaticMobOutsideItsLeashKeepsChasing) {
  MobKind kind = Chaser(20, 5);
  kind.isStaticPos = true;
  MobBehavior* mob = Spawn(kSlime, {0, 0}, kind);
  PlayerBehavior* player = Player("alice", {8, 0});
  Seconds(3);
  EXPECT_EQ(mob->TargetToChase.get(), &player->gameObject()) << "it never walks back";
  EXPECT_LT(mob->timeBack, 2 * kDt) << "only its time back is reset";
  EXPECT_GT(Distance(mob->transform().position(), mob->startPosition), mob->chaseRadius);
}

TEST_F(MobMovement, PatrolPointsLieAroundHomeAndInsideTheLand) {
  MobKind kind = Chaser(3, 5);
  kind.isStaticPos = true;
  kind.averageTimeWait = 0.2f;
  // Home near the corner of where the land keeps its characters: some points around it lie outside.
  const Vector2 edge = land->ClampLandPosition({1e4f, 1e4f});
  const Vector3 home{edge.x - 2, edge.y - 2, 0};
  MobBehavior* mob = Spawn(kSlime, {home.x, home.y}, kind);
  mob->originalPos = home;
  mob->maxTimeWait = 0;  // the first pause is over
  ASSERT_NE(land->ClampLandPosition({home.x + 4, home.y + 4}), (Vector2{home.x + 4, home.y + 4}));
  Vector3 last = mob->targetMovement;
  int points = 0;
  bool clampedOne = false;
  for (int frame = 0; frame < 60 * 150 && points < 20; ++frame) {
    Tick();
    if (mob->targetMovement == last) continue;
    last = mob->targetMovement;
    ++points;
    EXPECT_LE(std::fabs(last.x - home.x), mob->radius) << points;
    EXPECT_LE(std::fabs(last.y - home.y), mob->radius) << points;
    const Vector2 flat{last.x, last.y};
    EXPECT_EQ(land->ClampLandPosition(flat), flat) << "every point is clamped into the land";
    if (last.x >= edge.x - 0.01f || last.y >= edge.y - 0.01f) clampedOne = true;
  }
  EXPECT_EQ(points, 20);
  EXPECT_TRUE(clampedOne) << "some point was drawn outside and clamped";
}

}  // namespace mob_movement_test
