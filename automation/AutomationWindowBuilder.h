#pragma once
// Makes the automation window whole under a parent object: the window, its five tab buttons and
// close button, the five panels with their rows, toggles, drop-downs, sliders and action bars, and
// the packages tab's shop list of the VIP-package shop. The UI scene places the result; the UI
// manager finds it by the port it implements (IAutomationWindow).
#include <cstdint>
#include <vector>

#include "automation/AutomationV2View.h"
#include "platform/engine/GameObject.h"

struct AutomationWindowLayout {
  // The ingredient cards that get rows on the auto-sell and merge tabs, in display order.
  std::vector<int32_t> ingredientIds;
};

class AutomationWindowBuilder {
 public:
  // The ingredient cards of the static data (all of them, by id) as the tabs' rows.
  static AutomationWindowLayout LayoutFromData();
  static AutomationV2View* Build(platform::GameObject* parent, const AutomationWindowLayout& layout);
  static AutomationV2View* Build(platform::GameObject* parent) { return Build(parent, LayoutFromData()); }
};
