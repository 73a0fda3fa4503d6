/*
 * Takes a player's arena requests on the server, lets the arena decide them, and turns the replies
 * into windows and notices on the client. A server handler checks the account behind the token,
 * then finds the arena by id, and answers with that id and a result code. The client handlers read
 * phase, team index and heat-up from the client's arena registry, and choose windows by arena id:
 * 5 for the faction war, 6 for the survival battle. Both directions are bound by call name in
 * ServeNewArenaCalls, which has to run before these calls can be dispatched.
 */
#include "arenas/newarena/NewArenaCalls.h"

#include <string>

#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "events/ClientWindows.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"
#include "ui/ports/ISurvivalBattleHudWindow.h"
#include "ui/ports/ISurvivalBattleWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;
using BM::GameLogType;

namespace {

// Both arena replies carry the same two arguments, so only the reply name differs between
// registering and unregistering.
void ReplyToArenaCommand(PlayerBehavior& player, std::string_view reply, int32_t arenaId, ErrorCode result) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature(reply), arenaId, result);
}

// The reason stays in the server log; the client receives just the code. It returns void so that a
// handler can refuse and leave in one return statement.
void RefuseArenaCommand(PlayerBehavior& player, std::string_view command, std::string_view reply, int32_t arenaId,
                        ErrorCode result, std::string_view why) {
  BattleManagerLog::Log(GameLogType::Warning, "[NewArena] " + std::string(command) + " for arena " +
                                                  std::to_string(arenaId) + " refused: " + std::string(why));
  ReplyToArenaCommand(player, reply, arenaId, result);
}

// Null both when the server registry does not exist and when it finds no arena for the id, so
// callers need a single check.
NewArena* ServerArena(int32_t arenaId) {
  NewArenaManager_Server* registry = NewArenaManager_Server::Instance();
  NewArena* arena = nullptr;
  if (registry) registry->TryGetArena(arenaId, arena);
  return arena;
}

void ShowArenaError(ErrorCode result) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(result);
}

}  // namespace

namespace NewArenaCalls {

void RegisterNewArena(PlayerBehavior& player, int32_t apiToken, int32_t arenaId, int32_t costIndex,
                      int32_t requeueCostIndex) {
  constexpr std::string_view kCommand = "CmdRegisterNewArena", kReply = "TargetRegisterNewArena";
  const std::string name = player.ServerAccountFor(apiToken, kCommand);
  // The account comes from the token and must also be the sender's own. The empty case is tested
  // separately because two empty names would compare equal and pass.
  if (name.empty() || name != player.GetUserName())
    return RefuseArenaCommand(player, kCommand, kReply, arenaId, ErrorCode::InvalidParams,
                              "the token or the sender is not valid");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  NewArena* arena = ServerArena(arenaId);
  // Both are needed before TryRegister: that call takes the payment, and the hub is what later
  // reports whether it was stored.
  if (!hub || !arena)
    return RefuseArenaCommand(player, kCommand, kReply, arenaId, ErrorCode::DataNotExist, "no such arena");
  const ErrorCode result = arena->TryRegister(name, costIndex, requeueCostIndex);
  if (result != ErrorCode::Success)
    return RefuseArenaCommand(player, kCommand, kReply, arenaId, result, name + ": " + KDR::EnumName(result));
  // The entry fee is paid: the success goes out once it is stored.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), arenaId, name](bool stored) {
    // The callback can run after the player object is gone, so it holds a reference that may turn
    // null, plus its own copies of the id and name. The rollback below therefore does not depend
    // on the player still being there.
    PlayerBehavior* owner = ref.get();
    if (!stored) {
      BattleManagerLog::Log(GameLogType::Error, "[NewArena] the registration of " + name + " in arena " +
                                                    std::to_string(arenaId) + " was not stored");
      // Looks the arena up again by id instead of keeping a pointer, since the arena may have
      // ended while the store was pending.
      if (NewArena* held = ServerArena(arenaId)) held->TryUnregister(name);
    }
    // The reply name is spelled out because the lambda does not capture kReply; the two strings
    // have to change together. A player who is gone gets no reply.
    if (owner)
      ReplyToArenaCommand(*owner, "TargetRegisterNewArena", arenaId,
                          stored ? ErrorCode::Success : ErrorCode::UnknownError);
  });
}

