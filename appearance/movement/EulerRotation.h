#pragma once
// Euler angles (degrees, applied about z, then x, then y) to a rotation and back.
#include "platform/engine/Vector.h"

namespace KDRMovement {

platform::Quaternion EulerToQuaternion(platform::Vector3 degrees);
// Angles each within [0, 360).
platform::Vector3 QuaternionToEuler(platform::Quaternion q);
// The z angle (degrees) of a direction in the x-y plane; 0 for the zero vector.
float ZAngleOf(platform::Vector3 direction);

}  // namespace KDRMovement
