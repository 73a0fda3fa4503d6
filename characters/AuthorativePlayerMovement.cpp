/*
 * Runs both ends of player movement from one Update: the server half steps the transform and sends
 * snapshots, the owner half reads the stick, sends inputs and moves a predicted copy. Stick input
 * goes from ClientOwnerUpdate through the commands to ServerReceiveInput and comes back as a
 * snapshot to ReconcileWithServerSnapshot. The latestServer fields serve both halves: the server
 * writes them from inputs and its transform, the owner from snapshots. A stop opens a short grace
 * in which the displayed body is held still while the prediction settles underneath. Sequence
 * numbers on inputs and snapshots tie it together, so they must rise before each send and be
 * recorded after it.
 */
#include "characters/AuthorativePlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "characters/JoystickReader.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "world/view/MapManager.h"

using platform::Vector2;

namespace {

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Cells are centred on whole coordinates, so x = 1.6 and x = 2.4 both belong to cell 2.
platform::Vector2Int CellOf(Vector2 p) { return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)}; }

}  // namespace

// Each constructor calls this, and the once flag lets only the first call in the process register
// the handlers.
void AuthorativePlayerMovement::RegisterCalls() {
  static std::once_flag once;
  std::call_once(once, [] {
    using RPC = platform::RemoteProcedureCalls;
    RPC::RegisterCommand(kCmdSetMoveInput, &AuthorativePlayerMovement::UserCode_CmdSetMoveInput, true);
    RPC::RegisterCommand(kCmdSetMoveInputReliable, &AuthorativePlayerMovement::UserCode_CmdSetMoveInputReliable, true);
    RPC::RegisterTargetRpc(kTargetReceiveOwnerServerSnapshot,
                           &AuthorativePlayerMovement::UserCode_TargetReceiveOwnerServerSnapshot);
  });
}

AuthorativePlayerMovement::AuthorativePlayerMovement() {
  RegisterCalls();
  // Room for 128 frames up front; the list may reach MaxPredictedMoveFrames (180), so a long wait
  // for an acknowledgement can still make it grow.
  predictedMoveFrames.reserve(128);
}

void AuthorativePlayerMovement::Awake() { playerBehavior = GetComponent<PlayerBehavior>(); }

void AuthorativePlayerMovement::Update() {
  const float dt = platform::Time::deltaTime();
  // Where one process is both server and owner, the server step comes first, so the client half
  // sees this frame's authoritative position.
  if (isServer()) ServerUpdate(dt);
  if (isClient() && isLocalPlayer() && playerBehavior && !playerBehavior->isWatchingAd.Value()) ClientOwnerUpdate(dt);
}

// ---- remote calls ----

void AuthorativePlayerMovement::CmdSetMoveInput(Vector2 inputDirection, int32_t inputSequence) {
  SendCommand(kCmdSetMoveInput, platform::Fnv1a32(kCmdSetMoveInput), kUnreliableChannel, true, inputDirection,
              inputSequence);
}

void AuthorativePlayerMovement::CmdSetMoveInputReliable(Vector2 inputDirection, int32_t inputSequence) {
  SendCommand(kCmdSetMoveInputReliable, platform::Fnv1a32(kCmdSetMoveInputReliable), kReliableChannel, true,
              inputDirection, inputSequence);
}

void AuthorativePlayerMovement::TargetReceiveOwnerServerSnapshot(platform::RemoteClient* target, Vector2 position,
                                                                 Vector2 inputDirection, int32_t snapshotSequence,
                                                                 int32_t ackInputSequence) {
  // Sent for every player several times a second: the name's hash is worked out once.
  static constexpr uint32_t kHash = platform::Fnv1a32(kTargetReceiveOwnerServerSnapshot);
  SendTargetRpc(target, kTargetReceiveOwnerServerSnapshot, kHash, kUnreliableChannel, position, inputDirection,
                snapshotSequence, ackInputSequence);
}

// Both commands end in ServerReceiveInput, which tells a second copy of an input by its sequence
// number, so it does not matter which channel delivers first.
void AuthorativePlayerMovement::UserCode_CmdSetMoveInput(Vector2 inputDirection, int32_t inputSequence) {
  ServerReceiveInput(inputDirection, inputSequence);
}

