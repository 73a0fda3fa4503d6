/*
 * Answers, one rule at a time, whether a cell may take a trap: distance, land and zone, village
 * area and building footprint. The rules keep no state and do not call each other, so the caller
 * has to combine them. Both village rules look up the areas over the cell and find each area's
 * village by its centre. They differ when data is missing: the foreign village rule then blocks,
 * the building rule lets the cell pass.
 */
#include "mobs/TrapPlacementRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/CharacterBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MapRecords.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::RuntimeAreaType;

namespace {

// The village areas holding the cell, by priority (inactive ones only when asked).
WorldManager::AreaList VillageAreasAt(const WorldManager& world, platform::Vector2Int cell, bool inactiveIncluded) {
  AreaFilter filter;
  filter.types = std::vector<RuntimeAreaType>{RuntimeAreaType::OrcVillage, RuntimeAreaType::WhiteVillage};
  filter.sorted = true;
  filter.inactiveIncluded = inactiveIncluded;
  // Cells are rounded positions, so the whole numbers are the cell's middle: cell (3, 4) is looked
  // up at the point (3.0, 4.0).
  return world.GetAreaControllers(platform::Vector2{static_cast<float>(cell.x), static_cast<float>(cell.y)}, filter);
}

// Looks up the village at the area's own centre, not at the cell being tested. An orc village is
// preferred, and the result is null when neither kind is found.
std::shared_ptr<BM::VillageData> VillageOfArea(const WorldManager& world, const RuntimeAreaController& area) {
  const platform::Vector2Int centre = TrapRuntimeRegistry::CellOf(area.Position());
  if (auto orc = world.GetOrcVillageData(centre)) return orc;
  return world.GetWhiteVillageData(centre);
}

// The building characters the server or this client knows, on their own rounded cells.
template <class F>
bool AnyBuildingCharacter(F&& test) {
  // Where server and client run in one process, the server's list is used.
  const std::vector<platform::NetworkIdentity*> spawned = platform::NetworkServer::active()
                                                              ? platform::NetworkServer::SpawnedObjects()
                                                              : platform::NetworkClient::SpawnedObjects();
  for (platform::NetworkIdentity* identity : spawned) {
    const CharacterBehavior* c = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (c && c->characterType == BM::CharacterType::Building && c->gameObject().activeInHierarchy() && test(*c))
      return true;
  }
  return false;
}

}  // namespace

float TrapPlacementRules::GetPlacementRange() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // A configured 0 stays 0; the default applies only when the hub or its configuration is missing.
  return config ? std::max(0.0f, config->TrapPlacementRange) : DefaultPlacementRange;
}

bool TrapPlacementRules::IsWithinPlacementRange(platform::Vector2 playerPosition, platform::Vector2 target,
                                                float range) {
  // Clamped before squaring, since a range of -5 would otherwise work like 5. With range 5, an
  // offset of (3, 4) gives 25 against 25 and is within.
  const float r = std::max(0.0f, range);
  const float dx = target.x - playerPosition.x, dy = target.y - playerPosition.y;
  return dx * dx + dy * dy <= r * r;
}

bool TrapPlacementRules::IsAllowedZone(platform::Vector2Int cell) {
  const WorldManager* world = WorldManager::Instance();
  // Without a world no cell is allowed.
  if (!world || world->GetLandType(cell) != BM::LandType::CenterLand) return false;
  const auto zone = world->GetLandZone(cell);
  return zone == BM::RuntimeZoneType::Undead || zone == BM::RuntimeZoneType::White;
}

bool TrapPlacementRules::IsInBuildingFootprint(platform::Vector2Int cell, platform::Vector2Int buildingCell) {
  // Widened to 64 bits before subtracting, so cells at opposite ends of the int range cannot
  // overflow. For a building on (10, 5), x from 9 to 11 and y from 4 to 6 are covered; (12, 5) is
  // free.
  return std::abs(static_cast<int64_t>(cell.x) - buildingCell.x) <= 1 &&
         std::abs(static_cast<int64_t>(cell.y) - buildingCell.y) <= 1;
}

bool TrapPlacementRules::IsBlockedByForeignVillage(platform::Vector2Int cell, std::string_view ownVillageId) {
  const WorldManager* world = WorldManager::Instance();
  if (!world) return true;
  // Inactive areas are included, so a village's ground stays closed to others even while its area
  // is switched off.
  for (const auto& area : VillageAreasAt(*world, cell, true)) {
    if (!area) continue;
    const auto village = VillageOfArea(*world, *area);
    // An area whose village cannot be found might be anyone's, so it blocks.
    if (!village) return true;
    // Every area over the cell must belong to the player's village; where areas overlap, a single
    // foreign one blocks.
    if (ownVillageId.empty() || village->id.str() != ownVillageId) return true;
  }
  return false;
}

bool TrapPlacementRules::IsBlockedByVillageBuilding(platform::Vector2Int cell) {
  const WorldManager* world = WorldManager::Instance();
  if (!world || !platform::Service<BM::IDataHub>::Get()) return false;
  for (const auto& area : VillageAreasAt(*world, cell, false)) {
    if (!area) continue;
    const auto village = VillageOfArea(*world, *area);
    // Here an area without a village is skipped, as it has no buildings to test.
    if (!village) continue;
    // Buildings are looked for twice, first in the village's stored records and then among the
    // spawned characters, and a hit in either blocks.
    for (const auto& [id, building] : village->villageBuildings)
      if (building && IsInBuildingFootprint(cell, {building->posX, building->posY})) return true;
    const platform::Vector2 centre{static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY)};
    const bool standing = AnyBuildingCharacter([&](const CharacterBehavior& b) {
      const platform::Vector2 at = b.Position2D();
      // The reach test uses the exact position and the footprint test the rounded one. With the
      // centre at (100, 100), a building at (109, 95) counts for this village and one at (110,
      // 100) does not.
      return std::fabs(at.x - centre.x) <= VillageBuildingReach && std::fabs(at.y - centre.y) <= VillageBuildingReach &&
             IsInBuildingFootprint(cell, TrapRuntimeRegistry::CellOf(at));
    });
    if (standing) return true;
  }
  return false;
}
