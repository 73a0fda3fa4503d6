#include "clans/ui/BuildingPetStableTabUI.h"

#include <algorithm>
#include <cmath>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"

namespace DU = KDR::DataModel::Utils::DataUtils;

BuildingPetStableTabUI::TimeText BuildingPetStableTabUI::FormatRemainingTime(platform::TimeSpan remaining,
                                                                             const std::string& timeUpText) {
  if (remaining.ticks <= 0) return {timeUpText, 1};
  if (remaining.Days() < 1)
    return {KDR::Numeric::FormatText("{0:D2}h:{1:D2}p", remaining.Hours(), remaining.Minutes()), 1};
  return {KDR::Numeric::FormatText("{0}d:{1}h", remaining.Days(), remaining.Hours()), 0};
}

BuildingPetStableTabUI::TimeText BuildingPetStableTabUI::EggTimeText(const BoxSuggestion* meta, platform::DateTime now,
                                                                     double hatchWaitSeconds,
                                                                     const std::string& timeUpText) {
  platform::DateTime careEnd;
  if (!meta || meta->endTime.empty() || !DU::TryStringToUtcTime(meta->endTime.str(), careEnd)) return {kNoTime, 1};
  careEnd = careEnd.ToUniversalTime();
  const platform::DateTime at = now.ToUniversalTime();
  switch (ClanPetStableHelper::GetEggPhaseAtCareEnd(careEnd, at, hatchWaitSeconds)) {
    case ClanPetStableEggPhase::ReadyToHatch: return {"", 1};
    case ClanPetStableEggPhase::Incubation:
      return FormatRemainingTime(careEnd.AddSeconds(std::max(0.0, hatchWaitSeconds)) - at, timeUpText);
    case ClanPetStableEggPhase::Care: return FormatRemainingTime(careEnd - at, timeUpText);
    default: return {kNoTime, 1};
  }
}