void AuthorativePlayerMovement::UserCode_CmdSetMoveInputReliable(Vector2 inputDirection, int32_t inputSequence) {
  ServerReceiveInput(inputDirection, inputSequence);
}

void AuthorativePlayerMovement::UserCode_TargetReceiveOwnerServerSnapshot(platform::RemoteClient*, Vector2 position,
                                                                          Vector2 inputDirection,
                                                                          int32_t snapshotSequence,
                                                                          int32_t ackInputSequence) {
  if (!isLocalPlayer()) return;
  // The unreliable channel may deliver out of order; an older snapshot would pull the player back
  // to a place already left.
  if (snapshotSequence < latestOwnerSnapshotSequence) return;
  // A server never sends a position that is not a number; a corrupted one is dropped, not shown.
  if (!IsFinite(position) || !IsFinite(inputDirection)) return;
  latestOwnerSnapshotSequence = snapshotSequence;
  // The position and input are stored before reconciling, because the checks reached from
  // ReconcileWithServerSnapshot compare against latestServerPosition.
  latestServerPosition = position;
  latestServerInput = inputDirection;
  hasServerPosition = true;
  ReconcileWithServerSnapshot(position, ackInputSequence);
}

// ---- server ----

void AuthorativePlayerMovement::ServerReceiveInput(Vector2 inputDirection, int32_t inputSequence) {
  if (inputSequence <= latestServerInputSequence) return;  // older, or the other channel's copy
  // Tested before the sequence is taken over, so a dropped input does not use up its number.
  if (!IsFinite(inputDirection)) {
    platform::Debug::LogWarning("[AuthorativePlayerMovement] an input that is not a number was dropped");
    return;
  }
  latestServerInputSequence = inputSequence;
  latestServerInput = ClampInputMagnitude(inputDirection);
}

// While any of these conditions fails the last input is kept but not applied; in auto mode the
// stick input therefore has no say in the position.
bool AuthorativePlayerMovement::ShouldServerSimulate() const {
  return playerBehavior && !playerBehavior->IsAutoMode() && playerBehavior->isActive &&
         !playerBehavior->isWatchingAd.Value() && playerBehavior->GetHealth() > 0 && !lockMovement;
}

void AuthorativePlayerMovement::ServerUpdate(float dt) {
  // The last input stays in force on every frame until a newer one replaces it, so a player whose
  // stop never arrived would walk on. The deadzone is compared with a squared length: 0.0001 means
  // a stick length of 0.01.
  if (ShouldServerSimulate() && latestServerInput.sqrMagnitude() > inputDeadzone) {
    const platform::Vector3 at = transform().position();
    const Vector2 from{at.x, at.y};
    const float speed = std::max(playerBehavior->speed.Value(), 0.0f);
    const Vector2 to = playerBehavior->ValidateMovement(from, from + latestServerInput * (speed * dt));
    transform().SetPosition({to.x, to.y, at.z});
  }
  // A rate of 0 or less (a template's choice) sends no periodic snapshots.
  if (!(serverOwnerSnapshotRate > 0)) return;
  serverOwnerSnapshotAccumulator += dt;
  const float period = 1.0f / serverOwnerSnapshotRate;
  if (serverOwnerSnapshotAccumulator >= period) {
    // Keeps the remainder but sends at most one snapshot per frame. At a rate of 20 the period is
    // 0.05 s: an accumulator of 0.12 sends once and leaves 0.02, so a slow frame causes no burst.
    serverOwnerSnapshotAccumulator = std::fmod(serverOwnerSnapshotAccumulator, period);
    SendSnapshot();
  }
}

void AuthorativePlayerMovement::SendSnapshot() {
  // Without a client connection the sequence does not advance either.
  if (!connectionToClient()) return;
  const platform::Vector3 at = transform().position();
  ++serverOwnerSnapshotSequence;
  latestServerPosition = {at.x, at.y};
  hasServerPosition = true;
  // The last argument is the newest input the server has accepted; the owner uses it to decide
  // which predicted frames to forget.
  TargetReceiveOwnerServerSnapshot(nullptr, latestServerPosition, latestServerInput, serverOwnerSnapshotSequence,
                                   latestServerInputSequence);
}

