#pragma once
// The settings window's profile tab: the account pages (change password, link account, link e-mail,
// wallet PIN) and the account identity button. A guest (quick-login) account sees the link-account
// page instead of the password and e-mail pages; the forgot-PIN button shows only for an account
// with a PIN and an e-mail address.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/UIEvent.h"
#include "ui/ports/ISettingPanel.h"

class ChangePassView;
class LinkAccountView;
class LinkEmailUI;
class PinUi;
class TabsUI;
class UIElementHost;
class UIManager;
namespace platform {
class Button;
}  // namespace platform

class Setting_ProfilePanel : public platform::Component, public ISettingPanel {
 public:
  static constexpr int TAB_CHANGE_PASS = 0;
  static constexpr int TAB_DELETE_ACCOUNT = 1;
  static constexpr int TAB_LINK_EMAIL = 2;
  static constexpr int TAB_LINK_ACCOUNT = 3;
  static constexpr int TAB_PIN = 4;
  static constexpr int TAB_FORGOT_PIN = 5;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<TabsUI> tabProfile;
  platform::Ref<platform::Button> linkAccountButton, changePasswordButton, forgetPINButton, linkEmailButton,
      identityButton;
  platform::Ref<ChangePassView> changePassView;
  platform::Ref<LinkAccountView> linkAccountView;
  platform::Ref<LinkEmailUI> linkEmailUI;
  platform::Ref<PinUi> pinUi;
  // Closes the settings window (given by the window).
  std::function<void()> closeWindow;

  void CachingUIElementType();
  platform::Routine Initialize(UIManager* uiManager);
  void OnLoadDataUI();
  void LoadGuest();
  void LoadNormalUser();
  // The account is a quick-login guest: its user name is a guest name and the region id.
  static bool IsGuestAccount();
  void OnSetTabLinkEmail();
  void OnProfileTabChange(int index);
  void OnClickIdentityButton();
  void OnChangePassSuccess();
  void OnChangePassFail();
  void OnLinkAccountViewSuccess();
  void OnLinkAccounFail();
  void OnManagerReload();
  void OnClosed();
  void RefreshForgotPinButton();

  // ISettingPanel
  void InitializePanel(std::function<void()> close) override;
  void OnWindowOpened() override;
  void OnLoadPanel() override { OnLoadDataUI(); }
  // The account pages send their own requests: nothing waits to be saved when the window closes.
  void OnSaveBeforeClose(std::function<void()> close) override {
    if (close) close();
  }
  void OnClosePanel() override { OnClosed(); }
  void OnPanelManagerReload() override { OnManagerReload(); }
  void OnChangePassResult(bool success) override { success ? OnChangePassSuccess() : OnChangePassFail(); }
  void OnLinkAccountResult(bool success) override { success ? OnLinkAccountViewSuccess() : OnLinkAccounFail(); }
  void OnNavigateToLinkEmail() override { OnSetTabLinkEmail(); }

 protected:
  void OnDestroy() override;

 private:
  platform::UIListenerId tabListener_, identityListener_;
};
