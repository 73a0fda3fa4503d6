#pragma once
// The building blocks of rewards, boxes and requirements.
#include <cstdint>

#include "data/model/BaseModel.h"
#include "data/model/ModelEnums.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// A quantity of one thing: rewards, mails, bundles and grants.
struct ItemPack : BaseModel {
  ItemClass itemClass = ItemClass::Card;
  int32_t itemId = 0;  // id in the table of itemClass
  int32_t number = 0;
  RareType rareType = RareType::Common;
  int32_t level = 0;

  GAME_MODEL(ItemPack, BaseModel, GAME_FIELD(itemClass), GAME_FIELD(itemId), GAME_FIELD(number), GAME_FIELD(rareType),
             GAME_FIELD(level))
};

// What an owned piece of equipment must meet before it may go into the wallet, the clan store or
// the market.
struct RequireData : BaseModel {
  RareType rareRequire = RareType::Common;
  int32_t minLevelRequire = 0;
  bool needCrafted = false;

  GAME_MODEL(RequireData, BaseModel, GAME_FIELD(rareRequire), GAME_FIELD(minLevelRequire), GAME_FIELD(needCrafted))
};

// One possible content of a box.
struct RandomPack : BaseModel {
  platform::List<int32_t> seasonIDs;                 // seasons in which the pack counts (Box::isSeason)
  platform::List<SeasonEventType> seasonEventTypes;  // events during which it counts (Box::isEventType)
  float chance = 0;                                  // weight, or per-cent chance (Box::randomType)
  ItemClass itemClass = ItemClass::Card;             // Bundle or Box: another bundle or box
  RareType rareType = RareType::Common;
  int32_t itemId = 0;
  int32_t minNumber = 0;
  int32_t maxNumber = 0;

  GAME_MODEL(RandomPack, BaseModel, GAME_FIELD(seasonIDs), GAME_FIELD(seasonEventTypes), GAME_FIELD(chance),
             GAME_FIELD(itemClass), GAME_FIELD(rareType), GAME_FIELD(itemId), GAME_FIELD(minNumber),
             GAME_FIELD(maxNumber))

  // Exactly the pack's content: its class, id and rarity, `number` as both bounds.
  explicit RandomPack(const ItemPack& pack) : RandomPack() {
    itemClass = pack.itemClass;
    itemId = pack.itemId;
    rareType = pack.rareType;
    minNumber = pack.number;
    maxNumber = pack.number;
  }
};

}  // namespace KDR::DataModels::BaseModels
