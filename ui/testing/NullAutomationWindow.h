#pragma once
// A provider of IAutomationWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAutomationWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAutomationWindow : public IAutomationWindow {
 public:
  void SwitchToBuyTab(int32_t vipBonusType) override {}
  void Reload() override {}
  void InitSetting() override {}
  void OnAutomationSettingLoaded() override {}
  void OnAutomationSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) override {
    (void)element;
  }
  void OnAutomationSettingFailed() override {}
  void OnTargetFarmUpdated(float x, float y) override { (void)x, (void)y; }
  void OnTargetMoveUpdated(float x, float y) override { (void)x, (void)y; }
};

#pragma GCC diagnostic pop