void UnregisterNewArena(PlayerBehavior& player, int32_t apiToken, int32_t arenaId) {
  constexpr std::string_view kCommand = "CmdUnregisterNewArena", kReply = "TargetUnregisterNewArena";
  const std::string name = player.ServerAccountFor(apiToken, kCommand);
  if (name.empty() || name != player.GetUserName())
    return RefuseArenaCommand(player, kCommand, kReply, arenaId, ErrorCode::InvalidParams,
                              "the token or the sender is not valid");
  NewArena* arena = ServerArena(arenaId);
  if (!arena) return RefuseArenaCommand(player, kCommand, kReply, arenaId, ErrorCode::DataNotExist, "no such arena");
  // Unlike registering, nothing here waits for the hub: the arena's result is answered at once.
  const ErrorCode result = arena->TryUnregister(name);
  if (result != ErrorCode::Success)
    return RefuseArenaCommand(player, kCommand, kReply, arenaId, result, name + ": " + KDR::EnumName(result));
  ReplyToArenaCommand(player, kReply, arenaId, result);
}

// ---- client

void OnRegisterNewArena(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId, ErrorCode result) {
  (void)player, (void)target;
  BattleManagerLog::Log(GameLogType::Debug,
                        "ArenaId: " + std::to_string(arenaId) + " user try register: " + KDR::EnumName(result));
  // A refusal only shows its notice and leaves the open windows as they are.
  if (result != ErrorCode::Success) return ShowArenaError(result);
  NewArenaProxy* proxy = nullptr;
  // The phase comes from the arena's primary proxy, so without a live proxy on this client no
  // window is opened or closed.
  if (!NewArenaManager_Client::TryGetProxy(arenaId, proxy)) return;
  const BM::ArenaPhase phase = proxy->GetCurrentPhase();
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  if (arenaId == 6) {
    ui->CloseAllView(false);
    if (BaseView* window = ui->FindBaseViewWith<ISurvivalBattleWindow>()) window->Close();
    // The pending notice is shown only if the view opened, and the HUD is looked up after opening
    // it.
    if (ui->OpenViewWith<ISurvivalBattleHudWindow>())
      if (ISurvivalBattleHudWindow* hud = ui->FindViewWith<ISurvivalBattleHudWindow>()) hud->ShowPendingNotify();
  } else if (arenaId == 5) {
    ui->CloseAllView(false);
    if (BaseView* window = ui->FindBaseViewWith<IFactionWarWindow>()) window->Close();
    IFactionWarHudWindow* hud = ui->FindViewWith<IFactionWarHudWindow>();
    // Here the HUD is looked up first, and without one the view is not opened at all.
    if (!hud) return;
    ui->OpenViewWith<IFactionWarHudWindow>();
    // Notice 1 takes the seconds left in the phase, so it is sent only while matchmaking runs; in
    // other phases the HUD opens without it.
    if (phase == BM::ArenaPhase::Matchmaking) hud->OnNotify(1, static_cast<float>(proxy->GetPhaseRemain()));
  }
}

void OnUnregisterNewArena(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId, ErrorCode result) {
  (void)player, (void)target;
  BattleManagerLog::Log(GameLogType::Debug,
                        "ArenaId: " + std::to_string(arenaId) + " user try unregister: " + KDR::EnumName(result));
  if (result != ErrorCode::Success) return ShowArenaError(result);
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  // A lookup may find no view, so the null check sits here once for all the closes below.
  const auto close = [&](BaseView* view) {
    if (view) view->Close();
  };
  if (arenaId == 6) {
    close(ui->FindBaseViewWith<ISurvivalBattleWindow>());
    close(ui->FindBaseViewWith<ISurvivalBattleHudWindow>());
  } else if (arenaId == 5) {
    close(ui->FindBaseViewWith<IFactionWarUnregisterWindow>());
    close(ui->FindBaseViewWith<IFactionWarHudWindow>());
    // This view is looked up by its name through the common base type, not through an interface of
    // its own.
    close(ui->FindBaseViewWith<BaseView>("HealerShopView"));
  }
}

