/*
 * Generates small lands and checks their seed, grid, rings, tiles and refusals. Centre and season
 * give the seed, the summed ring radii give the grid, and each cell then gets a zone, a kind and a
 * health. Generation draws from the generator of the engine in scope, so the tests can read its
 * next value to see what was used. A land is generated at most once, and a refused one stays
 * empty.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "world/generation/WorldHash.h"
#include "world/tests/WorldTestSupport.h"

namespace land_generation_test {

using namespace world_test;
using MT = BM::MapType;
using Zone = BM::RuntimeZoneType;

class LandGeneration : public ::testing::Test {
 protected:
  LandGeneration() : scope_(engine_) {}
  // Reading a value also advances the generator, so call it once, after the generation under test.
  uint32_t NextDraw() { return engine_.random().NextUInt(); }

  // Declared before the scope, which refers to it: members are built in this order and destroyed
  // in reverse, so the engine outlives its scope.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
};

TEST_F(LandGeneration, SeedsFromCentreAndSeasonWithWrapAround) {
  struct Case {
    Vector2Int centre;
    int32_t season;
    uint32_t seed;
  };
  // The seed is x + y + season: 100 - 50 + 7 = 57. In the second case 2147483658 wraps to
  // -2147483638.
  const Case cases[] = {
      {{100, -50}, 7, 57u}, {{2147483647, 10}, 1, static_cast<uint32_t>(-2147483638)},  // the sum wraps
  };
  for (const Case& c : cases) {
    // No weights and no rules: generation draws nothing after seeding.
    auto land = Generate(Land("Seed", c.centre, 0, 0, 0, 0, 0), c.season);
    ASSERT_TRUE(land->IsGenerated());
    EXPECT_EQ(NextDraw(), platform::RandomGenerator(c.seed).NextUInt()) << c.seed;
  }
}

// Radii 2 and 1 around the centre give 5 columns and 3 rows, from (8, 19) to (12, 21). The index
// is (y - 19) * 5 + (x - 8), so the last cell is 2 * 5 + 4 = 14.
TEST_F(LandGeneration, GridIsRowMajorFromTheLowestCell) {
  BM::LandConfigStruct config = Land("Grid", {10, 20}, 0, 0, 0, 0, 0);
  config.grassArea.SizeRadius = {2, 1};
  auto land = Generate(config, 3);
  ASSERT_EQ(land->GeneratedTiles().size(), 15u);
  EXPECT_EQ(land->AreaLookup().size(), 15u);
  EXPECT_EQ(land->GridWidth(), 5);
  EXPECT_EQ(land->GeneratedTiles()[0].pos, Vector2Int(8, 19));
  EXPECT_EQ(land->GeneratedTiles()[14].pos, Vector2Int(12, 21));
  for (std::size_t i = 0; i < 15; ++i) {
    const BM::MapData& tile = land->GeneratedTiles()[i];
    EXPECT_EQ(land->WorldPosToIndex(tile.pos), static_cast<int64_t>(i));
    EXPECT_EQ(tile.id, std::to_string(tile.pos.x) + "_" + std::to_string(tile.pos.y));
    // The look-up returns the stored record itself, not a copy.
    EXPECT_EQ(land->GetMapData(tile.pos), &land->GeneratedTiles()[i]);
  }
  // The column needs its own bounds check: the formula alone would give 10 here, which is the cell
  // (8, 21) of the next row.
  EXPECT_EQ(land->GetMapData({13, 20}), nullptr);
  EXPECT_EQ(land->GetMapData({10, 22}), nullptr);
  EXPECT_FALSE(land->GetZoneType({7, 20}).has_value());
  EXPECT_EQ(land->GetZoneType({8, 19}), Zone::Grass);
}

TEST_F(LandGeneration, RingsTilesAndHealthOfEveryCell) {
  BM::LandConfigStruct config = Land("BeginnerLand", {0, 0}, 3, 3, 3, 3, 2);
  config.grassArea.TileWeight = Weights(0, 1, 0, 0, 0, 0, 0);   // wheat, or None on the last roll
  config.undeadArea.TileWeight = Weights(0, 0, 0, 1, 0, 0, 0);  // undead rock
  auto land = Generate(config, 11);
  for (const BM::MapData& tile : land->GeneratedTiles()) {
    const Vector2Int q = tile.pos;
    // The rings are squares, so the larger of the two offsets decides the ring, and corners belong
    // to the same ring as the sides.
    const int d = std::max(std::abs(q.x), std::abs(q.y));
    const Zone ring = *land->GetZoneType(q);
    EXPECT_EQ(ring, d <= 3    ? Zone::Village
                    : d <= 6  ? Zone::Grass
                    : d <= 9  ? Zone::Undead
                    : d <= 12 ? Zone::White
                              : Zone::Sea);
    EXPECT_EQ(tile.health, BM::MapData::DefaultHealthOf(tile.mapType));
    if (ring == Zone::Sea) {
      EXPECT_EQ(tile.mapType, MT::Sea);
    }
    // The outermost cells of the ring are left out because they can hold border pieces, as (6, 6)
    // does below.
    if (ring == Zone::Grass && d < 6) {
      EXPECT_TRUE(tile.mapType == MT::Wheat || tile.mapType == MT::None);
    }
    if (ring == Zone::Undead && d < 9) {
      EXPECT_TRUE(tile.mapType == MT::Undead_Rock || tile.mapType == MT::None);
    }
  }
  EXPECT_EQ(land->GetMapData({3, 0})->mapType, MT::Village_Floor);  // a normal village: not the centre land
  EXPECT_EQ(land->GetMapData({6, 6})->mapType, MT::Undead_UR);
  EXPECT_EQ(land->GetMapData({-12, 0})->mapType, MT::Border_L);
  EXPECT_EQ(land->GetMapData({0, 0})->mapType, MT::None);  // empty village weights
}

// A village with no width has no cells at all. Testing the radii alone would still give it the
// column x = 0 up to 5 cells from the centre.
TEST_F(LandGeneration, ZeroSidedVillageLeavesItsCellsToTheNextRing) {
  BM::LandConfigStruct config = Land("L", {0, 0}, 0, 4, 0, 0, 1);
  config.mainVillageArea.SizeRadius = {0, 5};
  auto land = Generate(config, 1);
  for (Zone ring : land->AreaLookup()) EXPECT_NE(ring, Zone::Village);
  EXPECT_EQ(land->GetZoneType({0, 0}), Zone::Grass);
}

// The refusals are a total x radius of 5 - 10 = -5, a grid of 2049 * 2049 cells, and a right edge
// 3 beyond the largest 32-bit number. The last config adds a rule to show that no area is created
// before the refusal.
TEST_F(LandGeneration, RefusesGridsItCannotHoldAndGeneratesOnce) {
  BM::LandConfigStruct negative = Land("Negative", {0, 0}, 0, 5, 0, 0, 0);
  negative.seaArea.SizeRadius = {-10, 0};
  BM::LandConfigStruct huge = Land("Huge", {0, 0}, 0, 1024, 0, 0, 0);
  BM::LandConfigStruct edge = Land("Edge", {2147483647 - 2, 0}, 0, 5, 0, 0, 0);
  BM::LandConfigStruct withRule = negative;
  withRule.areaConfigs = {SingleRule("a", {0, 0}, {1, 1})};
  for (const auto* config : {&negative, &huge, &edge, &withRule}) {
    // A new capture per land, since two of the configs share a name and one message could
    // otherwise pass for both.
    platform::LogCapture log;
    auto land = MakeLand(*config);
    EXPECT_FALSE(land->GenerateLandInternal(false, 1));
    EXPECT_TRUE(log.Contains("[RuntimeLandData] Land " + config->landName.str() + " is not generated"));
    EXPECT_FALSE(land->IsGenerated());
    EXPECT_TRUE(land->GeneratedTiles().empty());
    EXPECT_TRUE(land->RuntimeAreas().empty());
    EXPECT_EQ(land->GetMapData(config->landCenter), nullptr);
  }

  auto land = MakeLand(Land("Once", {0, 0}, 0, 3, 0, 0, 0));
  EXPECT_TRUE(land->GenerateLandInternal(false, 1));
  EXPECT_FALSE(land->GenerateLandInternal(false, 1));
  // All five zones get an area although only grass has a size. A second run that was not refused
  // early would have added more.
  EXPECT_EQ(land->RuntimeAreas().size(), 5u);  // the zone areas, once
}

// The run with one thread is the reference. 10007 records at width 97 fill 103 rows and leave 16
// cells over, so the last row is incomplete.
TEST_F(LandGeneration, TileRecordsDoNotDependOnThreadCount) {
  std::vector<MT> kinds(10007);
  // 7 and 94 share no factor, so the kinds pass through all numbers from 0 to 93 before they
  // repeat.
  for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = static_cast<MT>((i * 7) % 94);
  const auto one = RuntimeLandData::CreateTileRecords(kinds, 97, {-48, 3}, 1);
  for (unsigned threads : {2u, 3u, 0u}) {
    const auto many = RuntimeLandData::CreateTileRecords(kinds, 97, {-48, 3}, threads);
    ASSERT_EQ(many.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
      ASSERT_EQ(many[i].pos, one[i].pos) << i;
      ASSERT_EQ(many[i].id, one[i].id) << i;
      ASSERT_EQ(many[i].mapType, kinds[i]) << i;
      ASSERT_EQ(many[i].health, one[i].health) << i;
    }
  }
  // Index 97 is the first cell of the second row: x is back at -48 and y is one higher.
  EXPECT_EQ(one[97].pos, Vector2Int(-48, 4));
  EXPECT_EQ(one[1].health, BM::MapData::DefaultHealthOf(kinds[1]));
}

TEST_F(LandGeneration, EachContextHasItsOwnGenerator) {
  platform::Engine client({.name = "client", .manualClock = true});
  // Seeded before the land is generated, so a draw or a new seed reaching this generator would
  // change the value read at the end.
  client.random().InitState(1234);
  Generate(Land("Seed", {100, -50}, 0, 2, 0, 0, 1), 7);  // draws from the server's generator only
  EXPECT_EQ(client.random().NextUInt(), platform::RandomGenerator(1234).NextUInt());
}

}  // namespace land_generation_test
