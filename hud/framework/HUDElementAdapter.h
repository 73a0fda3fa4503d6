#pragma once
// Puts any widget under the layout system without a kind of its own: state changes and clicks become
// listener lists set up on the widget. With `useSetActive` clear the listeners alone decide what is
// shown.
#include "core/utils/Signal.h"
#include "hud/framework/HUDElement.h"
#include "platform/widgets/UIEvent.h"

class HUDElementAdapter : public HUDElement {
 public:
  bool useSetActive = true;
  platform::UIEvent<> onActivated;    // entering On
  platform::UIEvent<> onDeactivated;  // entering Off
  platform::UIEvent<> onLocked;       // entering Lock
  platform::UIEvent<> onUnlocked;     // leaving Lock
  platform::UIEvent<> onClicked;
  KDR::Signal<HUDElementState, HUDElementState> OnStateChange;  // old, new
  KDR::Signal<> OnClick;

  // Subscribes a callback that hears only the new state; answers its id in OnStateChange.
  int OnStateChanged(std::function<void(HUDElementState)> callback);

 protected:
  void OnInitialize() override;
  void OnStateChanged(HUDElementState oldState, HUDElementState newState) override;
  void OnClicked() override;
  void ApplyVisibility() override;
};
