#pragma once
// A tab panel of the settings window (the gameplay switches, the account pages, the frame of the HUD
// layout editor), which the window starts, loads and closes. The panels live in later folders than
// the window; it finds them on its template by this interface.
#include <functional>

class ISettingPanel {
 public:
  virtual ~ISettingPanel() = default;
  // Once, when the window starts; `closeWindow` really closes the window.
  virtual void InitializePanel(std::function<void()> closeWindow) = 0;
  // Every opening of the window, whatever its tab.
  virtual void OnWindowOpened() = 0;
  // The window opened on this panel's tab, or the tab was selected.
  virtual void OnLoadPanel() = 0;
  // The player closes the window: `close` runs at once, or once the panel's question is answered.
  virtual void OnSaveBeforeClose(std::function<void()> close) = 0;
  virtual void OnClosePanel() = 0;
  // The UI returns to the login window.
  virtual void OnPanelManagerReload() = 0;
  // The account pages' answers and the route to the link-e-mail page (the profile tab's).
  virtual void OnChangePassResult(bool success) = 0;
  virtual void OnLinkAccountResult(bool success) = 0;
  virtual void OnNavigateToLinkEmail() = 0;
};
