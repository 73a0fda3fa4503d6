#pragma once
// What an item is worth: the upgrade cost of a level, the craft cost and chance, the sell price,
// the shards it breaks down into, a reference market price and a score. Every price reads the
// item's card from the registry; an item whose card is missing is priced as a card without costs.
// Integer divisions and float-to-integer conversions truncate towards zero.
#include <cstdint>
#include <memory>

#include "data/model/CurrencyData.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct ItemPrices {
  using CostList = platform::List<std::shared_ptr<CurrencyData>>;

  // One new amount per entry of the card's upgradeCost: value x upgradeLevelRate^level (double).
  static CostList GetUpgradeCost(const Card& card, int32_t level);
  // The first upgrade amount of each level from currentLevel to targetLevel - 1.
  static CostList GetUpgradeCostRange(const Card& card, int32_t currentLevel, int32_t targetLevel);

  // The next level's first upgrade amount times (rarity + 1); 0 in currency 0 without one.
  static CurrencyData GetUpgradeCost(const Equipment& equipment);
  // The first upgrade amount of level `lv` (no rarity factor), or null.
  static std::shared_ptr<CurrencyData> GetUpgradeCost(const Equipment& equipment, int32_t lv);
  // The card's first cost x (rarity + 1) x 5, halved for a skin that is not a default one.
  static CurrencyData GetCraftCost(const Equipment& equipment);
  // level - 5 x rarity + 75.
  static int32_t GetCraftChance(const Equipment& equipment);
  // Half the card's first cost plus half of each upgrade paid so far in that same currency, times
  // (rarity + 1), in the currency of the card's first cost.
  static CurrencyData GetSellCost(const Equipment& equipment);
  // The currency GetSellCost answers in for an item of that card; 0 for a card without costs.
  static int32_t GetSellCurrency(const Card* card);
  // The shards of breaking the item down, in Shard.
  static CurrencyData GetShardCost(const Equipment& equipment);
  // The reference price of the item on the market; at least 80 for a priced item.
  static int32_t GetMarketCost(const Equipment& equipment);
  // The sum of the grown stats times (rarity + 1); five times that when it sells for Diamond.
  static float GetScore(const Equipment& equipment);
};

}  // namespace KDR::DataModels::BaseModels
