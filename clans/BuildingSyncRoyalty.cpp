/*
 * Hands the synchronised royalty to the building's body on clients and decides when the royalty
 * bar has to be redrawn.
 */
#include "clans/BuildingSyncRoyalty.h"

#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "clans/BuildingRules.h"

void BuildingSyncRoyalty::Update() {
  if (!isClient()) return;
  auto* building = GetComponent<CharacterBehavior>();
  if (ICharacterBody* body = building ? building->Body() : nullptr)
    body->ShowRoyalty(static_cast<float>(royalty.Value()));
}

bool BuildingRoyaltyBar::Update(int32_t royalty, int32_t maxRoyalty) {
  const float ratio = BuildingRules::RoyaltyRatio(royalty, maxRoyalty);
  // The comparison is with the ratio last drawn, so small moves add up until they pass the
  // threshold.
  if (std::fabs(ratio - shownRatio_) <= 0.0001f) return false;
  shownRatio_ = ratio;
  return true;
}
