/*
 * Drives auto-move and the shared steps of auto-farm on the owning client, and walks submitted
 * paths on the server. On the client, Update leads to ClientUpdate, which picks a target, sends
 * waypoints under a rising sequence number and eases the drawn body toward the synchronised
 * transform. On the server, the command is tied to an account, judged and stored, then
 * ServerFollowPath advances it each frame until ServerStopPath hands the position back to the
 * movement component. The reply carries the same sequence number, and the client acts on it only
 * if no newer path has gone out since. Setting changes re-prepare or stop the client machines
 * through the Prepare and Stop methods, which must leave the state, the last submission and the
 * retry counters consistent.
 */
#include "automation/PlayerAuto.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "automation/AutomationAutoSell.h"
#include "automation/AutomationCommands.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr std::string_view kSubmitCommandName = "CmdSubmitServerAutoPath";
constexpr float kAgentRadius = 0.23f;
constexpr float kSameTargetSqr = 0.0001f;
constexpr float kWaypointReachSqr = 0.09f;
constexpr float kFarmCentreArrivalSqr = 0.1225f;

bool AutoPathFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 AutoPathFlat(Vector3 v) { return {v.x, v.y}; }
// Lands are looked up by whole cell, so a point counts for the nearest one: (10.4, 3.6) belongs to
// cell (10, 4).
platform::Vector2Int AutoPathCell(Vector2 p) { return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)}; }

}  // namespace

// ---- creation and calls ----

void PlayerAuto::RegisterCalls() {
  // The constructor runs for every player object, but the handlers are shared by all of them, so
  // the once flag lets only the first construction register them.
  static std::once_flag once;
  std::call_once(once, [] {
    using RPC = platform::RemoteProcedureCalls;
    RPC::RegisterCommand(kCmdSubmitServerAutoPath, &PlayerAuto::UserCode_CmdSubmitServerAutoPath, true);
    RPC::RegisterTargetRpc(kTargetServerAutoPathReached, &PlayerAuto::UserCode_TargetServerAutoPathReached);
  });
}

PlayerAuto::PlayerAuto() { RegisterCalls(); }

void PlayerAuto::Awake() {
  player_ = GetComponent<PlayerBehavior>();
  movement_ = GetComponent<AuthorativePlayerMovement>();
}

ClientAutomationData& PlayerAuto::GetClientAutomationData() {
  // Until this runs data_ is null, which IsEnabled reads as every switch being off. The object is
  // later cleared but not replaced, so a returned reference lasts as long as the component.
  if (!data_) data_ = std::make_unique<ClientAutomationData>();
  return *data_;
}

bool PlayerAuto::AcceptsToken(const std::string& clientToken) {
  // Without a session service there is nothing to compare with, and any token passes. Callers that
  // need a real token also test for an empty one.
  const ISession* session = platform::Service<ISession>::Get();
  return !session || session->IsCorrectClientToken(clientToken);
}

std::string PlayerAuto::CurrentClientToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetClientToken() : std::string();
}

int32_t PlayerAuto::CurrentApiToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

bool PlayerAuto::IsLocalOwner() const {
  if (actAsLocalPlayer) return true;
  return netIdentity() && isClient() && isLocalPlayer();
}

ICharacterBody* PlayerAuto::DrawnBody() const { return player_ ? player_->Body() : nullptr; }

Vector2 PlayerAuto::BodyPos() const {
  const ICharacterBody* body = DrawnBody();
  // Falls back to the origin when there is no body. ClientUpdate leaves before the machines run in
  // that case, so they do not path from that false position.
  return body ? AutoPathFlat(body->Position()) : Vector2{};
}

bool PlayerAuto::IsAutoMode() const {
  // The server's copy holds no settings: there a walked path is what pauses the input movement.
  if (platform::NetworkServer::active() && !actAsLocalPlayer) return serverPath_.active;
  return IsAutoMove() || IsAutoFarm();
}

std::optional<Vector2> PlayerAuto::AutoTargetPosition() const {
  // In state None targetPosition may still hold the end of an earlier trip, so no target is
  // reported.
  if (!IsAutoMode() || state_ == State::None) return std::nullopt;
  return AutoPathFlat(targetPosition);
}

// ---- the per-frame entry ----

