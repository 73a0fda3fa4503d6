/*
 * Checks how a stat grows with item level, how a sheet turns entries into totals, and how a power
 * score comes out of either. A sheet holds two things: the list of entries given to it and one
 * total per stat type. Adding entries recomputes the totals from the whole list, while buffs,
 * effects and clamps alter only the totals and so last until the next recompute. The order of
 * calls in the sheet tests therefore matters. The last test draws random stats from a seeded
 * generator and checks their bounds and types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/utils/DataUtilsPower.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Random.h"

namespace records_stat_test {

using namespace KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using records_test::MakeStat;
using records_test::MakeValue;

class StatGrowth : public records_test::RecordServicesTest {};

// Growth compounds: each level multiplies by 1.1, so 5 at level 2 gives 5 * 1.21 = 6.05. No cap is
// applied here; callers pass the level already limited.
double Grown(double value, int level) { return value * std::pow(1.1, level); }

TEST_F(StatGrowth, GrowsTenPerCentALevelUpToTheCap) {
  Stat stat = MakeStat(StatType::Damage, 5);
  StatValue value(stat);
  // The loop runs five levels past the cap of 9. From there the expected value stays at 5 * 1.1^9,
  // about 11.79. Stat and StatValue must agree at each level.
  for (int level = 0; level <= 14; ++level) {
    double expected = Grown(5, std::min(level, 9));
    EXPECT_NEAR(stat.GetValue(level, EquipmentType::Weapons), expected, 1e-4) << level;
    EXPECT_NEAR(value.GetValue(level, EquipmentType::Weapons), expected, 1e-4) << level;
  }
  // Above the cap an item keeps the cap's growth: a level-10 item is never weaker than a level-9 one.
  EXPECT_EQ(value.GetValue(10, EquipmentType::Helmet), value.GetValue(9, EquipmentType::Helmet));
  // 1.1^9 is about 2.358, so 2.35 is a bound just below the capped growth. It fails if level 10
  // falls back to less growth, which the equality above alone would not show.
  EXPECT_GT(value.GetValue(10, EquipmentType::Helmet), 5 * 2.35f);
}

TEST_F(StatGrowth, CoolDownNeverGrows) {
  StatValue cd(MakeStat(StatType::CoolDown, 12.5f));
  for (int level : {0, 3, 9, 20}) EXPECT_EQ(cd.GetValue(level, EquipmentType::Artifact), 12.5f);
}

TEST_F(StatGrowth, BuildingPartsGrowToTheConfiguredCap) {
  StatValue part(MakeStat(StatType::Health, 100));
  // No configuration: the ordinary cap.
  EXPECT_NEAR(part.GetValue(12, EquipmentType::BuildingPart), Grown(100, 9), 1e-3);
  // The configuration is read when the value is asked for: the same part that stopped at level 9
  // now grows 12 levels, from 100 to about 313.8. Level 20 stops at 15.
  SetTuning(15, 20);
  EXPECT_NEAR(part.GetValue(12, EquipmentType::BuildingPart), Grown(100, 12), 1e-3);
  EXPECT_NEAR(part.GetValue(20, EquipmentType::BuildingPart), Grown(100, 15), 1e-3);
  // Only building parts read it.
  EXPECT_NEAR(part.GetValue(12, EquipmentType::Helmet), Grown(100, 9), 1e-3);
}

TEST(StatRecords, CopiesAndTexts) {
  Stat s = MakeStat(StatType::Critical, 4, 1, 8);
  s.statDataType = StatDataType::Multipler;
  s.statValueType = StatValueType::Max;
  // The two CopyOf functions drop different fields. Stat's goes back to Add but keeps the data
  // type and the range 1 to 8; StatValue's, further down, keeps Max but goes back to Normal.
  Stat copy = Stat::CopyOf(s);
  EXPECT_EQ(copy.statValueType, StatValueType::Add);
  EXPECT_EQ(copy.statDataType, StatDataType::Multipler);
  EXPECT_EQ(copy.minValue, 1);
  EXPECT_EQ(copy.maxValue, 8);

  StatValue full(s);  // from a card stat: every field
  EXPECT_EQ(full.statValueType, StatValueType::Max);
  EXPECT_EQ(full.statDataType, StatDataType::Multipler);
  StatValue plain = StatValue::CopyOf(full);
  EXPECT_EQ(plain.statValueType, StatValueType::Max);
  EXPECT_EQ(plain.statDataType, StatDataType::Normal);
  // Building with a level bakes the growth into the value, 4 * 1.1 * 1.1 = 4.84, and resets both
  // type fields, so a grown entry counts as a plain added one.
  StatValue grown(full, 2, EquipmentType::Boot);
  EXPECT_NEAR(grown.value, 4 * 1.21, 1e-5);
  EXPECT_EQ(grown.statValueType, StatValueType::Add);
  EXPECT_EQ(grown.statDataType, StatDataType::Normal);

  EXPECT_EQ(MakeStat(StatType::Health, 5).ToString(), "StatType Health Value: 5 DataType Normal");
  EXPECT_EQ(s.ToString(), "StatType Critical Value: 4 DataType Multipler");
  EXPECT_EQ(MakeValue(StatType::Speed, 0.5f)->Log(), "Speed :0.5");
  EXPECT_EQ(StatValue(MakeStat(StatType::Luck, 1)).StatName(), "Luck");
}

class StatSheet : public records_test::RecordServicesTest {};

TEST_F(StatSheet, StartsWithOneZeroEntryPerTypeAndHandsOutLiveEntries) {
  StatData sheet;
  ASSERT_EQ(sheet.finalStats.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    // The position in finalStats equals the number of the stat type. A new or reordered type must
    // keep that match.
    EXPECT_EQ(static_cast<int>(sheet.finalStats[static_cast<std::size_t>(i)]->statType), i);
    EXPECT_EQ(sheet.finalStats[static_cast<std::size_t>(i)]->value, 0);
  }
  // Both calls return the same object, so writing through the result changes the sheet. The buff
  // and effect tests below fill their sheets this way.
  EXPECT_EQ(sheet.GetStat(StatType::Damage).get(), sheet.GetStat(StatType::Damage).get());
  EXPECT_EQ(sheet.GetStat(StatType::Damage)->value, 0);
  // A type outside the sheet reads as zero and changes nothing.
  auto outside = sheet.GetStat(static_cast<StatType>(57));
  ASSERT_NE(outside, nullptr);
  // The 9 goes into an entry the sheet does not keep, so the next read of type 57 is zero again.
  outside->value = 9;
  EXPECT_EQ(sheet.GetStat(static_cast<StatType>(57))->value, 0);
  EXPECT_EQ(sheet.ClampFinalStats(static_cast<StatType>(-1), 3), 0);
}

TEST_F(StatSheet, TotalsSumAddEntriesAndRebuildFromScratch) {
  StatData sheet;
  sheet.AddStats(StatValueList{MakeValue(StatType::Damage, 10), MakeValue(StatType::Damage, 5),
                               MakeValue(StatType::Damage, 100, StatValueType::Max), nullptr},
                 EquipmentType::Weapons);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Damage)->value, 15);  // Max entries never count
  // The Max entry is stored although it adds nothing to the total; the null one is dropped,
  // leaving three of the four.
  EXPECT_EQ(sheet.stats.size(), 3u);

  StatData buff;
  buff.GetStat(StatType::Damage)->value = 4;
  // Only the total takes the buff, 15 + 4 = 19. The stored entries still sum to 15.
  sheet.AddBuff(buff);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Damage)->value, 19);
  EXPECT_FLOAT_EQ(sheet.ClampFinalStats(StatType::Damage, 17), 17);
  // The clamp writes its result back. After the limit of 17 the total is 17, so a higher limit of
  // 50 cannot bring 19 back.
  EXPECT_FLOAT_EQ(sheet.ClampFinalStats(StatType::Damage, 50), 17);

  // Card stats are copied and grown to the level; the next update overwrites buffs and clamps.
  sheet.AddStats(StatList{std::make_shared<Stat>(MakeStat(StatType::Health, 100))}, 1, EquipmentType::Helmet);
  // The new level and equipment type apply to the entries already stored as well as to the new
  // one. Damage restarts from 15, which removes both the buff of 4 and the clamp to 17.
  EXPECT_NEAR(sheet.GetStat(StatType::Health)->value, 110, 1e-4);
  EXPECT_NEAR(sheet.GetStat(StatType::Damage)->value, 16.5, 1e-4);  // 15 grown by one level

  sheet.ResetStats();
  EXPECT_TRUE(sheet.stats.empty());
  EXPECT_EQ(sheet.GetStat(StatType::Health)->value, 0);
  EXPECT_EQ(sheet.finalStats.size(), 40u);
}

TEST_F(StatSheet, EffectsArePercentagesExceptForTheAddingTypes) {
  StatData sheet;
  sheet.AddStats(StatValueList{MakeValue(StatType::Damage, 100), MakeValue(StatType::HitSpeed, 2),
                               MakeValue(StatType::Heal, 30), MakeValue(StatType::FireDot, 1)},
                 EquipmentType::Weapons);
  StatData effect;
  effect.GetStat(StatType::Damage)->value = 10;
  effect.GetStat(StatType::HitSpeed)->value = 50;
  effect.GetStat(StatType::Heal)->value = 5;
  effect.GetStat(StatType::FireDot)->value = 2;
  effect.GetStat(StatType::Defense)->value = 25;  // on a zero total: stays zero
  // Damage takes 10 per cent of 100 and becomes 110. Heal and FireDot add the plain number: 30 + 5
  // and 1 + 2. HitSpeed stays at 2 whatever the effect says.
  sheet.AddEffect(effect);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Damage)->value, 110);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::HitSpeed)->value, 2);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Heal)->value, 35);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::FireDot)->value, 3);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Defense)->value, 0);

  StatData bound;
  bound.GetStat(StatType::Damage)->value = 90;
  bound.GetStat(StatType::Damage)->statValueType = StatValueType::Max;
  // An effect entry marked Max is skipped; otherwise 90 per cent would be added to 110.
  sheet.AddEffect(bound);
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Damage)->value, 110);
}

TEST_F(StatSheet, CopiesDoNotShareEntries) {
  StatData sheet;
  sheet.AddStats(StatValueList{MakeValue(StatType::Speed, 1)}, EquipmentType::Boot);
  // The entries are held by pointer, so the copy has to clone both lists. Sharing either one would
  // let the writes below reach the first sheet.
  StatData copy = sheet;
  copy.GetStat(StatType::Speed)->value = 9;
  copy.stats[0]->value = 9;
  EXPECT_FLOAT_EQ(sheet.GetStat(StatType::Speed)->value, 1);
  EXPECT_FLOAT_EQ(sheet.stats[0]->value, 1);
}

TEST_F(StatSheet, PowerOfSheetsAndItemStats) {
  StatData sheet;
  // Level 3 would multiply the values by 1.331, so a power of exactly 4 shows that the growth is
  // left out.
  sheet.AddStats(StatList{std::make_shared<Stat>(MakeStat(StatType::Health, 100)),
                          std::make_shared<Stat>(MakeStat(StatType::Damage, 15))},
                 3, EquipmentType::Helmet);
  // The sheet's power reads the stored values, not the grown totals.
  EXPECT_FLOAT_EQ(DataUtils::GetPowerStats(sheet), 4);

  StatValueList item{MakeValue(StatType::Health, 100), nullptr, MakeValue(StatType::Luck, 50)};
  EXPECT_FLOAT_EQ(DataUtils::GetPowerStats(item, 0, EquipmentType::Helmet), 2);
  // Item power does follow the level: 2 * 1.21 = 2.42 at level 2. The null entry is skipped, and a
  // null list scores zero.
  EXPECT_NEAR(DataUtils::GetPowerStats(item, 2, EquipmentType::Helmet), 2 * 1.21, 1e-5);
  EXPECT_EQ(DataUtils::GetPowerStats(StatValueList::Null(), 5, EquipmentType::Helmet), 0);
}

TEST(RandomPvpStat, DrawsACollectionTypeAndAValueFromThreeToFive) {
  // A fixed seed makes the draws repeatable, and 2000 of them give each collection type ample
  // chances to appear.
  platform::RandomGenerator rng(11);
  std::set<StatType> types;
  for (int i = 0; i < 2000; ++i) {
    auto stat = CreateRandomPVPStat(&rng);
    EXPECT_GE(stat->value, 3);
    EXPECT_LE(stat->value, 5);
    EXPECT_EQ(stat->statDataType, StatDataType::Multipler);
    EXPECT_EQ(stat->statValueType, StatValueType::Add);
    types.insert(stat->statType);
  }
  // Comparing whole sets catches both a type that is never drawn and one from outside the
  // collection list.
  EXPECT_EQ(types, std::set<StatType>(kCollectionStats.begin(), kCollectionStats.end()));
}

}  // namespace records_stat_test
