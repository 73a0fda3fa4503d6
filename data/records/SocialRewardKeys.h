#pragma once
// The keys of the rewards for following the game's social pages.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct SocialRewardKeys {
  static constexpr int32_t RewardDiamond = 20;
  static constexpr std::string_view Fanpage = "Fanpage";
  static constexpr std::string_view Discord = "Discord";
  static constexpr std::string_view TikTok = "TikTok";
  static constexpr std::string_view Youtube = "Youtube";
  static constexpr std::string_view Wiki = "Game Wiki";
  static constexpr std::string_view RateUs = "Rate Us";
  // The keys that show a notification dot until claimed.
  static constexpr std::array<std::string_view, 5> DotRewardKeys = {Fanpage, Discord, TikTok, Youtube, Wiki};
  static constexpr std::array<std::string_view, 6> ClaimableRewardKeys = {Fanpage, Discord, TikTok,
                                                                          Youtube, Wiki,    RateUs};

  // One of the claimable keys, exactly.
  static bool IsClaimable(const platform::Str& rewardKey);
  // False for an absent list.
  static bool IsClaimed(const platform::List<platform::Str>& claimedRewards, const platform::Str& rewardKey);
};

}  // namespace KDR::DataModels::BaseModels
