/*
 * Binds the names of the quest calls to the functions that run when they arrive. The Cmd names
 * lead to QuestCommands, whose answers come back under Rpc names. Most of those go through Raised,
 * which hands the decoded record to a raise function; the premium unlock has a body of its own
 * because it changes the session and a window. The name is the link between sender and receiver,
 * so a name changed here must change where it is sent too.
 */
#include "quests/protocol/QuestCalls.h"

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/records/QuestWireRecords.h"
#include "data/records/SeasonRecords.h"
#include "events/ClientWindows.h"
#include "events/MailEvents.h"
#include "events/QuestEvents.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "quests/protocol/QuestCommands.h"
#include "session/ClientManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::RemoteClient;

// A reply's client body: its record raised on the bus as it arrived.
template <class Record, void (*Raise)(const Record&)>
void Raised(PlayerBehavior&, RemoteClient*, Record reply) {
  // The raise function is a template argument, so each reply becomes a separate plain function
  // that Serve can take, with its record type fixed at compile time.
  Raise(reply);
}

// The premium login line as the server now holds it; an open quest window shows its login tab.
void ReceiveUnlockVip(PlayerBehavior&, RemoteClient*, bool isVip) {
  // OnUnlockVip takes no argument, so the session has to hold the new value before the window is
  // told. A false value, sent after a refusal, goes the same way.
  if (ClientManager* session = ClientManager::Instance()) session->SetMyLoginBattlePass(isVip);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IDailyQuestsWindow* quests = ui ? ui->FindViewWith<IDailyQuestsWindow>() : nullptr;
  if (quests && quests->IsOpen()) quests->OnUnlockVip();
}

}  // namespace

void ServeQuestCalls() {
  // A local static is initialised once, even when threads race to it, so a repeated call registers
  // nothing again.
  static const bool served = [] {
    using PlayerCallRegistry::Serve;
    Serve("CmdUpdateMeetNPCQuestProgress", &QuestCommands::UpdateMeetNPCQuestProgress);
    Serve("CmdGetBeginnerQuest", &QuestCommands::GetBeginnerQuest);
    Serve("CmdGetPlayerInfoSimple", &QuestCommands::GetPlayerInfoSimple);
    Serve("CmdGetQuest", &QuestCommands::GetQuest);
    Serve("CmdGetOrAddQuestCyclic", &QuestCommands::GetOrAddQuestCyclic);
    Serve("CmdRefreshCyclicQuestPoint", &QuestCommands::RefreshCyclicQuestPoint);
    Serve("CmdGetOtherClanDailyQuests", &QuestCommands::GetOtherClanDailyQuests);
    Serve("CmdNewCyclicQuest", &QuestCommands::NewCyclicQuest);
    Serve("CmdAbandonQuest", &QuestCommands::AbandonQuest);
    Serve("CmdCompleteQuests", &QuestCommands::CompleteQuests);
    Serve("CmdRerollOtherQuest", &QuestCommands::RerollOtherQuest);
    Serve("CmdRerollQuest", &QuestCommands::RerollQuest);
    Serve("CmdUnlockVip", &QuestCommands::UnlockVip);
    Serve("CmdAddNumberLogin", &QuestCommands::AddNumberLogin);
    Serve("RpcUnlockVip", &ReceiveUnlockVip);

    namespace R = PlayerBehaviorRaise;
    // The record type named here must be the one QuestCommands sends under that name, for example
    // RerollQuestResponse for RpcRerollQuest.
    Serve("RpcSimpleQuestData", &Raised<BM::UpdateMultiQuestData, &R::RpcSimpleQuestData>);
    Serve("RpcGetPlayerInfoSimpleResult", &Raised<BM::PlayerInfoSimple, &R::RpcGetPlayerInfoSimpleResult>);
    Serve("RpcGetClanDailyQuestsResult", &Raised<BM::OtherClanDailyQuestDatas, &R::RpcGetClanDailyQuestsResult>);
    Serve("RpcNewCyclicQuestPoint", &Raised<BM::NewCyclicQuestPointReponse, &R::RpcNewCyclicQuestPoint>);
    Serve("RpcFinishBeginnerStep1", &Raised<BM::FinishBeginnerStep1Response, &R::RpcFinishBeginnerStep1>);
    Serve("RpcClaimQuest", &Raised<BM::ClaimQuestResponse, &R::RpcClaimQuest>);
    Serve("RpcUpdateLoginPoint", &Raised<BM::OnLoginPointChange, &R::RpcUpdateLoginPoint>);
    Serve("RpcUpdateQuestScore", &Raised<BM::OnQuestScoreChange, &R::RpcUpdateQuestScore>);
    Serve("RpcRerollOtherQuest", &Raised<BM::RerollOtherQuestResponse, &R::RpcRerollOtherQuest>);
    Serve("RpcRerollQuest", &Raised<BM::RerollQuestResponse, &R::RpcRerollQuest>);
    Serve("RpcRerollQuestError", &Raised<BM::RerollQuestErrorResponse, &R::RpcRerollQuestError>);
    Serve("RpcAbandonQuestError", &Raised<BM::AbandonQuestErrorResponse, &R::RpcAbandonQuestError>);
    return true;
  }();
  (void)served;
}
