/*
 * Callers set the verify state or clear input without knowing the concrete view.
 */
#pragma once
// The one-time code window (`OTPView`).
#include <cstdint>

namespace KDR::DataModels::BaseModels {
// The underlying type must match the enum's full definition.
enum class AccountInfoResponseType : int32_t;
}

class IOtpWindow {
 public:
  virtual ~IOtpWindow() = default;
  virtual void SetVerifyState(KDR::DataModels::BaseModels::AccountInfoResponseType state) = 0;
  virtual void ClearInput() = 0;
};
