/*
 * Exercises grid path finding from its parts up to whole searches. A LazyThetaStar takes its grid
 * from a cache shared by finders of the same extent and cell size, is given obstacles through
 * SetObstacles, and then answers FindPath with an optional path of grid points. Baking writes
 * obstacles into the shared grid's walkable flags, so several tests check that finders do not
 * spoil each other's searches. Paths are verified with LineOfSight against the finder's own
 * obstacles.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "world/pathfinding/LazyThetaStar.h"
#include "world/pathfinding/MinHeap.h"

namespace pathfinding_test {

using namespace Pathfinding;
using platform::Vector2;
using Path = std::vector<Vector2>;

// Each test has its own engine context, and so its own grid cache.
class PathFinding : public ::testing::Test {
 protected:
  PathFinding() : scope_(engine_) {}

  // A finder over [-20, 20] on both axes, cell size 1.
  static LazyThetaStar Finder(bool bake = false, float agent = 0.25f) {
    // The extent is a centre and half sizes, giving 40 by 40 nodes with the first at (-20, -20). A
    // whole coordinate c is therefore node c + 20.
    return LazyThetaStar({0, 0}, {20, 20}, 1, agent, bake);
  }
  // Every leg of the path is clear of the finder's obstacles.
  static void ExpectClear(const LazyThetaStar& finder, const Path& path) {
    // Starts at 1 to pair each point with the one before, so a path of one point passes without a
    // check.
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(finder.LineOfSight(path[i - 1], path[i])) << "leg " << i;
  }

  platform::Engine engine_{{.name = "finder", .manualClock = true}};
  platform::EngineScope scope_;
};

TEST_F(PathFinding, GridShapeAndCellLookup) {
  Grid2D grid({0, 0}, {10, 10}, 1);
  EXPECT_EQ(grid.width, 10);
  EXPECT_EQ(grid.height, 10);
  EXPECT_EQ(grid(9, 9).pos, Vector2(9, 9));
  int32_t x = 0, y = 0;
  grid.WorldToCell({10, 10}, x, y);  // the far edge maps to the last node
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 9);
  // Coordinates below the grid clamp to 0, and the rest round down, so 4.99 falls in cell 4.
  grid.WorldToCell({-3, 4.99f}, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 4);
  // Converting NaN to an integer is undefined in C++, so the lookup has to settle it beforehand;
  // it lands in cell 0.
  grid.WorldToCell({NAN, 2}, x, y);
  EXPECT_EQ(x, 0);

  Grid2D fine({0, 0}, {1, 1}, 0);  // cell size 0 counts as 0.001
  EXPECT_FLOAT_EQ(fine.cellSize, 0.001f);
  EXPECT_NEAR(fine.width, 1000, 1);

  // This would need about 1e9 nodes a side, so the grid reports itself unusable.
  Grid2D huge({0, 0}, {1e6f, 1e6f}, 0.001f);
  EXPECT_FALSE(huge.Usable());

  std::vector<std::pair<int, int>> order;
  // On the left edge the three neighbours at x = -1 are dropped. The other five come row by row,
  // lowest y first.
  grid.Neighbors(0, 5, [&](int32_t nx, int32_t ny) { order.emplace_back(nx, ny); });
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {1, 5}, {0, 6}, {1, 6}}));
}

TEST_F(PathFinding, FindersOfOneExtentShareAGridAndTheCacheIsBounded) {
  // The extents differ only in sign, which does not matter for sharing: both describe the same
  // square.
  LazyThetaStar a({0, 0}, {5, -5}, 1, 0, false), b({0, 0}, {5, 5}, 1, 0, false);
  EXPECT_EQ(a.SharedGrid(), b.SharedGrid());
  // The cell sizes run from 1 to 2.9, and each finder is a temporary that is gone at the end of
  // its statement.
  for (int i = 0; i < 20; ++i) LazyThetaStar({0, 0}, {5, 5}, 1 + 0.1f * static_cast<float>(i), 0, false);
  EXPECT_EQ(Grid2D::CachedGridCount(), Grid2D::kMaxCachedGrids);
  // A grid pushed out of the cache lives on with the finder that holds it.
  EXPECT_EQ(a.Grid().width, 10);
}

TEST_F(PathFinding, HeapPopsByValueAndAnEqualLaterEntryStaysBelow) {
  MinHeap heap;
  for (auto [f, node] : std::vector<std::pair<float, int64_t>>{{3, 1}, {1, 2}, {2, 3}, {1, 4}, {0.5f, 5}})
    heap.Push({f, node});
  std::vector<float> values;
  std::vector<int64_t> nodes;
  while (heap.Count() > 0) {
    const MinHeap::Entry e = heap.Pop();
    values.push_back(e.f);
    nodes.push_back(e.node);
  }
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 1, 2, 3}));
  MinHeap ties;
  ties.Push({1, 10});
  ties.Push({1, 11});
  // The second entry does not rise past an equal one above it. This settles the order for two
  // entries and promises nothing about ties in a larger heap.
  EXPECT_EQ(ties.Pop().node, 10);
}

TEST_F(PathFinding, ObstacleTestsGrowByTheAgentRadius) {
  auto finder = Finder(false, 0.5f);
  // Rect takes a centre and half sizes. Grown by 0.5, this one reaches x = 2.5 and y = 1.5, which
  // is why the line at 1.4 is blocked and the one at 1.6 is clear; the circle grows to radius 1.5.
  finder.SetObstacles({Obstacle::Rect({0, 0}, {2, 1}), Obstacle::Circle({10, 10}, 1)});
  EXPECT_TRUE(finder.PointInsideAnyExpanded({2.5f, 0}));  // exactly agentRadius beyond the half extent
  EXPECT_FALSE(finder.PointInsideAnyExpanded({2.51f, 0}));
  EXPECT_TRUE(finder.PointInsideAnyExpanded({11.5f, 10}));
  EXPECT_FALSE(finder.LineOfSight({-5, 1.4f}, {5, 1.4f}));
  EXPECT_TRUE(finder.LineOfSight({-5, 1.6f}, {5, 1.6f}));
  EXPECT_FALSE(finder.LineOfSight({8, 8}, {12, 12}));
}

TEST_F(PathFinding, SameCellAndStraightPaths) {
  auto finder = Finder();
  finder.SetObstacles({});
  // Both points round down to node (3, 3), so the path is that single node and not the exact
  // coordinates passed in.
  EXPECT_EQ(finder.FindPath({3.2f, 3.7f}, {3.9f, 3.1f}, false, false), Path{Vector2(3, 3)});
  // Lattice points from the start's node to the goal's; collinear points smoothed away.
  EXPECT_EQ(finder.FindPath({-10, 0}, {10, 0}, false, false), (Path{Vector2(-10, 0), Vector2(10, 0)}));
  EXPECT_EQ(finder.PostSmooth({{0, 0}, {1, 1}, {2, 2}}), (Path{Vector2(0, 0), Vector2(2, 2)}));
}

TEST_F(PathFinding, PathsGoAroundRectanglesAndCircles) {
  struct Case {
    const char* name;
    Obstacle obstacle;
  };
  const Case cases[] = {
      {"wall", Obstacle::Rect({0, 0}, {1, 8})},
      {"circle", Obstacle::Circle({0, 0}, 6)},
  };
  for (bool bake : {false, true}) {
    for (const Case& c : cases) {
      auto finder = Finder(bake);
      finder.SetObstacles({c.obstacle});
      const auto path = finder.FindPath({-12, 0}, {12, 0}, false, false);
      ASSERT_TRUE(path) << c.name << " bake " << bake;
      // The straight leg is blocked, so a valid path needs at least one turning point between its
      // ends.
      EXPECT_GT(path->size(), 2u) << c.name;
      EXPECT_EQ(path->front(), Vector2(-12, 0));
      EXPECT_EQ(path->back(), Vector2(12, 0));
      ExpectClear(finder, *path);
    }
  }
}

TEST_F(PathFinding, EndpointsInsideObstacles) {
  auto finder = Finder();
  finder.SetObstacles({Obstacle::Rect({-10, 0}, {2, 2}), Obstacle::Rect({10, 0}, {2, 2})});
  // The last two arguments allow the start and the goal, in that order, to lie inside an obstacle.
  // With both false, either end inside one means no path.
  EXPECT_FALSE(finder.FindPath({-10, 0}, {0, 0}, false, false));
  EXPECT_FALSE(finder.FindPath({0, 0}, {10, 0}, false, false));
  EXPECT_TRUE(finder.FindPath({-8, 0}, {0, 5}, true, false));  // inside, next to the edge
  // A goal inside a grown obstacle is reached when the caller allows it, baked or not.
  for (bool bake : {false, true}) {
    auto f = Finder(bake);
    f.SetObstacles({Obstacle::Rect({10, 0}, {2, 2})});
    // The grown rectangle begins at x = 10 - 2 - 0.25 = 7.75, so the goal at 8 is just inside it.
    const auto path = f.FindPath({0, 0}, {8, 0}, false, true);
    ASSERT_TRUE(path) << bake;
    EXPECT_EQ(path->back(), Vector2(8, 0));
  }
}

TEST_F(PathFinding, ABakedSearchLeavesTheSharedGridAsBaked) {
  auto finder = Finder(true);
  finder.SetObstacles({Obstacle::Rect({10, 0}, {2, 2}), Obstacle::Rect({-10, 0}, {2, 2})});
  // Flags are copied row by row, so node (x, y) sits at y * width + x.
  const auto walkable = [&] {
    std::vector<bool> out;
    for (int32_t y = 0; y < finder.Grid().height; ++y)
      for (int32_t x = 0; x < finder.Grid().width; ++x) out.push_back(finder.Grid()(x, y).walkable);
    return out;
  };
  const std::vector<bool> before = walkable();
  // Here that is 20 * 40 + 28 = 828. Without a blocked node at the goal, the comparison after the
  // search would prove little.
  EXPECT_FALSE(before[static_cast<std::size_t>(20 * finder.Grid().width + 28)]);  // (8, 0) is inside
  ASSERT_TRUE(finder.FindPath({-8, 0}, {8, 0}, true, true));
  EXPECT_EQ(walkable(), before);
}

TEST_F(PathFinding, AnotherFindersBakeOnTheSharedGridIsRedone) {
  auto first = Finder(true), second = Finder(true);
  first.SetObstacles({Obstacle::Rect({0, 0}, {1, 15})});
  second.SetObstacles({});  // bakes the same grid without the wall
  // The order above matters: the second finder must bake last, so that the grid no longer shows
  // the wall when the first one searches.
  const auto path = first.FindPath({-10, 0}, {10, 0}, false, false);
  ASSERT_TRUE(path);
  ExpectClear(first, *path);
}

TEST_F(PathFinding, UnreachableGoalAndTheIterationCap) {
  // The goal is walled in on all four sides.
  const std::vector<Obstacle> box = {Obstacle::Rect({10, 14}, {5, 0.5f}), Obstacle::Rect({10, 6}, {5, 0.5f}),
                                     Obstacle::Rect({6, 10}, {0.5f, 5}), Obstacle::Rect({14, 10}, {0.5f, 5})};
  auto finder = Finder();
  finder.SetObstacles(box);
  EXPECT_FALSE(finder.FindPath({-10, -10}, {10, 10}, false, false));

  platform::LogCapture log;
  auto capped = Finder();
  // The ends are 30 diagonal steps apart, far more than 10 iterations cover. Hitting the cap
  // yields no path and one log line, even though the way is open.
  capped.maxIterations = 10;
  capped.SetObstacles({});
  EXPECT_FALSE(capped.FindPath({-15, -15}, {15, 15}, false, false));
  EXPECT_EQ(log.Count("LazyTheta*: reached iteration cap"), 1u);
}

// The obstacle index only narrows the candidates: paths come out exactly as with a plain scan.
TEST_F(PathFinding, IndexedObstaclesGiveThePlainScansPaths) {
  // The fixed seed repeats the same obstacles and queries for a given build, so a failing q can be
  // run again.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> at(-18, 18), size(0.2f, 3);
  std::vector<Obstacle> obstacles;
  for (int i = 0; i < 40; ++i)
    obstacles.push_back(i % 2 ? Obstacle::Circle({at(rng), at(rng)}, size(rng))
                              : Obstacle::Rect({at(rng), at(rng)}, {size(rng), size(rng)}));
  for (int q = 0; q < 20; ++q) {
    const Vector2 s(at(rng), at(rng)), g(at(rng), at(rng));
    // Both finders of a pair use the same baking mode, which alternates with q, so only the index
    // differs between them.
    auto indexed = Finder(q % 2 == 0), plain = Finder(q % 2 == 0);
    plain.useObstacleIndex = false;
    indexed.SetObstacles(obstacles);
    plain.SetObstacles(obstacles);
    // Ends inside obstacles are allowed, so random points there do not cut a query short. Two
    // searches that both find no path also count as equal.
    EXPECT_EQ(indexed.FindPath(s, g, true, true), plain.FindPath(s, g, true, true)) << q;
  }
}

}  // namespace pathfinding_test
