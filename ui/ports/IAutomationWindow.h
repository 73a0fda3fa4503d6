#pragma once
// The automation window (`AutomationV2View`).
#include <cstdint>

#include "data/records/AutomationSetting.h"

class IAutomationWindow {
 public:
  virtual ~IAutomationWindow() = default;
  virtual void SwitchToBuyTab(int32_t vipBonusType) = 0;
  // The VIP bonuses changed: the settings the bonuses unlock are shown again.
  virtual void Reload() = 0;
  // Reads the stored automation settings into the window.
  virtual void InitSetting() = 0;
  // The server's replies, after the client copy took them.
  virtual void OnAutomationSettingLoaded() = 0;
  virtual void OnAutomationSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) = 0;
  // A setting was refused: the panels go back to the client copy.
  virtual void OnAutomationSettingFailed() = 0;
  virtual void OnTargetFarmUpdated(float x, float y) = 0;
  virtual void OnTargetMoveUpdated(float x, float y) = 0;
};
