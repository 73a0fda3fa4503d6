/*
 * Locking, jailing and role changes follow one path: read both parties from the hub's records,
 * refuse with a logged reason, or change the record and answer from WhenStored once the outcome of
 * the write is known. The checks share one string, `why`: the first rule that fails fills it, the
 * later ones are skipped, and only an empty `why` lets a command go on. The stored callbacks look
 * up the hub and the target again and hold the caller through a Ref, since either player may have
 * left by then. The Receive methods are the client's end of the replies, and ServeModerationCalls
 * ties both ends to their call names.
 */
#include "social/moderation/ModerationCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerJail.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/PeerConnection.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IOtherCharacterInfoWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::CharacterRole;
using BM::GameLogType;
using BM::LogAction;
using platform::Str;

namespace {

void ModerationLog(GameLogType type, const std::string& text) {
  BattleManagerLog::Log(type, "[ModerationCommands] " + text);
}

// The highlight text colour as RRGGBB (white without a resource table).
std::string HighlightColourHex() {
  const UIResourceDatabase* db = UIRes::DB();
  const platform::Color c = db ? db->highlightTextColor : platform::Color::white();
  // The clamp keeps each channel to two hex digits: 0.5 gives 127.5, rounds to 128 and prints as
  // 80, while 1.7 is cut to 1 and prints as FF. Six digits and the terminator fit the buffer of
  // eight.
  const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return hex;
}

// The short names passed here are the ones ServeModerationCalls registers, so renaming a call
// means changing both places.
std::string_view ModerationSignature(std::string_view method) {
  return PlayerCallRegistry::RequirePlayerSignature(method);
}

// Null when the hub finds no such player or the object found is not a PlayerBehavior, so callers
// test the result before use.
PlayerBehavior* OnlineModerationTarget(const BM::IDataHub& hub, std::string_view user) {
  return dynamic_cast<PlayerBehavior*>(hub.FindPlayerBehavior(user));
}

// The caller and the target of a moderation command, each from the server's own records.
struct ModerationParties {
  // An empty name means the caller has no account; the commands then stop without a reply.
  std::string name;
  BM::IDataHub* hub = nullptr;
  // `target` stays null when a check before its lookup fails, but is set when only the role
  // comparison or a later rule fails. SetPlayerRole relies on that to report the unchanged role.
  std::shared_ptr<BM::CharacterData> caller, target;
};

// Empty `why` when the caller may act on the target at all: both exist, they differ, and the
// target's role is below the caller's.
ModerationParties PartiesOf(PlayerBehavior& player, int32_t apiToken, const Str& user, std::string_view command,
                            std::string& why) {
  ModerationParties parties;
  parties.name = player.ServerAccountFor(apiToken, command);
  parties.hub = platform::Service<BM::IDataHub>::Get();
  // With a name but no hub the reason is still set, so callers refuse before they touch `hub` or
  // the records.
  if (parties.name.empty() || !parties.hub) {
    why = "no account";
    return parties;
  }
  parties.caller = parties.hub->GetCharacterData(parties.name);
  // A null name is read as empty and ends in the same refusal as a missing one.
  const std::string target = user.IsNull() ? std::string() : user.str();
  if (!parties.caller) {
    why = "no character for the caller";
  } else if (target.empty() || target == parties.name) {
    why = "no other player named";
  } else if (!(parties.target = parties.hub->GetCharacterData(target))) {
    // The condition above has already assigned the lookup's result to `parties.target`, which is
    // what lets the next branch read its role.
    why = "no character " + target;
  } else if (parties.target->characterRole >= parties.caller->characterRole) {
    // An equal role is refused too: a moderator cannot act on another moderator, nor an
    // administrator on another administrator.
    why = "the target's role is not below the caller's";
  }
  return parties;
}

// Only writes the log line; the command that refuses sends its own reply.
void RefuseModeration(std::string_view command, const std::string& caller, const std::string& why) {
  ModerationLog(GameLogType::Warning, std::string(command) + " from '" + caller + "' refused: " + why);
}

// The parties of a lock or jail command; `why` stays empty when the caller's role may do it and
// the hours are in range.
ModerationParties LockParties(PlayerBehavior& player, int32_t apiToken, const Str& user, std::string_view command,
                              bool (*mayAct)(CharacterRole), int32_t hours, std::string& why) {
  ModerationParties parties = PartiesOf(player, apiToken, user, command, why);
  // `caller` may be null once `why` is set, so the empty test must stay in front of the role
  // check.
  if (why.empty() && !mayAct(parties.caller->characterRole)) why = "the caller's role may not do this";
  if (why.empty() && !ModerationCommands::IsValidHours(hours)) why = "hours out of range";
  return parties;
}

// Locking and jailing share one reply call, so a refused jail command also answers through
// RpcLockPlayer with false.
void RefuseLock(PlayerBehavior& player, std::string_view command, const std::string& caller, const std::string& why) {
  RefuseModeration(command, caller, why);
  player.SendToOwner(ModerationSignature("RpcLockPlayer"), false);
}

}  // namespace

