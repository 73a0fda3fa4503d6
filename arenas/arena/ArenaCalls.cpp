/*
 * Carries arena registration and cancellation from a client to the server and the answer back. The
 * request wrappers send a command; its server handler has CheckedArena verify sender and arena,
 * lets the arena decide, and replies, directly for a refusal and through ReplyArenaOnceStored for
 * a success. On the client both replies end in HandleArenaReply, which hands them to the UI
 * manager. Match counts travel separately, saved in the character record and then pushed to the
 * owner. ServeArenaCalls ties the call names to these functions.
 */
#include "arenas/arena/ArenaCalls.h"

#include <string>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/ClientWindows.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/ports/IFactionWarHudWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaResponse;
using BM::ArenaResponseType;
using BM::ErrorCode;
using BM::GameLogType;

namespace {

void SendArenaReply(PlayerBehavior& player, std::string_view reply, const ArenaResponse& response) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature(reply), response);
}

// Builds the answer for requests turned down before the arena is asked. It keeps the request's own
// type, so the client can tell a failed registration from a failed cancellation.
ArenaResponse RefusedArenaAnswer(int32_t arenaId, ArenaResponseType type, ErrorCode code) {
  ArenaResponse r;
  r.ArenaID = arenaId;
  r.ResponseType = type;
  r.ErrorCode = code;
  return r;
}

// Gives, for example, "[Arena] CmdRegisterArena for arena 2 refused: no such arena".
void LogArenaRefusal(std::string_view command, int32_t arenaId, std::string_view why) {
  std::string text = "[Arena] ";
  text += command;
  text += " for arena ";
  text += std::to_string(arenaId);
  text += " refused: ";
  text += why;
  BattleManagerLog::Log(GameLogType::Warning, text);
}

// The sender's own account and an arena that exists; null (the refusal sent) otherwise.
ArenaBehavior* CheckedArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken, std::string_view command,
                            std::string_view reply, ArenaResponseType type) {
  // The account found for the token must be the one this player object carries. An empty result
  // and a token that belongs to another account are refused alike.
  const std::string name = player.ServerAccountFor(apiToken, command);
  if (name.empty() || name != player.GetUserName()) {
    LogArenaRefusal(command, arenaId, "the token or the sender is not valid");
    SendArenaReply(player, reply, RefusedArenaAnswer(arenaId, type, ErrorCode::InvalidParams));
    return nullptr;
  }
  EventManager* events = EventManager::Instance();
  // A missing event manager counts as an unknown arena, so the client gets DataNotExist in both
  // cases.
  ArenaBehavior* arena = events ? events->GetArena(arenaId) : nullptr;
  if (!arena) {
    LogArenaRefusal(command, arenaId, "no such arena");
    SendArenaReply(player, reply, RefusedArenaAnswer(arenaId, type, ErrorCode::DataNotExist));
  }
  // When this is null the refusal has already gone out, so callers must return without sending a
  // second reply.
  return arena;
}

// The answer once the arena's change is stored; a failed write answers failure.
void ReplyArenaOnceStored(PlayerBehavior& player, std::string_view reply, ArenaResponse response) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // With no hub there is no write to wait for, so the arena's answer goes out immediately.
  if (!hub) return SendArenaReply(player, reply, response);
  // The callback may run after this call has returned, so it owns copies of the reply name and
  // response and holds the player through a Ref. A player who is gone by then gets no reply. It is
  // mutable because a failed write changes the error code in the captured response.
  hub->WhenStored(
      [ref = platform::Ref<PlayerBehavior>(&player), reply = std::string(reply), response](bool stored) mutable {
        PlayerBehavior* owner = ref.get();
        if (!owner) return;
        if (!stored) {
          BattleManagerLog::Log(GameLogType::Error, "[Arena] the change of arena " + std::to_string(response.ArenaID) +
                                                        " for " + owner->GetUserName() + " was not stored");
          response.ErrorCode = ErrorCode::UnknownError;
        }
        SendArenaReply(*owner, reply, response);
      });
}

// Both replies alike: logged, then to the UI manager's arena handler.
void HandleArenaReply(const ArenaResponse& response) {
  std::string text = "[Arena] reply ";
  text += KDR::EnumName(response.ResponseType);
  text += " for arena ";
  text += std::to_string(response.ArenaID);
  text += ": ";
  text += KDR::EnumName(response.ErrorCode);
  BattleManagerLog::Log(GameLogType::Info, text);
  // Without a UI manager the reply leaves only its log line.
  if (UIManager* ui = UIManager::instance()) ui->HandleArenaResponse(response);
}

}  // namespace

namespace ArenaCalls {

void RequestRegisterArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestRegisterArena(System.Int32,System.Int32)",
                     PlayerCallRegistry::RequirePlayerSignature("CmdRegisterArena"), arenaId, apiToken);
}

void RequestCancelArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestCancelArena(System.Int32,System.Int32)",
                     PlayerCallRegistry::RequirePlayerSignature("CmdUnRegisterArena"), arenaId, apiToken);
}

void RegisterArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdRegisterArena", kReply = "RpcRegisterArena";
  ArenaBehavior* arena = CheckedArena(player, arenaId, apiToken, kCommand, kReply, ArenaResponseType::Register);
  if (!arena) return;
  const ArenaResponse response = arena->Register(&player);
  // A refusal skips the wait for the store; only a successful registration goes through
  // ReplyArenaOnceStored.
  if (response.ErrorCode != ErrorCode::Success) {
    LogArenaRefusal(kCommand, arenaId, player.GetUserName() + ": " + KDR::EnumName(response.ErrorCode));
    return SendArenaReply(player, kReply, response);
  }
  ReplyArenaOnceStored(player, kReply, response);
}

void UnRegisterArena(PlayerBehavior& player, int32_t arenaId, int32_t apiToken) {
  // Cancellation answers on a different reply call from registration, though both reach the same
  // client handler. The two names must match those bound in ServeArenaCalls.
  constexpr std::string_view kCommand = "CmdUnRegisterArena", kReply = "RpcArenaResponse";
  ArenaBehavior* arena = CheckedArena(player, arenaId, apiToken, kCommand, kReply, ArenaResponseType::Cancel);
  if (!arena) return;
  const ArenaResponse response = arena->UnRegister(&player);
  if (response.ErrorCode != ErrorCode::Success) {
    LogArenaRefusal(kCommand, arenaId, player.GetUserName() + ": " + KDR::EnumName(response.ErrorCode));
    return SendArenaReply(player, kReply, response);
  }
  ReplyArenaOnceStored(player, kReply, response);
}

namespace {
// Raises one of the two counters but sends both, since the client's handler sets both. With 4
// arena and 2 clan-war matches, a clan war gives 4 and 3. Without a hub or a record nothing is
// counted or sent.
void AddArenaCount(PlayerBehavior& player, bool clanWar) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  if (!record) return;
  (clanWar ? record->clanArenaCount : record->arenaCount) += 1;
  hub->SaveCharacterData(*record);
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcOnArenaCountChange"), record->arenaCount,
                     record->clanArenaCount);
}
}  // namespace

void AddPvpCount(PlayerBehavior& player) { AddArenaCount(player, false); }

void AddClanWarCount(PlayerBehavior& player) { AddArenaCount(player, true); }

// ---- client

void OnRegisterArena(PlayerBehavior& player, platform::RemoteClient* target, ArenaResponse response) {
  (void)player, (void)target;
  HandleArenaReply(response);
}

void OnArenaResponse(PlayerBehavior& player, platform::RemoteClient* target, ArenaResponse response) {
  (void)player, (void)target;
  HandleArenaReply(response);
}

void OnArenaCountChange(PlayerBehavior& player, platform::RemoteClient* target, int32_t arenaCount,
                        int32_t clanWarCount) {
  (void)target;
  // ClientManager keeps these counts for the client's own player, so a notice on another player's
  // object must not overwrite them.
  if (!player.isLocalPlayer()) return;
  ClientManager* client = ClientManager::Instance();
  if (!client) return;
  client->SetMyPvPCount(arenaCount);
  client->SetMyClanWarCount(clanWarCount);
  // The arena quests read these counts: their tabs are rebuilt, the shown one now.
  UIManager* ui = UIManager::instance();
  IDailyQuestsWindow* quests = ui ? ui->FindViewWith<IDailyQuestsWindow>() : nullptr;
  // The counts are already set at this point; a missing quest window only skips the refresh.
  if (!quests) return;
  quests->MarkAllQuestDataDirty();
  if (quests->IsOpen()) quests->ReloadCurrentTab();
}

// Opens the faction war HUD window and does nothing else: the time sent with the call is not used.
void OnDeathInTeamBattleArena(PlayerBehavior& player, platform::RemoteClient* target, float time) {
  (void)player, (void)target, (void)time;
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IFactionWarHudWindow>();
}

}  // namespace ArenaCalls

void ServeArenaCalls() {
  // A function-local static is initialised once, so a repeated call does not bind the handlers
  // again.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdRegisterArena", &ArenaCalls::RegisterArena);
    PlayerCallRegistry::Serve("CmdUnRegisterArena", &ArenaCalls::UnRegisterArena);
    PlayerCallRegistry::Serve("RpcRegisterArena", &ArenaCalls::OnRegisterArena);
    PlayerCallRegistry::Serve("RpcArenaResponse", &ArenaCalls::OnArenaResponse);
    PlayerCallRegistry::Serve("RpcOnArenaCountChange", &ArenaCalls::OnArenaCountChange);
    PlayerCallRegistry::Serve("RpcOnDeathInTeamBattleArena", &ArenaCalls::OnDeathInTeamBattleArena);
    return true;
  }();
  (void)served;
}
