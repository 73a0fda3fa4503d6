#pragma once
// The world (`WorldManager`, world/): which land a cell lies in. Without a provider every position
// is in the center land.
#include <cstdint>

#include "platform/engine/Vector.h"

namespace KDR::DataModels::BaseModels {

enum class LandType : int32_t;

class IWorld {
 public:
  virtual ~IWorld() = default;
  // The land of the first loaded land containing the point; CenterLand when none does.
  virtual LandType GetLandType(platform::Vector2Int position) const = 0;
};

}  // namespace KDR::DataModels::BaseModels
