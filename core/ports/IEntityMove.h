#pragma once
// A projectile mover of the effect movement library (`EntityMove`, appearance/movement/): flies its
// object from `start` to `target` over `duration` seconds and hands it to `onDestroy` once its
// trails and particles have faded.
#include <functional>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"

class IEntityMove {
 public:
  virtual ~IEntityMove() = default;
  virtual void InitMove(platform::Vector3 start, platform::Vector3 target, float duration,
                        std::function<void(platform::GameObject&)> onDestroy) = 0;
};
