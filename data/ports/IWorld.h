#pragma once
// The world (`WorldManager`, world/): which land a cell lies in and the walkable bounds; for the
// server's game logic also the map data's set-up, the tile restoration of each land, and the tiles
// a map object holds as changed. Reached through platform::Service<IWorld>::Get(); without one
// every position is in the center land, the world has no bounds nor villages and the game logic
// restores nothing, as the callers answer where they find no provider.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Vector.h"

namespace KDR::DataModels::BaseModels {

enum class LandType : int32_t;

class IWorld {
 public:
  virtual ~IWorld() = default;
  // The land of the first loaded land containing the point; CenterLand when none does.
  virtual LandType GetLandType(platform::Vector2Int position) const = 0;
  // The world's walkable bounds; false while it has none yet.
  virtual bool TryGetWorldBounds(platform::Rect& bounds) const = 0;
  // The orc village of that id (its centre's x and y joined by '_'); none when no land holds it.
  virtual std::shared_ptr<const VillageData> GetOrcVillage(std::string_view villageId) const = 0;

  // ---- the server's map data and tile restoration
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

}  // namespace KDR::DataModels::BaseModels
