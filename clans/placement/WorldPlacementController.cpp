/*
 * Runs a placement from start to end for whichever policy it is given. StartWorldPlacement lets
 * the policy begin, records the player's position, land and scene, and locks normal play; Update
 * then compares against that record, reads the pointer and moves the preview when the cell
 * changes. ConfirmPlacement hands the cell to the policy, and CompleteSubmission brings the answer
 * back. activePolicy is the shared state that tells running from idle, and calls into the policy
 * may change it, so methods hold their own shared pointer during such calls.
 */
#include "clans/placement/WorldPlacementController.h"

#include <cmath>
#include <limits>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "core/ports/IDevice.h"
#include "core/utils/Numeric.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDSystem.h"
#include "hud/main/HUDView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/EventSystem.h"
#include "ui/UIManager.h"
#include "world/view/MapManager.h"

namespace {

PlayerBehavior* LocalPlayerBehavior() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

uint64_t ActiveSceneHandle() {
  platform::Scene* scene = platform::Engine::Current().scenes().GetActiveScene();
  // The handle goes through uint32_t first so that a negative one is not sign-extended: -1 becomes
  // 4294967295 and not the largest 64-bit value. No scene gives 0.
  return scene ? static_cast<uint64_t>(static_cast<uint32_t>(scene->handle())) : 0;
}

bool PointerOverUi(int pointerId) {
  const platform::EventSystem* events = platform::EventSystem::Instance();
  return events && events->IsPointerOverGameObject(pointerId);
}

platform::Camera* PlacementCamera() {
  // The map's own camera comes first. ScreenPointOf and the pointer reading both use this choice,
  // so their conversions match.
  if (MapManager* map = MapManager::Instance())
    if (platform::Camera* camera = map->MainCamera.get()) return camera;
  return platform::Camera::main();
}

bool Finite(platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

KDR::Signal<>& WorldPlacementController::OnPlacementEnded() {
  static const platform::ContextLocal<KDR::Signal<>> event;
  return event.Get();
}

std::optional<platform::Vector2Int> WorldPlacementController::CellOf(platform::Vector3 worldPosition) {
  if (!Finite(worldPosition)) return std::nullopt;
  // As a float the largest int32_t rounds up to 2147483648, which no longer fits the type. Hence
  // the comparison with >=, which refuses that value itself before the conversion to an integer.
  constexpr float kLimit = static_cast<float>(std::numeric_limits<int32_t>::max());
  if (std::fabs(worldPosition.x) >= kLimit || std::fabs(worldPosition.y) >= kLimit) return std::nullopt;
  return platform::Vector2Int{KDR::Numeric::RoundToInt(worldPosition.x), KDR::Numeric::RoundToInt(worldPosition.y)};
}

// ---- lifetime

void WorldPlacementController::Awake() {
  if (WorldPlacementController* current = Current(); current && current != this) {
    // Destruction may come later than this call, so the flag keeps the duplicate's OnDisable and
    // OnDestroy from cleaning up a placement or clearing the instance.
    destroyedAsSecond_ = true;
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  binding_.emplace(this);
}

void WorldPlacementController::OnDisable() {
  if (!destroyedAsSecond_ && IsPlacing()) ForceCleanupPlacement();
}

void WorldPlacementController::OnDestroy() {
  if (destroyedAsSecond_) return;
  if (IsPlacing()) ForceCleanupPlacement();
  binding_.reset();
  ClearInstanceIf(this);
}

// ---- a placement

bool WorldPlacementController::StartWorldPlacement(std::shared_ptr<IWorldPlacementPolicy> policy) {
  if (!policy) return false;
  ForceCleanupPlacement();
  // Taken before Begin, so that changes the policy makes to the joystick are not recorded as the
  // state to return to.
  CaptureJoystickState();
  platform::Vector3 initial;
  bool begun = false;
  try {
    begun = policy->Begin(*this, initial);
  } catch (...) {
    // End runs after a failed Begin too, since Begin may have built part of the preview. The lock
    // is not yet taken here, so the joystick is the one thing left to put back.
    policy->End();
    RestoreJoystickState();
    throw;
  }
  if (!begun) {
    policy->End();
    RestoreJoystickState();
    return false;
  }
  // Set after Begin has succeeded, so IsPlacing is false during Begin and a refused start raises
  // no OnPlacementEnded.
  activePolicy = policy;
  isSubmitting = false;
  isPointerCapturedByGhostAction = false;
  PlayerBehavior* player = LocalPlayerBehavior();
  placementPlayerPosition = player ? player->transform().position() : initial;
  placementLandType = player ? player->GetLandType() : LandType::CenterLand;
  placementSceneHandle = ActiveSceneHandle();
  LockNormalInteraction(true);
  const std::optional<platform::Vector2Int> cell = CellOf(initial);
  posX = cell ? cell->x : 0;
  posY = cell ? cell->y : 0;
  RefreshPlacement();
  return true;
}

void WorldPlacementController::RefreshPlacement() {
  // The local pointer keeps the policy alive if the validation ends the placement.
  const std::shared_ptr<IWorldPlacementPolicy> policy = activePolicy;
  if (!policy) return;
  const bool valid = policy->ValidatePosition(posX, posY);
  // Validation may have ended this placement or started another; its verdict then belongs to
  // neither the controller's state nor a preview.
  if (activePolicy != policy) return;
  isValid = valid;
  policy->SetPreviewPosition(posX, posY, valid);
}

void WorldPlacementController::Update() {
  if (!IsPlacing()) return;
  if (ShouldCancelForLifecycle()) {
    ForceCleanupPlacement();
    return;
  }
  platform::Vector3 world;
  // While an answer is pending the pointer is ignored, so the preview stays on the cell that was
  // sent. The lifecycle check above still runs in that time.
  if (isSubmitting || !TryGetPointerWorldPosition(world)) return;
  const std::optional<platform::Vector2Int> cell = CellOf(world);
  // Moving from x 4.2 to x 4.4 stays in cell 4, so the policy is not asked again.
  if (!cell || !IsPlacing() || (cell->x == posX && cell->y == posY)) return;
  posX = cell->x;
  posY = cell->y;
  RefreshPlacement();
}

bool WorldPlacementController::ShouldCancelForLifecycle() const {
  const ISession* session = platform::Service<ISession>::Get();
  if (!session || !session->IsClientConnected()) return true;
  if (ActiveSceneHandle() != placementSceneHandle) return true;
  PlayerBehavior* player = LocalPlayerBehavior();
  if (!player || player->GetHealth() < 1) return true;
  if (player->GetLandType() != placementLandType) return true;
  const platform::Vector3 at = player->transform().position();
  const float dx = at.x - placementPlayerPosition.x, dy = at.y - placementPlayerPosition.y;
  // Measured from the start of the placement, not from the last frame, so small shifts add up. A
  // shift of 0.3 on both axes is about 0.42 and passes; 0.4 on both is about 0.57 and cancels.
  return std::sqrt(dx * dx + dy * dy) > TeleportCancelDistance;
}

std::optional<platform::Vector2> WorldPlacementController::ScreenPointOf(platform::Vector3 worldPosition) {
  const platform::Camera* camera = PlacementCamera();
  if (!camera || !Finite(worldPosition)) return std::nullopt;
  const platform::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  if (!Finite(screen)) return std::nullopt;
  return platform::Vector2{screen.x, screen.y};
}

bool WorldPlacementController::TryGetPointerWorldPosition(platform::Vector3& worldPosition) {
  if (PointerOverUi(-1)) return false;
  const IDevice* device = platform::Service<IDevice>::Get();
  const std::vector<DeviceTouch> touches = device ? device->touches() : std::vector<DeviceTouch>{};
  platform::Vector3 screen;
  bool pressedThisFrame = false;
  if (touches.empty()) {
    if (!device || !device->GetPrimaryHeld()) {
      // Releasing the pointer ends the capture, so the next press is judged afresh.
      isPointerCapturedByGhostAction = false;
      return false;
    }
    screen = device->pointerPosition();
    pressedThisFrame = device->GetPrimaryDown();
  } else {
    const DeviceTouch& touch = touches.front();
    // Leaves the capture flag as it is: a press that began on a preview button and slides over the
    // UI stays captured.
    if (PointerOverUi(touch.fingerId)) return false;
    switch (touch.phase) {
      case TouchPhase::Began: pressedThisFrame = true; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: break;
      default: isPointerCapturedByGhostAction = false; return false;
    }
    screen = touch.position;
  }
  const platform::Camera* camera = PlacementCamera();
  if (!camera || !Finite(screen)) return false;
  platform::Vector3 world = camera->ScreenToWorldPoint(screen);
  world.z = 0;
  if (!Finite(world)) return false;
  if (!pressedThisFrame) {
    if (isPointerCapturedByGhostAction) return false;
    worldPosition = world;
    return true;
  }
  const std::shared_ptr<IWorldPlacementPolicy> policy = activePolicy;
  // The policy is asked on the first frame of a press only. Its answer holds for the rest of the
  // press, so dragging off a button does not pull the preview along.
  isPointerCapturedByGhostAction = policy && policy->TryHandlePointerAction(world);
  if (isPointerCapturedByGhostAction) return false;
  worldPosition = world;
  return true;
}

void WorldPlacementController::ConfirmPlacement() {
  if (!IsPlacing() || isSubmitting) return;
  // The cell is judged again at the moment of confirming, because the world may have changed since
  // the pointer last entered it.
  RefreshPlacement();
  const std::shared_ptr<IWorldPlacementPolicy> policy = activePolicy;
  if (!policy || !isValid) return;
  // Set before Submit, so an answer that arrives within the call finds the flag set and can clear
  // it.
  isSubmitting = true;
  policy->Submit(posX, posY);
}

void WorldPlacementController::CancelPlacement() {
  if (IsPlacing()) ForceCleanupPlacement();
}

void WorldPlacementController::CompleteSubmission(bool success, bool keepPlacementOnFailure) {
  if (!IsPlacing()) return;
  isSubmitting = false;
  if (success || !keepPlacementOnFailure) {
    ForceCleanupPlacement();
    return;
  }
  // With the placement left open, the cell is judged anew so the preview shows whether it can
  // still be used.
  RefreshPlacement();
}

void WorldPlacementController::CancelForOpenedView(BaseView& view) {
  if (IsPlacing() && !dynamic_cast<HUDView*>(&view)) ForceCleanupPlacement();
}

void WorldPlacementController::ForceCleanupPlacement() {
  // Taking the policy out first makes the controller idle before End runs. A cleanup called from
  // within End finds no policy and does not run End, the unlock or the event a second time.
  const std::shared_ptr<IWorldPlacementPolicy> policy = std::move(activePolicy);
  activePolicy = nullptr;
  // Only a running placement is unlocked: an idle clean-up (every UI reload, a safe quit) must not
  // free a movement lock that something else holds.
  const auto finish = [&] {
    if (policy) LockNormalInteraction(false);
    isSubmitting = false;
    isValid = false;
    isPointerCapturedByGhostAction = false;
    // Raised last, when the lock is released and the flags are reset, so a listener sees an idle
    // controller.
    if (policy) OnPlacementEnded().Raise();
  };
  try {
    if (policy) policy->End();
  } catch (...) {
    // The unlock and the event happen even if End throws; otherwise the player would stay unable
    // to move.
    finish();
    throw;
  }
  finish();
}

// ---- the rest of the game held back

void WorldPlacementController::LockNormalInteraction(bool isLock) {
  if (PlayerBehavior* player = LocalPlayerBehavior())
    if (auto* movement = player->GetComponent<AuthorativePlayerMovement>()) {
      // Input already under way is stopped as well, so the character does not keep walking on its
      // last direction.
      movement->StopInput();
      movement->SetLockMovement(isLock);
    }
  UIManager* ui = UIManager::instance();
  if (isLock) {
    if (!ui) return;
    // Keeps the state StartWorldPlacement captured before Begin; reading it here again could store
    // a value Begin has changed.
    if (!hasPreviousJoystickState) CaptureJoystickState();
    if (HUDSystem* hud = HUDSystem::Instance()) hud->EnterPlacementSettingMode();
    ui->EnableJoystick(false);
    ui->DisableNpcButton();
    ui->DisableBuildingButton();
    return;
  }
  if (ui) {
    if (HUDSystem* hud = HUDSystem::Instance()) hud->ExitPlacementSettingMode();
    ui->RefreshVillageBuildButton(true);
  }
  RestoreJoystickState();
}

void WorldPlacementController::CaptureJoystickState() {
  const UIManager* ui = UIManager::instance();
  if (!ui) return;
  previousJoystickActive = ui->joystickEnabled();
  hasPreviousJoystickState = true;
}

void WorldPlacementController::RestoreJoystickState() {
  if (!hasPreviousJoystickState) return;
  // Clearing the flag makes a second restore do nothing, so it cannot overwrite a joystick state
  // set in the meantime.
  hasPreviousJoystickState = false;
  if (UIManager* ui = UIManager::instance()) ui->EnableJoystick(previousJoystickActive);
}
