#pragma once
// One runtime area of a land: a circle or an axis-aligned rectangle that carries gameplay rules for
// the ground it covers (kind, priority, passability, combat zone, losses on death, team changes,
// auto-play), and reshapes the tiles under it once when it is made with a spawn action.
//
// The land owns its areas; `landData` is a back reference that the area never outlives. Geometry is
// single precision throughout, as every side computes it.
#include <cstdint>
#include <memory>

#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldLandRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

class RuntimeLandData;

class RuntimeAreaController {
 public:
  using RuntimeAreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  using AssignTeamType = KDR::DataModels::BaseModels::AssignTeamType;
  using CombatZoneType = KDR::DataModels::BaseModels::CombatZoneType;
  using SpawnAction = KDR::DataModels::BaseModels::LandAreaConfigStruct::SpawnAction;

  // Every field zero, false, empty or null; spawn action NONE.
  static std::shared_ptr<RuntimeAreaController> Create();
  // An area with the values of `area`, belonging to no land.
  static std::shared_ptr<RuntimeAreaController> CopyOf(const RuntimeAreaController& area);

  RuntimeAreaController& SetId(platform::Str value);
  RuntimeAreaController& SetLandData(RuntimeLandData* value);
  RuntimeAreaController& SetPosition(platform::Vector2 value);
  RuntimeAreaController& SetRadius(platform::Vector2 value);
  RuntimeAreaController& SetType(RuntimeAreaType value);
  RuntimeAreaController& SetPriority(int32_t value);
  RuntimeAreaController& SetPassable(bool value);
  RuntimeAreaController& SetActive(bool value);
  RuntimeAreaController& SetGoldLostRate(float value);
  RuntimeAreaController& SetEquipmentLostAmount(int32_t value);
  RuntimeAreaController& SetCombatZoneType(CombatZoneType value);
  RuntimeAreaController& SetLostTrophy(bool value);
  RuntimeAreaController& SetIsCircle(bool value);
  RuntimeAreaController& SetSpawnAction(SpawnAction value);
  RuntimeAreaController& SetClampOutsideOffset(platform::Vector2 value);
  RuntimeAreaController& SetClampInsideOffset(platform::Vector2 value);
  RuntimeAreaController& SetOnEnterAssignTeamType(AssignTeamType value);
  RuntimeAreaController& SetOnExitAssignTeamType(AssignTeamType value);
  RuntimeAreaController& SetIgnoreAuto(bool value);
  // The id is a fresh GUID of this side only: it differs on every other side, so nothing may name
  // the area across the wire.
  RuntimeAreaController& SetIdGenerated(bool value);

  const platform::Str& Id() const { return id; }
  platform::Vector2 Position() const { return center; }
  platform::Vector2 Radius() const { return radius; }
  RuntimeAreaType Type() const { return type; }
  int32_t Priority() const { return priority; }
  bool Passable() const { return passable; }
  bool Active() const { return active; }
  float GoldLostRate() const { return goldLostRate; }
  int32_t EquipmentLostAmount() const { return equipmentLostAmount; }
  CombatZoneType GetCombatZoneType() const { return combatZoneType; }
  AssignTeamType OnEnterAssignTeamType() const { return onEnterAssignTeamType; }
  AssignTeamType OnExitAssignTeamType() const { return onExitAssignTeamType; }
  platform::Vector2 ClampOutsideOffset() const { return clampOutsideOffset; }
  platform::Vector2 ClampInsideOffset() const { return clampInsideOffset; }
  bool IsCircle() const { return isCircle; }
  bool IgnoreAuto() const { return ignoreAuto; }
  bool LostTrophy() const { return lostTrophy; }
  SpawnAction GetSpawnAction() const { return spawnAction; }
  RuntimeLandData* LandData() const { return landData; }
  bool IdGenerated() const { return idGenerated_; }

  // Applies the spawn action to the land's tiles, villages and (through the world view) the scene:
  // ApplyToTiles, then InitInWorld. Called once, after every field is set and before the area joins
  // its land's list. Cells outside the land are skipped.
  void Init(bool isClient);
  // The spawn action's part that every side makes alike: the tiles it clears or lays out and the
  // orc villages' breakable cells.
  void ApplyToTiles() const;
  // The rest: the villages it registers in its land, and what it shows (client) or spawns (server).
  void InitInWorld(bool isClient);
  void Reset(RuntimeLandData&) {}

  // Inclusive: a point on the edge, or at the circle's effective radius, is inside.
  bool IsInside(platform::Vector2 point, platform::Vector2 offset) const;
  platform::Vector2 ClampInside(platform::Vector2 point) const;
  platform::Vector2 ClampOutside(platform::Vector2 point) const;
  // Whether the straight move from a to b touches the area (offsets ignored).
  bool IsPathBlocked(platform::Vector2 a, platform::Vector2 b) const;

 private:
  RuntimeAreaController() = default;
  // The land indexes its areas by shape; a change of centre, size or inset tells it.
  void ShapeChanged() const;
  // max(0, min(radius) - max(offset)): the circle's radius with an inset.
  float EffectiveRadius(platform::Vector2 offset) const;
  void ClearBoundingRectangle() const;
  void LayOutVillage(bool orc) const;
  void RegisterOrcVillage() const;
  void RegisterWhiteVillage() const;

  platform::Str id = nullptr;
  platform::Vector2 center;
  platform::Vector2 radius;
  platform::Vector2 clampOutsideOffset;
  platform::Vector2 clampInsideOffset;
  bool isCircle = false;
  RuntimeAreaType type = RuntimeAreaType::Zone;
  int32_t priority = 0;
  bool passable = false;
  bool ignoreAuto = false;
  bool active = false;
  CombatZoneType combatZoneType = CombatZoneType::Safe;
  float goldLostRate = 0;
  int32_t equipmentLostAmount = 0;
  bool lostTrophy = false;
  AssignTeamType onEnterAssignTeamType = AssignTeamType::None;
  AssignTeamType onExitAssignTeamType = AssignTeamType::None;
  SpawnAction spawnAction = SpawnAction::NONE;
  RuntimeLandData* landData = nullptr;
  bool idGenerated_ = false;
};
