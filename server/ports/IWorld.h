#pragma once
// What the server's game logic asks of the world (lands, zones and the map): the map data's
// set-up, the tile restoration of each land, and the tiles a map object holds as changed. The
// world subsystem implements it; until it runs the game logic restores nothing.
#include <cstdint>
#include <string_view>

#include "platform/engine/Vector.h"

class IWorld {
 public:
  virtual ~IWorld() = default;

  // Resets the world data for that side and season and generates the preset lands.
  virtual void InitializeMapData(bool isClient, int32_t seasonId) = 0;
  // Removes the client map's objects.
  virtual void ClearMapObjects() = 0;
  // The world holds the runtime land of that name.
  virtual bool HasLand(std::string_view landName) const = 0;
  // The current world configuration has a land of that name.
  virtual bool IsConfigExist(std::string_view landName) const = 0;
  // Restore at most `limit` destroyed (damaged) tiles of that land.
  virtual void RestoreDestroyedTiles(std::string_view landName, int32_t limit) = 0;
  virtual void RestoreDamagedTiles(std::string_view landName, int32_t limit) = 0;

  enum class ChangedTileReset { Reset, NoMapData, NoMapObject };
  // At a map object's tile: its map data's health back to the default (when it has map data) and
  // the position out of the object's synchronised changed tiles. NoMapObject: nothing was done.
  virtual ChangedTileReset ResetChangedTile(platform::Vector2Int position) = 0;
};
