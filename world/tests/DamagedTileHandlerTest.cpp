/*
 * Follows tiles through damage, destruction, repair and restoring. Health above zero is kept by
 * position, while zero or less moves the tile to the destroyed list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/generation/DamagedTileHandler.h"

namespace damaged_tile_handler_test {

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

// The list grows to (3,3), (4,4), (3,3). Damage with health left then removes only the first
// (3,3), so the tile is in the destroyed list and among the damaged ones at once.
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

TEST(DamagedTiles, AHitCountsUntilTheRepairPassEnds) {
  DamagedTileHandler tiles;
  tiles.OnDamagedTile({1, 1}, 40);
  tiles.OnDamagedTile({2, 2}, 30);
  tiles.OnDamagedTile({2, 2}, 0);  // destroyed: no longer a damaged tile being hit
  EXPECT_TRUE(tiles.HitSinceRepairPass({1, 1}));
  EXPECT_FALSE(tiles.HitSinceRepairPass({2, 2}));
  tiles.EndRepairPass();
  EXPECT_FALSE(tiles.HitSinceRepairPass({1, 1}));
  // A new hit sets the mark again. Without it the last check would prove nothing, as the ended
  // pass had already cleared the mark.
  tiles.OnDamagedTile({1, 1}, 20);
  EXPECT_TRUE(tiles.HitSinceRepairPass({1, 1}));
  tiles.OnRestoreTile({1, 1});
  EXPECT_FALSE(tiles.HitSinceRepairPass({1, 1}));
}

}  // namespace damaged_tile_handler_test
