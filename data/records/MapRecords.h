#pragma once
// The world generator's settings, one map tile, and villages with their buildings.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/model/BaseModel.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The point values are thresholds the generator compares a random number with to pick tile kinds.
struct MapConfig : BaseModel {
  int32_t id = 0;
  int32_t maxPoint = 10000;
  int32_t offsetFromCenterX = 0;
  int32_t offsetFromCenterY = 0;
  int32_t seaPading = 10;
  int32_t zoneSize = 50;
  int32_t sizeX = 900;
  int32_t sizeY = 900;
  int32_t villageSize = 30;
  int32_t wheatTilePoint = 9800;
  int32_t grassTilePoint = 9300;
  int32_t rockTilePoint = 10000;
  int32_t elementPoint = 8500;
  int32_t treePoint = 200;
  int32_t floorPoint = 1500;
  int32_t flowerPoint = 3000;
  int32_t safeZoneFireCraftPoint = 2;
  int32_t undeadSize = 150;
  int32_t OrcVillageRate = 25;
  int32_t maxOrcVillageNumber = 0;
  int32_t whiteSize = 300;
  int32_t whiteVillageRate = 25;

  GAME_MODEL(MapConfig, BaseModel, GAME_FIELD(id), GAME_FIELD(maxPoint), GAME_FIELD(offsetFromCenterX),
             GAME_FIELD(offsetFromCenterY), GAME_FIELD(seaPading), GAME_FIELD(zoneSize), GAME_FIELD(sizeX),
             GAME_FIELD(sizeY), GAME_FIELD(villageSize), GAME_FIELD(wheatTilePoint), GAME_FIELD(grassTilePoint),
             GAME_FIELD(rockTilePoint), GAME_FIELD(elementPoint), GAME_FIELD(treePoint), GAME_FIELD(floorPoint),
             GAME_FIELD(flowerPoint), GAME_FIELD(safeZoneFireCraftPoint), GAME_FIELD(undeadSize),
             GAME_FIELD(OrcVillageRate), GAME_FIELD(maxOrcVillageNumber), GAME_FIELD(whiteSize),
             GAME_FIELD(whiteVillageRate))
};

// One map tile. Its health starts at 100; a change of kind, or a reset, gives the kind's full
// health from DefaultHealthLookup (0 for a kind without an entry).
struct MapData : BaseModel {
  platform::Str id = "";
  MapType mapType = MapType::Wheat;
  int32_t health = 100;
  platform::Vector2Int pos;

  GAME_MODEL(MapData, BaseModel, GAME_FIELD(id), GAME_FIELD(mapType), GAME_FIELD(health), GAME_FIELD(pos))

  // Tile (i, j): id "i_j", kind None (health 0).
  MapData(int32_t i, int32_t j);
  // The id, kind and position of `mapData`, at the kind's full health.
  static MapData CopyTile(const MapData& mapData);

  static const std::map<MapType, int32_t>& DefaultHealthLookup();
  static int32_t DefaultHealthOf(MapType mapType);

  MapType GetMapType() const { return mapType; }
  // Sets the kind and its full health.
  void SetMapType(MapType value);
  platform::Vector2Int GetPos() const { return pos; }
  void SetPos(platform::Vector2Int value) { pos = value; }
  void ResetHealth() { health = GetDefaultHealth(); }
  // No bound either way.
  void AddHeath(int32_t h);
  int32_t GetDefaultHealth() const { return DefaultHealthOf(mapType); }
};

struct VillageBuilding : BaseModel {
  platform::Str id = "";
  platform::Str villageId = "";
  int32_t posX = 0;
  int32_t posY = 0;

  GAME_MODEL(VillageBuilding, BaseModel, GAME_FIELD(id), GAME_FIELD(villageId), GAME_FIELD(posX), GAME_FIELD(posY))
};

struct VillageData : BaseModel {
  platform::Str id = "";
  int32_t centerPosX = 0;
  int32_t centerPosY = 0;
  int32_t size = 1;
  std::map<std::string, std::shared_ptr<VillageBuilding>> villageBuildings;  // by building id

  GAME_MODEL(VillageData, BaseModel, GAME_FIELD(id), GAME_FIELD(centerPosX), GAME_FIELD(centerPosY), GAME_FIELD(size),
             GAME_FIELD(villageBuildings))

  // Stores the building under its id: with `canOverride` replacing one stored there, else only
  // when none is. A null building changes nothing.
  void AddBuilding(std::shared_ptr<VillageBuilding> building, bool canOverride);
};

}  // namespace KDR::DataModels::BaseModels
