#pragma once
// The captcha maze window. It never opens or closes through the UI manager: a capture shows its
// main canvas (with the guide the first time), the server's updates drive the countdown, and the
// release hides it again. Whether a capture is on screen is read from the main canvas.
#include "hud/widgets/TimeCountDown.h"
#include "platform/media/Animator.h"
#include "ui/BaseView.h"
#include "ui/ports/ICaptchaWindow.h"

class CaptchaView : public BaseView, public ICaptchaWindow {
 public:
  platform::Ref<TimeCountDown> timeCountDownComponent;
  platform::Ref<platform::Animator> animator;
  float maxDuration = 0;
  platform::Ref<platform::GameObject> guidePanel;
  platform::Ref<platform::GameObject> guideTitle;
  platform::Ref<platform::CanvasGroup> mainCanvas;
  platform::Ref<platform::CanvasGroup> guideCanvas;

  bool CanLoadBeforePlayer() const override { return true; }
  bool IsCapturing() const;

  void OnCaptchaCapture(float maxTime, bool isReset) override;
  void OnCaptchaReconnect(float currentTime, float maxTime) override;
  void OnCaptchaUpdate(float currentTime) override;
  void OnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftAmount) override;
  platform::Routine OpenGuideCO();
  // A number in the highlight text colour, as the release notice shows it.
  static std::string Highlight(int32_t number);

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;

 private:
  void ShowCapture();
  platform::RoutineHandle guideRoutine_;
};
