// The fixed id sets and their membership tests.
#include <gtest/gtest.h>

#include <set>

#include "data/model/GameConst.h"

namespace game_const_test {

// One row per membership test. The ids in others must be refused; for the box ids they are the
// direct neighbours of each run, so a range that is one too wide is caught: 79 to 81 are in, 78
// and 82 are out.
struct Membership {
  bool (*test)(int32_t);
  const char* name;
  std::vector<int32_t> members;
  std::vector<int32_t> others;
};

TEST(GameConst, MembershipTests) {
  const Membership cases[] = {
      {&GameConst::IsBoxTop3,
       "IsBoxTop3",
       {79, 80, 81, 89, 90, 91, 599, 600, 601, 605, 606, 607, 611, 612, 613},
       {82, 78, 602, 603, 604, 608, 609, 610, 614}},
      {&GameConst::IsDefaultSkin, "IsDefaultSkin", {0, 10, 31, 88}, {1, 32, 89}},
      {&GameConst::IsNormalRestrictedBuffBuilding,
       "IsNormalRestrictedBuffBuilding",
       {175, 183, 374, 375, 2231},
       {2501, 126}},
      {&GameConst::IsAlwaysRestrictedClanBuilding, "IsAlwaysRestrictedClanBuilding", {2501}, {175, 2231}},
      {&GameConst::IsEventItem, "IsEventItem", {980, 803, 1444, 1090, 1003}, {1456, 0, 1097}},
      {&GameConst::IsEventPet, "IsEventPet", {1018, 1415, 803}, {980, 38}},
      {&GameConst::IsEventHorse, "IsEventHorse", {980, 1414, 812}, {803, 43}},
  };
  for (const auto& c : cases) {
    // The checks do not stop the loop, so one run names each wrong id together with its predicate.
    for (int32_t id : c.members) EXPECT_TRUE(c.test(id)) << c.name << "(" << id << ")";
    for (int32_t id : c.others) EXPECT_FALSE(c.test(id)) << c.name << "(" << id << ")";
  }
}

TEST(GameConst, SetSizes) {
  EXPECT_EQ(GameConst::EventItemSetSize(), 259u) << "the five first new-year ids stand twice";
  EXPECT_EQ(GameConst::EventPetSetSize(), 25u);
  EXPECT_EQ(GameConst::EventHorseSetSize(), 26u);
  EXPECT_EQ(GameConst::NoelEvents.size(), 38u);
  // Copying into a std::set drops repeats, so the same 38 shows that no id stands twice in the
  // list.
  EXPECT_EQ(std::set<int32_t>(GameConst::NoelEvents.begin(), GameConst::NoelEvents.end()).size(), 38u);
  // An id added to one of these two lists must also pass IsEventItem.
  for (int32_t id : GameConst::NoelEvents) EXPECT_TRUE(GameConst::IsEventItem(id)) << id;
  for (int32_t id : GameConst::ThankGivingEvents) EXPECT_TRUE(GameConst::IsEventItem(id)) << id;
}

TEST(GameConst, ArenasAndGearSets) {
  EXPECT_EQ(GameConst::ARENA_DATA[2].areaName, "Arena_Clan");
  EXPECT_EQ(GameConst::ARENA_DATA[2].arenaId, GameConst::ARENA_CLAN_WAR);
  EXPECT_EQ(GameConst::JAIL_LOCATION.second, "Jail_Center");
  // Comparing whole arrays pins both length and order; within each set the ids go up by four.
  EXPECT_EQ(GameConst::ClanGears, (std::array<int32_t, 5>{1488, 1492, 1496, 1500, 1504}));
  EXPECT_EQ(GameConst::VipGears, (std::array<int32_t, 5>{1514, 1518, 1522, 1526, 1530}));
}

}  // namespace game_const_test
