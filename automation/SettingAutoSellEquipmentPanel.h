#pragma once
// The auto-sell equipment tab: per rarity, potions, basic gear (five kinds under one toggle), event
// gear, horses and pets. The last three need the VIP auto-sell bonus; a toggle switched on without
// it is undone with notice 677 and the way to the package, and the draft stays as it was.
#include <array>
#include <set>

#include "automation/AutomationKinds.h"
#include "automation/AutomationListPanel.h"

class SettingAutoSellEquipmentPanel : public AutomationListPanel {
 public:
  static constexpr int32_t PotionItemId = 32;
  static constexpr int32_t NoVipAutoSellDialog = 677;
  static constexpr const char* kIconSuffix = "_IconEquipmentAutoSell";

  platform::Ref<platform::Image> iconEventEquipemt;
  platform::Ref<SettingAutoSellElement> togglePoiton, toggleEquipment, toggleEventEquipment, toggleHorse, togglePet;

  void Initialize(std::function<void(int32_t)> onNavigationToShop, std::function<void()> onConfirm,
                  std::function<void()> enableAll, std::function<void()> disableAll, std::function<void()> save,
                  std::function<void()> discard) override;
  // The show entry: loads a clean draft only.
  void OnLoadData() {
    if (!HasDirtyChanges()) LoadSettings();
  }
  // VIP auto-sell held; without it and with `showNotify`, notice 677 and the shop (not in the
  // beginner land).
  bool CanUseVipAutoSell(bool showNotify);
  void CheckPermission(bool isOn, platform::Toggle* widget);
  void OnAutoSellToggleChanged(SettingAutoSellToggle* toggle, bool isOn);
  void UpdateToggleFromServer(const KDR::DataModels::BaseModels::AutoSettingElement& element);

  // ---- AutomationListPanel
  void RefreshActionButtons() override;
  void ClearSettings() override;
  AutomationCommands::ElementList BuildDraftElements() const override;
  void SelectAllDraft() override;
  void DeselectAllDraft() override;
  void LoadSettings() override;
  void OnLoadDataUI() override { OnLoadData(); }
  void OnSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) override {
    UpdateToggleFromServer(element);
  }

 private:
  std::array<SettingAutoSellElement*, 5> Rows() const;
  bool IsVipRow(const SettingAutoSellElement* row) const;
  SettingAutoSellElement* RowOf(const SettingAutoSellToggle* toggle) const;
  void SetRow(SettingAutoSellElement* row, bool on);

  std::set<const SettingAutoSellToggle*> skipServerOnce_;
};
