/*
 * Rejects a malformed batch before its entries are read, so a caller may index both lists with one
 * counter.
 */
#include "automation/AutomationBatchRules.h"

#include <algorithm>

bool AutomationBatchRules::IsPayloadShapeValid(const platform::List<int32_t>& itemIds,
                                               const platform::List<KDR::DataModels::BaseModels::RareType>& rareTypes) {
  using KDR::DataModels::BaseModels::RareType;
  // The null test comes first, since a missing list has no size worth comparing; 3 ids with 2
  // rarities fail here too.
  if (itemIds.IsNull() || rareTypes.IsNull() || itemIds.size() != rareTypes.size()) return false;
  if (itemIds.empty() || itemIds.size() > static_cast<std::size_t>(MaxBatchEntries)) return false;
  return std::all_of(rareTypes.begin(), rareTypes.end(), [](RareType rarity) {
    const auto n = static_cast<int32_t>(rarity);
    return n >= static_cast<int32_t>(RareType::Common) && n <= static_cast<int32_t>(RareType::Legendary);
  });
}
