/*
 * Sums in 64 bits and clamps before narrowing: 5 with -8 gives 0.
 */
#include "data/rules/AutomationTileRules.h"

#include <algorithm>
#include <limits>

int32_t AutomationTileRules::Apply(int32_t balance, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(balance) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}
