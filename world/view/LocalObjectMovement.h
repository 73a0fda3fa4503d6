#pragma once
// Decoration that wanders (a small animal, say): it walks to random points around where it started,
// waits a little at each, and faces the way it walks. One that drifts too far walks straight back.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class LocalObjectMovement : public platform::Component {
 public:
  enum class Direction : int32_t { R = 0, L = 1 };
  // Closer than this (squared) to the target counts as arrived.
  static constexpr float kArrivedSqr = 0.25f;

  platform::Vector3 targetMovement;
  float speed = 0;
  float radius = 5;
  float timeWait = 0;
  float maxTimeWait = 4;
  Direction direction = Direction::R;
  platform::Vector3 lastPosition;
  platform::Vector3 original;
  bool haveIdleAnim = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 RandomOffset() const;
};
