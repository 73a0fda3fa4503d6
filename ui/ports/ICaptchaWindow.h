#pragma once
// The captcha maze window (`CaptchaView`, hud/): the player object hands it the server's captcha
// replies. Found among the views by this interface.
#include <cstdint>

class ICaptchaWindow {
 public:
  virtual ~ICaptchaWindow() = default;
  virtual void OnCaptchaCapture(float maxTime, bool isReset) = 0;
  virtual void OnCaptchaReconnect(float currentTime, float maxTime) = 0;
  virtual void OnCaptchaUpdate(float currentTime) = 0;
  virtual void OnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftAmount) = 0;
};
