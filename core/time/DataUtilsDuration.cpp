/*
 * Turns durations into clock texts, short labels and second counts, measured against the current
 * time or between two given times. The text functions build their result in one buffer per thread,
 * emptied at the start and copied out on return, so no two of them may be building at once on a
 * thread. Overloads that take a time as text read it with StringToTime first, where an unreadable
 * text counts as now and gives a span of about zero.
 */
#include "core/time/DataUtilsDuration.h"

#include <cmath>
#include <stdexcept>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"

namespace KDR::DataModel::Utils::DataUtils {

using Numeric::AppendD;
using platform::DateTime;
using platform::TimeSpan;

namespace {

// Empties the shared buffer for a new text.
std::string& Fresh() {
  // Clearing keeps the reserved memory, so later texts seldom allocate.
  std::string& b = TimeStringBuilder();
  b.clear();
  return b;
}

// Asking for days brings the hours along, whatever getHours says; minutes and seconds are always
// written.
void AppendClock(std::string& out, int days, int hours, int minutes, int seconds, bool getDaysAndHours, bool getHours) {
  if (getDaysAndHours) {
    AppendD(out, days, 2);
    out.push_back(':');
  }
  if (getDaysAndHours || getHours) {
    AppendD(out, hours, 2);
    out.push_back(':');
  }
  AppendD(out, minutes, 2);
  out.push_back(':');
  AppendD(out, seconds, 2);
}

// The fields are parts of the span, not totals: 3,700 seconds with both flags off reads 01:40, and
// 01:01:40 with getHours.
std::string Clock(TimeSpan span, bool getDaysAndHours, bool getHours) {
  std::string& b = Fresh();
  AppendClock(b, span.Days(), span.Hours(), span.Minutes(), span.Seconds(), getDaysAndHours, getHours);
  // Returned by value, so the caller's text is unaffected when the buffer is reused.
  return b;
}

}  // namespace

// The initializer runs once per thread, on the first call. The reference stays good for the life
// of the thread, but its contents last only until the next text is built there.
std::string& TimeStringBuilder() {
  thread_local std::string buffer = [] {
    std::string s;
    s.reserve(200);
    return s;
  }();
  return buffer;
}

TimeSpan TimeSpanFromSeconds(double seconds) {
  // Has to come first: NaN passes both range comparisons below as false and would reach the
  // integer cast.
  if (std::isnan(seconds)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  // The cast below cuts toward zero, so adding half a millisecond with the matching sign rounds to
  // the nearest one: 0.0006 s becomes 1.1 and then 1 ms.
  double millis = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
  // The largest count of milliseconds whose ticks still fit in 64 bits, so the check covers both
  // the cast and the multiplication.
  constexpr double kMax = static_cast<double>(INT64_MAX / TimeSpan::kTicksPerMillisecond);
  if (millis > kMax || millis < -kMax)
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::kTicksPerMillisecond);
}

std::string GetTimeFormatFromTotalSeconds(double seconds, bool getDaysAndHours, bool getHours) {
  return Clock(TimeSpanFromSeconds(seconds), getDaysAndHours, getHours);
}

// Shows only the largest unit that is at least one, with hours added for days: 90,000 s gives "1
// Day 1h" and 3,700 s gives "1 Hour". Spans under a second, and negative ones, give an empty text.
std::string GetMaxTimeFormatFromTotalSeconds(double seconds) {
  TimeSpan span = TimeSpanFromSeconds(seconds);
  std::string& b = Fresh();
  if (span.Days() >= 1) {
    AppendD(b, span.Days());
    b += " Day ";
    AppendD(b, span.Hours());
    b += "h";
  } else if (span.Hours() >= 1) {
    AppendD(b, span.Hours());
    b += " Hour";
  } else if (span.Minutes() >= 1) {
    AppendD(b, span.Minutes());
    b += " Min";
  } else if (span.Seconds() >= 1) {
    AppendD(b, span.Seconds());
    b += " s";
  }
  return b;
}

std::string GetTimeFormatHasPassedTillNow(DateTime specificTime, bool getDaysAndHours, bool getHours) {
  return Clock(DateTime::Now() - specificTime, getDaysAndHours, getHours);
}

// Formats the span as given, without reading the clock.
std::string GetTimeFormatHasPassedTillNow(TimeSpan timeSpan, bool getDaysAndHours, bool getHours) {
  return Clock(timeSpan, getDaysAndHours, getHours);
}

std::string GetTimeFormatHasPassedTillNow(std::string_view specificTime, bool getDaysAndHours, bool getHours) {
  return GetTimeFormatHasPassedTillNow(StringToTime(specificTime), getDaysAndHours, getHours);
}

TimeSpan GetTimespanHasPassedTillNow(DateTime specificTime) { return DateTime::Now() - specificTime; }

// A float holds whole seconds exactly up to 16,777,216, about 194 days; longer spans lose
// precision.
float GetTimeSecondsHasPassedTillNow(DateTime specificTime) {
  return static_cast<float>(GetTimespanHasPassedTillNow(specificTime).TotalSeconds());
}

float GetTimeSecondsHasPassedTillNow(std::string_view specificTime) {
  return GetTimeSecondsHasPassedTillNow(StringToTime(specificTime));
}

std::string GetTimeFormatRemainFromNow(DateTime timeCalculation, bool getDaysAndHours, bool getHours) {
  TimeSpan span = timeCalculation - DateTime::Now();
  // A moment already reached gives "00:00" whatever the flags ask for.
  if (!(span.TotalSeconds() > 0)) {
    std::string& b = Fresh();
    b += "00:00";
    return b;
  }
  return Clock(span, getDaysAndHours, getHours);
}

std::string GetTimeFormatRemainFromNow(std::string_view timeCalculation, bool getDaysAndHours, bool getHours) {
  TimeSpan span = StringToTime(timeCalculation) - DateTime::Now();
  std::string& b = Fresh();
  // Whole days count as hours here, so a day and ten minutes does not read as ten minutes.
  int64_t wholeHours = span.ticks / TimeSpan::kTicksPerHour;
  // Days take precedence over hours, and the hours part is left out when less than one hour
  // remains. With getHours alone, a day and ten minutes reads 24:10:00.
  if (getDaysAndHours)
    AppendClock(b, span.Days(), span.Hours(), span.Minutes(), span.Seconds(), true, true);
  else if (getHours && wholeHours > 0)
    AppendClock(b, 0, static_cast<int>(wholeHours), span.Minutes(), span.Seconds(), false, true);
  else
    AppendClock(b, 0, 0, span.Minutes(), span.Seconds(), false, false);
  return b;
}

// The flags choose which two numbers fill the format, days winning if both are set. With 2 h 5 min
// left, hourAndMinute passes 2 and 5. Once the time has passed, the format is filled with two
// zeros.
std::string GetStringTimespanFormatRemainFromNow(DateTime timeCalculation, std::string_view format, bool dayAndHours,
                                                 bool hourAndMinute) {
  TimeSpan span = timeCalculation - DateTime::Now();
  std::string& b = Fresh();
  int first = 0, second = 0;
  if (span.TotalSeconds() > 0) {
    if (dayAndHours) {
      first = span.Days();
      second = span.Hours();
    } else if (hourAndMinute) {
      first = span.Hours();
      second = span.Minutes();
    } else {
      first = span.Minutes();
      second = span.Seconds();
    }
  }
  Numeric::AppendFormat(b, format, {first, second});
  return b;
}

TimeSpan GetTimespanFormatRemainFromNow(DateTime timeCalculation) { return timeCalculation - DateTime::Now(); }

// Not held at zero: the result turns negative once the time has passed.
float GetSecondsTimeRemainFromNow(DateTime timeCalculation) {
  return static_cast<float>(GetTimespanFormatRemainFromNow(timeCalculation).TotalSeconds());
}

float GetSecondsTimeRemainFromNow(std::string_view timeCalculation) {
  return GetSecondsTimeRemainFromNow(StringToTime(timeCalculation));
}

// Hours appear only from 3600 seconds on and are not folded into days: 59 gives 00:59, 3725 gives
// 01:02:05 and 90000 gives 25:00:00.
std::string GetTimeDuration(int time) {
  std::string& b = Fresh();
  if (time < 60) {
    b += "00:";
    AppendD(b, time, 2);
  } else if (time < 3600) {
    AppendD(b, time / 60, 2);
    b.push_back(':');
    AppendD(b, time % 60, 2);
  } else {
    AppendD(b, time / 3600, 2);
    b.push_back(':');
    AppendD(b, (time % 3600) / 60, 2);
    b.push_back(':');
    AppendD(b, time % 60, 2);
  }
  return b;
}

std::string GetTimespanFormatBetweenTwoTimes(std::string_view specificTime1, std::string_view specificTime2,
                                             bool getINTValue, bool getDaysAndHours, bool getHours) {
  TimeSpan span = GetTimespanBetweenTwoTimes(specificTime1, specificTime2);
  std::string& b = Fresh();
  // Without getINTValue the seconds field is still written, but as 00.
  AppendClock(b, span.Days(), span.Hours(), span.Minutes(), getINTValue ? span.Seconds() : 0, getDaysAndHours,
              getHours);
  return b;
}

}  // namespace KDR::DataModel::Utils::DataUtils
