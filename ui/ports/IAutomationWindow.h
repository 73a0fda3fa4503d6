#pragma once
// The automation window (`AutomationV2View`).
#include <cstdint>

class IAutomationWindow {
 public:
  virtual ~IAutomationWindow() = default;
  virtual void SwitchToBuyTab(int32_t vipBonusType) = 0;
};
