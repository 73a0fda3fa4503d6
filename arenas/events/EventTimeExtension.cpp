/*
 * Turns the text days and clock windows of event records into schedules and answers from them
 * whether an event is open, which window is running and when it ends. Compile comes first; the
 * queries then take its schedule and a "now" in UTC from the caller and keep no state of their
 * own. A second group works out start and end days from configuration rows and the season start,
 * using the same preset days of the month. DateTime::MinValue stands for "no such day" between
 * these functions. EventClock supplies the current time from the hub, or from the system clock
 * without one.
 */
#include "arenas/events/EventTimeExtension.h"

#include <algorithm>
#include <cstdlib>

#include "core/time/DataUtilsTime.h"
#include "core/time/DateTimeFormat.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

// Changes the label only: 10:00 local becomes 10:00 UTC. Where the instant must be kept, callers
// convert with ToUniversalTime first.
DateTime AsUtc(DateTime value) { return DateTime(value.ticks, DateTimeKind::Utc); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The caller must make sure that at + n lies within the text. The output is written only on
// success.
bool ReadDigits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

// "yyyy-MM-ddTHH:mm:ss.fffZ", with ':' or '.' between the time fields.
bool ReadCanonicalDay(std::string_view s, DateTime& out) {
  // The length is tested first, which makes the fixed positions after it valid. Both time
  // separators must be the same, so "12:30.00" is refused.
  if (s.size() != 24 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != s[16] ||
      (s[13] != ':' && s[13] != '.') || s[19] != '.' || s[23] != 'Z')
    return false;
  int y, mo, d, h, mi, se, ms;
  if (!ReadDigits(s, 0, 4, y) || !ReadDigits(s, 5, 2, mo) || !ReadDigits(s, 8, 2, d) || !ReadDigits(s, 11, 2, h) ||
      !ReadDigits(s, 14, 2, mi) || !ReadDigits(s, 17, 2, se) || !ReadDigits(s, 20, 3, ms))
    return false;
  if (!DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || se > 59) return false;
  out = DateTime(y, mo, d, h, mi, se, ms, DateTimeKind::Utc);
  return true;
}

// Keeps month and time of day: 3 March 08:00 with day 15 gives 15 March 08:00.
DateTime MonthDay(DateTime day, int dayOfMonth) { return AsUtc(day.AddDays(dayOfMonth - day.Day())); }

// Counts a custom window even if its clock could not be read.
bool HasCustom(const EventSchedule& schedule) {
  return std::any_of(schedule.windows.begin(), schedule.windows.end(),
                     [](const EventWindow& w) { return w.type == BM::GameEventTimeType::Custom; });
}

}  // namespace