void PlayerAuto::Update() {
  const float dt = platform::Time::deltaTime();
  if (platform::NetworkServer::active() && !actAsLocalPlayer) {
    // Tried again each frame until both the account and its record are there. The flag is set only
    // once a record was found, so a slow load is not lost and a finished one is not repeated.
    if (!serverLoaded_ && player_ && !player_->authenticatedAccount().empty()) {
      auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
      if (auto record = hub ? hub->GetCharacterData(player_->authenticatedAccount()) : nullptr) {
        serverLoaded_ = true;
        AutomationCommands::LogicLoadPlayerAutomation(*player_, record);
      }
    }
    ServerFollowPath(dt);
    return;
  }
  if (!IsLocalOwner() || !player_) return;
  // A character not yet loaded or dead runs nothing; after a revival the machine goes on.
  if (!player_->isInitialized || player_->GetHealth() < 1) return;
  if (IsAutoMode() || IsAutoMerge())
    ClientUpdate(dt);
  else
    ProcessAutoArrivalRenderCatchUp();
}

void PlayerAuto::ClientUpdate(float dt) {
  const bool farm = IsAutoFarm();
  // Farm wins when both switches are on, so only one machine writes state_ and targetPosition in a
  // frame.
  const bool move = IsAutoMove() && !farm;
  // Merging needs neither a body nor free movement, so it runs ahead of the checks that end the
  // frame for the walking machines.
  if (IsAutoMerge()) AutoMergeUpdate(dt);
  if (!farm && !move) return ProcessAutoArrivalRenderCatchUp();
  if (lockMovement || !DrawnBody()) return;
  cooldownLastAttackMob -= dt;
  if (move) RunAutoMove();
  if (farm) {
    HandleAutoFarmSupport(dt);
    UpdateAutoFarmStateMachine(CurrentClientToken());
  }
  UpdateMovementTowardsTarget();
  // The transform holds the synchronised position; the drawn body is moved toward it after the
  // machines have decided, so they measure from where the body was at the start of the frame.
  SetAutoRenderPosition(AutoPathFlat(transform().position()));
}

// One frame of auto-move. None and AutoMoveFindTarget plan and submit a path, AutoMoveMove tracks
// progress along it, and AutoMoveArrived waits for the server's reply, which ends the trip through
// CompleteAutoMove.
void PlayerAuto::RunAutoMove() {
  const std::string token = CurrentClientToken();
  const Vector2 target = data_ ? data_->GetTargetMove() : Vector2{};
  switch (state_) {
    case State::None:
    case State::AutoMoveFindTarget: {
      // After an arrival the settings can still hold the old target until the server's clearing
      // comes back. Without this wait the machine would set off again for the place it has just
      // reached.
      if (awaitingTargetMoveClear) return;
      autoMoveTarget = finalTarget = target;
      if (target == Vector2{}) return;
      if (platform::Time::realtimeSinceStartup() < nextAutoMovePathRetryTime) return;
      // Set before the path is known; OnPathFailure puts the state back to AutoMoveFindTarget, or
      // to None when it gives up.
      state_ = State::AutoMoveMove;
      const bool found = SetPath(Vector3{BodyPos().x, BodyPos().y, 0}, token, true);
      if (found) SubmitPathToServer(path, finalTarget);
      if (!found) return OnPathFailure(false);
      nextAutoMovePathRetryTime = 0;
      autoMovePathFailureCount = 0;
      OpenNavigation(0);
      pathIndex = 0;
      targetPosition = {path.front().x, path.front().y, 0};
      return;
    }
    case State::AutoMoveMove: {
      // The target can change during a walk. A shift of more than 0.01 plans again from the body's
      // present place, and the higher sequence number makes the new path replace the old one on
      // the server.
      if (target != Vector2{} && (target - finalTarget).sqrMagnitude() > kSameTargetSqr) {
        finalTarget = autoMoveTarget = target;
        const bool found = SetPath(Vector3{BodyPos().x, BodyPos().y, 0}, token, true);
        if (found) SubmitPathToServer(path, finalTarget);
        if (!found) return OnPathFailure(true);
        nextAutoMovePathRetryTime = 0;
        autoMovePathFailureCount = 0;
        pathIndex = 0;
        targetPosition = {path.front().x, path.front().y, 0};
      }
      ShowNavigationDistance((BodyPos() - finalTarget).magnitude());
      // This index follows the drawn body for the reported target only. The server keeps its own
      // index, so moving on here sends nothing.
      if ((BodyPos() - AutoPathFlat(targetPosition)).sqrMagnitude() < kWaypointReachSqr) {
        if (pathIndex < static_cast<int32_t>(path.size()) - 1) {
          ++pathIndex;
          const Vector2 next = path[static_cast<std::size_t>(pathIndex)];
          targetPosition = {next.x, next.y, 0};
        } else {
          state_ = State::AutoMoveArrived;
          targetPosition = {finalTarget.x, finalTarget.y, 0};
        }
      }
      return;
    }
    // Reaching the last waypoint on screen does not end the trip, because the server may still be
    // walking. The target is held at the destination until its reply comes.
    case State::AutoMoveArrived: targetPosition = {finalTarget.x, finalTarget.y, 0}; return;
    default:
      // A state left from auto-farm.
      state_ = State::AutoMoveFindTarget;
      return;
  }
}