// Forgets all movement history and takes the given point as the new truth. It does not move the
// transform, so the caller does that first, as SetPosition does.
void AuthorativePlayerMovement::SnapServerState(Vector2 position) {
  if (!platform::GuardServer("System.Void AuthorativePlayerMovement::SnapServerState(Vector2)")) return;
  // Back to 0, so that any input numbered 1 or more is accepted; the owner's own counter keeps
  // rising across a snap.
  latestServerInputSequence = 0;
  hasServerPosition = hasRenderState = true;
  latestServerPosition = predictedRenderPosition = position;
  wasMovingInputLastFrame = false;
  latestServerInput = {};
  clientSendAccumulator = 0;
  ClearStopGrace();
  autoMoveHandoffActive = false;
  predictedMoveFrames.clear();
  serverOwnerSnapshotSequence = 0;
  serverOwnerSnapshotAccumulator = 0;
}

void AuthorativePlayerMovement::SetPosition(platform::Vector3 position, int32_t) {
  if (!platform::GuardServer("System.Void AuthorativePlayerMovement::SetPosition(Vector3,System.Int32)")) return;
  transform().SetPosition(position);
  SnapServerState({position.x, position.y});
}

// Lighter than SnapServerState: the input is cleared so that the player does not walk on from it,
// but the input sequence is kept, so late copies of earlier inputs are still refused.
void AuthorativePlayerMovement::PrepareServerAutoMoveHandoff(Vector2 position) {
  if (!platform::GuardServer("System.Void AuthorativePlayerMovement::PrepareServerAutoMoveHandoff(Vector2)")) return;
  latestServerPosition = position;
  hasServerPosition = true;
  latestServerInput = {};
  serverOwnerSnapshotAccumulator = 0;
}

// ---- owner ----

Vector2 AuthorativePlayerMovement::ClampInputMagnitude(Vector2 input) {
  const float sqr = input.sqrMagnitude();
  // Written as a negation so that a NaN also enters the branch, where the length test turns it
  // into zero, as it does for a square that overflows to infinity. (3, 4) becomes (0.6, 0.8),
  // while (0.3, 0) passes unchanged and keeps its slower pace.
  if (!(sqr <= 1)) {
    const float length = std::sqrt(sqr);
    return length > 0.00001f && std::isfinite(length) ? input / length : Vector2{};
  }
  return input;
}

Vector2 AuthorativePlayerMovement::ReadJoystickInput() const { return JoystickReader::Read(); }

// On the owner the second half reflects the last snapshot, so this can stay true for a moment
// after the stick is released, until a snapshot with zero input arrives.
bool AuthorativePlayerMovement::IsMoving() const {
  return wasMovingInputLastFrame || latestServerInput.sqrMagnitude() > inputDeadzone;
}

void AuthorativePlayerMovement::SendMoveInput(Vector2 inputDirection, bool alsoSendReliable) {
  ++clientInputSequence;
  CmdSetMoveInput(inputDirection, clientInputSequence);
  // The copy carries the same number on purpose: the server applies whichever arrives first and
  // drops the other. A new number would make it a separate input.
  if (alsoSendReliable) CmdSetMoveInputReliable(inputDirection, clientInputSequence);
}

void AuthorativePlayerMovement::SetExternalInput(Vector2 input) {
  if (lockMovement) return;
  ++clientInputSequence;
  // Sent once; the next periodic send of ClientOwnerUpdate has a higher number and replaces it on
  // the server.
  CmdSetMoveInput(ClampInputMagnitude(input), clientInputSequence);
}

void AuthorativePlayerMovement::SendStop() {
  // The stop also goes over the reliable channel because the early returns in ClientOwnerUpdate
  // skip the periodic sends, so no later message would make up for a lost one.
  SendMoveInput({}, true);
  clientSendAccumulator = 0;
  BeginStopGrace();
}

void AuthorativePlayerMovement::StopClientInputIfNeeded() {
  // Clearing the flag below makes repeated calls send just one stop, which lets ClientOwnerUpdate
  // call this on every blocked frame.
  if (!wasMovingInputLastFrame) return;
  SendStop();
  wasMovingInputLastFrame = false;
}

// Unlike StopClientInputIfNeeded, this sends the stop even when the owner was not moving in the
// last frame.
void AuthorativePlayerMovement::StopInput() {
  if (!isClient() || !isLocalPlayer()) return;
  SendMoveInput({}, true);
  wasMovingInputLastFrame = false;
  clientSendAccumulator = 0;
  BeginStopGrace();
}

