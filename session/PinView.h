#pragma once
// The window that takes the four-digit wallet PIN before a paid action: the PIN becomes the
// session's wallet pass code (its salted digest; the PIN itself is not kept) and the action that
// opened the window runs. Every close forgets the action, so a later opening never runs an older
// caller's.
#include <functional>

#include "platform/engine/Object.h"
#include "session/DigitCodeBoxes.h"
#include "ui/BaseView.h"
#include "ui/ports/IPinWindow.h"

namespace platform {
class InputField;
}

class PinView : public BaseView, public IPinWindow {
 public:
  static constexpr const char* defaultCode = "----";

  platform::Ref<platform::InputField> inputCode;
  DigitCodeBoxes boxes{4};
  // What runs once a PIN was entered; set by whoever opened the window.
  std::function<void()> OnVerifyPinSuccess;

  void OnChangeInputOTP(std::string_view value) { boxes.OnChangeInputOTP(value); }
  const std::string& otpCode() const { return boxes.code(); }
  bool CodeIsNull() const { return boxes.IsNull(); }
  bool Invalid() const { return boxes.IsIncomplete(); }
  bool CheckLength(std::string_view code) const { return code.size() > 3; }
  void Clear() { OnChangeInputOTP(defaultCode); }
  void OnClickSubmitButton();

  // IPinWindow
  void SetPendingSuccess(std::function<void()> onSuccess) override { OnVerifyPinSuccess = std::move(onSuccess); }

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
