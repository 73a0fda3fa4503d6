/*
 * Checks the values that land generation starts from: the ring radii, the land type and the tile
 * weights. Radii and weight sums are 32-bit and wrap on overflow. Random weights are compared with
 * a second generator of the same seed, so both the values and the number of draws are fixed.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "world/generation/LandNames.h"
#include "world/generation/ZoneTileWeights.h"
#include "world/tests/WorldTestSupport.h"

namespace land_config_test {

using namespace world_test;

TEST(LandConfig, CumulativeRadiiAddTheRingsInsideOut) {
  // Each total adds its own ring to the one inside it, separately per axis: x runs 5, 15, 19, 26,
  // 29 and y runs 5, 15, 15, 22, 25.
  BM::LandConfigStruct data = Land("Any", {0, 0}, 5, 10, 0, 7, 3);
  data.undeadArea.SizeRadius = {4, 0};  // adds nothing on y
  const LandConfig config(data);
  EXPECT_EQ(config.MainVillageTotalRadius(), Vector2Int(5, 5));
  EXPECT_EQ(config.GrassTotalRadius(), Vector2Int(15, 15));
  EXPECT_EQ(config.UndeadTotalRadius(), Vector2Int(19, 15));
  EXPECT_EQ(config.WhiteTotalRadius(), Vector2Int(26, 22));
  EXPECT_EQ(config.LandRadiusWithoutSea(), config.WhiteTotalRadius());
  EXPECT_EQ(config.SeaTotalRadius(), Vector2Int(29, 25));
  EXPECT_EQ(config.LandRadius(), config.SeaTotalRadius());
}

TEST(LandConfig, RadiiWrapIn32Bits) {
  BM::LandConfigStruct data = Land("Any", {0, 0}, 2147483647, 1, 0, 0, 0);
  // The lowest 32-bit number is written as a difference because 2147483648 does not fit an int
  // literal.
  EXPECT_EQ(LandConfig(data).GrassTotalRadius().x, -2147483647 - 1);
}

// The match is case-sensitive, and a name that is not recognised, even an empty one, gives
// Dynamic.
TEST(LandType, FollowsTheExactName) {
  using LandType = BM::LandType;
  const std::pair<const char*, LandType> cases[] = {
      {"BeginnerLand", LandType::BeginnerLand}, {"UndeadLand", LandType::UndeadLand},
      {"CenterLand", LandType::CenterLand},     {"WarLand", LandType::WarLand},
      {"SurvivalLand", LandType::SurvivalLand}, {"ShipLand", LandType::ShipLand},
      {"MazeLand", LandType::Dynamic},          {"TournementLand", LandType::Dynamic},
      {"centerland", LandType::Dynamic},        {"", LandType::Dynamic},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(LandNames::LandTypeOf(name), type) << name;
}

TEST(ZoneTileWeights, FullWeightIsTheWrappingSum) {
  EXPECT_EQ(ZoneTileWeights::FullWeight(Weights(1, 2, 3, 4, 5, 6, 7)), 28);
  EXPECT_EQ(ZoneTileWeights::FullWeight(Weights(2147483647, 1, 0, 0, 0, 0, 0)), -2147483647 - 1);
}

// A weight that is not asked for is 0 and uses up no draw: three draws with both flags off, seven
// with both on. One draw too many would shift all later random results.
TEST(ZoneTileWeights, RandomDrawsOnlyTheWeightsAskedFor) {
  platform::Engine engine({.name = "weights", .manualClock = true});
  platform::EngineScope scope(engine);
  for (bool breakable : {false, true}) {
    for (bool floor : {false, true}) {
      // Seeded again for each combination, so the four runs do not depend on each other.
      engine.random().InitState(99);
      const BM::ZoneTileWeight w = ZoneTileWeights::Random(breakable, floor);
      // The draws, in field order, from a generator seeded alike.
      platform::RandomGenerator expected(99);
      EXPECT_EQ(w.noneWeight, expected.Range(70, 180));
      for (int32_t v : {w.wheatWeight, w.grassWeight, w.rockWeight})
        EXPECT_EQ(v, breakable ? expected.Range(0, 50) : 0);
      EXPECT_EQ(w.treeWeight, expected.Range(0, 50));
      EXPECT_EQ(w.flowerWeight, expected.Range(0, 50));
      EXPECT_EQ(w.floorWeight, floor ? expected.Range(0, 50) : 0);
      EXPECT_EQ(engine.random().NextUInt(), expected.NextUInt());  // and nothing more was drawn
    }
  }
}

}  // namespace land_config_test
