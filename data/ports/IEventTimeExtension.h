#pragma once
// The event schedule's time rules (`EventTimeExtension`, arenas/): a window's instants around a
// moment, and the open days of a timed arena. Every time is on the local clock. Without a provider
// the records use StandardEventTimeConversions (data/records/StandardEventTimeConversions.h).
#include "platform/records/DateTime.h"

struct GameEventData;  // data/records/SeasonRecords.h

namespace KDR::DataModels::BaseModels {

struct Arena;
struct GameEventTime;

class IEventTimeExtension {
 public:
  virtual ~IEventTimeExtension() = default;
  virtual platform::DateTime ServerStartTime(const GameEventTime& gameEventTime, platform::DateTime now) const = 0;
  virtual platform::DateTime ServerEndTime(const GameEventTime& gameEventTime, platform::DateTime now) const = 0;
  // ServerStartTime <= now < ServerEndTime.
  virtual bool IsInActiveTime(const GameEventTime& gameEventTime, platform::DateTime now) const = 0;
  virtual platform::DateTime ServerStartDay(const Arena& arena) const = 0;
  // The scheduled event's last instant: the preset ends of its calendar windows, else its end day.
  virtual platform::DateTime ServerEffectiveEndDay(const ::GameEventData& gameEventData) const = 0;
  virtual platform::DateTime ServerEndDay(const Arena& arena, platform::DateTime now) const = 0;
};

}  // namespace KDR::DataModels::BaseModels
