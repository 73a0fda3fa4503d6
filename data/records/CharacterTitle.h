#pragma once
// A title a character can wear, with the stats it gives (the table "CharacterTitle").
#include "data/model/BaseItem.h"
#include "data/model/ModelEnums.h"
#include "data/records/Stat.h"

namespace KDR::DataModels::BaseModels {

struct CharacterTitle : BaseItem {
  RareType rareType = RareType::Common;
  EquipmentType equipmentType = EquipmentType::SkinTitle;
  StatList stats;

  GAME_MODEL(CharacterTitle, BaseItem, GAME_FIELD(rareType), GAME_FIELD(equipmentType), GAME_FIELD(stats))
};

}  // namespace KDR::DataModels::BaseModels
