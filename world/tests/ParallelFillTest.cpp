/*
 * Builds tile arrays through a callback that constructs each record in raw storage, and checks the
 * slots, the cleanup after a throw, and moving.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "world/generation/TileArray.h"

namespace parallel_fill_test {

TEST(TileArray, BuildsEveryRecordInItsSlot) {
  const TileArray tiles = TileArray::Build(10000, 4, [](std::size_t i, void* slot) {
    // The slot is unconstructed memory, so the callback must use placement new before it touches a
    // field.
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
                                  // Thrown before the placement new, so slot 20000 never holds a
                                  // record and must not be destroyed with the others.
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
