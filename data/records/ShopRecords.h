#pragma once
// The in-game shops' offer lists, and the wire table entries of the shop family.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ShopId, int32_t, None = 0, Healer = 1, Mirra = 2, Clan = 3, VipStat = 4)

// The label, discount and event name shown on an offer.
struct PromotionTag {
  platform::Str label = nullptr;
  float discountPercent = 0;
  platform::Str eventName = nullptr;

  GAME_RECORD(PromotionTag, void, GAME_FIELD(label), GAME_FIELD(discountPercent), GAME_FIELD(eventName))
};

// One offer: the item, the offer id, count, countdown kind with its times, promotion, price in one
// or more currencies and whether it is available.
struct ShopItemData {
  int32_t itemId = 0;
  platform::Str guid = nullptr;
  int32_t count = 0;
  CountdownType countdownType = CountdownType::None;
  platform::Str startTime = nullptr;  // timestamp texts
  platform::Str endTime = nullptr;
  std::shared_ptr<PromotionTag> promotionTag;
  platform::List<std::shared_ptr<CurrencyData>> cost = nullptr;
  bool isAvailable = false;

  GAME_RECORD(ShopItemData, void, GAME_FIELD(itemId), GAME_FIELD(guid), GAME_FIELD(count), GAME_FIELD(countdownType),
              GAME_FIELD(startTime), GAME_FIELD(endTime), GAME_FIELD(promotionTag), GAME_FIELD(cost),
              GAME_FIELD(isAvailable))
};

struct ShopData {
  ShopId shopId = ShopId::None;
  platform::List<std::shared_ptr<ShopItemData>> items;

  GAME_RECORD(ShopData, void, GAME_FIELD(shopId), GAME_FIELD(items))
};

// The records above, ShopId and the offer list. Idempotent.
void RegisterShopWireTypes();

}  // namespace KDR::DataModels::BaseModels
