#pragma once
// The auto-merge tab of the automation window: the master switch and the two mix toggles, edited
// as a draft that the window saves in one request. A stored setting is shown without raising a
// change event; only the player's own input makes the draft dirty.
#include <array>
#include <cstdint>
#include <functional>

#include "automation/AutomationV2View.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Toggle.h"

class ClientAutomationData;

class MergeIngredientAutoPanel : public platform::Component, public IAutomationDraftPanel {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;

  static constexpr std::array<int32_t, 3> Levels = {1, 5, 10};
  static constexpr int32_t NoMergeBonusDialog = 1035;
  static constexpr int32_t NoMixBonusDialog = 1030;
  static constexpr int32_t AutoMergeBonus = 45;

  platform::Ref<platform::Toggle> toggleOnOffAutoMerge;
  platform::Ref<platform::Toggle> toggleMixIngredient;
  platform::Ref<platform::Toggle> toggleMixRarity;
  bool suppressServerSync = false;
  // Leads to the package of a VIP bonus (the window's buy tab).
  std::function<void(int32_t vipBonusType)> OnNavigationToShop;

  // The option index of a stored level: the nearest entry of Levels, the lower on a tie.
  static int32_t GetDropdownIndexByLevel(int32_t level);
  static int32_t GetValidLevel(int32_t level);
  // A stored level value as the option it shows (the nearest whole number, half to even).
  static int32_t LevelOfStoredValue(float value);

  // Binds the change handlers of the widgets.
  void Init();
  // Shows the client copy; the draft is clean afterwards.
  void LoadSetting();
  void OnClickAutoMerge(bool isOn);
  void OnToggleMixIngredientChange(bool isOn);
  void OnToggleMergeWhenFullBagChange(bool isOn);

  // ---- IAutomationDraftPanel
  bool HasDirtyChanges() const override { return hasDirtyChanges_; }
  AutomationCommands::ElementList BuildDraftElements() const override;
  void MarkDraftClean() override { hasDirtyChanges_ = false; }
  void MarkDraftDirty() override { hasDirtyChanges_ = true; }
  void DiscardDraft() override { LoadSetting(); }
  void SelectAllDraft() override {}
  void DeselectAllDraft() override {}
  void LoadSettings() override { LoadSetting(); }
  void OnLoadDataUI() override { LoadSetting(); }
  void OnSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) override;

 private:
  static const ClientAutomationData* Data();
  static bool HasMergeBonus();
  void OnMixChange(platform::Toggle* toggle, bool isOn);
  static void SetQuietly(platform::Toggle* toggle, bool on);

  bool hasDirtyChanges_ = false;
};
