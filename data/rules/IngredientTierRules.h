#pragma once
// The tier of an ingredient card, read from the stat of its first line: 1 for the plain stats up
// to 5 for summoning. The server's rewards and the client's auto-sell choices read the same rule.
#include <cstdint>

#include "data/records/Card.h"

class IngredientTierRules {
 public:
  // 1 to 5; -1 for no card, a card that is not an ingredient, or one without a known first stat.
  static int32_t TierOf(const KDR::DataModels::BaseModels::Card* card);
};
