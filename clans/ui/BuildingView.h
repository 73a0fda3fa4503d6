#pragma once
// The building window: one building of the local player's clan (the target) with its tabs. It asks
// for the target's parts when it opens, makes the request objects its tabs act through anew on
// every (re)load, and redraws from the clan manager's accepted replies.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/IBuildingEquipmentCache.h"
#include "data/records/ClanBuildingRecords.h"
#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/IBuildingWindow.h"

class BuildingInfoUI;
class BuildingRequestHandle;
class ClanStorageRequestHandler;
class PlayerBehavior;

class BuildingView : public BaseView, public IBuildingWindow {
 public:
  using BuildingResponse = KDR::DataModels::BaseModels::BuildingResponse;

  // The toasts of the request object's refusals.
  static constexpr int32_t kMaxLevelDialog = 161, kFundsDialog = 160, kTimeDialog = 181, kDeadDialog = 836,
                           kAliveDialog = 1460;

  platform::Ref<BuildingInfoUI> buildingInfoUI;
  platform::Ref<PlayerBehavior> targetBuilding;

  // The world tap on a character: a building of the local player's clan, while no placement runs,
  // becomes the target of the registered window, which opens. False when the tap is not for it.
  static bool OpenOnTap(PlayerBehavior& tapped);

  // The host and its four tabs, made when the layout has not given them.
  void EnsureBuildingInfo();
  void LoadTabInfo();
  void SetBuildingUIRequestHandler();
  std::shared_ptr<BuildingRequestHandle> GetBuildingRequestHandler() const;
  std::shared_ptr<ClanStorageRequestHandler> GetClanStorageRequestHandler() const;
  void OnGetClanBuildingEquipments(const std::string& buildingId, const EquipmentRefList& parts);
  void ReloadEquipment(const EquipmentRefList& parts);

  // ---- IBuildingWindow
  void OnPlayerEquipmentRemoved(const EquipmentPtr& equipment) override;
  bool OpenOnBuilding(platform::Component& building) override;
  void ReloadPlayer() override;
  void OnPlayerInventoryUpdated(const EquipmentPtr& equipment) override;
  void OnPlayerIngredientUpdated(const EquipmentPtr& equipment) override;
  void OnOtherStorageChange(platform::Component& building) override;
  void OnForgeCraftSuccess(const std::string& equipmentId, const std::vector<std::string>& ingredientCraftSuccess,
                           const std::vector<std::string>& ingredientCraftFail) override;
  void OnForgeCraftFail() override;
  void ReloadPetStableSlot(const KDR::DataModels::BaseModels::ClanPetStableResponse& response) override;
  void SetSpeedUpPending(bool pending) override;
  int32_t ShownTab() const override;
  void LoadTabStorage() override;
  void OnLockPetResult(const std::string& itemId, bool lock) override;
  std::string TargetBuildingUserName() const override;
  void Reload() override;
  void HandleServerCallback(const BuildingResponse& response) override;
  bool IsBuildingWindowOpen() const override { return IsOpen(); }
  void CloseBuildingWindow() override { Close(); }
  bool HasBuildingInfo() const override { return buildingInfoUI.get() != nullptr; }

  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;
};
