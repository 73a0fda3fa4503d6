#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerServerCombat.h"
#include "core/utils/Numeric.h"
#include "events/ports/IPlayerAuto.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/SideGuards.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

platform::Vector2Int CellUnder(platform::Vector2 p) {
  return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)};
}

}  // namespace

bool PlayerBehavior::ServerSteering() const {
  const auto* movement = GetComponent<AuthorativePlayerMovement>();
  return movement && movement->latestServerInput.sqrMagnitude() > movement->inputDeadzone;
}

CharacterBehavior* PlayerBehavior::FindServerCombatTarget() {
  const platform::Vector2 at = Position2D();
  const auto inReach = [&](CharacterBehavior* c) {
    return c && c != this && CharacterExtension::IsAlive(c) &&
           (c->Position2D() - at).sqrMagnitude() < TargetRangeSquared && CanAttack(c);
  };
  if (CharacterBehavior* kept = serverTarget_.get(); inReach(kept)) return kept;
  // The nearest one in reach: a character found by the overlap may be gone before the next hit.
  std::array<platform::Collider2D*, 32> found{};
  const int32_t count = platform::OverlapCircleNonAlloc(at, 1.5f, platform::ContactFilter2D::TriggersIncluded(), found);
  CharacterBehavior* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (int32_t i = 0; i < count; ++i) {
    platform::Collider2D* collider = found[static_cast<std::size_t>(i)];
    CharacterBehavior* c = collider ? collider->gameObject().GetComponent<CharacterBehavior>() : nullptr;
    if (!inReach(c)) continue;
    const float d = (c->Position2D() - at).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

void PlayerBehavior::ServerCombatTick(float dt) {
  if (!CharacterExtension::IsAlive(this) || characterState == CharacterState::OpenChest) {
    serverTarget_ = nullptr;
    serverHitTime_ = 0;
    return;
  }
  CharacterBehavior* target = FindServerCombatTarget();
  serverTarget_ = target;
  std::optional<platform::Vector2Int> tile;
  if (!target) {
    const IPlayerAuto* automation = GetComponent<IPlayerAuto>();
    const bool busyFarming = IsAutoFarm() && automation && automation->IsBusyFarming();
    const platform::Vector2Int cell = CellUnder(Position2D());
    const WorldManager* world = WorldManager::Instance();
    const RuntimeLandData* land = world ? world->GetLandData(cell) : nullptr;
    const BM::MapData* data = land ? land->GetMapData(cell) : nullptr;
    if (data && data->health > 0 && !ServerSteering() && !IsAutoMove() && !busyFarming) tile = cell;
  }
  if (!target && !tile) {
    serverHitTime_ = 0;
    return;
  }
  serverHitTime_ += dt;
  if (serverHitTime_ <= hitSpeed) return;
  serverHitTime_ = 0;
  if (target)
    LogicHitTarget(target);
  else
    LogicHitMap(*tile);
}

void PlayerBehavior::LogicHitMap(platform::Vector2Int pos) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicHitMap(Vector2Int)")) return;
  if (!CharacterExtension::IsAlive(this) || CellUnder(Position2D()) != pos) return;
  WorldManager* world = WorldManager::Instance();
  RuntimeLandData* land = world ? world->GetLandData(pos) : nullptr;
  const BM::MapData* data = land ? land->GetMapData(pos) : nullptr;
  if (!data || data->health <= 0) return;
  const int32_t damage = std::max(1, GetDamage(nullptr, std::nullopt));
  const MapHitResult hit = world->ProcessHitMap(pos, *this, damage);
  const auto health =
      static_cast<int16_t>(std::clamp<int32_t>(hit.newMapHealth, 0, std::numeric_limits<int16_t>::max()));
  SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcHitMap"), pos, health);
}

void PlayerServerCombat::Revive(PlayerBehavior& player, bool far, int32_t apiToken) {
  if (player.ServerAccountFor(apiToken, "CmdRevive").empty()) return;
  // The paid revive far away is CmdReviveFarWithQM; this one comes back where the player fell.
  (void)far;
  if (player.IsAlive()) return;
  player.LogicRevive(false);
}

void PlayerServerCombat::ServeCombatCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdRevive", &PlayerServerCombat::Revive);
    return true;
  }();
  (void)served;
}
