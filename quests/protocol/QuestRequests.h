#pragma once
// The quest windows' request wrappers of the player object: each applies the client guard with its
// own signature and sends its command only while connected, on the reliable channel. The wrappers
// that earlier subsystems and the player object's own port call live on the player object itself
// (RequestGetQuest, RequestGetOrAddQuestCyclic, RequestRefreshCyclicQuestPoint,
// RequestGetBeginnerQuest, RequestGetPlayerInfoSimple, RequestGetClanDailyQuests,
// RequestUpdateMeetNPCQuestProgress).
#include <cstdint>
#include <string>

#include "data/records/QuestWireRecords.h"

class PlayerBehavior;

namespace QuestRequests {

namespace BM = KDR::DataModels::BaseModels;

void RequestNewCyclicQuest(PlayerBehavior& player, BM::RareType rareType, int32_t apiToken);
void RequesAbandonQuest(PlayerBehavior& player, int32_t apiToken);
// A clan quest-point claim of quest 566 carries "<clan id>|<creation time of the held record>" as
// its answer; without that record in the client quest manager nothing is sent. Any other claim goes
// as given.
void RequestCompleteQuests(PlayerBehavior& player, BM::CompleteQuestRequest request, int32_t apiToken);
void RequestRerollOtherQuest(PlayerBehavior& player, int32_t questId, BM::QuestCategory questCategory,
                             const std::string& targetUser, int32_t apiToken, const std::string& walletPassCode);
void RequestRerollQuest(PlayerBehavior& player, int32_t questId, BM::QuestCategory questCategory, int32_t apiToken,
                        const std::string& walletPassCode);
// The quest panels' single claim (`DailyQuestsView.RequestClaim`): that quest of that category, no
// item and no answer, from the session's local player with the session's request token.
void RequestClaim(int32_t questId, BM::QuestCategory questCategory);

}  // namespace QuestRequests
