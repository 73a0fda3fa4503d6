#pragma once
// An element that holds others and passes its state down: Off and Lock reach every child; On brings
// back the children the current layout allows, except while the HUD system is applying a layout
// (the apply sets them itself).
#include <vector>

#include "hud/framework/HUDElement.h"

class HUDGroupElement : public HUDElement {
 public:
  // In their configured order; slots may be empty.
  std::vector<platform::Ref<HUDElement>> childElements;

  const std::vector<platform::Ref<HUDElement>>& Children() const { return childElements; }

 protected:
  void OnInitialize() override;
  void OnRefresh() override;
  void OnStateChanged(HUDElementState oldState, HUDElementState newState) override;
};
