/*
 * Checks how a game event's daily time window, given as UTC time texts plus a weekday number,
 * becomes concrete start and end moments around a given local time. The window is placed on the
 * UTC date of that moment and moves on one day when it has already ended and the next date falls
 * on the wanted weekday. The weekday steers that move alone; it does not stop a window from being
 * placed on another day. The conversions depend on the time zone of the process, so the window
 * tests set one first. The last test covers event defaults and reading a table row.
 */
#include <gtest/gtest.h>

#include "core/time/DataUtilsTime.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameEvent.h"
#include "platform/records/Json.h"
#include "platform/testing/TimeZoneScope.h"

namespace records_game_event_test {

using namespace KDR::DataModels::BaseModels;
using platform::DateTime;
using platform::DateTimeKind;

// Builds a moment on the local clock, so its UTC meaning depends on the time zone scope active in
// the test.
DateTime Local(int y, int mo, int d, int h, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local); }

// Leaves the time type at its default. A weekday of -1 stands for a daily window; otherwise
// Tuesday is 2 and Wednesday is 3.
GameEventTime Window(int dayOfWeek, const char* start, const char* end) {
  GameEventTime t;
  t.dayOfWeek = dayOfWeek;
  t.timeStart = start;
  t.timeEnd = end;
  return t;
}

// 2024-05-14 is a Tuesday.
TEST(GameEventTimeWindow, WindowsAroundAMomentOnAUtcClock) {
  // Under UTC the local hours equal the hours in the texts, so 13:00:00.000Z is expected as 13:00.
  // The scope must outlive the conversions below.
  platform::testing::TimeZoneScope utc("UTC");
  const struct {
    const char* what;
    int dayOfWeek;
    DateTime now;
    DateTime start, end;
  } cases[] = {
      {"ended today, tomorrow is its day", 3, Local(2024, 5, 14, 16), Local(2024, 5, 15, 13), Local(2024, 5, 15, 15)},
      {"open now", 3, Local(2024, 5, 15, 14), Local(2024, 5, 15, 13), Local(2024, 5, 15, 15)},
      {"a day after its day", 3, Local(2024, 5, 16, 10), Local(2024, 5, 16, 13), Local(2024, 5, 16, 15)},
      {"daily, already closed", -1, Local(2024, 5, 14, 16), Local(2024, 5, 14, 13), Local(2024, 5, 14, 15)},
      {"daily, ahead", -1, Local(2024, 5, 14, 9), Local(2024, 5, 14, 13), Local(2024, 5, 14, 15)},
      {"ended today, tomorrow is not its day", 5, Local(2024, 5, 14, 16), Local(2024, 5, 14, 13),
       Local(2024, 5, 14, 15)},
      {"end equal to now has not ended", 3, Local(2024, 5, 14, 15), Local(2024, 5, 14, 13), Local(2024, 5, 14, 15)},
  };
  // Start and end are computed by separate calls and must agree on the day. For Tuesday 16:00 and
  // weekday 3, the 15:00 end has passed and tomorrow is Wednesday, so both move to the 15th. At
  // exactly 15:00 neither moves.
  for (const auto& c : cases) {
    GameEventTime window = Window(c.dayOfWeek, "13:00:00.000Z", "15:00:00.000Z");
    EXPECT_EQ(window.DateTimeStart(c.now), c.start) << c.what;
    EXPECT_EQ(window.DateTimeEnd(c.now), c.end) << c.what;
  }
}

TEST(GameEventTimeWindow, WindowsOnAClockSevenHoursAheadOfUtc) {
  platform::testing::TimeZoneScope plus7("Asia/Bangkok");
  GameEventTime daily = Window(-1, "13:00:00.000Z", "15:00:00.000Z");
  // 03:00 on the 2nd here is 20:00 UTC on the 1st: the 1st's window (20:00 to 22:00 here) has
  // ended and the next day is the 2nd, so the window moves to the 2nd.
  DateTime now = Local(2024, 3, 2, 3);
  // 13:00 UTC is 20:00 on this clock. The moment results are local, while the texts checked below
  // stay in UTC with a Z.
  EXPECT_EQ(daily.DateTimeStart(now), Local(2024, 3, 2, 20));
  EXPECT_EQ(daily.DateTimeEnd(now), Local(2024, 3, 2, 22));
  EXPECT_EQ(daily.StringTimeStart(now), "2024-03-02T13:00:00.000Z");
  EXPECT_EQ(daily.StringTimeEnd(now), "2024-03-02T15:00:00.000Z");
  // 21:00 here is inside today's window.
  EXPECT_EQ(daily.DateTimeStart(Local(2024, 3, 2, 21)), Local(2024, 3, 2, 20));

  // Weekly on Saturday (2024-03-02 is one): at 08:00 here on Saturday the UTC date is still Friday;
  // Friday's window ended and the next day is Saturday.
  GameEventTime saturday = Window(6, "13:00:00.000Z", "15:00:00.000Z");
  DateTime morning = Local(2024, 3, 2, 8);
  EXPECT_EQ(saturday.DateTimeStart(morning), Local(2024, 3, 2, 20));
  EXPECT_EQ(saturday.DateTimeEnd(morning), Local(2024, 3, 2, 22));
}

