// The shared arithmetic of clan buildings: sprite and icon tiers by total level, the royalty bar's
// fill and its redraw only on a change, the repair price, the village's age before a destroy and
// the repair cooldown text.
#include <gtest/gtest.h>

#include <string>

#include "clans/BuildingReplies.h"
#include "clans/BuildingRules.h"
#include "clans/BuildingSyncRoyalty.h"
#include "core/time/DataUtilsTime.h"

namespace building_rules_test {

namespace DU = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;

// The rows sit on both sides of each tier change: 12 and 13, 21 and 22, 26 and 27. A negative
// level falls into the first tier and 255 stays in the last. The leading space belongs to the
// suffix, which is joined straight to a name.
TEST(BuildingRules, TiersNameTheSpriteAndTheIconAndNeverRunPastTheLast) {
  struct Case {
    int32_t level;
    const char* sprite;
    const char* icon;
  };
  for (const Case& c : {Case{0, " Level1", " 0"}, Case{12, " Level1", " 0"}, Case{13, " Level2", " 1"},
                        Case{21, " Level2", " 1"}, Case{22, " Level3", " 2"}, Case{26, " Level3", " 2"},
                        Case{27, " Level4", " 3"}, Case{255, " Level4", " 3"}, Case{-5, " Level1", " 0"}}) {
    EXPECT_EQ(BuildingRules::SpriteSuffix(c.level), c.sprite) << c.level;
    EXPECT_EQ(BuildingRules::IconSuffix(c.level), c.icon) << c.level;
  }
}

TEST(BuildingRules, RepairCostsTheDestroyValueOverTheDivisorAndSmallDivisorsCountAsOne) {
  struct Case {
    int32_t value, divisor, repair;
  };
  // The division drops the remainder: 14 over 5 gives 2, and 4 over 5 gives 0, so a cheap building
  // can be repaired for nothing. Divisors of 0 and -3 act as 1, which also avoids dividing by
  // zero.
  for (const Case& c :
       {Case{14, 5, 2}, Case{14, 1, 14}, Case{14, 0, 14}, Case{14, -3, 14}, Case{14, 2, 7}, Case{4, 5, 0}}) {
    EXPECT_EQ(BuildingRules::RepairValue(c.value, c.divisor), c.repair) << c.value << "/" << c.divisor;
  }
}

TEST(BuildingRules, RoyaltyFillsTheBarWithinItsBounds) {
  EXPECT_FLOAT_EQ(BuildingRules::RoyaltyRatio(25, 20), 1.0f);
  EXPECT_FLOAT_EQ(BuildingRules::RoyaltyRatio(10, 20), 0.5f);
  EXPECT_FLOAT_EQ(BuildingRules::RoyaltyRatio(-3, 20), 0.0f);
  EXPECT_FLOAT_EQ(BuildingRules::RoyaltyRatio(5, 0), 0.0f) << "no maximum draws an empty bar, no division by zero";
}

TEST(BuildingRules, TheRoyaltyBarRedrawsOnlyWhenItsRatioMoves) {
  // The scale is the ratio times the 2.0 given here, so 10 of 20 draws at 1.0. Going from 25 to 30
  // keeps the clamped ratio at 1, which is why that update reports no redraw.
  BuildingRoyaltyBar bar(2.0f);
  EXPECT_TRUE(bar.Update(10, 20)) << "the first frame draws";
  EXPECT_FLOAT_EQ(bar.ScaleX(), 1.0f);
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(bar.Update(10, 20)) << "unchanged, frame " << frame;
  EXPECT_TRUE(bar.Update(25, 20));
  EXPECT_FLOAT_EQ(bar.ScaleX(), 2.0f) << "above the maximum the bar is full";
  EXPECT_FALSE(bar.Update(30, 20)) << "still full: nothing to redraw";
  EXPECT_TRUE(bar.Update(0, 20));
  EXPECT_FLOAT_EQ(bar.ScaleX(), 0.0f);
}

TEST(BuildingRules, AVillageMayLoseABuildingOnlyOnceOldEnoughAndAnUnreadableDateRefuses) {
  const DateTime founded = DateTime(2026, 3, 5, 9, 0, 0, 0, platform::DateTimeKind::Utc);
  const std::string date = DU::TimeToString(founded);
  EXPECT_FALSE(BuildingRules::VillageOldEnough(date, founded.AddHours(23.5), 24));
  EXPECT_TRUE(BuildingRules::VillageOldEnough(date, founded.AddHours(24), 24));
  EXPECT_TRUE(BuildingRules::VillageOldEnough("", founded, 24)) << "no village date: at once";
  // Text made of spaces is not the same as no date: it is refused as unreadable, while the empty
  // string above is accepted at once.
  for (const char* bad : {"yesterday", "2026-13-45T99:00:00.000Z", "   "})
    EXPECT_FALSE(BuildingRules::VillageOldEnough(bad, founded.AddHours(1000), 24)) << bad;
  // The age is dereferenced, so it needs a date that can be read; the one used here was written by
  // TimeToString.
  EXPECT_DOUBLE_EQ(*BuildingRules::VillageAgeHours(date, founded.AddHours(30).ToLocalTime()), 30.0)
      << "a local clock reads the same instant";
}

// 75 seconds split into 1 minute and 15 seconds. A negative time is shown as zero, and 6000
// seconds need three digits for the minutes.
TEST(BuildingRules, CooldownShowsTwoDigitMinutesAndSeconds) {
  EXPECT_EQ(BuildingRules::CooldownText(75), "01:15");
  EXPECT_EQ(BuildingRules::CooldownText(0), "00:00");
  EXPECT_EQ(BuildingRules::CooldownText(-9), "00:00");
  EXPECT_EQ(BuildingRules::CooldownText(600), "10:00");
  EXPECT_EQ(BuildingRules::CooldownText(6000), "100:00") << "minutes are not capped";
  EXPECT_EQ(BuildingReplies::RepairCooldownText("d1458", 75), "d1458 01:15") << "the toast of a repair on cooldown";
}

}  // namespace building_rules_test