// ---- rules

bool ModerationCommands::LogicLockJail(BM::IDataHub& hub, const std::string& user, int32_t hours,
                                       BannedReason bannedReason, int32_t jailId, std::string_view byWhom) {
  // The hours are tested first, so Sentence never sees a value outside 1 to 720. LockJail has
  // tested them already; this covers callers that come here directly.
  return IsValidHours(hours) && PlayerJail::Sentence(hub, user, hours, bannedReason, jailId, byWhom);
}

// For the reason "Mod", 3 hours and colour FFCC00 the result is dialog 767, then "Mod" inside a
// color tag of #FFCC00, a line break, dialog 768, and "3h" inside the same kind of tag.
std::string ModerationCommands::JailNoticeText(std::string_view reason, int32_t hour, std::string_view colourHex,
                                               std::string_view dialog767, std::string_view dialog768) {
  std::string shown;
  // all_of is true for an empty range, so an empty reason counts as blank just as one made of
  // spaces does.
  if (std::all_of(reason.begin(), reason.end(), [](unsigned char c) { return std::isspace(c); })) {
    shown = KDR::EnumName(BannedReason::Admin);
  } else {
    // Working byte by byte is sound for UTF-8, because the two bracket bytes never occur inside a
    // multi-byte character.
    for (char c : reason) {
      if (c == '<')
        shown += "\xEF\xBC\x9C";  // U+FF1C
      else if (c == '>')
        shown += "\xEF\xBC\x9E";  // U+FF1E
      else
        shown += c;
    }
  }
  const std::string colour(colourHex);
  return std::string(dialog767) + "<color=#" + colour + ">" + shown + "</color>\n" + std::string(dialog768) +
         "<color=#" + colour + ">" + std::to_string(hour) + "h</color>";
}

// ---- client requests

void ModerationCommands::RequestLockPlayer(PlayerBehavior& player, int32_t apiToken, const std::string& user,
                                           int32_t hours) {
  // Neither the hours nor the role is checked on this side; LockParties decides on the server, and
  // the answer arrives in ReceiveLockPlayer.
  player.SendRequest("System.Void PlayerBehavior::RequestLockPlayer(System.Int32,System.String,System.Int32)",
                     ModerationSignature("CmdLockPlayer"), apiToken, Str(user), hours);
}

void ModerationCommands::RequestLockJail(PlayerBehavior& player, int32_t apiToken, const std::string& user,
                                         int32_t hours) {
  // The answer to this request also arrives in ReceiveLockPlayer, while the jailed player gets
  // ReceiveOnLockJail.
  player.SendRequest("System.Void PlayerBehavior::RequestLockJail(System.Int32,System.String,System.Int32)",
                     ModerationSignature("CmdLockJail"), apiToken, Str(user), hours);
}

void ModerationCommands::RequestGetPlayerRole(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetPlayerRole(System.Int32)",
                     ModerationSignature("CmdGetPlayerRole"), apiToken);
}

void ModerationCommands::RequestSetPlayerRole(PlayerBehavior& player, int32_t apiToken,
                                              const std::string& targetUsername, CharacterRole characterRole) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestSetPlayerRole(System.Int32,System.String,KDR.DataModels.BaseModels."
      "CharacterRole)",
      ModerationSignature("CmdSetPlayerRole"), apiToken, Str(targetUsername), characterRole);
}

// ---- server

