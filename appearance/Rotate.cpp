/*
 * Takes the starting rotation as Euler angles once, so x and z keep their values while y grows.
 */
#include "appearance/Rotate.h"

#include "appearance/movement/EulerRotation.h"
#include "platform/engine/Time.h"

void Rotate::Start() { angle = KDRMovement::QuaternionToEuler(transform().localRotation); }

void Rotate::Update() {
  angle.y += 100 * platform::Time::deltaTime();
  transform().localRotation = KDRMovement::EulerToQuaternion(angle);
}
