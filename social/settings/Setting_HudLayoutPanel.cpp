/*
 * Links the tab strip to the HUD layout editor in both directions: opening picks the tab from the
 * editor's mode, and a tab change selects the mode in the editor. Closing is handed to the editor,
 * which receives the window's close callback.
 */
#include "social/settings/Setting_HudLayoutPanel.h"

#include "hud/settings/SettingHudLayoutPanel.h"
#include "platform/widgets/ScrollRect.h"
#include "ui/widgets/TabsUI.h"

void Setting_HudLayoutPanel::Init(std::function<void()> close) {
  onClose = std::move(close);
  TabsUI* tabs = tabsUI.get();
  // A repeated Init still replaces onClose above, but subscribes to the tabs only once.
  if (!tabs || tabListener_ != platform::UIListenerId{}) return;
  tabs->Initialize();
  const platform::Ref<Setting_HudLayoutPanel> self(this);
  tabListener_ = tabs->OnTabChange.AddListener([self](int index) {
    if (Setting_HudLayoutPanel* panel = self.get()) panel->OnTabChange(index);
  });
}

void Setting_HudLayoutPanel::OnDestroy() {
  if (TabsUI* tabs = tabsUI.get()) tabs->OnTabChange.RemoveListener(tabListener_);
  tabListener_ = {};
}

void Setting_HudLayoutPanel::OnLoadDataUI() {
  for (platform::ScrollRect* scroll : {currencyScroll.get(), eventScroll.get(), chestScroll.get()})
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
  SettingHudLayoutPanel* editor = settingHudLayoutPanel.get();
  if (!editor) return;
  // The editor is opened before its mode is read for the tab below.
  editor->OnOpen();
  if (TabsUI* tabs = tabsUI.get())
    tabs->SetTabDefault(editor->CurrentSettingMode() == HUDLayoutSettingMode::Minimize ? TAB_MINIMIZE : TAB_NORMAL);
}

void Setting_HudLayoutPanel::OnTabChange(int index) {
  SettingHudLayoutPanel* editor = settingHudLayoutPanel.get();
  if (!editor) return;
  // An index other than these two leaves the mode as it is.
  if (index == TAB_NORMAL) editor->SelectSettingMode(HUDLayoutSettingMode::Normal);
  if (index == TAB_MINIMIZE) editor->SelectSettingMode(HUDLayoutSettingMode::Minimize);
}

// Passes a copy, so onClose stays set for the next closing.
void Setting_HudLayoutPanel::OnSaveBeforeClose() { OnSaveBeforeClose(onClose); }

void Setting_HudLayoutPanel::OnSaveBeforeClose(std::function<void()> close) {
  if (SettingHudLayoutPanel* editor = settingHudLayoutPanel.get()) {
    // From here the editor decides when to call close; calling it here too could close the window
    // before the player has answered.
    editor->CheckSaveBeforeClose(std::move(close));
    return;
  }
  if (close) close();
}
