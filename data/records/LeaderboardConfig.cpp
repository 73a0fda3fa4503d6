/*
 * Picks the box a rank pays on one server and expands the model definitions of the four reward and
 * leaderboard records.
 */
#include "data/records/LeaderboardConfig.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(ServerReward)
GAME_MODEL_DEFINE(RewardDataConfig)
GAME_MODEL_DEFINE(LeaderboardConfig)
GAME_MODEL_DEFINE(LeaderboardRewardEntry)

int32_t RewardDataConfig::GetBoxId(int32_t serverInfoId) const {
  if (overrideReward)
    for (const auto& reward : serverRewards)
      if (reward && reward->serverIndex == serverInfoId) return reward->boxId;
  // Also reached with the override on when no present entry matches.
  return boxRewardDefault;
}

}  // namespace KDR::DataModels::BaseModels
