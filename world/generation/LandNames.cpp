/*
 * Finds a land's kind by comparing its name with the fixed names in turn, the first equal one
 * deciding.
 */
#include "world/generation/LandNames.h"

namespace LandNames {

using KDR::DataModels::BaseModels::LandType;

LandType LandTypeOf(std::string_view landName) {
  if (landName == BEGINNER_LAND_NAME) return LandType::BeginnerLand;
  if (landName == UNDEAD_LAND_NAME) return LandType::UndeadLand;
  if (landName == CENTER_LAND_NAME) return LandType::CenterLand;
  if (landName == WAR_LAND_NAME) return LandType::WarLand;
  if (landName == SURVIVAL_LAND_NAME) return LandType::SurvivalLand;
  if (landName == SHIP_LAND_NAME) return LandType::ShipLand;
  // An empty name or "centerland" in lower case equals none of them and ends here.
  return LandType::Dynamic;
}

}  // namespace LandNames
