/*
 * Stands in for a building window that stays closed: notifications are dropped, and the queries
 * give constants that agree with each other. No call changes a later answer, so a test that needs
 * an open window has to override the queries together.
 */
#pragma once
// A provider of IBuildingWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IBuildingWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBuildingWindow : public IBuildingWindow {
 public:
  void OnPlayerEquipmentRemoved(const EquipmentPtr& equipment) override {}
  // Returns false for any building and records nothing, so IsBuildingWindowOpen and
  // HasBuildingInfo still return false after this call.
  bool OpenOnBuilding(platform::Component& building) override {
    (void)building;
    return false;
  }
  std::string TargetBuildingUserName() const override { return {}; }
  void Reload() override {}
  void OnOtherStorageChange(platform::Component& building) override { (void)building; }
  bool HasBuildingInfo() const override { return false; }
  void ReloadPlayer() override {}
  void OnPlayerInventoryUpdated(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnPlayerIngredientUpdated(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnForgeCraftSuccess(const std::string& equipmentId, const std::vector<std::string>& ingredientCraftSuccess,
                           const std::vector<std::string>& ingredientCraftFail) override {
    (void)equipmentId, (void)ingredientCraftSuccess, (void)ingredientCraftFail;
  }
  void OnForgeCraftFail() override {}
  void HandleServerCallback(const KDR::DataModels::BaseModels::BuildingResponse& response) override { (void)response; }
  bool IsBuildingWindowOpen() const override { return false; }
  void CloseBuildingWindow() override {}
  void ReloadPetStableSlot(const KDR::DataModels::BaseModels::ClanPetStableResponse& response) override {
    (void)response;
  }
  void SetSpeedUpPending(bool pending) override { (void)pending; }
  // Uses -1 rather than the 0 that {} would give, so a comparison with a tab index of 0 or higher
  // does not match.
  int32_t ShownTab() const override { return -1; }
  void LoadTabStorage() override {}
  // The casts to void only mark the parameters as used; lock true and lock false have the same
  // lack of effect.
  void OnLockPetResult(const std::string& itemId, bool lock) override { (void)itemId, (void)lock; }
};

#pragma GCC diagnostic pop
