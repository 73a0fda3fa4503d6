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
  // The settings and targets the server answers with have no panel here to show them in: the
  // session reads them from the player's automation component.
  void Reload() override {}
  void OnAutomationSettingLoaded() override {}
  void OnAutomationSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement&) override {}
  void OnAutomationSettingFailed() override {}
  void OnTargetFarmUpdated(float, float) override {}
  void OnTargetMoveUpdated(float, float) override {}
};

}  // namespace Corvane::Testing
