#pragma once
// The player object's free reward calls: the one-time rewards for following the game's social pages,
// and on the client the answers about daily rewards, the login pass, gift codes and the reward
// history. The server alone decides what may be claimed: a key is claimed once per
// character and only from the fixed list, and the diamonds come from the server's own amount.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "characters/ports/IPlayerLoadSteps.h"
#include "data/ports/IBoxOpening.h"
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

// ---- server
// A new server day (UTC) since the record's last reset makes the repeating daily rewards claimable
// again; true when it did.
bool ResetDailyCalculation(KDR::DataModels::BaseModels::CharacterData& record, platform::DateTime serverNow);
void CmdClaimSocialReward(PlayerBehavior& player, Str rewardKey, int32_t apiToken);
// The claimable daily rewards of that item id (all with -1) are opened once each; the reply carries
// the rewards' states once stored.
void CmdClaimRequest(PlayerBehavior& player, int32_t apiToken, int32_t itemId);
// The server's opening of a box for the player, with what it granted (the items and amounts that
// reached the records); none when it opened nothing. `ignoreTrophyCurrencies` leaves the box's own
// trophy packs out; `boxSourceId` names the reward's origin (a mob, a reward item) in the log.
std::optional<KDR::DataModels::BaseModels::IBoxOpening::Given> ServerOpenBox(
    PlayerBehavior& player, const KDR::DataModels::BaseModels::Box& box,
    KDR::DataModels::BaseModels::BoxSourceType boxSourceType, int32_t boxSourceId, bool allStat,
    bool ignoreTrophyCurrencies);
// At every load of a character: a new server day makes the repeating daily rewards claimable again
// (stored), and the owner is sent its rewards.
void LogicLoadDailyReward(PlayerBehavior& player, KDR::DataModels::BaseModels::CharacterData& characterData);

// Gift codes. Wrong codes are counted for the connection and for the account (stored); past either
// limit no code is looked at, until the connection closes or an admin unban clears the account's.
inline constexpr int32_t kMaxWrongCodesPerConnection = 5;
inline constexpr int32_t kMaxWrongCodesPerAccount = 10;
// A code the server holds grants its bundle and premium amount once per character, all or
// nothing; the reply goes out once stored. The code itself is never logged.
void CmdInputCode(PlayerBehavior& player, Str code, int32_t apiToken);

// The steps of a character's load on the server: the daily rewards, and the beginner package offer
// for a new character. The hub binds one.
class RewardLoadSteps final : public IPlayerLoadSteps {
 public:
  void OnCharacterLoaded(PlayerBehavior& player,
                         const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record,
                         bool isNew) override;
};

// Serves the calls above and the client's replies, once per process (with the market's calls).
void ServeRewardCalls();

}  // namespace RewardCommands
