#pragma once
// The auto-sell ingredient tab: per ingredient and rarity, and per rarity for the season's event
// item. Tier-one ingredients are free outside the beginner land; every other choice needs the VIP
// auto-sell bonus, without which it is undone with notice 677 and the way to the package.
#include <vector>

#include "automation/AutomationListPanel.h"

class SettingAutoSellIngredientPanel : public AutomationListPanel {
 public:
  static constexpr int32_t NoVipAutoSellDialog = 677;
  static constexpr const char* kIconSuffix = "_IconEventItemAutoSell";

  platform::Ref<platform::Image> iconEventItem;
  std::vector<platform::Ref<SettingAutoSellElement>> settings;
  std::vector<platform::Ref<SettingAutoSellElement>> toggleSettingsIngredientT1;
  platform::Ref<SettingAutoSellElement> toggleEventItem;

  void Initialize(std::function<void(int32_t)> onNavigationToShop, std::function<void()> onConfirm,
                  std::function<void()> enableAll, std::function<void()> disableAll, std::function<void()> save,
                  std::function<void()> discard) override;
  bool CanSelectFreeIngredientAutoSell() const;
  bool CanUseVipAutoSell() const;
  bool HasPermissionForToggle(const SettingAutoSellToggle* toggle);
  void OnToggleValueChangedWrapper(bool isOn, platform::Toggle* widget);
  void OnAutoSellToggleChanged(bool isOn, SettingAutoSellToggle* toggle);
  void UpdateIngredientToggleFromServer(const KDR::DataModels::BaseModels::AutoSettingElement& element);
  void UpdateEventItemToggleFromServer(const KDR::DataModels::BaseModels::AutoSettingElement& element);

  // ---- AutomationListPanel
  void RefreshActionButtons() override;
  void ClearSettings() override;
  AutomationCommands::ElementList BuildDraftElements() const override;
  void SelectAllDraft() override;
  void DeselectAllDraft() override;
  void LoadSettings() override;
  void OnLoadDataUI() override {
    if (!HasDirtyChanges()) LoadSettings();
  }
  void OnSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) override;

 private:
  bool IsFreeRow(const SettingAutoSellElement* row) const;
  bool IsEventToggle(const SettingAutoSellToggle* toggle) const;
  void SetAll(bool on);
};
