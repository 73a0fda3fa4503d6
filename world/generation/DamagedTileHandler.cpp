/*
 * Keeps a cell as damaged or destroyed, not both, by clearing the other record on each report.
 */
#include "world/generation/DamagedTileHandler.h"

#include <algorithm>

void DamagedTileHandler::RemoveFirstDestroyed(platform::Vector2Int cell) {
  auto it = std::find(destroyedTiles.begin(), destroyedTiles.end(), cell);
  if (it != destroyedTiles.end()) destroyedTiles.erase(it);
}

void DamagedTileHandler::OnDamagedTile(platform::Vector2Int cell, int32_t hp) {
  if (hp > 0) {
    damagedTiles[cell] = hp;
    hitSincePass.insert(cell);
    RemoveFirstDestroyed(cell);
    return;
  }
  // Zero or negative health lands here; appending the cell keeps the list in order of destruction.
  destroyedTiles.push_back(cell);
  damagedTiles.erase(cell);
  hitSincePass.erase(cell);
}

void DamagedTileHandler::OnRestoreTile(platform::Vector2Int cell) {
  RemoveFirstDestroyed(cell);
  damagedTiles.erase(cell);
  hitSincePass.erase(cell);
}
