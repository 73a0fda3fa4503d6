#include "clans/BuildingSyncRoyalty.h"

#include <cmath>

#include "clans/BuildingRules.h"

bool BuildingRoyaltyBar::Update(int32_t royalty, int32_t maxRoyalty) {
  const float ratio = BuildingRules::RoyaltyRatio(royalty, maxRoyalty);
  if (std::fabs(ratio - shownRatio_) <= 0.0001f) return false;
  shownRatio_ = ratio;
  return true;
}
