#pragma once
// The movement component of the player object. The server owns the position: the owning client
// sends only its stick input, each with a rising sequence number, and predicts its own movement
// for display; the server moves the player from the latest input at its own speed through
// ValidateMovement and answers the owner with snapshots (position, applied input, snapshot
// sequence, last applied input sequence). On every snapshot the client drops the acknowledged
// input frames, replays the rest from the server's position and corrects its displayed body
// softly, hard or not at all. Only the visual body moves on the client; the player object's own
// position is the server's, replicated by the network layer.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/replication/NetworkBehaviour.h"

class PlayerBehavior;
class CharacterBehavior;

namespace platform {
class GameObject;
class RemoteClient;
}  // namespace platform

struct PredictedMoveFrame {
  int32_t InputSequence = 0;
  platform::Vector2 Input;
  float DeltaTime = 0;
};

class AuthorativePlayerMovement : public platform::NetworkBehaviour {
 public:
  using Vector2 = platform::Vector2;

  static constexpr int32_t MaxPredictedMoveFrames = 180;
  static constexpr float ManualAutoStopInputDeadzoneSqr = 0.01f;
  static constexpr int kReliableChannel = 0;
  static constexpr int kUnreliableChannel = 1;
  static constexpr std::string_view kCmdSetMoveInput =
      "System.Void AuthorativePlayerMovement::CmdSetMoveInput(Vector2,System.Int32)";
  static constexpr std::string_view kCmdSetMoveInputReliable =
      "System.Void AuthorativePlayerMovement::CmdSetMoveInputReliable(Vector2,System.Int32)";
  static constexpr std::string_view kTargetReceiveOwnerServerSnapshot =
      "System.Void "
      "AuthorativePlayerMovement::TargetReceiveOwnerServerSnapshot(RemoteClient,Vector2,Vector2,System.Int32,System."
      "Int32)";

  AuthorativePlayerMovement();

  // ---- tuning (per template)
  int32_t clientInputSendRate = 30;
  float movingCorrectionMinAlpha = 0.08f;
  float movingCorrectionMaxAlpha = 0.35f;
  float movingCorrectionSoftDistance = 0.8f;
  float movingHardSnapDistance = 1.5f;
  float movingNoCorrectionDistance = 0.12f;
  float idleNoSnapDistance = 0.5f;
  float inputDeadzone = 0.0001f;
  float serverOwnerSnapshotRate = 20;
  float stopGraceMinSeconds = 0.08f;
  float stopGraceMaxSeconds = 2;
  float stopGraceResumeInputMagnitude = 0.1f;
  float autoMoveHandoffStopDistance = 0.01f;
  float autoMoveHandoffLerpMultiplier = 2;
  bool lockMovement = false;

  // ---- state
  PlayerBehavior* playerBehavior = nullptr;
  Vector2 latestServerInput;
  int32_t latestServerInputSequence = 0;
  Vector2 latestServerPosition;
  bool hasServerPosition = false;
  Vector2 predictedRenderPosition;
  bool hasRenderState = false;
  std::vector<PredictedMoveFrame> predictedMoveFrames;
  bool wasMovingInputLastFrame = false;
  bool manualAutoStopRequested = false;
  bool manualAutoStopArmed = false;
  float clientSendAccumulator = 0;
  float stopGraceRemaining = 0;
  Vector2 stopGraceHoldPosition;
  bool hasStopGraceHoldPosition = false;
  bool isStopGraceVisualCatchUp = false;
  int32_t clientInputSequence = 0;
  int32_t latestOwnerSnapshotSequence = 0;
  int32_t serverOwnerSnapshotSequence = 0;
  float serverOwnerSnapshotAccumulator = 0;
  bool autoMoveHandoffActive = false;
  // The visual body the client moves; none in a headless build, where nothing is displayed.
  platform::Ref<platform::GameObject> body;

  // ---- hooks
  void Awake() override;
  void Update() override;