void AuthorativePlayerMovement::StopDirection(std::string_view clientToken) {
  const ISession* session = platform::Service<ISession>::Get();
  if (session && session->IsCorrectClientToken(clientToken)) StopInput();
}

void AuthorativePlayerMovement::OnAutoModeSessionStarted() { manualAutoStopRequested = manualAutoStopArmed = false; }
void AuthorativePlayerMovement::OnAutoModeSessionStopped() { manualAutoStopRequested = manualAutoStopArmed = false; }

void AuthorativePlayerMovement::ResetCheck() {
  Vector2 at;
  if (playerBehavior) {
    const platform::Vector3 p = playerBehavior->transform().position();
    at = {p.x, p.y};
  }
  latestServerPosition = predictedRenderPosition = at;
  hasServerPosition = hasRenderState = true;
}

void AuthorativePlayerMovement::TryRequestManualAutoStop() {
  ISession* session = platform::Service<ISession>::Get();
  if (!session) return;
  const Vector2 stick = ReadJoystickInput();
  // The stick must be seen at rest once before a push counts, so a stick still held when auto mode
  // begins does not cancel it. The limit is squared: 0.01 is a length of 0.1. Rest arms, the next
  // push asks for one stop, further frames of that push do nothing, and release allows another
  // request.
  if (stick.sqrMagnitude() <= ManualAutoStopInputDeadzoneSqr) {
    manualAutoStopRequested = false;
    manualAutoStopArmed = true;
  } else if (manualAutoStopArmed && !manualAutoStopRequested) {
    manualAutoStopRequested = true;
    session->StopGoTo(session->GetClientToken());
  }
}

void AuthorativePlayerMovement::ClientOwnerUpdate(float dt) {
  if (playerBehavior && playerBehavior->IsAutoMode()) {
    TryRequestManualAutoStop();
    // The server should not be left with a walking input while auto mode drives the player;
    // nothing is predicted or displayed from here during that time.
    StopClientInputIfNeeded();
    return;
  }
  manualAutoStopRequested = manualAutoStopArmed = false;
  if (!playerBehavior || !playerBehavior->isActive || playerBehavior->GetHealth() <= 0 || lockMovement) {
    StopClientInputIfNeeded();
    return;
  }
  Vector2 input = ClampInputMagnitude(ReadJoystickInput());
  const float m = input.sqrMagnitude();
  bool moving = m > inputDeadzone;
  if (moving) autoMoveHandoffActive = false;
  // Ticked before the test below, so input counts again in the very frame in which the grace runs
  // out.
  TickStopGrace(dt);
  if (IsInStopGrace()) {
    // Within the grace only a firm push resumes movement. With a limit of 0.1 the squared limit is
    // 0.01: a stick length of 0.2 gives 0.04 and ends the grace, while 0.05 gives 0.0025, which
    // passes the deadzone but is treated as no input.
    if (m > stopGraceResumeInputMagnitude * stopGraceResumeInputMagnitude) {
      // Taken from the hold flag before that flag is cleared; the body then blends from its held
      // place instead of jumping to the prediction.
      isStopGraceVisualCatchUp = hasStopGraceHoldPosition;
      stopGraceRemaining = 0;
      hasStopGraceHoldPosition = false;
    } else {
      moving = false;
      input = {};
    }
  }
  if (!hasRenderState) {
    const platform::Vector3 p = playerBehavior->transform().position();
    predictedRenderPosition = {p.x, p.y};
    hasRenderState = true;
  }
  // A start is sent at once rather than at the next interval, and the interval is counted anew
  // from here.
  if (moving && !wasMovingInputLastFrame) {
    ++clientInputSequence;
    CmdSetMoveInput(input, clientInputSequence);
    clientSendAccumulator = 0;
  }
  // Opens the grace before UpdatePredictedRender runs, so the body is already held in the frame of
  // the release.
  if (!moving && wasMovingInputLastFrame) SendStop();
  clientSendAccumulator += dt;
  const float delta = ClientSendDelta();
  // A slow frame sends several times: at 30 sends per second, 0.08 s gives two sends and leaves
  // about 0.013 s. Zero input is sent as well, which keeps acknowledgements advancing while the
  // player stands.
  while (clientSendAccumulator >= delta) {
    clientSendAccumulator -= delta;
    ++clientInputSequence;
    CmdSetMoveInput(input, clientInputSequence);
  }
  // Runs after the sends so that the frame is recorded under the newest number sent. Frames drawn
  // between two sends share one number.
  UpdatePredictedRender(input, dt);
  // Must come last, as the start and stop tests above compare with the previous frame.
  wasMovingInputLastFrame = moving;
}

