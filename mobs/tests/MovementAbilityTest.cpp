// The movement abilities: where each one sends the mob, the chase's stop beside its target, the
// guardian's wait before its next point, and the quick escape's stamina cycle, turned in the x-y
// plane.
#include <gtest/gtest.h>

#include "AbilityTestWorld.h"
#include "mobs/MovementAbilities.h"

namespace movement_ability_test {

using namespace mobtest;
using namespace KDR::Ability;

// Triggers one ability at a time on a boss mob and reads where it wants to go from
// mob->targetMovement, the field these abilities write. Nothing walks the mob there: the tests
// move its transform by hand to show an arrival. Where an ability draws numbers, a script hands
// them out in order, so it has to exist before the call that draws and list its values in the
// order they are used.
class MovementAbilities : public AbilityWorld {};

TEST_F(MovementAbilities, TheChaseStopsWithinTheAttackRangeLessOne) {
  struct Case {
    float distance;
    bool stops;
  };
  // The attack range of 1.75 less one is 0.75, so 0.7 stops the mob and 0.8 still sends it after
  // the player.
  for (const Case c : {Case{0.7f, true}, Case{0.8f, false}, Case{3, false}}) {
    MobBehavior* mob = Boss();
    ASSERT_FLOAT_EQ(mob->attackRange, 1.75f);
    auto* chase = Give<ChaseAbility>(*mob);
    PlayerBehavior* player = Player("p" + std::to_string(c.distance), {c.distance, 0});
    mob->visualRange->Targets.emplace_back(player);
    EXPECT_TRUE(chase->Trigger());
    const Vector3 expected = c.stops ? Vector3{0, 0, 0} : Vector3{c.distance, 0, 0};
    EXPECT_EQ(mob->targetMovement, expected) << c.distance;
    // The chased player becomes the enemy only when the chase stops beside it.
    EXPECT_EQ(mob->enermy.get() == player, c.stops) << c.distance;
    mob->gameObject().SetActive(false);
  }
}

TEST_F(MovementAbilities, FixedPointStopAndPatrolWriteTheMovementTarget) {
  MobBehavior* mob = Boss({2, 3});
  auto* fixed = Give<StaticPosAbility>(*mob);
  fixed->targetPos = {-50, 7};
  EXPECT_TRUE(fixed->Trigger());
  EXPECT_EQ(mob->targetMovement, (Vector3{-50, 7, 0})) << "not clamped";
  EXPECT_TRUE(Give<StopMovementAbility>(*mob)->Trigger());
  EXPECT_EQ(mob->targetMovement, (Vector3{2, 3, 0}));

  auto* patrol = Give<PatrolAbility>(*mob);
  patrol->radius = 4;
  {
    // Each point takes two draws, x then y, as offsets from the start (2, 3): 1 and -2 give (3,
    // 1), then 3 and 4 give (5, 7).
    AbilityDraws::Script draws({1, -2, 3, 4});
    patrol->ResetAbility(true);
    EXPECT_EQ(patrol->targetPosition, (Vector2{3, 1}));
    EXPECT_TRUE(patrol->Trigger());
    EXPECT_EQ(mob->targetMovement, (Vector3{3, 1, 0})) << "far from the point: it keeps it";
    // Being 0.2 away counts as arrived. The next offsets still start from (2, 3), not from this
    // place, which would give (6.2, 5).
    mob->transform().SetPosition({3.2f, 1, 0});
    EXPECT_TRUE(patrol->Trigger());
    EXPECT_EQ(patrol->targetPosition, (Vector2{5, 7})) << "arrived: a new point around the start";
  }
}

TEST_F(MovementAbilities, TheGuardianPlacesItselfInFrontAndWaitsUntilItArrived) {
  MobBehavior* mob = Boss({0, 0});
  auto* guardian = Give<GuardianMovementAbility>(*mob);
  guardian->maxDistance = 3;
  PlayerBehavior* guarded = Player("king", {5, 5});
  guardian->targetObject = platform::Ref<GameObject>(&guarded->gameObject());
  guarded->direction = Direction::L;
  // This is where the mob already stands, so the first trigger does not take it for a walk still
  // under way.
  mob->targetMovement = {};
  {
    AbilityDraws::Script draws({-2.5f, 1});
    EXPECT_TRUE(guardian->Trigger());
  }
  EXPECT_EQ(mob->targetMovement, (Vector3{2.5f, 6, 0})) << "to the left of a guarded character facing left";
  EXPECT_FALSE(guardian->Trigger()) << "still on its way";
  // About 0.58 from the point (2.5, 6), which is near enough to let the next trigger choose again.
  mob->transform().SetPosition({2.2f, 6.5f, 0});
  AbilityDraws::Script draws({2, -1});
  guarded->direction = Direction::R;
  EXPECT_TRUE(guardian->Trigger());
  EXPECT_EQ(mob->targetMovement, (Vector3{7, 4, 0}));
  guarded->GetComponent<CharacterHealth>()->value = 0;
  mob->targetMovement = {};
  EXPECT_FALSE(guardian->Trigger()) << "a dead guarded character";
}

TEST_F(MovementAbilities, TheEscapeTurnsInThePlane) {
  const Vector3 straight = QuickEscapeAbility::EscapeDirection({2, 0}, 0);
  EXPECT_NEAR(straight.x, 1, 1e-6);
  const Vector3 turned = QuickEscapeAbility::EscapeDirection({2, 0}, 90);
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_NEAR(turned.y, 1, 1e-6);
  EXPECT_EQ(turned.z, 0);
  // A zero vector has no direction to normalise, so the result is zero whatever the angle.
  EXPECT_EQ(QuickEscapeAbility::EscapeDirection({0, 0}, 30), (Vector3{0, 0, 0}));
}

TEST_F(MovementAbilities, TheQuickEscapeRestsHalfItsStaminaTargetInWholeSeconds) {
  MobBehavior* mob = Boss({0, 0});
  auto* escape = GameObject::Create("escape", &mob->gameObject())->AddComponent<QuickEscapeAbility>();
  auto* touched = escape->gameObject().AddComponent<ColliderCondition>();
  escape->conditions.emplace_back(touched);
  escape->triggerNumber = 0;
  PlayerBehavior* player = Player("alice", {-1, 0});
  // In order of use: the first stamina 1, the escape's angle 0, its distance 10, and the stamina
  // target 5 drawn when the rest starts. Init takes the first value, so the script comes before
  // it.
  AbilityDraws::Script draws({1, 0, 10, 5});
  escape->Init(mob);
  ASSERT_EQ(escape->currentStamina, 1);
  // Hands the player's collider straight to the handler, so a touch needs no physics step.
  auto touch = [&] { escape->OnOwnerTriggerEnter2D(*player->GetComponent<platform::CircleCollider2D>()); };

  touch();
  escape->OnUpdate(kDt);
  EXPECT_EQ(mob->targetMovement, (Vector3{10, 0, 0})) << "away from the toucher";
  EXPECT_EQ(escape->currentStamina, 0);
  EXPECT_FALSE(touched->target);

  touch();
  escape->OnUpdate(kDt);
  EXPECT_TRUE(escape->isRegeningStamina) << "no stamina: the rest starts, no escape";
  EXPECT_EQ(escape->staminaTarget, 5);
  // Half of 5 is 2.5, cut to 2 whole seconds. That is why 1.9 leaves it resting and 0.2 more ends
  // the rest, which 2.5 would not.
  EXPECT_FLOAT_EQ(escape->staminaRegenTime, 2);
  touch();
  escape->OnUpdate(1.9f);
  EXPECT_TRUE(escape->isRegeningStamina);
  EXPECT_EQ(mob->targetMovement, (Vector3{10, 0, 0})) << "touches during the rest give no escape";
  escape->OnUpdate(0.2f);
  EXPECT_FALSE(escape->isRegeningStamina);
  EXPECT_EQ(escape->currentStamina, 5);
  EXPECT_TRUE(touched->isTriggered) << "the recorded toucher is fled from at the next check";

  mob->transform().SetPosition({4, 4, 0});
  escape->ResetAbility(true);
  EXPECT_EQ(mob->targetMovement, (Vector3{4, 4, 0})) << "the reset holds the mob where it stands";
}

}  // namespace movement_ability_test
