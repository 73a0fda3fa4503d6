/*
 * Toggles the impact holder by flight time and spins objects from angles kept across frames.
 */
#include "appearance/movement/TriggerTJT.h"

#include "appearance/movement/EulerRotation.h"
#include "platform/engine/Time.h"

namespace KDRMovement {

void TriggerTJT::CheckForHit(float time, float duration) {
  if (time >= duration) SetActiveHit(true);
}

void TriggerTJT::SetActiveHit(bool active) {
  // Without canTrigger the holder is neither shown nor hidden.
  if (triggerHolder && canTrigger) triggerHolder->SetActive(active);
}

void RotationTJT::Start() { angles_ = QuaternionToEuler(transform().localRotation); }

void RotationTJT::Update() {
  // Added to the stored angles, since angles read back from a quaternion can jump to an equivalent
  // triple.
  angles_ += dirRotate * platform::Time::deltaTime();
  transform().localRotation = EulerToQuaternion(angles_);
}

}  // namespace KDRMovement
