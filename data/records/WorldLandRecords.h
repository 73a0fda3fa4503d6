#pragma once
// The lands of the world configuration the server sends at log-in (TargetReceiveWorldConfig): each
// land with its five zones and its configured areas, and the wire table entries of these types.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/RectShape_New.h"
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// One configured area of a land: its spawn rule, shape, combat rule, area type, priority and flags.
struct LandAreaConfigStruct {
  GAME_NESTED_ENUM(SpawnMode, uint8_t, Single = 0, Multiple = 1)
  GAME_NESTED_ENUM(SpawnAction, uint8_t, NONE = 0, CLEAR_TILES = 1, ORC_VILLAGE = 2, WHITE_VILLAGE = 3, FIRE_CRAFT = 4,
                   JAIL = 5, HEALING_POOL = 6, BEGINNER_HEALING_POOL = 7)

  platform::Str areaId = nullptr;
  bool autoGenerateId = false;
  bool useLocalLocation = false;
  SpawnMode spawnMode = SpawnMode::Single;
  uint8_t minDistanceFromOther = 0;
  uint16_t multiple_spawnAmount = 0;
  bool multiple_replaceable = false;
  uint8_t multiple_minDistanceFromSame = 0;
  RectShape_New multiple_validSpawnArea;
  RectShape_New multiple_invalidSpawnArea;
  platform::Vector2Int position;
  platform::Vector2 radius;
  platform::Vector2 clampOutsideOffset;
  platform::Vector2 clampInsideOffset;
  bool isCircle = false;
  float goldLostRate = 0;
  int32_t equipmentLostAmount = 0;
  CombatZoneType combatZoneType = CombatZoneType::Safe;
  AssignTeamType onEnterAssignTeamType = AssignTeamType::None;
  AssignTeamType onExitAssignTeamType = AssignTeamType::None;
  RuntimeAreaType type = RuntimeAreaType::Zone;
  int32_t priority = 0;
  bool passable = false;
  bool inactive = false;
  bool ignoreAuto = false;
  SpawnAction spawnAction = SpawnAction::NONE;

  GAME_RECORD(LandAreaConfigStruct, void, GAME_FIELD(areaId), GAME_FIELD(autoGenerateId), GAME_FIELD(useLocalLocation),
              GAME_FIELD(spawnMode), GAME_FIELD(minDistanceFromOther), GAME_FIELD(multiple_spawnAmount),
              GAME_FIELD(multiple_replaceable), GAME_FIELD(multiple_minDistanceFromSame),
              GAME_FIELD(multiple_validSpawnArea), GAME_FIELD(multiple_invalidSpawnArea), GAME_FIELD(position),
              GAME_FIELD(radius), GAME_FIELD(clampOutsideOffset), GAME_FIELD(clampInsideOffset), GAME_FIELD(isCircle),
              GAME_FIELD(goldLostRate), GAME_FIELD(equipmentLostAmount), GAME_FIELD(combatZoneType),
              GAME_FIELD(onEnterAssignTeamType), GAME_FIELD(onExitAssignTeamType), GAME_FIELD(type),
              GAME_FIELD(priority), GAME_FIELD(passable), GAME_FIELD(inactive), GAME_FIELD(ignoreAuto),
              GAME_FIELD(spawnAction))
};

// One land: name, centre tile, zone size, collision, its five zones (always all five, inline) and
// its areas.
struct LandConfigStruct {
  platform::Str landName = nullptr;
  platform::Vector2Int landCenter;
  int32_t zoneSize = 0;
  bool usingCollision = false;
  ZoneConfig mainVillageArea;
  ZoneConfig grassArea;
  ZoneConfig undeadArea;
  ZoneConfig whiteArea;
  ZoneConfig seaArea;
  platform::List<LandAreaConfigStruct> areaConfigs = nullptr;

  GAME_RECORD(LandConfigStruct, void, GAME_FIELD(landName), GAME_FIELD(landCenter), GAME_FIELD(zoneSize),
              GAME_FIELD(usingCollision), GAME_FIELD(mainVillageArea), GAME_FIELD(grassArea), GAME_FIELD(undeadArea),
              GAME_FIELD(whiteArea), GAME_FIELD(seaArea), GAME_FIELD(areaConfigs))
};

// The lands of the world with the size of the map-behaviour table.
struct WorldConfig {
  int32_t mapBehaviorSize = 10;  // side, in cells, of the network map chunks
  platform::List<LandConfigStruct> landConfigs;

  GAME_RECORD(WorldConfig, void, GAME_FIELD(mapBehaviorSize), GAME_FIELD(landConfigs))
};

// The records above with their enumerations and lists, the zone types and the area shape.
// Idempotent.
void RegisterWorldConfigWireTypes();

}  // namespace KDR::DataModels::BaseModels
