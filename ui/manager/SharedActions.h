#pragma once
// Small services of the UI manager that many windows share: chat input trimming, delayed actions
// and the look-up of a feature's route elements.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/routines/Routine.h"
#include "ui/ports/UIForward.h"

struct FeatureRoute;

class SharedActions {
 public:
  explicit SharedActions(UIManager& m) : m_(m) {}

  // Trimmed and cut at the configured chat limit (100 without a configuration).
  static std::string HandleInput(std::string_view content);
  platform::RoutineHandle DoActionDelay(std::function<void()> onComplete, float delay);
  const FeatureRoute* FindFeatureRouteElement(int32_t featureId) const;

 private:
  UIManager& m_;
};
