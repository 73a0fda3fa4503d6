/*
 * Passes state changes and clicks of a plain widget on to its listeners. The code signals are
 * raised before the widget's own events, and visibility is applied after both.
 */
#include "hud/framework/HUDElementAdapter.h"

#include "core/utils/Numeric.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/GameObject.h"

// Wraps the callback to drop the old state. It must not be empty, since calling an empty
// std::function throws.
int HUDElementAdapter::OnStateChanged(std::function<void(HUDElementState)> callback) {
  return OnStateChange.Subscribe(
      [callback = std::move(callback)](HUDElementState, HUDElementState newState) { callback(newState); });
}

void HUDElementAdapter::OnInitialize() {
  HUDLogger::Log("Adapter",
                 KDR::Numeric::FormatText("Adapter '{0}' initialized on '{1}'", elementId, gameObject().name()));
}

void HUDElementAdapter::OnStateChanged(HUDElementState oldState, HUDElementState newState) {
  OnStateChange.Raise(oldState, newState);
  switch (newState) {
    case HUDElementState::Lock: onLocked.Invoke(); break;
    case HUDElementState::Off:
      onDeactivated.Invoke();
      // Unlocking leads to Off, so its listeners hear onDeactivated first and onUnlocked second.
      if (oldState == HUDElementState::Lock) onUnlocked.Invoke();
      break;
    case HUDElementState::On:
      onActivated.Invoke();
      if (oldState == HUDElementState::Lock) onUnlocked.Invoke();
      break;
  }
}

void HUDElementAdapter::OnClicked() {
  OnClick.Raise();
  onClicked.Invoke();
}

void HUDElementAdapter::ApplyVisibility() {
  if (useSetActive) HUDElement::ApplyVisibility();
}
