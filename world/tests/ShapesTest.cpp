/*
 * Pins down the integer arithmetic of rectangles, the "x_y" text form of a cell and the slot
 * allocators, with plain values and no engine or world. Rectangles are half-open: the minimum
 * corner belongs to them, the maximum only to the border-including checks. The allocator tests
 * depend on their order, since each Acquire or Release decides which slot the next Acquire hands
 * out.
 */
#include <gtest/gtest.h>

#include "world/generation/GridAllocator.h"
#include "world/generation/IndexAllocator.h"
#include "world/generation/PositionAllocator.h"
#include "world/generation/RectShape.h"
#include "world/generation/WorldHelper.h"

namespace shapes_test {

using platform::Vector2;
using platform::Vector2Int;

// The minimum is the centre minus half the size in integer division: 0 - 3 / 2 = -1, so size 3
// covers cells -1 to 1.
TEST(RectShape, OddSizeHasTheExtraCellAboveTheCentre) {
  const RectShape odd({0, 0}, {3, 3});
  EXPECT_EQ(odd.MinPos(), Vector2Int(-1, -1));
  EXPECT_TRUE(odd.Contains(-1, -1));
  EXPECT_TRUE(odd.Contains(1, 1));
  EXPECT_FALSE(odd.Contains(2, 0));

  // Size 4 gives a minimum of -2 and a maximum of 2, so the cells are -2 to 1 and 2 is accepted
  // only with the border included.
  const RectShape even({0, 0}, {4, 4});
  EXPECT_EQ(even.MinPos(), Vector2Int(-2, -2));
  EXPECT_EQ(even.MaxPos(), Vector2Int(2, 2));
  EXPECT_TRUE(even.Contains(-2, -2));
  EXPECT_TRUE(even.Contains(1, 1));
  EXPECT_FALSE(even.Contains(2, 1));
  EXPECT_TRUE(even.Contains_IncludeBorder(2, 2));
  EXPECT_FALSE(even.Contains_IncludeBorder(3, 2));
  // The cached checks must agree with the computed ones.
  EXPECT_EQ(even.Contains_Cache(1, 1), even.Contains(1, 1));
  EXPECT_EQ(even.Contains_IncludeBorder_Cache(2, 2), even.Contains_IncludeBorder(2, 2));
}

// One side of zero or less is enough to make a rectangle empty, even when the other side is
// positive and its centre lies inside the other rectangle.
TEST(RectShape, ZeroSizeContainsNothingAndOverlapsNothing) {
  const RectShape flat({0, 0}, {0, 5});
  EXPECT_FALSE(flat.Contains(0, 0));
  EXPECT_FALSE(flat.Contains_Cache(0, 0));
  EXPECT_FALSE(flat.IsOverlapRect(RectShape({0, 0}, {10, 10})));
  EXPECT_FALSE(RectShape({0, 0}, {10, 10}).IsOverlapRect(RectShape({0, 0}, {-2, 3})));
}

TEST(RectShape, OverlapAndBorderDistanceOfHalfOpenRanges) {
  struct Case {
    RectShape other;
    bool overlaps;
    Vector2Int gap;
  };
  // The gap is measured per axis and is the same from both sides. For the last case the other ends
  // at -2 in x and -4 in y while this one starts at 0, giving {2, 4}. Touching and overlapping
  // both give {0, 0}, so the gap alone cannot tell them apart.
  const RectShape a({1, 1}, {3, 3});  // cells 0..2
  const Case cases[] = {
      {RectShape({2, 2}, {3, 3}), true, {0, 0}},     // shares cells
      {RectShape({4, 1}, {3, 3}), false, {0, 0}},    // starts where a ends: touching
      {RectShape({6, 1}, {3, 3}), false, {2, 0}},    // cells 5..7: two cells between
      {RectShape({-4, -6}, {3, 3}), false, {2, 4}},  // below and to the left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.IsOverlapRect(c.other), c.overlaps);
    EXPECT_EQ(a.BorderDistance(c.other), c.gap);
    EXPECT_EQ(c.other.BorderDistance(a), c.gap);
  }
}

TEST(WorldHelper, CellTextRoundTripsAndBadTextGivesOrigin) {
  EXPECT_EQ(WorldHelper::ConvertPosition(Vector2Int(-12, 30)), "-12_30");
  struct Case {
    const char* text;
    bool ok;
    Vector2Int cell;
  };
  const Case cases[] = {
      {"-12_30", true, {-12, 30}},
      {"3_-4_9", true, {3, -4}},
      {"7", false, {0, 0}},
      {"a_b", false, {0, 0}},
      {"5_", false, {0, 0}},
      {"_5", false, {0, 0}},
      {"1_2x", false, {0, 0}},
      {"2147483647_-2147483648", true, {2147483647, -2147483647 - 1}},
      {"2147483648_0", false, {0, 0}},
  };
  for (const Case& c : cases) {
    // Starts away from the origin, so a failed parse has to write {0, 0} and not just leave the
    // cell alone.
    Vector2Int cell{9, 9};
    EXPECT_EQ(WorldHelper::ConvertPosition_Safe(c.text, cell), c.ok) << c.text;
    EXPECT_EQ(cell, c.cell) << c.text;
    EXPECT_EQ(WorldHelper::ConvertPosition(c.text), c.cell) << c.text;
  }
}

TEST(SlotAllocators, LowestFreeSlotIsReused) {
  GridAllocator grid(20, {10, 5});
  int slot = -1;
  // Slot i lies at x = 10 + 20 * i. Releasing x = 30 frees slot (30 - 10) / 20 = 1, which is
  // handed out before the unused slot 3 at x = 70.
  EXPECT_EQ(grid.Acquire(slot), Vector2Int(10, 5));
  EXPECT_EQ(grid.Acquire(slot), Vector2Int(30, 5));
  EXPECT_EQ(grid.Acquire(slot), Vector2Int(50, 5));
  EXPECT_EQ(slot, 2);
  grid.ReleaseAtPosition({30, 5});
  EXPECT_EQ(grid.Acquire(slot), Vector2Int(30, 5));
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(grid.Acquire(slot), Vector2Int(70, 5));

  EXPECT_EQ(grid.PosToIndex({-10, 99}), -1);  // truncating toward zero: -20 / 20
  // 9 - 10 = -1, and -1 / 20 truncates to 0, so a place just left of the origin still maps to slot
  // 0.
  EXPECT_EQ(grid.PosToIndex({9, 0}), 0);
  // A step of zero yields slot 0 and no division by zero.
  EXPECT_EQ(GridAllocator(0, {0, 0}).PosToIndex({100, 0}), 0);
  EXPECT_EQ(GridAllocator(-1, {0, 0}).PosToIndex({-2147483647 - 1, 0}), -2147483647 - 1);  // wraps, no trap

  IndexAllocator indices;
  EXPECT_EQ(indices.Acquire(slot), 0);
  EXPECT_EQ(indices.Acquire(slot), 1);
  indices.Release(0);
  indices.Release(57);  // not a slot: nothing happens
  EXPECT_EQ(indices.Acquire(slot), 0);
}

TEST(SlotAllocators, PositionsGoRoundTheListAndAnEmptyListGivesOrigin) {
  PositionAllocator positions({{1, 1}, {2, 2}, {3, 3}});
  int slot = -1;
  for (int i = 0; i < 3; ++i) positions.Acquire(slot);
  // The slot number keeps counting while the position wraps: the fourth Acquire returns slot 3 and
  // entry 3 % 3 = 0.
  EXPECT_EQ(positions.Acquire(slot), Vector2(1, 1));
  EXPECT_EQ(slot, 3);
  PositionAllocator empty;
  EXPECT_EQ(empty.Acquire(slot), Vector2(0, 0));
}

}  // namespace shapes_test
