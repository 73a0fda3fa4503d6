/*
 * Samples the target's position, sends it when it has moved, and plays back what the other side
 * sent. LateUpdate drives sending: the send clock must come due, SampleForSend decides whether
 * anything goes out, and AfterSend records what was sent. A position from the owner is limited on
 * the server, then both buffered there and relayed to observers. Received positions become
 * snapshots stamped with the sender's time, and Update interpolates over them. Rotation and scale
 * travel only in the spawn state.
 */
#include "net/NetworkTransformStripped.h"

#include <algorithm>
#include <cmath>

#include "data/ports/IWorld.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"

using platform::Vector2;
using platform::Vector3;

namespace {

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(platform::Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

NetworkTransformStripped::NetworkTransformStripped() {
  syncRotation = false;
  syncScale = false;
  // A static local runs this once per process, however many objects are constructed.
  static const bool registered = [] {
    platform::RemoteProcedureCalls::RegisterCommand(kCmdClientToServerSync,
                                                    &NetworkTransformStripped::UserCode_CmdClientToServerSync, true);
    platform::RemoteProcedureCalls::RegisterRpc(kRpcServerToClientSync,
                                                &NetworkTransformStripped::UserCode_RpcServerToClientSync);
    return true;
  }();
  (void)registered;
}

// The same test picks the side that samples and keeps that side from playing back the relayed copy
// of its own movement.
bool NetworkTransformStripped::OwnsClientToServer() const {
  return isClient() && isOwned() && syncDirection == platform::SyncDirection::ClientToServer;
}

// ---- sending ----

void NetworkTransformStripped::CheckLastSendTime() {
  // The counter stays at the multiplier after the call that reached it, so it is cleared on the
  // next call; otherwise the broadcasts would go out every frame.
  if (sendIntervalCounter == Multiplier()) sendIntervalCounter = 0;
  const double now = platform::NetworkTime::localTime();
  const double interval = SendInterval();
  if (now >= lastSendIntervalTime + interval) {
    ++sendIntervalCounter;
    // Rounds down to a multiple of the interval so late frames don't push the schedule back: with
    // an interval of 0.5, a call at 1.2 stores 1.0 and the next falls due at 1.5, not 1.7. A zero
    // interval skips the division.
    lastSendIntervalTime = interval > 0 ? interval * std::floor(now / interval) : now;
  }
}

bool NetworkTransformStripped::CompareSnapshots(const TransformSnapshot& currentSnapshot) {
  const Vector3 d = lastSnapshot.position - currentSnapshot.position;
  // Compares squares, which avoids a root. A move of exactly the sensitivity counts as unchanged.
  positionChanged = d.x * d.x + d.y * d.y + d.z * d.z > positionSensitivity * positionSensitivity;
  return !positionChanged;
}

bool NetworkTransformStripped::SampleForSend(TransformSnapshot& current) {
  current = Construct();
  cachedSnapshotComparison = CompareSnapshots(current);
  // Only a repeat of the unchanged message is held back. With onlySyncOnChange off, a still object
  // keeps sending messages without a position.
  return !(cachedSnapshotComparison && hasSentUnchangedPosition && onlySyncOnChange);
}

void NetworkTransformStripped::AfterSend(const TransformSnapshot& current) {
  if (cachedSnapshotComparison) {
    hasSentUnchangedPosition = true;
  } else {
    hasSentUnchangedPosition = false;
    // Replaced only after a real change, so slow drift adds up: at 0.004 per sample and a
    // sensitivity of 0.01, the third sample is 0.012 away and is sent.
    lastSnapshot = current;
  }
}

void NetworkTransformStripped::ServerBroadcast() {
  CheckLastSendTime();
  if (sendIntervalCounter != Multiplier()) return;
  // One server or one client per engine context: the server samples server-to-client objects only.
  if (syncDirection != platform::SyncDirection::ServerToClient) return;
  TransformSnapshot current;
  if (!SampleForSend(current)) return;
  // positionChanged was set by SampleForSend just above, so the sample must come first.
  RpcServerToClientSync(syncPosition && positionChanged ? std::optional<Vector2>(Vector2(current.position))
                                                        : std::nullopt);
  AfterSend(current);
}

void NetworkTransformStripped::ClientBroadcast() {
  if (!platform::NetworkClient::ready()) return;
  CheckLastSendTime();
  if (sendIntervalCounter != Multiplier()) return;
  TransformSnapshot current;
  if (!SampleForSend(current)) return;
  CmdClientToServerSync(syncPosition && positionChanged
                            ? std::optional<Vector3>(Vector3(current.position.x, current.position.y, 0))
                            : std::nullopt);
  AfterSend(current);
}

void NetworkTransformStripped::CmdClientToServerSync(std::optional<Vector3> position) {
  SendCommand(kCmdClientToServerSync, kCmdClientToServerSyncHash, platform::Channels::Unreliable, true, position);
}

void NetworkTransformStripped::RpcServerToClientSync(std::optional<Vector2> position) {
  SendRpc(kRpcServerToClientSync, kRpcServerToClientSyncHash, platform::Channels::Unreliable, true, position);
}

// ---- receiving ----

Vector2 NetworkTransformStripped::LimitClientPosition(Vector2 wanted) {
  // Measures from the last accepted position, not the target, which trails behind it by the
  // interpolation delay.
  const Vector2 from = hasAcceptedPosition_ ? lastAcceptedPosition_ : Vector2(GetPosition());
  const double now = platform::NetworkTime::localTime();
  Vector2 result = wanted;
  if (const IMovementSpeedLimit* limit = gameObject().GetComponent<IMovementSpeedLimit>()) {
    const float raw = limit->MaxMoveSpeed();
    // A speed that is not finite or not positive becomes zero, which leaves no budget and holds
    // the object where it is.
    const float speed = std::isfinite(raw) && raw > 0 ? raw : 0.0f;
    const float cap = speed * kMovementBudgetSeconds;
    if (!hasAcceptedPosition_) {
      movementBudget_ = cap;
    } else {
      const double elapsed = std::max(0.0, now - lastBudgetTime_);
      // Budget refills with time up to one second of movement. At speed 5, a first step of 2
      // leaves 3; after 0.2 seconds it is 4, so a step of 6 is cut to 4 and leaves 0.
      movementBudget_ = static_cast<float>(std::min<double>(cap, movementBudget_ + speed * elapsed));
    }
    const Vector2 step = wanted - from;
    const float distance = step.magnitude();
    // The budget is never negative, so distance is above zero whenever this divides.
    if (distance > movementBudget_) result = from + step / distance * movementBudget_;
    movementBudget_ -= std::min(distance, movementBudget_);
  }
  platform::Rect bounds;
  using KDR::DataModels::BaseModels::IWorld;
  if (const IWorld* world = platform::Service<IWorld>::Get(); world && world->TryGetWorldBounds(bounds)) {
    result.x = std::max(bounds.xMin(), std::min(bounds.xMax(), result.x));
    result.y = std::max(bounds.yMin(), std::min(bounds.yMax(), result.y));
  }
  hasAcceptedPosition_ = true;
  // Stores the result after both limits, so the next step starts from where the object was really
  // allowed to go.
  lastAcceptedPosition_ = result;
  lastBudgetTime_ = now;
  return result;
}

void NetworkTransformStripped::UserCode_CmdClientToServerSync(std::optional<Vector3> position) {
  if (syncDirection != platform::SyncDirection::ClientToServer) return;
  std::optional<Vector2> accepted;
  if (position) {
    if (!IsFinite(*position)) {
      platform::Debug::LogWarning("[NetworkTransformStripped] " + name() +
                                  ": a position that is not a number from its owner; dropped");
      // Drops the whole message before it can reach the movement budget, the buffer or the
      // observers.
      return;
    }
    accepted = LimitClientPosition(Vector2(*position));
  }
  OnClientToServerSync(accepted ? std::optional<Vector3>(Vector3(*accepted)) : std::nullopt);
  // Relays the limited position, not the requested one, so observers follow what the server
  // buffered. An empty position is relayed too.
  RpcServerToClientSync(accepted);
}

void NetworkTransformStripped::OnClientToServerSync(std::optional<Vector3> position) {
  if (syncDirection != platform::SyncDirection::ClientToServer) return;
  platform::RemoteClient* owner = connectionToClient();
  if (!owner) return;
  if (serverSnapshots.size() >= snapshotBufferSizeLimit) return;
  const double timeStamp = owner->remoteTimeStamp();
  // After a long silence the old snapshots are discarded, so new movement is not interpolated from
  // before the pause. With a send interval of 0.05, a multiplier of 1 and no timeline offset, that
  // is a gap above 0.15 seconds.
  if (onlySyncOnChange && !serverSnapshots.empty() &&
      serverSnapshots.rbegin()->second.remoteTime + bufferResetMultiplier * Multiplier() * SendInterval() < timeStamp)
    ResetState();
  AddSnapshot(serverSnapshots, timeStamp + TimeStampAdjustment() + TimelineOffset(), position, std::nullopt,
              std::nullopt);
  // Update puts itself to sleep on an empty server buffer, so a new snapshot has to wake it.
  WakeUpdate();
}

void NetworkTransformStripped::UserCode_RpcServerToClientSync(std::optional<Vector2> position) {
  if (position && !IsFinite(*position)) {
    platform::Debug::LogWarning("[NetworkTransformStripped] " + name() +
                                ": a position that is not a number from the server; dropped");
    return;
  }
  OnServerToClientSync(position);
}

void NetworkTransformStripped::OnServerToClientSync(std::optional<Vector2> position) {
  // Update repeats these conditions before playing, so a change here belongs there as well.
  if (isServer() || OwnsClientToServer() || (!applyToOwner && (isOwned() || isLocalPlayer()))) return;
  platform::ConnectionToServer* connection = platform::NetworkClient::connection();
  if (!connection) return;
  const double timeStamp = connection->remoteTimeStamp();
  if (onlySyncOnChange && !clientSnapshots.empty() &&
      clientSnapshots.rbegin()->second.remoteTime + bufferResetMultiplier * Multiplier() * SendInterval() < timeStamp)
    ResetState();
  AddSnapshot(clientSnapshots, timeStamp + TimeStampAdjustment() + TimelineOffset(),
              position ? std::optional<Vector3>(Vector3(position->x, position->y, 0)) : std::nullopt, std::nullopt,
              std::nullopt);
}

// ---- state and frames ----

void NetworkTransformStripped::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  if (!initialState) return;
  // No flags are written, so both sides need the same sync settings and OnDeserialize must read in
  // this order.
  if (syncPosition) writer.Write(GetPosition());
  if (syncRotation) writer.Write(Target().localRotation);
  if (syncScale) writer.Write(Target().localScale());
}

void NetworkTransformStripped::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  if (!initialState) return;
  if (syncPosition) {
    const auto position = reader.Read<Vector3>();
    // The value is read before it is checked, so a rejected one still leaves the reader at the
    // next field.
    if (IsFinite(position)) SetPosition(position);
  }
  if (syncRotation) {
    const auto rotation = reader.Read<platform::Quaternion>();
    if (IsFinite(rotation)) Target().localRotation = rotation;
  }
  if (syncScale) {
    const auto scale = reader.Read<Vector3>();
    if (IsFinite(scale)) Target().SetLocalScale(scale);
  }
}

// The next position from an owner is then measured from the target's current place with a full
// budget.
void NetworkTransformStripped::OnStartServer() { hasAcceptedPosition_ = false; }

void NetworkTransformStripped::Update() {
  if (isServer()) {
    // The server only plays what the owner sent: with nothing sent, the frame sleeps until it is.
    if (serverSnapshots.empty()) {
      SleepUpdate();
      return;
    }
    platform::RemoteClient* owner = connectionToClient();
    if (syncDirection == platform::SyncDirection::ClientToServer && owner)
      InterpolateAndApply(serverSnapshots, RemoteTimeline(*owner) - BufferTime());
  } else if (isClient() && !OwnsClientToServer() && !clientSnapshots.empty() &&
             (applyToOwner || !(isOwned() || isLocalPlayer()))) {
    // The delay keeps playback behind the newest snapshot, leaving a pair to interpolate between.
    InterpolateAndApply(clientSnapshots, platform::NetworkTime::time() - BufferTime());
  }
}

void NetworkTransformStripped::LateUpdate() {
  if (isServer())
    ServerBroadcast();
  else if (OwnsClientToServer())
    ClientBroadcast();
}
