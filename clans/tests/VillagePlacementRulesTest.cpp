// Where clan buildings may stand: the village square with its edges, the footprint's fit and
// overlap, the cell of a world position, what blocks a footprint, the "x_y" id and the tournament
// protection before the PvP part.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "clans/rules/VillagePlacementRules.h"

namespace village_placement_rules_test {

using Rules = VillagePlacementRules;
using platform::DateTime;
using platform::Vector2;

// The id joins the centre's coordinates, so Village(10, 10) is "10_10", the villageId the record
// test expects back.
Rules::VillageData Village(int32_t x, int32_t y) {
  Rules::VillageData village;
  village.id = std::to_string(x) + "_" + std::to_string(y);
  village.centerPosX = x;
  village.centerPosY = y;
  return village;
}

Rules::VillageBuilding At(int32_t x, int32_t y) {
  Rules::VillageBuilding building;
  building.posX = x;
  building.posY = y;
  return building;
}

// The square reaches nine units from its centre on each axis. Around (20, -4) that is x 11 to 29
// and y -13 to 5, with the border itself inside, so 29 passes and 29.01 does not.
TEST(VillagePlacementRules, ThePointsOfTheSquareIncludeItsEdges) {
  const auto village = Village(20, -4);
  struct Case {
    Vector2 at;
    bool inside;
  };
  // Every comparison with NaN is false, so a rule that only looked for "too far left" or "too far
  // right" would let the last case in. It has to count as outside.
  for (const Case& c : {Case{{20, -4}, true}, Case{{29, -4}, true}, Case{{11, 5}, true}, Case{{29.01f, -4}, false},
                        Case{{20, -13.01f}, false}, Case{{10.99f, -4}, false},
                        Case{{std::numeric_limits<float>::quiet_NaN(), -4}, false}}) {
    EXPECT_EQ(Rules::IsPositionInsideVillage(village, c.at), c.inside) << c.at.x << "," << c.at.y;
  }
}

TEST(VillagePlacementRules, AFootprintFitsWithItsCentreWithinEightCellsAndNeverWraps) {
  const auto village = Village(10, 10);
  struct Case {
    int32_t x, y;
    bool fits;
  };
  // A footprint reaches one cell past its centre, so eight cells off is the last fit: centre 18
  // covers 17 to 19 and ends on the edge at 19, while centre 19 would cover 20. The extreme values
  // check that a huge distance is not mistaken for a short one.
  for (const Case& c : {Case{18, 10, true}, Case{2, 2, true}, Case{19, 10, false}, Case{10, 1, false},
                        Case{INT32_MAX, 10, false}, Case{INT32_MIN, 10, false}, Case{10, INT32_MIN, false}}) {
    EXPECT_EQ(Rules::IsBuildingFootprintInsideVillage(village, At(c.x, c.y)), c.fits) << c.x << "," << c.y;
  }
  // The centres lie 4294967295 apart. In 32 bits that difference wraps to 1 or -1, which would
  // look like a perfect fit.
  EXPECT_FALSE(Rules::IsFootprintInsideVillage(INT32_MAX, 0, 9, INT32_MIN, 0, 1)) << "64-bit sums";
}

TEST(VillagePlacementRules, FootprintsOverlapBelowThreeCellsOnBothAxes) {
  struct Case {
    int32_t dx, dy;
    bool overlap;
  };
  // Footprints are three cells wide, so centres two apart share a column and centres three apart
  // only touch. Both axes must be below three: (3, 0) is free although the rows are the same.
  for (const Case& c : {Case{2, 2, true}, Case{0, 0, true}, Case{-2, 1, true}, Case{3, 0, false}, Case{0, -3, false},
                        Case{3, 3, false}}) {
    EXPECT_EQ(Rules::IsFootprintOverlap(5, 5, 5 + c.dx, 5 + c.dy), c.overlap) << c.dx << "," << c.dy;
  }
  EXPECT_FALSE(Rules::IsFootprintOverlap(INT32_MIN, 0, INT32_MAX, 0)) << "the difference does not wrap";
}

TEST(VillagePlacementRules, AWorldPositionRoundsToItsCellHalvesToEven) {
  struct Case {
    Vector2 at;
    int32_t x, y;
  };
  // Rounding halves away from zero would give 11 for 10.5 and -3 for -2.5; to even gives 10 and
  // -2.
  for (const Case& c : {Case{{10.5f, 3.5f}, 10, 4}, Case{{-2.5f, 11.5f}, -2, 12}, Case{{7.49f, 7.51f}, 7, 8}}) {
    const platform::Vector2Int cell = Rules::CellOf(c.at);
    EXPECT_EQ(cell.x, c.x) << c.at.x;
    EXPECT_EQ(cell.y, c.y) << c.at.y;
  }
}

TEST(VillagePlacementRules, OnlyLivingBuildingsOfThisVillageBlockAFootprint) {
  const auto village = Village(10, 10);
  struct Case {
    const char* what;
    Rules::VillageBuilding placed;
    VillageOccupant object;
    bool blocks;
  };
  // Rounding decides two rows: 10.5 becomes cell 10, three from 13 and free, where 11 would block;
  // 11.5 becomes 12, two from 14. The building at 19.4 would round to cell 19 and overlap, but its
  // raw position is past the edge at 19, so it is passed over before any rounding.
  const std::vector<Case> cases = {
      {"a living building two cells off", At(12, 12), {true, 100, {14, 14}}, true},
      {"a living building three cells off", At(12, 12), {true, 100, {15, 12}}, false},
      {"a fallen building", At(12, 12), {true, 0, {12, 12}}, false},
      {"a building below one hit point", At(12, 12), {true, 0.5f, {12, 12}}, false},
      {"a player", At(12, 12), {false, 100, {12, 12}}, false},
      {"(10.5, 3.5) stands on cell (10, 4), three cells from x 13", At(13, 6), {true, 5, {10.5f, 3.5f}}, false},
      {"(11.5, 3.5) stands on cell (12, 4)", At(14, 6), {true, 5, {11.5f, 3.5f}}, true},
      {"a building just outside the square, next to the edge", At(18, 10), {true, 100, {19.4f, 10}}, false},
      {"the same building on the edge", At(18, 10), {true, 100, {19, 10}}, true},
  };
  for (const Case& c : cases) {
    const VillageOccupant one[] = {c.object};
    EXPECT_EQ(Rules::IsBuildingFootprintOccupied(village, c.placed, one), c.blocks) << c.what;
    // Every footprint in the table fits the square, so an occupant is the only possible reason for
    // a refusal and the two answers must be opposites.
    EXPECT_EQ(Rules::CanPlaceClanBuilding(&village, &c.placed, one), !c.blocks) << c.what;
  }
  const auto placed = At(12, 12);
  // The first two objects never block, so only the third, one cell off on both axes, can give
  // true.
  const VillageOccupant many[] = {{false, 100, {12, 12}}, {true, 0, {12, 12}}, {true, 100, {13, 11}}};
  EXPECT_TRUE(Rules::IsBuildingFootprintOccupied(village, placed, many)) << "the walk reaches the last object";
  EXPECT_FALSE(Rules::IsBuildingFootprintOccupied(village, placed, {})) << "an empty hub";
  EXPECT_FALSE(Rules::CanPlaceClanBuilding(nullptr, &placed, {}));
  EXPECT_FALSE(Rules::CanPlaceClanBuilding(&village, nullptr, {}));
  const auto outside = At(19, 10);
  EXPECT_FALSE(Rules::CanPlaceClanBuilding(&village, &outside, {})) << "a free cell whose footprint leaves the square";
}

TEST(VillagePlacementRules, ANewRecordIsNamedAfterItsCellInItsVillage) {
  const auto village = Village(10, 10);
  for (const auto& [x, y, id] : {std::tuple{12, -3, "12_-3"}, std::tuple{5, 7, "5_7"}, std::tuple{0, 0, "0_0"}}) {
    const auto record = Rules::CreateRuntimeVillageBuilding(village, x, y);
    // ASSERT rather than EXPECT, because the lines below dereference the record.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id.str(), id);
    EXPECT_EQ(record->villageId.str(), "10_10");
    EXPECT_EQ(record->posX, x);
    EXPECT_EQ(record->posY, y);
  }
}

TEST(VillagePlacementRules, TournamentProtectionLastsTheWholeSecondsBeforeThePvPPart) {
  const DateTime now(2026, 5, 1, 14, 0, 0);
  struct Case {
    const char* what;
    bool tournament;
    std::optional<DateTime> start;
    bool protects;
    int32_t seconds;
  };
  // The fraction is cut off, not rounded: 2.7 s gives 2. With 0.4 s left the result is 0, and zero
  // seconds counts as no protection.
  const std::vector<Case> cases = {
      {"an hour before", true, now.AddSeconds(3600), true, 3600},
      {"2.7 s before drops the fraction", true, now.AddSeconds(2.7), true, 2},
      {"0.4 s before is no whole second", true, now.AddSeconds(0.4), false, 0},
      {"at the start", true, now, false, 0},
      {"after the start", true, now.AddSeconds(-60), false, 0},
      {"no readable start", true, std::nullopt, false, 0},
      {"no tournament server", false, now.AddSeconds(3600), false, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the call writes 0 even when it returns false.
    int32_t seconds = -1;
    EXPECT_EQ(Rules::TryGetTournamentBuildingProtectionSeconds(c.tournament, c.start, now, seconds), c.protects)
        << c.what;
    EXPECT_EQ(seconds, c.seconds) << c.what;
  }
}

}  // namespace village_placement_rules_test
