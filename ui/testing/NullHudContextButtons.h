#pragma once
// A provider of IHudContextButtons that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHUDView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHudContextButtons : public IHudContextButtons {
 public:
  platform::GameObject* ContextButton(int which) override { return {}; }
  void SetContextButtonLabel(int which, const std::string& text) override {}
  void SetContextButtonAction(int which, std::function<void()> action) override {}
  void SetBuildButtonActive(bool active) override {}
  void SetRepairButton(bool visible, bool busy, const std::string& trapId, int64_t repairDeadlineUnixSeconds) override {
  }
  void ResetBlessingButton() override {}
  void ShowBlessingStat(int32_t statType) override {}
};

#pragma GCC diagnostic pop
