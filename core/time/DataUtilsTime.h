#pragma once
// The timestamp text of every record, its parser, date numbers and the calendar rules.
//   TimeToString(local 2024-03-05 16:07:08.2509 at UTC+07:00)  -> "2024-03-05T09:07:08.250Z"
//   StringToTime("2024-03-05T09:07:08.250Z")                     -> that instant, local kind
// StringToTime never fails: a text it cannot read gives now (the device's local time).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace KDR::DataModel::Utils::DataUtils {

inline constexpr std::string_view kTimestampPattern = "yyyy-MM-ddTHH:mm:ss.fffZ";
inline constexpr std::string_view kTimestampPatternWithDots = "yyyy-MM-ddTHH.mm.ss.fffZ";

// The UTC reading of `date` (local and unspecified values are device-local time), milliseconds cut.
std::string TimeToString(platform::DateTime date);
void AppendTimeString(std::string& out, platform::DateTime date);
// Exact canonical text (either separator), then a lenient reading, then the same taken as UTC+07:00,
// else now.
platform::DateTime StringToTime(std::string_view strDate);
// The same readings, as a UTC instant (the canonical texts without a zone conversion); false where
// StringToTime would answer now.
bool TryStringToUtcTime(std::string_view strDate, platform::DateTime& out);

// The UTC day as yyyyMMdd.
int32_t TimeToRunningNumber(platform::DateTime date);
// 00:00:00 of that day, unspecified kind; FormatError for a number that is not a valid yyyyMMdd.
platform::DateTime RunningNumberToDate(int32_t runningNumber);

// 1 when the first is later, 0 for equal ticks (kinds ignored), -1 otherwise.
int CompareTime(platform::DateTime time1, platform::DateTime time2);
int CompareTime(std::string_view timeString1, std::string_view timeString2);
// |time1 - time2|.
platform::TimeSpan GetTimespanBetweenTwoTimes(platform::DateTime specificTime1, platform::DateTime specificTime2);
platform::TimeSpan GetTimespanBetweenTwoTimes(std::string_view specificTime1, std::string_view specificTime2);

// `dayOfWeek` counted 1 = Sunday .. 7 = Saturday: that day of the current Sunday-to-Saturday week
// (of the next week from Friday on), plus `fireMinute` minutes, local kind.
platform::DateTime GetSpecificDateTime(int dayOfWeek, int fireMinute);

// "VN: 08:30 Sang": the time shifted by a fixed number of hours, 12-hour clock, "Sang" in the
// morning and "Toi" after noon.
std::string LogVietnamTimeWithDayPeriod(platform::DateTime utcDateTime);  // +7 h
std::string LogEUTimeWithDayPeriod(platform::DateTime utcDateTime);       // +1 h
std::string LogUSTimeWithDayPeriod(platform::DateTime utcDateTime);       // -5 h

// Strictly after `date`, time of day and kind kept.
platform::DateTime GetNextSaturday(platform::DateTime date);
platform::DateTime GetNextSunday(platform::DateTime date);
// 00:00:00 of the month's third Saturday (the 15th to the 21st), unspecified kind.
platform::DateTime GetThirdSaturdayOfMonth(platform::DateTime date);
bool IsThirdSaturdayOfMonth(platform::DateTime date);
bool IsLastSaturdayOfMonth(platform::DateTime date);
bool IsLastDayOfMonth(platform::DateTime date);
bool IsFirstDayOfMonth(platform::DateTime date);
// 00:00:00 of the month's last day, unspecified kind.
platform::DateTime GetLastDayOfMonth(platform::DateTime date);

}  // namespace KDR::DataModel::Utils::DataUtils
