/*
 * Drives the counting number and the flashed difference from one Update with two timers.
 * countElapsed_ runs up and moves the number; waitLeft_ runs down and ends the run by hiding the
 * difference and both groups. OnStartAnimation sets both timers, and Update does nothing until it
 * has.
 */
#include "items/ui/PowerAnimationUI.h"

#include <cmath>

#include "core/utils/Numeric.h"
#include "platform/engine/Time.h"
#include "ui/UIExtension.h"

void PowerAnimationUI::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  currentPowerText = host->FindRichText(UIElementType::Power);
  powerDistance = host->FindRichText(UIElementType::Distance);
  increaseCanvas = host->FindFadeGroup(UIElementType::Max);
  decreaseCanvas = host->FindFadeGroup(UIElementType::Min);
}

std::string PowerAnimationUI::ShownPowerText() const {
  const platform::RichText* label = currentPowerText.get();
  return label ? label->text() : std::string();
}

void PowerAnimationUI::OnInitialize() {
  HideGroups();
  if (platform::RichText* d = powerDistance.get()) d->SetText("");
  running_ = counting_ = false;
}

void PowerAnimationUI::OnStartAnimation(float oldPower, float currentPower) {
  running_ = counting_ = false;
  float d = currentPower - oldPower;
  // Written as a negated test so that a NaN difference also takes this branch and never starts a
  // run.
  if (!(std::fabs(d) >= 0.05f)) {
    WritePower(currentPower);
    SetDistanceVisible(false);
    HideGroups();
    return;
  }
  // A rise followed by a fall would otherwise leave the increase group showing beside the decrease
  // group.
  HideGroups();
  from_ = oldPower;
  to_ = currentPower;
  countElapsed_ = 0;
  counting_ = true;
  WritePower(oldPower);
  if (platform::RichText* text = powerDistance.get()) {
    bool down = d < 0;
    text->SetColor(down ? platform::Color{1, 0, 0, 1} : platform::Color{0, 1, 0, 1});
    text->SetText(KDR::Numeric::FormatF(d, 1));
    UIExtension::EnableCanvas(down ? decreaseCanvas.get() : increaseCanvas.get());
  }
  SetDistanceVisible(true);
  waitLeft_ = kShowSeconds;
  running_ = true;
}

void PowerAnimationUI::Update() {
  if (!running_) return;
  float dt = platform::Time::deltaTime();
  if (counting_) {
    countElapsed_ += dt;
    float t = countElapsed_ >= kCountSeconds ? 1.0f : countElapsed_ / kCountSeconds;
    // Fast at first, then slowing: halfway through, t = 0.5 gives 0.75, so a count from 100 to 200
    // already reads 175.
    float eased = t * (2 - t);  // ease-out quad
    WritePower(t >= 1 ? to_ : from_ + (to_ - from_) * eased);
    if (t >= 1) counting_ = false;
  }
  // Counted after the number is written, so one very long frame still writes the final value
  // before the run ends.
  waitLeft_ -= dt;
  if (waitLeft_ <= 0) {
    SetDistanceVisible(false);
    HideGroups();
    running_ = false;
  }
}

void PowerAnimationUI::HideGroups() {
  UIExtension::DisableCanvas(increaseCanvas.get());
  UIExtension::DisableCanvas(decreaseCanvas.get());
}

void PowerAnimationUI::SetDistanceVisible(bool on) {
  if (platform::RichText* d = powerDistance.get())
    if (d->gameObject().activeSelf() != on) d->gameObject().SetActive(on);
}

void PowerAnimationUI::WritePower(float v) {
  if (platform::RichText* text = currentPowerText.get()) text->SetText(KDR::Numeric::FormatF(v, 1));
}