// The owner's counterpart of SnapServerState. clientInputSequence is left alone, so new inputs
// stay above whatever number the server last accepted.
void AuthorativePlayerMovement::SnapClientState(Vector2 position) {
  if (!platform::GuardClient("System.Void AuthorativePlayerMovement::SnapClientState(Vector2)")) return;
  latestServerInputSequence = 0;
  hasServerPosition = hasRenderState = true;
  latestServerPosition = predictedRenderPosition = position;
  wasMovingInputLastFrame = false;
  latestServerInput = {};
  clientSendAccumulator = 0;
  ClearStopGrace();
  autoMoveHandoffActive = false;
  // Goes with the server's restart of its snapshot counter. If this stayed at 400 while the server
  // began again at 1, snapshots 1 to 399 would be dropped as old.
  latestOwnerSnapshotSequence = 0;
  predictedMoveFrames.clear();
  PlaceOwnerObject(position);
  // After PlaceOwnerObject, which puts the body back where it stood; a snap has to move it too.
  if (platform::GameObject* b = body.get()) b->transform().SetPosition({position.x, position.y, 0});
}

void AuthorativePlayerMovement::PlaceOwnerObject(Vector2 position) {
  // On a server, including one that also plays, the transform is the authoritative position and a
  // prediction must not overwrite it.
  if (!playerBehavior || !isLocalPlayer() || isServer()) return;
  // Compares with the last prediction placed, not with the object, so an object moved by something
  // else is not pulled back while the prediction stands still.
  if (ownerPlacedAt_ && *ownerPlacedAt_ == position) return;
  ownerPlacedAt_ = position;
  platform::Transform& object = playerBehavior->transform();
  const platform::Vector3 at = object.position();
  if (at.x == position.x && at.y == position.y) return;
  // The body, a child of the object, keeps its place in the world.
  platform::GameObject* b = body.get();
  // Read before the parent moves and written back after it, since moving the parent carries the
  // child along.
  const platform::Vector3 bodyAt = b ? b->transform().position() : platform::Vector3{};
  object.SetPosition({position.x, position.y, at.z});
  if (b) b->transform().SetPosition(bodyAt);
}

void AuthorativePlayerMovement::PrepareClientAutoMoveHandoff(Vector2 serverPosition) {
  if (!platform::GuardClient("System.Void AuthorativePlayerMovement::PrepareClientAutoMoveHandoff(Vector2)")) return;
  latestServerPosition = serverPosition;
  hasServerPosition = true;
  // Prediction restarts from what is on screen, so the glide in UpdatePredictedRender begins
  // without a visible jump. The glide ends on arrival or as soon as the owner moves the stick.
  if (platform::GameObject* b = body.get()) {
    const platform::Vector3 p = b->transform().position();
    predictedRenderPosition = {p.x, p.y};
  } else {
    predictedRenderPosition = serverPosition;
  }
  hasRenderState = true;
  wasMovingInputLastFrame = false;
  latestServerInput = {};
  clientSendAccumulator = 0;
  ClearStopGrace();
  predictedMoveFrames.clear();
  autoMoveHandoffActive = true;
}

// Drops the grace without settling where the body goes, for callers that set a new position
// themselves; EndStopGrace is the one that decides this.
void AuthorativePlayerMovement::ClearStopGrace() {
  stopGraceRemaining = 0;
  hasStopGraceHoldPosition = false;
  isStopGraceVisualCatchUp = false;
}

// ---- stop grace ----

