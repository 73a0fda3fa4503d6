/*
 * Answers two questions about a social reward key by linear search: whether the fixed table lists
 * it, and whether a player's claimed list holds it.
 */
#include "data/records/SocialRewardKeys.h"

#include <algorithm>

namespace KDR::DataModels::BaseModels {

bool SocialRewardKeys::IsClaimable(const platform::Str& rewardKey) {
  if (rewardKey.empty()) return false;
  // Case and spacing count: "Game Wiki" matches, "Wiki" does not.
  return std::find(ClaimableRewardKeys.begin(), ClaimableRewardKeys.end(), std::string_view(rewardKey)) !=
         ClaimableRewardKeys.end();
}

bool SocialRewardKeys::IsClaimed(const platform::List<platform::Str>& claimedRewards, const platform::Str& rewardKey) {
  if (claimedRewards.IsNull()) return false;
  return std::find(claimedRewards.begin(), claimedRewards.end(), rewardKey) != claimedRewards.end();
}

}  // namespace KDR::DataModels::BaseModels
