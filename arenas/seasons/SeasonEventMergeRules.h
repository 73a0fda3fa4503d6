#pragma once
// The fixed rules of a season-event merge that the server applies to a merge request, and the
// catalogue of what a season event offers (an authored asset, one per event, held by the event
// scheduler).
#include <cstdint>
#include <vector>

#include "data/model/ModelEnums.h"
#include "ui/assets/FAQDataSO.h"

namespace SeasonEventMergeRules {

// Gold, Diamond and QMCoin pay a merge; no other currency does.
bool IsSupportedMergeCurrency(int32_t currencyId);
// A cost of 0 or less is not charged.
bool IsChargeableCost(int32_t costValue);

}  // namespace SeasonEventMergeRules

struct SeasonEventHolderSO {
  KDR::DataModels::BaseModels::SeasonEventType seasonEventType{};
  std::vector<FAQDataSORef> itemReward, itemEvo, equipments, skins, mounts, pets, scrolls;

  KDR::DataModels::BaseModels::SeasonEventType GetSeasonEventType() const { return seasonEventType; }
};
