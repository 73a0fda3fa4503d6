#pragma once
// The tests an ability asks before it triggers: components beside the ability, composed on the
// mob's or trap's template. Every condition is evaluated on both sides.
#include <cstdint>

#include "characters/CharacterBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"
#include "ui/AnimationHelper.h"

namespace KDR::Ability {

class Condition : public platform::Component {
 public:
  virtual bool Check(CharacterBehavior* character) = 0;
  // The owner's trigger contact, when an ability forwards it.
  virtual void OnOwnerTriggerEnter2D(platform::Collider2D& collider) { (void)collider; }
  // The content editor's hook after a field changed.
  virtual void OnValidate() {}
};

class TrueCondition : public Condition {
 public:
  bool Check(CharacterBehavior*) override { return true; }
};

class CharacterStateCondition : public Condition {
 public:
  CharacterState stateTarget = CharacterState::Idle;
  bool Check(CharacterBehavior* character) override;
};

// The owner's health ratio against a threshold: at or below it (inverse, the default) or above it.
// With `triggerOncePerCondition` it holds only on the evaluation where the test turns true.
class HealthPercentCondition : public Condition {
 public:
  bool useInverseHealthCheck = true;
  bool triggerOncePerCondition = false;
  float requiredHealthPercent = 0.5f;
  bool hasTriggered = false;
  bool Check(CharacterBehavior* character) override;
};

// A whole number drawn from 0 to 99 is at most `rng`: 50 holds 51 times in 100, 99 always, a
// negative value never.
class RandomNumberCondition : public Condition {
 public:
  int32_t rng = 50;
  bool Check(CharacterBehavior* character) override;

 protected:
  // One draw from 0 to 99 (the engine's generator).
  virtual int32_t Draw();
};

// Enough characters in sight (a mob's visual range) or among the candidates (any other owner);
// `minTarget` below 1 asks for an empty candidate list.
class HaveTargetCondition : public Condition {
 public:
  int32_t minTarget = 1;
  bool Check(CharacterBehavior* character) override;
  // The editor's name of the object for `minTarget`.
  static const char* EditorNameFormat(int32_t minTarget);
  void OnValidate() override;
};

// A contact with a character of `characterType` arrived since the last check; each contact holds
// for one evaluation, and `target` stays until the ability that uses it clears it.
class ColliderCondition : public Condition {
 public:
  CharacterBehavior::CharacterType characterType = CharacterBehavior::CharacterType::Player;
  bool isTriggered = false;
  platform::Ref<CharacterBehavior> target;
  bool Check(CharacterBehavior* character) override;
  void OnOwnerTriggerEnter2D(platform::Collider2D& collider) override;
};

}  // namespace KDR::Ability
