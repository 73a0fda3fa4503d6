#pragma once
// The shape of a batch of per-item settings: as many item ids as rarities, 1 to 1,024 of them, every
// rarity a defined one. The item ids themselves are judged entry by entry afterwards.
#include <cstdint>

#include "data/model/ModelEnums.h"
#include "platform/records/Nullable.h"

class AutomationBatchRules {
 public:
  static constexpr int32_t MaxBatchEntries = 1024;

  // A null array (missing on the wire) fails.
  static bool IsPayloadShapeValid(const platform::List<int32_t>& itemIds,
                                  const platform::List<KDR::DataModels::BaseModels::RareType>& rareTypes);
};
