#pragma once
// The auto-play component of a player object. It owns the client's copy of the automation settings
// and, for the local player only, runs the auto-move machine each frame: it computes a path, sends
// its waypoints to the server and follows the synchronised position while the drawn body catches
// up. The server walks the character along a submitted path itself, at its own speed through its
// own movement rules, after it checked the sender and every waypoint; it answers the owner once
// the path is completed or blocked.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutoFarmWorld.h"
#include "automation/AutomationKinds.h"
#include "automation/ClientAutomationData.h"
#include "events/ports/IPlayerAuto.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "platform/replication/NetworkBehaviour.h"
#include "world/manager/WorldManager.h"

class PlayerBehavior;
class AuthorativePlayerMovement;
class ICharacterBody;

class PlayerAuto : public platform::NetworkBehaviour, public IPlayerAuto {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using Vector2 = platform::Vector2;
  using Vector3 = platform::Vector3;

  // The state of both machines.
  enum class State : int32_t {
    None = 0,
    GoToTarget = 1,
    GoToTile = 2,
    Hunting = 3,
    AutoMoveFindTarget = 4,
    AutoMoveMove = 5,
    AutoMoveArrived = 6,
    FindTarget = 7,
    Move = 8,
    Arrived = 9,
    BreakBlock = 10,
    FindMob = 11,
    KillMob = 12,
    WaitForFarmTarget = 13,
  };

  static constexpr int32_t MaxSubmittedWaypoints = 20;
  static constexpr float AutoMovePathRetryCooldownSeconds = 0.5f;
  static constexpr int32_t AutoMovePathRetryLimit = 3;
  static constexpr float AutoMoveCoarseCellSize = 4;
  static constexpr float AutoMoveVillageSafetyMargin = 6;
  static constexpr float AutoArrivalRenderCatchUpSeconds = 0.75f;
  static constexpr float AutoArrivalRenderCatchUpStopDistance = 0.01f;
  static constexpr std::string_view kCmdSubmitServerAutoPath =
      "System.Void PlayerAuto::CmdSubmitServerAutoPath(System.Int32,System.Int32,Vector2,Vector2[])";
  static constexpr std::string_view kTargetServerAutoPathReached =
      "System.Void PlayerAuto::TargetServerAutoPathReached(RemoteClient,System.Int32,System.Int32,Vector2)";

  // Acts as the local player's component without a network connection (tests of the machines).
  bool actAsLocalPlayer = false;

 private:
  struct ServerPath {
    bool active = false;
    int32_t sequence = 0;
    std::vector<Vector2> waypoints;
    std::size_t index = 0;
    float stuckSeconds = 0;
  };
  // The first fields, with actAsLocalPlayer: the server's IsAutoMode reads both for every player
  // every frame, and here they share the line of memory the player's frame asks for ahead (its
  // automation part's), so that it is one wait, and an early one.
  ServerPath serverPath_;

 public:
  // The auto-sell panel walks these in this order.
  const std::array<AutoType, 5> BasicGearAutoTypes = AutomationKinds::BasicGearAutoTypes;
  const std::array<AutoType, 5> EventEquipmentAutoTypes = AutomationKinds::EventEquipmentAutoTypes;

  PlayerAuto();

  // ---- data the machines read and tests look at
  Vector3 targetPosition;
  std::vector<Vector2> path;
  int32_t pathIndex = 0;
  Vector2 finalTarget;
  bool awaitingTargetMoveClear = false;
  Vector2 autoMoveTarget;
  float nextAutoMovePathRetryTime = 0;
  int32_t autoMovePathFailureCount = 0;
  int32_t clientAutoPathSequence = 0;
  bool hasSubmittedTarget = false;
  Vector2 lastSubmittedTarget;
  bool autoArrivalRenderCatchUpActive = false;
  float autoArrivalRenderCatchUpDeadline = 0;
  bool lockMovement = false;
  std::vector<PathfindingImpassable> impassableTypes;
  float cooldownLastAttackMob = 5;
  // Auto-farm.
  static constexpr float SET_MAP_TARGET_COOLDOWN = 0.5f;
  static constexpr float MAP_OBJECTS_CACHE_DURATION = 2;
  static constexpr float FIND_MOB_COOLDOWN = 1;
  static constexpr int32_t AutoShieldAvoidedMobId = 780;
  static constexpr std::array<int32_t, 8> AutoFarmAttackableBossCardIds = {39, 51, 52, 53, 81, 82, 83, 84};
  // The cell of the tile being farmed; none without one.
  std::optional<platform::Vector2Int> targetMapData;
  // The monster being hunted (its key); none without one.
  std::optional<uint32_t> mobTarget;
  // Candidate tiles, nearest taken first; cells, so that a tile's record is read fresh each time.
  std::vector<platform::Vector2Int> mapDatas;
  float lastSetMapTargetTime = 0;
  Vector2 cachedFarmCenter;
  float cachedFarmRadius = -1;
  float lastMapObjectsUpdateTime = 0;
  float lastFindMobTime = 0;
  // Server path following.
  float serverWaypointReachDistance = 0.2f;
  float serverBlockedDistanceThreshold = 0.0005f;
  float serverPathStuckTimeoutSeconds = 2;

