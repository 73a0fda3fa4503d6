/*
 * Sends the quest windows' actions to the server as commands of the player object. Each wrapper
 * passes SendRequest its own full signature, the command found by Command and the arguments in the
 * command's order, with strings turned into platform::Str. RequestClaim builds a request for a
 * single quest and goes through RequestCompleteQuests, so a claim from a panel gets the same
 * answer handling as any other. No quest record is changed here.
 */
#include "quests/protocol/QuestRequests.h"

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "events/ClientQuestManager.h"
#include "session/ClientManager.h"

namespace QuestRequests {

namespace {

std::string_view Command(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

}  // namespace

void RequestNewCyclicQuest(PlayerBehavior& player, BM::RareType rareType, int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestNewCyclicQuest(KDR.DataModels.BaseModels.RareType,System.Int32)",
      Command("CmdNewCyclicQuest"), rareType, apiToken);
}

void RequesAbandonQuest(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequesAbandonQuest(System.Int32)", Command("CmdAbandonQuest"),
                     apiToken);
}

void RequestCompleteQuests(PlayerBehavior& player, BM::CompleteQuestRequest request, int32_t apiToken) {
  constexpr int32_t kClanPointClaimQuestId = PlayerBehavior::ClanDailyQuestPointQuestId;
  // Both the category and the id must match: quest 566 claimed under another category is sent
  // untouched. The null test comes first because the search iterates over the list.
  if (request.QuestCategory == BM::QuestCategory::ClanDailyQuestPoint && !request.QuestWantToComplete.IsNull() &&
      std::find(request.QuestWantToComplete.begin(), request.QuestWantToComplete.end(), kClanPointClaimQuestId) !=
          request.QuestWantToComplete.end()) {
    const ClientQuestManager* quests = ClientQuestManager::Instance();
    // Without a quest manager the list is null, which ends the same way as a list that lacks the
    // record.
    const auto& held = quests ? quests->GetClanQuestPointData() : nullptr;
    std::shared_ptr<BM::QuestData> record;
    if (held)
      for (const auto& q : *held)
        if (q && q->questId == kClanPointClaimQuestId) {
          record = q;
          break;
        }
    if (!record) return;
    // Replaces any answer the caller had set. For clan "abc" and a record created at "T" this
    // gives "abc|T"; ClanPointAnswerMatches compares both parts as text, so the creation time must
    // go out exactly as held.
    request.Anwser = platform::Str(player.clanId.Value().str() + "|" + record->created.str());
  }
  player.SendRequest("System.Void PlayerBehavior::RequestCompleteQuests(CompleteQuestRequest,System.Int32)",
                     Command("CmdCompleteQuests"), request, apiToken);
}

void RequestRerollOtherQuest(PlayerBehavior& player, int32_t questId, BM::QuestCategory questCategory,
                             const std::string& targetUser, int32_t apiToken, const std::string& walletPassCode) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestRerollOtherQuest(System.Int32,KDR.DataModels.BaseModels.QuestCategory,"
      "System.String,System.Int32,System.String)",
      Command("CmdRerollOtherQuest"), questId, questCategory, platform::Str(targetUser), apiToken,
      platform::Str(walletPassCode));
}

void RequestRerollQuest(PlayerBehavior& player, int32_t questId, BM::QuestCategory questCategory, int32_t apiToken,
                        const std::string& walletPassCode) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestRerollQuest(System.Int32,KDR.DataModels.BaseModels.QuestCategory,"
      "System.Int32,System.String)",
      Command("CmdRerollQuest"), questId, questCategory, apiToken, platform::Str(walletPassCode));
}

void RequestClaim(int32_t questId, BM::QuestCategory questCategory) {
  ClientManager* session = ClientManager::Instance();
  // No session, no character or a character of another type all end in a null player, and the
  // claim is dropped silently.
  auto* player = session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
  if (!player) return;
  BM::CompleteQuestRequest request;
  request.QuestWantToComplete = platform::List<int32_t>{questId};
  request.QuestCategory = questCategory;
  RequestCompleteQuests(*player, std::move(request), session->GetApiToken());
}

}  // namespace QuestRequests
