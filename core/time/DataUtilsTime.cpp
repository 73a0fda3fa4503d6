#include "core/time/DataUtilsTime.h"

#include "core/time/DateTimeFormat.h"
#include "core/utils/Errors.h"
#include "core/utils/Numeric.h"

namespace KDR::DataModel::Utils::DataUtils {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

void Put2(char* p, int v) {
  p[0] = static_cast<char>('0' + v / 10);
  p[1] = static_cast<char>('0' + v % 10);
}

bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

// "yyyy-MM-ddTHH:mm:ss.fffZ" with `sep` between the time fields; the fields are UTC, and so is `out`.
bool ParseCanonical(std::string_view s, char sep, DateTime& out) {
  if (s.size() != 24 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != sep || s[16] != sep || s[19] != '.' ||
      s[23] != 'Z')
    return false;
  int y, mo, d, h, mi, se, ms;
  if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se) || !Digits(s, 20, 3, ms))
    return false;
  if (!DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || se > 59) return false;
  out = DateTime(y, mo, d, h, mi, se, ms, DateTimeKind::Utc);
  return true;
}

// The lenient readings: the text as it is, then taken as the time of UTC+07:00.
bool ParseLenient(std::string_view strDate, DateTime& out) {
  if (Time::TryParseLenient(strDate, out)) return true;
  // A text without a zone is read as the time of UTC+07:00.
  std::string withZone(strDate);
  withZone += "+07:00";
  return Time::TryParseLenient(withZone, out);
}

std::string DayPeriodText(std::string_view prefix, DateTime utc, double hours) {
  DateTime shifted = utc.AddHours(hours);
  std::string s(prefix);
  Time::AppendDateTime(s, shifted, "hh:mm");
  s += Time::DayPeriodDesignator(shifted) == "AM" ? " Sang" : " Toi";
  return s;
}

bool SameDay(DateTime a, DateTime b) { return a.Date().ticks == b.Date().ticks; }

}  // namespace

void AppendTimeString(std::string& out, DateTime date) {
  DateTime u = date.ToUniversalTime();
  char buf[24];
  int y = u.Year();
  buf[0] = static_cast<char>('0' + y / 1000);
  buf[1] = static_cast<char>('0' + y / 100 % 10);
  Put2(buf + 2, y % 100);
  buf[4] = '-';
  Put2(buf + 5, u.Month());
  buf[7] = '-';
  Put2(buf + 8, u.Day());
  buf[10] = 'T';
  Put2(buf + 11, u.Hour());
  buf[13] = ':';
  Put2(buf + 14, u.Minute());
  buf[16] = ':';
  Put2(buf + 17, u.Second());
  buf[19] = '.';
  int ms = u.Millisecond();
  buf[20] = static_cast<char>('0' + ms / 100);
  Put2(buf + 21, ms % 100);
  buf[23] = 'Z';
  out.append(buf, sizeof buf);
}

std::string TimeToString(DateTime date) {
  std::string s;
  s.reserve(24);
  AppendTimeString(s, date);
  return s;
}

DateTime StringToTime(std::string_view strDate) {
  DateTime t;
  if (ParseCanonical(strDate, ':', t) || ParseCanonical(strDate, '.', t)) return t.ToLocalTime();
  if (ParseLenient(strDate, t)) return t;
  return DateTime::Now();
}

bool TryStringToUtcTime(std::string_view strDate, DateTime& out) {
  if (ParseCanonical(strDate, ':', out) || ParseCanonical(strDate, '.', out)) return true;
  DateTime t;
  if (!ParseLenient(strDate, t)) return false;
  out = t.ToUniversalTime();
  return true;
}

int32_t TimeToRunningNumber(DateTime date) {
  DateTime u = date.ToUniversalTime();
  return u.Year() * 10000 + u.Month() * 100 + u.Day();
}

DateTime RunningNumberToDate(int32_t runningNumber) {
  std::string text = std::to_string(runningNumber) + "000000";
  DateTime t;
  if (!Time::TryParseExact(text, "yyyyMMddHHmmss", t))
    throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
  return t;
}

int CompareTime(DateTime time1, DateTime time2) {
  if (time1.ticks > time2.ticks) return 1;
  if (time1.ticks == time2.ticks) return 0;
  return -1;
}

int CompareTime(std::string_view timeString1, std::string_view timeString2) {
  return CompareTime(StringToTime(timeString1), StringToTime(timeString2));
}

TimeSpan GetTimespanBetweenTwoTimes(DateTime specificTime1, DateTime specificTime2) {
  TimeSpan d = specificTime1 - specificTime2;
  return d.ticks < 0 ? -d : d;
}

TimeSpan GetTimespanBetweenTwoTimes(std::string_view specificTime1, std::string_view specificTime2) {
  return GetTimespanBetweenTwoTimes(StringToTime(specificTime1), StringToTime(specificTime2));
}

DateTime GetSpecificDateTime(int dayOfWeek, int fireMinute) {
  DateTime now = DateTime::Now();
  int w = now.DayOfWeek();
  int offset = w < 5 ? dayOfWeek - w - 1 : dayOfWeek - w + 6;
  return now.Date().AddDays(offset).AddMinutes(fireMinute);
}

std::string LogVietnamTimeWithDayPeriod(DateTime utcDateTime) { return DayPeriodText("VN: ", utcDateTime, 7); }
std::string LogEUTimeWithDayPeriod(DateTime utcDateTime) { return DayPeriodText("EU: ", utcDateTime, 1); }
std::string LogUSTimeWithDayPeriod(DateTime utcDateTime) { return DayPeriodText("US: ", utcDateTime, -5); }

DateTime GetNextSaturday(DateTime date) {
  int d = (13 - date.DayOfWeek()) % 7;
  return date.AddDays(d == 0 ? 7 : d);
}

DateTime GetNextSunday(DateTime date) {
  int d = (7 - date.DayOfWeek()) % 7;
  return date.AddDays(d == 0 ? 7 : d);
}

DateTime GetThirdSaturdayOfMonth(DateTime date) {
  DateTime first(date.Year(), date.Month(), 1);
  return first.AddDays((13 - first.DayOfWeek()) % 7 + 14);
}

bool IsThirdSaturdayOfMonth(DateTime date) { return SameDay(date, GetThirdSaturdayOfMonth(date)); }

bool IsLastSaturdayOfMonth(DateTime date) {
  if (date.DayOfWeek() != 6) return false;
  DateTime last = GetLastDayOfMonth(date);
  return SameDay(date, last.AddDays(-((last.DayOfWeek() + 1) % 7)));
}

bool IsLastDayOfMonth(DateTime date) { return date.Day() == DateTime::DaysInMonth(date.Year(), date.Month()); }

bool IsFirstDayOfMonth(DateTime date) { return date.Day() == 1; }

DateTime GetLastDayOfMonth(DateTime date) {
  return DateTime(date.Year(), date.Month(), DateTime::DaysInMonth(date.Year(), date.Month()));
}

}  // namespace KDR::DataModel::Utils::DataUtils
