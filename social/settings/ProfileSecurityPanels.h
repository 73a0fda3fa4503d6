#pragma once
// The two small panels of the settings window's profile page: the wallet PIN (create, change,
// remove, forgotten) and the account's e-mail (link, remove; its form check also serves the login
// view's forgotten-password form). They only check what the player typed and send the account
// commands; the server decides, and its answers come through the session. A sent request locks the
// panel until it is reset, and closes the settings window.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class CanvasGroup;
class InputField;
class TextGraphic;
}  // namespace platform

class PinUi : public platform::Component {
 public:
  static constexpr std::size_t kPinLength = 4;
  platform::Ref<platform::InputField> passwordField;    // create mode
  platform::Ref<platform::InputField> currentPinField;  // change mode
  platform::Ref<platform::InputField> pinField1, pinField2;
  platform::Ref<platform::InputField> removeField1, removeField2;
  platform::Ref<platform::TextGraphic> status, textButton, removeStatus;
  bool isClick = false;

  // The panel has no tab strip of its own in this build; kept for the settings panel's call.
  void InitTab() {}
  // Change mode when the account has a PIN, else create mode.
  void Load();
  void ResetParam();
  void OnClickButtonUpdate();
  void OnClickButtonRemove();
  void ResetPIN();

 private:
  void CreateNewPin();
  void UpdatePin();
};

class LinkEmailUI : public platform::Component {
 public:
  platform::Ref<platform::InputField> inputField;
  platform::Ref<platform::InputField> inputFieldUsername;  // the forgotten-password form only
  platform::Ref<platform::CanvasGroup> link, remove;
  platform::Ref<platform::TextGraphic> currentEmail;
  bool isClick = false;

  void Load();
  void ResetParam();
  // True once the account data arrived and holds no e-mail; false while there is no account data.
  bool IsDontHaveEmail() const;
  void EnablePanelLink();
  void EnablaPanelRemove();
  void OnClickButtonLink();
  void OnClickButtonRemove();
  // The forgotten-password form: a valid address and a user name; the first fault is a notice.
  bool CheckEmailForgotPassword();

 private:
  // The e-mail input trimmed of outer white space, written back into the input.
  std::string TrimmedEmail();
};
