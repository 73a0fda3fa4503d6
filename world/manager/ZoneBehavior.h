#pragma once
// A networked zone object (a boss lair, say) that carries an area of its own: a TRex area shaped
// like its collider, registered in the land under it, moving with it, retried every 10 frames while
// no land is there yet, and removed when the object is disabled.
#include <cstdint>
#include <string>

#include "core/utils/EnumNames.h"
#include "platform/replication/NetworkBehaviour.h"
#include "world/manager/LandAreaHandle.h"

GAME_ENUM(MapZoneType, int32_t, None = 0, Village = 1, SafeZone = 2, FireCraft = 3, Undead = 4, White = 5, Arena = 6,
          RegisterZone = 7, Viking = 8, BeginnerZone = 9, ArenaFreeForAll = 10, Jail = 11, Grass = 12)

class ZoneBehavior : public platform::NetworkBehaviour {
 public:
  // Used in log lines only: the area is a TRex area whatever the zone says.
  MapZoneType mapZoneType = MapZoneType::None;
  // Set in the object's template.
  bool createAreaInLand = false;

  // One attempt to find the land and register the area; true when a land was found.
  bool CreateAreaOnStart();
  bool IsLandNull() const { return isLandNull; }
  const std::string& AreaLandId() const { return area_.LandName(); }
  std::shared_ptr<RuntimeAreaController> AreaController() const { return area_.Area(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  LandAreaHandle area_;
  bool isLandNull = false;
};
