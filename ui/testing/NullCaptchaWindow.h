#pragma once
// A provider of ICaptchaWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICaptchaWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCaptchaWindow : public ICaptchaWindow {
 public:
  void OnCaptchaCapture(float maxTime, bool isReset) override {}
  void OnCaptchaReconnect(float currentTime, float maxTime) override {}
  void OnCaptchaUpdate(float currentTime) override {}
  void OnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftAmount) override {}
};

#pragma GCC diagnostic pop