float AuthorativePlayerMovement::CalculateStopGraceSeconds() const {
  // One round trip plus a margin, about the time for a stop to reach the server and its answer to
  // return. A round trip of 0.05 s gives 0.15 s; one of 3 s is cut to the maximum of 2 s.
  const float a = static_cast<float>(platform::NetworkTime::rtt()) + 0.1f;
  if (!(a > 0)) return std::min(stopGraceMinSeconds, stopGraceMaxSeconds);
  float seconds = a;
  if (seconds < stopGraceMinSeconds) seconds = stopGraceMinSeconds;
  if (seconds > stopGraceMaxSeconds) seconds = stopGraceMaxSeconds;
  return seconds;
}

void AuthorativePlayerMovement::BeginStopGrace() {
  stopGraceRemaining = CalculateStopGraceSeconds();
  hasStopGraceHoldPosition = true;
  // The hold is the predicted point at release. Snapshots may move the prediction during the
  // grace, but SetRenderPosition keeps showing this point.
  stopGraceHoldPosition = predictedRenderPosition;
}

void AuthorativePlayerMovement::TickStopGrace(float dt) {
  if (stopGraceRemaining <= 0) return;
  stopGraceRemaining = std::max(0.0f, stopGraceRemaining - dt);
  if (stopGraceRemaining <= 0) EndStopGrace(true);
}

void AuthorativePlayerMovement::EndStopGrace(bool preserveVisualIfSoft) {
  const bool hadHold = hasStopGraceHoldPosition;
  const Vector2 visual = GetCurrentVisualPosition();
  stopGraceRemaining = 0;
  hasStopGraceHoldPosition = false;
  // If the body stands close enough to the server's position, the prediction adopts the displayed
  // place and nothing visibly moves. Otherwise the catch-up flag is set and SetRenderPosition
  // decides by the same test whether to snap or blend.
  if (hadHold && preserveVisualIfSoft && !ShouldSnapStopGraceVisual(visual)) {
    predictedRenderPosition = visual;
    isStopGraceVisualCatchUp = false;
    return;
  }
  isStopGraceVisualCatchUp = hadHold;
}

// ---- prediction ----

void AuthorativePlayerMovement::RecordPredictedMoveFrame(Vector2 inputDirection, float dt) {
  // Number 0 means nothing has been sent yet, so no acknowledgement could refer to the frame.
  if (clientInputSequence < 1) return;
  predictedMoveFrames.push_back({clientInputSequence, inputDirection, dt});
  // When acknowledgements stay away the oldest frame goes first; 180 frames are three seconds at
  // 60 frames per second.
  if (predictedMoveFrames.size() > static_cast<std::size_t>(MaxPredictedMoveFrames))
    predictedMoveFrames.erase(predictedMoveFrames.begin());
}

void AuthorativePlayerMovement::UpdatePredictedRender(Vector2 normalizedInput, float dt) {
  if (!hasRenderState) return;
  const float speed = playerBehavior ? std::max(playerBehavior->speed.Value(), 0.0f) : 0.0f;
  Vector2 display = predictedRenderPosition;
  if (autoMoveHandoffActive && hasServerPosition) {
    // Covers a share of the remaining gap: speed 3, multiplier 2 and a frame of 0.02 s give 0.12
    // of it. Such steps shrink without quite arriving, hence the stop distance below, which is at
    // least 0.001.
    const float t = platform::Clamp01(autoMoveHandoffLerpMultiplier * speed * dt);
    predictedRenderPosition = Vector2::Lerp(predictedRenderPosition, latestServerPosition, t);
    const float stop = std::max(autoMoveHandoffStopDistance, 0.001f);
    if ((predictedRenderPosition - latestServerPosition).sqrMagnitude() <= stop * stop) {
      autoMoveHandoffActive = false;
      predictedRenderPosition = latestServerPosition;
    }
    display = predictedRenderPosition;
  } else {
    RecordPredictedMoveFrame(normalizedInput, dt);
    // The step is the same formula as in ServerUpdate and ReplayUnackedPredictionFrames. Changing
    // one alone would make the prediction drift from the server and cause constant corrections.
    if (normalizedInput.sqrMagnitude() > inputDeadzone) {
      predictedRenderPosition =
          playerBehavior ? playerBehavior->ValidateMovement(predictedRenderPosition,
                                                            predictedRenderPosition + normalizedInput * (speed * dt))
                         : predictedRenderPosition;
      display = predictedRenderPosition;
    } else if (hasServerPosition && !IsInStopGrace()) {
      const float error = Vector2::Distance(predictedRenderPosition, latestServerPosition);
      // Both limits must be reached, so with the defaults (0.5 and 1.5) a standing player 1.0 away
      // is left alone and one 1.6 away is snapped.
      if (ShouldUsePreciseStopCorrection() || (error >= idleNoSnapDistance && error >= movingHardSnapDistance)) {
        predictedRenderPosition = latestServerPosition;
        display = predictedRenderPosition;
      }
    }
  }
  // The object follows the prediction even while the body is held in the grace, so the two can
  // stand apart for that time.
  PlaceOwnerObject(predictedRenderPosition);
  SetRenderPosition(display);
}

