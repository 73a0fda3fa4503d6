/*
 * Pins the lookup tables of MonsterHelper: monster id to group and boss flag, group to first day
 * and hardness, power to quest size, and hardness to reward. The calls are static and share no
 * state here, so each row stands alone. Rows sit on both sides of a boundary or outside the known
 * values, where a changed comparison or fallback shows first.
 */
#include "world/manager/MonsterHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace monster_helper_test {

using G = MonsterGroupType;

TEST(MonsterHelperTest, GroupsAndBosses) {
  // Group and boss flag are looked up separately, and neither follows from the other: 804 is a
  // boss with group None, while 780 is in NeutralZoneWorldBoss and is no boss.
  struct Case {
    int32_t id;
    G group;
    bool boss;
  };
  const std::vector<Case> cases{
      {135, G::Village, true},
      {781, G::Arena, false},
      {33, G::NeutralZone, false},
      {780, G::NeutralZoneWorldBoss, false},
      {121, G::NeutralZoneWorldBoss, true},
      {51, G::FireCraftZone, true},
      {794, G::Hunting, true},
      {212, G::UndeathZone, false},
      {84, G::ClanSummon, true},
      {598, G::OrcRevenge, true},
      {599, G::OrcRevenge, true},
      {600, G::OrcRevenge, false},
      {601, G::OrcRevenge, false},
      {224, G::UndeathZoneWordBoss, true},
      {618, G::WhiteZone, false},
      {848, G::VikingBasic, false},
      {898, G::VikingAdvance, true},
      {870, G::VikingAdvance, false},
      {804, G::None, true},
      {1063, G::None, true},
      {0, G::None, false},
      {-1, G::None, false},
      {1043, G::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(MonsterHelper::GetMonsterGroupType(c.id), c.group);
    EXPECT_EQ(MonsterHelper::IsBoss(c.id), c.boss);
  }
  EXPECT_TRUE(MonsterHelper::IsMonsterFirecraft(53));
  EXPECT_TRUE(MonsterHelper::IsOrcRevenge(600));
  EXPECT_FALSE(MonsterHelper::IsMonsterNeutralZone(39));
  EXPECT_TRUE(MonsterHelper::IsMonsterVikingAdvance(893));
  EXPECT_FALSE(MonsterHelper::IsMonsterVikingBasic(893));
}

TEST(MonsterHelperTest, DayAndHardnessIncludingValuesOutsideTheTable) {
  // The group is kept as a plain number so that rows can hold values outside the table, such as
  // -5, which fall back to day 99 and hardness 10.
  struct Case {
    int32_t group;
    int32_t day;
    int32_t hardness;
  };
  const std::vector<Case> cases{{0, 99, 10},  {2, 99, 10}, {10, 0, 1},  {11, 3, 4},   {12, 0, 2},  {13, 9, 2},
                                {14, 99, 10}, {20, 0, 2},  {21, 7, 2},  {22, 28, 3},  {23, 11, 4}, {24, 99, 10},
                                {30, 0, 3},   {31, 7, 3},  {32, 28, 4}, {33, 99, 10}, {-5, 99, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(MonsterHelper::GetMonsterDayAvailable(static_cast<G>(c.group)), c.day);
    EXPECT_EQ(MonsterHelper::GetQuestHardness(static_cast<G>(c.group)), c.hardness);
  }
}

TEST(MonsterHelperTest, QuestSizingBoundaries) {
  // Only the top step excludes its bound: 5200 still gives 2 and 5200.5 gives 1. The lower steps
  // include theirs, so 1500 gives 2 and 1499.9 gives 3. Anything under 10, negative power
  // included, gives 50.
  const std::vector<std::pair<float, int32_t>> mobs{
      {5200.5f, 1}, {5200, 2}, {1500, 2}, {1499.9f, 3}, {1000, 3}, {999, 5}, {200, 5}, {199, 10},  {120, 10}, {119, 15},
      {100, 15},    {99, 20},  {80, 20},  {79, 30},     {40, 30},  {39, 40}, {10, 40}, {9.9f, 50}, {-1, 50}};
  for (auto [power, n] : mobs) EXPECT_EQ(MonsterHelper::CalculateMobNumberByPower(power), n) << power;
  const std::vector<std::pair<float, int32_t>> bosses{{5201, 1}, {5200, 2}, {2500, 2}, {2499, 3}};
  for (auto [power, n] : bosses) EXPECT_EQ(MonsterHelper::CalculateBossNumberByPower(power), n) << power;
}

TEST(MonsterHelperTest, RewardsByHardnessFallBackOnUnknownValues) {
  EXPECT_EQ(MonsterHelper::CalculateMobRewardByHardness(1), 41);
  EXPECT_EQ(MonsterHelper::CalculateMobRewardByHardness(4), 44);
  // A hardness between two steps is neither rounded nor interpolated; it gets the fallback of 1,
  // as 0 does.
  EXPECT_EQ(MonsterHelper::CalculateMobRewardByHardness(2.5f), 1);
  EXPECT_EQ(MonsterHelper::CalculateMobRewardByHardness(0), 1);
  EXPECT_EQ(MonsterHelper::CalculateBossRewardByHardness(1), 42);
  EXPECT_EQ(MonsterHelper::CalculateBossRewardByHardness(4), 70);
  // The boss fallback is 41, not the 1 used for mobs.
  EXPECT_EQ(MonsterHelper::CalculateBossRewardByHardness(5), 41);
}

}  // namespace monster_helper_test
