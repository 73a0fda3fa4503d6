#pragma once
// Static data that a player can own, trade or buy, and the two kinds that grant other things: boxes
// and bundles.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/model/BaseData.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/model/ModelEnums.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The ItemClass member named like class T; a BaseItem class without one cannot be created.
template <class T>
ItemClass ItemClassOf() {
  static const std::optional<ItemClass> itemClass = EnumParse<ItemClass>(T::RecordName());
  if (!itemClass) throw std::logic_error("no ItemClass member is named " + std::string(T::RecordName()));
  return *itemClass;
}

struct BaseItem : BaseData {
  ItemClass itemClass = ItemClass::BaseItem;  // the table the record belongs to
  bool isStackable = false;
  bool isTradable = false;  // may be traded between players
  bool isLimited = false;
  platform::List<std::shared_ptr<CurrencyData>> cost;  // one amount per currency

  GAME_MODEL(BaseItem, BaseData, GAME_FIELD(itemClass), GAME_FIELD(isStackable), GAME_FIELD(isTradable),
             GAME_FIELD(isLimited), GAME_FIELD(cost))

  // BaseData's creation rules, then the item class of T's name.
  template <class T>
  void Init() {
    BaseData::Init<T>();
    itemClass = ItemClassOf<T>();
  }
};

// A reward box; the server opens it.
struct Box : BaseItem {
  EquipmentType boxType = EquipmentType::All;  // shown among rewards under this type; All: its own name
  RandomType randomType = RandomType::Option;
  bool isSeason = false;     // packs naming seasons count only in those seasons
  bool isEventType = false;  // packs naming season events count only during them
  platform::List<std::shared_ptr<RandomPack>> randomPacks;

  GAME_MODEL(Box, BaseItem, GAME_FIELD(boxType), GAME_FIELD(randomType), GAME_FIELD(isSeason), GAME_FIELD(isEventType),
             GAME_FIELD(randomPacks))
};

// A fixed set of packs granted together.
struct Bundle : BaseItem {
  platform::List<std::shared_ptr<ItemPack>> itemPacks;
  platform::Str endTime = nullptr;
  int32_t duration = 0;

  GAME_MODEL(Bundle, BaseItem, GAME_FIELD(itemPacks), GAME_FIELD(endTime), GAME_FIELD(duration))
};

}  // namespace KDR::DataModels::BaseModels
