#pragma once
// The event schedule's standard time rules, which the records use while no schedule provides its
// own: a window's instants are its timestamp texts read back (millisecond precision); an arena's
// days count from the hub's season start, which without a hub is the device's current local time
// for the start day and `now` for the end day; a scheduled event ends on its end day (none: never).
#include "data/ports/IEventTimeExtension.h"

namespace KDR::DataModels::BaseModels {

class StandardEventTimeConversions : public IEventTimeExtension {
 public:
  platform::DateTime ServerStartTime(const GameEventTime& gameEventTime, platform::DateTime now) const override;
  platform::DateTime ServerEndTime(const GameEventTime& gameEventTime, platform::DateTime now) const override;
  bool IsInActiveTime(const GameEventTime& gameEventTime, platform::DateTime now) const override;
  platform::DateTime ServerStartDay(const Arena& arena) const override;
  platform::DateTime ServerEndDay(const Arena& arena, platform::DateTime now) const override;
  platform::DateTime ServerEffectiveEndDay(const ::GameEventData& gameEventData) const override;
};

}  // namespace KDR::DataModels::BaseModels