void ModerationCommands::LockPlayer(PlayerBehavior& player, int32_t apiToken, Str user, int32_t hours) {
  std::string why;
  ModerationParties parties = LockParties(player, apiToken, user, "CmdLockPlayer", &MayLock, hours, why);
  if (parties.name.empty()) return;
  if (!why.empty()) return RefuseLock(player, "CmdLockPlayer", parties.name, why);
  BM::CharacterData& target = *parties.target;
  // The id comes from the record, not from the text the caller sent, and is copied because the
  // callback below needs it after `parties` is gone.
  const std::string targetUser = target.id.str();
  // The end is counted from the hub's current time and replaces an earlier lock instead of adding
  // to it: a 1 hour lock given during a 12 hour one ends one hour from now.
  target.lockTime = DataUtils::TimeToString(parties.hub->CurrentTime().AddHours(hours));
  parties.hub->SaveCharacterData(target);
  BattleManagerLog::LogAudit(LogScope::Player, targetUser, target.characterName.str(), LogAction::BanAccount,
                             "By:" + parties.name + "|Action:Lock|Hours:" + std::to_string(hours), "",
                             target.lockTime.str());
  // The caller is answered whether or not the write succeeded. The target is disconnected only
  // when it did, so a failed write leaves the player online.
  parties.hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), targetUser](bool stored) {
    if (PlayerBehavior* live = self.get()) live->SendToOwner(ModerationSignature("RpcLockPlayer"), stored);
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    PlayerBehavior* locked = stored && hub ? OnlineModerationTarget(*hub, targetUser) : nullptr;
    if (platform::RemoteClient* connection = locked ? locked->connectionToClient() : nullptr) connection->Disconnect();
  });
}

void ModerationCommands::LockJail(PlayerBehavior& player, int32_t apiToken, Str user, int32_t hours) {
  std::string why;
  ModerationParties parties = LockParties(player, apiToken, user, "CmdLockJail", &MayJail, hours, why);
  if (parties.name.empty()) return;
  // `target` is null after some refusals; the empty string then goes unused, because the refusal
  // below returns first.
  const std::string targetUser = parties.target ? parties.target->id.str() : std::string();
  // This call makes the change itself, so it must run last, after the other checks have left `why`
  // empty. Its own refusal becomes the reason that is logged.
  if (why.empty() && !LogicLockJail(*parties.hub, targetUser, hours, BannedReason::Mod, 0, parties.name))
    why = "the target may not be jailed";
  if (!why.empty()) return RefuseLock(player, "CmdLockJail", parties.name, why);
  parties.hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), targetUser, hours](bool stored) {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    PlayerBehavior* jailed = hub ? OnlineModerationTarget(*hub, targetUser) : nullptr;
    if (!stored) {
      // The record is back as stored: an online player it no longer jails goes free again.
      const auto record = hub ? hub->GetCharacterData(targetUser) : nullptr;
      // A jailId of -1 is a record without a jail. A player who was already serving an earlier
      // sentence has another value here and stays inside.
      if (jailed && record && record->jailId == -1) PlayerJail::ReleaseFromJail(*jailed);
    } else if (jailed) {
      // The notice waits for the write, so a player whose sentence was not stored is not told of
      // one.
      jailed->SendToOwner(ModerationSignature("RpcOnLockJail"), Str(KDR::EnumName(BannedReason::Mod)), hours);
    }
    if (PlayerBehavior* live = self.get()) live->SendToOwner(ModerationSignature("RpcLockPlayer"), stored);
  });
}

void ModerationCommands::GetPlayerRole(PlayerBehavior& player, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdGetPlayerRole");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub && !name.empty() ? hub->GetCharacterData(name) : nullptr;
  // No account, no hub and no record all end here without a reply.
  if (!record) return;
  player.SendToOwner(ModerationSignature("RpcGetPlayerRole"), record->characterRole);
}

