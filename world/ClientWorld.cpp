/*
 * Answers questions about the lands by forwarding them to the WorldManager found at the moment of
 * the call, so no pointer to it is kept here. The look-ups go through Existing() and, with no
 * manager, fall back to CenterLand, a null village or false. InitializeMapData goes through
 * Instance() instead.
 */
#include "world/ClientWorld.h"

#include "world/ServerWorld.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;

ClientWorld::LandType ClientWorld::GetLandType(platform::Vector2Int position) const {
  const WorldManager* manager = WorldManager::Existing();
  return manager ? manager->GetLandType(position) : LandType::CenterLand;
}

bool ClientWorld::TryGetWorldBounds(platform::Rect& bounds) const {
  const WorldManager* manager = WorldManager::Existing();
  // On false the bounds are left as the caller passed them, whether the manager or a walkable land
  // is lacking.
  return manager && ServerWorld::WalkableBounds(*manager, bounds);
}

std::shared_ptr<const BM::VillageData> ClientWorld::GetOrcVillage(std::string_view villageId) const {
  const WorldManager* manager = WorldManager::Existing();
  return manager ? manager->FindOrcVillage(villageId) : nullptr;
}

void ClientWorld::InitializeMapData(bool isClient, int32_t seasonId) {
  WorldManager::Instance()->InitializeMapData(isClient, seasonId);
}

void ClientWorld::ClearMapObjects() {
  if (MapManager* view = MapManager::Instance()) view->ClearMapObjects();
}

bool ClientWorld::HasLand(std::string_view landName) const {
  const WorldManager* manager = WorldManager::Existing();
  return manager && manager->GetLandData(landName) != nullptr;
}

bool ClientWorld::IsConfigExist(std::string_view landName) const {
  WorldManager* manager = WorldManager::Existing();
  return manager && manager->IsConfigExist(landName);
}
