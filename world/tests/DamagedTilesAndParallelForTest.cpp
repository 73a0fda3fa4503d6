/*
 * Checks the record of damaged and destroyed tiles, and a loop that splits an index range into
 * blocks for several threads. The loop must hand out each index exactly once, and must not return
 * or throw while a block is still running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "world/generation/DamagedTileHandler.h"
#include "world/generation/ParallelFor.h"

namespace {

using platform::Vector2Int;

TEST(DamagedTiles, DamageDestroyAndRestore) {
  DamagedTileHandler tiles;
  tiles.OnDamagedTile({1, 2}, 40);
  EXPECT_EQ(tiles.DamagedTiles().at({1, 2}), 40);
  tiles.OnDamagedTile({1, 2}, 0);
  EXPECT_TRUE(tiles.DamagedTiles().empty());
  EXPECT_EQ(tiles.DestroyedTiles(), (std::vector<Vector2Int>{{1, 2}}));
  tiles.OnRestoreTile({1, 2});
  EXPECT_TRUE(tiles.DestroyedTiles().empty());
  EXPECT_TRUE(tiles.DamagedTiles().empty());
}

// Zero and negative health both count as destroyed.
TEST(DamagedTiles, DamageAfterDestructionTakesTheFirstEntryOnly) {
  DamagedTileHandler tiles;
  tiles.OnDamagedTile({3, 3}, -5);
  tiles.OnDamagedTile({4, 4}, 0);
  tiles.OnDamagedTile({3, 3}, 0);  // not checked for duplicates
  tiles.OnDamagedTile({3, 3}, 10);
  EXPECT_EQ(tiles.DestroyedTiles(), (std::vector<Vector2Int>{{4, 4}, {3, 3}}));
  EXPECT_EQ(tiles.DamagedTiles().at({3, 3}), 10);
  tiles.OnRestoreTile({9, 9});  // unknown: nothing
  EXPECT_EQ(tiles.DestroyedTiles().size(), 2u);
}

TEST(ParallelFor, CoversEveryIndexOnceWithAnyThreadCount) {
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{40000}}) {
      // Atomic counters let an index handed to two threads show up as 2 instead of being a data
      // race.
      std::vector<std::atomic<int>> hits(count);
      ParallelLoop::ParallelFor(count, threads, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
      });
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << threads << " " << count << " " << i;
    }
  }
}

// The failing block leaves before its decrement, so exactly 1 remains. A higher count would mean
// that another block was still running after the throw, using locals of this test that are about
// to go away.
TEST(ParallelFor, RethrowsAFailedBlockAfterEveryThreadStopped) {
  std::atomic<int> running{0};
  EXPECT_THROW(ParallelLoop::ParallelFor(
                   100000, 4,
                   [&](std::size_t begin, std::size_t) {
                     ++running;
                     // With blocks of 1024 this is the ninth one, as 8 * 1024 = 8192, so the
                     // failure comes in the middle of the work.
                     if (begin == 8192) throw std::runtime_error("block failed");
                     --running;
                   },
                   1024),
               std::runtime_error);
  EXPECT_EQ(running.load(), 1);  // only the failed block never finished
}

}  // namespace