  // What the client machines reach outside themselves; each defaults to the running game and a test
  // replaces it. The path finder answers an empty path for none.
  using PathFinder = std::function<std::vector<Vector2>(Vector2 from, Vector2 to, float cellSize,
                                                        const std::vector<PathfindingImpassable>& impassables,
                                                        const std::string& clientToken)>;
  using PathSender = std::function<void(int32_t sequence, Vector2 finalTarget, const std::vector<Vector2>& waypoints)>;
  PathFinder pathFinder;
  PathSender pathSender;
  // Null: the running game's world.
  mutable std::unique_ptr<IAutoFarmWorld> farmWorld;
  // Made on first use and kept for the life of the player object.
  ClientAutomationData& GetClientAutomationData();
  const ClientAutomationData* ClientData() const { return data_.get(); }
  State AutoState() const { return state_; }
  int32_t ShieldCooldownSeconds() const { return shieldCooldownSeconds_; }

  void Awake() override;
  // Server: loads the stored automation once the account is known, then walks a submitted path.
  // Client, local player: the per-frame entry of the machines.
  void Update() override;

  // ---- IPlayerAuto
  bool IsAutoShieldActived() const override { return IsEnabled(AutoType::AutoShieldActivated); }
  // On the server: a submitted path is being walked (the server's own input movement pauses).
  bool IsAutoMode() const override;
  bool IsAutoMove() const override { return IsEnabled(AutoType::AutoMove); }
  bool IsAutoFarm() const override { return IsEnabled(AutoType::AutoFarm); }
  bool HasActiveAutoFarmTarget() const override;
  bool IsBusyFarming() const override {
    return IsAutoFarm() && state_ != State::Arrived && state_ != State::BreakBlock;
  }
  std::optional<Vector2> AutoTargetPosition() const override;
  void OnShieldCooldownSynced(int32_t seconds) override { shieldCooldownSeconds_ = seconds; }
  void DisableAutoMode(const std::string& clientToken) override;
  void RequestSetAutomationSetting(int32_t apiToken, AutoType autoType, float value, int32_t itemId,
                                   RareType rareType) override;
  bool TryAutoSellIncomingEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;

  bool IsAutoMerge() const { return IsEnabled(AutoType::AutoMergeIngredient); }
  bool IsAutoShield() const { return IsEnabled(AutoType::AutoShield); }

  // ---- the reactions of the replies
  // A snapshot was taken: the machine the switches ask for is prepared.
  void ApplyAutomationStateFromServer();
  void OnAutomationSettingChanged(AutoType autoType, float value, int32_t itemId, RareType rareType,
                                  const std::string& clientToken);
  // Selling is the server's; the client only checks the token.
  void ProcessAllAutoSellSettings(const std::string& clientToken);
  // Stores the state; None and GoToTarget also drop the farm target and the last submission.
  void SetState(State state);
  void SetStateNone() { SetState(State::None); }
  void RestartFarmLocation() { SetState(State::None); }
  void Reset();

  // ---- entries of the world map and the server
  // Asks the server for the move target, then for auto-move on; auto-move starts with the replies.
  void StartAutoMove(float x, float y, const std::string& clientToken) override;
  void CompleteAutoMove(const std::string& clientToken);
  // Server: after a teleport the movement state snaps to the anchor and a walked path ends.
  void BeginTeleportGrace(float lockTimeAfterTele, Vector2 anchor) override;

  // ---- paths (client)
  void SubmitPathToServer(const std::vector<Vector2>& waypoints, Vector2 destination);
  void SubmitSingleTargetPathIfNeeded(Vector2 target);
  void SetAutoRenderPosition(Vector2 position);
  void StartAutoArrivalRenderCatchUp();
  void StopAutoArrivalRenderCatchUp();
  void ProcessAutoArrivalRenderCatchUp();
  Vector2 BodyPos() const;

  // ---- auto-farm (client)
  void UpdateAutoFarmStateMachine(const std::string& clientToken);
  Vector2 ResolveAutoFarmCenter(Vector2 fallback) const;
  bool IsAutoFarmVillageNavigation();
  bool FindMob();
  void SetMapTarget(const std::string& clientToken);
  void OnClearMobHunting(const std::string& clientToken);
  void EnterWaitForFarmTarget();
  void UpdateWaitForFarmTargetPosition();
  bool ShouldReturnToFarmCenter() const;
  bool ShouldHoldAutoFarmPosition() const;
  static bool ShouldIgnoreMobForAutoFarm(const std::optional<AutoFarmMob>& mob);
  float FarmRadius() const;
  void ExitAutoMode(const std::string& clientToken);

