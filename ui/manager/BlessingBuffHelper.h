#pragma once
// The effect id of the blessing buff of each stat type, and back.
#include <cstdint>

#include "core/utils/StatType.h"
#include "data/records/Stat.h"
#include "platform/records/Nullable.h"

struct BlessingBuffHelper {
  using StatType = KDR::DataModels::BaseModels::StatType;
  static constexpr int32_t kBaseEffectId = 223300;
  // The blessing ids cover Health .. Invincible; Fury and the later stat types have none.
  static constexpr int32_t kBlessedStatCount = static_cast<int32_t>(StatType::Invincible) + 1;

  static int32_t GetEffectId(StatType statType) { return static_cast<int32_t>(statType) + kBaseEffectId; }
  // An id of a blessed stat type maps back; another id answers false and Health.
  static bool TryGetStatType(int32_t effectId, StatType& statType);
  // The first stat added as a flat value, else the first stat; Health for none.
  static StatType GetStatType(const platform::List<KDR::DataModels::BaseModels::Stat>& stats);
};
