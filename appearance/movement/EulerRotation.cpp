/*
 * Converts between Euler angles in degrees and quaternions. Both directions assume the product y *
 * x * z, so a change to the order in one needs the matching change in the other.
 */
#include "appearance/movement/EulerRotation.h"

#include <cmath>

namespace KDRMovement {

namespace {
constexpr float kEulerDegToRad = 3.14159265358979f / 180.0f;
constexpr float kEulerRadToDeg = 180.0f / 3.14159265358979f;

// Hamilton product a * b, which applies b first and then a; the order of the arguments matters.
platform::Quaternion QuaternionProduct(platform::Quaternion a, platform::Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float WrapDegrees360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which would fall outside the
  // half-open range.
  if (r >= 360.0f) r = 0;
  return r;
}
}  // namespace

platform::Quaternion EulerToQuaternion(platform::Vector3 d) {
  float hx = d.x * kEulerDegToRad * 0.5f, hy = d.y * kEulerDegToRad * 0.5f, hz = d.z * kEulerDegToRad * 0.5f;
  platform::Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  platform::Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  platform::Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  return QuaternionProduct(QuaternionProduct(qy, qx), qz);
}

platform::Vector3 QuaternionToEuler(platform::Quaternion q) {
  // Inverse of y * x * z: pitch from the y-z element, then yaw and roll.
  float sinX = 2 * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine slightly past 1 or -1, where asin returns NaN.
  sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
  float x = std::asin(sinX);
  float y = 0, z = 0;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    z = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
  } else {
    // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
    // apart, so roll stays 0 and yaw carries both. Pitch 90, yaw 50, roll 20 comes back as 90, 30,
    // 0.
    y = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
  }
  return {WrapDegrees360(x * kEulerRadToDeg), WrapDegrees360(y * kEulerRadToDeg), WrapDegrees360(z * kEulerRadToDeg)};
}

// The result lies between -180 and 180 and is not wrapped: (0, -1) gives -90.
float ZAngleOf(platform::Vector3 direction) { return std::atan2(direction.y, direction.x) * kEulerRadToDeg; }

}  // namespace KDRMovement