// Counts failures in a row; a found path sets the count back to 0. With a limit of 3 and a pause
// of 0.5 s, failures at 0, 0.5 and 1.0 s use up the attempts, and the third asks for the switch to
// go off and stops the client machine.
void PlayerAuto::OnPathFailure(bool changedTarget) {
  ++autoMovePathFailureCount;
  if (autoMovePathFailureCount >= AutoMovePathRetryLimit) {
    const std::string name = player_ ? player_->userName.Value().str() : std::string();
    platform::Debug::LogWarning(
        KDR::Numeric::FormatText(changedTarget ? "[PlayerAuto] {0} auto move target path unavailable after {1} attempts"
                                               : "[PlayerAuto] {0} auto move path unavailable after {1} attempts",
                                 name, AutoMovePathRetryLimit));
    RequestSwitch(AutoType::AutoMove, 0);
    StopAutoMoveClient();
    return;
  }
  nextAutoMovePathRetryTime = platform::Time::realtimeSinceStartup() + AutoMovePathRetryCooldownSeconds;
  state_ = State::AutoMoveFindTarget;
}

void PlayerAuto::UpdateMovementTowardsTarget() {
  // Auto-move submits whole paths; a farm machine waiting at its centre holds its position.
  if (IsAutoMove() || ShouldHoldAutoFarmPosition()) return;
  SubmitSingleTargetPathIfNeeded(AutoPathFlat(targetPosition));
}

// Fills path from the current place to finalTarget, which must be set beforehand. Auto-move
// searches on cells 4 wide with the village margin added; other callers use cells 1 wide and the
// plain list. An injected finder takes precedence over the world, and with neither the path is
// empty and the search fails.
bool PlayerAuto::SetPath(Vector3 current, const std::string& clientToken, bool useCoarseAutoMove) {
  const Vector2 from = AutoPathFlat(current);
  const float cellSize = useCoarseAutoMove ? AutoMoveCoarseCellSize : 1.0f;
  const std::vector<PathfindingImpassable> impassables = useCoarseAutoMove ? GetAutoMoveImpassables() : impassableTypes;
  if (pathFinder) {
    path = pathFinder(from, finalTarget, cellSize, impassables, clientToken);
  } else if (WorldManager* world = WorldManager::Existing()) {
    path = world->FindPath(from, finalTarget, "", cellSize, kAgentRadius, &impassables, true, false, clientToken);
  } else {
    path.clear();
  }
  if (path.empty()) return false;
  // The finder's first point gives way to the real start, so the walk does not begin with a step
  // to some other spot nearby.
  path.front() = from;
  // A coarse path may end up to 0.25 from the destination, a fine one up to 0.01, before the exact
  // point is added. A coarse path ending 0.3 short gives 0.09, above 0.0625, so finalTarget is
  // appended.
  const float endSqr = useCoarseAutoMove ? 0.0625f : 0.0001f;
  if ((path.back() - finalTarget).sqrMagnitude() > endSqr) path.push_back(finalTarget);
  return true;
}

std::vector<PathfindingImpassable> PlayerAuto::GetAutoMoveImpassables() const {
  using AreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  // Works on a copy, since widening impassableTypes itself would add the margin again on every
  // search. An OrcVillage entry with an extend of 2 becomes 8 here; if the list has none, one with
  // 6 is added.
  std::vector<PathfindingImpassable> list = impassableTypes;
  bool hasVillage = false;
  for (PathfindingImpassable& entry : list) {
    if (entry.type != AreaType::OrcVillage) continue;
    entry.extend += AutoMoveVillageSafetyMargin;
    hasVillage = true;
  }
  if (!hasVillage) list.push_back({AreaType::OrcVillage, AutoMoveVillageSafetyMargin});
  return list;
}

// ---- start and stop ----

void PlayerAuto::EnableAutoMode(const std::string& clientToken) {
  // With no session the current token is empty, so the direction is left alone. DisableAutoMode
  // follows the same rule.
  if (movement_ && !clientToken.empty() && AcceptsToken(clientToken)) movement_->StopDirection(clientToken);
}

void PlayerAuto::DisableAutoMode(const std::string& clientToken) {
  if (movement_ && !clientToken.empty() && AcceptsToken(clientToken)) movement_->StopDirection(clientToken);
}

