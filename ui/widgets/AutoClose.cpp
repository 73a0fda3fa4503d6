/*
 * Shows a number that a coroutine lowers once a second until it closes the view.
 */
#include "ui/widgets/AutoClose.h"

#include <cmath>
#include <limits>
#include <string>

#include "ui/KDRCoroutines.h"

void AutoClose::ShowNumber(int n) {
  if (timeCountdown) timeCountdown->SetText(std::to_string(n));
}

void AutoClose::SetupAutoClose(BaseView* notificationView, float seconds) {
  // Two countdowns would write to the same text, and the older one could close the view early.
  if (countdownCO.IsRunning()) StopCoroutine(countdownCO);
  // Truncated; a value that is no number counts as 0 and a huge one as the largest count.
  int n = 0;
  // NaN fails this test and leaves 0; 3.7 becomes 3.
  if (seconds >= 1)
    n = seconds >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(std::trunc(seconds));
  ShowNumber(n);
  countdownCO = StartCoroutine(Countdown(platform::Ref<BaseView>(notificationView), n));
}

platform::Routine AutoClose::Countdown(platform::Ref<BaseView> view, int n) {
  while (n >= 1) {
    co_yield KDRCoroutines::WaitFor(1);
    --n;
    ShowNumber(n);
  }
  countdownCO = platform::RoutineHandle();
  // Resolved only now, since the view may have been destroyed during the waits.
  if (BaseView* v = view.get()) v->Close();
}
