#pragma once
// Tells a single click from a double click: one click gives onSingleClick doubleClickThreshold
// seconds later; a second click within that time gives onDoubleClick at once and no single click.
// Every click is recorded with the UI manager, so that the world ignores the same tap.
#include "platform/routines/Routine.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIEvent.h"

class KDRButton : public platform::Component, public platform::IPointerClickHandler {
 public:
  float doubleClickThreshold = 0.25f;
  platform::UIEvent<> onSingleClick;
  platform::UIEvent<> onDoubleClick;
  double lastClickTime = 0;  // seconds since the pending first click
  bool interactable = true;
  bool isClick = false;
  bool isDoubleClick = false;

  void OnPointerClick(platform::PointerEventData&) override { OnClick(); }
  void OnClick();

 protected:
  void Update() override;

 private:
  platform::Routine CheckClick();
  platform::RoutineHandle checkRoutine_;
};
