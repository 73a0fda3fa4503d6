#pragma once
// The client's map view (`MapManager`, world/): the tiles drawn around the camera. Reached through
// platform::Service<IWorldView>::Get(); null while no map is shown (a batch client, tests).
// Building and tearing down a land shows or spawns through it what lies outside the land's own
// data: on a client the map view's objects, on the server the networked objects. Without a
// provider nothing is shown or spawned; the land's tiles and areas come out the same either way.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

class MobBehavior;
class MapBehavior;
class RuntimeLandData;

namespace KDR::DataModels::BaseModels {
struct ArenaResponse;
struct MapData;
}  // namespace KDR::DataModels::BaseModels

// One tile whose health the server changed, as a network map chunk holds it.
struct TileHealthChange {
  platform::Vector2Int cell;
  int16_t health = 0;
};

class IWorldView {
 public:
  virtual ~IWorldView() = default;
  // Recomputes the visible tile extents from the camera size and the screen's aspect.
  virtual void ReloadMap() = 0;
  // Forces every tile object to reload and remembers the camera position.
  virtual void ResetMap() = 0;
  // The point lies inside the camera's view (bodies outside it are not drawn).
  virtual bool IsInView(platform::Vector3 position) const = 0;
  // Lets the map react to an arena reply.
  virtual void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) = 0;

  // Server: makes the networked object of the named spawnable template at `position`, with no
  // rotation, and spawns it to all clients. A missing template is a configuration error.
  virtual void SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) = 0;
  // Server teardown: removes the mob from the network and returns it to the network object pool
  // under its user name.
  virtual void DespawnMob(MobBehavior& mob) = 0;
  // Server teardown: destroys each chunk's network object, then the parent object of the first
  // chunk that has one.
  virtual void DestroyMapChunks(std::span<MapBehavior* const> chunks) = 0;

  // Client map view: the village and fire-craft objects at their places, and a named map object.
  virtual void ShowOrcVillage(platform::Vector2Int cell) = 0;
  virtual void ShowWhiteVillage(platform::Vector2Int cell) = 0;
  virtual void ShowFireCraft(platform::Vector2 position) = 0;
  virtual void PlaceMapObject(std::string_view objectName, platform::Vector2 position, float height) = 0;

  // Client map view, around a world build: a land's background made and taken away, the lists of
  // village and fire-craft positions emptied, a tile's on-screen object redrawn when one shows it.
  virtual void BuildLandBackground(const RuntimeLandData& land) = 0;
  virtual void RemoveLandBackground(const RuntimeLandData& land) = 0;
  virtual void ClearMapPositions() = 0;
  virtual void ReloadTile(const KDR::DataModels::BaseModels::MapData& tile) = 0;
  // Client: the changed tiles of every network map chunk present, for a fresh world to take over.
  virtual std::vector<TileHealthChange> ChangedTiles() const = 0;
};
