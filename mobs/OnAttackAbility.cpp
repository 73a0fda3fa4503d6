/*
 * Spreads a mob's attacks over its child abilities, one child per trigger, while setup and reset
 * reach them all.
 */
#include "mobs/OnAttackAbility.h"

namespace KDR::Ability {

void OnAttackAbility::Init(CharacterBehavior* character) {
  Ability::Init(character);
  for (const platform::Ref<Ability>& child : abilityChild)
    if (Ability* a = child.get()) a->Init(character);
}

void OnAttackAbility::ResetAbility(bool resetTriggerNumber) {
  for (const platform::Ref<Ability>& child : abilityChild)
    if (Ability* a = child.get()) a->ResetAbility(resetTriggerNumber);
}

bool OnAttackAbility::Trigger() {
  if (abilityChild.empty()) return true;
  ++currentStep;
  // Three children run 0, 1, 2, 0. An empty slot still uses up its turn, and a reset does not
  // restart the cycle.
  if (currentStep >= static_cast<int32_t>(abilityChild.size())) currentStep = 0;
  if (Ability* child = abilityChild[static_cast<std::size_t>(currentStep)].get()) child->CheckAbility();
  return true;
}

}  // namespace KDR::Ability
