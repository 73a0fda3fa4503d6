#pragma once
// A countdown text on a notice window that closes the window when it reaches 0: 5 shows 5, 4, 3, 2,
// 1, 0 and closes 5 s (game time) later; below 1 it closes at once.
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"

class AutoClose : public platform::Component {
 public:
  platform::Ref<platform::Text> timeCountdown;
  platform::RoutineHandle countdownCO;

  void SetupAutoClose(BaseView* notificationView, float seconds);

 private:
  platform::Routine Countdown(platform::Ref<BaseView> view, int n);
  void ShowNumber(int n);
};