  // ---- remote calls
  void CmdSetMoveInput(Vector2 inputDirection, int32_t inputSequence);
  void CmdSetMoveInputReliable(Vector2 inputDirection, int32_t inputSequence);
  void TargetReceiveOwnerServerSnapshot(platform::RemoteClient* target, Vector2 position, Vector2 inputDirection,
                                        int32_t snapshotSequence, int32_t ackInputSequence);
  // Bodies as the layer runs them.
  void UserCode_CmdSetMoveInput(Vector2 inputDirection, int32_t inputSequence);
  void UserCode_CmdSetMoveInputReliable(Vector2 inputDirection, int32_t inputSequence);
  void UserCode_TargetReceiveOwnerServerSnapshot(platform::RemoteClient* target, Vector2 position,
                                                 Vector2 inputDirection, int32_t snapshotSequence,
                                                 int32_t ackInputSequence);
  static void RegisterCalls();

  // ---- owner (client)
  void ClientOwnerUpdate(float dt);
  void SnapClientState(Vector2 position);
  void PrepareClientAutoMoveHandoff(Vector2 serverPosition);
  void StopInput();
  void StopDirection(std::string_view clientToken);
  void SetExternalInput(Vector2 input);
  void SendMoveInput(Vector2 inputDirection, bool alsoSendReliable);
  bool IsLock() const { return lockMovement; }
  void SetLockMovement(bool isLock) { lockMovement = isLock; }
  bool IsMoving() const;
  float ClientSendDelta() const { return 1.0f / static_cast<float>(clientInputSendRate < 2 ? 1 : clientInputSendRate); }
  void OnAutoModeSessionStarted();
  void OnAutoModeSessionStopped();
  void ResetCheck();
  void BeginStopGrace();
  void TickStopGrace(float dt);
  bool IsInStopGrace() const { return stopGraceRemaining > 0; }
  void EndStopGrace(bool preserveVisualIfSoft);
  float CalculateStopGraceSeconds() const;
  float CalculateAdaptiveMovingAlpha(float errorDistance) const;
  static Vector2 ClampInputMagnitude(Vector2 input);
  // The stick; zero without the UI manager. Virtual so that a test drives the stick.
  virtual Vector2 ReadJoystickInput() const;
  void ReconcileWithServerSnapshot(Vector2 serverPosition, int32_t ackInputSequence);
  void RemoveAckedPredictionFrames(int32_t ackInputSequence);
  Vector2 ReplayUnackedPredictionFrames(Vector2 serverPosition) const;
  void RecordPredictedMoveFrame(Vector2 inputDirection, float dt);
  void UpdatePredictedRender(Vector2 normalizedInput, float dt);
  void SetRenderPosition(Vector2 position);
  bool ShouldSnapStopGraceVisual(Vector2 bodyPosition) const;
  Vector2 GetCurrentVisualPosition() const;
  bool ShouldUsePreciseStopCorrection() const;
  bool IsPositionOnBreakableBlock(Vector2 position) const;
  bool IsSameBreakableBlockInteraction(Vector2 serverPosition, Vector2 renderPosition) const;
  bool HasAttackTargetAtPosition(Vector2 position) const;
  bool IsAttackableTargetInRange(CharacterBehavior* target, Vector2 position) const;
  bool HasInteractionAtPosition(Vector2 position) const;

  // ---- server
  void SnapServerState(Vector2 position);
  void SetPosition(platform::Vector3 position, int32_t seedNumber);
  void PrepareServerAutoMoveHandoff(Vector2 position);
  bool ShouldServerSimulate() const;
  // One server frame: the player steps from the latest input at its own speed, and the owner gets
  // a snapshot when its period has passed.
  void ServerUpdate(float dt);
  // Takes an input from the owner: a sequence not newer than the last applied one and an input
  // that is not a finite number are dropped; the input is held to length 1.
  void ServerReceiveInput(Vector2 inputDirection, int32_t inputSequence);

 private:
  // On the owner: the player object stands where its prediction puts it (the network layer leaves
  // the owner's copy alone), so what it touches and the land, zone and area it is in follow what
  // the player sees, not the point it logged in at. A prediction that did not move leaves the
  // object where it is.
  void PlaceOwnerObject(Vector2 position);
  std::optional<Vector2> ownerPlacedAt_;
  void StopClientInputIfNeeded();
  void SendStop();
  void TryRequestManualAutoStop();
  void SendSnapshot();
  void ClearStopGrace();
};
