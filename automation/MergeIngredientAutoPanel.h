#pragma once
// The auto-merge tab of the automation window: the master switch, the two mix toggles, and per
// ingredient and rarity (and per rarity for the season's event item) whether auto-play may merge
// it and at which level (1, 5 or 10), edited as a draft that the window saves in one request. A
// stored setting is shown without raising a change event; only the player's own input makes the
// draft dirty. Rows need the merge bonus and are closed in the beginner land.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "automation/AutomationListPanel.h"
#include "platform/widgets/Toggle.h"

class MergeIngredientAutoPanel : public AutomationListPanel {
 public:
  static constexpr std::array<int32_t, 3> Levels = {1, 5, 10};
  static constexpr int32_t EventItemWildcardId = 0;
  static constexpr int32_t NoMergeBonusDialog = 1035;
  static constexpr int32_t NoMixBonusDialog = 1030;
  static constexpr int32_t AutoMergeBonus = 45;
  static constexpr const char* kIconSuffix = "_IconEventItemAutoSell";

  platform::Ref<platform::Toggle> toggleOnOffAutoMerge;
  platform::Ref<platform::Toggle> toggleMixIngredient;
  platform::Ref<platform::Toggle> toggleMixRarity;
  std::vector<platform::Ref<SettingAutoSellElement>> allowedIngredientSettings;
  platform::Ref<SettingAutoSellElement> toggleEventItem;
  platform::Ref<platform::Image> iconEventItem;

  // The option index of a stored level: the nearest entry of Levels, the lower on a tie.
  static int32_t GetDropdownIndexByLevel(int32_t level);
  static int32_t GetValidLevel(int32_t level);
  // A stored level value as the option it shows (the nearest whole number, half to even).
  static int32_t LevelOfStoredValue(float value);
  static void ConfigureLevelDropdownOptions(SettingAutoMergeDropdown& dropdown);
  static void SetDropdownLevel(SettingAutoMergeDropdown& dropdown, int32_t level);
  static int32_t GetDropdownLevel(const SettingAutoMergeDropdown& dropdown);
  static int32_t GetLevelForRarity(const SettingAutoSellElement& row, RareType rarity);

  void Initialize(std::function<void(int32_t)> onNavigationToShop, std::function<void()> onConfirm,
                  std::function<void()> enableAll, std::function<void()> disableAll, std::function<void()> save,
                  std::function<void()> discard) override;
  // Initialises without callbacks.
  void Init() { Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }
  // Shows the client copy; the draft is clean afterwards.
  void LoadSetting();
  void OnClickAutoMerge(bool isOn);
  void OnToggleMixIngredientChange(bool isOn);
  void OnToggleMergeWhenFullBagChange(bool isOn);
  void OnAllowedIngredientToggleChanged(bool isOn, SettingAutoSellToggle* toggle);
  void OnEventItemToggleChanged(bool isOn, SettingAutoSellToggle* toggle);
  void OnAllowedIngredientLevelChanged(SettingAutoMergeDropdown* dropdown, int index);
  void OnEventItemLevelChanged(SettingAutoMergeDropdown* dropdown, int index);
  bool HasPermissionAutoMerge();
  // The event row: the first row named for the event item with item id 0; null (and a warning)
  // without one.
  SettingAutoSellElement* EnsureEventItemSetting();
  void EnsureAllowedIngredientSettings();

  // ---- AutomationListPanel
  void RefreshActionButtons() override;
  void ClearSettings() override;
  AutomationCommands::ElementList BuildDraftElements() const override;
  void SelectAllDraft() override;
  void DeselectAllDraft() override;
  void LoadSettings() override { LoadSetting(); }
  void OnLoadDataUI() override {
    if (!HasDirtyChanges()) LoadSetting();
  }
  void OnSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) override;

 private:
  bool HasMergeBonus() const { return source->HasBonus(VipBonusType::AutoMerge); }
  void OnMixChange(platform::Toggle* toggle, bool isOn);
  static void SetQuietly(platform::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
  }
  void RegisterRow(SettingAutoSellElement& row, bool eventRow);
  void OnRowToggleChanged(SettingAutoSellToggle* toggle, bool eventRow);
  void OnRowLevelChanged(SettingAutoMergeDropdown* dropdown, bool eventRow);
  // The row the toggle or drop-down lies in.
  static SettingAutoSellElement* RowAbove(const platform::Component* widget);
  void ForEachRowToggle(const std::function<void(SettingAutoSellToggle&)>& action);

  platform::UIListenerId masterListener_, mixListener_, mixRarityListener_;
};
