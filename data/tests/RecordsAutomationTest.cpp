/*
 * Checks the automation settings and the tile balance rules. Settings are one list of elements
 * looked up by type, item id and rarity; targets, radius and merge defaults are stored in the same
 * list, so whatever is written through one accessor can be read through another. The tests cover
 * lookups, duplicates, null entries, a null list, defaults and both serialized forms, and then the
 * bounded balance arithmetic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

#include "data/records/AutomationSetting.h"
#include "data/rules/AutomationTileRules.h"
#include "data/tests/RecordsTestSupport.h"
#include "platform/records/Json.h"

namespace records_automation_test {

using namespace KDR::DataModels::BaseModels;
using records_test::WireRoundTrip;

// The text is type/item/rarity=value. An enum number without a name is printed as the number, so
// 99/7/9=1 stays readable. The switch threshold is exclusive: 0.5 is off and 0.51 is on.
TEST(AutomationSetting, ElementTextAndSwitchThreshold) {
  const struct {
    AutoSettingElement element;
    const char* text;
  } cases[] = {{{AutoType::AutoFarm, 1, -1, RareType::Common}, "AutoFarm/-1/Common=1"},
               {{AutoType::MergeByRarity, 0.5f, -1, RareType::Rare}, "MergeByRarity/-1/Rare=0.5"},
               {{AutoType::AutoMergeAllowedEventItemLevel, 3, 0, RareType::Legendary},
                "AutoMergeAllowedEventItemLevel/0/Legendary=3"},
               {{AutoType::TargetFarmX, -12.25f, -1, RareType::Common}, "TargetFarmX/-1/Common=-12.25"},
               {{static_cast<AutoType>(99), 1, 7, static_cast<RareType>(9)}, "99/7/9=1"}};
  for (const auto& c : cases) EXPECT_EQ(c.element.ToString(), c.text);

  EXPECT_FALSE(AutoSettingElement(AutoType::AutoMove, 0.5f, -1, RareType::Common).IsEnabled());
  EXPECT_TRUE(AutoSettingElement(AutoType::AutoMove, 0.51f, -1, RareType::Common).IsEnabled());
  AutoSettingElement fresh;
  EXPECT_EQ(fresh.autoType, AutoType::AutoFarm);
  EXPECT_EQ(fresh.itemId, -1);
  // Settings are serialized with the number of the type, so these numbers must hold when the enum
  // is extended.
  EXPECT_EQ(static_cast<int32_t>(AutoType::AutoMergeAllowedEventItemLevel), 42);
}

TEST(AutomationSetting, KeysAreWholeTriples) {
  AutomationSetting settings;
  settings.SetValue(AutoType::AutoSellHelmet, 1, -1, RareType::Rare);
  settings.SetValue(AutoType::AutoSellHelmet, 0.51f, 77, RareType::Rare);
  EXPECT_TRUE(settings.IsEnabled(AutoType::AutoSellHelmet, -1, RareType::Rare));
  // The same type and item with another rarity is a different key. A key that is not stored reads
  // as 0 and so as off, and reading it adds no element.
  EXPECT_FALSE(settings.IsEnabled(AutoType::AutoSellHelmet, -1, RareType::Epic));
  EXPECT_FLOAT_EQ(settings.GetValue(AutoType::AutoSellHelmet, 77, RareType::Rare), 0.51f);
  EXPECT_FLOAT_EQ(settings.GetValue(AutoType::AutoSellCloth), 0);
  EXPECT_EQ(settings.elements.size(), 2u);
  EXPECT_EQ(settings.GetByType(AutoType::AutoSellHelmet).size(), 2u);
  EXPECT_EQ(settings.GetByTypeAndRarity(AutoType::AutoSellHelmet, RareType::Rare).size(), 2u);
  EXPECT_TRUE(settings.GetByTypeAndRarity(AutoType::AutoSellHelmet, RareType::Common).empty());

  // A stored list with the same key twice: a change reaches the first, a removal both.
  settings.elements.push_back(std::make_shared<AutoSettingElement>(AutoType::AutoSellHelmet, 0, -1, RareType::Rare));
  // The null entry stays in the list for the calls below, which have to step over it.
  settings.elements.push_back(nullptr);
  settings.SetValue(AutoType::AutoSellHelmet, 0.25f, -1, RareType::Rare);
  EXPECT_FLOAT_EQ(settings.elements[0]->value, 0.25f);
  // Index 2 holds the duplicate key, and it keeps its 0 because SetValue stops at the first match.
  EXPECT_FLOAT_EQ(settings.elements[2]->value, 0);
  settings.Remove(AutoType::AutoSellHelmet, -1, RareType::Rare);
  // Both -1 entries are gone; the one for item 77 is left.
  EXPECT_EQ(settings.GetByType(AutoType::AutoSellHelmet).size(), 1u);

  AutomationSetting absent;
  // With a null list, reads give 0 or an empty result and Remove does nothing. SetValue has to
  // create the list before it can store.
  absent.elements = nullptr;
  EXPECT_FLOAT_EQ(absent.GetValue(AutoType::AutoFarm), 0);
  absent.Remove(AutoType::AutoFarm);
  EXPECT_TRUE(absent.GetByType(AutoType::AutoFarm).empty());
  absent.SetValue(AutoType::AutoFarm, 1);
  EXPECT_FALSE(absent.elements.IsNull());
  EXPECT_TRUE(absent.IsEnabled(AutoType::AutoFarm));
}

TEST(AutomationSetting, TargetsAndRadius) {
  AutomationSetting settings;
  settings.SetTargetFarm(10, -4);
  settings.SetTargetMove(3.5f, 7);
  EXPECT_EQ(settings.GetTargetFarm(), platform::Vector2(10, -4));
  EXPECT_EQ(settings.GetTargetMove(), platform::Vector2(3.5f, 7));
  settings.SetTargetIngredient(64);
  EXPECT_EQ(settings.GetTargetIngredient(), 64);
  // Ids are stored as floats and rounded when read, with halves going to the even neighbour: 2.5
  // gives 2 but 3.5 gives 4.
  const struct {
    float stored;
    int32_t id;
  } rounding[] = {{2.5f, 2}, {3.5f, 4}, {-1, -1}, {2.4f, 2}};
  for (const auto& c : rounding) {
    settings.SetValue(AutoType::TargetIngredient, c.stored);
    EXPECT_EQ(settings.GetTargetIngredient(), c.id) << c.stored;
  }
  // The radius falls back to 5 when nothing is stored and also when the stored value is negative.
  EXPECT_FLOAT_EQ(settings.GetFarmRadius(), 5);
  settings.SetValue(AutoType::FarmRadius, -2);
  EXPECT_FLOAT_EQ(settings.GetFarmRadius(), 5);
  settings.SetValue(AutoType::FarmRadius, 8);
  EXPECT_FLOAT_EQ(settings.GetFarmRadius(), 8);
}

// Defaults fill in the Common and Rare choices where no element exists. The test is for presence,
// not for being enabled, so a stored 0 survives as the player's choice, and a second call adds
// nothing.
TEST(AutomationSetting, DefaultMergeChoicesRespectAStoredOff) {
  AutomationSetting fresh;
  fresh.InitializeDefaultAutoMergeSettings();
  EXPECT_TRUE(fresh.IsEnabled(AutoType::MergeByRarity, -1, RareType::Common));
  EXPECT_TRUE(fresh.IsEnabled(AutoType::MergeByRarity, -1, RareType::Rare));
  EXPECT_FALSE(fresh.HasValue(AutoType::MergeByRarity, -1, RareType::Epic));
  EXPECT_FALSE(fresh.HasValue(AutoType::MergeByRarity, -1, RareType::Legendary));

  AutomationSetting chosen;
  chosen.SetValue(AutoType::MergeByRarity, 0, -1, RareType::Common);  // the player switched it off
  chosen.InitializeDefaultAutoMergeSettings();
  EXPECT_FALSE(chosen.IsEnabled(AutoType::MergeByRarity, -1, RareType::Common));
  EXPECT_TRUE(chosen.IsEnabled(AutoType::MergeByRarity, -1, RareType::Rare));
  EXPECT_EQ(chosen.elements.size(), 2u);
  chosen.InitializeDefaultAutoMergeSettings();
  EXPECT_EQ(chosen.elements.size(), 2u);
}

TEST(AutomationSetting, SnapshotTravelsWhole) {
  auto settings = std::make_shared<AutomationSetting>();
  settings->SetValue(AutoType::AutoMergeAllowedIngredient, 1, 64, RareType::Epic);
  settings->updateTime = "2024-03-05T09:07:08.250Z";
  settings->version = 12;
  auto back = WireRoundTrip(settings);
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, *settings));
  auto fromJson = platform::FromJsonText<AutomationSetting>(settings->ToJson());
  ASSERT_TRUE(fromJson);
  EXPECT_TRUE(platform::RecordEquals(*fromJson, *settings));
  // The enum is written to JSON as its number, not its name.
  EXPECT_EQ(platform::Json::parse(settings->ToJson())["elements"][0]["autoType"], 39);
}

TEST(AutomationTileRules, TheBalanceStaysInRange) {
  // The sum is clamped to 0..2147483647 and must not wrap: 2147483647 + 1 stays at the top, and
  // the lowest integer minus 1 gives 0. The lowest integer is written as a subtraction because its
  // digits alone do not fit an int.
  for (auto [balance, delta, expected] :
       {std::tuple{2147483647, 1, 2147483647}, {5, -9, 0}, {-3, 0, 0}, {-2147483647 - 1, -1, 0}, {10, 5, 15}})
    EXPECT_EQ(AutomationTileRules::Apply(balance, delta), expected) << balance << " + " << delta;
  // One unit is taken and the result stops at 0, so 7 gives 6 and -4 gives 0.
  for (auto [balance, expected] : {std::pair{0, 0}, {-4, 0}, {1, 0}, {7, 6}})
    EXPECT_EQ(AutomationTileRules::Consume(balance), expected) << balance;
  // With the first flag false the balance does not matter; with it true at least 1 is needed.
  EXPECT_TRUE(AutomationTileRules::CanAutoFarmMine(false, 0));
  EXPECT_FALSE(AutomationTileRules::CanAutoFarmMine(true, 0));
  EXPECT_TRUE(AutomationTileRules::CanAutoFarmMine(true, 1));
  // The lock needs both flags and an empty balance; changing any one of the three opens it.
  EXPECT_TRUE(AutomationTileRules::IsFarmConfigLocked(true, true, 0));
  EXPECT_FALSE(AutomationTileRules::IsFarmConfigLocked(true, false, 0));
  EXPECT_FALSE(AutomationTileRules::IsFarmConfigLocked(true, true, 1));
  EXPECT_FALSE(AutomationTileRules::IsFarmConfigLocked(false, true, 0));
}

}  // namespace records_automation_test
