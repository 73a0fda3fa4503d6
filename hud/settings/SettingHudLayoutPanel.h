#pragma once
// The HUD layout editor of the settings window: the player switches each HUD element on or off for
// the Normal and the Minimize layouts. Edits stay pending per mode until applied (or dropped when
// the tab is shown again); applying and resetting go through the HUD system, which stores them.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "hud/settings/SettingHudPanelSlot.h"

class SettingHudLayoutPanel : public platform::Component {
 public:
  // The edits of one mode, in slot order: only elements whose edit differs from the stored state.
  using PendingStates = std::vector<std::pair<HUDElementId, HUDElementState>>;

  std::vector<platform::Ref<SettingHudPanelSlot>> panelSlots;
  platform::Ref<platform::Button> applyButton;
  platform::Ref<platform::Button> resetButton;
  platform::MaterialRef materialGrey;

  void OnOpen();
  void SelectSettingMode(HUDLayoutSettingMode mode);
  void OnClickNormalSetting() { SelectSettingMode(HUDLayoutSettingMode::Normal); }
  void OnClickMinimizeSetting() { SelectSettingMode(HUDLayoutSettingMode::Minimize); }
  void OnApplyClicked();
  void OnApplyAllPendingClicked();
  void OnClickReset();
  // The before-close check: with pending edits the player is asked (dialog 1313) whether to apply
  // them; either answer then runs `close`. Without edits `close` runs at once.
  void CheckSaveBeforeClose(std::function<void()> close);

  bool HasPendingChanges(HUDLayoutSettingMode mode) const;
  bool HasAnyPendingChanges();
  bool haveChange() const { return HasPendingChanges(currentSettingMode_); }
  HUDLayoutSettingMode CurrentSettingMode() const { return currentSettingMode_; }
  PendingStates* GetPendingStates(HUDLayoutSettingMode mode, bool create);
  bool GetSlotPendingActive(HUDElementId elementId, bool defaultValue) const;

  static bool IsFunctionGroupChild(HUDElementId id) { return HUDElementIds::IsFunctionGroupChild(id); }
  static bool IsSkillGroupChild(HUDElementId id) { return HUDElementIds::IsSkillGroupChild(id); }

 private:
  std::vector<SettingHudPanelSlot*> Panels() const;
  void LoadConfig();
  void OnHaveChange();
  void CacheCurrentModeChanges();
  void RefreshEffectiveVisualStates();
  void RefreshActionButtons();
  void RefreshMainHud();
  int ApplyPending(HUDLayoutSettingMode mode);

  HUDLayoutSettingMode currentSettingMode_ = HUDLayoutSettingMode::Normal;
  std::map<HUDLayoutSettingMode, PendingStates> pendingStatesByMode_;
};
