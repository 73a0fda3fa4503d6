#pragma once
// A provider of IEventTimeExtension that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IEventTimeExtension.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace KDR::DataModels::BaseModels {

class NullEventTimeExtension : public IEventTimeExtension {
 public:
  platform::DateTime ServerStartTime(const GameEventTime& gameEventTime, platform::DateTime now) const override {
    return {};
  }
  platform::DateTime ServerEndTime(const GameEventTime& gameEventTime, platform::DateTime now) const override {
    return {};
  }
  bool IsInActiveTime(const GameEventTime& gameEventTime, platform::DateTime now) const override {
    return ServerStartTime(gameEventTime, now) <= now && ServerEndTime(gameEventTime, now) > now;
  }
  platform::DateTime ServerStartDay(const Arena& arena) const override { return {}; }
  platform::DateTime ServerEffectiveEndDay(const ::GameEventData& gameEventData) const override { return {}; }
  platform::DateTime ServerEndDay(const Arena& arena, platform::DateTime now) const override { return {}; }
};

}  // namespace KDR::DataModels::BaseModels

#pragma GCC diagnostic pop