// Puts the machine at the start of a new trip. The previous path, submission and failure count are
// dropped so that none of them affects the new target, and targetPosition is parked on the body
// until a path exists.
void PlayerAuto::PrepareAutoMoveClient(Vector2 target) {
  if (movement_) movement_->OnAutoModeSessionStarted();
  EnableAutoMode(CurrentClientToken());
  autoMoveTarget = target;
  awaitingTargetMoveClear = false;
  nextAutoMovePathRetryTime = 0;
  autoMovePathFailureCount = 0;
  StopAutoArrivalRenderCatchUp();
  OpenNavigation(0);
  finalTarget = target;
  hasSubmittedTarget = false;
  state_ = State::AutoMoveFindTarget;
  path.clear();
  lastSubmittedTarget = {};
  pathIndex = 0;
  targetPosition = {BodyPos().x, BodyPos().y, 0};
}

void PlayerAuto::PrepareAutoFarmClient() {
  if (movement_) movement_->OnAutoModeSessionStarted();
  EnableAutoMode(CurrentClientToken());
  awaitingTargetMoveClear = false;
  StopAutoArrivalRenderCatchUp();
  autoMoveTarget = {};
  // The farm machine starts from None; a leftover move state would keep it from choosing a target.
  // This also drops the old tile and monster.
  SetState(State::None);
  timeWatchAd = 0;
  OpenNavigation(1);
  hasSubmittedTarget = false;
  lastSubmittedTarget = {};
  if (player_ && IsAutoMerge()) CheckCanAutoMergeIngredient();
}

void PlayerAuto::StopAutoMoveClient() {
  if (movement_) movement_->OnAutoModeSessionStopped();
  DisableAutoMode(CurrentClientToken());
  awaitingTargetMoveClear = false;
  nextAutoMovePathRetryTime = 0;
  autoMovePathFailureCount = 0;
  StopAutoArrivalRenderCatchUp();
  CloseNavigation();
  SetState(State::None);
  hasSubmittedTarget = false;
  autoMoveTarget = {};
  lastSubmittedTarget = {};
}

void PlayerAuto::StopAutoFarmClient() {
  if (movement_) movement_->OnAutoModeSessionStopped();
  DisableAutoMode(CurrentClientToken());
  SetState(State::None);
  awaitingTargetMoveClear = false;
  StopAutoArrivalRenderCatchUp();
  autoMoveTarget = {};
  // Parks the target on the body, so nothing that reads targetPosition still points at the last
  // tile or monster.
  targetPosition = {BodyPos().x, BodyPos().y, 0};
  CloseNavigation();
  hasSubmittedTarget = false;
  lastSubmittedTarget = {};
}

void PlayerAuto::CompleteAutoMove(const std::string& clientToken) {
  DisableAutoMode(clientToken);
  SetState(State::None);
  // Set before the clearing is requested and lifted when the emptied target comes back or a new
  // session is prepared. It bridges the time in which auto-move is still on and the old target
  // still stored.
  awaitingTargetMoveClear = true;
  nextAutoMovePathRetryTime = 0;
  autoMovePathFailureCount = 0;
  autoMoveTarget = {};
  targetPosition = {BodyPos().x, BodyPos().y, 0};
  RequestClearTargetMove(clientToken);
  RequestSwitch(AutoType::AutoMove, 0);
  CloseNavigation();
}

void PlayerAuto::RequestClearTargetMove(const std::string& clientToken) {
  if (!player_ || !platform::Service<ISession>::Get() || !AcceptsToken(clientToken)) return;
  // Sends nothing if no target is stored. The pair (0, 0) stands for no target throughout this
  // class.
  if (!data_ || !data_->HasTargetMove()) return;
  AutomationCommands::RequestSetTargetMove(*player_, CurrentApiToken(), {0, 0});
}

void PlayerAuto::RequestSwitch(AutoType autoType, float value) {
  if (!player_ || !platform::Service<ISession>::Get()) return;
  AutomationCommands::RequestSetAutomationSetting(*player_, CurrentApiToken(), autoType, value, -1, RareType::Common);
}

void PlayerAuto::StartAutoMove(float x, float y, const std::string& clientToken) {
  if (!player_ || !AcceptsToken(clientToken) || !std::isfinite(x) || !std::isfinite(y)) return;
  // The target goes first, so that auto-move is not switched on while the settings still hold an
  // earlier destination or none.
  AutomationCommands::RequestSetTargetMove(*player_, CurrentApiToken(), {x, y});
  RequestSwitch(AutoType::AutoMove, 1);
}

// Forgetting the last submission makes the next single target go out even if it equals the
// previous one. Steps that must keep the farm target or the submission assign state_ directly
// instead of calling this.
void PlayerAuto::SetState(State state) {
  state_ = state;
  if (state != State::None && state != State::GoToTarget) return;
  mapDatas.clear();
  targetMapData.reset();
  mobTarget.reset();
  hasSubmittedTarget = false;
  lastSubmittedTarget = {};
}

