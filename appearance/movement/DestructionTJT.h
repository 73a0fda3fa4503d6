#pragma once
// Hands a projectile back once its flight and its slowest fade are over.
#include <functional>

#include "platform/engine/Component.h"

namespace KDRMovement {

class EntityMove;

class DestructionTJT : public platform::Component {
 public:
  std::function<void(EntityMove&)> onDestroy;
  float duration = 0;

  void Init(std::function<void(EntityMove&)> handler, float totalTime);
  // Once `time` passes `duration`, calls the handler with the object's mover, every frame until the
  // object is gone.
  void OnUpdate(float time);
};

}  // namespace KDRMovement
