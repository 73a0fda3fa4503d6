#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/generation/ParallelFor.h"
#include "world/generation/TileArray.h"

namespace parallel_fill_test {

TEST(ParallelFor, CoversEveryIndexOnceWithAnyThreadCount) {
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{40000}}) {
      std::vector<std::atomic<int>> hits(count);
      ParallelLoop::ParallelFor(count, threads, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
      });
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << threads << " " << count << " " << i;
    }
  }
}

TEST(ParallelFor, RethrowsAFailedBlockAfterEveryThreadStopped) {
  std::atomic<int> running{0};
  EXPECT_THROW(ParallelLoop::ParallelFor(
                   100000, 4,
                   [&](std::size_t begin, std::size_t) {
                     ++running;
                     if (begin == 8192) throw std::runtime_error("block failed");
                     --running;
                   },
                   1024),
               std::runtime_error);
  EXPECT_EQ(running.load(), 1);  // only the failed block never finished
}

TEST(TileArray, BuildsEveryRecordInItsSlot) {
  const TileArray tiles = TileArray::Build(10000, 4, [](std::size_t i, void* slot) {
    auto* tile = new (slot) TileArray::MapData(static_cast<int32_t>(i), 0);
    tile->health = static_cast<int32_t>(i);
  });
  ASSERT_EQ(tiles.size(), 10000u);
  for (std::size_t i = 0; i < tiles.size(); ++i) ASSERT_EQ(tiles[i].health, static_cast<int32_t>(i));
  EXPECT_EQ(tiles[9999].id, "9999_0");
}

TEST(TileArray, AFailedRecordDestroysTheOnesMade) {
  // Ids too long for the short-string buffer: a record left undestroyed shows as a leak.
  EXPECT_THROW(TileArray::Build(50000, 4,
                                [](std::size_t i, void* slot) {
                                  if (i == 20000) throw std::bad_alloc();
                                  auto* tile = new (slot) TileArray::MapData();
                                  tile->id = std::string(40, 'x') + std::to_string(i);
                                }),
               std::bad_alloc);
  TileArray moved = TileArray::Build(3, 1, [](std::size_t, void* slot) { new (slot) TileArray::MapData(); });
  TileArray target = std::move(moved);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(target.size(), 3u);
}

}  // namespace parallel_fill_test
