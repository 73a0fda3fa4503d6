#pragma once
// Decoration that switches its object on only while the camera is within `distance` of it. The
// checker registers with the distance manager when it starts, in the zone of the position it has
// then, and leaves it when destroyed; the map view's visibility refresh does the switching.
#include "platform/engine/Component.h"

class DistanceChecker : public platform::Component {
 public:
  float distance = 0;       // world units
  bool drawGizmoz = false;  // an editor aid

 protected:
  void Start() override;
  void OnDestroy() override;
};
