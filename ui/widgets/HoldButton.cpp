/*
 * Pointer events only set flags and start a timer; the Timer routine decides between tap and long
 * press and runs the events. Each press gets its own number and timer.
 */
#include "ui/widgets/HoldButton.h"

#include "platform/engine/Engine.h"

void HoldButton::Awake() {
  button = GetComponent<platform::Button>();
  SetFill(0);
}

void HoldButton::SetFill(float v) {
  if (progressImage) progressImage->SetFillAmount(v);
}

bool HoldButton::Interactable() const {
  // Without a push button there is nothing that could be switched off.
  return !button || button->IsInteractable();
}

void HoldButton::OnPointerDown(platform::PointerEventData&) {
  isPointerDown = true;
  isLongPressed = false;
  pressTime = platform::Time::realtimeSinceStartupAsDouble();
  // The flags and start time must be set before this, because the timer reads them.
  StartCoroutine(Timer(++press_));
}

void HoldButton::OnPointerUp(platform::PointerEventData&) {
  isPointerDown = false;
  isLongPressed = false;
  SetFill(0);
}

platform::Routine HoldButton::Timer(std::uint64_t press) {
  co_yield platform::WaitForSeconds{kFirstCheck};
  while (true) {
    // Shared flags describe the latest press; an older timer's press is over once another began.
    const bool held = press == press_ && isPointerDown && !isLongPressed;
    // A release is noticed only at a check, so letting go at 0.03 s gives onClick at about 0.1 s.
    // A timer overtaken by a newer press also lands here, so two quick taps give two clicks.
    if (!held) {
      if (Interactable()) onClick.Invoke();
      co_return;
    }
    const float elapsed = static_cast<float>(platform::Time::realtimeSinceStartupAsDouble() - pressTime);
    // Held for 0.25 s of 0.5 s, the image is half full; a duration of zero or less counts as full
    // and avoids the division.
    SetFill(holdDuration > 0 ? elapsed / holdDuration : 1.0f);
    if (elapsed < holdDuration) {
      co_yield platform::WaitForSeconds{kCheckInterval};
      continue;
    }
    isLongPressed = true;
    if (Interactable()) {
      SetFill(0);
      onLongPress.Invoke();
    }
    co_return;
  }
}
