#pragma once
// One placement on the world map at a time: a preview follows the pointer cell by cell, is judged
// on each new cell, and is confirmed or cancelled with the preview's own buttons; a confirmed cell
// goes to the server, whose answer ends the placement or leaves it open. While it runs the local
// character cannot move, the joystick is hidden and the HUD shows its placement layout. What is
// placed, how a cell is judged, how it looks and what is sent belong to the policy. Client only.
//
// Every way back to idle goes through ForceCleanupPlacement, so the policy's End, the unlock and
// OnPlacementEnded happen exactly once per placement.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/utils/Signal.h"
#include "data/records/CharacterKinds.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "ui/ports/IWorldPlacementController.h"

class WorldPlacementController;

class IWorldPlacementPolicy {
 public:
  virtual ~IWorldPlacementPolicy() = default;
  // Prepares the preview; false refuses the placement (End then runs).
  virtual bool Begin(WorldPlacementController& controller, platform::Vector3& initialWorldPosition) = 0;
  virtual bool ValidatePosition(int32_t x, int32_t y) = 0;
  virtual void SetPreviewPosition(int32_t x, int32_t y, bool valid) = 0;
  // True when a press at that world point hit one of the preview's own buttons (and was handled).
  virtual bool TryHandlePointerAction(platform::Vector3 worldPosition) = 0;
  virtual void Submit(int32_t x, int32_t y) = 0;
  // Removes the preview and undoes what Begin did.
  virtual void End() = 0;
};

class WorldPlacementController : public platform::Component,
                                 public IWorldPlacementController,
                                 public platform::SingleInstance<WorldPlacementController> {
 public:
  using LandType = KDR::DataModels::BaseModels::LandType;

  // How far the player may be moved (a correction, a teleport) before the placement is cancelled.
  static constexpr float TeleportCancelDistance = 0.5f;

  // The single live controller of the running context; null when none.
  static WorldPlacementController* Current() { return Instance(); }
  // Raised whenever a running placement ends (of the running context).
  static KDR::Signal<>& OnPlacementEnded();

  bool IsPlacing() const override { return activePolicy != nullptr; }
  bool IsSubmitting() const { return isSubmitting; }
  int32_t PosX() const { return posX; }
  int32_t PosY() const { return posY; }
  bool IsValid() const { return isValid; }

  // False for a missing policy or one that cannot begin; a running placement ends first.
  bool StartWorldPlacement(std::shared_ptr<IWorldPlacementPolicy> policy);
  // The preview's confirm button: submits a valid cell.
  void ConfirmPlacement();
  // The preview's cancel button.
  void CancelPlacement();
  // The server's answer: success or a failure without keep ends the placement.
  void CompleteSubmission(bool success, bool keepPlacementOnFailure);
  void ForceCleanupPlacement();

  // ---- IWorldPlacementController
  void CancelForOpenedView(BaseView& view) override;
  void CleanupActivePlacement() override { ForceCleanupPlacement(); }
  KDR::Signal<>* PlacementEndedEvent() override { return &OnPlacementEnded(); }

  // The cell of a world position: each axis to the nearest integer, halves to even; none for a
  // value that is not finite or lies beyond the cell range.
  static std::optional<platform::Vector2Int> CellOf(platform::Vector3 worldPosition);
  // The pointer's world point this frame; none over the UI, without a press, during a press that
  // began on the preview's buttons, or without a camera.
  bool TryGetPointerWorldPosition(platform::Vector3& worldPosition);
  // The screen point a press lands on to reach that world point, through the camera the pointer is
  // read with; none without a camera.
  static std::optional<platform::Vector2> ScreenPointOf(platform::Vector3 worldPosition);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void RefreshPlacement();
  bool ShouldCancelForLifecycle() const;
  void LockNormalInteraction(bool isLock);
  void CaptureJoystickState();
  void RestoreJoystickState();

  std::shared_ptr<IWorldPlacementPolicy> activePolicy;
  int32_t posX = 0, posY = 0;
  bool isValid = false;
  bool isSubmitting = false;
  bool isPointerCapturedByGhostAction = false;
  bool previousJoystickActive = false;
  bool hasPreviousJoystickState = false;
  platform::Vector3 placementPlayerPosition;
  LandType placementLandType = LandType::CenterLand;
  uint64_t placementSceneHandle = 0;

 private:
  bool destroyedAsSecond_ = false;
  std::optional<platform::ServiceBinding<IWorldPlacementController>> binding_;
};
