// The quest requests that the login, the session's port of the local player, the character base
// and the clan window send; the quest subsystem serves their commands.
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/records/Quest.h"

namespace {

// Turns a bare command name into the full signature that SendRequest needs, looked up in the
// registry, so the parameter list is not spelled out again here.
std::string_view Command(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

}  // namespace

// The values after the command follow the order of its parameters: token first, then the flag. The
// same holds for each request below, so changing a command's parameters means changing its call
// here too.
void PlayerBehavior::RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) {
  SendRequest("System.Void PlayerBehavior::RequestGetOrAddQuestCyclic(System.Int32,System.Boolean)",
              Command("CmdGetOrAddQuestCyclic"), apiToken, isInit);
}

void PlayerBehavior::RequestRefreshCyclicQuestPoint(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestRefreshCyclicQuestPoint(System.Int32)",
              Command("CmdRefreshCyclicQuestPoint"), apiToken);
}

void PlayerBehavior::RequestGetBeginnerQuest(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestGetBeginnerQuest(System.Int32)", Command("CmdGetBeginnerQuest"),
              apiToken);
}

void PlayerBehavior::RequestGetPlayerInfoSimple(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestGetPlayerInfoSimple(System.Int32)", Command("CmdGetPlayerInfoSimple"),
              apiToken);
}

// The command's name differs from the request's: this one is served by CmdGetOtherClanDailyQuests.
void PlayerBehavior::RequestGetClanDailyQuests(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestGetClanDailyQuests(System.Int32)",
              Command("CmdGetOtherClanDailyQuests"), apiToken);
}

// Here the token comes last, after the NPC type, unlike in RequestGetOrAddQuestCyclic.
void PlayerBehavior::RequestUpdateMeetNPCQuestProgress(KDR::DataModels::BaseModels::NpcType npcType, int32_t apiToken) {
  SendRequest(
      "System.Void PlayerBehavior::RequestUpdateMeetNPCQuestProgress(KDR.DataModels.BaseModels.NpcType,System.Int32)",
      Command("CmdUpdateMeetNPCQuestProgress"), npcType, apiToken);
}