  // ---- auto-merge, auto-potion, skip-ad and shield (client)
  static constexpr float AUTO_MERGE_UPGRADE_PENDING_TIMEOUT = 0.5f;
  static constexpr float AutoMergeConfirmSeconds = 2;
  static constexpr float AutoPotionPendingSeconds = 1;
  float timeWatchAd = 1;
  float timeCheckAutoMerge = 1;
  float timeSinceLastMergeCheck = 0;
  bool isMerging = false;
  std::map<std::string, int32_t> pendingAutoMergeUpgradeTargetById;
  std::map<std::string, float> pendingAutoMergeUpgradeExpireById;
  float AutoMergeCheckInterval() const { return std::max(timeCheckAutoMerge, 0.1f); }
  void AutoMergeUpdate(float dt);
  void CheckCanAutoMergeIngredient() override;
  void CheckCanAutoMergeIngredientBatch();
  bool HasAllowedAutoMergeSettings() const;
  bool HasPendingAutoMergeUpgrade(const std::string& itemId, int32_t currentLevel);
  // One merge pass: a combination when one is sure, else raising allowed ingredients; true when a
  // request went out.
  bool RunAutoMergePass();
  void HandleAutoFarmSupport(float dt);
  void ProcessAutoUsePotion();
  void ProcessAutoUseSkipAd(float dt);
  float GetTimeShieldCooldown() const;
  void NotifyServerResetShieldCooldown();
  // The ids of the last merge asked for, until they left the container or the wait ran out.
  const std::vector<std::string>& PendingMergeIds() const { return pendingMergeIds_; }

  // ---- remote calls
  void CmdSubmitServerAutoPath(int32_t apiToken, int32_t sequence, Vector2 destination,
                               const platform::List<Vector2>& waypoints);
  void TargetServerAutoPathReached(platform::RemoteClient* target, int32_t sessionId, int32_t sequence,
                                   Vector2 serverPosition);
  void UserCode_CmdSubmitServerAutoPath(int32_t apiToken, int32_t sequence, Vector2 destination,
                                        platform::List<Vector2> waypoints);
  void UserCode_TargetServerAutoPathReached(platform::RemoteClient* target, int32_t sessionId, int32_t sequence,
                                            Vector2 serverPosition);
  static void RegisterCalls();

  // ---- server path following
  // Why a submitted path was refused; empty when it is taken.
  std::string ServerJudgePath(int32_t sequence, Vector2 destination, const std::vector<Vector2>& waypoints) const;
  // The sender was checked: a path judged good replaces the one being walked; a bad one stops the
  // walk where the character stands. Answers the refusal, empty when taken.
  std::string ServerTakePath(int32_t sequence, Vector2 destination, std::vector<Vector2> waypoints);
  // One frame of walking the taken path.
  void ServerFollowPath(float dt);
  bool ServerPathActive() const { return serverPath_.active; }
  int32_t ServerPathSequence() const { return serverPath_.sequence; }

 private:
  bool IsEnabled(AutoType autoType) const { return data_ && data_->IsEnabled(autoType); }
  static bool AcceptsToken(const std::string& clientToken);
  static std::string CurrentClientToken();
  static int32_t CurrentApiToken();
  bool IsLocalOwner() const;
  ICharacterBody* DrawnBody() const;

  void ClientUpdate(float dt);
  void RunAutoMove();
  void UpdateMovementTowardsTarget();
  void EnableAutoMode(const std::string& clientToken);
  void PrepareAutoMoveClient(Vector2 target);
  void PrepareAutoFarmClient();
  void StopAutoMoveClient();
  void StopAutoFarmClient();
  void RequestClearTargetMove(const std::string& clientToken);
  void RequestSwitch(AutoType autoType, float value);
  // True when a path was found.
  bool SetPath(Vector3 current, const std::string& clientToken, bool useCoarseAutoMove);
  std::vector<PathfindingImpassable> GetAutoMoveImpassables() const;
  void OnPathFailure(bool changedTarget);
  void ServerStopPath(bool reply);
  IAutoFarmWorld& FarmWorld() const;
  // The HUD's navigation panel: kind 0 auto-move, 1 auto-farm; nothing without a HUD.
  static void OpenNavigation(int32_t kind);
  static void CloseNavigation();
  static void ShowNavigationDistance(float distance);
  bool IsTileValid() const;
  bool MayHuntNow();
  bool IsHuntable(const std::optional<AutoFarmMob>& mob) const;
  Vector3 TileTarget() const;

  PlayerBehavior* player_ = nullptr;
  AuthorativePlayerMovement* movement_ = nullptr;
  std::unique_ptr<ClientAutomationData> data_;
  State state_ = State::None;
  int32_t shieldCooldownSeconds_ = -1;
  bool serverLoaded_ = false;
  std::vector<std::string> pendingMergeIds_;
  float pendingMergeDeadline_ = 0;
  float nextMergeConfirmCheck_ = 0;
  float potionPendingUntil_ = -1;
  int32_t potionPendingHealth_ = 0;
  int32_t serverLastSequence_ = 0;
  int32_t serverSessionId_ = 0;
};
