#pragma once
// Where a player may put a trap: one code for the server's placement command and the client's
// preview. A cell is a position rounded half to even on both axes; a building covers the 3 x 3
// cells around its own.
#include <cstdint>
#include <string_view>

#include "platform/engine/Vector.h"

class TrapPlacementRules {
 public:
  // The placement range when no game configuration is loaded.
  static constexpr float DefaultPlacementRange = 6.0f;
  // Buildings of a village count when they stand this near its centre, in x and in y.
  static constexpr float VillageBuildingReach = 9.0f;

  // The configured range (negative counts as 0), else DefaultPlacementRange.
  static float GetPlacementRange();
  // A negative range counts as 0; the edge is within.
  static bool IsWithinPlacementRange(platform::Vector2 playerPosition, platform::Vector2 target, float range);
  // A centre-land cell (or one no land holds) in the Undead or White zone.
  static bool IsAllowedZone(platform::Vector2Int cell);
  static bool IsInBuildingFootprint(platform::Vector2Int cell, platform::Vector2Int buildingCell);
  // Blocked inside the area of any village but the player's own (`ownVillageId`, empty for none).
  static bool IsBlockedByForeignVillage(platform::Vector2Int cell, std::string_view ownVillageId);
  // Blocked in the footprint of a building of an active village area holding the cell.
  static bool IsBlockedByVillageBuilding(platform::Vector2Int cell);
};
