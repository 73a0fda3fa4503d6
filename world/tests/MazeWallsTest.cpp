/*
 * Builds a maze land and tests its walls by trying walks across it: the centre must be penned in,
 * yet one way out must exist. The fixture builds the land bare and lays the walls by hand through
 * MazeWalls::EnsureIn, while the client test expects building the land to have laid them already.
 * Both judge walks with IsPathBlocked between points around kCentre. The layout test needs no
 * world and checks the wall pieces directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>
#include <utility>

#include "world/manager/MazeWalls.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace maze_walls_test {

using namespace world_test;

// Width of the ring left free inside the land's edge. With a radius of 12 the walls must end by
// 10.5, so cell 11 lies in the ring and cell 10 does not.
constexpr float kRim = 1.5f;
constexpr Vector2Int kCentre{300, 0};

class MazeWallsInLand : public ::testing::Test {
 protected:
  // engine_ is declared before scope_, so it exists when the scope takes it and is destroyed after
  // it. The manager is fetched in the body, once the scope is in place.
  MazeWallsInLand() : scope_(engine_) {
    manager_ = WorldManager::Instance();
    manager_->SetDefaultWorldConfig(World({Land("MazeLand", kCentre, 2, 2, 2, 2, 2)}));
    manager_->InitializeMapData(false, 1);
  }
  RuntimeLandData& Maze() { return *manager_->GetLandData("MazeLand"); }
  // Offsets count from the land's centre, so At(-2, 1) is the world point (298, 1).
  Vector2 At(int dx, int dy) const { return {static_cast<float>(kCentre.x + dx), static_cast<float>(kCentre.y + dy)}; }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  WorldManager* manager_ = nullptr;
};

TEST_F(MazeWallsInLand, TheWallsHoldTheCentreInAndLeaveOneWalkableWayOut) {
  RuntimeLandData& maze = Maze();
  const Vector2Int r = maze.LandRadiusWithoutSea();
  const int radius = std::min(r.x, r.y);
  ASSERT_GE(radius, 6) << "a land large enough for a maze";
  const std::size_t before = maze.RuntimeAreas().size();
  // A count above zero also shows that the build with false left the land without walls, because
  // EnsureIn returns 0 for a land that already has them.
  const std::size_t laid = MazeWalls::EnsureIn(maze, kRim);
  ASSERT_GT(laid, 0u);
  EXPECT_EQ(maze.RuntimeAreas().size(), before + laid) << "every piece registered its wall in the land";
  EXPECT_EQ(MazeWalls::EnsureIn(maze, kRim), 0u) << "laid once";
  EXPECT_EQ(maze.RuntimeAreas().size(), before + laid);

  EXPECT_FALSE(maze.IsInsideImpassableArea(At(0, 0))) << "the start is free";
  // No straight walk from the start leads out.
  const int out = radius - 1;
  for (const auto& [dx, dy] : {std::pair{out, 0}, std::pair{-out, 0}, std::pair{0, out}, std::pair{0, -out}})
    EXPECT_TRUE(maze.IsPathBlocked(At(0, 0), At(dx, dy))) << dx << "," << dy;

  // A walk cell by cell around the walls reaches the ring where the escape is judged.
  const auto escaped = [&](int dx, int dy) {
    // With kRim at 1.5 only cells at radius - 1 pass this test, which is also the outermost cell
    // the search below may enter.
    return std::fabs(static_cast<float>(dx)) >= static_cast<float>(radius) - kRim ||
           std::fabs(static_cast<float>(dy)) >= static_cast<float>(radius) - kRim;
  };
  // Cells are marked when queued, so none is queued twice and the search ends even when there is
  // no way out. A radius of 12 gives at most 23 * 23 = 529 cells.
  std::set<std::pair<int, int>> seen{{0, 0}};
  std::deque<std::pair<int, int>> open{{0, 0}};
  bool reached = false;
  while (!open.empty() && !reached) {
    const auto [x, y] = open.front();
    open.pop_front();
    for (const auto& [sx, sy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nx = x + sx, ny = y + sy;
      if (std::abs(nx) > radius - 1 || std::abs(ny) > radius - 1 || seen.count({nx, ny})) continue;
      // A blocked step leaves the cell unmarked, since it may still be entered from another side.
      if (maze.IsPathBlocked(At(x, y), At(nx, ny))) continue;
      seen.insert({nx, ny});
      if (escaped(nx, ny)) reached = true;
      open.emplace_back(nx, ny);
    }
  }
  EXPECT_TRUE(reached) << "the maze has a way out";
}

// The centre of the client's maze is walled in: no straight walk from it leads out.
bool WalledIn(const RuntimeLandData& maze) {
  const Vector2Int r = maze.LandRadiusWithoutSea();
  const Vector2 start(static_cast<float>(kCentre.x), static_cast<float>(kCentre.y));
  const float out = static_cast<float>(std::min(r.x, r.y) - 1);
  // One open direction is enough to make the land count as not walled in.
  for (const Vector2 step : {Vector2{out, 0}, Vector2{-out, 0}, Vector2{0, out}, Vector2{0, -out}})
    if (!maze.IsPathBlocked(start, {start.x + step.x, start.y + step.y})) return false;
  return true;
}

TEST(MazeWallsOnAClient, TheMazeLandIsWalledAsItIsMadeAndAgainWhenRebuilt) {
  platform::Engine engine{{.name = "client", .manualClock = true}};
  platform::EngineScope scope(engine);
  WorldManager* manager = WorldManager::Instance();
  const BM::LandConfigStruct maze = Land("MazeLand", kCentre, 2, 2, 2, 2, 2);
  manager->SetDefaultWorldConfig(World({maze}));
  for (int32_t season : {1, 2}) {  // the first build, then a season's rebuild
    manager->InitializeMapData(true, season);
    RuntimeLandData* land = manager->GetLandData("MazeLand");
    ASSERT_NE(land, nullptr);
    EXPECT_TRUE(WalledIn(*land)) << "season " << season;
    // Zero here means the walls came with the build; a land rebuilt without them would return a
    // positive count.
    EXPECT_EQ(MazeWalls::EnsureIn(*land, MazeWalls::kRimWidth), 0u) << "laid with the land, once";
  }
  // The old land goes first, so the walls found next belong to the land GenerateNewLand makes,
  // outside a full world build.
  manager->RemoveLand("MazeLand", true);
  RuntimeLandData* later = manager->GenerateNewLand(maze, kCentre, true, 3).get();
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(WalledIn(*later)) << "a maze land made on its own";

  // Same centre and size as the maze land, so only the name differs and the walls cannot come from
  // the shape.
  manager->SetDefaultWorldConfig(World({Land("GrassLand", kCentre, 2, 2, 2, 2, 2)}));
  manager->InitializeMapData(true, 4);
  EXPECT_FALSE(WalledIn(*manager->GetLandData("GrassLand"))) << "no other land is walled";
}

TEST(MazeWallsLayout, TheSameOnEverySideAndNoneInALandTooSmall) {
  const auto a = MazeWalls::Layout({10, 20}, {12, 12}, kRim);
  const auto b = MazeWalls::Layout({10, 20}, {12, 12}, kRim);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].centre, b[i].centre) << i;
    EXPECT_EQ(a[i].radius, b[i].radius) << i;
  }
  // Every piece lies inside the ring left free for the escape.
  for (const MazeWallPiece& piece : a) {
    // The piece's far edge is measured from the layout's centre: its offset plus its half size may
    // reach 12 - 1.5 = 10.5.
    EXPECT_LE(std::fabs(piece.centre.x - 10) + piece.radius.x, 12 - kRim) << piece.centre.x;
    EXPECT_LE(std::fabs(piece.centre.y - 20) + piece.radius.y, 12 - kRim) << piece.centre.y;
  }
  EXPECT_TRUE(MazeWalls::Layout({0, 0}, {5, 5}, kRim).empty());
  EXPECT_TRUE(MazeWalls::Layout({0, 0}, {40, 3}, kRim).empty()) << "the narrow side decides";
}

}  // namespace maze_walls_test
