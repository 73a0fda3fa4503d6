/*
 * Plays back time-stamped transforms as smooth movement. AddSnapshot files each one in a buffer
 * ordered by remote time; InterpolateAndApply has StepInterpolation pick the two around a given
 * time, blends them and lets Apply write the enabled parts to the target. The time passed in must
 * run on the same clock as the buffer's keys, which for a remote sender RemoteTimeline estimates.
 * Enabling and disabling empty both buffers, so playback does not resume from old poses.
 */
#include "net/NetworkTransformBase.h"

#include <cmath>
#include <iterator>

#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/PeerConnection.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Blends the components in a straight line and scales the result back to length 1. The scaling is
// needed because the line cuts inside the unit sphere: halfway between rotations 90 degrees apart
// the length is only about 0.92.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float s = dot < 0 ? -1.0f : 1.0f;  // the shorter way round
  Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
               a.w + (s * b.w - a.w) * t};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Dividing by a length near zero would give useless or non-finite values, so the goal rotation
  // is used as it is.
  if (length < 1e-6f) return b;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

TransformSnapshot TransformSnapshot::Interpolate(const TransformSnapshot& from, const TransformSnapshot& to, double t) {
  // Clamped so that a time outside the pair holds the nearer end: 1.5 counts as 1.
  const float f = static_cast<float>(t < 0 ? 0 : (t > 1 ? 1 : t));
  TransformSnapshot out;
  out.remoteTime = from.remoteTime + (to.remoteTime - from.remoteTime) * f;
  out.localTime = from.localTime + (to.localTime - from.localTime) * f;
  out.position = Vector3::Lerp(from.position, to.position, f);
  out.rotation = Nlerp(from.rotation, to.rotation, f);
  out.scale = Vector3::Lerp(from.scale, to.scale, f);
  return out;
}

platform::Transform& NetworkTransformBase::Target() const {
  if (platform::GameObject* go = target.get()) return go->transform();
  return transform();
}

Vector3 NetworkTransformBase::GetPosition() const {
  return coordinateSpace == CoordinateSpace::World ? Target().position() : Target().localPosition();
}

void NetworkTransformBase::SetPosition(Vector3 position) {
  if (coordinateSpace == CoordinateSpace::World)
    Target().SetPosition(position);
  else
    Target().SetLocalPosition(position);
}

double NetworkTransformBase::SendInterval() {
  if (platform::NetworkServer::active()) return platform::NetworkServer::sendInterval();
  // The rate is checked to be positive before the division; 20 sends a second give 0.05 seconds.
  if (platform::NetworkManager* manager = platform::NetworkManager::Instance(); manager && manager->sendRate > 0)
    return 1.0 / manager->sendRate;
  return platform::NetworkServer::sendInterval();
}

TransformSnapshot NetworkTransformBase::Construct() const {
  TransformSnapshot s;
  s.remoteTime = platform::NetworkTime::localTime();
  s.localTime = s.remoteTime;
  s.position = GetPosition();
  // Rotation and scale are local in either coordinate space; only the position follows
  // coordinateSpace. Apply and AddSnapshot keep to the same rule.
  s.rotation = Target().localRotation;
  s.scale = Target().localScale();
  return s;
}

void NetworkTransformBase::Apply(const TransformSnapshot& interpolated, const TransformSnapshot& endGoal) {
  // A part that is synchronized but not interpolated jumps straight to the later snapshot of the
  // pair.
  if (syncPosition) SetPosition(interpolatePosition ? interpolated.position : endGoal.position);
  if (syncRotation) Target().localRotation = interpolateRotation ? interpolated.rotation : endGoal.rotation;
  if (syncScale) Target().SetLocalScale(interpolateScale ? interpolated.scale : endGoal.scale);
}

bool NetworkTransformBase::AddSnapshot(TransformSnapshotBuffer& buffer, double timeStamp,
                                       std::optional<Vector3> position, std::optional<Quaternion> rotation,
                                       std::optional<Vector3> scale) {
  // A full buffer refuses the new snapshot and keeps the old ones; room appears as
  // StepInterpolation erases those already played.
  if (buffer.size() >= snapshotBufferSizeLimit) return false;
  const TransformSnapshot* newest = buffer.empty() ? nullptr : &buffer.rbegin()->second;
  TransformSnapshot s;
  s.remoteTime = timeStamp;
  s.localTime = platform::NetworkTime::localTime();
  // A part that was not sent is taken from the snapshot with the highest time stamp, or from the
  // current pose when the buffer is empty. A message with only a position thus keeps the last
  // known rotation and scale.
  s.position = position ? *position : (newest ? newest->position : GetPosition());
  s.rotation = rotation ? *rotation : (newest ? newest->rotation : Target().localRotation);
  s.scale = scale ? *scale : (newest ? newest->scale : Target().localScale());
  // A second snapshot with the same time stamp is dropped and reported as false. One that arrives
  // late is sorted into its place.
  return buffer.emplace(timeStamp, s).second;
}

void NetworkTransformBase::ResetState() {
  serverSnapshots.clear();
  clientSnapshots.clear();
}

bool NetworkTransformBase::StepInterpolation(TransformSnapshotBuffer& buffer, double time, TransformSnapshot& from,
                                             TransformSnapshot& to, double& t) {
  if (buffer.empty()) return false;
  // Finds the first snapshot strictly later than the time. With stamps 1.0, 1.1 and 1.2 and time
  // 1.15, next is 1.2 and previous is 1.1; 1.0 is erased and t becomes 0.05 / 0.1 = 0.5.
  auto next = buffer.upper_bound(time);
  if (next == buffer.begin()) {  // the timeline has not reached the first snapshot yet
    from = to = next->second;
    t = 0;
    return true;
  }
  auto previous = std::prev(next);
  // previous itself stays, as the start of the blend. Erasing from the map leaves the iterators to
  // the remaining entries valid, so both can still be used below.
  buffer.erase(buffer.begin(), previous);
  if (next == buffer.end()) {  // past the newest: hold it
    from = to = previous->second;
    t = 0;
    return true;
  }
  from = previous->second;
  to = next->second;
  const double span = to.remoteTime - from.remoteTime;
  t = span > 0 ? (time - from.remoteTime) / span : 1.0;
  return true;
}

void NetworkTransformBase::InterpolateAndApply(TransformSnapshotBuffer& buffer, double time) {
  TransformSnapshot from, to;
  double t = 0;
  if (!StepInterpolation(buffer, time, from, to, t)) return;
  Apply(TransformSnapshot::Interpolate(from, to, t), to);
}

double NetworkTransformBase::RemoteTimeline(const platform::PeerConnection& connection) {
  // Advances the sender's last time stamp by the local time since it arrived: a stamp of 50.0
  // received at local time 12.0 gives 50.25 at 12.25. The two clocks need not agree, since only a
  // local difference is added.
  return connection.remoteTimeStamp() + (platform::NetworkTime::localTime() - connection.lastMessageTime());
}

void NetworkTransformBase::OnEnable() { ResetState(); }
void NetworkTransformBase::OnDisable() { ResetState(); }
