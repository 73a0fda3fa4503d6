#pragma once
// The HUD's power number (`PowerAnimationUI`): counts from the old to the new power.
#include <string>

class IPowerAnimation {
 public:
  virtual ~IPowerAnimation() = default;
  // Finds its labels and hides the difference groups.
  virtual void InitializePower() = 0;
  virtual void OnStartAnimation(float oldPower, float currentPower) = 0;
  // The text the power label shows now ("" without a label).
  virtual std::string ShownPowerText() const = 0;
};
