#pragma once
// One row of the season event lists: a scheduled game event with one of its daily time windows,
// and the event's state and the seconds left in a state on a clock the owning view supplies.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/DateTime.h"

// The clock a row is measured on (normally the server-aligned clock of the season view).
class IServerNow {
 public:
  virtual ~IServerNow() = default;
  virtual platform::DateTime GetServerNow() const = 0;
};

enum class EventState : int32_t { None = 0, Preparation = 1, InProgress = 2, End = 3 };

class EventTimeData {
 public:
  std::string name;
  std::shared_ptr<GameEventData> eventData;
  std::shared_ptr<KDR::DataModels::BaseModels::GameEventTime> gameEventTime;
  // Minutes by which the running phase ends early.
  int32_t inProgressMinutesOffset = 0;

  // `serverNow` may be null (then the current UTC time is the clock); it must outlive the row.
  explicit EventTimeData(const IServerNow* serverNow) : serverNow_(serverNow) {}

  platform::DateTime ServerNow() const;
  // None without an event or before its first day; a calendar preset runs until the event's
  // effective end, a daily window is before, in or after today's window (its end moved earlier by
  // the offset). A row without a window is None.
  EventState GetEventState(platform::DateTime now) const;
  // Seconds from ServerNow() to the end of that state's phase; -1 without an event or before its
  // first day.
  float GetStateTime(EventState state) const;
  // Preparation, InProgress and End as the event's CountingDown, InProgress and Completed; None
  // leaves it as it is.
  void SetNewState(EventState state);

 private:
  bool IsPreset() const;
  bool BeforeFirstDay(platform::DateTime now) const;
  const IServerNow* serverNow_;
};
