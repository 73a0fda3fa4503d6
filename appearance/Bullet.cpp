/*
 * Aims once at where the target stands, then flies straight on that heading until its time runs
 * out; a target that moves afterwards is not followed.
 */
#include "appearance/Bullet.h"

#include <algorithm>

#include "appearance/movement/EulerRotation.h"
#include "platform/engine/Time.h"
#include "platform/media/EffectPools.h"

void Bullet::Set(platform::GameObject* targetObject, float maxDuration) {
  if (!targetObject) return;
  target = targetObject;
  duration = maxDuration;
  hitPosition = targetObject->transform().position();
  platform::Vector3 from = transform().position();
  platform::Vector3 d = hitPosition - from;
  float planar = platform::Vector2(d.x, d.y).magnitude();
  // A zero or negative time would divide by nothing: the floor speed holds then.
  currentSpeed = duration > 0 ? std::max(kMinSpeed, planar / duration) : kMinSpeed;
  float length = d.magnitude();
  // Standing on the target leaves no heading, so the bullet stays in place until its time ends.
  direction = length > 1e-5f ? d / length : platform::Vector3::zero();
  transform().localRotation = platform::Quaternion::EulerZ(KDRMovement::ZAngleOf(direction));
}

void Bullet::Update() {
  float dt = platform::Time::deltaTime();
  duration -= dt;
  if (duration <= 0) {
    platform::EffectPools::Return(poolName, &gameObject());
    return;
  }
  transform().SetPosition(transform().position() + direction * (currentSpeed * dt));
}
