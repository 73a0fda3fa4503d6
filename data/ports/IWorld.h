#pragma once
// The world (`WorldManager`, world/): which land a cell lies in and the walkable bounds. Reached
// through platform::Service<IWorld>::Get(); without one every position is in the center land and
// the world has no bounds.
#include <cstdint>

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
};

}  // namespace KDR::DataModels::BaseModels
