#pragma once
// The event calendar's rules: when a scheduled event record is open, when it ends, which of its
// daily or weekly windows is current and which comes next.
//
// One clock layer: every instant here is a UTC value, and days of the month and weekdays are read
// on it, so a result never depends on the machine's time zone. "Now" is the event clock: UTC less
// the server's hour offset (EventClock), so an offset of N hours moves the whole calendar N hours
// later. The texts of a record (days, window clocks) are read once into an EventSchedule; the
// rules then work on that.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/DateTime.h"

// One window of a record, its clock texts read.
struct EventWindow {
  const KDR::DataModels::BaseModels::GameEventTime* time = nullptr;  // the record's own entry
  std::size_t index = 0;                                             // its position in the record's list
  int32_t dayOfWeek = -1;
  KDR::DataModels::BaseModels::GameEventTimeType type = KDR::DataModels::BaseModels::GameEventTimeType::Custom;
  bool hasClock = false;  // both clock texts read; a window without them is never open
  platform::TimeSpan start, end;
};

// A record's days and windows, read once.
struct EventSchedule {
  bool valid = false;  // both day texts read; a record without them is never scheduled
  std::string id;
  bool haveTime = false;
  bool hasWindowList = false;  // the record's list holds an entry
  platform::DateTime startDay, endDay, effectiveEnd;
  std::vector<EventWindow> windows;  // the entries that are set, in list order
};

namespace EventTimeExtension {

using platform::DateTime;
using platform::TimeSpan;
using GameEventTimeType = KDR::DataModels::BaseModels::GameEventTimeType;

// ---- texts
// "HH:mm:ss" or "HH:mm:ss.fff", blanks around and one trailing "Z" (either case) allowed; none
// for any other text.
std::optional<TimeSpan> ParseClockZ(std::string_view text);
// A record's timestamp text as a UTC instant: the canonical "yyyy-MM-ddTHH:mm:ss.fffZ" (or with
// dots), else a lenient reading, a text without a zone read in `fallbackZone` (e.g. "+07:00").
// False for a text that is none of these.
bool ParseDay(std::string_view text, std::string_view fallbackZone, DateTime& utcOut);
// The canonical text of a UTC instant.
std::string DayText(DateTime utc);
// Midnight of the UTC date of `nowUtc` plus the clock.
DateTime TodayAtUtc(DateTime nowUtc, TimeSpan clock);

// Reads a record; `problems` gets one line per text that could not be read (the record's day
// texts make it invalid; a window's clock text only leaves that window closed).
EventSchedule Compile(const GameEventData& data, std::string_view fallbackZone, std::vector<std::string>* problems);

// ---- windows
DateTime ServerStartTime(const EventWindow& window, DateTime now);
DateTime ServerEndTime(const EventWindow& window, DateTime now);
// start <= now < end.
bool IsInActiveTime(const EventWindow& window, DateTime now);
bool IsDayOfWeek(int32_t dayOfWeek, DateTime now);
bool IsValidTime(const EventWindow& window, DateTime now);

// ---- days
// The end a preset implies for a start day; MinValue for none.
DateTime GetPresetEndDay(GameEventTimeType type, DateTime startDay);
bool IsMatchPreset(GameEventTimeType type, DateTime now, DateTime parentStartDay);
// The end every state decision uses: the earliest preset end, else the end day; one hour later
// for the record "7" with windows. A third-weekend preset that would end before the start
// yields to the end day.
DateTime ServerEffectiveEndDay(const EventSchedule& schedule);

// ---- a record at `now`
bool IsPlayable(const EventSchedule& schedule, DateTime now);
bool IsComplete(const EventSchedule& schedule, DateTime now);
bool IsInActiveDay(const EventSchedule& schedule, DateTime now);
bool IsInActiveTime(const EventSchedule& schedule, DateTime now);
// The first window open now (any type); null when `haveTime` is off or none is open.
const EventWindow* GetEventTime(const EventSchedule& schedule, DateTime now);
// The open Custom window, else the Custom window whose start or end lies nearest (the first on a
// tie); null without `haveTime`, windows, or outside the record's days.
const EventWindow* GetNearestEventTime(const EventSchedule& schedule, DateTime now);
int32_t GetEventDayNumber(const EventSchedule& schedule, DateTime now);
// The earliest Custom window end after now, else the effective end.
DateTime GetNextEventEndTime(const EventSchedule& schedule, DateTime now);

// ---- configured days (the server builds its records with them; MinValue stands for none)
DateTime ResolveConfiguredStartDay(const KDR::DataModels::BaseModels::GameEvent* row, DateTime seasonStart);
DateTime ResolveConfiguredEndDay(const KDR::DataModels::BaseModels::GameEvent* row, DateTime seasonStart);
DateTime ResolveLegacyEndDay(const KDR::DataModels::BaseModels::GameEvent& row, DateTime seasonStart);

}  // namespace EventTimeExtension

// The event clock of the running context: the hub's server time (local clock less the server's
// hour offset) as UTC, the UTC clock without a hub.
namespace EventClock {
platform::DateTime EventNow();
// Whole days from 1970-01-01 UTC to the current UTC time.
int32_t UtcDay();
// A value from outside the calendar (local or unspecified kind: the device's local clock) as UTC,
// and a calendar result back in the kind of the caller's `like`.
platform::DateTime ToUtc(platform::DateTime value);
platform::DateTime ToKindOf(platform::DateTime utc, platform::DateTime like);
}  // namespace EventClock
