#pragma once
// An object placed on a land: its kind, the cells it covers and whether a later placement may
// displace it.
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "platform/engine/Vector.h"

GAME_ENUM(LandObjectType, int32_t, FireCraft = 0, OrcVillage = 1, VikingVillage = 2, Arena = 3, WarLandRoom = 4)

class RuntimeLandObjectData {
 public:
  LandObjectType objectType = LandObjectType::FireCraft;
  platform::Vector2Int center;
  platform::Vector2Int size;
  bool isReplacable = false;
};
