/*
 * Mirrors a toggle's value in the knob's position and in two sprites. Awake records the knob's
 * designed place, applies the off look and listens to the toggle; OnSwitch then redraws on each
 * change. OnDestroy removes the listener, which captures this.
 */
#include "ui/widgets/SwitchToggle.h"

platform::Toggle* SwitchToggle::Toggle() {
  if (!toggle) toggle = GetComponent<platform::Toggle>();
  return toggle.get();
}

void SwitchToggle::Awake() {
  if (platform::RectTransform* knob = uiHandleRectArea.get()) {
    // Must be read before OnSwitch first moves the knob, as both positions derive from it: (-20,
    // 0) when off gives (20, 0) when on.
    handlePostion = knob->anchoredPosition();
    if (platform::GameObject* parent = knob->gameObject().parent())
      backgroundImage = parent->GetComponent<platform::Image>();
    handleImage = knob->gameObject().GetComponent<platform::Image>();
  }
  if (platform::Image* i = backgroundImage.get()) i->SetSprite(backgroundDefault);
  if (platform::Image* i = handleImage.get()) i->SetSprite(handleDefault);
  if (platform::Toggle* t = Toggle()) {
    listener_ = t->onValueChanged.AddListener([this](bool on) { OnSwitch(on); });
    if (t->isOn()) OnSwitch(true);
  }
}

void SwitchToggle::OnDestroy() {
  if (platform::Toggle* t = toggle.get()) t->onValueChanged.RemoveListener(listener_);
  listener_ = {};
}

void SwitchToggle::OnSwitch(bool isOn) {
  if (platform::RectTransform* knob = uiHandleRectArea.get())
    knob->SetAnchoredPosition(isOn ? -handlePostion : handlePostion);
  if (platform::Image* i = backgroundImage.get()) i->SetSprite(isOn ? backgroundActive : backgroundDefault);
  if (platform::Image* i = handleImage.get()) i->SetSprite(isOn ? handleActive : handleDefault);
}

void SwitchToggle::SwitchWithOutNotify(bool isOn) {
  // The toggle's listeners are not run here, so OnSwitch is called directly to redraw.
  if (platform::Toggle* t = Toggle()) t->SetIsOnWithoutNotify(isOn);
  OnSwitch(isOn);
}
