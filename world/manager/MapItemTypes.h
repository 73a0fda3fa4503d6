#pragma once
// The kinds of the map's chests and keys.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ChestType, int32_t, None = 0, DiamondChest = 1, UndeadChest = 2)
GAME_ENUM(MapItemType, int32_t, Chest = 0, Gate = 1, Key = 2)

}  // namespace KDR::DataModels::BaseModels
