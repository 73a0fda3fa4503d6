#pragma once
// The auto-farm options grouped in one object, as older settings pages kept them. Nothing in the
// automation commands reads or writes them: the stored settings are the flat element list
// (AutomationSetting); these records only carry the group's shape and defaults.
#include <cstdint>
#include <memory>

#include "data/model/BaseModel.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"

struct MergeSetting : KDR::DataModels::BaseModels::BaseModel {
  int32_t upgradeEpicLv = 0;
  int32_t upgradeRareLv = 0;
  int32_t upgradeCommonLv = 0;

  GAME_MODEL(MergeSetting, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(upgradeEpicLv), GAME_FIELD(upgradeRareLv),
             GAME_FIELD(upgradeCommonLv))
};

struct AutoFarmSetting {
  platform::Vector2 center;
  bool stopOnEnterCenter = false;
  int32_t distanceCenter = 5;
  int32_t ingredientSelect = -1;
  bool attackMob = false;
  bool watchAd = false;
  bool mergeIngredient = false;
  bool useShield = false;
  bool usePoition = false;
  float usePotionAt = 0;
  std::shared_ptr<MergeSetting> mergeSetting;

  GAME_RECORD(AutoFarmSetting, void, GAME_FIELD(center), GAME_FIELD(stopOnEnterCenter), GAME_FIELD(distanceCenter),
              GAME_FIELD(ingredientSelect), GAME_FIELD(attackMob), GAME_FIELD(watchAd), GAME_FIELD(mergeIngredient),
              GAME_FIELD(useShield), GAME_FIELD(usePoition), GAME_FIELD(usePotionAt), GAME_FIELD(mergeSetting))
};
