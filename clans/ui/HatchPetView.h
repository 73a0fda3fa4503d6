#pragma once
// The pet hatching window: an egg ready in the clan's pet stable is tapped once per cracked egg
// picture; the last tap sends the hatch request, plays the hatch animation and eases the preview
// camera back. A hatched pet is shown once both the reply and the camera reset are there, in
// either order; a hatch that failed for lack of care shows the last egg picture once the animation
// has ended and the notice once the camera reset is done.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/ClanBuildingRecords.h"
#include "data/records/Equipment.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/media/Animator.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/ports/IHatchPetWindow.h"
#include "ui/ports/IPreviewCharacterUi.h"

class PlayerBehavior;

class HatchPetView : public BaseView, public IHatchPetWindow {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using ClanPetStableResponse = KDR::DataModels::BaseModels::ClanPetStableResponse;

  static constexpr int32_t kDefaultTaps = 3;
  static constexpr std::string_view kHatchState = "EggHatch";
  // The egg animator's states ("Idle", kHatchState) and the hatch's frames.
  static constexpr const char* kHatchSheet = "Figures/Eggs/Hatch";

  // ---- fields (declaration order)
  platform::WeakInterface<IPreviewCharacterUi> previewUI;
  std::vector<platform::Ref<platform::Image>> tapCountImgs;
  platform::Ref<platform::Text> tapTitle;
  platform::Ref<TabButtonUI> continueButtonUI;
  platform::Ref<TabButtonUI> tapButtonUI;
  platform::Ref<platform::GameObject> uiGlow;
  platform::Ref<platform::Image> eggSprite;
  platform::Ref<platform::GameObject> eggGO;
  platform::Ref<platform::Animator> eggAnimator;
  platform::Vector3 eggDefaultLocalPosition{};
  platform::Vector3 eggDefaultLocalScale{1, 1, 1};
  platform::Quaternion eggDefaultLocalRotation{};
  std::vector<platform::SpriteRef> eggStateSprites;
  bool hasTapped = false;
  bool hatchAnimationRunning = false;
  EquipmentPtr pendingHatchedPet;
  bool pendingHatchFailure = false;
  bool hatchCameraResetCompleted = false;
  platform::RoutineHandle failedHatchCompletionCO;
  int32_t tapCount = kDefaultTaps;
  platform::Ref<PlayerBehavior> buildingCache;
  EquipmentPtr equipmentCache;

  void LoadDataForwarView(PlayerBehavior* building, EquipmentPtr equipment);
  void TestAnimPet(EquipmentPtr equipment) { LoadDataForwarView(nullptr, std::move(equipment)); }
  void LoadEggStateSprites(const EquipmentPtr& equipment);
  void OnTap();
  void RequestHatchPet();
  void HandleHatchPetResponse(const ClanPetStableResponse& response) override;
  void OnHatchCameraResetCompleted();
  void ShowHatchedPet();
  void ShowHatchFailure();
  bool CanLoadBeforePlayer() const override { return true; }
  void OnManagerReload() override { BaseView::OnManagerReload(); }

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine CompleteFailedHatchCO();
  IPreviewCharacterUi* Preview() const { return previewUI.get(); }
  void SetEggShown(bool shown);
};