void ModerationCommands::SetPlayerRole(PlayerBehavior& player, int32_t apiToken, Str targetUsername,
                                       CharacterRole characterRole) {
  constexpr std::string_view command = "CmdSetPlayerRole";
  std::string why;
  ModerationParties parties = PartiesOf(player, apiToken, targetUsername, command, why);
  if (parties.name.empty()) return;
  // PartiesOf admits any caller whose role is above the target's; this narrows the command to
  // administrators.
  if (why.empty() && parties.caller->characterRole != CharacterRole::Admin) why = "the caller is no administrator";
  const int32_t value = static_cast<int32_t>(characterRole);
  // The role arrives as a number from the client and may match no declared value, so both ends are
  // tested. As the caller is an administrator by now, the highest role that passes is the one
  // below Admin.
  if (why.empty() && (value < 0 || characterRole >= parties.caller->characterRole))
    why = "the role is not below the caller's";
  const std::string shownUser = targetUsername.IsNull() ? std::string() : targetUsername.str();
  if (!why.empty()) {
    RefuseModeration(command, parties.name, why);
    // Without a target record there is no role to report, so the reply falls back to Player.
    const CharacterRole unchanged = parties.target ? parties.target->characterRole : CharacterRole::Player;
    return player.SendToOwner(ModerationSignature("RpcSetPlayerRole"), Str(shownUser), unchanged);
  }
  BM::CharacterData& target = *parties.target;
  const std::string targetUser = target.id.str();
  // Read before the assignment, because the audit entry names both the old and the new role.
  const CharacterRole before = target.characterRole;
  target.characterRole = characterRole;
  parties.hub->SaveCharacterData(target);
  // An online player's object holds its own copy of the role, which has to change together with
  // the record.
  if (PlayerBehavior* online = OnlineModerationTarget(*parties.hub, targetUser))
    online->NetworkcharacterRole(characterRole);
  BattleManagerLog::LogAudit(LogScope::Player, targetUser, target.characterName.str(), LogAction::AdminAdjustPlayerStat,
                             "By:" + parties.name + "|Stat:CharacterRole|From:" + KDR::EnumName(before), "",
                             KDR::EnumName(characterRole));
  // Two names travel along: `targetUser` finds the record and the online player, while `shownUser`
  // returns the name exactly as the caller sent it.
  parties.hub->WhenStored(
      [self = platform::Ref<PlayerBehavior>(&player), targetUser, shownUser, characterRole](bool stored) {
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        const auto record = hub ? hub->GetCharacterData(targetUser) : nullptr;
        // After a failed write the role is read from the record again, and the online player's
        // copy is set back to it below.
        const CharacterRole now = stored ? characterRole : record ? record->characterRole : CharacterRole::Player;
        if (!stored)
          if (PlayerBehavior* online = hub ? OnlineModerationTarget(*hub, targetUser) : nullptr)
            online->NetworkcharacterRole(now);
        if (PlayerBehavior* live = self.get())
          live->SendToOwner(ModerationSignature("RpcSetPlayerRole"), Str(shownUser), now);
      });
}

// ---- client

void ModerationCommands::ReceiveLockPlayer(PlayerBehavior&, platform::RemoteClient*, bool success) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // A refusal or a failed write shows nothing on the client. Success covers locks and jail
  // sentences alike, since both answer through this call.
  if (!ui || !success) return;
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(766);
  if (IOtherCharacterInfoWindow* profile = ui->FindViewWith<IOtherCharacterInfoWindow>())
    profile->RequestLockJailCallBack();
}

void ModerationCommands::ReceiveOnLockJail(PlayerBehavior&, platform::RemoteClient*, Str reason, int32_t hour) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  // Both services are needed: the dialog texts come from the interface manager and the notice is
  // shown by the other.
  if (!ui || !notices) return;
  notices->Notify(JailNoticeText(reason.IsNull() ? std::string_view() : std::string_view(reason), hour,
                                 HighlightColourHex(), ui->GetDialog(767), ui->GetDialog(768)),
                  nullptr, nullptr, nullptr);
}

void ModerationCommands::ReceiveGetPlayerRole(PlayerBehavior&, platform::RemoteClient*, CharacterRole) {}

void ModerationCommands::ReceiveSetPlayerRole(PlayerBehavior&, platform::RemoteClient*, Str targetUsername,
                                              CharacterRole role) {
  BattleManagerLog::Log(GameLogType::Debug, "Set role success. " +
                                                (targetUsername.IsNull() ? std::string() : targetUsername.str()) +
                                                " is " + KDR::EnumName(role));
}

void ServeModerationCalls() {
  // The static's initialiser runs once, even with several threads, so a repeated call registers
  // nothing again.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdLockPlayer", &ModerationCommands::LockPlayer);
    PlayerCallRegistry::Serve("CmdLockJail", &ModerationCommands::LockJail);
    PlayerCallRegistry::Serve("CmdGetPlayerRole", &ModerationCommands::GetPlayerRole);
    PlayerCallRegistry::Serve("CmdSetPlayerRole", &ModerationCommands::SetPlayerRole);
    PlayerCallRegistry::Serve("RpcLockPlayer", &ModerationCommands::ReceiveLockPlayer);
    PlayerCallRegistry::Serve("RpcOnLockJail", &ModerationCommands::ReceiveOnLockJail);
    PlayerCallRegistry::Serve("RpcGetPlayerRole", &ModerationCommands::ReceiveGetPlayerRole);
    PlayerCallRegistry::Serve("RpcSetPlayerRole", &ModerationCommands::ReceiveSetPlayerRole);
    return true;
  }();
  (void)served;
}
