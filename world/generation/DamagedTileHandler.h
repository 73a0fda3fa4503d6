#pragma once
// A land's record of tiles waiting for repair: the remaining health of damaged tiles, and the cells
// of destroyed tiles in the order they were destroyed.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/engine/Vector.h"

class DamagedTileHandler {
 public:
  // hp > 0: the tile is damaged (and no longer destroyed); otherwise it is destroyed.
  void OnDamagedTile(platform::Vector2Int cell, int32_t hp);
  void OnRestoreTile(platform::Vector2Int cell);

  const std::map<platform::Vector2Int, int32_t>& DamagedTiles() const { return damagedTiles; }
  // Whether the damaged tile was hit since the last repair pass; EndRepairPass forgets the hits.
  bool HitSinceRepairPass(platform::Vector2Int cell) const { return hitSincePass.count(cell) != 0; }
  void EndRepairPass() { hitSincePass.clear(); }
  const std::vector<platform::Vector2Int>& DestroyedTiles() const { return destroyedTiles; }

 private:
  void RemoveFirstDestroyed(platform::Vector2Int cell);

  std::map<platform::Vector2Int, int32_t> damagedTiles;
  std::set<platform::Vector2Int> hitSincePass;
  // A tile is reported destroyed once, so the list does not look for duplicates.
  std::vector<platform::Vector2Int> destroyedTiles;
};
