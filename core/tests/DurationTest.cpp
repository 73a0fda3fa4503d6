/*
 * Checks the texts and numbers made from durations, from time passed or left relative to now, and
 * from the distance between two moments. Tests that depend on the current time build their input
 * with FromNow or TextFromNow, whose half second of slack holds as long as a call takes less than
 * that. Two bool flags choose the leading unit in most formats, and the days flag wins when both
 * are set. Negative spans and units that are cut off are where the functions differ most.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/time/DataUtilsDuration.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Errors.h"

namespace duration_test {

using namespace KDR::DataModel::Utils::DataUtils;
using platform::DateTime;
using platform::TimeSpan;

// A moment `seconds` away from now with half a second of slack, so that whole-second texts do not
// depend on how long the call takes.
DateTime FromNow(double seconds) { return DateTime::Now().AddSeconds(seconds + (seconds >= 0 ? 0.5 : -0.5)); }
// The same moment as a text, which selects the overloads that parse their argument.
std::string TextFromNow(double seconds) { return TimeToString(FromNow(seconds)); }

TEST(Duration, ClockTextsOfTotalSeconds) {
  // 3661 s is 1 h 1 min 1 s: without flags the hour is dropped and "01:01" is left. 90000 s is 25
  // h, so the hours form shows 01 with the day cut off. In a negative span each part carries its
  // own sign, and 150 days simply widen the first field.
  const struct {
    double seconds;
    bool daysAndHours, hours;
    const char* text;
  } cases[] = {
      {59.9996, false, false, "01:00"},  // rounded to whole milliseconds first
      {59.4, false, false, "00:59"},
      {3661, false, false, "01:01"},
      {3661, false, true, "01:01:01"},
      {3661, true, false, "00:01:01:01"},
      {3661, true, true, "00:01:01:01"},
      {90000, false, true, "01:00:00"},
      {90000, false, false, "00:00"},
      {-5, false, false, "00:-05"},
      {-3725, false, true, "-01:-02:-05"},
      {0, true, false, "00:00:00:00"},
      {864000 * 15, true, false, "150:00:00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetTimeFormatFromTotalSeconds(c.seconds, c.daysAndHours, c.hours), c.text) << c.seconds;
  EXPECT_THROW(GetTimeFormatFromTotalSeconds(std::nan(""), false, false), std::invalid_argument);
  // Too many seconds for a TimeSpan to hold, which is reported as an overflow and not clamped.
  EXPECT_THROW(GetTimeFormatFromTotalSeconds(1e300, false, false), std::overflow_error);
}

TEST(Duration, LargestUnitTexts) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0.5, ""},        {0, ""},          {-30, ""},          {59, "59 s"},        {60, "1 Min"},
               {3599, "59 Min"}, {3600, "1 Hour"}, {86399, "23 Hour"}, {86400, "1 Day 0h"}, {183600, "2 Day 3h"}};
  // Whole units are cut, not rounded: 3599 s is still 59 Min. Only days add a second unit, as
  // 183600 s is 2 days and 3 hours. Less than one second, or a negative span, gives an empty text.
  for (const auto& c : cases) EXPECT_EQ(GetMaxTimeFormatFromTotalSeconds(c.seconds), c.text) << c.seconds;
}

TEST(Duration, PassedTime) {
  EXPECT_EQ(GetTimeFormatHasPassedTillNow(FromNow(-125), false, false), "02:05");
  EXPECT_EQ(GetTimeFormatHasPassedTillNow(TextFromNow(-3725), false, true), "01:02:05");
  // The moment is 65.5 s ahead, so the passed time is about -65.5 s; cutting toward zero gives -1
  // minute and -5 seconds.
  EXPECT_EQ(GetTimeFormatHasPassedTillNow(FromNow(65), false, false), "-01:-05");  // in the future
  EXPECT_EQ(GetTimeFormatHasPassedTillNow(TimeSpan::FromSeconds(90061), true, false), "01:01:01:01");
  // FromNow(-100) lies 100.5 s back, and the tolerance covers the time the call itself takes.
  EXPECT_NEAR(GetTimeSecondsHasPassedTillNow(FromNow(-100)), 100.5, 0.4);
  EXPECT_NEAR(GetTimeSecondsHasPassedTillNow(TextFromNow(-100)), 100.5, 0.4);
  EXPECT_NEAR(GetTimespanHasPassedTillNow(FromNow(-10)).TotalSeconds(), 10.5, 0.4);
}

TEST(Duration, RemainingTimeOfADateTime) {
  EXPECT_EQ(GetTimeFormatRemainFromNow(FromNow(-10), true, true), "00:00");  // reached: whatever the flags
  EXPECT_EQ(GetTimeFormatRemainFromNow(FromNow(3725), false, true), "01:02:05");
  EXPECT_EQ(GetTimeFormatRemainFromNow(FromNow(3725), false, false), "02:05");
  // Each call returns only its own text although they share one buffer.
  std::string a = GetTimeFormatRemainFromNow(FromNow(90061), true, false);
  std::string b = GetTimeFormatRemainFromNow(FromNow(-1), false, false);
  EXPECT_EQ(a, "01:01:01:01");
  EXPECT_EQ(b, "00:00");
  EXPECT_NEAR(GetSecondsTimeRemainFromNow(FromNow(100)), 100.5, 0.4);
  // Seconds keep their sign for a past moment, unlike the formatted text, which stops at "00:00".
  EXPECT_NEAR(GetSecondsTimeRemainFromNow(TextFromNow(-100)), -100.5, 0.4);
  EXPECT_NEAR(GetTimespanFormatRemainFromNow(FromNow(10)).TotalSeconds(), 10.5, 0.4);
}

TEST(Duration, RemainingTimeOfATimeText) {
  // The hours flag is set, but the hour field appears only when there is a whole hour to show.
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(30 * 60), false, true), "30:00");  // under an hour
  // A past time text counts on below zero, where the DateTime form would answer "00:00".
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(-30 * 60), false, true), "-30:00");
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(-95), false, false), "-01:-35");
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(3725), false, true), "01:02:05");
  // A day and ten minutes ahead keeps its day as 24 hours instead of reading as ten minutes.
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(86400 + 600), false, true), "24:10:00");
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(86400 + 600), true, false), "01:00:10:00");
  // With neither flag, the day and the hours are cut off and only the ten minutes are left.
  EXPECT_EQ(GetTimeFormatRemainFromNow(TextFromNow(86400 + 600), false, false), "10:00");
}

TEST(Duration, CallerFormatOfTheRemainingTime) {
  // 26 h 30 min 30 s is 1 day, 2 hours, 30 minutes and 30 seconds. The flags choose which two
  // neighbouring units fill {0} and {1}: days and hours, hours and minutes, or minutes and
  // seconds.
  DateTime ahead = FromNow(26 * 3600 + 30 * 60 + 30);
  EXPECT_EQ(GetStringTimespanFormatRemainFromNow(ahead, "{0}d {1}h", true, true), "1d 2h");
  EXPECT_EQ(GetStringTimespanFormatRemainFromNow(ahead, "{0:D2}:{1:D2}", false, true), "02:30");
  EXPECT_EQ(GetStringTimespanFormatRemainFromNow(ahead, "{0}m{1}s", false, false), "30m30s");
  // A moment already past fills both places with 0, not with negative numbers.
  EXPECT_EQ(GetStringTimespanFormatRemainFromNow(FromNow(-5), "{0}/{1}", true, false), "0/0");
  // There are two values to fill in, so index 2 is a format error, as is a brace left open.
  EXPECT_THROW(GetStringTimespanFormatRemainFromNow(ahead, "{2}", true, false), KDR::FormatError);
  EXPECT_THROW(GetStringTimespanFormatRemainFromNow(ahead, "{0", true, false), KDR::FormatError);
}

TEST(Duration, ShortDurations) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{5, "00:05"},       {60, "01:00"},         {3599, "59:59"}, {3600, "01:00:00"},
               {3661, "01:01:01"}, {360000, "100:00:00"}, {-5, "00:-05"},  {0, "00:00"}};
  // The hour field appears from 3600 s on and grows past two digits, as 360000 s is 100 hours.
  for (const auto& c : cases) EXPECT_EQ(GetTimeDuration(c.seconds), c.text) << c.seconds;
}

TEST(Duration, DistanceBetweenTwoTimeTexts) {
  const char* t1 = "2024-03-05T10:00:00.000Z";
  const char* t2 = "2024-03-05T11:02:03.000Z";
  EXPECT_EQ(GetTimespanFormatBetweenTwoTimes(t1, t2, true, false, true), "01:02:03");
  // The order of the two texts does not matter; the distance comes out positive.
  EXPECT_EQ(GetTimespanFormatBetweenTwoTimes(t2, t1, true, false, true), "01:02:03");
  // With the first flag off, the 3 seconds are shown as 00, but their field stays.
  EXPECT_EQ(GetTimespanFormatBetweenTwoTimes(t1, t2, false, false, true), "01:02:00");
  // The distance is 25 h 2 min 3 s, and the second flag splits it into 1 day and 1 hour.
  EXPECT_EQ(GetTimespanFormatBetweenTwoTimes(t1, "2024-03-06T11:02:03.000Z", true, true, false), "01:01:02:03");
}

}  // namespace duration_test
