/*
 * Fixes the byte layout of the arena configuration, from its smallest nested structs up to the
 * whole record. Shared pointers to records start with a flag byte, 00 for null, while structs are
 * written inline without one. Lists start with a 4-byte count, where -1 stands for a null list, so
 * null and empty stay apart. The tests compare exact bytes first and then, for the larger records,
 * read them back and compare the fields.
 */
#include <gtest/gtest.h>

#include "data/records/NewArenaConfig.h"
#include "data/tests/WireTestSupport.h"

namespace wire_arena_config_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

TEST(WireArenaConfig, NullConfigIsOneByte) {
  EXPECT_EQ(Encode(std::shared_ptr<NewArenaConfig>()), Hex("00"));
  EXPECT_EQ(Decode<std::shared_ptr<NewArenaConfig>>(Hex("00")), nullptr);
}

TEST(WireArenaConfig, NestedStructsHaveNoFlag) {
  ArenaTeleportPoints points;
  // One byte for the struct's first field, then the count -1 of a null list; no flag comes before
  // them.
  EXPECT_EQ(Encode(points), Hex("00 FF FF FF FF"));
  EXPECT_TRUE(Decode<ArenaTeleportPoints>(Hex("00 FF FF FF FF")).points.IsNull());

  EntryCost cost;
  cost.isActive = true;
  EXPECT_EQ(Encode(cost), Hex("01 FF FF FF FF 00"));
  cost.cost = {std::make_shared<CurrencyData>(5, CurrencyID::Gold), nullptr};
  // The count 2, then the first element as flag 01, amount 5 and currency 1. Of the closing 00 00,
  // the first is the null second element and the other is the struct's own last byte.
  EXPECT_EQ(Encode(cost), Cat({Hex("01 02 00 00 00 01"), I32(5), I32(1), Hex("00 00")}));  // class elements flagged

  TeamConfig team;
  EXPECT_EQ(Encode(team), Cat({I32(0), I32(0), I32(0), I32(-1), I32(0), I32(0)}));

  // A list of struct conditions: the count, then each condition inline.
  platform::List<NewArenaCondition> conditions{NewArenaCondition{}};
  conditions[0].conditionType = NewArenaCondition::NewArenaConditionType::IsOnline;
  conditions[0].intValue = 9;
  conditions[0].areatypeValue = RuntimeAreaType::General;
  conditions[0].isActive = true;
  // The condition type is 8; the two 9s are intValue and, after the null text and a zero byte, the
  // area type.
  EXPECT_EQ(Encode(conditions), Cat({I32(1), I32(8), I32(9), Text(nullptr), Hex("00"), I32(9), Hex("01")}));
}

TEST(WireArenaConfig, RewardConfigWithoutBox) {
  NewArenaRewardConfig reward;
  reward.isActive = true;
  EXPECT_EQ(Encode(reward), Hex("00 FF FF FF FF 00 01"));
  reward.conditions = {NewArenaRewardCondition{NewArenaRewardCondition::RewardConditionType::TeamScoreMin, 4, true}};
  // Compared with the bytes above, only the list changes: the count -1 becomes 1, followed by the
  // condition inline as type 3, value 4 and 01. The closing 00 01 is the same as before.
  EXPECT_EQ(Encode(reward), Cat({Hex("00"), I32(1), I32(3), I32(4), Hex("01 00 01")}));
  EXPECT_TRUE(platform::RecordEquals(RoundTrip(reward), reward));
}

TEST(WireArenaConfig, SpawnAndTeleportPointLayouts) {
  ArenaTeleportPointData point;
  point.pos = platform::Vector2(1, 2);
  point.randomRange = platform::Vector2(3, 4);
  point.heatup = 5;
  point.cooldown = 6;
  point.landName = "L";
  // A vector is written as two floats, so six floats (24 bytes) come before the texts; a text that
  // was not set is written as null.
  EXPECT_EQ(Encode(point), Cat({F32(1), F32(2), F32(3), F32(4), F32(5), F32(6), Text("L"), Text(nullptr)}));

  ArenaSpawnConfig spawn;
  spawn.cardId = 11;
  spawn.countForTieBreak = true;
  // This list ends the layout: count 1, condition type 1, value 50.
  spawn.spawnConditions = {{ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Score, 50}};
  EXPECT_EQ(Encode(spawn), Cat({I32(11), I32(0), Text(nullptr), Text(nullptr), F32(0), F32(0), F32(0), F32(0),
                                Hex("00"), I32(0), I32(0), I32(0), I32(0), Hex("01"), I32(1), I32(1), I32(50)}));
}

TEST(WireArenaConfig, WholeConfigWithBaseDataLast) {
  auto config = std::make_shared<NewArenaConfig>();
  config->arenaId = 3;
  config->languageItem = nullptr;
  config->id = 7;
  config->iconUrl = "i";
  config->isAvailable = true;
  config->quitBattleTelePoint.heatup = 2;
  Bytes bytes = Encode(config);
  // The flag, then 201 bytes of the arena's own fields, then the 14 bytes of BaseData.
  ASSERT_EQ(bytes.size(), 1u + 201u + 14u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), Cat({Hex("01"), I32(3)}));
  Bytes baseData(bytes.end() - 14, bytes.end());
  // The 14 bytes are id (4), a 4-byte -1, two zero bytes, "i" with its 2-byte length (3) and
  // isAvailable (1).
  EXPECT_EQ(baseData, Cat({I32(7), I32(-1), Hex("00 00"), Text("i"), Hex("01")}));
  // quitBattleTelePoint is inline just before them: heatup follows its two vectors.
  Bytes quit(bytes.end() - 14 - 28, bytes.end() - 14);
  // The inline struct takes 28 bytes: six floats (24) and two null texts of 2 bytes each. Two
  // vectors of 8 bytes put heatup at offset 16.
  EXPECT_EQ(Bytes(quit.begin() + 16, quit.begin() + 20), F32(2));

  auto back = RoundTrip(config);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(platform::RecordEquals(*back, *config));
  // Null must not turn into an empty text or list on the way back.
  EXPECT_TRUE(back->languageItem.IsNull());
  EXPECT_TRUE(back->registerConditions.IsNull());
}

}  // namespace wire_arena_config_test
