/*
 * Answers queries with null, empty, zero or false values and turns commands into no-ops, with no
 * state kept between calls. Only GetFullDialog relies on another method, GetDialog; the rest are
 * independent constants.
 */
#pragma once
// A provider of IUIManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "events/ports/IUIManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullUIManager : public IUIManager {
 public:
  IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId shopId) override { return {}; }
  std::string GetDialog(int32_t dialogId) override { return {}; }
  std::string GetVipBonusDialog(int32_t vipBonusType) override {
    (void)vipBonusType;
    return {};
  }
  // The virtual call lets a fake override GetDialog alone: if that returns "Hi" for 5,
  // GetFullDialog(5) gives {"Hi", ""}. GetFullDialogMob does not take this route and needs an
  // override of its own.
  std::pair<std::string, std::string> GetFullDialog(int32_t dialogId) override { return {GetDialog(dialogId), {}}; }
  std::pair<std::string, std::string> GetFullDialogMob(int32_t mobId) override {
    (void)mobId;
    return {};
  }
  std::shared_ptr<KDR::DataModels::BaseModels::Card> GetCard(int32_t itemId) const override {
    (void)itemId;
    return nullptr;
  }
  int32_t languageId() const override { return 0; }
  void SetUpScreenOrientation() override {}
  void SetJoystickValues(float x, float y) override { (void)x, (void)y; }
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) override { (void)landType; }
  std::string GetTimeText(float seconds) override {
    (void)seconds;
    return {};
  }
  void CloseUndeadTeleportWindow() override {}
  void OnRevive() override {}
  void CallbackAutoMergeIngredientCO(const std::string& equipmentId) override { (void)equipmentId; }
  void ExitArenaWatchMode() override {}
  void OnEnterVikingVillage() override {}
  bool IsLoadingShown() const override { return false; }
  // The view is left untouched, and false tells the caller that it was not opened.
  bool OpenView(platform::Component& view) override {
    (void)view;
    return false;
  }
  void DisableNpcButton() override {}
  void OnEnterNpc(KDR::DataModels::BaseModels::NpcType npcType) override { (void)npcType; }
  void OnEnterTrap(platform::Component* trap) override { (void)trap; }
  void OnExitTrap(platform::Component* trap) override { (void)trap; }
  void OnEnterBlessingTower(platform::Component* building) override { (void)building; }
  void OnExitBlessingTower() override {}
  void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) override {
    (void)seconds, (void)lastTimeAddRevive;
  }
  // For a void pointer the empty braces mean null. The cast passed in is not called.
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override { return {}; }
};

#pragma GCC diagnostic pop