// Brings the client side back to its starting values. clientAutoPathSequence is left alone,
// because the server drops any path whose number is not above the last one it took.
void PlayerAuto::Reset() {
  StopAutoArrivalRenderCatchUp();
  SetState(State::None);
  if (movement_) movement_->OnAutoModeSessionStopped();
  path.clear();
  awaitingTargetMoveClear = false;
  autoMoveTarget = {};
  nextAutoMovePathRetryTime = 0;
  pathIndex = 0;
  hasSubmittedTarget = false;
  lastSetMapTargetTime = 0;
  lastSubmittedTarget = {};
  cachedFarmRadius = -1;
  lastMapObjectsUpdateTime = 0;
  cachedFarmCenter = {};
  lastFindMobTime = 0;
  const std::string token = CurrentClientToken();
  if (!token.empty()) DisableAutoMode(token);
  if (data_) data_->Clear();
}

// ---- the reactions of the replies ----

void PlayerAuto::RequestSetAutomationSetting(int32_t apiToken, AutoType autoType, float value, int32_t itemId,
                                             RareType rareType) {
  if (player_) AutomationCommands::RequestSetAutomationSetting(*player_, apiToken, autoType, value, itemId, rareType);
}

bool PlayerAuto::TryAutoSellIncomingEquipment(
    const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
  return player_ && AutomationAutoSell::TryAutoSellIncomingEquipment(*player_, equipment);
}

void PlayerAuto::ApplyAutomationStateFromServer() {
  if (!player_) return;
  // Auto-farm has precedence each frame, so with both on its machine is the one prepared: left in a
  // move state the farm machine would never start.
  if (IsAutoFarm())
    PrepareAutoFarmClient();
  else if (IsAutoMove())
    PrepareAutoMoveClient(data_ ? data_->GetTargetMove() : Vector2{});
  else {
    StopAutoMoveClient();
    StopAutoFarmClient();
  }
}

void PlayerAuto::OnAutomationSettingChanged(AutoType autoType, float value, int32_t itemId, RareType rareType,
                                            const std::string& clientToken) {
  if (!AcceptsToken(clientToken)) return;
  platform::Debug::Log(
      KDR::Numeric::FormatText("[PlayerAuto] OnAutomationSettingChanged: {0} = {1}, itemId={2}, "
                               "rarity={3}",
                               autoType, value, itemId, rareType));
  if (autoType == AutoType::TargetFarmX || autoType == AutoType::TargetFarmY ||
      autoType == AutoType::TargetIngredient) {
    // A new farm centre or ingredient makes the chosen tile obsolete; going back to None lets the
    // machine choose again under the new setting.
    if (player_ && movement_ && IsAutoMode()) SetState(State::None);
    return;
  }
  if (autoType == AutoType::AutoFarm) {
    // Switches travel as floats, 1 for on and 0 for off, so the middle is the dividing line.
    if (value > 0.5f)
      PrepareAutoFarmClient();
    else
      StopAutoFarmClient();
    return;
  }
  if (autoType == AutoType::TargetMoveX || autoType == AutoType::TargetMoveY) {
    const Vector2 target = data_ ? data_->GetTargetMove() : Vector2{};
    if (target == Vector2{}) {
      awaitingTargetMoveClear = false;
      // An emptied move target ends the auto-move session, but not while auto-farm is on, since
      // the stop would also reset the state the farm machine is using.
      if (!player_ || !IsAutoFarm())
        StopAutoMoveClient();
      else
        OpenNavigation(0);
      return;
    }
    // X and Y are separate settings, so one new destination can bring two calls. If the second
    // finds the target within 0.01 of the one already prepared, the walk goes on instead of
    // starting over.
    if ((target - autoMoveTarget).sqrMagnitude() < kSameTargetSqr) return;
    SetState(State::None);
    PrepareAutoMoveClient(target);
  }
}

void PlayerAuto::ProcessAllAutoSellSettings(const std::string& clientToken) {
  if (!AcceptsToken(clientToken)) return;
  platform::Debug::Log("[PlayerAuto] ProcessAllAutoSellSettings - checking all items");
}

// ---- paths ----

