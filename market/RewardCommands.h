#pragma once
// The player object's free reward calls: the one-time rewards for following the game's social pages,
// and on the client the answers about daily rewards, the login pass, gift codes and the reward
// history. The server alone decides what may be claimed: a key is claimed once per
// character and only from the fixed list, and the diamonds come from the server's own amount.
#include <cstdint>
#include <string>

#include "data/records/QuestReciveCondition.h"
#include "platform/records/DateTime.h"

#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct CharacterData;
}

namespace RewardCommands {

using Str = platform::Str;

// A formatted gift code has exactly 12 characters; an absent code is none.
bool ValidateFromFormattedCode(const Str& code);

// ---- client: the request wrappers (nothing is sent unless connected)
void RequestClaimSocialReward(PlayerBehavior& player, const std::string& rewardKey, int32_t apiToken);
// One daily reward by its item id, or every claimable one with -1.
void RequestClaimDailyReward(PlayerBehavior& player, int32_t apiToken, int32_t itemId);

// ---- server
// A new server day (UTC) since the record's last reset makes the repeating daily rewards claimable
// again; true when it did.
bool ResetDailyCalculation(KDR::DataModels::BaseModels::CharacterData& record, platform::DateTime serverNow);
void CmdClaimSocialReward(PlayerBehavior& player, Str rewardKey, int32_t apiToken);
// The claimable daily rewards of that item id (all with -1) are opened once each; the reply carries
// the rewards' states once stored.
void CmdClaimRequest(PlayerBehavior& player, int32_t apiToken, int32_t itemId);

// Serves the calls above and the client's replies, once per process (with the market's calls).
void ServeRewardCalls();

}  // namespace RewardCommands
