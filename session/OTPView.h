#pragma once
// The window that takes the six-digit one-time code confirming a pending e-mail or phone change
// (also the password-recovery code panel). Its state names the verification its submit sends.
#include "data/records/AccountInfo.h"
#include "platform/engine/Object.h"
#include "session/DigitCodeBoxes.h"
#include "ui/BaseView.h"
#include "ui/ports/IOtpWindow.h"

namespace platform {
class CanvasGroup;
class InputField;
}  // namespace platform

class OTPView : public BaseView, public IOtpWindow {
 public:
  using AccountInfoResponseType = KDR::DataModels::BaseModels::AccountInfoResponseType;
  static constexpr int otpLength = 6;

  platform::Ref<platform::InputField> inputOTPCode;
  DigitCodeBoxes boxes{otpLength};
  platform::Ref<platform::CanvasGroup> loading;
  AccountInfoResponseType state = AccountInfoResponseType::VerifyAddEmail;

  bool RequiresPlayerForInput() const override { return false; }

  void SetState(AccountInfoResponseType value) { state = value; }
  void OnChangeInputOTP(std::string_view value) { boxes.OnChangeInputOTP(value); }
  const std::string& otpCode() const { return boxes.code(); }
  bool OTPIsNull() const { return boxes.IsNull(); }
  bool IsOTPInvalid() const { return boxes.IsIncomplete(); }
  std::string GetOTP() const { return DigitCodeBoxes::TrimOtpCode(boxes.code()); }
  bool CheckLength(std::string_view code) const { return code.size() > otpLength - 1; }
  // Hides the waiting indicator and empties the boxes.
  void Clear();
  bool IsLoading() const;

  // Sends the code for the verification of `state`. A state that names none sends nothing, hides
  // the waiting indicator again and tells the player the code cannot be checked now.
  void OnClickSubmitButton();
  // Asks for confirmation (dialog 412), then forgets the pending change and closes.
  void OnClickClose();
  void CancelOtpAndClose();

  // IOtpWindow
  void SetVerifyState(AccountInfoResponseType value) override { SetState(value); }
  void ClearInput() override { Clear(); }

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void ShowLoading(bool on);
};