void AuthorativePlayerMovement::RemoveAckedPredictionFrames(int32_t ackInputSequence) {
  // With frames numbered 7, 7, 8 and 9, an acknowledgement of 8 leaves only 9.
  std::erase_if(predictedMoveFrames,
                [ackInputSequence](const PredictedMoveFrame& f) { return f.InputSequence <= ackInputSequence; });
}

Vector2 AuthorativePlayerMovement::ReplayUnackedPredictionFrames(Vector2 serverPosition) const {
  if (!playerBehavior) return serverPosition;
  const float speed = std::max(playerBehavior->speed.Value(), 0.0f);
  Vector2 p = serverPosition;
  // Each step starts from the validated end of the one before, so a step that was blocked also
  // shifts the steps after it. All frames use the present speed, not the speed at the time they
  // were recorded.
  for (const PredictedMoveFrame& f : predictedMoveFrames)
    p = playerBehavior->ValidateMovement(p, p + f.Input * (speed * f.DeltaTime));
  return p;
}

float AuthorativePlayerMovement::CalculateAdaptiveMovingAlpha(float errorDistance) const {
  // An error of 0.4 with a soft distance of 0.8 gives t = 0.5 and an alpha of 0.08 + 0.27 * 0.5 =
  // 0.215; from 0.8 on it stays at 0.35. Taking the lower and higher value below makes swapped
  // settings harmless.
  const float t = platform::Clamp01(errorDistance / std::max(movingCorrectionSoftDistance, 0.001f));
  const float lo = std::min(movingCorrectionMinAlpha, movingCorrectionMaxAlpha);
  const float hi = std::max(movingCorrectionMinAlpha, movingCorrectionMaxAlpha);
  return lo + (hi - lo) * t;
}

void AuthorativePlayerMovement::ReconcileWithServerSnapshot(Vector2 serverPosition, int32_t ackInputSequence) {
  if (!hasRenderState) return;
  // Must precede the replay, or inputs already contained in the server's position would be applied
  // a second time.
  RemoveAckedPredictionFrames(ackInputSequence);
  if (autoMoveHandoffActive) return;
  const Vector2 replayed = ReplayUnackedPredictionFrames(serverPosition);
  // The prediction is corrected in full here, which stays unseen because the body is held.
  if (IsInStopGrace()) {
    predictedRenderPosition = replayed;
    return;
  }
  const float error = Vector2::Distance(predictedRenderPosition, replayed);
  // While moving, an error under 0.12 is ignored, one from 0.12 is blended and one from 1.5 snaps.
  // An error of 0.4 is corrected by 0.215 * 0.4 = 0.086 on this snapshot.
  if (wasMovingInputLastFrame && !predictedMoveFrames.empty()) {
    if (error >= movingHardSnapDistance) {
      predictedRenderPosition = replayed;
    } else if (error >= movingNoCorrectionDistance) {
      predictedRenderPosition =
          Vector2::Lerp(predictedRenderPosition, replayed, platform::Clamp01(CalculateAdaptiveMovingAlpha(error)));
    }
    SetRenderPosition(predictedRenderPosition);
    return;
  }
  // A standing player would visibly slide under small corrections, so the gap is left unless it is
  // large or the exact place matters for an interaction.
  if (ShouldUsePreciseStopCorrection() || error >= movingHardSnapDistance) {
    predictedRenderPosition = replayed;
    SetRenderPosition(predictedRenderPosition);
  }
}

// ---- display ----

