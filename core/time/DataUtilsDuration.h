#pragma once
// Duration texts: clock texts of two-digit fields joined by colons, and largest-unit texts.
//   GetTimeFormatFromTotalSeconds(3661, false, true)   -> "01:01:01"
//   GetMaxTimeFormatFromTotalSeconds(183600)           -> "2 Day 3h"
//   GetTimeDuration(360000)                            -> "100:00:00"
// The clock form of the flag pair (getDaysAndHours, getHours): days:hours:minutes:seconds when
// getDaysAndHours, else hours:minutes:seconds when getHours (whole days dropped), else
// minutes:seconds (hours dropped). Fields carry the span's sign ("00:-05").
//
// Every formatter builds in one reused per-thread buffer (TimeStringBuilder) and returns a copy.
// Time texts are read with StringToTime, so an unreadable text counts as now.
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace KDR::DataModel::Utils::DataUtils {

// The shared buffer of the duration formatters (room for 200 characters).
std::string& TimeStringBuilder();

// A span of `seconds` rounded to whole milliseconds, halves away from zero. NaN throws
// std::invalid_argument; a span beyond the tick range throws std::overflow_error.
platform::TimeSpan TimeSpanFromSeconds(double seconds);

std::string GetTimeFormatFromTotalSeconds(double seconds, bool getDaysAndHours, bool getHours);
// "2 Day 3h", "5 Hour", "5 Min", "5 s", or "" under one second and for negative spans.
std::string GetMaxTimeFormatFromTotalSeconds(double seconds);

std::string GetTimeFormatHasPassedTillNow(platform::DateTime specificTime, bool getDaysAndHours, bool getHours);
std::string GetTimeFormatHasPassedTillNow(platform::TimeSpan timeSpan, bool getDaysAndHours, bool getHours);
std::string GetTimeFormatHasPassedTillNow(std::string_view specificTime, bool getDaysAndHours, bool getHours);
platform::TimeSpan GetTimespanHasPassedTillNow(platform::DateTime specificTime);
float GetTimeSecondsHasPassedTillNow(platform::DateTime specificTime);
float GetTimeSecondsHasPassedTillNow(std::string_view specificTime);

// The remaining time; "00:00" once it is reached, whatever the flags.
std::string GetTimeFormatRemainFromNow(platform::DateTime timeCalculation, bool getDaysAndHours, bool getHours);
// The remaining time of a time text, not clamped at zero. With getHours the hours field counts whole
// days too (one day and ten minutes is "24:10:00"); under one hour it is minutes:seconds.
std::string GetTimeFormatRemainFromNow(std::string_view timeCalculation, bool getDaysAndHours, bool getHours);
// `format` (a composite format such as "{0}d {1}h") filled with (days, hours) when dayAndHours, else
// (hours, minutes) when hourAndMinute, else (minutes, seconds); (0, 0) once the time is reached.
// A bad format throws FormatError.
std::string GetStringTimespanFormatRemainFromNow(platform::DateTime timeCalculation, std::string_view format,
                                                 bool dayAndHours, bool hourAndMinute);
platform::TimeSpan GetTimespanFormatRemainFromNow(platform::DateTime timeCalculation);
float GetSecondsTimeRemainFromNow(platform::DateTime timeCalculation);
float GetSecondsTimeRemainFromNow(std::string_view timeCalculation);

// "mm:ss" below an hour, "h:mm:ss" from one hour on, each number at least two digits.
std::string GetTimeDuration(int time);
// The distance between two time texts; with getINTValue false the seconds field is always 00.
std::string GetTimespanFormatBetweenTwoTimes(std::string_view specificTime1, std::string_view specificTime2,
                                             bool getINTValue, bool getDaysAndHours, bool getHours);

}  // namespace KDR::DataModel::Utils::DataUtils
