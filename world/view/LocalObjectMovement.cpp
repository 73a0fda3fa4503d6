/*
 * Each frame either steps towards the target or, once near it, counts the wait and then picks the
 * next target. The facing is worked out last, from the distance really covered since the previous
 * frame. Start records the home position that limits the wandering.
 */
#include "world/view/LocalObjectMovement.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

using platform::Vector3;

namespace {

constexpr float kNoMove = 0.00001f;
// Half a turn about the vertical axis: the sprite looks the other way.
constexpr platform::Quaternion kFacingRight{0, 1, 0, 0};

}  // namespace

// The offset lies in a square, not a circle: with a radius of 5 a corner is about 7.07 away.
Vector3 LocalObjectMovement::RandomOffset() const {
  const float x = platform::Random::Range(-radius, radius);
  const float y = platform::Random::Range(-radius, radius);
  return {x, y, 0};
}

void LocalObjectMovement::Start() {
  original = transform().position();
  targetMovement = original + RandomOffset();
}

void LocalObjectMovement::Update() {
  platform::Transform& t = transform();
  const float dt = platform::Time::deltaTime();
  const Vector3 position = t.position();
  const Vector3 toTarget = targetMovement - position;
  if (toTarget.sqrMagnitude() < kArrivedSqr) {
    if (timeWait > maxTimeWait) {
      maxTimeWait = haveIdleAnim ? 0.0f : static_cast<float>(platform::Random::Range(0, 4));
      timeWait = 0;
      // The new target is measured from the present position, so repeated picks could drift
      // outwards; the check against `original` stops that.
      targetMovement = position + RandomOffset();
      if (Vector3::Distance(targetMovement, original) > radius + 2) targetMovement = original;
    } else {
      timeWait += dt;
    }
  } else {
    const float distance = toTarget.magnitude();
    if (distance > kNoMove) t.SetPosition(position + toTarget / distance * (speed * dt));
  }

  const Vector3 moved = t.position() - lastPosition;
  const float length = moved.magnitude();
  // Standing still or moving straight up or down gives 0, which keeps the last facing.
  const float dx = length > kNoMove ? moved.x / length : 0.0f;
  if (dx > 0)
    direction = Direction::R;
  else if (dx < 0)
    direction = Direction::L;
  t.localRotation = direction == Direction::R ? kFacingRight : platform::Quaternion::identity();
  lastPosition = t.position();
}