void OnNewArenaReconnect(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId) {
  (void)target;
  BattleManagerLog::Log(GameLogType::Info, "[Reconnect] Player reconnect to arena " + std::to_string(arenaId));
  // Only the faction war has reconnect work on the client; for other arenas the log line is all
  // that happens.
  if (arenaId == 5) player.StartCoroutine(player.HandleReconnectCO(arenaId));
}

void OnNewArenaRevive(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId) {
  (void)target;
  UIManager* ui = UIManager::instance();
  if (arenaId != 5 || !ui) return;
  IFactionWarHudWindow* hud = ui->FindViewWith<IFactionWarHudWindow>();
  if (!hud) return;
  // The dead notice for the revive heat-up of the player's team index.
  NewArena* arena = nullptr;
  NewArenaProxy* proxy = nullptr;
  // Stays -1 when there is no proxy or the proxy does not know the team, and the heat-up is then
  // asked for without a team index.
  int32_t teamIndex = -1;
  if (NewArenaManager_Client::TryGetProxy(arenaId, proxy)) proxy->TryGetTeamIndex(player.GetTeamId().str(), teamIndex);
  // The heat-up comes from the arena object's configuration, not from the proxy; if the arena is
  // not on this client the notice shows 0 seconds.
  const float heatup = NewArenaManager_Client::TryGetArena(arenaId, arena)
                           ? arena->GetTeleportHeatup(NewArena::TeleportType::Revive, teamIndex)
                           : 0.0f;
  hud->OnNotify(2, heatup);
}

int32_t EndResultDialog(int32_t arenaId, bool isWinner, const platform::List<BM::NewArenaTeamResult>& teamResults) {
  bool anyWinner = false;
  // A null list counts as no winner, the same as an empty one.
  if (!teamResults.IsNull())
    for (const auto& result : teamResults) anyWinner = anyWinner || result.isWinner;
  // The player's own flag matters only if some team won. With one winning team and isWinner false
  // the dialog is 369; with no winning team in arena 5 it is 1008, even if isWinner is true.
  if (anyWinner) return isWinner ? 368 : 369;
  return arenaId == 5 ? 1008 : 372;
}

void OnNewArenaEndResult(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaId, bool isWinner,
                         platform::List<BM::NewArenaTeamResult> teamResults) {
  (void)player, (void)target;
  const int32_t dialog = EndResultDialog(arenaId, isWinner, teamResults);
  BattleManagerLog::Log(GameLogType::Info,
                        "[NewArena] arena " + std::to_string(arenaId) + " result: dialog " + std::to_string(dialog));
  if (UIManager* ui = UIManager::instance()) ui->OnArenaToastView(dialog);
}

}  // namespace NewArenaCalls

void ServeNewArenaCalls() {
  // The static initialiser runs once, even with concurrent first calls, so calling this function
  // again binds nothing twice.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdRegisterNewArena", &NewArenaCalls::RegisterNewArena);
    PlayerCallRegistry::Serve("CmdUnregisterNewArena", &NewArenaCalls::UnregisterNewArena);
    // The reply names must match the strings the server handlers send, or the replies will not
    // reach these functions.
    PlayerCallRegistry::Serve("TargetRegisterNewArena", &NewArenaCalls::OnRegisterNewArena);
    PlayerCallRegistry::Serve("TargetUnregisterNewArena", &NewArenaCalls::OnUnregisterNewArena);
    PlayerCallRegistry::Serve("TargetOnNewArenaReconnect", &NewArenaCalls::OnNewArenaReconnect);
    PlayerCallRegistry::Serve("TargetOnNewArenaRevive", &NewArenaCalls::OnNewArenaRevive);
    PlayerCallRegistry::Serve("TargetOnNewArenaEndResult", &NewArenaCalls::OnNewArenaEndResult);
    return true;
  }();
  (void)served;
}