void PlayerAuto::SubmitPathToServer(const std::vector<Vector2>& waypoints, Vector2 destination) {
  if (!IsLocalOwner() || waypoints.empty()) return;
  // The server refuses more than MaxSubmittedWaypoints, so a longer path is cut: of 25 waypoints
  // the first 20 are sent, and lastSubmittedTarget is the 20th.
  const std::size_t count = std::min<std::size_t>(waypoints.size(), MaxSubmittedWaypoints);
  platform::List<Vector2> sent(waypoints.begin(), waypoints.begin() + static_cast<std::ptrdiff_t>(count));
  // Raised before sending, so a reply to any earlier path no longer matches and is ignored.
  ++clientAutoPathSequence;
  hasSubmittedTarget = true;
  lastSubmittedTarget = sent.back();
  if (pathSender)
    pathSender(clientAutoPathSequence, destination, sent);
  else
    CmdSubmitServerAutoPath(CurrentApiToken(), clientAutoPathSequence, destination, sent);
}

void PlayerAuto::SubmitSingleTargetPathIfNeeded(Vector2 target) {
  if (!IsLocalOwner()) return;
  // A zero target counts as not set, except in GoToTarget, where it is sent as it stands.
  if (target == Vector2{} && state_ != State::GoToTarget) return;
  // This is reached every frame while farming. Without the comparison each frame would send a
  // command and restart the server's walk; a target within 0.01 of the last one is left to run.
  if (hasSubmittedTarget && (target - lastSubmittedTarget).sqrMagnitude() <= kSameTargetSqr) return;
  SubmitPathToServer({target}, target);
}

void PlayerAuto::CmdSubmitServerAutoPath(int32_t apiToken, int32_t sequence, Vector2 destination,
                                         const platform::List<Vector2>& waypoints) {
  SendCommand(kCmdSubmitServerAutoPath, platform::Fnv1a32(kCmdSubmitServerAutoPath),
              AuthorativePlayerMovement::kReliableChannel, true, apiToken, sequence, destination, waypoints);
}

void PlayerAuto::TargetServerAutoPathReached(platform::RemoteClient* target, int32_t sessionId, int32_t sequence,
                                             Vector2 serverPosition) {
  SendTargetRpc(target, kTargetServerAutoPathReached, platform::Fnv1a32(kTargetServerAutoPathReached),
                AuthorativePlayerMovement::kReliableChannel, sessionId, sequence, serverPosition);
}

// The server's answer that a walk has ended, either at its goal or against an obstacle. It
// finishes auto-move outright, while for auto-farm it is the signal that moves the machine to its
// next state.
void PlayerAuto::UserCode_TargetServerAutoPathReached(platform::RemoteClient*, int32_t, int32_t sequence,
                                                      Vector2 serverPosition) {
  if (!IsLocalOwner() || sequence != clientAutoPathSequence || !AutoPathFinite(serverPosition)) return;
  const std::string token = CurrentClientToken();
  const bool moveState =
      state_ == State::GoToTarget || state_ == State::AutoMoveMove || state_ == State::AutoMoveArrived;
  // The position is handed over before CompleteAutoMove resets the state. Without a movement
  // component the drawn body glides the rest of the way, and CompleteAutoMove leaves that catch-up
  // running.
  if (moveState && IsAutoMove()) {
    if (movement_)
      movement_->PrepareClientAutoMoveHandoff(serverPosition);
    else
      StartAutoArrivalRenderCatchUp();
    return CompleteAutoMove(token);
  }
  if (!IsAutoFarm()) return;
  if (state_ == State::GoToTarget) {
    // A blocked walk is answered too, so the reply alone does not prove arrival. The character
    // must stand within 0.35 of the centre: 0.3 away gives 0.09 and passes, 0.4 gives 0.16 and
    // does not.
    if ((serverPosition - finalTarget).sqrMagnitude() > kFarmCentreArrivalSqr || IsAutoFarmVillageNavigation()) return;
    state_ = State::FindTarget;
    SetMapTarget(token);
    // Submits the newly chosen target at once instead of waiting for the next frame.
    UpdateMovementTowardsTarget();
  } else if (state_ == State::Move || state_ == State::GoToTile) {
    state_ = State::Arrived;
    UpdateMovementTowardsTarget();
  } else if (state_ == State::KillMob || state_ == State::Hunting) {
    // The monster may have died or gone during the walk, so it is looked up again by key. Only a
    // live, active one with a body is attacked, at its present position; otherwise the hunt is
    // cleared.
    const std::optional<AutoFarmMob> mob =
        mobTarget && player_ ? FarmWorld().MobByKey(*player_, *mobTarget) : std::nullopt;
    if (mob && mob->active && mob->alive && mob->hasBody) {
      state_ = State::KillMob;
      targetPosition = mob->position;
    } else {
      OnClearMobHunting(token);
    }
  }
}

// ---- render catch-up ----

