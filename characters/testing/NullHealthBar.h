#pragma once
// A provider of IHealthBar that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IHealthBar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHealthBar : public IHealthBar {
 public:
  void Link(platform::Component* healthSource, platform::Component* character) override {}
  void ShowEffects(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Effect>>& effects) override {}
  void ShowMobCounters(float liveTime, int32_t level) override {}
};

#pragma GCC diagnostic pop
