#pragma once
// What the backend asks of the event manager (`EventManager`) on the client: the local schedules of
// the arenas and game events, placed for a moment. Absent while the event manager is missing.
#include <cstdint>
#include <vector>

#include "data/records/GameEvent.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo {

class IEventManager {
 public:
  struct ArenaTiming {
    // The season day from which the arena runs (its configuration's `startDay`).
    int32_t startDay = 0;
    // `ArenaBehavior.GetDateTimeUntilNextGameEvent(now)`: the next start after now (now itself while
    // the arena is open); DateTime::MaxValue() when there is none.
    platform::DateTime nextStart;
  };
  struct GameEventTiming {
    KDR::DataModels::BaseModels::GameEventId eventId = KDR::DataModels::BaseModels::GameEventId::None;
    // The instance's start, a timestamp text.
    platform::Str startDay;
    // `EventTimeExtension.ServerStartTime(time, now)` of each time of type Custom, in list order.
    std::vector<platform::DateTime> customStarts;
    // `EventTimeExtension.ServerEffectiveEndDay(instance)`.
    platform::DateTime effectiveEnd;
  };

  virtual ~IEventManager() = default;
  // Whether the client holds the event schedules (`haveLocalData`).
  virtual bool haveLocalData() const = 0;
  // `arenaBehaviorsLocal` and `gameEventsLocal`, in list order, placed for `now`.
  virtual std::vector<ArenaTiming> LocalArenas(platform::DateTime now) const = 0;
  virtual std::vector<GameEventTiming> LocalGameEvents(platform::DateTime now) const = 0;
};

}  // namespace KDR::Mmo
