#pragma once
// A short numeric code typed into one input and shown in a row of one-character boxes, padded
// with "-" for the digits not typed yet (the one-time-code and PIN windows).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace platform {
class Text;
}

class DigitCodeBoxes {
 public:
  explicit DigitCodeBoxes(std::size_t boxes) : boxes_(boxes) {}

  std::vector<platform::Ref<platform::Text>> otpNumbers;

  // `value` followed by `boxes - textLength` "-" when there is room.
  std::string EditInputField(std::string_view value, std::size_t textLength) const;
  // Box i shows character i of `value` (nothing past its end).
  void SetOtpText(std::string_view value);
  // Pads, shows and keeps the typed value.
  void OnChangeInputOTP(std::string_view value);
  static std::string TrimOtpCode(std::string_view code);
  // What is shown before anything is typed.
  std::string Empty() const { return std::string(boxes_, '-'); }
  // No digit typed yet.
  bool IsNull() const { return code_.empty() || code_ == Empty(); }
  // Fewer digits than boxes.
  bool IsIncomplete() const { return IsNull() || TrimOtpCode(code_).size() < boxes_; }

  const std::string& code() const { return code_; }
  std::size_t boxes() const { return boxes_; }

 private:
  std::size_t boxes_;
  std::string code_ = Empty();
};
