/*
 * Checks how times are written, read, compared and moved around the calendar. Rules that must hold
 * in every zone sit in a fixture that runs each test under two zones, while the daylight saving
 * tests choose their own zone. A scope object sets the zone for as long as it lives, so it has to
 * be created before any local time is converted. Most expectations compare ticks and check the
 * kind separately, because the same ticks mean different instants when read as local or as UTC.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/time/DataUtilsTime.h"
#include "core/time/DateTimeFormat.h"
#include "core/utils/Errors.h"
#include "platform/records/Nullable.h"
#include "platform/testing/TimeZoneScope.h"

namespace time_test {

using namespace KDR::DataModel::Utils::DataUtils;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Builds a reading tagged as local, so the conversions under test apply the zone of the current
// scope.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Local);
}

// The clock is read after the value under test was made, so the difference cannot be negative
// unless that value lies ahead. Five seconds leave room for a slow run, and a fallback of another
// kind than local is refused.
bool NearNow(DateTime t) {
  TimeSpan d = DateTime::Now() - t;
  return t.kind == DateTimeKind::Local && d.ticks >= 0 && d.TotalSeconds() < 5;
}

// The rules that hold in every zone, run under UTC and under UTC+07:00.
class TimeInZone : public ::testing::TestWithParam<const char*> {
 protected:
  // Set up with the fixture before each test body and released after it, so one test's zone does
  // not reach the next.
  platform::testing::TimeZoneScope zone_{GetParam()};
  // The parameter is a C string, so it is wrapped in std::string to compare characters instead of
  // pointers. Any name other than "UTC" counts as seven hours; a further zone in the list below
  // needs its own case here.
  int OffsetHours() const { return std::string(GetParam()) == "UTC" ? 0 : 7; }
};

TEST_P(TimeInZone, TimeToStringWritesTheUtcReading) {
  // 2509 tenths of a millisecond are 250.9 ms, yet the text ends in .250 because the rest is cut.
  // In the +07:00 run 16:07 local is written as 09:07.
  DateTime local = Local(2024, 3, 5, 16, 7, 8) + TimeSpan(2509 * TimeSpan::kTicksPerMillisecond / 10);
  std::string expected = OffsetHours() == 7 ? "2024-03-05T09:07:08.250Z" : "2024-03-05T16:07:08.250Z";
  EXPECT_EQ(TimeToString(local), expected);
  // Unspecified counts as local; UTC is written as it is.
  EXPECT_EQ(TimeToString(DateTime(local.ticks, DateTimeKind::Unspecified)), expected);
  EXPECT_EQ(TimeToString(DateTime(2024, 3, 5, 16, 7, 8, 250, DateTimeKind::Utc)), "2024-03-05T16:07:08.250Z");
  // Sub-millisecond parts are cut, never rounded up into the next second.
  DateTime almost(DateTime(2024, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc).ticks + 9999 * 1000, DateTimeKind::Utc);
  // 9,999,000 ticks are 999.9 ms; rounding them would carry the text into the year 2025.
  EXPECT_EQ(TimeToString(almost), "2024-12-31T23:59:59.999Z");
  // The earliest date still gets a four-digit year.
  EXPECT_EQ(TimeToString(DateTime(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), "0001-01-01T00:00:00.000Z");
}

TEST_P(TimeInZone, StringToTimeReadsTheCanonicalTextAsUtc) {
  // The texts say 09:07 UTC, which a local clock shows as 09:07 or 16:07 depending on the zone.
  DateTime expected = Local(2024, 3, 5, 9 + OffsetHours(), 7, 8, 250);
  for (const char* text : {"2024-03-05T09:07:08.250Z", "2024-03-05T09.07.08.250Z"}) {
    DateTime t = StringToTime(text);
    EXPECT_EQ(t.ticks, expected.ticks) << text;
    EXPECT_EQ(t.kind, DateTimeKind::Local) << text;
  }
  // Not canonical, read leniently to the same instant.
  EXPECT_EQ(StringToTime("2024-03-05T09:07:08Z").ticks, Local(2024, 3, 5, 9 + OffsetHours(), 7, 8).ticks);
  EXPECT_EQ(StringToTime("2024-03-05T09:07:08.2500000Z").ticks, expected.ticks);
  // An explicit offset wins over the zone of the machine, and outer spaces are ignored: 16:07 at
  // +07:00 is 09:07 UTC in both runs.
  EXPECT_EQ(StringToTime("  2024-03-05T16:07:08.250+07:00 ").ticks, expected.ticks);
  // No zone: the reading itself, unspecified; written back as local time.
  DateTime plain = StringToTime("2024-03-05 09:07:08");
  EXPECT_EQ(plain.kind, DateTimeKind::Unspecified);
  EXPECT_EQ(plain.ticks, DateTime(2024, 3, 5, 9, 7, 8).ticks);
  // An unspecified reading is taken as local when written, so it matches the same reading tagged
  // local.
  EXPECT_EQ(TimeToString(plain), TimeToString(Local(2024, 3, 5, 9, 7, 8)));
}

TEST_P(TimeInZone, StringToTimeFallsBackToNow) {
  // Covers texts that are no date at all as well as near misses: month 13, 30 February, hour 24,
  // an offset alone, and a canonical text with something after it. None of them throws.
  for (const char* text : {"", "abc", "2024-13-45T00:00:00.000Z", "2024-02-30T00:00:00.000Z", "+07:00",
                           "2024-03-05T24:00:00.000Z", "2024-03-05T09:07:08.250Zjunk"})
    EXPECT_TRUE(NearNow(StringToTime(text))) << text;
  // A null text takes the same fallback as an empty one.
  platform::Str missing = nullptr;
  EXPECT_TRUE(NearNow(StringToTime(missing)));
}

TEST_P(TimeInZone, CanonicalTextsRoundTripExactly) {
  // Picked for their edges: a leap day in a century year, the last millisecond of a day, a year
  // end, a moment just past the range of 32-bit seconds, and the night Europe leaves summer time.
  for (const char* text : {"2024-03-05T09:07:08.250Z", "2000-02-29T23:59:59.999Z", "1999-12-31T00:00:00.000Z",
                           "2038-01-19T03:14:08.001Z", "2024-10-27T00:30:00.000Z"})
    EXPECT_EQ(TimeToString(StringToTime(text)), text);
}

// The number is the UTC date written as yyyyMMdd. At +07:00, 03:00 on 1 March is 20:00 on 29
// February in UTC, hence 20240229.
TEST_P(TimeInZone, DateNumbers) {
  // The UTC day of a local early-morning time is the day before east of Greenwich.
  EXPECT_EQ(TimeToRunningNumber(Local(2024, 3, 1, 3, 0)), OffsetHours() == 7 ? 20240229 : 20240301);
  EXPECT_EQ(TimeToRunningNumber(DateTime(2024, 3, 5, 23, 0, 0, 0, DateTimeKind::Utc)), 20240305);
  DateTime d = RunningNumberToDate(20240229);
  EXPECT_EQ(d.ticks, DateTime(2024, 2, 29).ticks);
  EXPECT_EQ(d.kind, DateTimeKind::Unspecified);
  // A day that does not exist, seven digits, a negative number, month 13 and zero: unlike reading
  // a time text, this throws instead of falling back.
  for (int bad : {20230229, 2024013, -20240101, 20241301, 0})
    EXPECT_THROW(RunningNumberToDate(bad), KDR::FormatError) << bad;
}

// Each label adds its own offset to UTC, whatever zone the test runs in: +7 for VN, -5 for US and
// +1 for EU. The clock has twelve hours and the word changes at noon, so 17:00 UTC is midnight in
// VN and reads 12:00 Sang, while 11:30 UTC reads 12:30 Toi in the EU.
TEST_P(TimeInZone, DayPeriodLogTexts) {
  DateTime at0130(2024, 3, 5, 1, 30, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(LogVietnamTimeWithDayPeriod(at0130), "VN: 08:30 Sang");
  EXPECT_EQ(LogUSTimeWithDayPeriod(DateTime(2024, 3, 5, 3, 0, 0, 0, DateTimeKind::Utc)), "US: 10:00 Toi");
  EXPECT_EQ(LogEUTimeWithDayPeriod(DateTime(2024, 3, 5, 11, 30, 0, 0, DateTimeKind::Utc)), "EU: 12:30 Toi");
  EXPECT_EQ(LogEUTimeWithDayPeriod(DateTime(2024, 3, 5, 22, 59, 0, 0, DateTimeKind::Utc)), "EU: 11:59 Toi");
  EXPECT_EQ(LogVietnamTimeWithDayPeriod(DateTime(2024, 3, 5, 17, 0, 0, 0, DateTimeKind::Utc)), "VN: 12:00 Sang");
}

// Days are numbered 1 for Sunday to 7 for Saturday, one more than DayOfWeek gives, and the second
// argument is minutes after midnight.
TEST_P(TimeInZone, SpecificDateTimeOfTheWeek) {
  DateTime now = DateTime::Now();
  int w = now.DayOfWeek();
  for (int dayOfWeek = 1; dayOfWeek <= 7; ++dayOfWeek) {
    DateTime t = GetSpecificDateTime(dayOfWeek, 90);
    // From Sunday to Thursday the day is taken from the current week, even if it has passed; on
    // Friday and Saturday it comes from the next one. Asking for Monday (2) on a Wednesday (3)
    // gives -2 days, and on a Friday (5) gives +3.
    int offset = w < 5 ? dayOfWeek - w - 1 : dayOfWeek - w + 6;
    EXPECT_EQ(t.ticks, now.Date().AddDays(offset).AddMinutes(90).ticks);
    EXPECT_EQ(t.DayOfWeek(), dayOfWeek - 1);
    EXPECT_EQ(t.kind, DateTimeKind::Local);
  }
}

// Runs each fixture test once per zone. Bangkok has no daylight saving, which lets the fixture use
// one fixed offset.
INSTANTIATE_TEST_SUITE_P(Zones, TimeInZone, ::testing::Values("UTC", "Asia/Bangkok"));

// Noon in Berlin is 10:00 UTC in July and 11:00 in January, so the offset must come from the date
// being converted and not from today's.
TEST(Time, DaylightSavingIsCounted) {
  platform::testing::TimeZoneScope zone("Europe/Berlin");
  EXPECT_EQ(TimeToString(Local(2024, 7, 1, 12, 0)), "2024-07-01T10:00:00.000Z");
  EXPECT_EQ(TimeToString(Local(2024, 1, 15, 12, 0)), "2024-01-15T11:00:00.000Z");
  EXPECT_EQ(StringToTime("2024-07-01T10:00:00.000Z").ticks, Local(2024, 7, 1, 12, 0).ticks);
  EXPECT_EQ(StringToTime("2024-01-15T11:00:00.000Z").ticks, Local(2024, 1, 15, 12, 0).ticks);
}

TEST(Time, RepeatedAndSkippedLocalHoursUseStandardTime) {
  {
    platform::testing::TimeZoneScope zone("Europe/Berlin");
    // 02:30 happens twice that night, at +02:00 and again at +01:00. The standard offset is
    // chosen, giving 01:30 UTC.
    EXPECT_EQ(TimeToString(Local(2024, 10, 27, 2, 30)), "2024-10-27T01:30:00.000Z");  // repeated hour
    EXPECT_EQ(TimeToString(Local(2024, 3, 31, 2, 30)), "2024-03-31T01:30:00.000Z");   // skipped hour
    // The minutes around the repeated hour are unambiguous: 01:59 is still at +02:00, and 03:00 is
    // already at +01:00.
    EXPECT_EQ(TimeToString(Local(2024, 10, 27, 1, 59)), "2024-10-26T23:59:00.000Z");
    EXPECT_EQ(TimeToString(Local(2024, 10, 27, 3, 0)), "2024-10-27T02:00:00.000Z");
  }
  {
    // The same rule west of Greenwich: standard time is -05:00, so 01:30 becomes 06:30, while an
    // ordinary July noon uses -04:00.
    platform::testing::TimeZoneScope zone("America/New_York");
    EXPECT_EQ(TimeToString(Local(2024, 11, 3, 1, 30)), "2024-11-03T06:30:00.000Z");
    EXPECT_EQ(TimeToString(Local(2024, 3, 10, 2, 30)), "2024-03-10T07:30:00.000Z");
    EXPECT_EQ(TimeToString(Local(2024, 7, 4, 12, 0)), "2024-07-04T16:00:00.000Z");
  }
}

// Both values hold the same ticks under different kinds and compare as equal, with no conversion
// first. One tick is enough to change the result.
TEST(Time, ComparisonsIgnoreKinds) {
  DateTime a(2024, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc), b(a.ticks, DateTimeKind::Local);
  EXPECT_EQ(CompareTime(a, b), 0);
  EXPECT_EQ(CompareTime(a + TimeSpan(1), b), 1);
  EXPECT_EQ(CompareTime(a, b + TimeSpan(1)), -1);
  EXPECT_EQ(CompareTime("2024-03-05T10:00:00.000Z", "2024-03-05T09:59:59.999Z"), 1);
  EXPECT_EQ(GetTimespanBetweenTwoTimes(a, a + TimeSpan::FromMinutes(5)).ticks, TimeSpan::FromMinutes(5).ticks);
  // The arguments are swapped and the span stays positive.
  EXPECT_EQ(GetTimespanBetweenTwoTimes(a + TimeSpan::FromMinutes(5), a).ticks, TimeSpan::FromMinutes(5).ticks);
  EXPECT_EQ(GetTimespanBetweenTwoTimes("2024-03-05T10:00:00.000Z", "2024-03-05T11:30:00.000Z").TotalMinutes(), 90);
}

TEST(Time, CalendarRules) {
  DateTime sat(2024, 3, 9, 10, 0, 0, 0, DateTimeKind::Local);  // a Saturday
  // A Saturday is not its own next Saturday; the answer is a full week later. Time of day and kind
  // are carried over.
  EXPECT_EQ(GetNextSaturday(sat).ticks, DateTime(2024, 3, 16, 10, 0).ticks);
  EXPECT_EQ(GetNextSaturday(sat).kind, DateTimeKind::Local);
  EXPECT_EQ(GetNextSaturday(DateTime(2024, 3, 8, 23, 59)).ticks, DateTime(2024, 3, 9, 23, 59).ticks);
  EXPECT_EQ(GetNextSunday(DateTime(2024, 3, 10, 8, 0)).ticks, DateTime(2024, 3, 17, 8, 0).ticks);
  EXPECT_EQ(GetNextSunday(sat).ticks, DateTime(2024, 3, 10, 10, 0).ticks);

  // June 2024 starts on a Saturday, September 2024 on a Sunday.
  EXPECT_EQ(GetThirdSaturdayOfMonth(DateTime(2024, 6, 28, 13, 0)).ticks, DateTime(2024, 6, 15).ticks);
  // With the 1st on a Sunday the first Saturday is the 7th, so the third is the 21st, the latest
  // date it can have.
  EXPECT_EQ(GetThirdSaturdayOfMonth(DateTime(2024, 9, 2)).ticks, DateTime(2024, 9, 21).ticks);
  EXPECT_TRUE(IsThirdSaturdayOfMonth(DateTime(2024, 9, 21, 18, 0)));
  EXPECT_FALSE(IsThirdSaturdayOfMonth(DateTime(2024, 9, 14)));

  EXPECT_TRUE(IsLastSaturdayOfMonth(DateTime(2024, 8, 31, 7, 0)));  // also the month's last day
  EXPECT_FALSE(IsLastSaturdayOfMonth(DateTime(2024, 8, 24)));
  // One week later is 6 April, which makes the 30th the last Saturday.
  EXPECT_TRUE(IsLastSaturdayOfMonth(DateTime(2024, 3, 30)));
  EXPECT_FALSE(IsLastSaturdayOfMonth(DateTime(2024, 3, 31)));  // a Sunday

  EXPECT_TRUE(IsLastDayOfMonth(DateTime(2024, 2, 29)));
  EXPECT_TRUE(IsLastDayOfMonth(DateTime(2023, 2, 28)));
  EXPECT_FALSE(IsLastDayOfMonth(DateTime(2024, 2, 28)));
  EXPECT_TRUE(IsFirstDayOfMonth(DateTime(2024, 5, 1, 23, 0)));
  // The result is midnight with no kind, so neither the time of day nor the UTC tag of the input
  // survives.
  EXPECT_EQ(GetLastDayOfMonth(DateTime(2024, 2, 10, 5, 0, 0, 0, DateTimeKind::Utc)).ticks, DateTime(2024, 2, 29).ticks);
  EXPECT_EQ(GetLastDayOfMonth(DateTime(2024, 2, 10, 5, 0, 0, 0, DateTimeKind::Utc)).kind, DateTimeKind::Unspecified);
}

TEST(DateTimeFormat, PatternsOfTheInvariantCulture) {
  DateTime t(2024, 3, 5, 16, 7, 8, 250, DateTimeKind::Utc);
  // A single letter such as "G" or "R" names a whole standard format, while longer patterns are
  // read piece by piece. "FFF" drops trailing zeros where "fff" keeps them, and quotes or a
  // backslash make letters literal.
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {{"G", "03/05/2024 16:07:08"},
               {"d", "03/05/2024"},
               {"hh:mm tt", "04:07 PM"},
               {"h:m:s t", "4:7:8 P"},
               {"dddd, dd MMMM yyyy", "Tuesday, 05 March 2024"},
               {"ddd MMM d yy", "Tue Mar 5 24"},
               {"yyyy-MM-ddTHH:mm:ss.fffZ", "2024-03-05T16:07:08.250Z"},
               {"ss.FFF", "08.25"},
               {"o", "2024-03-05T16:07:08.2500000Z"},
               {"R", "Tue, 05 Mar 2024 16:07:08 GMT"},
               {"'at' HH\\h", "at 16h"},
               {"yyyyMMdd", "20240305"}};
  for (const auto& c : cases) EXPECT_EQ(KDR::Time::FormatDateTime(t, c.pattern), c.text) << c.pattern;
  // The twelve-hour clock shows the hour after midnight as 12, not 00.
  EXPECT_EQ(KDR::Time::FormatDateTime(DateTime(2024, 3, 5, 0, 5), "hh:mm tt"), "12:05 AM");
  // A lone letter that names no standard format is an error, not literal text.
  EXPECT_THROW(KDR::Time::FormatDateTime(t, "Q"), KDR::FormatError);
}

TEST(DateTimeFormat, LenientReading) {
  platform::testing::TimeZoneScope zone("Asia/Bangkok");
  // Dates with slashes that start with a short number are read month first. A text with a zone
  // becomes local time, so 02:07:08 at -07 is 09:07:08 UTC and 16:07:08 in Bangkok; without one
  // the kind stays unspecified.
  const struct {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2024-03-05", DateTime(2024, 3, 5)},
      {"2024-03-05T09:07", DateTime(2024, 3, 5, 9, 7)},
      {"2024-3-5 9:07:08", DateTime(2024, 3, 5, 9, 7, 8)},
      {"2024-03-05T09:07:08.1234567", DateTime(DateTime(2024, 3, 5, 9, 7, 8).ticks + 1234567)},
      {"03/05/2024", DateTime(2024, 3, 5)},
      {"3/5/2024 4:07 PM", DateTime(2024, 3, 5, 16, 7)},
      {"3/5/2024 12:30 AM", DateTime(2024, 3, 5, 0, 30)},
      {"2024/03/05 09:07:08", DateTime(2024, 3, 5, 9, 7, 8)},
      {"5 March 2024", DateTime(2024, 3, 5)},
      {"Mar 5, 2024 10:00", DateTime(2024, 3, 5, 10, 0)},
      {"2024-03-05T09:07:08Z", DateTime(2024, 3, 5, 16, 7, 8, 0, DateTimeKind::Local)},
      {"2024-03-05T09:07:08+0700", DateTime(2024, 3, 5, 9, 7, 8, 0, DateTimeKind::Local)},
      {"2024-03-05T02:07:08-07", DateTime(2024, 3, 5, 16, 7, 8, 0, DateTimeKind::Local)},
      {"Tue, 05 Mar 2024 09:07:08 GMT", DateTime(2024, 3, 5, 16, 7, 8, 0, DateTimeKind::Local)},
  };
  for (const auto& c : cases) {
    DateTime t;
    // Stops the test at the first unreadable text, since there would be no value worth comparing.
    ASSERT_TRUE(KDR::Time::TryParseLenient(c.text, t)) << c.text;
    EXPECT_EQ(t.ticks, c.expected.ticks) << c.text;
    EXPECT_EQ(t.kind, c.expected.kind) << c.text;
  }
  DateTime t;
  ASSERT_TRUE(KDR::Time::TryParseLenient("09:07", t));  // today
  EXPECT_EQ(t.ticks, DateTime::Now().Date().ticks + TimeSpan::FromMinutes(9 * 60 + 7).ticks);
  // Even lenient reading needs a full date or a valid time. A year alone, a month without a day, a
  // two-digit year, hour 13 with PM, a "T" with nothing after it and an offset of 15 hours are all
  // refused.
  for (const char* bad : {"", " ", "2024", "2024-02-30", "25:00", "3/5/2024 13:00 PM", "12:61", "2024-03-05T",
                          "2024-03-05 09:07 +15:00", "March 2024", "05/03/24"})
    EXPECT_FALSE(KDR::Time::TryParseLenient(bad, t)) << bad;
}

}  // namespace time_test
