/*
 * Builds and copies map tiles, keeps a tile's health in step with its kind, and files village
 * buildings by id. Full health comes from one shared table, looked up through DefaultHealthOf.
 */
#include "data/records/MapRecords.h"

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(MapConfig)
GAME_MODEL_DEFINE(MapData)
GAME_MODEL_DEFINE(VillageBuilding)
GAME_MODEL_DEFINE(VillageData)

MapData::MapData(int32_t i, int32_t j) : MapData() {
  // Tile (3, -2) gets the id "3_-2".
  id = std::to_string(i) + "_" + std::to_string(j);
  mapType = MapType::None;
  // Must follow the kind: the delegated constructor leaves Wheat, which would give 200 instead of
  // 0.
  health = GetDefaultHealth();
  pos = platform::Vector2Int(i, j);
}

MapData MapData::CopyTile(const MapData& mapData) {
  MapData tile;
  tile.id = mapData.id;
  tile.mapType = mapData.mapType;
  tile.pos = mapData.pos;
  // Damage is not carried over: a Rock tile at 40 health is copied with 300.
  tile.ResetHealth();
  return tile;
}

const std::map<MapType, int32_t>& MapData::DefaultHealthLookup() {
  static const std::map<MapType, int32_t> lookup = {
      {MapType::Grass, 100},        {MapType::Wheat, 200},        {MapType::Rock, 300},
      {MapType::Undead_Grass, 400}, {MapType::Undead_Wheat, 500}, {MapType::Undead_Rock, 600},
      {MapType::White_Grass, 700},  {MapType::White_Wheat, 800},  {MapType::White_Rock, 900}};
  return lookup;
}

int32_t MapData::DefaultHealthOf(MapType mapType) {
  const auto& lookup = DefaultHealthLookup();
  auto it = lookup.find(mapType);
  return it == lookup.end() ? 0 : it->second;
}

void MapData::SetMapType(MapType value) {
  mapType = value;
  ResetHealth();
}

// A plain signed addition would be undefined behaviour on overflow.
void MapData::AddHeath(int32_t h) { health = Numeric::WrapAdd(health, h); }

void VillageData::AddBuilding(std::shared_ptr<VillageBuilding> building, bool canOverride) {
  if (!building) return;
  // Taken before the moves below, which empty `building`.
  const std::string key = building->id.str();
  if (canOverride)
    villageBuildings[key] = std::move(building);
  else
    villageBuildings.emplace(key, std::move(building));
}

}  // namespace KDR::DataModels::BaseModels
