/*
 * Keeps a player's jail state in two places, the live player object and the stored character
 * record, and moves the player to match. Sentence and RestoreAtLogin put the time left on the
 * player before LockToJail, which sets the jail id, attaches a JailWatch and teleports. The watch
 * then counts the time down each frame and passes it to StoreSentence, the path back to the
 * record. ReleaseFromJail undoes the lock, and the watch's own OnDestroy writes whatever state is
 * left at the end.
 */
#include "characters/PlayerJail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;
using JailTeleportMode = BM::TeleportData::TeleportMode;

namespace PlayerJail {

// Any id other than -1 counts as jailed, not just the 0 that LockToJail sets.
bool IsInJail(const PlayerBehavior& player) { return player.jailId.Value() != -1; }

bool IsInsideArea(const PlayerBehavior& player, std::string_view landId, std::string_view areaId) {
  return std::string_view(player.landId) == landId && IsInsideArea(player, areaId);
}

// Membership goes by the locked area id, not by position, so a player standing elsewhere with that
// id still counts as inside.
bool IsInsideArea(const PlayerBehavior& player, std::string_view areaId) {
  return std::string_view(player.lockAreaId) == areaId;
}

bool IsInsideJailArea(const PlayerBehavior& player) { return IsInsideArea(player, kJailLand, kJailArea); }

// The caller must set jailTime first: the watch added here takes a time of zero as a sentence
// already served and releases the player on its next update.
void LockToJail(PlayerBehavior& player) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LockToJail()")) return;
  player.NetworkjailId(0);
  // A second sentence keeps the running watch, since two of them would each take the frame time
  // off and halve the sentence.
  if (!player.GetComponent<JailWatch>()) player.gameObject().AddComponent<JailWatch>();
  const Str land{std::string(kJailLand)};
  const Str area{std::string(kJailArea)};
  WorldManager* world = WorldManager::Existing();
  RuntimeLandData* data = world ? world->GetLandData(kJailLand) : nullptr;
  const RuntimeAreaController* jail = data ? data->GetAreaController(kJailArea) : nullptr;
  // Without the area's controller the move goes to 0,0 with the flag after the position false. A
  // failed move is only logged: the player stays jailed and the time still runs.
  const bool moved =
      jail ? player.TeleportToLand(land, area, jail->Position(), true, JailTeleportMode::Normal, 0, false)
           : player.TeleportToLand(land, area, platform::Vector2{0, 0}, false, JailTeleportMode::Normal, 0, false);
  if (!moved)
    BattleManagerLog::Log(BM::GameLogType::Warning,
                          "[PlayerJail] " + player.GetUserName() + " is jailed, but the jail's land is not loaded");
}

// The id and time are cleared before the watch is destroyed, because its OnDestroy stores what the
// player object holds then.
void ReleaseFromJail(PlayerBehavior& player) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ReleaseFromJail()")) return;
  player.NetworkjailId(-1);
  player.jailTime = 0;
  if (JailWatch* watch = player.GetComponent<JailWatch>()) platform::Destroy(watch);
  ExitJailArea(player);
}

// Compares the area only and teleports within the player's current land with an empty area id. A
// player already outside the jail area is not moved.
void ExitJailArea(PlayerBehavior& player) {
  if (!IsInsideArea(player, kJailArea)) return;
  player.TeleportToLand(player.landId, Str(""), platform::Vector2{0, 0}, false, JailTeleportMode::Normal, 0, false);
}

