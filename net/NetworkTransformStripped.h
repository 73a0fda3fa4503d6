#pragma once
// A networked transform that replicates the position in two dimensions and nothing else after spawn.
// With server-to-client sync the server samples the target and broadcasts it; with client-to-server
// sync the owning client samples it and sends it up, and the server checks it (the character's speed,
// the world's bounds), buffers it and relays it to every observer. Sends go on the unreliable channel
// at most once per send interval times the multiplier; with onlySyncOnChange a still object sends one
// message without a position and then nothing until it moves by more than the sensitivity.
//
// Spawn state: the position (Vector3) if synchronised, the rotation (Quaternion) and the scale
// (Vector3) if synchronised; nothing in later updates.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "net/NetworkTransformBase.h"
#include "platform/engine/Vector.h"
#include "platform/replication/Hash.h"

// What the server reads of a character to check the positions its owner sends: the fastest it may
// move, in world units per second. On a component of the moving object.
class IMovementSpeedLimit {
 public:
  virtual ~IMovementSpeedLimit() = default;
  virtual float MaxMoveSpeed() const = 0;
};

class NetworkTransformStripped : public NetworkTransformBase {
 public:
  static constexpr std::string_view kCmdClientToServerSync =
      "System.Void NetworkTransformStripped::CmdClientToServerSync(System.Nullable`1<Vector3>)";
  static constexpr std::string_view kRpcServerToClientSync =
      "System.Void NetworkTransformStripped::RpcServerToClientSync(System.Nullable`1<Vector2>)";
  static constexpr uint32_t kCmdClientToServerSyncHash = platform::Fnv1a32(kCmdClientToServerSync);
  static constexpr uint32_t kRpcServerToClientSyncHash = platform::Fnv1a32(kRpcServerToClientSync);
  // Seconds of movement a character may save up, so positions that arrive in bursts still pass.
  static constexpr float kMovementBudgetSeconds = 1.0f;

  NetworkTransformStripped();

  bool onlySyncOnChange = true;
  // False: the owning client keeps its own copy's position (a player object whose owner predicts
  // its movement and moves only the visual body); every other observer still follows the server.
  bool applyToOwner = true;
  uint32_t sendIntervalCounter = 0;
  double lastSendIntervalTime = std::numeric_limits<double>::lowest();
  float bufferResetMultiplier = 3;
  float positionSensitivity = 0.01f;
  bool positionChanged = false;
  TransformSnapshot lastSnapshot;
  bool cachedSnapshotComparison = false;
  bool hasSentUnchangedPosition = false;

  // The send clock: counts at most one send interval per call.
  virtual void CheckLastSendTime();
  // True when the position moved no more than the sensitivity from the last one sent.
  virtual bool CompareSnapshots(const TransformSnapshot& currentSnapshot);
  virtual void OnClientToServerSync(std::optional<platform::Vector3> position);
  virtual void OnServerToClientSync(std::optional<platform::Vector2> position);

  // Where a position sent by the owner may take the object: moved no farther than the character's
  // speed allows since the last one, and kept inside the world's bounds. Server side.
  platform::Vector2 LimitClientPosition(platform::Vector2 wanted);

  // The calls on the wire.
  void CmdClientToServerSync(std::optional<platform::Vector3> position);
  void RpcServerToClientSync(std::optional<platform::Vector2> position);
  void UserCode_CmdClientToServerSync(std::optional<platform::Vector3> position);
  void UserCode_RpcServerToClientSync(std::optional<platform::Vector2> position);

  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
  void OnStartServer() override;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void ServerBroadcast();
  void ClientBroadcast();
  // Steps 3 and 4 of a broadcast: the sample now, or none when nothing need go out.
  bool SampleForSend(TransformSnapshot& current);
  void AfterSend(const TransformSnapshot& current);
  bool OwnsClientToServer() const;

  bool hasAcceptedPosition_ = false;
  platform::Vector2 lastAcceptedPosition_;
  float movementBudget_ = 0;
  double lastBudgetTime_ = 0;
};
