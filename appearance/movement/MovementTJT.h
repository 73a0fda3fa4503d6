#pragma once
// Landing without flight time: a move of duration 0 or less is placed at its target.
#include "platform/engine/Component.h"

namespace KDRMovement {

class MovementTJT : public platform::Component {
 public:
  void OnUpdate(float duration, platform::Vector3 target);
};

}  // namespace KDRMovement
