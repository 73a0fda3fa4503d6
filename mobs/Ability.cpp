/*
 * Times an ability's checks and spends its trigger budget. `Init` comes first, since it stores the
 * owner that conditions are checked against; `OnUpdate` then leads to `CheckAbility`.
 */
#include "mobs/Ability.h"

#include "platform/engine/Time.h"

namespace KDR::Ability {

void Ability::Init(CharacterBehavior* character) {
  owner = platform::Ref<CharacterBehavior>(character);
  currentTriggerNumber = 0;
  interval = 0;
}

void Ability::OnUpdate(float deltaTime) {
  if (deltaTime < 0) deltaTime = platform::Time::deltaTime();
  interval += deltaTime;
  if (interval < 1.0f) return;
  // The remainder is dropped: a step of 1.7 s gives one check and carries nothing over.
  interval = 0;
  CheckAbility();
}

void Ability::ResetAbility(bool resetTriggerNumber) {
  if (resetTriggerNumber) currentTriggerNumber = 0;
}

void Ability::CheckAbility() {
  if (conditions.empty()) return;
  CharacterBehavior* character = owner.get();
  for (const platform::Ref<Condition>& condition : conditions) {
    Condition* c = condition.get();
    if (!c || !c->Check(character)) return;
  }
  // A spent budget still lets the conditions be evaluated first.
  if (triggerNumber != 0 && currentTriggerNumber >= triggerNumber) return;
  if (Trigger()) ++currentTriggerNumber;
}

int32_t Ability::GetTargetLayerMask(int32_t configuredMask) {
  return configuredMask != 0 ? configuredMask : int32_t{1} << kMobLayer;
}

}  // namespace KDR::Ability
