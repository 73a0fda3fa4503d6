#pragma once
// What the three list tabs of the automation window share: the draft's dirty mark and its
// suppressed change handling, the action bar, the shop callbacks, the notices that lead to a VIP
// package, and the event icon named after the running season event.
#include <cstdint>
#include <functional>
#include <string>

#include "automation/AutomationPanelSource.h"
#include "automation/AutomationV2View.h"
#include "automation/SettingAutoSellElement.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"

class AutomationListPanel : public platform::Component, public IAutomationDraftPanel {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;

  platform::Ref<AutomationActionButtons> actionButtons;
  std::function<void(int32_t vipBonusType)> OnNavigationToShop;
  std::function<void()> OnClickComfirmInBuyNavigation;
  bool suppressServerSync = false;
  // Where the panel reads the local player (the game's unless a test gives another).
  AutomationPanelSource* source = &AutomationPanelSource::Game();

  // The callbacks and the four bar actions.
  void InitializeCallbacks(std::function<void(int32_t)> onNavigationToShop, std::function<void()> onConfirm,
                           std::function<void()> enableAll, std::function<void()> disableAll,
                           std::function<void()> save, std::function<void()> discard);
  virtual void RefreshActionButtons() = 0;
  virtual void ClearSettings() = 0;
  void OnManagerReload() override { ClearSettings(); }
  void SetShown(bool shown) override { gameObject().SetActive(shown); }

  // ---- IAutomationDraftPanel
  bool HasDirtyChanges() const override { return hasDirtyChanges_; }
  void MarkDraftClean() override {
    hasDirtyChanges_ = false;
    RefreshActionButtons();
  }
  void MarkDraftDirty() override {
    hasDirtyChanges_ = true;
    RefreshActionButtons();
  }
  void DiscardDraft() override { LoadSettings(); }

 protected:
  // The notice of a missing bonus: OK and Cancel both run the buy confirmation.
  void NotifyTwoButtons(int32_t dialog);
  // OK only, which runs the buy confirmation.
  void NotifyOk(int32_t dialog);
  void NavigateToShop(VipBonusType bonus) {
    if (OnNavigationToShop) OnNavigationToShop(static_cast<int32_t>(bonus));
  }
  // The season event's sprite with that suffix on the image, when the asset manager finds it.
  void LoadEventIcon(platform::Image* image, const std::string& suffix);
  void SetDirty(bool dirty) { hasDirtyChanges_ = dirty; }

 private:
  bool hasDirtyChanges_ = false;
};
