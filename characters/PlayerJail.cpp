#include "characters/PlayerJail.h"

#include <string>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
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

}  // namespace PlayerJail
