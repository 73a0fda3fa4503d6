#pragma once
// A quest claim reply shown to the player: the paid items and currencies in the reward window's
// pop-up, and one reward-history line each.
#include "data/records/QuestWireRecords.h"

namespace QuestClaimRewards {

// False (and nothing shown or written) when the reply pays nothing but hidden currencies.
bool Show(const KDR::DataModels::BaseModels::ClaimQuestResponse& response);

}  // namespace QuestClaimRewards
