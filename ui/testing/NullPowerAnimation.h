#pragma once
// A provider of IPowerAnimation that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IPowerAnimation.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPowerAnimation : public IPowerAnimation {
 public:
  void InitializePower() override {}
  void OnStartAnimation(float oldPower, float currentPower) override {}
  std::string ShownPowerText() const override { return {}; }
};

#pragma GCC diagnostic pop
