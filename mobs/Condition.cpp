/*
 * Answers the yes-or-no tests of an ability from the owner's state, health, targets or trigger
 * contacts, or from a random draw. Two tests carry memory between calls: the health test keeps its
 * last outcome and the collider test a pending contact. Asking either of them twice in one
 * evaluation can therefore give two different answers.
 */
#include "mobs/Condition.h"

#include "mobs/MobBehavior.h"
#include "mobs/VisualRange.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace KDR::Ability {

bool CharacterStateCondition::Check(CharacterBehavior* character) {
  return character && character->characterState == stateTarget;
}

bool HealthPercentCondition::Check(CharacterBehavior* character) {
  // No character counts as a ratio of 0, which passes the inverse test for a threshold of 0 or
  // more.
  const float ratio = character ? character->GetHealthRatio() : 0.0f;
  const bool test = useInverseHealthCheck ? ratio <= requiredHealthPercent : ratio > requiredHealthPercent;
  if (!triggerOncePerCondition) return test;
  const bool result = test && !hasTriggered;
  // Storing the raw test re-arms the trigger once the test fails. At threshold 0.5, inverse, the
  // ratios 0.6, 0.4, 0.3, 0.7, 0.5 answer false, true, false, false, true.
  hasTriggered = test;
  return result;
}

int32_t RandomNumberCondition::Draw() { return platform::Random::Range(0, 100); }

bool RandomNumberCondition::Check(CharacterBehavior*) { return Draw() <= rng; }

bool HaveTargetCondition::Check(CharacterBehavior* character) {
  if (!character) return false;
  if (const auto* mob = dynamic_cast<const MobBehavior*>(character))
    if (const VisualRange* range = mob->visualRange.get())
      return static_cast<int32_t>(range->Targets.size()) >= minTarget;
  const auto candidates = static_cast<int32_t>(character->enermies.size());
  return minTarget < 1 ? candidates == 0 : candidates >= minTarget;
}

const char* HaveTargetCondition::EditorNameFormat(int32_t minTarget) {
  if (minTarget < 0) return "";
  if (minTarget == 0) return "Dont Have Target Condition";
  if (minTarget == 1) return "Have Any Target Condition";
  return "Have {0} Target Condition";
}

void HaveTargetCondition::OnValidate() {
  std::string name = EditorNameFormat(minTarget);
  if (const auto at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(minTarget));
  gameObject().SetName(name);
}

bool ColliderCondition::Check(CharacterBehavior*) {
  const bool triggered = isTriggered;
  isTriggered = false;
  return triggered;
}

void ColliderCondition::OnOwnerTriggerEnter2D(platform::Collider2D& collider) {
  CharacterBehavior* c = collider.gameObject().GetComponent<CharacterBehavior>();
  if (!c || c->characterType != characterType) return;
  // A second contact before the next check replaces the first.
  target = c;
  isTriggered = true;
}

}  // namespace KDR::Ability
