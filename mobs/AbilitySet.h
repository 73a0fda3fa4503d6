#pragma once
// The abilities a character owns (a mob; later a trap): collected from its ability holder's
// children at creation, initialised with the owner, and driven by it: reset at each start, ticked
// each step, evaluated at death, told of contacts, saved and restored with the scene. Empty slots are
// skipped everywhere.
#include <cstdint>
#include <span>
#include <vector>

#include "mobs/Ability.h"
#include "mobs/OnAttackAbility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace KDR::Ability {

class AbilitySet {
 public:
  platform::Ref<platform::GameObject> abilityHolder;
  std::vector<platform::Ref<Ability>> abilities;
  platform::Ref<OnAttackAbility> onAttackAbility;

  // The holder's abilities (inactive ones included) when none are set, then Init on the on-attack
  // ability and every ability.
  void Collect(CharacterBehavior& owner);
  void ResetAll(bool resetTriggerNumber);
  void UpdateAll(float step);
  void CheckAll();
  void OnOwnerTriggerEnter2D(platform::Collider2D& collider);
  bool empty() const { return abilities.empty(); }

  // Each ability's trigger count, in order (an empty slot counts 0); and the saved counts written
  // back onto the abilities at the same positions, for the positions both have.
  std::vector<int32_t> TriggerCounts() const;
  void SetTriggerCounts(std::span<const int32_t> counts);

  template <class T>
  T* Find() const {
    for (const platform::Ref<Ability>& a : abilities)
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }
};

}  // namespace KDR::Ability