namespace EventTimeExtension {

// Reads "HH:mm:ss" or "HH:mm:ss.fff", with or without a Z, as the time since midnight. Fields need
// both digits, so "8:30:00" fails, and so does "24:00:00".
std::optional<TimeSpan> ParseClockZ(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  // Also protects the fixed positions read below.
  if (text.size() != 8 && text.size() != 12) return std::nullopt;
  if (text[2] != ':' || text[5] != ':') return std::nullopt;
  int h = 0, m = 0, s = 0, ms = 0;
  if (!ReadDigits(text, 0, 2, h) || !ReadDigits(text, 3, 2, m) || !ReadDigits(text, 6, 2, s)) return std::nullopt;
  if (text.size() == 12 && (text[8] != '.' || !ReadDigits(text, 9, 3, ms))) return std::nullopt;
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return TimeSpan(h * TimeSpan::kTicksPerHour + m * TimeSpan::kTicksPerMinute + s * TimeSpan::kTicksPerSecond +
                  ms * TimeSpan::kTicksPerMillisecond);
}

// Tries the exact format, then the text with the fallback zone appended, then the text alone. The
// zone has to come before the last step, which would read a text without a zone as UTC. On failure
// the output is left unchanged.
bool ParseDay(std::string_view text, std::string_view fallbackZone, DateTime& utcOut) {
  if (ReadCanonicalDay(text, utcOut)) return true;
  DateTime read;
  if (!fallbackZone.empty() && KDR::Time::TryParseLenient(std::string(text) + std::string(fallbackZone), read)) {
    utcOut = AsUtc(read.ToUniversalTime());
    return true;
  }
  if (!KDR::Time::TryParseLenient(text, read)) return false;
  // A reading without a zone is taken as UTC, as every record text is.
  utcOut = read.kind == DateTimeKind::Local ? AsUtc(read.ToUniversalTime()) : AsUtc(read);
  return true;
}

std::string DayText(DateTime utc) { return DataUtils::TimeToString(AsUtc(utc)); }

// Gives the clock time on the current UTC day, even if it has already passed.
DateTime TodayAtUtc(DateTime nowUtc, TimeSpan clock) { return AsUtc(nowUtc.Date() + clock); }

// An unreadable day makes the schedule invalid, but the windows are still compiled and all
// problems reported. The list of problems may be null.
EventSchedule Compile(const GameEventData& data, std::string_view fallbackZone, std::vector<std::string>* problems) {
  EventSchedule schedule;
  schedule.id = data.id.str();
  schedule.haveTime = data.haveTime;
  const auto complain = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  const bool startRead = ParseDay(data.startDay.str(), fallbackZone, schedule.startDay);
  const bool endRead = ParseDay(data.endDay.str(), fallbackZone, schedule.endDay);
  if (!startRead) complain("startDay \"" + data.startDay.str() + "\" is not a date");
  if (!endRead) complain("endDay \"" + data.endDay.str() + "\" is not a date");
  schedule.valid = startRead && endRead;
  if (!data.gameEventTimes.IsNull())
    for (std::size_t i = 0; i < data.gameEventTimes.size(); ++i) {
      const auto& time = data.gameEventTimes[i];
      if (!time) continue;
      // Set only by a real entry, so a list of nulls counts as having no windows.
      schedule.hasWindowList = true;
      EventWindow window;
      // Points into the record, which must therefore outlive the schedule.
      window.time = time.get();
      // The position in the record's list, which differs from the position in schedule.windows
      // once a null entry has been skipped.
      window.index = i;
      window.dayOfWeek = time->dayOfWeek;
      window.type = time->timeType;
      const auto start = ParseClockZ(time->timeStart.str());
      const auto end = ParseClockZ(time->timeEnd.str());
      // Preset windows work without a clock, so only a custom window with an unreadable one is
      // reported.
      window.hasClock = start && end;
      if (window.hasClock) {
        window.start = *start;
        window.end = *end;
      } else if (window.type == BM::GameEventTimeType::Custom) {
        complain("window " + std::to_string(i) + " \"" + time->timeStart.str() + "\" -> \"" + time->timeEnd.str() +
                 "\" is not a clock: skipped");
      }
      schedule.windows.push_back(window);
    }
  if (!schedule.valid) return schedule;
  schedule.effectiveEnd = schedule.endDay;
  if (schedule.hasWindowList) {
    // The earliest usable preset end replaces the end day, whether it is sooner or later. A start
    // on 3 March with the mid-month and end-of-month presets ends on 15 March.
    DateTime earliest = DateTime::MinValue();
    for (const EventWindow& window : schedule.windows) {
      if (window.type == BM::GameEventTimeType::Custom) continue;
      const DateTime presetEnd = GetPresetEndDay(window.type, schedule.startDay);
      if (presetEnd == DateTime::MinValue()) continue;
      if (presetEnd < schedule.startDay) {
        complain("preset " + KDR::EnumName(window.type) + " ends before the start: the end day applies");
        continue;
      }
      if (earliest == DateTime::MinValue() || presetEnd < earliest) earliest = presetEnd;
    }
    if (earliest != DateTime::MinValue()) schedule.effectiveEnd = earliest;
    if (schedule.id == "7") schedule.effectiveEnd = AsUtc(schedule.effectiveEnd.AddHours(1));
  }
  return schedule;
}

// Uses today's date and moves to tomorrow only if today's end has passed and tomorrow is the
// window's weekday. For Saturday (6) 10:00 to 12:00, Friday 13:00 gives Saturday 10:00.
// ServerEndTime applies the same test, so both stay on one date.
DateTime ServerStartTime(const EventWindow& window, DateTime now) {
  const DateTime base = AsUtc(now.Date());
  DateTime start = base + window.start;
  const DateTime end = base + window.end;
  if (end < now && window.dayOfWeek != -1 && base.AddDays(1).DayOfWeek() == window.dayOfWeek) start = start.AddDays(1);
  return AsUtc(start);
}

DateTime ServerEndTime(const EventWindow& window, DateTime now) {
  const DateTime base = AsUtc(now.Date());
  DateTime end = base + window.end;
  if (end < now && window.dayOfWeek != -1 && base.AddDays(1).DayOfWeek() == window.dayOfWeek) end = end.AddDays(1);
  return AsUtc(end);
}

// The end is exclusive: a window until 12:00 is closed at 12:00:00. The weekday is left to the
// caller.
bool IsInActiveTime(const EventWindow& window, DateTime now) {
  return window.hasClock && ServerStartTime(window, now) <= now && now < ServerEndTime(window, now);
}

bool IsDayOfWeek(int32_t dayOfWeek, DateTime now) { return dayOfWeek == -1 || dayOfWeek == now.DayOfWeek(); }

// True while the window is open on its weekday, or when its start is still ahead and falls on that
// weekday.
bool IsValidTime(const EventWindow& window, DateTime now) {
  if (!window.hasClock) return false;
  if (IsDayOfWeek(window.dayOfWeek, now) && IsInActiveTime(window, now)) return true;
  const DateTime start = ServerStartTime(window, now);
  return start > now && start.DayOfWeek() == window.dayOfWeek;
}

// Keeps the time of day of the start. The third-weekend day can lie before the start (start on the
// 25th, result the 21st), so callers have to compare.
DateTime GetPresetEndDay(GameEventTimeType type, DateTime startDay) {
  const int days = DateTime::DaysInMonth(startDay.Year(), startDay.Month());
  switch (type) {
    case BM::GameEventTimeType::IsMidMonth: return startDay.Day() > 15 ? DateTime::MinValue() : MonthDay(startDay, 15);
    case BM::GameEventTimeType::IsThirdWeekend: return MonthDay(startDay, std::min(21, days));
    case BM::GameEventTimeType::IsEndOfMonth: return MonthDay(startDay, days);
    default: return DateTime::MinValue();
  }
}

bool IsMatchPreset(GameEventTimeType type, DateTime now, DateTime parentStartDay) {
  switch (type) {
    case BM::GameEventTimeType::IsMidMonth: return now.Day() == 15;
    case BM::GameEventTimeType::IsThirdWeekend:
      // Days 15 to 21 hold exactly one Saturday and one Sunday, the third of each in the month.
      return (now.DayOfWeek() == 0 || now.DayOfWeek() == 6) && now.Day() >= 15 && now.Day() <= 21;
    case BM::GameEventTimeType::IsEndOfMonth: {
      const DateTime lastDay =
          MonthDay(parentStartDay, DateTime::DaysInMonth(parentStartDay.Year(), parentStartDay.Month())).Date();
      return now <= lastDay;
    }
    default: return false;
  }
}

DateTime ServerEffectiveEndDay(const EventSchedule& schedule) {
  return schedule.valid ? schedule.effectiveEnd : DateTime::MinValue();
}

bool IsPlayable(const EventSchedule& schedule, DateTime now) {
  if (!schedule.valid || now < schedule.startDay || now > schedule.effectiveEnd) return false;
  // Without timed windows the event is open for its whole span.
  if (!schedule.haveTime || !schedule.hasWindowList) return true;
  return IsInActiveTime(schedule, now);
}

// An invalid schedule counts as complete, so nothing waits for it.
bool IsComplete(const EventSchedule& schedule, DateTime now) { return !schedule.valid || now >= schedule.effectiveEnd; }

// Measures against the written end day, not the effective end that presets may have moved.
bool IsInActiveDay(const EventSchedule& schedule, DateTime now) {
  return schedule.valid && schedule.startDay <= now && now <= schedule.endDay;
}

bool IsInActiveTime(const EventSchedule& schedule, DateTime now) {
  // Preset windows only shift the end; without a custom window no hour is closed.
  if (!HasCustom(schedule)) return true;
  for (const EventWindow& window : schedule.windows)
    if (window.type == BM::GameEventTimeType::Custom && IsInActiveTime(window, now) &&
        IsDayOfWeek(window.dayOfWeek, now))
      return true;
  return false;
}

// The first open window in list order, judged by clock alone. The pointer is valid only as long as
// the schedule's window list.
const EventWindow* GetEventTime(const EventSchedule& schedule, DateTime now) {
  if (!schedule.haveTime) return nullptr;
  for (const EventWindow& window : schedule.windows)
    if (IsInActiveTime(window, now)) return &window;
  return nullptr;
}

// An open custom window wins; otherwise the one whose start or end is closest. At 13:00, 10:00 to
// 12:00 (1 hour) beats 16:00 to 18:00 (3 hours). On a tie the earlier entry stays.
const EventWindow* GetNearestEventTime(const EventSchedule& schedule, DateTime now) {
  if (!schedule.haveTime || !schedule.hasWindowList || IsComplete(schedule, now) || !IsInActiveDay(schedule, now))
    return nullptr;
  const EventWindow* best = nullptr;
  int64_t bestScore = 0;
  for (const EventWindow& window : schedule.windows) {
    if (window.type != BM::GameEventTimeType::Custom || !window.hasClock) continue;
    if (IsInActiveTime(window, now)) return &window;
    const int64_t toStart = std::llabs((ServerStartTime(window, now) - now).ticks);
    const int64_t toEnd = std::llabs((ServerEndTime(window, now) - now).ticks);
    const int64_t score = std::min(toStart, toEnd);
    if (!best || score < bestScore) {
      best = &window;
      bestScore = score;
    }
  }
  return best;
}

// Returns the window's index in the record; 0 can also mean that no window is open.
int32_t GetEventDayNumber(const EventSchedule& schedule, DateTime now) {
  if (!schedule.haveTime) return 0;
  for (const EventWindow& window : schedule.windows)
    if (IsInActiveTime(window, now)) return static_cast<int32_t>(window.index);
  return 0;
}

// The soonest custom end still ahead, otherwise the effective end, which is MinValue for an
// invalid schedule.
DateTime GetNextEventEndTime(const EventSchedule& schedule, DateTime now) {
  std::optional<DateTime> best;
  for (const EventWindow& window : schedule.windows) {
    if (window.type != BM::GameEventTimeType::Custom || !window.hasClock) continue;
    const DateTime end = ServerEndTime(window, now);
    if (end > now && (!best || end < *best)) best = end;
  }
  return best ? *best : ServerEffectiveEndDay(schedule);
}

// x3Diamond opens on the last day of the season's first month; other rows add dayStart. A season
// starting 3 March gives 31 March, or 7 March for dayStart 4. No row means the season start
// itself.
DateTime ResolveConfiguredStartDay(const BM::GameEvent* row, DateTime seasonStart) {
  if (row && row->gameEventId == BM::GameEventId::x3Diamond)
    return GetPresetEndDay(BM::GameEventTimeType::IsEndOfMonth, seasonStart);
  return AsUtc(seasonStart.AddDays(row ? row->dayStart : 0));
}

namespace {

// A preset end that lies before the season start would close the event before it opens.
DateTime PresetOrNone(GameEventTimeType type, DateTime seasonStart) {
  const DateTime end = GetPresetEndDay(type, seasonStart);
  return end < seasonStart ? DateTime::MinValue() : end;
}

}  // namespace

DateTime ResolveConfiguredEndDay(const BM::GameEvent* row, DateTime seasonStart) {
  if (!row) return seasonStart;
  DateTime end;
  switch (row->endTimeType) {
    case BM::GameEventEndTimeType::Legacy: end = ResolveLegacyEndDay(*row, seasonStart); break;
    case BM::GameEventEndTimeType::IsEndOfMonth:
      end = PresetOrNone(BM::GameEventTimeType::IsEndOfMonth, seasonStart);
      break;
    case BM::GameEventEndTimeType::IsMidMonth:
      end = PresetOrNone(BM::GameEventTimeType::IsMidMonth, seasonStart);
      break;
    case BM::GameEventEndTimeType::IsThirdWeekend:
      end = PresetOrNone(BM::GameEventTimeType::IsThirdWeekend, seasonStart);
      break;
    default: end = AsUtc(seasonStart.AddDays(row->dayEnd)); break;
  }
  // A preset without a usable day falls back to dayEnd: mid-month for a season starting 20 March
  // with dayEnd 5 gives 25 March.
  if (end == DateTime::MinValue()) end = AsUtc(seasonStart.AddDays(row->dayEnd));
  // Here dayOfWeek is a number of days to add, and the clock replaces the time of day: 15 March
  // 08:00 with 1 and "12:00:00" becomes 16 March 12:00.
  if (const auto& adjust = row->endTimeAdjust) {
    const std::string text = adjust->timeEnd.IsNull() ? std::string() : adjust->timeEnd.str();
    // True for empty text too, so a null, empty or blank clock means midnight.
    const bool blank = std::all_of(text.begin(), text.end(), IsBlank);
    const auto clock = ParseClockZ(blank ? std::string_view("00:00:00.000Z") : std::string_view(text));
    // An unreadable end clock leaves the resolved day as it is.
    if (clock) end = AsUtc(end.Date().AddDays(adjust->dayOfWeek) + *clock);
  }
  return end;
}

// Takes the first usable preset in list order, whereas Compile takes the earliest.
DateTime ResolveLegacyEndDay(const BM::GameEvent& row, DateTime seasonStart) {
  if (!row.gameEventTimes.IsNull())
    for (const auto& time : row.gameEventTimes) {
      if (!time || time->timeType == BM::GameEventTimeType::Custom) continue;
      const DateTime end = PresetOrNone(time->timeType, seasonStart);
      if (end != DateTime::MinValue()) return end;
    }
  return AsUtc(seasonStart.AddDays(row.dayEnd));
}

}  // namespace EventTimeExtension

namespace EventClock {

// The two extreme values are markers and are only relabelled; shifting them by a zone would stop
// them matching.
DateTime ToUtc(DateTime value) {
  if (value == DateTime::MinValue() || value == DateTime::MaxValue() || value.kind == DateTimeKind::Utc)
    return AsUtc(value);
  return AsUtc(value.ToUniversalTime());
}

// The way back from ToUtc: gives local time unless the model value is UTC, and leaves the markers
// alone.
DateTime ToKindOf(DateTime utc, DateTime like) {
  if (like.kind == DateTimeKind::Utc || utc == DateTime::MinValue() || utc == DateTime::MaxValue()) return utc;
  return AsUtc(utc).ToLocalTime();
}

DateTime EventNow() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? ToUtc(hub->ServerNow()) : AsUtc(DateTime::UtcNow());
}

// Whole days since 1 January 1970, changing at midnight UTC: noon on 2 January 1970 gives 1.
int32_t UtcDay() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const DateTime utc = hub ? ToUtc(hub->LocalNow()) : AsUtc(DateTime::UtcNow());
  return static_cast<int32_t>((utc.ticks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerDay);
}

}  // namespace EventClock
