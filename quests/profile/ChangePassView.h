#pragma once
// The password fields: the profile page's password change (current password and the new one
// twice) and the login view's forgotten-password form (the new password twice and a one-time
// code). It checks the fields and hands a valid change to the authenticator; the result empties
// them again.
#include "platform/engine/Object.h"
#include "ui/BaseView.h"

namespace platform {
class Button;
class InputField;
class TextGraphic;
}  // namespace platform
class OTPView;

class ChangePassView : public BaseView {
 public:
  static constexpr int32_t kDialogEmptyField = 30;
  static constexpr int32_t kDialogPasswordsDiffer = 29;

  platform::Ref<platform::InputField> passwordField, newPasswordField1, newPasswordField2;
  platform::Ref<platform::Button> changePass;
  platform::Ref<OTPView> oTPView;
  platform::Ref<platform::TextGraphic> username, email;

  bool RequiresPlayerForInput() const override { return false; }
  // The change button usable again and the three fields emptied.
  void ResetParam();
  void OnSuccess() { ResetParam(); }
  void OnFail() { ResetParam(); }
  void OnChangePass();
  // The forgotten-password form's check; the login view starts its recovery only on true.
  bool OnClickSubmitOTPForgotPassword();

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
