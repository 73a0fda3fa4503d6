#pragma once
// The settings window in which a logged-in player binds the current account to a new user name and
// password. The request goes through the authenticator with the session's current credential; the
// settings view's profile panel finishes or resets this view when the answer arrives.
#include "platform/engine/Object.h"
#include "ui/BaseView.h"

namespace platform {
class Button;
class InputField;
}  // namespace platform

class LinkAccountView : public BaseView {
 public:
  static constexpr int kEmptyFieldDialog = 30;

  platform::Ref<platform::InputField> newUsernameField;
  platform::Ref<platform::InputField> newPasswordField;
  platform::Ref<platform::Button> linkAccount;

  void OnLinkAccount();
  void OnSuccess();
  void OnFail() { ResetParam(); }
  void ResetParam();

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
