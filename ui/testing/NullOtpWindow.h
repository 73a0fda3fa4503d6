#pragma once
// A provider of IOtpWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IOtpWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullOtpWindow : public IOtpWindow {
 public:
  void SetVerifyState(KDR::DataModels::BaseModels::AccountInfoResponseType state) override {}
  void ClearInput() override {}
};

#pragma GCC diagnostic pop
