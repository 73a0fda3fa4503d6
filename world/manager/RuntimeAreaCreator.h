#pragma once
// A scene component that registers an area with fully configured rules in the land under it,
// moves it along, retries every 60 frames while no land is there yet, and removes it when disabled.
#include <cstdint>
#include <string>

#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "world/manager/LandAreaHandle.h"

class RuntimeAreaCreator : public platform::Component {
 public:
  bool isCircle = false;
  platform::Vector2 radius;  // half size
  KDR::DataModels::BaseModels::RuntimeAreaType type = KDR::DataModels::BaseModels::RuntimeAreaType::Zone;
  int32_t priority = 0;
  bool passable = false;
  bool active = true;
  bool ignoreAuto = false;
  KDR::DataModels::BaseModels::CombatZoneType combatZoneType = KDR::DataModels::BaseModels::CombatZoneType::Safe;

  // One attempt; true when a land was found. The area is made for a client unless a network
  // server runs in this engine context.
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
