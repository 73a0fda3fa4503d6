#pragma once
// The settings window's HUD layout tab: the frame around the layout editor, with a tab per layout
// mode, and the question on closing whether unapplied layout edits are kept.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIEvent.h"
#include "ui/ports/ISettingPanel.h"

class SettingHudLayoutPanel;
class TabsUI;
namespace platform {
class ScrollRect;
}  // namespace platform

class Setting_HudLayoutPanel : public platform::Component, public ISettingPanel {
 public:
  static constexpr int TAB_NORMAL = 0;
  static constexpr int TAB_MINIMIZE = 1;

  platform::Ref<SettingHudLayoutPanel> settingHudLayoutPanel;
  platform::Ref<platform::ScrollRect> currencyScroll, eventScroll, chestScroll;
  platform::Ref<TabsUI> tabsUI;
  std::function<void()> onClose;

  void Init(std::function<void()> close);
  void OnLoadDataUI();
  void OnTabChange(int index);
  // With unapplied edits in either mode dialog 1313 asks: OK applies them, Cancel drops them; both
  // then close the window. Without edits it closes at once.
  void OnSaveBeforeClose();

  // ISettingPanel
  void InitializePanel(std::function<void()> closeWindow) override { Init(std::move(closeWindow)); }
  void OnLoadPanel() override { OnLoadDataUI(); }
  void OnSaveBeforeClose(std::function<void()> close) override;
  // The editor is prepared when its tab is shown (OnLoadPanel); its edits stay pending in the
  // editor until applied or dropped on closing, and a return to the login leaves them to it.
  void OnWindowOpened() override {}
  void OnClosePanel() override {}
  void OnPanelManagerReload() override {}
  // The account pages' answers and the link-e-mail route are the profile tab's.
  void OnChangePassResult(bool) override {}
  void OnLinkAccountResult(bool) override {}
  void OnNavigateToLinkEmail() override {}

 protected:
  void OnDestroy() override;

 private:
  platform::UIListenerId tabListener_;
};
