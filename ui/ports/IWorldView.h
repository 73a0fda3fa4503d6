#pragma once
// The client's map view (`MapManager`, world/): the tiles drawn around the camera. Reached through
// platform::Service<IWorldView>::Get(); null while no map is shown (a batch client, tests).
namespace KDR::DataModels::BaseModels {
struct ArenaResponse;
}

class IWorldView {
 public:
  virtual ~IWorldView() = default;
  // Recomputes the visible tile extents from the camera size and the screen's aspect.
  virtual void ReloadMap() = 0;
  // Forces every tile object to reload and remembers the camera position.
  virtual void ResetMap() = 0;
  // Lets the map react to an arena reply.
  virtual void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) = 0;
};
