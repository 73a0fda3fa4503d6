#pragma once
// Spins its object about the y axis at 100 degrees a second.
#include "platform/engine/Component.h"

class Rotate : public platform::Component {
 public:
  platform::Vector3 angle;  // Euler angles, degrees

 protected:
  void Start() override;
  void Update() override;
};
