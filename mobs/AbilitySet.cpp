/*
 * Fans the owner's calls out to its abilities in list order. `Collect` comes first, and saved
 * counts are restored after it, because the base `Init` sets them to zero.
 */
#include "mobs/AbilitySet.h"

#include <algorithm>

namespace KDR::Ability {

void AbilitySet::Collect(CharacterBehavior& owner) {
  // A list that is already filled is kept, so a second `Collect` gathers no duplicates but
  // initialises again.
  if (abilities.empty())
    if (platform::GameObject* holder = abilityHolder.get())
      for (Ability* a : holder->GetComponentsInChildren<Ability>(true)) abilities.emplace_back(a);
  if (OnAttackAbility* onAttack = onAttackAbility.get()) onAttack->Init(&owner);
  for (const platform::Ref<Ability>& a : abilities)
    if (Ability* ability = a.get()) ability->Init(&owner);
}

void AbilitySet::ResetAll(bool resetTriggerNumber) {
  for (const platform::Ref<Ability>& a : abilities)
    if (Ability* ability = a.get()) ability->ResetAbility(resetTriggerNumber);
}

void AbilitySet::UpdateAll(float step) {
  for (const platform::Ref<Ability>& a : abilities)
    if (Ability* ability = a.get()) ability->OnUpdate(step);
}

// Skips the one-second timer, though conditions and budget still apply.
void AbilitySet::CheckAll() {
  for (const platform::Ref<Ability>& a : abilities)
    if (Ability* ability = a.get()) ability->CheckAbility();
}

void AbilitySet::OnOwnerTriggerEnter2D(platform::Collider2D& collider) {
  for (const platform::Ref<Ability>& a : abilities)
    if (Ability* ability = a.get()) ability->OnOwnerTriggerEnter2D(collider);
}

std::vector<int32_t> AbilitySet::TriggerCounts() const {
  std::vector<int32_t> counts;
  counts.reserve(abilities.size());
  // The 0 for an empty slot keeps later counts at their abilities' positions.
  for (const platform::Ref<Ability>& a : abilities) counts.push_back(a ? a->currentTriggerNumber : 0);
  return counts;
}

void AbilitySet::SetTriggerCounts(std::span<const int32_t> counts) {
  // With three saved counts and two abilities, the third count is ignored.
  const std::size_t n = std::min(counts.size(), abilities.size());
  for (std::size_t i = 0; i < n; ++i)
    if (Ability* ability = abilities[i].get()) ability->currentTriggerNumber = counts[i];
}

}  // namespace KDR::Ability
