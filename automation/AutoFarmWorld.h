#pragma once
// What the auto-farm machine asks of the world around the local player: the client map's tiles, the
// areas and zones of the lands, and the monsters near it. The running game answers through
// GameAutoFarmWorld; tests answer from a scripted map.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "data/records/MapRecords.h"
#include "platform/engine/Vector.h"

class PlayerBehavior;

// A monster as the farm machine judges it, copied when it is found or looked at again.
struct AutoFarmMob {
  uint32_t key = 0;  // finds the same monster again (its network id)
  int32_t mobId = 0;
  bool hasCard = false;
  int32_t cardId = 0;
  bool isBoss = false;
  bool isSummon = false;
  bool active = true;
  bool alive = true;
  bool hasBody = true;
  bool canAttack = true;        // the player may attack it
  bool inFarmableArea = true;   // an area holds it and it is not another clan's orc village
  bool inIgnoredPlace = false;  // it stands where automation is ignored
  platform::Vector3 position;   // its drawn body's
};

class IAutoFarmWorld {
 public:
  virtual ~IAutoFarmWorld() = default;
  // The tiles with health left in the square of cells `distance` around the centre's cell, by X then
  // by Y, lowest first; the pointers stay valid for the frame.
  virtual void TilesAround(platform::Vector2 centre, int32_t distance,
                           std::vector<const KDR::DataModels::BaseModels::MapData*>& out) = 0;
  // The tile of the cell; null when the map holds none.
  virtual const KDR::DataModels::BaseModels::MapData* TileAt(platform::Vector2Int cell) = 0;
  // An area holds the cell and it is not another clan's orc village.
  virtual bool IsFarmableCell(platform::Vector2Int cell) = 0;
  // The player counts the cell as a place where automation is ignored.
  virtual bool IsIgnoredCell(PlayerBehavior& player, platform::Vector2Int cell) = 0;
  // The land zone of the cell is a village.
  virtual bool IsVillageCell(platform::Vector2Int cell) = 0;
  // The monsters whose colliders overlap the circle, at most out.size(), in the order found; the
  // count written.
  virtual int32_t FindMobs(PlayerBehavior& player, platform::Vector2 centre, float radius,
                           std::span<AutoFarmMob> out) = 0;
  // The monster found before, as it is now; none when it is gone.
  virtual std::optional<AutoFarmMob> MobByKey(PlayerBehavior& player, uint32_t key) = 0;
};

// The running game's world: the client map manager, the world manager, the overlap search on the
// monster layer and the card table.
std::unique_ptr<IAutoFarmWorld> MakeGameAutoFarmWorld();
