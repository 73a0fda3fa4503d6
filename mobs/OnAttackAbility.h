#pragma once
// The ability a mob evaluates before each of its hits: each trigger steps to its next child in order
// (the first on the first hit) and evaluates that child, whose own conditions and budget apply.
#include <cstdint>
#include <vector>

#include "mobs/Ability.h"

namespace KDR::Ability {

class OnAttackAbility : public Ability {
 public:
  std::vector<platform::Ref<Ability>> abilityChild;
  int32_t currentStep = -1;

  void Init(CharacterBehavior* character) override;
  // The children's budgets only; its own count is left as it is.
  void ResetAbility(bool resetTriggerNumber) override;
  bool Trigger() override;
};

}  // namespace KDR::Ability
