#pragma once
// The automation window of a batch client without the game windows: as the window does when the
// session loads the player's automation settings, it asks the server for them. It shows nothing.
#include "ui/BaseView.h"
#include "ui/ports/IAutomationWindow.h"

namespace Corvane::Testing {

class BatchAutomationProbe : public BaseView, public IAutomationWindow {
 public:
  void SwitchToBuyTab(int32_t) override {}
  void InitSetting() override;

  // GAME_PORT_DEFAULT: the port's former default answers, to be answered for real.
 public:
  void Reload() override {}
  void OnAutomationSettingLoaded() override {}
  void OnAutomationSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) override {
    (void)element;
  }
  void OnAutomationSettingFailed() override {}
  void OnTargetFarmUpdated(float x, float y) override { (void)x, (void)y; }
  void OnTargetMoveUpdated(float x, float y) override { (void)x, (void)y; }
};

}  // namespace Corvane::Testing
