#pragma once
// The settings window (`SettingView`, the HUD's): what the login handshake tells it when a password
// change or an account link it sent is answered. Found among the open views by this interface.
class ISettingView {
 public:
  virtual ~ISettingView() = default;
  virtual void OnChangePassSuccess() {}
  virtual void OnChangePassFail() {}
  virtual void OnLinkAccountViewSuccess() {}
  virtual void OnLinkAccounFail() {}
};