TEST(GameEventTimeWindow, TextsAndOddWindows) {
  platform::testing::TimeZoneScope utc("UTC");
  GameEventTime overnight = Window(-1, "22:00:00.000Z", "02:00:00.000Z");
  // Noon lies before both times, so start and end land on the 14th: the end at 02:00, the start at
  // 22:00, twenty hours later.
  DateTime now = Local(2024, 5, 14, 12);
  // An end earlier in the day than the start is not corrected.
  EXPECT_LT(overnight.DateTimeEnd(now), overnight.DateTimeStart(now));
  // Milliseconds survive into the text: 15.250 seconds is neither rounded nor cut.
  EXPECT_EQ(Window(-1, "08:30:15.250Z", "09:00:00.000Z").StringTimeStart(now), "2024-05-14T08:30:15.250Z");

  GameEventTime defaults;
  EXPECT_EQ(defaults.dayOfWeek, -1);
  EXPECT_EQ(defaults.timeStart, "");
  EXPECT_EQ(defaults.timeEnd, "00:00:00.000Z");
  EXPECT_EQ(defaults.timeType, GameEventTimeType::Custom);
  // Member order and number form are both fixed here: the time type is written as 0, not by its
  // name.
  EXPECT_EQ(platform::ToJsonText(defaults),
            R"({"dayOfWeek":-1,"timeStart":"","timeEnd":"00:00:00.000Z","timeType":0})");
}

TEST(GameEventTimeWindow, StandardConversionsReadTheTextsBack) {
  platform::testing::TimeZoneScope utc("UTC");
  // These conversions take the window and the current moment together, since a window alone has no
  // date.
  const IEventTimeExtension& times = EventTimes();
  GameEventTime window = Window(-1, "13:00:00.000Z", "15:00:00.000Z");
  DateTime start = Local(2024, 5, 14, 13);
  EXPECT_EQ(times.ServerStartTime(window, Local(2024, 5, 14, 14)), start);
  EXPECT_EQ(times.ServerEndTime(window, Local(2024, 5, 14, 14)), Local(2024, 5, 14, 15));
  // The start belongs to the window and the end does not: 13:00 and 14:59 are active, 15:00 is
  // not. Yet at exactly 15:00 the window does not move to another day, as that needs a moment past
  // the end.
  EXPECT_TRUE(times.IsInActiveTime(window, start));
  EXPECT_TRUE(times.IsInActiveTime(window, Local(2024, 5, 14, 14, 59)));
  EXPECT_FALSE(times.IsInActiveTime(window, Local(2024, 5, 14, 15)));
  EXPECT_FALSE(times.IsInActiveTime(window, Local(2024, 5, 14, 12, 59)));
  // Millisecond precision: a moment's sub-millisecond ticks do not reach the window.
  DateTime fine = start.Add(platform::TimeSpan(1234));
  EXPECT_EQ(times.ServerStartTime(window, fine), start);
}

TEST(GameEventRecord, DefaultsAndTableRow) {
  GameEvent event;
  EXPECT_EQ(event.arenaId, -1);
  EXPECT_EQ(event.maxServerAge, -1);
  EXPECT_TRUE(event.displayOnProgress);
  // Null means the event has no adjustment, so code using it must test the pointer first.
  EXPECT_EQ(event.endTimeAdjust, nullptr);
  EXPECT_EQ(event.serverType, ServerType::All);
  // The two raw strings join into one JSON text. Its members are partial on purpose: what a row
  // leaves out, such as timeEnd, must come from the defaults.
  auto row = platform::FromJsonText<GameEvent>(
      R"({"gameEventId":11,"haveTime":true,"gameEventTimes":[{"dayOfWeek":5,"timeStart":"10:00:00.000Z"}],)"
      R"("endTimeAdjust":{"dayOfWeek":2}})");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->gameEventId, GameEventId::x2Shard);
  ASSERT_EQ(row->gameEventTimes.size(), 1u);
  EXPECT_EQ(row->gameEventTimes[0]->dayOfWeek, 5);
  EXPECT_EQ(row->gameEventTimes[0]->timeEnd, "00:00:00.000Z");
  ASSERT_NE(row->endTimeAdjust, nullptr);
  EXPECT_EQ(row->endTimeAdjust->dayOfWeek, 2);
  // Table rows hold event ids as plain numbers, so renumbering the enum would silently turn
  // existing rows into other events.
  EXPECT_EQ(static_cast<int32_t>(GameEventId::FinalWar), 27);
}

}  // namespace records_game_event_test
