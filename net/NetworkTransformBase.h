#pragma once
// The base of networked transforms: which parts of the target are synchronised and interpolated,
// two snapshot buffers sorted by remote time (the server's, filled from the owning client, and the
// client's, filled from the server), and snapshot interpolation over them.
//
// Interpolation runs `BufferTime()` behind the sender's timeline: the client against its estimate of
// the server's clock, the server against its estimate of the owning client's clock. Between two
// snapshots it interpolates; before the first it holds the first, past the newest it holds the newest
// (no extrapolation). Snapshots older than the pair in use are dropped as the timeline passes them.
#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/ReplicationForward.h"

struct TransformSnapshot {
  double remoteTime = 0;  // the sender's clock, adjusted
  double localTime = 0;   // this side's clock when it arrived
  platform::Vector3 position;
  platform::Quaternion rotation;
  platform::Vector3 scale = platform::Vector3::one();

  static TransformSnapshot Interpolate(const TransformSnapshot& from, const TransformSnapshot& to, double t);
};

// Sorted by remote time.
using TransformSnapshotBuffer = std::map<double, TransformSnapshot>;

enum class CoordinateSpace : uint8_t { Local = 0, World = 1 };

class NetworkTransformBase : public platform::NetworkBehaviour {
 public:
  // The object moved; null means this component's own object.
  platform::Ref<platform::GameObject> target;
  bool syncPosition = true;
  bool syncRotation = true;
  bool syncScale = false;
  bool interpolatePosition = true;
  bool interpolateRotation = true;
  bool interpolateScale = true;
  CoordinateSpace coordinateSpace = CoordinateSpace::Local;
  // A sample is sent every this many send intervals (0 counts as 1).
  uint32_t sendIntervalMultiplier = 1;
  bool timelineOffset = false;
  // How many send periods the interpolation runs behind the sender.
  double bufferTimeMultiplier = 2;
  // Snapshots a buffer holds at most; further ones are dropped.
  std::size_t snapshotBufferSizeLimit = 64;

  TransformSnapshotBuffer serverSnapshots;
  TransformSnapshotBuffer clientSnapshots;

  platform::Transform& Target() const;
  // The target's position in the coordinate space, and setting it.
  platform::Vector3 GetPosition() const;
  void SetPosition(platform::Vector3 position);

  uint32_t Multiplier() const { return sendIntervalMultiplier > 0 ? sendIntervalMultiplier : 1; }
  // The server's send interval in seconds (the network manager's send rate).
  static double SendInterval();
  double TimeStampAdjustment() const { return SendInterval() * (Multiplier() - 1); }
  double TimelineOffset() const { return timelineOffset ? SendInterval() * Multiplier() : 0.0; }
  double BufferTime() const { return SendInterval() * Multiplier() * bufferTimeMultiplier; }

  // A snapshot of the target now.
  TransformSnapshot Construct() const;
  // Moves the target to the interpolated snapshot (or the end goal, for parts not interpolated).
  void Apply(const TransformSnapshot& interpolated, const TransformSnapshot& endGoal);
  // Adds a snapshot at `timeStamp`; a missing part repeats the newest buffered one, or the target's
  // current one when the buffer is empty. False when the buffer is full or holds that time already.
  bool AddSnapshot(TransformSnapshotBuffer& buffer, double timeStamp, std::optional<platform::Vector3> position,
                   std::optional<platform::Quaternion> rotation, std::optional<platform::Vector3> scale);
  // Empties both buffers.
  virtual void ResetState();

  // One step of interpolation over `buffer` at `time`: the two snapshots and the fraction between
  // them. False for an empty buffer.
  static bool StepInterpolation(TransformSnapshotBuffer& buffer, double time, TransformSnapshot& from,
                                TransformSnapshot& to, double& t);
  // Steps and applies; nothing for an empty buffer.
  void InterpolateAndApply(TransformSnapshotBuffer& buffer, double time);
  // This side's estimate of the peer's clock now: its last batch's time stamp plus the time since.
  static double RemoteTimeline(const platform::PeerConnection& connection);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
