/*
 * Checks how items are rolled from cards, how their stats are read and merged by crafting, and
 * which rules decide where an item may go. Tests on the EquipmentTest fixture register cards with
 * AddCard; an Equipment with that card's id then finds it, and edits made through the returned
 * pointer affect the calls that follow. Random results are checked by exact bounds or by their
 * share over many draws. The plain TEST cases use static functions or local objects and need no
 * registered card.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/utils/DataUtilsJson.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Random.h"

namespace records_equipment_test {

using namespace KDR::DataModels::BaseModels;
using records_test::MakeStat;
using records_test::MakeValue;

class EquipmentTest : public records_test::RecordServicesTest {
 protected:
  // The seed is fixed, and the test framework builds a new fixture for each test, so the
  // statistical checks do not depend on which tests ran before.
  platform::RandomGenerator rng{20240611};
};

// ---- rolls

TEST_F(EquipmentTest, RollsInsideTheRaritysQuarterInStepsOfAThousandth) {
  // The span is cut into four equal parts, one for each rarity: for 10 to 20 a part is 2.5 wide,
  // so Rare gets 12.5 to 15. When min is above max, a lower value is the better one, and Legendary
  // gets 10 to 12.5.
  const struct {
    float min, max;
    RareType rarity;
    float lo, hi;
  } cases[] = {
      {10, 20, RareType::Common, 10, 12.5f}, {10, 20, RareType::Rare, 12.5f, 15},
      {10, 20, RareType::Epic, 15, 17.5f},   {10, 20, RareType::Legendary, 17.5f, 20},
      {20, 10, RareType::Common, 17.5f, 20}, {20, 10, RareType::Legendary, 10, 12.5f},
      {-8, 0, RareType::Rare, -6, -4},       {0, 1, RareType::Epic, 0.5f, 0.75f},
  };
  for (const auto& c : cases) {
    // Both trackers start at the opposite end of the part, so the first draw replaces them.
    float seenLo = c.hi;
    float seenHi = c.lo;
    for (int i = 0; i < 3000; ++i) {
      float v = Equipment::GetRandomByRare(c.min, c.max, c.rarity, &rng);
      ASSERT_GE(v, c.lo) << c.min << ".." << c.max << " " << KDR::EnumName(c.rarity);
      // The upper bound is excluded, which keeps neighbouring rarities from sharing a value.
      ASSERT_LT(v, c.hi) << c.min << ".." << c.max << " " << KDR::EnumName(c.rarity);
      // A float cannot hold most thousandths exactly, so the distance to the nearest whole number
      // gets a small tolerance.
      EXPECT_NEAR(v * 1000, std::round(v * 1000), 1e-2);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // The whole quarter is drawn from.
    EXPECT_LT(seenLo, c.lo + (c.hi - c.lo) * 0.05f);
    // The margin is 5 % of the part: for Common in 10 to 20, one draw must fall below 10.125 and
    // another must exceed 12.375.
    EXPECT_GT(seenHi, c.hi - (c.hi - c.lo) * 0.05f);
  }
  EXPECT_EQ(Equipment::GetRandomByRare(5, 5, RareType::Rare, &rng), 5);
  // Equal bounds return that bound even for a rarity that does not exist; only with different
  // bounds does the unknown rarity give 0.
  EXPECT_EQ(Equipment::GetRandomByRare(5, 5, static_cast<RareType>(9), &rng), 5);
  EXPECT_EQ(Equipment::GetRandomByRare(10, 20, static_cast<RareType>(9), &rng), 0);
  // Without a generator each roll makes its own.
  float fresh = Equipment::GetRandomByRare(10, 20, RareType::Legendary);
  EXPECT_GE(fresh, 17.5f);
  EXPECT_LT(fresh, 20);
}

TEST_F(EquipmentTest, RarityOfAMapDropDependsOnTileAndSeason) {
  // For Wheat, seasons 0 to 3 give 35, 30, 25 and 20, a drop of 5 each time. Season numbers above
  // 3 are accepted too. White_Rock gives 40 at season 3 here and again at season 5 in the next
  // test.
  const struct {
    MapType tile;
    int32_t season;
    int32_t chance;
  } chances[] = {
      {MapType::Wheat, 3, 20},        {MapType::Wheat, 0, 35},        {MapType::Wheat, 1, 30},
      {MapType::Wheat, 2, 25},        {MapType::White_Grass, 7, 20},  {MapType::Rock, 4, 30},
      {MapType::White_Wheat, 3, 30},  {MapType::Undead_Wheat, 3, 25}, {MapType::Undead_Rock, 3, 35},
      {MapType::Undead_Grass, 3, 15}, {MapType::White_Rock, 3, 40},   {MapType::Sea, 3, 10},
      {MapType::Grass, 0, 25},
  };
  for (const auto& c : chances)
    EXPECT_EQ(Equipment::MapRarityChance(c.tile, c.season), c.chance) << KDR::EnumName(c.tile) << " " << c.season;

  // Chance 20: Epic above 970, Rare above 680.
  const struct {
    int32_t r;
    RareType rarity;
  } rolls[] = {{999, RareType::Epic}, {971, RareType::Epic},   {970, RareType::Rare},
               {681, RareType::Rare}, {680, RareType::Common}, {0, RareType::Common}};
  // Both thresholds are strict, so the rows sit on either side of each. Of the numbers 0 to 999,
  // chance 20 makes 29 Epic (971 to 999) and 290 Rare (681 to 970).
  for (const auto& r : rolls) EXPECT_EQ(Equipment::RareTypeFromMapRoll(r.r, 20), r.rarity) << r.r;
}

TEST_F(EquipmentTest, MapDropsAreNeverLegendaryAndFollowTheSeason) {
  AddCard(1, EquipmentType::Helmet, {MakeStat(StatType::Health, 0, 10, 20)});
  // The constructor receives a tile but no season, so the season has to be set on the hub before
  // the first drop is made.
  hub->serverSeason = 5;
  int epic = 0;
  int rare = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    Equipment drop(1, MapType::White_Rock, &rng);  // chance 40: Epic above 950, Rare above 480
    ASSERT_NE(drop.rareType, RareType::Legendary);
    ASSERT_EQ(drop.stats.size(), 1u);
    EXPECT_EQ(drop.equipmentType, EquipmentType::Helmet);
    epic += drop.rareType == RareType::Epic;
    rare += drop.rareType == RareType::Rare;
  }
  // At chance 40 the numbers 951 to 999 are Epic, 49 in 1000, and 481 to 950 are Rare, 470 in
  // 1000. The tolerances are about four standard errors for 4000 drops.
  EXPECT_NEAR(epic / double(n), 0.049, 0.015);
  EXPECT_NEAR(rare / double(n), 0.47, 0.03);
}

TEST_F(EquipmentTest, RolledStatsFollowTheCardAndTheRarity) {
  auto card = AddCard(
      5, EquipmentType::Weapons,
      {MakeStat(StatType::Damage, 0, 10, 20), MakeStat(StatType::Critical, 3), MakeStat(StatType::Speed, 0, 1, 2)});
  // This must come before the item is built, because the constructor takes the value type over
  // from the card.
  card->stats[1]->statValueType = StatValueType::Max;
  Equipment item(5, RareType::Legendary, false, &rng);
  ASSERT_EQ(item.stats.size(), 3u);
  EXPECT_EQ(item.equipmentType, EquipmentType::Weapons);
  EXPECT_EQ(item.state, EquipmentState::New);
  // 17.5 is where the top quarter of 10 to 20 begins; for the speed range 1 to 2 the same quarter
  // begins at 1.75.
  EXPECT_GE(item.stats[0]->value, 17.5f);
  EXPECT_EQ(item.stats[1]->value, 0);  // rolls use the range only: no range rolls 0
  EXPECT_EQ(item.stats[1]->statValueType, StatValueType::Max);
  EXPECT_EQ(item.stats[1]->statDataType, StatDataType::Normal);
  EXPECT_GE(item.stats[2]->value, 1.75f);
}

// Rolls of a crafting card with three stats: how often stats are removed.
struct RemovalCounts {
  // Counts items, not stats, so an item that lost two stats adds one here and one to twoRemoved.
  int anyRemoved = 0;
  int twoRemoved = 0;
  // The largest number of zeroed stats found on a single item.
  int maxRemoved = 0;
};

// Builds n items and takes a value of 0 as the sign of a removal, since a removed stat stays in
// the list with its value cleared. This works only for cards whose ranges cannot roll 0. The
// generator is passed by reference, so successive calls continue one sequence.
RemovalCounts CountRemovals(RareType rarity, bool isAllStat, int n, platform::RandomGenerator& rng,
                            int32_t cardId = 7) {
  RemovalCounts counts;
  for (int i = 0; i < n; ++i) {
    Equipment item(cardId, rarity, isAllStat, &rng);
    int zeros = 0;
    for (const auto& s : item.stats) zeros += s->value == 0;
    counts.anyRemoved += zeros > 0;
    counts.twoRemoved += zeros > 1;
    counts.maxRemoved = std::max(counts.maxRemoved, zeros);
  }
  return counts;
}

TEST_F(EquipmentTest, BadRollsRemoveUpToTwoOfTheFirstThreeStats) {
  auto card = AddCard(7, EquipmentType::Helmet,
                      {MakeStat(StatType::Health, 0, 10, 20), MakeStat(StatType::Defense, 0, 10, 20),
                       MakeStat(StatType::Dodge, 0, 10, 20), MakeStat(StatType::Accuracy, 0, 10, 20)});
  card->useForCraft = true;
  const int n = 4000;
  // Common: a removal when a <= 899 (90 %); a second draw when a <= 499, which may hit the same stat.
  RemovalCounts common = CountRemovals(RareType::Common, false, n, rng);
  EXPECT_NEAR(common.anyRemoved / double(n), 0.90, 0.02);
  // Half of the items get a second draw, and one time in three it picks the stat already removed:
  // 0.5 * 2 / 3 is about 0.333.
  EXPECT_NEAR(common.twoRemoved / double(n), 0.50 * 2 / 3, 0.03);
  EXPECT_EQ(common.maxRemoved, 2);
  // Epic: 10 % and 2 %.
  RemovalCounts epic = CountRemovals(RareType::Epic, false, n, rng);
  EXPECT_NEAR(epic.anyRemoved / double(n), 0.10, 0.02);
  // Two removals are rare here: 2 % of the items get a second draw and a third of those hit the
  // same stat, leaving about 53 in 4000.
  EXPECT_LE(epic.maxRemoved, 2);
  // The fourth stat is never removed.
  for (int i = 0; i < 200; ++i) EXPECT_NE(Equipment(7, RareType::Common, false, &rng).stats[3]->value, 0);
  // No removal for a Legendary, for a full roll, or for a card not used in crafting.
  EXPECT_EQ(CountRemovals(RareType::Legendary, false, 500, rng).anyRemoved, 0);
  EXPECT_EQ(CountRemovals(RareType::Common, true, 500, rng).anyRemoved, 0);
  // The registered card is edited in place, so the next items see the change without a new
  // AddCard.
  card->useForCraft = false;
  EXPECT_EQ(CountRemovals(RareType::Common, false, 500, rng).anyRemoved, 0);
  // Nor for the kinds that keep all their stats.
  card->useForCraft = true;
  // The crafting flag is set again first, so the type change alone accounts for the missing
  // removals.
  card->equipmentType = EquipmentType::Artifact;
  EXPECT_EQ(CountRemovals(RareType::Common, false, 500, rng).anyRemoved, 0);
}

TEST_F(EquipmentTest, ACardWithOneStatNeverLosesIt) {
  // A Common item of a crafting card would lose a stat nine times in ten, so 500 items without a
  // loss show that a single stat is protected.
  AddCard(8, EquipmentType::Boot, {MakeStat(StatType::Speed, 0, 1, 2)})->useForCraft = true;
  EXPECT_EQ(CountRemovals(RareType::Common, false, 500, rng, 8).anyRemoved, 0);
}

TEST_F(EquipmentTest, RandomMultiplierCardRollsOneOrTwoMultiplierStats) {
  AddCard(Equipment::RandomMultiplierStatCardId, EquipmentType::BuildingPart);
  SetTuning(9, 1000);  // a Max entry whenever the type allows one
  std::set<StatType> types;
  // Enough parts are built for each possible type to turn up, which the comparison of the sets
  // after the loop needs.
  for (int i = 0; i < 1500; ++i) {
    Equipment part(Equipment::RandomMultiplierStatCardId, RareType::Epic, false, &rng);
    ASSERT_FALSE(part.stats.empty());
    const auto& add = *part.stats[0];
    types.insert(add.statType);
    EXPECT_EQ(add.statDataType, StatDataType::Multipler);
    EXPECT_EQ(add.statValueType, StatValueType::Add);
    EXPECT_GE(add.value, 1.0f);
    EXPECT_LE(add.value, 3.0f);
    bool withMax = Equipment::CanRollRandomMultiplierMaxStat(add.statType);
    // The size depends on the type just rolled: types that allow a Max entry must have it at this
    // tuning, and the others must stay at one stat.
    ASSERT_EQ(part.stats.size(), withMax ? 2u : 1u) << KDR::EnumName(add.statType);
    if (withMax) {
      EXPECT_EQ(part.stats[1]->statType, add.statType);
      EXPECT_EQ(part.stats[1]->statValueType, StatValueType::Max);
    }
  }
  // Comparing whole sets catches both a type outside the list and a listed type that is never
  // rolled.
  EXPECT_EQ(types, std::set<StatType>(kRandomStatBuildingPart.begin(), kRandomStatBuildingPart.end()));

  SetTuning(9, 0);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(Equipment(Equipment::RandomMultiplierStatCardId, RareType::Legendary, false, &rng).stats.size(), 1u);
  // The tuning is back at the value that gave Epic parts their Max entry, so the single stat that
  // follows is due to the Rare rarity.
  SetTuning(9, 1000);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(Equipment(Equipment::RandomMultiplierStatCardId, RareType::Rare, false, &rng).stats.size(), 1u);

  // The card must be the target and have no stats of its own.
  Card withStats;
  withStats.id = Equipment::RandomMultiplierStatCardId;
  withStats.stats.push_back(std::make_shared<Stat>(MakeStat(StatType::Damage, 1)));
  EXPECT_FALSE(Equipment::CanCreateRandomMultiplierStats(&withStats, Equipment::RandomMultiplierStatCardId));
  // A null list counts as having no stats, just like an empty one.
  withStats.stats = nullptr;
  EXPECT_TRUE(Equipment::CanCreateRandomMultiplierStats(&withStats, Equipment::RandomMultiplierStatCardId));
  EXPECT_FALSE(Equipment::CanCreateRandomMultiplierStats(&withStats, 1));
  EXPECT_FALSE(Equipment::CanCreateRandomMultiplierStats(nullptr, Equipment::RandomMultiplierStatCardId));
  Equipment e;
  EXPECT_FALSE(e.TryCreateRandomMultiplierStats(&withStats, rng, Equipment::RandomMultiplierStatCardId, {}, 20));
}

TEST_F(EquipmentTest, CollectionItemsGetOneRandomPvpStat) {
  // This card has a fixed Damage of 9 and the next has no stats; both must end with one random
  // entry, so the card's own stat does not carry over.
  AddCard(30, EquipmentType::SkinRun, {MakeStat(StatType::Damage, 9)});
  AddCard(31, EquipmentType::SkinTitle);
  for (int32_t id : {30, 31}) {
    Equipment item(id, RareType::Rare, false, &rng);
    ASSERT_EQ(item.stats.size(), 1u) << id;
    EXPECT_EQ(item.stats[0]->statDataType, StatDataType::Multipler);
    EXPECT_GE(item.stats[0]->value, 3);
    EXPECT_LE(item.stats[0]->value, 5);
    EXPECT_NE(std::find(kCollectionStats.begin(), kCollectionStats.end(), item.stats[0]->statType),
              kCollectionStats.end());
  }
  Equipment title(31, RareType::Rare, false, &rng);
  EXPECT_EQ(title.equipmentType, EquipmentType::SkinTitle);
  EXPECT_FALSE(title.IsCollection());
  // For a title the item and its card disagree. The roll above still gave card 31's item its stat,
  // so construction cannot rest on the item's own answer.
  EXPECT_TRUE(title.GetCard()->IsCollection());

  // With the flag first, true takes the type and the random stat from the card, while false leaves
  // the stats empty and the type at its default, even though card 30 exists.
  Equipment flagged(true, 30, RareType::Epic, &rng);
  EXPECT_EQ(flagged.stats.size(), 1u);
  EXPECT_EQ(flagged.equipmentType, EquipmentType::SkinRun);
  Equipment bare(false, 30, RareType::Epic, &rng);
  EXPECT_TRUE(bare.stats.empty());
  EXPECT_EQ(bare.equipmentType, EquipmentType::Item);
}

TEST_F(EquipmentTest, ItemsWithoutTheirCardKeepNoStats) {
  // No card 404 is registered. The item is still built and marked New, but its type stays at the
  // default because there is nothing to read it from.
  Equipment lost(404, RareType::Epic, false, &rng);
  EXPECT_TRUE(lost.stats.empty());
  EXPECT_EQ(lost.state, EquipmentState::New);
  EXPECT_EQ(lost.equipmentType, EquipmentType::Item);
  // A reset without a card must leave the list empty and not fail.
  lost.ResetStats(&rng);
  EXPECT_TRUE(lost.stats.empty());
  Equipment drop(404, MapType::Wheat, &rng);
  EXPECT_TRUE(drop.stats.empty());
  EXPECT_FALSE(lost.CanCraft());
  EXPECT_FALSE(lost.CanDropOnDeath());
  // Called without an argument, the check looks for the item's own card; a card that is not found
  // gives the same code as a null card.
  EXPECT_EQ(lost.CanCreateMarketOrder(), ErrorCode::ItemTypeMismatch);
}

TEST_F(EquipmentTest, IngredientsStartInTheIngredientState) {
  AddCard(40, EquipmentType::Ingredient, {MakeStat(StatType::SuccessChance, 60)});
  AddCard(41, EquipmentType::EventItem);
  // Rolled items of other types start as New; these two types start in a state of their own.
  EXPECT_EQ(Equipment(40, RareType::Common, false, &rng).state, EquipmentState::Ingredient);
  EXPECT_EQ(Equipment(41, RareType::Common, false, &rng).state, EquipmentState::Ingredient);
}

TEST_F(EquipmentTest, NewItemsHaveDistinctGuids) {
  Equipment a;
  Equipment b;
  // The usual text form of a GUID has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(a.id.size(), 36u);
  EXPECT_NE(a.id, b.id);
  // A default item belongs to no card, and its id of -1 lies outside the ids registered in these
  // tests.
  EXPECT_EQ(a.itemId, -1);
  EXPECT_EQ(a.equipmentType, EquipmentType::Item);
}

// ---- reading stats

TEST_F(EquipmentTest, StatsAreReadGrownToTheItemsLevel) {
  Equipment item;
  item.equipmentType = EquipmentType::Artifact;
  item.level = 2;
  // The null entry and the second Damage are deliberate: one must be skipped when reading, the
  // other must not replace the first.
  item.stats = StatValueList{MakeValue(StatType::Damage, 10), MakeValue(StatType::Duration, 5),
                             MakeValue(StatType::CoolDown, 8), nullptr, MakeValue(StatType::Damage, 1)};
  item.stats[0]->statDataType = StatDataType::Multipler;
  auto grown = item.GetStats(2);
  ASSERT_EQ(grown.size(), 4u);
  // Growth is 10 % a level and compounds: 10 * 1.1 * 1.1 = 12.1 at level 2. CoolDown does not grow
  // and stays at 8.
  EXPECT_NEAR(grown[0]->value, 12.1, 1e-5);
  // GetStats reports the entry as Normal although it is stored as Multipler; GetStatsEffect below
  // keeps the stored kind.
  EXPECT_EQ(grown[0]->statDataType, StatDataType::Normal);
  EXPECT_EQ(grown[2]->value, 8);
  EXPECT_EQ(item.stats[0]->value, 10);                      // stored values stay at level 0
  EXPECT_NEAR(item.GetStat(StatType::Damage), 12.1, 1e-5);  // the first entry
  EXPECT_EQ(item.GetStat(StatType::Luck), 0);

  auto effects = item.GetStatsEffect();
  ASSERT_EQ(effects.size(), 2u);  // Duration and CoolDown are no effect stats
  EXPECT_EQ(effects[0]->statDataType, StatDataType::Multipler);
  EXPECT_NEAR(effects[0]->value, 12.1, 1e-5);
  EXPECT_EQ(effects[0]->minValue, 0);
}

// ---- crafting

TEST(CraftChance, ThresholdOfTheSuccessChance) {
  // 60 with count 3: success exactly when r < 570.
  EXPECT_TRUE(569 < Equipment::CraftThreshold(60, 3));
  // The draw has to be strictly below the threshold. A success chance of 60 would give 600 out of
  // 1000, and the count of 3 takes 30 off.
  EXPECT_FALSE(570 < Equipment::CraftThreshold(60, 3));
  // 100 succeeds whatever the count.
  EXPECT_TRUE(999 < Equipment::CraftThreshold(100, 50));
  // A draw is never negative, so a threshold of 0 or less means the craft cannot succeed.
  EXPECT_LE(Equipment::CraftThreshold(0, 1), 0);
}

TEST_F(EquipmentTest, CraftSucceedsAtTheRateOfTheIngredient) {
  Equipment ingredient;
  ingredient.equipmentType = EquipmentType::Ingredient;
  ingredient.stats = StatValueList{MakeValue(StatType::SuccessChance, 60)};
  int successes = 0;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    // A new item for each attempt keeps successful merges from piling up on one object.
    Equipment item;
    item.equipmentType = EquipmentType::Helmet;
    successes += item.Craft(ingredient, 3, &rng);
  }
  EXPECT_NEAR(successes / double(n), 0.57, 0.02);

  ingredient.stats[0]->value = 0;
  Equipment untouched;
  untouched.stats = StatValueList{MakeValue(StatType::Health, 1)};
  // This gives the failing craft something it could merge, so the unchanged Health of 1 shows that
  // a failure leaves the item alone.
  ingredient.stats.push_back(MakeValue(StatType::Health, 100));
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(untouched.Craft(ingredient, 1, &rng));
  EXPECT_EQ(untouched.stats.size(), 1u);
  EXPECT_EQ(untouched.stats[0]->value, 1);
}

// Builds an ingredient whose craft succeeds for any count, so tests can examine the merge without
// depending on luck. The two chance stats take indexes 0 and 1, and the entries of extra start at
// index 2. CraftChance is there to show that it is not merged either.
Equipment SureIngredient(int32_t level, std::initializer_list<std::shared_ptr<StatValue>> extra) {
  Equipment ingredient;
  ingredient.equipmentType = EquipmentType::Ingredient;
  ingredient.level = level;
  ingredient.stats = StatValueList{MakeValue(StatType::SuccessChance, 100), MakeValue(StatType::CraftChance, 10)};
  for (const auto& s : extra) ingredient.stats.push_back(s);
  return ingredient;
}

TEST_F(EquipmentTest, CraftMergesTheIngredientsStatsIntoAnItem) {
  Equipment item;
  item.equipmentType = EquipmentType::Helmet;
  item.stats = StatValueList{MakeValue(StatType::Health, 10), MakeValue(StatType::Health, 1)};
  // At level 1 the values grow to 110 and 2.2. The two Health entries therefore end at 120 and
  // 111, and Dodge, which the helmet lacks, is appended.
  Equipment ingredient = SureIngredient(1, {MakeValue(StatType::Health, 100), MakeValue(StatType::Dodge, 2)});
  ASSERT_TRUE(item.Craft(ingredient, 9, &rng));
  ASSERT_EQ(item.stats.size(), 3u);
  // Every entry of the type gains the ingredient's value grown to the ingredient's level.
  EXPECT_NEAR(item.stats[0]->value, 120, 1e-4);
  EXPECT_NEAR(item.stats[1]->value, 111, 1e-4);
  EXPECT_EQ(item.stats[2]->statType, StatType::Dodge);
  EXPECT_NEAR(item.stats[2]->value, 2.2, 1e-5);
  // The chance stats are never merged, and the ingredient is unchanged.
  EXPECT_EQ(item.GetStat(StatType::SuccessChance), 0);
  EXPECT_EQ(ingredient.stats.size(), 4u);
  EXPECT_EQ(ingredient.stats[2]->value, 100);
}

TEST_F(EquipmentTest, CraftIntoAnArtifactScalesAndNeverAddsTypes) {
  // The skill type lives on the card and is found through the item's itemId, so both cards must
  // exist before the artifacts are crafted.
  AddCard(60, EquipmentType::Artifact)->skillType = SkillType::Buff;
  AddCard(61, EquipmentType::Artifact)->skillType = SkillType::DebuffAOE;
  auto artifact = [](int32_t cardId) {
    Equipment a;
    a.itemId = cardId;
    a.equipmentType = EquipmentType::Artifact;
    a.stats = StatValueList{MakeValue(StatType::Health, 50),
                            MakeValue(StatType::Damage, 5),
                            MakeValue(StatType::Speed, 1),
                            MakeValue(StatType::Critical, -4),
                            MakeValue(StatType::Dodge, 30, StatValueType::Max),
                            MakeValue(StatType::Duration, 2)};
    return a;
  };
  // Level 0 means no growth, so the expected sums use these numbers as they are.
  Equipment ingredient = SureIngredient(
      0, {MakeValue(StatType::Health, 200), MakeValue(StatType::Damage, 15), MakeValue(StatType::Speed, 0.8f),
          MakeValue(StatType::Critical, 10), MakeValue(StatType::Dodge, 50), MakeValue(StatType::Duration, 3),
          MakeValue(StatType::Luck, 7)});
  Equipment buff = artifact(60);
  ASSERT_TRUE(buff.Craft(ingredient, 1, &rng));
  // A helmet would gain the missing type as a new entry; an artifact only changes types it already
  // has.
  ASSERT_EQ(buff.stats.size(), 6u);           // Luck is not added
  EXPECT_FLOAT_EQ(buff.stats[0]->value, 52);  // + 200 / 100
  // Each type has its own divisor, so a raw 200 Health adds 2 while a raw 15 Damage adds 1.
  EXPECT_FLOAT_EQ(buff.stats[1]->value, 6);   // + 15 / 15
  EXPECT_FLOAT_EQ(buff.stats[2]->value, 2);   // + 0.8 / 0.8
  // The sign of the current value sets the direction: a negative entry moves further from zero,
  // here from -4 to -5.
  EXPECT_FLOAT_EQ(buff.stats[3]->value, -5);  // below 0: - 10 / 10
  EXPECT_FLOAT_EQ(buff.stats[4]->value, 35);  // Max: + 50 / 10
  EXPECT_FLOAT_EQ(buff.stats[5]->value, 5);   // no effect stat: merged as it is

  Equipment debuff = artifact(61);
  ASSERT_TRUE(debuff.Craft(ingredient, 1, &rng));
  // Only the Max entry turns round for a debuff, from 30 down to 25; the plain Health entry still
  // rises to 52.
  EXPECT_FLOAT_EQ(debuff.stats[4]->value, 25);  // Max of a debuff: - 50 / 10
  EXPECT_FLOAT_EQ(debuff.stats[0]->value, 52);
}

TEST_F(EquipmentTest, ACraftWithItselfIsSafe) {
  Equipment item = SureIngredient(0, {MakeValue(StatType::Damage, 3)});
  item.equipmentType = EquipmentType::Weapons;
  // Target and ingredient are the same object, so the merge reads the list it is changing. Damage
  // must be added exactly once: 3 + 3 = 6.
  ASSERT_TRUE(item.Craft(item, 1, &rng));
  EXPECT_FLOAT_EQ(item.GetStat(StatType::Damage), 6);
}

TEST_F(EquipmentTest, CopiesDoNotShareStats) {
  Equipment source;
  source.equipmentType = EquipmentType::Weapons;
  source.madeBy = "smith";
  source.level = 4;
  source.stats = StatValueList{MakeValue(StatType::Damage, 10)};
  Equipment copy(source);
  // A copy keeps the id of its source, whereas a newly built item gets its own.
  EXPECT_EQ(copy.id, source.id);
  EXPECT_EQ(copy.madeBy, "smith");
  EXPECT_EQ(copy.level, 4);
  // The two lists hold separate objects, so equality here means equal contents and not equal
  // pointers.
  EXPECT_TRUE(platform::RecordEquals(copy, source));
  ASSERT_TRUE(copy.Craft(SureIngredient(0, {MakeValue(StatType::Damage, 5)}), 1, &rng));
  EXPECT_FLOAT_EQ(copy.stats[0]->value, 15);
  EXPECT_FLOAT_EQ(source.stats[0]->value, 10);

  Equipment assigned;
  // Assignment is a separate path from copy construction and has to clone the stats as well, or
  // the write below would reach the source.
  assigned = source;
  assigned.stats[0]->value = 1;
  EXPECT_FLOAT_EQ(source.stats[0]->value, 10);
}

TEST_F(EquipmentTest, JsonRoundTripKeepsEveryField) {
  Equipment item;
  item.itemId = 12;
  item.level = 3;
  // Null and empty must stay distinct through JSON, because CanCraft treats a null maker as a
  // maker and an empty one as none.
  item.madeBy = nullptr;
  item.rareType = RareType::Epic;
  item.equipmentType = EquipmentType::Pet;
  item.stats = StatValueList{MakeValue(StatType::Wind, 1.5f, StatValueType::Max)};
  item.isLock = true;
  item.state = EquipmentState::Trading;
  item.sortingOrder = 2.25f;
  auto back = platform::FromJsonText<Equipment>(item.ToJson());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(platform::RecordEquals(*back, item));
  EXPECT_TRUE(back->madeBy.IsNull());
  // A stored item whose stats hold a null entry still reads and answers.
  auto odd = platform::FromJsonText<Equipment>(R"({"itemId":1,"stats":[null,{"statType":1,"value":2}]})");
  ASSERT_NE(odd, nullptr);
  // The text gives no level, so the stored 2 comes back without growth; the null entry before it
  // is passed over.
  EXPECT_FLOAT_EQ(odd->GetStat(StatType::Damage), 2);
  EXPECT_EQ(odd->GetStats(0).size(), 1u);
}

// ---- kinds

TEST(EquipmentKinds, TypeGroups) {
  int baseEquipment = 0;
  int inSets = 0;
  int useSupported = 0;
  int lockable = 0;
  // The loop visits each defined type, so adding a type to one of these groups changes a total and
  // has to be reflected here.
  for (EquipmentType t : KDR::EnumValues<EquipmentType>()) {
    Equipment e;
    e.equipmentType = t;
    baseEquipment += e.IsBaseEquipment();
    inSets += e.IsEquipmentInEquipmentSet();
    useSupported += Equipment::IsUseItemSupportedType(t);
    lockable += e.CanLock();
  }
  EXPECT_EQ(baseEquipment, 8);
  EXPECT_EQ(inSets, 14);
  EXPECT_EQ(useSupported, 12 + 2 + 1 + 1 + 7 + 6);
  EXPECT_EQ(lockable, 13);

  const struct {
    EquipmentType type;
    // Item and card have separate collection columns because they differ for SkinTitle; one flat
    // column and one horse column serve both.
    bool itemCollection, cardCollection, flat, pet, horse, skin, basicGear;
  } kinds[] = {
      {EquipmentType::Hair, false, false, false, false, false, true, false},
      {EquipmentType::Helmet, false, false, false, false, false, false, true},
      {EquipmentType::Weapons, false, false, false, false, false, false, true},
      {EquipmentType::SkinAttack, true, true, false, false, true, false, false},
      {EquipmentType::SkinClan, true, true, false, false, false, false, false},
      {EquipmentType::SkinTitle, false, true, false, false, false, false, false},
      {EquipmentType::Avatar, true, true, true, false, false, false, false},
      {EquipmentType::SkinIdlePet, true, true, false, true, false, false, false},
      {EquipmentType::Emote, true, true, true, false, false, false, false},
      {EquipmentType::Egg, false, false, false, false, false, false, false},
  };
  for (const auto& k : kinds) {
    Equipment e;
    e.equipmentType = k.type;
    Card c;
    c.equipmentType = k.type;
    // Adds the type's name to any failure in this pass, which would otherwise show only two
    // booleans.
    SCOPED_TRACE(KDR::EnumName(k.type));
    EXPECT_EQ(e.IsCollection(), k.itemCollection);
    EXPECT_EQ(c.IsCollection(), k.cardCollection);
    EXPECT_EQ(e.IsFlatCollection(), k.flat);
    EXPECT_EQ(c.IsFlatCollection(), k.flat);
    EXPECT_EQ(e.IsCollectionPet(), k.pet);
    EXPECT_EQ(e.IsCollectionHorse(), k.horse);
    EXPECT_EQ(c.IsCollectionHorse(), k.horse);
    EXPECT_EQ(e.IsSkin(), k.skin);
    EXPECT_EQ(e.IsBasicGear(), k.basicGear);
  }
  EXPECT_TRUE(Equipment::IsUseItemSupportedType(EquipmentType::Egg));
  EXPECT_FALSE(Equipment::IsUseItemSupportedType(EquipmentType::Mob));
  EXPECT_FALSE(Equipment::IsUseItemSupportedType(EquipmentType::Blueprint));

  Equipment worn;
  worn.equipmentType = EquipmentType::Eye;
  EXPECT_FALSE(worn.IsSkinEquiped());
  // The type alone is not enough: a skin counts as equipped only once its state is Character.
  worn.state = EquipmentState::Character;
  EXPECT_TRUE(worn.IsSkinEquiped());
  // The type is still Eye, so it is the itemId that makes this an elixir: 903 qualifies and 906
  // does not.
  worn.itemId = 903;
  EXPECT_TRUE(worn.IsElixir());
  worn.itemId = 906;
  EXPECT_FALSE(worn.IsElixir());
  EXPECT_FALSE(worn.IsModEquipment());
}

TEST_F(EquipmentTest, WhatMayBeCraftedAndDroppedOnDeath) {
  AddCard(70, EquipmentType::Weapons)->useForCraft = true;
  AddCard(71, EquipmentType::Blueprint)->useForCraft = true;
  AddCard(72, EquipmentType::Hair)->useForCraft = true;
  AddCard(73, EquipmentType::Weapons);
  // Sets id and type by hand, so an item can have a type that differs from its card's, as some
  // checks below need.
  auto item = [](int32_t card, EquipmentType type) {
    Equipment e;
    e.itemId = card;
    e.equipmentType = type;
    return e;
  };
  Equipment weapon = item(70, EquipmentType::Weapons);
  EXPECT_TRUE(weapon.CanCraft());
  weapon.madeBy = "smith";
  EXPECT_FALSE(weapon.CanCraft());
  weapon.madeBy = nullptr;  // an absent maker counts as a maker
  EXPECT_FALSE(weapon.CanCraft());
  // The maker is cleared again so that the lock is the only thing left to refuse the craft.
  weapon.madeBy = "";
  weapon.isLock = true;
  EXPECT_FALSE(weapon.CanCraft());
  // HasCraftProperty asks whether the item is of a craftable sort and ignores passing obstacles,
  // such as the lock here or the Trading state further down.
  EXPECT_TRUE(weapon.HasCraftProperty());
  EXPECT_FALSE(item(73, EquipmentType::Weapons).CanCraft());  // not a crafting card

  Equipment blueprint = item(71, EquipmentType::Blueprint);
  EXPECT_TRUE(blueprint.CanCraft());
  blueprint.state = EquipmentState::Trading;
  EXPECT_FALSE(blueprint.CanCraft());
  EXPECT_TRUE(blueprint.HasCraftProperty());

  Equipment hair = item(72, EquipmentType::Hair);
  hair.isLock = true;  // a locked skin may still be crafted
  EXPECT_TRUE(hair.CanCraft());
  // Card 70 is a crafting card, so these three refusals come from the item's own type.
  EXPECT_FALSE(item(70, EquipmentType::Ingredient).CanCraft());
  EXPECT_FALSE(item(70, EquipmentType::EventItem).CanCraft());
  EXPECT_FALSE(item(70, EquipmentType::Egg).CanCraft());

  auto card = AddCard(80, EquipmentType::Weapons);
  Equipment loot = item(80, EquipmentType::Weapons);
  EXPECT_TRUE(loot.CanDropOnDeath());
  card->isTradable = true;
  EXPECT_FALSE(loot.CanDropOnDeath());
  // Tradable items are kept on death. The flag is switched off again so that the next two refusals
  // can come only from the type.
  card->isTradable = false;
  loot.equipmentType = EquipmentType::Key;
  EXPECT_FALSE(loot.CanDropOnDeath());
  loot.equipmentType = EquipmentType::Emote;
  EXPECT_FALSE(loot.CanDropOnDeath());
}

TEST(EquipmentPlacement, WalletChecksInOrder) {
  Card card;
  card.canPutToWallet = true;
  Equipment e;
  e.equipmentType = EquipmentType::Ingredient;
  e.state = EquipmentState::Character;
  EXPECT_EQ(e.CanSendToWallet(nullptr), ErrorCode::ItemTypeMismatch);
  EXPECT_EQ(e.CanSendToWallet(&card), ErrorCode::InvalidItemState);
  // Passing false leaves out the state check, so the next failure, the rarity, shows even though
  // the state is still Character.
  EXPECT_EQ(e.GetWalletEligibility(&card, false), ErrorCode::ItemNotLegendary);
  card.canPutToWallet = false;
  // The card's wallet flag is tested before the rarity, since both fail here and the flag's code
  // is returned.
  EXPECT_EQ(e.GetWalletEligibility(&card, false), ErrorCode::WalletNotSupportItem);
  EXPECT_FALSE(e.HasWalletProperty(&card));
  card.canPutToWallet = true;
  e.rareType = RareType::Legendary;
  e.state = EquipmentState::Inventory;
  EXPECT_EQ(e.CanSendToWallet(&card), ErrorCode::Success);
  EXPECT_TRUE(e.HasWalletProperty(&card));
  e.rareType = RareType::Epic;
  EXPECT_FALSE(e.HasWalletProperty(&card));
  e.equipmentType = EquipmentType::Pet;
  // The Legendary demand holds for an ingredient but not for a pet, which passes as Epic.
  EXPECT_TRUE(e.HasWalletProperty(&card));
  EXPECT_FALSE(e.HasWalletProperty(nullptr));
}

TEST(EquipmentPlacement, MarketAndClanStoreChecksInOrder) {
  Card card;
  Equipment e;
  e.state = EquipmentState::Trading;
  e.isLock = true;
  e.madeBy = "";
  // A new Card already has a requirements object, so its fields can be set without creating one.
  card.marketRequireData->needCrafted = true;
  card.marketRequireData->minLevelRequire = 3;
  card.marketRequireData->rareRequire = RareType::Epic;
  // Each step fixes the first failure; the next one then answers.
  EXPECT_EQ(e.GetMarketEligibility(nullptr, true), ErrorCode::ItemTypeMismatch);
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::TradeWalletItemIsNotTradable);
  card.canPutToMarket = true;
  EXPECT_EQ(e.CanCreateMarketOrder(&card), ErrorCode::InvalidItemState);
  // With false both the state and the lock are skipped: the item is still Trading and locked, yet
  // the answer is about crafting.
  EXPECT_EQ(e.GetMarketEligibility(&card, false), ErrorCode::ItemNotCrafted);
  e.state = EquipmentState::Inventory;
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::ItemIsLocked);
  e.isLock = false;
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::ItemNotCrafted);
  e.madeBy = "smith";
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::LevelTooLow);
  e.level = 3;
  // The code speaks of Legendary, but the rule compares with rareRequire, and Epic is enough two
  // steps later.
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::ItemNotLegendary);
  EXPECT_FALSE(e.HasMarketProperty(&card));
  e.rareType = RareType::Epic;
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::Success);
  EXPECT_TRUE(e.HasMarketProperty(&card));
  // Null requirements lift the limits, so even level 0 passes where 3 was needed before.
  card.marketRequireData = nullptr;  // a table row without requirements
  e.level = 0;
  EXPECT_EQ(e.GetMarketEligibility(&card, true), ErrorCode::Success);

  EXPECT_EQ(e.CanSendToClanStorage(nullptr), ErrorCode::ItemTypeMismatch);
  // The clan store has its own flag: the card may already go to the market, yet it is refused here
  // with the same code.
  EXPECT_EQ(e.CanSendToClanStorage(&card), ErrorCode::TradeWalletItemIsNotTradable);
  card.canPutToClanStore = true;
  EXPECT_EQ(e.CanSendToClanStorage(&card), ErrorCode::Success);
}

// ---- cards

TEST(CardRecord, PowerFromStats) {
  Card card;
  EXPECT_EQ(card.power(), 0);
  EXPECT_FALSE(card.hasPowerRange());
  card.stats = StatList{std::make_shared<Stat>(MakeStat(StatType::Damage, 15)),
                        std::make_shared<Stat>(MakeStat(StatType::Health, 5, 0, 8)), nullptr};
  // One stat with a range is enough, even though Damage has none.
  EXPECT_TRUE(card.hasPowerRange());
  // Damage 15 counts as 2 and Health 5 as 5 / 50 = 0.1, which gives 2.1; the null entry adds
  // nothing.
  EXPECT_FLOAT_EQ(card.power(), 2 + 5 / 50.0f);
  EXPECT_FLOAT_EQ(card.minPower(), 2);  // the range's minimum 0, not the value
  // Damage has no range and keeps its 2 at both ends, while Health at its maximum of 8 adds 0.16.
  EXPECT_FLOAT_EQ(card.maxPower(), 2 + 8 / 50.0f);
  EXPECT_FLOAT_EQ(card.GetPowerFromStats(true, true), 2);
  card.stats = nullptr;
  EXPECT_EQ(card.minPower(), 0);
  EXPECT_FALSE(card.hasPowerRange());
}

TEST(CardRecord, StatLookupsTiersAndSkins) {
  Card card;
  card.stats = StatList{std::make_shared<Stat>(MakeStat(StatType::Damage, 4)),
                        std::make_shared<Stat>(MakeStat(StatType::CoolDown, 9))};
  card.stats[1]->statDataType = StatDataType::Multipler;
  EXPECT_EQ(card.GetStat(StatType::CoolDown, EquipmentType::Weapons), 9);
  EXPECT_EQ(card.GetStat(StatDataType::Multipler, EquipmentType::Weapons), 9);
  EXPECT_EQ(card.GetStat(StatType::Luck, EquipmentType::Weapons), 0);
  // Comparing addresses shows that the card's own Stat is returned and not a copy, so a change
  // through it reaches the card.
  EXPECT_EQ(card.GetStatData(StatType::Damage).get(), card.stats[0].get());
  EXPECT_EQ(card.GetStatData(StatType::Luck), nullptr);

  EXPECT_FALSE(card.HasCraftOutputTiers());
  EXPECT_EQ(card.GetTierCount(), 0);
  // This first Tier2 entry has no ids, so the lookup must go on to the second one to find 5 and 6.
  card.craftOutputTiers.push_back(std::make_shared<CraftOutputTier>(CraftTier::Tier2));
  auto tier2 = std::make_shared<CraftOutputTier>(CraftTier::Tier2);
  tier2->cardIds = {5, 6};
  card.craftOutputTiers.push_back(tier2);
  card.craftOutputTiers.push_back(nullptr);
  EXPECT_TRUE(card.HasCraftOutputTiers());
  // The count is that of the list entries, including the repeated tier and the null.
  EXPECT_EQ(card.GetTierCount(), 3);
  EXPECT_EQ(card.GetCardIdsByTier(CraftTier::Tier2), (platform::List<int32_t>{5, 6}));
  EXPECT_TRUE(card.GetCardIdsByTier(CraftTier::Tier1).empty());
  // An absent tier gives an empty list and not a null one, so callers can loop over it without a
  // check.
  EXPECT_FALSE(card.GetCardIdsByTier(CraftTier::Tier1).IsNull());

  card.equipmentType = EquipmentType::Body;
  // For the same type the id decides: 31 is a skin only when asked with true, while 32 passes with
  // false.
  card.id = 31;
  EXPECT_TRUE(card.IsSkin(true));
  EXPECT_FALSE(card.IsSkin(false));
  card.id = 32;
  EXPECT_TRUE(card.IsSkin(false));
  card.id = 905;
  EXPECT_TRUE(card.IsElixir());
}

TEST(CardRecord, RarityOfARoll) {
  // The rows sit on both sides of each threshold. Of 10000 numbers, 8900 are Common, 1000 Rare, 80
  // Epic and 20 Legendary.
  const struct {
    int32_t r;
    RareType rarity;
  } rolls[] = {{0, RareType::Common},       {8899, RareType::Common},   {8900, RareType::Rare},
               {9899, RareType::Rare},      {9900, RareType::Epic},     {9979, RareType::Epic},
               {9980, RareType::Legendary}, {9999, RareType::Legendary}};
  for (const auto& r : rolls) EXPECT_EQ(Card::RareTypeFromRoll(r.r), r.rarity) << r.r;
}

TEST(CardRecord, ReadsFromATableRowKeepingDefaults) {
  auto card = platform::FromJsonText<Card>(
      R"({"id":4,"equipmentType":6,"stats":[{"statType":1,"minValue":2,"maxValue":6}],"box":null,)"
      R"("craftOutputTiers":[{"tier":3,"cardIds":[9]}],"upgradeCost":[{"value":40,"currencyId":1}]})");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->id, 4);
  EXPECT_EQ(card->itemClass, ItemClass::Card);
  EXPECT_EQ(card->equipmentType, EquipmentType::Weapons);
  EXPECT_TRUE(card->canDrop);
  EXPECT_TRUE(card->canEquip);
  EXPECT_TRUE(card->useRareColor);
  EXPECT_FLOAT_EQ(card->upgradeLevelRate, 1);
  // A field left out of the row keeps its default object, whereas box, given as null, really
  // becomes null.
  ASSERT_NE(card->marketRequireData, nullptr);
  EXPECT_EQ(card->box, nullptr);
  EXPECT_EQ(card->GetCardIdsByTier(CraftTier::Tier3), (platform::List<int32_t>{9}));
  ASSERT_EQ(card->upgradeCost.size(), 1u);
  EXPECT_EQ(card->upgradeCost[0]->value, 40);
  // Writing the card out and reading it back must lose nothing, including the null box and the
  // nested tiers and costs.
  auto back = platform::FromJsonText<Card>(card->ToJson());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(platform::RecordEquals(*back, *card));
}

}  // namespace records_equipment_test
