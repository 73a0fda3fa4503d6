/*
 * Judges whether a new building may stand on a cell of a clan's village. CanPlaceClanBuilding
 * first asks that the whole footprint lies in the village square, then compares it with the
 * objects handed in, stopping at the first one that shares a cell. Object positions are floats and
 * are rounded to cells before footprints are compared. No state is kept, so the answer is as fresh
 * as the objects passed.
 */
#include "clans/rules/VillagePlacementRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/utils/Numeric.h"

bool VillagePlacementRules::IsPositionInsideVillage(const VillageData& village, platform::Vector2 position) {
  // With the centre at 10 the accepted range runs from 1 to 19, both ends included; a NaN
  // coordinate fails the comparison and counts as outside.
  const auto within = [](float pos, int32_t centre) {
    return pos >= static_cast<float>(centre) - static_cast<float>(kVillageHalfSize) &&
           pos <= static_cast<float>(centre) + static_cast<float>(kVillageHalfSize);
  };
  return within(position.x, village.centerPosX) && within(position.y, village.centerPosY);
}

bool VillagePlacementRules::IsAxisInside(int32_t center, int32_t villageHalfSize, int32_t pos, int32_t halfFootprint) {
  // With centre 10, half size 9 and footprint 1, positions 2 to 18 pass, while 19 would reach cell
  // 20 and fail.
  const int64_t c = center, half = villageHalfSize, p = pos, foot = halfFootprint;
  return p - foot >= c - half && p + foot <= c + half;
}

bool VillagePlacementRules::IsFootprintInsideVillage(int32_t centerX, int32_t centerY, int32_t villageHalfSize,
                                                     int32_t posX, int32_t posY, int32_t halfFootprint) {
  return IsAxisInside(centerX, villageHalfSize, posX, halfFootprint) &&
         IsAxisInside(centerY, villageHalfSize, posY, halfFootprint);
}

bool VillagePlacementRules::IsBuildingFootprintInsideVillage(const VillageData& village,
                                                             const VillageBuilding& building) {
  return IsFootprintInsideVillage(village.centerPosX, village.centerPosY, kVillageHalfSize, building.posX,
                                  building.posY, kBuildingHalfFootprint);
}

bool VillagePlacementRules::IsFootprintOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The span is 3: centres at 14 and 16 share cell 15 and overlap, 14 and 17 merely touch.
  const int64_t span = 2 * kBuildingHalfFootprint + 1;
  return std::llabs(static_cast<int64_t>(x1) - x2) < span && std::llabs(static_cast<int64_t>(y1) - y2) < span;
}

platform::Vector2Int VillagePlacementRules::CellOf(platform::Vector2 position) {
  return {KDR::Numeric::RoundToInt(position.x), KDR::Numeric::RoundToInt(position.y)};
}

bool VillagePlacementRules::IsBuildingFootprintOccupied(const VillageData& village, const VillageBuilding& building,
                                                        std::span<const VillageOccupant> objects) {
  for (const VillageOccupant& object : objects) {
    // The negated >= also skips a NaN health, as well as a remainder such as 0.5.
    if (!object.isBuilding || !(object.health >= 1)) continue;
    if (!IsPositionInsideVillage(village, object.position)) continue;
    const platform::Vector2Int cell = CellOf(object.position);
    if (IsFootprintOverlap(building.posX, building.posY, cell.x, cell.y)) return true;
  }
  return false;
}

bool VillagePlacementRules::CanPlaceClanBuilding(const VillageData* village, const VillageBuilding* building,
                                                 std::span<const VillageOccupant> objects) {
  if (!village || !building) return false;
  return IsBuildingFootprintInsideVillage(*village, *building) &&
         !IsBuildingFootprintOccupied(*village, *building, objects);
}

std::shared_ptr<VillagePlacementRules::VillageBuilding> VillagePlacementRules::CreateRuntimeVillageBuilding(
    const VillageData& village, int32_t x, int32_t y) {
  auto building = std::make_shared<VillageBuilding>();
  // The id follows from the cell alone, so the same cell gives the same id again: (14, 14) becomes
  // "14_14".
  building->id = std::to_string(x) + "_" + std::to_string(y);
  building->villageId = village.id;
  building->posX = x;
  building->posY = y;
  return building;
}

bool VillagePlacementRules::TryGetTournamentBuildingProtectionSeconds(bool isTournament,
                                                                      const std::optional<platform::DateTime>& startPvP,
                                                                      platform::DateTime now, int32_t& seconds) {
  seconds = 0;
  if (!isTournament || !startPvP || !(*startPvP > now)) return false;
  // A start 90.7 seconds away gives 90; one 0.4 seconds away gives 0 and so no protection. The
  // clamp comes before the cast because converting a double beyond the int32 range is undefined.
  const double whole = std::floor((*startPvP - now).TotalSeconds());
  seconds = static_cast<int32_t>(std::clamp(whole, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
  return seconds > 0;
}
