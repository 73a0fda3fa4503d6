#pragma once
// The fixed land names. A land's kind follows from its name alone, so every side agrees on it
// without sending it.
#include <string_view>

#include "data/records/CharacterKinds.h"

namespace LandNames {

inline constexpr std::string_view BEGINNER_LAND_NAME = "BeginnerLand";
inline constexpr std::string_view CENTER_LAND_NAME = "CenterLand";
inline constexpr std::string_view UNDEAD_LAND_NAME = "UndeadLand";
inline constexpr std::string_view WAR_LAND_NAME = "WarLand";
inline constexpr std::string_view MAZE_LAND_NAME = "MazeLand";
inline constexpr std::string_view SURVIVAL_LAND_NAME = "SurvivalLand";
inline constexpr std::string_view SHIP_LAND_NAME = "ShipLand";
inline constexpr std::string_view TOURNEMENT_LAND_NAME = "TournementLand";

// Exact, case-sensitive; every other name (the maze and tournament lands among them) is Dynamic.
KDR::DataModels::BaseModels::LandType LandTypeOf(std::string_view landName);

}  // namespace LandNames
