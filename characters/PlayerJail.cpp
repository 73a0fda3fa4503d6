#include "characters/PlayerJail.h"

#include <algorithm>
#include <string>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/replication/SideGuards.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;
using JailTeleportMode = BM::TeleportData::TeleportMode;

namespace PlayerJail {

bool IsInJail(const PlayerBehavior& player) { return player.jailId.Value() != -1; }

bool IsInsideArea(const PlayerBehavior& player, std::string_view landId, std::string_view areaId) {
  return std::string_view(player.landId) == landId && IsInsideArea(player, areaId);
}

bool IsInsideArea(const PlayerBehavior& player, std::string_view areaId) {
  return std::string_view(player.lockAreaId) == areaId;
}

bool IsInsideJailArea(const PlayerBehavior& player) { return IsInsideArea(player, kJailLand, kJailArea); }

void LockToJail(PlayerBehavior& player) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LockToJail()")) return;
  player.NetworkjailId(0);
  const Str land{std::string(kJailLand)};
  const Str area{std::string(kJailArea)};
  WorldManager* world = WorldManager::Existing();
  RuntimeLandData* data = world ? world->GetLandData(kJailLand) : nullptr;
  const RuntimeAreaController* jail = data ? data->GetAreaController(kJailArea) : nullptr;
  const bool moved =
      jail ? player.TeleportToLand(land, area, jail->Position(), true, JailTeleportMode::Normal, 0, false)
           : player.TeleportToLand(land, area, platform::Vector2{0, 0}, false, JailTeleportMode::Normal, 0, false);
  if (!moved)
    BattleManagerLog::Log(BM::GameLogType::Warning,
                          "[PlayerJail] " + player.GetUserName() + " is jailed, but the jail's land is not loaded");
}

void ReleaseFromJail(PlayerBehavior& player) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ReleaseFromJail()")) return;
  player.NetworkjailId(-1);
  player.jailTime = 0;
  ExitJailArea(player);
}

void ExitJailArea(PlayerBehavior& player) {
  if (!IsInsideArea(player, kJailArea)) return;
  player.TeleportToLand(player.landId, Str(""), platform::Vector2{0, 0}, false, JailTeleportMode::Normal, 0, false);
}

bool Sentence(BM::IDataHub& hub, const std::string& user, int32_t hours, BM::BannedReason bannedReason, int32_t jailId,
              std::string_view byWhom) {
  if (hours <= 0) return false;
  const auto record = hub.GetCharacterData(user);
  // The jail keeps out neither staff nor beginners.
  if (!record || record->characterRole >= BM::CharacterRole::Mod || record->landType == BM::LandType::BeginnerLand)
    return false;
  const double sentence = std::max(0.0, static_cast<double>(record->jailTime)) + 3600.0 * hours;
  record->jailTime = static_cast<float>(sentence);
  record->jailId = jailId;
  hub.SaveCharacterData(*record);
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

}  // namespace PlayerJail
