#pragma once
// The settings window (`SettingView`, the HUD's), and what the login handshake tells it when a
// password change or an account link it sent is answered. Found among the open views by this
// interface.
class ISettingWindow {
 public:
  virtual ~ISettingWindow() = default;
  virtual void NavigationToLinkEmail() = 0;
  virtual void OnChangePassSuccess() = 0;
  virtual void OnChangePassFail() = 0;
  virtual void OnLinkAccountViewSuccess() = 0;
  virtual void OnLinkAccounFail() = 0;
};
