/*
 * Declares a data-only record that ties one season event to its reward lists.
 */
#pragma once
// The rewards shown for one season event (the table "SeasonEventReward").
#include <cstdint>

#include "data/model/BaseData.h"
#include "data/model/ModelEnums.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct SeasonEventReward : BaseData {
  SeasonEventType seasonEventType = SeasonEventType::None;
  // Entry i pairs with entry i of itemRewardRareTypes, so adding, removing or sorting must be done
  // to both lists alike.
  platform::List<int32_t> itemRewardIds;
  platform::List<RareType> itemRewardRareTypes;  // parallel to itemRewardIds
  platform::List<int32_t> equipments;
  platform::List<int32_t> skins;
  platform::List<int32_t> mounts;
  platform::List<int32_t> pets;
  platform::List<int32_t> scrolls;

  // Names every field above in declaration order; the macro knows only the fields listed.
  GAME_MODEL(SeasonEventReward, BaseData, GAME_FIELD(seasonEventType), GAME_FIELD(itemRewardIds),
             GAME_FIELD(itemRewardRareTypes), GAME_FIELD(equipments), GAME_FIELD(skins), GAME_FIELD(mounts),
             GAME_FIELD(pets), GAME_FIELD(scrolls))
};

}  // namespace KDR::DataModels::BaseModels