void PlayerAuto::SetAutoRenderPosition(Vector2 position) {
  ICharacterBody* body = DrawnBody();
  if (!body) return;
  const float speed = player_ ? player_->speed.Value() : 0.0f;
  // The share of the remaining gap closed this frame. Speed 4 with a frame of 0.02 s gives 0.16,
  // so a gap of 1 shrinks to 0.84. The clamp keeps a long frame from overshooting: 4 with 0.2 s
  // would give 1.6 and becomes 1. The height eases toward 0 by the same share.
  const float a = std::clamp(speed * platform::Time::deltaTime() * 2.0f, 0.0f, 1.0f);
  const Vector3 at = body->Position();
  body->SetPosition({at.x + (position.x - at.x) * a, at.y + (position.y - at.y) * a, at.z - at.z * a});
}

void PlayerAuto::StartAutoArrivalRenderCatchUp() {
  autoArrivalRenderCatchUpActive = true;
  // The easing only closes a fraction of the gap each frame, so the deadline makes sure the
  // catch-up ends even if the body stays short of the transform.
  autoArrivalRenderCatchUpDeadline = platform::Time::time() + AutoArrivalRenderCatchUpSeconds;
}

void PlayerAuto::StopAutoArrivalRenderCatchUp() {
  autoArrivalRenderCatchUpActive = false;
  autoArrivalRenderCatchUpDeadline = 0;
}

void PlayerAuto::ProcessAutoArrivalRenderCatchUp() {
  if (!autoArrivalRenderCatchUpActive) return;
  if (!player_ || !DrawnBody()) return StopAutoArrivalRenderCatchUp();
  const Vector2 at = AutoPathFlat(transform().position());
  SetAutoRenderPosition(at);
  const float stop = AutoArrivalRenderCatchUpStopDistance * AutoArrivalRenderCatchUpStopDistance;
  if ((BodyPos() - at).sqrMagnitude() <= stop || platform::Time::time() >= autoArrivalRenderCatchUpDeadline)
    StopAutoArrivalRenderCatchUp();
}

// ---- server ----

void PlayerAuto::UserCode_CmdSubmitServerAutoPath(int32_t apiToken, int32_t sequence, Vector2 destination,
                                                  platform::List<Vector2> waypoints) {
  if (!player_) return;
  // The token must lead to an account before anything in the request is looked at; an empty
  // account ends the call.
  const std::string account = player_->ServerAccountFor(apiToken, kSubmitCommandName);
  if (account.empty()) return;
  // A path replaced by a newer one is no fault of the sender: dropped without stopping the walk.
  if (sequence <= serverLastSequence_) return;
  const std::string refusal =
      ServerTakePath(sequence, destination, std::vector<Vector2>(waypoints.begin(), waypoints.end()));
  if (!refusal.empty())
    platform::Debug::LogWarning("[PlayerAuto] CmdSubmitServerAutoPath from " + account + " refused: " + refusal);
}

std::string PlayerAuto::ServerTakePath(int32_t sequence, Vector2 destination, std::vector<Vector2> waypoints) {
  std::string refusal = ServerJudgePath(sequence, destination, waypoints);
  if (!refusal.empty()) {
    // A refused path also ends the walk in progress, without a reply. Its number is not recorded,
    // so serverLastSequence_ moves only with accepted paths.
    ServerStopPath(false);
    return refusal;
  }
  serverLastSequence_ = sequence;
  serverPath_ = ServerPath{true, sequence, std::move(waypoints), 0, 0};
  return {};
}

// Returns the first reason for refusal, going from cheap checks on the numbers to the character's
// condition and last to the map. It changes nothing; ServerTakePath acts on the answer.
std::string PlayerAuto::ServerJudgePath(int32_t sequence, Vector2 destination,
                                        const std::vector<Vector2>& waypoints) const {
  if (sequence <= serverLastSequence_) return "an older sequence";
  if (waypoints.empty() || waypoints.size() > static_cast<std::size_t>(MaxSubmittedWaypoints))
    return "a path of " + std::to_string(waypoints.size()) + " waypoints";
  // Checked before the map is used, because a NaN makes comparisons false and has no meaningful
  // cell.
  if (!AutoPathFinite(destination)) return "a destination that is not a number";
  for (Vector2 point : waypoints)
    if (!AutoPathFinite(point)) return "a waypoint that is not a number";
  if (!player_ || !player_->isActive || player_->GetHealth() <= 0 || player_->isWatchingAd.Value())
    return "the character cannot walk";
  if (movement_ && movement_->IsLock()) return "the character's movement is locked";
  if (!player_->IsAnyAutoMode()) return "auto-play is off";
  const WorldManager* world = WorldManager::Existing();
  const Vector2 from = AutoPathFlat(transform().position());
  // A missing world gives a null land as well, so past the next check both pointers can be used in
  // the loop.
  RuntimeLandData* land = world ? world->GetLandData(AutoPathCell(from)) : nullptr;
  if (!land) return "the character is in no land";
  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  const RuntimeAreaController* village = war ? war->GetProtectedVillage(*player_, land->LandName()) : nullptr;
  // Starts at the character's own place, so the first leg is tested like the later ones. Testing
  // only the points would let a leg between two free points cross a wall.
  Vector2 previous = from;
  for (Vector2 point : waypoints) {
    if (world->GetLandData(AutoPathCell(point)) != land) return "a waypoint outside the character's land";
    // Arena walls are the land's impassable areas like any other wall.
    if (land->IsInsideImpassableArea(point) || land->IsPathBlocked(previous, point)) return "a waypoint behind a wall";
    if (village && (village->IsInside(point, {}) || village->IsPathBlocked(previous, point)))
      return "a waypoint in a protected village";
    previous = point;
  }
  return {};
}

