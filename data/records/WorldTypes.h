#pragma once
// The kinds of the world that records carry: tile kinds, zone rings and runtime areas. The numbers
// are stored in tiles, data files and character records: never renumber a member.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

// The kind of a map tile.
GAME_ENUM(MapType, int32_t, None = 0, Wheat = 1, Rock = 2, Grass = 3, FireCraft = 4, Gate = 5, Tree = 6, Flower = 7,
          Sea = 8, Harbour_R = 9, Harbour_L = 10, Border_L = 11, Border_R = 12, Border_U = 13, Border_D = 14,
          Border_UL = 15, Border_UR = 16, Border_DL = 17, Border_DR = 18, Village_Flower = 19, Village_Tree = 20,
          Village_Gate = 21, Village_Shop = 22, Village_Board = 23, Village_Floor = 24, Village_Border_L = 25,
          Village_Border_R = 26, Village_Border_U = 27, Village_Border_D = 28, Village_Border_UL = 29,
          Village_Border_UR = 30, Village_Border_DL = 31, Village_Border_DR = 32, Main_Village_Gate = 33,
          Main_Village_Border_L = 34, Main_Village_Border_R = 35, Main_Village_Border_U = 36,
          Main_Village_Border_D = 37, Main_Village_Border_UL = 38, Main_Village_Border_UR = 39,
          Main_Village_Border_DL = 40, Main_Village_Border_DR = 41, Undead_Tree = 42, Undead_Flower = 43, Undead_L = 44,
          Undead_R = 45, Undead_U = 46, Undead_D = 47, Undead_UL = 48, Undead_UR = 49, Undead_DL = 50, Undead_DR = 51,
          Undead_Wheat = 52, Undead_Rock = 53, Undead_Grass = 54, White_Village_Gate = 55, White_Village_Floor = 56,
          White_Village_Border_L = 57, White_Village_Border_R = 58, White_Village_Border_U = 59,
          White_Village_Border_D = 60, White_Village_Border_UL = 61, White_Village_Border_UR = 62,
          White_Village_Border_DL = 63, White_Village_Border_DR = 64, White_Tree = 65, White_Flower = 66, White_L = 67,
          White_R = 68, White_U = 69, White_D = 70, White_UL = 71, White_UR = 72, White_DL = 73, White_DR = 74,
          White_Wheat = 75, White_Rock = 76, White_Grass = 77, Grass_Border_L = 78, Grass_Border_R = 79,
          Grass_Border_U = 80, Grass_Border_D = 81, Grass_Border_UL = 82, Grass_Border_UR = 83, Grass_Border_DL = 84,
          Grass_Border_DR = 85, UD_Border_L0 = 86, UD_Border_R0 = 87, UD_Border_U0 = 88, UD_Border_D1 = 89,
          UD_Border_UL = 90, UD_Border_UR = 91, UD_Border_DL = 92, UD_Border_DR = 93)

// The ring of a land cell; None only where a ring has no size.
GAME_ENUM(RuntimeZoneType, uint8_t, None = 0, Grass = 1, Undead = 2, White = 3, Sea = 4, Village = 5)

// The kind of a runtime area placed in a land.
GAME_ENUM(RuntimeAreaType, int32_t, Zone = 0, OrcVillage = 1, WhiteVillage = 2, Arena = 3, ArenaFreeForAll = 4,
          FireCraft = 5, Jail = 6, RegisterZone = 7, TRex = 8, General = 9)

}  // namespace KDR::DataModels::BaseModels
