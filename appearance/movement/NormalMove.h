#pragma once
// A straight flight lifted by the curve, its height clamped to [0, 1] times `heightY`.
#include "appearance/movement/EntityMove.h"

namespace KDRMovement {

class NormalMove : public EntityMove {
 public:
  NormalMove() { type = MoveType::NormalMove; }
  void OnUpdate() override;
  // Where the flight is at `time` seconds (the path drawer samples it too).
  platform::Vector3 PositionAt(float atTime) const;
};

}  // namespace KDRMovement
