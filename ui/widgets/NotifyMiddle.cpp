/*
 * Shows one line of text at a time: it slides in, stays, fades and is hidden again. A new line
 * cuts off the one still showing.
 */
#include "ui/widgets/NotifyMiddle.h"

#include "platform/widgets/Tween.h"
#include "ui/KDRCoroutines.h"

void NotifyMiddle::Init() {
  if (parent) parent->SetActive(false);
  if (rect) rect->SetAnchoredPosition(orinialPos);
}

void NotifyMiddle::StopTweens() {
  // The earlier line's slide and fade would otherwise go on working on the new line.
  if (rect) platform::Tweens::Kill(rect.get());
  if (fadeGroup) platform::Tweens::Kill(fadeGroup.get());
}

void NotifyMiddle::OnLoadDataUI(const std::string& text) {
  if (loadCO.IsRunning()) {
    StopCoroutine(loadCO);
    // The tweens must stop before CloseUI, or they would overwrite the position and alpha it
    // restores.
    StopTweens();
    CloseUI();
  }
  if (parent) parent->SetActive(true);
  loadCO = StartCoroutine(Show(text));
}

void NotifyMiddle::CloseUI() {
  if (rect) rect->SetAnchoredPosition(orinialPos);
  if (fadeGroup) fadeGroup->SetAlpha(1);
  if (parent) parent->SetActive(false);
}

// The text is taken by value, as the routine runs on after the caller's string may be gone.
platform::Routine NotifyMiddle::Show(std::string text) {
  if (content) content->SetText(text);
  platform::Tweens::AnchorPos(rect.get(), targetPos, kMoveSeconds);
  // The wait starts together with the slide, so kStaySeconds includes the sliding time.
  co_yield KDRCoroutines::WaitFor(kStaySeconds);
  platform::Tweens::Fade(fadeGroup.get(), 0, kFadeSeconds);
  co_yield KDRCoroutines::WaitFor(kFadeSeconds);
  loadCO = platform::RoutineHandle();
  CloseUI();
}