// The jailId passed must not be -1, or RestoreAtLogin would take the record as free and skip the
// sentence.
bool Sentence(BM::IDataHub& hub, const std::string& user, int32_t hours, BM::BannedReason bannedReason, int32_t jailId,
              std::string_view byWhom) {
  if (hours <= 0) return false;
  const auto record = hub.GetCharacterData(user);
  // The jail keeps out neither staff nor beginners.
  if (!record || record->characterRole >= BM::CharacterRole::Mod || record->landType == BM::LandType::BeginnerLand)
    return false;
  // New hours add to the time still stored: 1800 seconds left plus 2 hours gives 1800 + 7200 =
  // 9000. A negative stored time counts as zero.
  const double sentence = std::max(0.0, static_cast<double>(record->jailTime)) + 3600.0 * hours;
  record->jailTime = static_cast<float>(sentence);
  record->jailId = jailId;
  hub.SaveCharacterData(*record);
  // An offline user gives null here; the saved record is then enough, as RestoreAtLogin applies it
  // at the next login.
  if (auto* jailed = dynamic_cast<PlayerBehavior*>(hub.FindPlayerBehavior(user))) {
    jailed->jailTime = record->jailTime;
    LockToJail(*jailed);
  }
  BattleManagerLog::LogAudit(
      LogScope::Player, user, record->characterName.str(), BM::LogAction::JailPlayer,
      "By:" + std::string(byWhom) + "|Hours:" + std::to_string(hours) + "|Reason:" + KDR::EnumName(bannedReason), "",
      std::to_string(record->jailTime));
  return true;
}

void RestoreAtLogin(PlayerBehavior& player, BM::CharacterData& record) {
  if (!platform::GuardServer("System.Void PlayerBehavior::RestoreJailAtLogin()")) return;
  if (record.jailId == -1) return;
  if (std::isfinite(record.jailTime) && record.jailTime > 0) {
    player.jailTime = record.jailTime;
    LockToJail(player);
    return;
  }
  // Reached with a jail id but a time that is zero, negative or not finite. Both fields are
  // cleared so that the next login returns early.
  record.jailTime = 0;
  record.jailId = -1;
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->SaveCharacterData(record);
}

void StoreSentence(PlayerBehavior& player) {
  StoreSentence(player.GetUserName(), IsInJail(player), player.jailId.Value(), player.jailTime);
}

// A player who isn't jailed is stored as time 0 and id -1, whatever the other arguments say. An
// empty account, a missing hub or an unknown record stores nothing.
void StoreSentence(const std::string& account, bool jailed, int32_t jailId, float left) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub && !account.empty() ? hub->GetCharacterData(account) : nullptr;
  if (!record) return;
  const float kept = jailed && std::isfinite(left) ? std::max(0.0f, left) : 0.0f;
  const int32_t id = jailed ? jailId : -1;
  // Skips the save when nothing changed, so the repeated store from OnDestroy after a release
  // costs no second write.
  if (record->jailTime == kept && record->jailId == id) return;
  record->jailTime = kept;
  record->jailId = id;
  hub->SaveCharacterData(*record);
}

void JailWatch::Update() {
  if (!platform::NetworkServer::active()) return;
  PlayerBehavior* player = GetComponent<PlayerBehavior>();
  if (!player) return;
  account_ = player->GetUserName();
  // Someone else cleared the id, so the watch resets its copies and removes itself without
  // counting this frame.
  if (!IsInJail(*player)) {
    jailId_ = -1;
    left_ = 0;
    platform::Destroy(this);
    return;
  }
  const float dt = platform::Time::deltaTime();
  // The time never drops below zero, and a value that isn't finite becomes zero, which ends the
  // sentence just below.
  player->jailTime = std::isfinite(player->jailTime) ? std::max(0.0f, player->jailTime - dt) : 0.0f;
  jailId_ = player->jailId.Value();
  left_ = player->jailTime;
  sinceStored_ += dt;
  if (player->jailTime <= 0) {
    BattleManagerLog::Log(BM::GameLogType::Info, "[PlayerJail] " + account_ + " served the sentence");
    jailId_ = -1;
    ReleaseFromJail(*player);
    // Must follow the release, so the record receives the cleared state and not the old id.
    StoreSentence(*player);
    return;
  }
  if (sinceStored_ >= kStoreEverySeconds) {
    sinceStored_ = 0;
    StoreSentence(*player);
  }
}

void JailWatch::OnDestroy() {
  // The player leaves, or the sentence ended: the record keeps the time left.
  if (!platform::NetworkServer::active()) return;
  // A release by someone else cleared the state on the object; a player who left took it along.
  if (PlayerBehavior* player = GetComponent<PlayerBehavior>()) return StoreSentence(*player);
  // Uses the copies from the last Update. If no Update ran, account_ is empty and StoreSentence
  // does nothing.
  StoreSentence(account_, jailId_ != -1, jailId_, left_);
}

}  // namespace PlayerJail
