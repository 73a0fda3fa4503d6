#pragma once
// A provider of IGiftcodeWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IGiftcodeWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullGiftcodeWindow : public IGiftcodeWindow {
 public:
  void OnSuccess() override {}
  void OnFail() override {}
};

#pragma GCC diagnostic pop
