#pragma once
// The automation window (`AutomationV2View`).
#include <cstdint>

class IAutomationWindow {
 public:
  virtual ~IAutomationWindow() = default;
  virtual void SwitchToBuyTab(int32_t vipBonusType) = 0;
  // The VIP bonuses changed: the settings the bonuses unlock are shown again.
  virtual void Reload() {}
  // Reads the stored automation settings into the window.
  virtual void InitSetting() {}
};
