#pragma once
// The date-time value of the records: ticks of 100 ns since 0001-01-01 00:00:00 with a kind.
// Local time is the system time zone (TZ), with its daylight-saving rules.
#include <cstdint>
#include <string>

namespace platform {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 600'000'000;
  static constexpr int64_t kTicksPerHour = 36'000'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;

  int64_t ticks = 0;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
  static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m);
  static TimeSpan FromHours(double h);
  static TimeSpan FromDays(double d);
  static constexpr TimeSpan Zero() { return TimeSpan(0); }

  double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  // Components truncate toward zero, as the platform's.
  int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
  int Milliseconds() const { return static_cast<int>((ticks / kTicksPerMillisecond) % 1000); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  static constexpr int64_t kOleEpochTicks = 599'264'352'000'000'000;  // 1899-12-30

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t t, DateTimeKind k = DateTimeKind::Unspecified) : ticks(t), kind(k) {}
  // Out-of-range components give the minimum value (callers that parse check IsValidDate first).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind k = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
  static DateTime UtcNow();
  static DateTime Now();
  static bool IsValidDate(int year, int month, int day);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks / TimeSpan::kTicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks / TimeSpan::kTicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks / TimeSpan::kTicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks / TimeSpan::kTicksPerMillisecond) % 1000); }
  int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::kTicksPerDay + 1) % 7); }  // 0 = Sunday
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::kTicksPerDay, kind); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }

  // Local is converted with the system time zone; Unspecified counts as local for ToUniversalTime
  // and as UTC for ToLocalTime, as the platform does.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // The offset from UTC of the system zone at this instant (taken as UTC).
  static TimeSpan LocalOffsetAtUtc(DateTime utc);

  DateTime Add(TimeSpan s) const;  // clamps to the representable range
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks - o.ticks); }
  // Comparison ignores the kind, as the platform's.
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

  // OLE Automation date: days since 1899-12-30 with the time of day as the fraction, in whole
  // milliseconds. ToOADate fails (std::out_of_range) before 0100-01-01 except within the first day.
  double ToOADate() const;
  static DateTime FromOADate(double d);
  int64_t ToUnixTimeMilliseconds() const;
  static DateTime FromUnixTimeMilliseconds(int64_t ms);
};

}  // namespace platform
