/*
 * Turns a blessing effect id back into its stat type by its distance from the base id, and picks
 * one stat type to represent a list.
 */
#include "ui/manager/BlessingBuffHelper.h"

using KDR::DataModels::BaseModels::StatValueType;

bool BlessingBuffHelper::TryGetStatType(int32_t effectId, StatType& statType) {
  // Widened to 64 bits so that a very low id cannot overflow; 223299 gives -1 and is refused.
  const int64_t d = static_cast<int64_t>(effectId) - kBaseEffectId;
  if (d >= 0 && d < kBlessedStatCount) {
    statType = static_cast<StatType>(d);
    return true;
  }
  statType = StatType::Health;
  return false;
}

BlessingBuffHelper::StatType BlessingBuffHelper::GetStatType(
    const platform::List<KDR::DataModels::BaseModels::Stat>& stats) {
  if (stats.empty()) return StatType::Health;
  for (const auto& s : stats)
    if (s.statValueType == StatValueType::Add) return s.statType;
  return stats.front().statType;
}