void PlayerAuto::ServerFollowPath(float dt) {
  if (!serverPath_.active) return;
  // Conditions checked at submission can change during the walk, so they are tested again every
  // frame: death, a lock or auto-play going off ends it without a reply.
  if (!player_ || !player_->isActive || player_->GetHealth() <= 0 || !player_->IsAnyAutoMode() ||
      (movement_ && movement_->IsLock()) || serverPath_.index >= serverPath_.waypoints.size())
    return ServerStopPath(false);
  const Vector3 at = transform().position();
  const Vector2 from = AutoPathFlat(at);
  const Vector2 target = serverPath_.waypoints[serverPath_.index];
  // A negative speed counts as 0, so the character cannot be carried backwards.
  const float step = std::max(player_->speed.Value(), 0.0f) * dt;
  const Vector2 gap = target - from;
  const float distance = gap.magnitude();
  // Within one step it lands exactly on the waypoint, which also keeps a zero distance out of the
  // division. Speed 4 and 0.05 s give a step of 0.2, so a waypoint 1 away is approached by a fifth
  // of the gap.
  const Vector2 wish = distance <= step ? target : from + gap * (step / distance);
  // The wish still passes the movement rules, which may give back another point; progress and
  // arrival below are judged by that point.
  const Vector2 to = player_->ValidateMovement(from, wish);
  transform().SetPosition({to.x, to.y, at.z});

  const bool last = serverPath_.index + 1 == serverPath_.waypoints.size();
  // Intermediate waypoints count from 0.2 away by default, but the last must be met to within
  // 0.001, so the walk ends on its destination. At most one waypoint is passed per frame.
  const float reach = last ? 1e-6f : serverWaypointReachDistance * serverWaypointReachDistance;
  if ((to - target).sqrMagnitude() <= reach) {
    ++serverPath_.index;
    serverPath_.stuckSeconds = 0;
    if (serverPath_.index >= serverPath_.waypoints.size()) ServerStopPath(true);
    return;
  }
  // Held by a wall or a rule the path did not foresee: the walk ends where it stands.
  serverPath_.stuckSeconds =
      (to - from).magnitude() < serverBlockedDistanceThreshold ? serverPath_.stuckSeconds + dt : 0;
  // Only blocked time without a break counts, as one frame of real progress sets it back to 0.
  // After 2 s by default the owner is told where the character stands, and its handler decides
  // whether that is close enough for farming.
  if (serverPath_.stuckSeconds >= serverPathStuckTimeoutSeconds) ServerStopPath(true);
}

void PlayerAuto::ServerStopPath(bool reply) {
  const bool wasActive = serverPath_.active;
  // Copied before the path is cleared, because the reply must name the walk that ended. The
  // wasActive check then makes a stop without a walk do nothing, so no second hand-off or reply
  // goes out.
  const int32_t sequence = serverPath_.sequence;
  serverPath_ = ServerPath{};
  if (!wasActive) return;
  const Vector2 at = AutoPathFlat(transform().position());
  if (movement_) movement_->PrepareServerAutoMoveHandoff(at);
  if (reply && connectionToClient()) TargetServerAutoPathReached(nullptr, static_cast<int32_t>(netId()), sequence, at);
}

void PlayerAuto::BeginTeleportGrace(float, Vector2 anchor) {
  if (!platform::GuardServer("System.Void PlayerAuto::BeginTeleportGrace(System.Single,Vector2)")) return;
  // The path is cleared directly, not through ServerStopPath, so no reply and no hand-off of the
  // current position are made; the movement state takes the anchor instead, provided it is finite.
  serverPath_ = ServerPath{};
  if (movement_ && AutoPathFinite(anchor)) movement_->SnapServerState(anchor);
}
