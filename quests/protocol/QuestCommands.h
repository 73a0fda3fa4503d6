#pragma once
// The server's bodies of the player object's quest commands. Each takes the account from the
// connection (with the command's request token), decides on the hub's own record of it, queues the
// records it changed and answers only once they are stored; a refusal changes nothing and answers
// with the reply the client expects.
#include <cstdint>

#include "data/records/Quest.h"
#include "data/records/QuestWireRecords.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;

namespace QuestCommands {

namespace BM = KDR::DataModels::BaseModels;

// Players further than this from every NPC of the kind have not met it.
inline constexpr float kMeetNpcReach = 3.0f;

void UpdateMeetNPCQuestProgress(PlayerBehavior& player, BM::NpcType npcType, int32_t apiToken);
void GetBeginnerQuest(PlayerBehavior& player, int32_t apiToken);
void GetPlayerInfoSimple(PlayerBehavior& player, int32_t apiToken);
void GetQuest(PlayerBehavior& player, int32_t apiToken, platform::List<BM::QuestCategory> questCategories, bool isInit);
void GetOrAddQuestCyclic(PlayerBehavior& player, int32_t apiToken, bool isInit);
void RefreshCyclicQuestPoint(PlayerBehavior& player, int32_t apiToken);
void GetOtherClanDailyQuests(PlayerBehavior& player, int32_t apiToken);
void NewCyclicQuest(PlayerBehavior& player, BM::RareType rareType, int32_t apiToken);
void AbandonQuest(PlayerBehavior& player, int32_t apiToken);
void CompleteQuests(PlayerBehavior& player, BM::CompleteQuestRequest request, int32_t apiToken);
void RerollOtherQuest(PlayerBehavior& player, int32_t questId, BM::QuestCategory questCategory,
                      platform::Str targetUser, int32_t apiToken, platform::Str walletPassCode);
void RerollQuest(PlayerBehavior& player, int32_t questId, BM::QuestCategory questCategory, int32_t apiToken,
                 platform::Str walletPassCode);
// The premium login line for `UnlockVipCost` premium coins, once; the answer carries whether the
// account holds the line now.
void UnlockVip(PlayerBehavior& player, int32_t apiToken, platform::Str walletPassCode);
// One more login day of the calendar (`ContinuousLogin` only) for `AddNumberLoginCostQM` premium
// coins, up to the calendar's last day; the answer is the category's quest data.
void AddNumberLogin(PlayerBehavior& player, int32_t apiToken, BM::QuestCategory questCategory,
                    platform::Str walletPassCode);
// The days of the season's login calendar.
inline constexpr int32_t kLoginCalendarDays = 31;

}  // namespace QuestCommands
