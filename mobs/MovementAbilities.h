#pragma once
// The abilities that choose where a mob walks. Each writes the mob's movement target and leaves the
// walking to the mob's server step; on an owner that is not a mob they change nothing.
#include <cstdint>

#include "mobs/Ability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

class MobBehavior;

namespace KDR::Ability {

// The mob the ability belongs to, or null for any other owner.
MobBehavior* OwnerMob(const Ability& ability);

// Walks to the first character in sight, and stops beside it within the attack range less one.
class ChaseAbility : public Ability {
 public:
  static constexpr float TARGET_REFRESH_INTERVAL = 0.1f;
  float targetRefreshTimer = 0;

  void OnUpdate(float deltaTime) override;
  bool Trigger() override;
};

// Walks to points drawn around where the mob (re)started.
class PatrolAbility : public Ability {
 public:
  float radius = 0;
  platform::Vector2 targetPosition{};
  platform::Vector3 startPosition{};

  void OnUpdate(float deltaTime) override;
  bool Trigger() override;
  // Takes a new centre; the trigger count is left as it is.
  void ResetAbility(bool resetTriggerNumber) override;

 private:
  void DrawPatrolPoint();
};

// Stays beside a guarded character, in front of it, placing itself anew once it arrived.
class GuardianMovementAbility : public Ability {
 public:
  platform::Ref<CharacterBehavior> target;
  platform::Ref<platform::GameObject> targetObject;
  float maxDistance = 0;

  bool Trigger() override;
  void ResetAbility(bool resetTriggerNumber) override;

 private:
  bool PlaceBesideTarget(CharacterBehavior& guarded);
};

// Runs away from a character that touched it, a few times, then rests to refill its stamina.
class QuickEscapeAbility : public Ability {
 public:
  int32_t minStamina = 3;
  int32_t maxStamina = 6;
  float staminaRegenTime = 0;
  int32_t currentStamina = 0;
  bool isRegeningStamina = false;
  float staminaRegenTimer = 0;
  int32_t staminaTarget = 0;
  // Degrees the escape turns, drawn between x and y.
  platform::Vector2 randomAngleRange{-45, 45};
  platform::Ref<ColliderCondition> colliderCondition;

  void Init(CharacterBehavior* character) override;
  void OnUpdate(float deltaTime) override;
  bool Trigger() override;
  // The mob holds where it stands; the trigger count is left as it is.
  void ResetAbility(bool resetTriggerNumber) override;
  void OnOwnerTriggerEnter2D(platform::Collider2D& collider) override;

  // The away direction turned by `degrees` in the x-y plane.
  static platform::Vector3 EscapeDirection(platform::Vector2 away, float degrees);
};

class StaticPosAbility : public Ability {
 public:
  platform::Vector2 targetPos{};
  bool Trigger() override;
};

class StopMovementAbility : public Ability {
 public:
  bool Trigger() override;
};

}  // namespace KDR::Ability
