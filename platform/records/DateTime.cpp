/*
 * Converts between a 100 ns tick count and calendar fields, Unix time, OLE Automation dates and
 * the system time zone. Construction turns a date into a day number and then ticks; the field
 * getters run the reverse through DateParts. Zone conversions read the offset from localtime_r and
 * shift the ticks through Add, which clamps at both ends of the range. Kind is a label beside the
 * ticks, so a conversion must set it after shifting.
 */
#include "platform/records/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace platform {

namespace {
// Entry m - 1 is the number of days before month m. The thirteenth entry is the year length, so
// December needs no special case and the month search in DateParts stops.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t kMillisPerDay = 86'400'000;
// Exclusive upper bound in whole milliseconds.
constexpr int64_t kMaxMillis = DateTime::kMaxTicks / TimeSpan::kTicksPerMillisecond + 1;

// Days before 1 January of the given year, leap days included: year 1 gives 0, year 5 gives 4 *
// 365 + 1 = 1461.
int64_t DaysToYear(int year) {
  int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// Peels off 400-, 100-, 4- and 1-year blocks from the day number. Null outputs are skipped, so
// each getter asks for just its own field.
void DateParts(int64_t ticks, int* year, int* month, int* day, int* dayOfYear) {
  int64_t n = ticks / TimeSpan::kTicksPerDay;
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year block (146096) divides to 4 because that block has one extra leap
  // day; it still belongs to the fourth century. The y1 clamp does the same for 31 December of a
  // leap year.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  int y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  if (dayOfYear) *dayOfYear = static_cast<int>(n) + 1;
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month exceeds 31 days, so n / 32 never overshoots and the scan only moves forward. In a
  // common year n = 59 starts at month 2, steps to 3 and gives 1 March.
  int m = static_cast<int>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  if (year) *year = y;
  if (month) *month = m;
  if (day) *day = static_cast<int>(n - days[m - 1] + 1);
}

TimeSpan FromDouble(double value, int64_t scale) {
  double t = value * static_cast<double>(scale);
  // Written as a negated range test so that NaN is rejected too; the cast below is undefined for
  // values outside int64_t.
  if (!(t < 9.2e18 && t > -9.2e18)) throw std::out_of_range("TimeSpan overflow");
  return TimeSpan(static_cast<int64_t>(t));
}

int64_t ToUnixSeconds(int64_t ticks) {
  int64_t d = ticks - DateTime::kUnixEpochTicks;
  int64_t s = d / TimeSpan::kTicksPerSecond;
  // Division truncates toward zero, so instants before 1970 need a step down: one tick before the
  // epoch is second -1, not 0.
  if (d % TimeSpan::kTicksPerSecond < 0) --s;
  return s;
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromDouble(ms, kTicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double s) { return FromDouble(s, kTicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double m) { return FromDouble(m, kTicksPerMinute); }
TimeSpan TimeSpan::FromHours(double h) { return FromDouble(h, kTicksPerHour); }
TimeSpan TimeSpan::FromDays(double d) { return FromDouble(d, kTicksPerDay); }

bool DateTime::IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

bool DateTime::IsValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind k)
    : kind(k) {
  if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || millisecond < 0 || millisecond > 999) {
    // The requested kind is kept even when the components are rejected.
    ticks = 0;
    return;
  }
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  int64_t n = DaysToYear(year) + days[month - 1] + day - 1;
  ticks = n * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
          second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const {
  int y;
  DateParts(ticks, &y, nullptr, nullptr, nullptr);
  return y;
}
int DateTime::Month() const {
  int m;
  DateParts(ticks, nullptr, &m, nullptr, nullptr);
  return m;
}
int DateTime::Day() const {
  int d;
  DateParts(ticks, nullptr, nullptr, &d, nullptr);
  return d;
}
int DateTime::DayOfYear() const {
  int d;
  DateParts(ticks, nullptr, nullptr, nullptr, &d);
  return d;
}

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime(kUnixEpochTicks + ns / 100, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

TimeSpan DateTime::LocalOffsetAtUtc(DateTime utc) {
  std::time_t t = static_cast<std::time_t>(ToUnixSeconds(utc.ticks));
  std::tm tm{};
  // A failed zone lookup counts as UTC.
  if (!localtime_r(&t, &tm)) return TimeSpan(0);
  return TimeSpan(static_cast<int64_t>(tm.tm_gmtoff) * TimeSpan::kTicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  DateTime r = Add(LocalOffsetAtUtc(*this));
  r.kind = DateTimeKind::Local;
  return r;
}

namespace {
struct ZoneReading {
  int64_t offsetSeconds;
  bool dst;
};
ZoneReading ReadZone(int64_t utcTicks) {
  std::time_t t = static_cast<std::time_t>(ToUnixSeconds(utcTicks));
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {0, false};
  return {static_cast<int64_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
}
}  // namespace

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // The offsets in force a day either side are the only candidates (zones change at most once a
  // day). A candidate holds when the instant it gives reads back with that same offset. Of two
  // (a repeated hour) the standard time wins; with none (a skipped hour) the standard offset is used.
  constexpr int64_t kDay = TimeSpan::kTicksPerDay;
  // The local ticks are read here as if they were UTC; the one-day margin exceeds the zone offset,
  // so the two readings bracket the true instant.
  ZoneReading before = ReadZone(ticks > kDay ? ticks - kDay : 0);
  ZoneReading after = ReadZone(ticks < kMaxTicks - kDay ? ticks + kDay : kMaxTicks);
  const auto holds = [&](const ZoneReading& z) {
    return ReadZone(ticks - z.offsetSeconds * TimeSpan::kTicksPerSecond).offsetSeconds == z.offsetSeconds;
  };
  // Stays in force when only the earlier offset holds. Example of a skipped hour: 02:30 as +1 h
  // becomes +2 h fits neither, so +1 h is used, giving 01:30 UTC.
  ZoneReading chosen = before;
  if (before.offsetSeconds == after.offsetSeconds) {
    chosen = before;
  } else {
    bool b = holds(before), a = holds(after);
    if (b && a)
      chosen = before.dst ? after : before;
    else if (a)
      chosen = after;
    else if (!b)
      chosen = before.dst ? after : before;
  }
  DateTime r = Add(TimeSpan(-chosen.offsetSeconds * TimeSpan::kTicksPerSecond));
  r.kind = DateTimeKind::Utc;
  return r;
}

DateTime DateTime::Add(TimeSpan s) const {
  int64_t t = ticks;
  // Compares against the remaining room before adding, so the sum cannot overflow.
  if (s.ticks > 0 && t > kMaxTicks - s.ticks)
    t = kMaxTicks;
  else if (s.ticks < 0 && t < -s.ticks)
    t = 0;
  else
    t += s.ticks;
  return DateTime(t, kind);
}

DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  DateParts(ticks, &y, &m, &d, nullptr);
  int64_t i = static_cast<int64_t>(m) - 1 + months;
  // Floors the year step for negative month indexes: January minus one month has i = -1, giving
  // the previous year and month 12.
  int64_t ny = y + (i >= 0 ? i / 12 : (i - 11) / 12);
  int nm = static_cast<int>(i - (ny - y) * 12) + 1;
  if (ny < 1) return DateTime(0, kind);
  if (ny > 9999) return DateTime(kMaxTicks, kind);
  int dim = DaysInMonth(static_cast<int>(ny), nm);
  // 31 January plus one month becomes the last day of February.
  if (d > dim) d = dim;
  DateTime r(static_cast<int>(ny), nm, d, 0, 0, 0, 0, kind);
  r.ticks += ticks % TimeSpan::kTicksPerDay;
  return r;
}

double DateTime::ToOADate() const {
  int64_t value = ticks;
  if (value == 0) return 0.0;
  // A value within the first day is treated as a bare time and moved onto 1899-12-30.
  if (value < TimeSpan::kTicksPerDay) value += kOleEpochTicks;
  constexpr int64_t kOADateMinAsTicks = (36524LL - 365) * TimeSpan::kTicksPerDay;
  if (value < kOADateMinAsTicks) throw std::out_of_range("Not a legal OleAut date");
  int64_t millis = (value - kOleEpochTicks) / TimeSpan::kTicksPerMillisecond;
  if (millis < 0) {
    int64_t frac = millis % kMillisPerDay;
    // In negative OLE dates the fraction still counts forward from midnight. 1899-12-29 18:00 is
    // -0.25 days, which becomes -1.75: day -1, time 0.75.
    if (frac != 0) millis -= (kMillisPerDay + frac) * 2;
  }
  return static_cast<double>(millis) / static_cast<double>(kMillisPerDay);
}

DateTime DateTime::FromOADate(double value) {
  if (!(value < 2958466.0) || !(value > -657435.0)) throw std::out_of_range("Not a legal OleAut date");
  // Rounds to the nearest millisecond, since the double rarely holds one exactly.
  int64_t millis = static_cast<int64_t>(value * kMillisPerDay + (value >= 0 ? 0.5 : -0.5));
  // Undoes the negative encoding: -1.75 becomes -0.25 days.
  if (millis < 0) millis -= (millis % kMillisPerDay) * 2;
  millis += kOleEpochTicks / TimeSpan::kTicksPerMillisecond;
  // Rounding can carry a value just under the upper limit into the next day, so the range is
  // checked again.
  if (millis < 0 || millis >= kMaxMillis) throw std::out_of_range("Not a legal OleAut date");
  return DateTime(millis * TimeSpan::kTicksPerMillisecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
  int64_t d = ticks - kUnixEpochTicks;
  int64_t ms = d / TimeSpan::kTicksPerMillisecond;
  // Floors, so one tick before the epoch gives -1.
  if (d % TimeSpan::kTicksPerMillisecond < 0) --ms;
  return ms;
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t ms) {
  return DateTime(kUnixEpochTicks + ms * TimeSpan::kTicksPerMillisecond, DateTimeKind::Utc);
}

}  // namespace platform
