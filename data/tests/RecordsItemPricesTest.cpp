/*
 * Checks the prices derived from an item: upgrade, sell, craft, shard and market values, plus its
 * score. The sell, craft and upgrade prices start from the item's card, found by item id, so those
 * tests add cards first and an id without a card gives zero. Stats, rarity and level come from the
 * item itself. The hub adds the server season for market prices and the running events for shards.
 * Market prices also build on sell and craft prices, so a change to either one moves them too.
 * Expected values are worked out by hand beside the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/records/GameEvent.h"
#include "data/records/ItemPrices.h"
#include "data/tests/RecordsTestSupport.h"

namespace records_item_prices_test {

using namespace records_test;

class ItemPricesTest : public RecordServicesFixture {
 protected:
  // A card that costs `cost` in `currency` with one upgrade step of `upgrade` in `upgradeCurrency`.
  std::shared_ptr<Card> PricedCard(int32_t id, EquipmentType type, int32_t cost, CurrencyID currency,
                                   int32_t upgrade = 0, CurrencyID upgradeCurrency = CurrencyID::Gold,
                                   float rate = 1.5f) {
    auto card = AddCard(id, type);
    card->cost.push_back(std::make_shared<CurrencyData>(cost, currency));
    // An upgrade of 0 adds no step at all, which leaves the card with an empty upgrade list
    // instead of a free upgrade.
    if (upgrade) card->upgradeCost.push_back(std::make_shared<CurrencyData>(upgrade, upgradeCurrency));
    card->upgradeLevelRate = rate;
    return card;
  }
  // Builds the item without a card, so a test can also price an id that no card has.
  static Equipment Item(int32_t itemId, EquipmentType type, RareType rarity, int32_t level = 0) {
    Equipment item;
    item.itemId = itemId;
    item.equipmentType = type;
    item.rareType = rarity;
    item.level = level;
    return item;
  }
  static void AddStat(Equipment& item, StatType type, float value) {
    auto stat = std::make_shared<StatValue>();
    stat->statType = type;
    stat->value = value;
    item.stats.push_back(stat);
  }
};

TEST_F(ItemPricesTest, UpgradeCostsGrowWithTheLevelRate) {
  auto card = PricedCard(1, EquipmentType::Helmet, 100, CurrencyID::Gold, 40);
  card->upgradeCost.push_back(std::make_shared<CurrencyData>(10, CurrencyID::Diamond));
  // Each cost is multiplied by the rate once per level: 40 x 1.5 x 1.5 = 90. Both currencies of
  // the card are returned, in card order.
  auto level2 = ItemPrices::GetUpgradeCost(*card, 2);
  ASSERT_EQ(level2.size(), 2u);
  EXPECT_EQ(level2[0]->value, 90);
  EXPECT_EQ(level2[0]->currencyId, static_cast<int32_t>(CurrencyID::Gold));
  EXPECT_EQ(level2[1]->value, 22);  // 22.5 truncated
  EXPECT_EQ(level2[1]->currencyId, static_cast<int32_t>(CurrencyID::Diamond));

  // The upper level is excluded, so equal or reversed bounds give an empty list.
  EXPECT_TRUE(ItemPrices::GetUpgradeCostRange(*card, 3, 3).empty());
  EXPECT_TRUE(ItemPrices::GetUpgradeCostRange(*card, 4, 3).empty());
  // Levels 0 and 1 give 40 and 60. The diamond cost is still on the card, but the range follows
  // the first cost alone, hence two entries and not four.
  auto range = ItemPrices::GetUpgradeCostRange(*card, 0, 2);
  ASSERT_EQ(range.size(), 2u);
  EXPECT_EQ(range[0]->value, 40);
  EXPECT_EQ(range[1]->value, 60);

  Equipment item = Item(1, EquipmentType::Helmet, RareType::Epic, 1);
  // Without a level argument the item's own level 1 counts and rarity is a factor: Epic is 2, plus
  // 1 makes 3.
  const CurrencyData next = ItemPrices::GetUpgradeCost(item);
  EXPECT_EQ(next.value, 180);  // 60 x (2 + 1)
  EXPECT_EQ(next.currencyId, static_cast<int32_t>(CurrencyID::Gold));
  // With a level argument rarity plays no part: level 2 gives the plain 90.
  auto plain = ItemPrices::GetUpgradeCost(item, 2);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->value, 90);

  card->upgradeCost.clear();
  const CurrencyData none = ItemPrices::GetUpgradeCost(item);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.currencyId, 0);
  // The two forms differ when there is no upgrade cost: the one above returns a zero value, this
  // one a null pointer that must be tested.
  EXPECT_EQ(ItemPrices::GetUpgradeCost(item, 2), nullptr);
}

TEST_F(ItemPricesTest, SellPriceRefundsHalfOfWhatWasPaidInItsCurrency) {
  PricedCard(1, EquipmentType::Helmet, 100, CurrencyID::Gold, 40);
  const CurrencyData sell = ItemPrices::GetSellCost(Item(1, EquipmentType::Helmet, RareType::Rare, 2));
  // Half the card cost, then half of the upgrade steps 40 and 60 already paid for levels 0 and 1,
  // times 2 for Rare.
  EXPECT_EQ(sell.value, 200);  // (50 + 20 + 30) x 2
  EXPECT_EQ(sell.currencyId, static_cast<int32_t>(CurrencyID::Gold));

  PricedCard(2, EquipmentType::Helmet, 7, CurrencyID::Gold);
  // Halving comes first and drops the fraction: 7 / 2 is 3, and 3 x 3 = 9. Multiplying first would
  // give 10.
  EXPECT_EQ(ItemPrices::GetSellCost(Item(2, EquipmentType::Helmet, RareType::Epic)).value, 9);  // 3 x 3

  // Upgrades paid in diamonds are not refunded as gold.
  PricedCard(3, EquipmentType::Helmet, 100, CurrencyID::Gold, 40, CurrencyID::Diamond);
  // Just the card cost is left: 50 x 2 = 100.
  EXPECT_EQ(ItemPrices::GetSellCost(Item(3, EquipmentType::Helmet, RareType::Rare, 2)).value, 100);

  // No card, or a card without costs: nothing.
  const CurrencyData missing = ItemPrices::GetSellCost(Item(99, EquipmentType::Helmet, RareType::Legendary, 3));
  EXPECT_EQ(missing.value, 0);
  EXPECT_EQ(missing.currencyId, 0);
  AddCard(4, EquipmentType::Helmet);
  EXPECT_EQ(ItemPrices::GetSellCost(Item(4, EquipmentType::Helmet, RareType::Rare)).value, 0);
}

TEST_F(ItemPricesTest, CraftCostAndChance) {
  PricedCard(1, EquipmentType::Helmet, 100, CurrencyID::Gold);
  PricedCard(2, EquipmentType::Hair, 100, CurrencyID::Diamond);
  PricedCard(10, EquipmentType::Hair, 100, CurrencyID::Diamond);  // a default skin
  const struct {
    int32_t itemId;
    RareType rarity;
    int32_t value;
  } cases[] = {
      {1, RareType::Rare, 1000}, {1, RareType::Common, 500}, {2, RareType::Rare, 500}, {10, RareType::Rare, 1000}};
  for (const auto& c : cases)
    EXPECT_EQ(ItemPrices::GetCraftCost(Item(c.itemId, EquipmentType::Helmet, c.rarity)).value, c.value) << c.itemId;
  EXPECT_EQ(ItemPrices::GetCraftCost(Item(2, EquipmentType::Hair, RareType::Common)).currencyId,
            static_cast<int32_t>(CurrencyID::Diamond));
  EXPECT_EQ(ItemPrices::GetCraftCost(Item(99, EquipmentType::Helmet, RareType::Rare)).value, 0);

  EXPECT_EQ(ItemPrices::GetCraftChance(Item(1, EquipmentType::Helmet, RareType::Common, 0)), 75);
  // Higher rarity and level lower the chance: 64 here against 75 for a Common item at level 0.
  EXPECT_EQ(ItemPrices::GetCraftChance(Item(1, EquipmentType::Helmet, RareType::Legendary, 4)), 64);
}

TEST_F(ItemPricesTest, ShardsFromBreakingDown) {
  AddCard(1, EquipmentType::Helmet)->isTradable = true;
  AddCard(2, EquipmentType::Helmet);  // not tradable
  AddCard(900, EquipmentType::Item);  // an elixir
  AddCard(3, EquipmentType::Hair)->isTradable = true;

  // w = 10, a = 5, b = 0.625: below one shard, and the rarity term only counts above 5.
  Equipment helmet = Item(1, EquipmentType::Helmet, RareType::Legendary);
  AddStat(helmet, StatType::Health, 500);
  // Here a is w - 5 and b is a x a / 40, so 5 x 5 / 40 = 0.625 and truncation leaves 0. Legendary
  // would add 9 if the rarity term applied below the limit.
  EXPECT_EQ(ItemPrices::GetShardCost(helmet).value, 0);
  EXPECT_EQ(ItemPrices::GetShardCost(helmet).currencyId, static_cast<int32_t>(CurrencyID::Shard));

  // w = 17, a = 12, b = 3.6, a third of it for an item that cannot be traded.
  Equipment bound = Item(2, EquipmentType::Helmet, RareType::Common);
  AddStat(bound, StatType::InventorySlot, 17);
  // 3.6 / 3 = 1.2, truncated to 1.
  EXPECT_EQ(ItemPrices::GetShardCost(bound).value, 1);
  bound.itemId = 900;
  // Same stats, but an elixir gives no shards.
  EXPECT_EQ(ItemPrices::GetShardCost(bound).value, 0);

  // w = 25, a = 20, b = 10 > 5: plus rarity squared (Epic: 4).
  Equipment big = Item(1, EquipmentType::Helmet, RareType::Epic);
  AddStat(big, StatType::Wind, 20);
  AddStat(big, StatType::Dodge, 20);       // 20 x 0.25
  AddStat(big, StatType::HitSpeed, 1000);  // weighs nothing
  EXPECT_EQ(ItemPrices::GetShardCost(big).value, 14);
  hub->runningEvents.insert(GameEventId::x2Shard);
  // The running event doubles the finished amount, rarity term included: (10 + 4) x 2.
  EXPECT_EQ(ItemPrices::GetShardCost(big).value, 28);
  big.itemId = 3;
  big.equipmentType = EquipmentType::Hair;  // skins count twice more
  EXPECT_EQ(ItemPrices::GetShardCost(big).value, 56);
  RemoveHub();
  // Without a hub no event can be running, so its doubling is gone and the one for skins remains:
  // 14 x 2. The call must still work.
  EXPECT_EQ(ItemPrices::GetShardCost(big).value, 28);

  Equipment bare = Item(1, EquipmentType::Helmet, RareType::Common);  // a = -5, b = 0.625
  // Squaring a negative a gives a positive b, so an item without stats also ends at 0.625 and is
  // cut to 0.
  EXPECT_EQ(ItemPrices::GetShardCost(bare).value, 0);
}

TEST_F(ItemPricesTest, MarketPricesByKindAndSeason) {
  const struct {
    int32_t season;
    int32_t summon80, summon, ingredientWind, ingredientBare;
  } seasons[] = {
      {0, 30, 60, 90, 20}, {1, 30, 60, 90, 20}, {2, 24, 48, 76, 17}, {3, 20, 40, 67, 15}, {9, 20, 40, 67, 15}};
  // Season 3 is the base and later seasons stay there. A summon worth 40 costs 48 in season 2 and
  // 60 in seasons 0 and 1. Ingredients follow the season in part: 15 rises to 20, not to 22.
  // Blueprints and scrolls ignore it.
  for (const auto& s : seasons) {
    hub->serverSeason = s.season;
    EXPECT_EQ(ItemPrices::GetMarketCost(Item(5, EquipmentType::Blueprint, RareType::Common)), 1000);
    EXPECT_EQ(ItemPrices::GetMarketCost(Item(5, EquipmentType::Scroll, RareType::Epic)), 1000);
    EXPECT_EQ(ItemPrices::GetMarketCost(Item(80, EquipmentType::Summon, RareType::Common)), s.summon80) << s.season;
    EXPECT_EQ(ItemPrices::GetMarketCost(Item(81, EquipmentType::Summon, RareType::Common)), s.summon) << s.season;
    Equipment stone = Item(60, EquipmentType::Ingredient, RareType::Common);
    EXPECT_EQ(ItemPrices::GetMarketCost(stone), s.ingredientBare) << s.season;
    AddStat(stone, StatType::Wind, 1);
    AddStat(stone, StatType::HitSpeed, 1);  // no price of its own: the last priced stat stands
    EXPECT_EQ(ItemPrices::GetMarketCost(stone), s.ingredientWind) << s.season;
  }
}

TEST_F(ItemPricesTest, MarketPriceOfStatItems) {
  // Season 3 brings no surcharge, so the numbers below show the item's own price.
  hub->serverSeason = 3;
  // One stat whose weight is 20 after the division by 2.357: sum 100, total 20, multiplier by kind.
  const struct {
    EquipmentType type;
    float multiplier;
  } kinds[] = {{EquipmentType::Helmet, 7}, {EquipmentType::Artifact, 9}, {EquipmentType::Hair, 8}};
  for (const auto& k : kinds) {
    Equipment item = Item(1, k.type, RareType::Common);
    AddStat(item, StatType::Health, 2357);
    // The sum is 5 x 20 = 100, so a helmet costs 100 x 7 x 8 = 5600, an artifact 7200 and a skin
    // 6400. The tolerance allows for float rounding.
    EXPECT_NEAR(ItemPrices::GetMarketCost(item), 100 * k.multiplier * 8, 1) << static_cast<int>(k.type);
  }

  // A stat without an entry keeps the previous weight and divides it again.
  Equipment item = Item(1, EquipmentType::Helmet, RareType::Common);
  AddStat(item, StatType::Health, 2357);
  AddStat(item, StatType::HitSpeed, 5);
  // HitSpeed takes over the 20 from Health and divides it to about 8.49, adding 42.4 to the sum
  // and giving about 7976. The result therefore depends on the order of the stats.
  EXPECT_NEAR(ItemPrices::GetMarketCost(item), (100 + 5 * 20 / 2.357) * 7 * 8, 2);

  // The floor: never below 80, also without stats.
  Equipment weak = Item(1, EquipmentType::Helmet, RareType::Common);
  EXPECT_EQ(ItemPrices::GetMarketCost(weak), 80);
  AddStat(weak, StatType::Health, 10);
  // On the same scale 10 Health is worth about 24, so the floor of 80 decides.
  EXPECT_EQ(ItemPrices::GetMarketCost(weak), 80);

  // Sell and craft prices add in: (150 + 1500) / 15 = 110; season 0 adds half again.
  PricedCard(7, EquipmentType::Helmet, 300, CurrencyID::Gold);
  Equipment priced = Item(7, EquipmentType::Helmet, RareType::Common);
  // No stats are needed for a price: 110 x 8 = 880.
  EXPECT_EQ(ItemPrices::GetMarketCost(priced), 880);
  hub->serverSeason = 0;
  EXPECT_EQ(ItemPrices::GetMarketCost(priced), 1320);
  priced.equipmentType = EquipmentType::Artifact;  // divisor 5: 330 x 1.5
  // The card is still a helmet, so the divisor follows the item's type: 1650 / 5 = 330, then x 1.5
  // x 8 = 3960.
  EXPECT_EQ(ItemPrices::GetMarketCost(priced), 3960);
}

TEST_F(ItemPricesTest, ScoreSumsGrownStats) {
  PricedCard(1, EquipmentType::Helmet, 10, CurrencyID::Gold);
  PricedCard(2, EquipmentType::Helmet, 10, CurrencyID::Diamond);
  Equipment item = Item(1, EquipmentType::Helmet, RareType::Rare);
  AddStat(item, StatType::Health, 10);
  AddStat(item, StatType::Damage, 5);
  // Health and Damage count equally here: 10 + 5 = 15, doubled for this Rare item.
  EXPECT_FLOAT_EQ(ItemPrices::GetScore(item), 30);
  item.level = 1;
  EXPECT_NEAR(ItemPrices::GetScore(item), 33, 1e-4);  // grown by 1.1
  // Back to level 0, so that the card is the one difference from the first check.
  item.level = 0;
  item.itemId = 2;
  // Five times the score of the same item on the gold card, 30 x 5.
  EXPECT_FLOAT_EQ(ItemPrices::GetScore(item), 150);
}

}  // namespace records_item_prices_test
