/*
 * The first click starts CheckClick, which waits out the threshold, while Update measures the time
 * since that click. A second click in time clears isClick, so the waiting routine finds nothing
 * left to report.
 */
#include "ui/widgets/KDRButton.h"

#include "platform/engine/Engine.h"
#include "ui/KDRCoroutines.h"
#include "ui/widgets/SetLastTimeClick.h"

void KDRButton::OnClick() {
  if (!interactable) return;
  if (isClick) {
    if (lastClickTime < doubleClickThreshold) {
      SetLastTimeClick::Record();
      onDoubleClick.Invoke();
      isDoubleClick = true;
    }
    isClick = false;
    lastClickTime = 0;
    return;
  }
  // After a double click the first click's routine may still be waiting. With clicks at 0, 0.1 and
  // 0.2 s, it would otherwise wake at 0.25 s and report the third click as single after only 0.05
  // s.
  if (isDoubleClick) StopCoroutine(checkRoutine_);
  SetLastTimeClick::Record();
  lastClickTime = 0;
  isClick = true;
  isDoubleClick = false;
  checkRoutine_ = StartCoroutine(CheckClick());
}

void KDRButton::Update() {
  if (isClick) lastClickTime += platform::Time::deltaTime();
}

platform::Routine KDRButton::CheckClick() {
  co_yield KDRCoroutines::WaitFor(doubleClickThreshold);
  if (isClick && !isDoubleClick) onSingleClick.Invoke();
  isClick = false;
  isDoubleClick = false;
  lastClickTime = 0;
}
