#pragma once
// Where clan buildings may stand: a village is the square of cells around its centre cell, a
// building covers the 3 x 3 cells around its own. The server's building creation and the client's
// placement ask the same rules, so both judge a cell alike. Pure functions of their arguments; the
// hub hands in the objects it holds (VillageOccupant) and the tournament's clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "data/records/MapRecords.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"

// One object the hub holds, as far as a placement looks at it.
struct VillageOccupant {
  bool isBuilding = false;
  float health = 0;
  platform::Vector2 position;
};

class VillagePlacementRules {
 public:
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using VillageBuilding = KDR::DataModels::BaseModels::VillageBuilding;

  static constexpr int32_t kVillageHalfSize = 9;
  static constexpr int32_t kBuildingHalfFootprint = 1;

  // Centre +- kVillageHalfSize on both axes, bounds included, compared as floats.
  static bool IsPositionInsideVillage(const VillageData& village, platform::Vector2 position);
  // Both axes of the square footprint (`halfFootprint` around the position) lie in the village;
  // computed in 64 bits, so no cell near the integer range wraps inside.
  static bool IsFootprintInsideVillage(int32_t centerX, int32_t centerY, int32_t villageHalfSize, int32_t posX,
                                       int32_t posY, int32_t halfFootprint);
  static bool IsBuildingFootprintInsideVillage(const VillageData& village, const VillageBuilding& building);
  // Two building footprints centred there share at least one cell.
  static bool IsFootprintOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The cell of a world position: each axis to the nearest integer, halves to even.
  static platform::Vector2Int CellOf(platform::Vector2 position);
  // A living building standing in the village covers a cell of the new footprint. Dead buildings,
  // other objects and buildings outside this village never block.
  static bool IsBuildingFootprintOccupied(const VillageData& village, const VillageBuilding& building,
                                          std::span<const VillageOccupant> objects);
  // False when either record is missing; else inside the village and not occupied.
  static bool CanPlaceClanBuilding(const VillageData* village, const VillageBuilding* building,
                                   std::span<const VillageOccupant> objects);
  // The record of a new building at cell (x, y): id "x_y", the village's id, the cell.
  static std::shared_ptr<VillageBuilding> CreateRuntimeVillageBuilding(const VillageData& village, int32_t x,
                                                                       int32_t y);
  // On a tournament server with a readable start of its player-versus-player phase later than
  // now: the whole seconds until it (fraction dropped); true when that is above 0.
  static bool TryGetTournamentBuildingProtectionSeconds(bool isTournament,
                                                        const std::optional<platform::DateTime>& startPvP,
                                                        platform::DateTime now, int32_t& seconds);

 private:
  static bool IsAxisInside(int32_t center, int32_t villageHalfSize, int32_t pos, int32_t halfFootprint);
};
