#pragma once
// A trail behind a moving object as state: how long a point lives, whether new points are laid and
// how often the trail was cleared. Headless: no points are kept.
#include "platform/engine/Component.h"

namespace platform {

class TrailRenderer : public Component {
 public:
  float time = 5;  // seconds a trail point lives
  bool emitting = true;

  void Clear() { ++clearCount_; }
  int clearCount() const { return clearCount_; }

 private:
  int clearCount_ = 0;
};

}  // namespace platform
