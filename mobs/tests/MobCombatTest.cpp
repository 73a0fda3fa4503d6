// A server mob at its target: the hold that keeps it idle, and its attack clock across a pause in
// the fight, with and without the delayed attack.
#include <gtest/gtest.h>

#include "MobTestWorld.h"

namespace mob_combat_test {

using namespace mobtest;

constexpr int32_t kStatue = 3300;

class MobCombat : public MobWorld {
 protected:
  MobCombat() { cards->Add(MobCard(kStatue, "Statue", 500, 8, 0)); }
  // A mob that never walks (no Speed), sees 5 around and hits every half second.
  MobBehavior* Statue(bool delayAttack = false) {
    MobKind kind = Still();
    kind.visualRange->radius = 5;
    kind.isDelayAttack = delayAttack;
    return Spawn(kStatue, {0, 0}, kind);
  }
  // Frames until the player loses health; -1 when it never does within `limit`.
  int FramesUntilHit(PlayerBehavior& player, int limit) {
    const float before = player.GetHealth();
    for (int frame = 1; frame <= limit; ++frame) {
      Tick();
      if (player.GetHealth() < before) return frame;
    }
    return -1;
  }
};

TEST_F(MobCombat, AHoldKeepsItIdleUntilItIsUsedUp) {
  MobBehavior* mob = Statue();
  PlayerBehavior* player = Player("alice", {1, 0}, 1000);
  mob->idleTime1 = 1;
  Seconds(0.9f);
  EXPECT_EQ(mob->characterState, CharacterState::Idle);
  EXPECT_EQ(player->GetHealth(), 1000) << "no hit while it is held";
  Seconds(1.2f);
  EXPECT_EQ(mob->enermy.get(), player);
  EXPECT_LT(player->GetHealth(), 1000) << "it fights once the hold is used up";
}

TEST_F(MobCombat, TheAttackClockAfterAPauseWithAndWithoutTheDelay) {
  for (const bool delay : {false, true}) {
    MobBehavior* mob = Statue(delay);
    PlayerBehavior* player = Player("alice", {1, 0}, 100000);
    ASSERT_NEAR(mob->hitSpeed, 0.5f, 1e-6f);
    ASSERT_GT(FramesUntilHit(*player, 120), 0) << "delay " << delay;
    Seconds(0.25f);                              // half of the next wait is on the clock
    player->transform().SetPosition({3, 0, 0});  // in sight, out of reach
    Seconds(1);
    EXPECT_EQ(mob->characterState, CharacterState::Idle);
    EXPECT_EQ(mob->enermy.get(), player) << "still its target in sight";
    player->transform().SetPosition({1, 0, 0});
    const int frames = FramesUntilHit(*player, 120);
    ASSERT_GT(frames, 0) << "delay " << delay;
    const float waited = static_cast<float>(frames) * kDt;
    if (delay)
      EXPECT_GE(waited, mob->hitSpeed) << "a full wait after it attacks again";
    else
      EXPECT_LT(waited, 0.75f * mob->hitSpeed) << "the time left over stays on the clock";
    hub.players.erase("alice");
    platform::DestroyImmediate(&player->gameObject());
    platform::DestroyImmediate(&mob->gameObject());
  }
}

}  // namespace mob_combat_test
