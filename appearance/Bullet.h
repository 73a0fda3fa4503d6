#pragma once
#include <string>

#include "platform/engine/Component.h"

// Flies its object along a line towards a target for a fixed time, at least 7 units a second, then
// hands it back to its pool; it does not stop at the hit point.
class Bullet : public platform::Component {
 public:
  static constexpr float kMinSpeed = 7;

  std::string poolName;
  float currentSpeed = 1;
  float duration = 0;  // seconds left
  platform::Ref<platform::GameObject> target;
  platform::Vector3 hitPosition;
  platform::Vector3 direction;

  // Null target: nothing is set.
  void Set(platform::GameObject* targetObject, float maxDuration);

 protected:
  void Update() override;
};
