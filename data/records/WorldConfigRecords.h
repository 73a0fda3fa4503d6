#pragma once
// The zone part of the world configuration the server sends at log-in: a zone's radius, losses,
// combat rule, tile weights and team assignment, with the wire table entries of these types. The
// lands and areas that hold the zones are in WorldLandRecords.h.
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(CombatZoneType, int32_t, Safe = 0, PVE = 1, PVPWithProtection = 2, PVP = 3, PVPArena = 4)
// How a team is assigned on entering or leaving an area (RuntimeAreaController.AssignTeamType).
GAME_ENUM(AssignTeamType, int32_t, None = 0, Random = 1, Clan = 2, Reset = 3)

// The weights of the tile kinds drawn in a zone.
struct ZoneTileWeight {
  int32_t noneWeight = 0;
  int32_t wheatWeight = 0;
  int32_t grassWeight = 0;
  int32_t rockWeight = 0;
  int32_t treeWeight = 0;
  int32_t flowerWeight = 0;
  int32_t floorWeight = 0;

  GAME_RECORD(ZoneTileWeight, void, GAME_FIELD(noneWeight), GAME_FIELD(wheatWeight), GAME_FIELD(grassWeight),
              GAME_FIELD(rockWeight), GAME_FIELD(treeWeight), GAME_FIELD(flowerWeight), GAME_FIELD(floorWeight))
};

struct ZoneConfig {
  platform::Vector2Int SizeRadius;
  float GoldLostRate = 0;
  int32_t EquipmentLostAmount = 0;
  ::KDR::DataModels::BaseModels::CombatZoneType CombatZoneType = ::KDR::DataModels::BaseModels::CombatZoneType::Safe;
  ZoneTileWeight TileWeight;
  AssignTeamType OnEnterAssignTeamType = AssignTeamType::None;
  AssignTeamType OnExitAssignTeamType = AssignTeamType::None;

  GAME_RECORD(ZoneConfig, void, GAME_FIELD(SizeRadius), GAME_FIELD(GoldLostRate), GAME_FIELD(EquipmentLostAmount),
              GAME_FIELD(CombatZoneType), GAME_FIELD(TileWeight), GAME_FIELD(OnEnterAssignTeamType),
              GAME_FIELD(OnExitAssignTeamType))
};

// ZoneConfig, ZoneTileWeight, the two enumerations and RuntimeAreaType. Idempotent.
void RegisterZoneConfigWireTypes();

}  // namespace KDR::DataModels::BaseModels
