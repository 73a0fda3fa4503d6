/*
 * Checks how a stat value turns into power and back, and how bot names are formed. The power tests
 * compare fixed values, then run each stat type through both directions. The name tests first pin
 * the form of the list, capital first and lower case after it, and the random names rely on that
 * form to be split at their first digit.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/utils/DataUtilsPower.h"
#include "platform/engine/Random.h"

namespace data_utils_power_test {

namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using KDR::DataModels::BaseModels::StatType;

// Power is the value times a rate per type: 50 health make one point, so 100 gives 2 and -50 gives
// -1. Ignored types give 0 whatever the value. Numbers outside the enum, 99 and -3, still count,
// at 5 per point.
TEST(StatPower, PowerOfOneStatByType) {
  const struct {
    StatType type;
    float value;
    float power;
  } cases[] = {
      {StatType::Health, 100, 2},         {StatType::Damage, 15, 2},        {StatType::Speed, 1, 2.5f},
      {StatType::Defense, 10, 2},         {StatType::Luck, 1000, 0},        {StatType::InventorySlot, 3, 3},
      {StatType::IngredientSlot, 4, 4},   {StatType::FightingSpirit, 5, 1}, {StatType::CoolDown, 50, 0},
      {StatType::FireDot, 9, 0},          {StatType::Health, -50, -1},      {static_cast<StatType>(99), 10, 2},
      {static_cast<StatType>(-3), 10, 2},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DataUtils::GetPowerStat(c.type, c.value), c.power) << KDR::EnumName(c.type) << " " << c.value;
}

TEST(StatPower, InverseGivesTheValueBackAndNothingForIgnoredTypes) {
  EXPECT_FLOAT_EQ(DataUtils::GetStatValueFromPower(StatType::Speed, 2.5f), 1);
  EXPECT_FLOAT_EQ(DataUtils::GetStatValueFromPower(StatType::Critical, 2), 10);
  EXPECT_FLOAT_EQ(DataUtils::GetStatValueFromPower(StatType::Radius, 7), 0);

  // Counts the ignored types so that the check after the loop fails when a type joins or leaves
  // that group.
  int ignored = 0;
  for (int t = 0; t < KDR::DataModels::BaseModels::kStatTypeCount; ++t) {
    auto type = static_cast<StatType>(t);
    if (DataUtils::IsPowerIgnoredStat(type)) {
      ++ignored;
      EXPECT_EQ(DataUtils::GetPowerStat(type, 123), 0);
      EXPECT_EQ(DataUtils::GetStatValueFromPower(type, 123), 0);
      continue;
    }
    // The tolerance grows with the value, since float rounding does: about 0.0003 at 321.25.
    for (float v : {0.5f, 7.0f, 321.25f})
      EXPECT_NEAR(DataUtils::GetStatValueFromPower(type, DataUtils::GetPowerStat(type, v)), v, v * 1e-6f)
          << KDR::EnumName(type);
  }
  EXPECT_EQ(ignored, 13);
}

TEST(BotNames, ThreeHundredNamesOfTheRightForm) {
  ASSERT_EQ(DataUtils::BotNames.size(), 300u);
  for (std::string_view name : DataUtils::BotNames) {
    ASSERT_GE(name.size(), 3u) << name;
    ASSERT_LE(name.size(), 11u) << name;
    // The cast matters: isupper is undefined for a negative char, which a non-ASCII byte can be.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    for (char c : name.substr(1)) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << name;
  }
}

// A bot name is a list entry followed by a plain decimal number below one billion.
void ExpectBotName(const std::string& botName, std::set<std::string>& seenNames) {
  // Listed names hold no digits, so the first digit marks where the number starts.
  std::size_t digits = botName.find_first_of("0123456789");
  ASSERT_NE(digits, std::string::npos) << botName;
  std::string name = botName.substr(0, digits);
  std::string number = botName.substr(digits);
  bool listed = false;
  for (std::string_view n : DataUtils::BotNames) listed = listed || n == name;
  EXPECT_TRUE(listed) << botName;
  EXPECT_LE(number.size(), 9u) << botName;
  // A lone "0" is allowed, while "07" is not.
  EXPECT_TRUE(number.size() == 1 || number[0] != '0') << "no padding: " << botName;
  for (char c : number) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << botName;
  seenNames.insert(name);
}

TEST(BotNames, RandomBotNameIsAListedNameAndANumber) {
  // A fixed seed repeats the same draws, so the coverage check below gives the same result in each
  // run.
  platform::RandomGenerator rng(7);
  std::set<std::string> seen;
  for (int i = 0; i < 3000; ++i) ExpectBotName(DataUtils::GetRandomBotName(rng), seen);
  // Every part of the list is drawn from, given names and family names alike.
  EXPECT_GT(seen.size(), 270u);
  std::set<std::string> unseeded;
  for (int i = 0; i < 20; ++i) ExpectBotName(DataUtils::GetRandomBotName(), unseeded);
}

}  // namespace data_utils_power_test
