/*
 * Each trigger here turns a situation into a point and stores it in the mob's targetMovement;
 * nothing in these functions moves the mob itself. The OnUpdate overrides set the pace of
 * CheckAbility: chase on a short timer, patrol at every update, quick escape only while it is not
 * resting. Quick escape also depends on its collider condition, which records who touched the mob
 * and is cleared again once an escape point is set.
 */
#include "mobs/MovementAbilities.h"

#include <cmath>
#include <numbers>

#include "characters/CharacterExtension.h"
#include "mobs/AbilityDraws.h"
#include "mobs/MobBehavior.h"
#include "mobs/VisualRange.h"
#include "platform/engine/Time.h"

namespace KDR::Ability {

using platform::Vector2;
using platform::Vector3;

MobBehavior* OwnerMob(const Ability& ability) { return dynamic_cast<MobBehavior*>(ability.owner.get()); }

// ---- chase

void ChaseAbility::OnUpdate(float deltaTime) {
  // A negative delta asks for the engine's own frame time.
  if (deltaTime < 0) deltaTime = platform::Time::deltaTime();
  targetRefreshTimer -= deltaTime;
  if (targetRefreshTimer > 0) return;
  // The timer is set, not added to, so a long frame is not made up for: an update of 0.25 s gives
  // one check, not two.
  targetRefreshTimer = TARGET_REFRESH_INTERVAL;
  CheckAbility();
}

bool ChaseAbility::Trigger() {
  MobBehavior* mob = OwnerMob(*this);
  VisualRange* range = mob ? mob->visualRange.get() : nullptr;
  // With nobody in sight targetMovement stays as it was, so the mob still heads for the last point
  // it was given.
  if (!range || range->Targets.empty()) return true;
  CharacterBehavior* seen = range->Targets.front().get();
  if (!seen) return true;
  const Vector3 at = mob->transform().position();
  const Vector3 there = seen->transform().position();
  // An attackRange of 5 gives a stop distance of 4, compared below as 16 against the squared
  // distance to save the root.
  const float stop = mob->attackRange - 1;
  if ((there - at).sqrMagnitude() < stop * stop) {
    // Its own position as target makes the mob stand. The enemy is set only in this branch, not
    // while the mob is still approaching.
    mob->targetMovement = at;
    mob->SetEnermy(seen);
  } else {
    mob->targetMovement = there;
  }
  return true;
}

// ---- patrol

void PatrolAbility::OnUpdate(float) { CheckAbility(); }

void PatrolAbility::DrawPatrolPoint() {
  // The offsets fill a square, not a circle: with radius 4 a corner point lies about 5.7 from the
  // centre.
  const float dx = AbilityDraws::Range(-radius, radius);
  const float dy = AbilityDraws::Range(-radius, radius);
  targetPosition = {startPosition.x + dx, startPosition.y + dy};
}

void PatrolAbility::ResetAbility(bool) {
  MobBehavior* mob = OwnerMob(*this);
  if (!mob) return;
  // The centre must be stored before the draw, which reads it.
  startPosition = mob->transform().position();
  DrawPatrolPoint();
}

bool PatrolAbility::Trigger() {
  MobBehavior* mob = OwnerMob(*this);
  if (!mob) return true;
  const float stop = mob->GetMovementStopDistance();
  // On arrival the new point is drawn first, so this same trigger already sends the mob there.
  if ((mob->Position2D() - targetPosition).sqrMagnitude() < stop * stop) DrawPatrolPoint();
  mob->targetMovement = Vector3(targetPosition.x, targetPosition.y, 0);
  return true;
}

// ---- guardian

void GuardianMovementAbility::ResetAbility(bool resetTriggerNumber) {
  // Dropping the cached character makes the next trigger look it up from targetObject again.
  target = {};
  Ability::ResetAbility(resetTriggerNumber);
}

bool GuardianMovementAbility::Trigger() {
  if (!target) {
    platform::GameObject* guardedObject = targetObject.get();
    if (guardedObject) target = platform::Ref<CharacterBehavior>(guardedObject->GetComponent<CharacterBehavior>());
  }
  CharacterBehavior* guarded = target.get();
  if (!guarded || !CharacterExtension::IsAlive(guarded)) return false;
  return PlaceBesideTarget(*guarded);
}

bool GuardianMovementAbility::PlaceBesideTarget(CharacterBehavior& guarded) {
  MobBehavior* mob = OwnerMob(*this);
  if (!mob) return true;
  const Vector3 at = mob->transform().position();
  // Still on its way to the last point: no new one.
  const bool hasPoint = mob->targetMovement.sqrMagnitude() >= 9.9999994e-11f;
  // A targetMovement of practically zero length counts as not set, so a mob without a point gets
  // one at once, wherever it stands.
  if (hasPoint && Vector3::Distance(at, mob->targetMovement) > 1) return false;
  const bool facesRight = guarded.GetDirection() == Direction::R;
  // With maxDistance 3, a character facing right gets dx from 0 to 3 and any other facing -3 to 0;
  // dy may go either way.
  const float dx = facesRight ? AbilityDraws::Range(0.0f, maxDistance) : AbilityDraws::Range(-maxDistance, 0.0f);
  const float dy = AbilityDraws::Range(-maxDistance, maxDistance);
  const Vector2 around = guarded.Position2D();
  const Vector2 placed = mob->ClampPosition({around.x + dx, around.y + dy}, true);
  mob->targetMovement = Vector3(placed.x, placed.y, 0);
  return true;
}

// ---- quick escape

void QuickEscapeAbility::Init(CharacterBehavior* character) {
  Ability::Init(character);
  // Trigger and OnUpdate both read this cached condition; without it Trigger returns false before
  // any stamina is spent.
  colliderCondition = platform::Ref<ColliderCondition>(FindCondition<ColliderCondition>());
  currentStamina = AbilityDraws::Range(minStamina, maxStamina + 1);
}

void QuickEscapeAbility::OnOwnerTriggerEnter2D(platform::Collider2D& collider) {
  for (const platform::Ref<Condition>& condition : conditions)
    if (Condition* c = condition.get()) c->OnOwnerTriggerEnter2D(collider);
}

void QuickEscapeAbility::OnUpdate(float deltaTime) {
  if (deltaTime < 0) deltaTime = platform::Time::deltaTime();
  // While resting no check runs, so a new touch cannot start an escape before staminaRegenTime has
  // passed.
  if (!isRegeningStamina) return CheckAbility();
  staminaRegenTimer += deltaTime;
  if (staminaRegenTimer < staminaRegenTime) return;
  isRegeningStamina = false;
  currentStamina = staminaTarget;
  // A character still recorded as the toucher is fled from at the next check.
  if (ColliderCondition* c = colliderCondition.get()) c->isTriggered = true;
}

Vector3 QuickEscapeAbility::EscapeDirection(Vector2 away, float degrees) {
  // The vector is first cut to length 1, then turned counterclockwise: away (3, 0) with 90 degrees
  // gives about (0, 1).
  const Vector2 unit = away.normalized();
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  return {unit.x * c - unit.y * s, unit.x * s + unit.y * c, 0};
}

bool QuickEscapeAbility::Trigger() {
  ColliderCondition* condition = colliderCondition.get();
  CharacterBehavior* toucher = condition ? condition->target.get() : nullptr;
  MobBehavior* mob = OwnerMob(*this);
  if (!toucher || !mob) return false;
  if (currentStamina > 0) {
    --currentStamina;
    const Vector3 at = mob->transform().position();
    const float degrees = AbilityDraws::Range(randomAngleRange.x, randomAngleRange.y);
    const Vector3 direction = EscapeDirection(mob->Position2D() - toucher->Position2D(), degrees);
    const float distance = AbilityDraws::Range(10.0f, 13.0f);
    // The direction has length 1, so the point lies as far from the mob as the distance drawn
    // above.
    mob->targetMovement = at + direction * distance;
    // Forgetting the toucher makes one contact worth one escape.
    condition->target = {};
    return true;
  }
  // Out of stamina: the rest is set up once. The toucher is kept here, which lets the end of the
  // rest in OnUpdate arm the condition again.
  if (isRegeningStamina) return false;
  isRegeningStamina = true;
  staminaRegenTimer = 0;
  staminaTarget = AbilityDraws::Range(minStamina, maxStamina + 1);
  // The division is done on integers before the cast: a target of 5 rests 2 s, not 2.5.
  staminaRegenTime = static_cast<float>(staminaTarget / 2);
  return false;
}

void QuickEscapeAbility::ResetAbility(bool) {
  // Stamina and a rest in progress are not touched by a reset.
  if (MobBehavior* mob = OwnerMob(*this)) mob->targetMovement = mob->transform().position();
}

// ---- fixed point and stop

bool StaticPosAbility::Trigger() {
  if (MobBehavior* mob = OwnerMob(*this)) mob->targetMovement = Vector3(targetPos.x, targetPos.y, 0);
  return true;
}

bool StopMovementAbility::Trigger() {
  if (MobBehavior* mob = OwnerMob(*this)) mob->targetMovement = mob->transform().position();
  return true;
}

}  // namespace KDR::Ability
