/*
 * Pads a typed code with "-" to the number of boxes, shows one character in each, and can strip
 * the padding again.
 */
#include "session/DigitCodeBoxes.h"

#include "platform/widgets/Text.h"

std::string DigitCodeBoxes::EditInputField(std::string_view value, std::size_t textLength) const {
  std::string out(value);
  // The sizes are unsigned, so the comparison must come before the subtraction, which would
  // otherwise wrap. With six boxes "12" becomes "12----"; longer input stays whole.
  if (boxes_ >= textLength) out.append(boxes_ - textLength, '-');
  return out;
}

void DigitCodeBoxes::SetOtpText(std::string_view value) {
  for (std::size_t i = 0; i < otpNumbers.size() && i < boxes_; ++i)
    if (platform::Text* box = otpNumbers[i].get()) box->SetText(i < value.size() ? value.substr(i, 1) : "");
}

void DigitCodeBoxes::OnChangeInputOTP(std::string_view value) {
  code_ = EditInputField(value, value.size());
  SetOtpText(code_);
}

std::string DigitCodeBoxes::TrimOtpCode(std::string_view code) {
  const auto first = code.find_first_not_of('-');
  // Only the ends are trimmed: "-1-2--" gives "1-2".
  if (first == std::string_view::npos) return {};
  const auto last = code.find_last_not_of('-');
  return std::string(code.substr(first, last - first + 1));
}