void AuthorativePlayerMovement::SetRenderPosition(Vector2 position) {
  if (IsInStopGrace() && hasStopGraceHoldPosition) position = stopGraceHoldPosition;
  platform::GameObject* b = body.get();
  if (!b) return;
  if (isStopGraceVisualCatchUp) {
    const platform::Vector3 at = b->transform().position();
    const Vector2 current{at.x, at.y};
    if (Vector2::Distance(current, position) > 0.001f && !ShouldSnapStopGraceVisual(current)) {
      // The share is per call and not scaled by frame time: at 0.35 a gap of 0.4 shrinks to 0.26,
      // then 0.169, until 0.001 or less is left and the catch-up ends.
      const Vector2 blended = Vector2::Lerp(current, position, platform::Clamp01(movingCorrectionMaxAlpha));
      if (Vector2::Distance(blended, position) <= 0.001f) {
        isStopGraceVisualCatchUp = false;
      } else {
        position = blended;
      }
    } else {
      isStopGraceVisualCatchUp = false;
    }
  }
  b->transform().SetPosition({position.x, position.y, 0});
}

// Measures the displayed body against the server's own position, not against the prediction.
bool AuthorativePlayerMovement::ShouldSnapStopGraceVisual(Vector2 bodyPosition) const {
  if (ShouldUsePreciseStopCorrection()) return true;
  if (!hasServerPosition) return false;
  return Vector2::Distance(bodyPosition, latestServerPosition) > idleNoSnapDistance;
}

Vector2 AuthorativePlayerMovement::GetCurrentVisualPosition() const {
  const platform::GameObject* b = body.get();
  // Without a body, the held point stands in for what is displayed.
  if (!playerBehavior || !b) return stopGraceHoldPosition;
  const platform::Vector3 at = b->transform().position();
  return {at.x, at.y};
}

// ---- interaction ----

bool AuthorativePlayerMovement::ShouldUsePreciseStopCorrection() const {
  if (!playerBehavior) return false;
  if (playerBehavior->IsCharacterState(CharacterState::OpenChest)) return true;
  // Comes before the interaction tests, which would otherwise report the block. Server x 2.4 and
  // predicted x 1.6 share cell 2, so the same block is meant and no exact correction is needed;
  // predicted x 1.4 is cell 1, and a block in cell 2 then asks for one.
  if (IsSameBreakableBlockInteraction(latestServerPosition, predictedRenderPosition)) return false;
  if (HasInteractionAtPosition(latestServerPosition)) return true;
  // During the grace only the server's position counts, since the prediction is still settling.
  if (IsInStopGrace()) return false;
  return HasInteractionAtPosition(predictedRenderPosition);
}

bool AuthorativePlayerMovement::IsPositionOnBreakableBlock(Vector2 position) const {
  const MapManager* map = MapManager::Instance();
  if (!map) return false;
  const platform::Vector2Int cell = CellOf(position);
  return map->HaveMap(cell.x, cell.y);
}

bool AuthorativePlayerMovement::IsSameBreakableBlockInteraction(Vector2 serverPosition, Vector2 renderPosition) const {
  if (!hasServerPosition || !MapManager::Instance()) return false;
  return CellOf(serverPosition) == CellOf(renderPosition) && IsPositionOnBreakableBlock(serverPosition);
}

bool AuthorativePlayerMovement::IsAttackableTargetInRange(CharacterBehavior* target, Vector2 position) const {
  if (!target || !playerBehavior || !playerBehavior->CanAttack(target)) return false;
  // Strictly less: a target exactly 1.5 away is out of range.
  return Vector2::Distance(target->Position2D(), position) < 1.5f;
}

bool AuthorativePlayerMovement::HasAttackTargetAtPosition(Vector2 position) const {
  if (!playerBehavior) return false;
  // A current target that still resolves decides the answer alone; the list is consulted only
  // without one, and there the first entry that resolves decides.
  if (CharacterBehavior* target = playerBehavior->enermy.get()) return IsAttackableTargetInRange(target, position);
  for (const platform::Ref<CharacterBehavior>& candidate : playerBehavior->enermies)
    if (CharacterBehavior* target = candidate.get()) return IsAttackableTargetInRange(target, position);
  return false;
}

bool AuthorativePlayerMovement::HasInteractionAtPosition(Vector2 position) const {
  // Until a server position is known no place counts as an interaction, so no exact correction is
  // asked for on its account.
  if (!hasServerPosition) return false;
  return IsPositionOnBreakableBlock(position) || HasAttackTargetAtPosition(position);
}
