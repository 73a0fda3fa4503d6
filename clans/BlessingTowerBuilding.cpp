/*
 * Reads the id from the linked building; no link gives an empty string.
 */
#include "clans/BlessingTowerBuilding.h"

#include "characters/PlayerBehavior.h"

std::string BlessingTowerBuilding::buildingId() const {
  const PlayerBehavior* tower = building.get();
  return tower ? tower->GetUserName() : std::string();
}
