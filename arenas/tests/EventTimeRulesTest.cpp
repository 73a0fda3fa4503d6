// The calendar's rules on UTC instants, run under two machine time zones: the results must not move.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arenas/events/EventTimeExtension.h"
#include "arenas/tests/EventTestSupport.h"
#include "data/ports/IDataHub.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Service.h"
#include "platform/testing/TimeZoneScope.h"

namespace event_time_rules_test {

namespace BM = KDR::DataModels::BaseModels;
using event_test::Utc;
using event_test::Window;
namespace Calendar = EventTimeExtension;
using BM::GameEventTimeType;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Compiles hand-built event records into schedules and asks the calendar about fixed UTC instants:
// is the event playable or complete, which window is nearest, when does it end. Preset and Record
// build the input, Read compiles it, and the fixture holds one machine time zone around each test
// body. The expected values are the same constants in both zones, so a result that leaned on the
// machine's zone would fail in at least one of them. Only the first test binds a hub and goes
// through the event clock; the others pass their instants in directly.
std::shared_ptr<BM::GameEventTime> Preset(GameEventTimeType type) { return Window("", "", -1, type); }

// The days go in as text, so each test also runs the day parser inside Compile. The window list is
// assigned even when there are no windows, which gives such a record an empty list.
GameEventData Record(const char* id, DateTime start, DateTime end, bool haveTime,
                     std::vector<std::shared_ptr<BM::GameEventTime>> windows) {
  GameEventData data;
  data.id = id;
  data.startDay = Calendar::DayText(start);
  data.endDay = Calendar::DayText(end);
  data.haveTime = haveTime;
  data.gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  for (auto& w : windows) data.gameEventTimes.push_back(std::move(w));
  return data;
}

// Days written by DayText come back unshifted in the tests below, although the fallback zone given
// here is seven hours from UTC: the fallback counts only for a text that names no zone.
EventSchedule Read(const GameEventData& data, std::vector<std::string>* problems = nullptr) {
  return Calendar::Compile(data, "+07:00", problems);
}

// A hub whose local clock the test sets; the server's time is that clock less the offset.
class ClockHub : public BM::NullDataHub {
 public:
  DateTime local;
  int32_t offsetHours = 0;
  DateTime LocalNow() const override { return local; }
  // With an offset of 7 and a local clock at 19:00, the server's time reads 12:00.
  DateTime ServerNow() const override { return local.AddHours(-offsetHours); }
  int32_t serverOffsetTime() const override { return offsetHours; }
};

class EventCalendar : public ::testing::TestWithParam<const char*> {
 protected:
  // As a member, the scope is built before the test body runs and destroyed after it, so each
  // conversion in the body sees the zone under test.
  platform::testing::TimeZoneScope zone{GetParam()};
};

// The window says 12:00 to 13:00, yet with an offset of 7 it is open from 19:00 to 20:00 in real
// UTC. The start counts as inside and the end as outside: 19:00 is open, 20:00 is closed.
TEST_P(EventCalendar, TheServerOffsetMovesAWindowLaterInRealTime) {
  ClockHub hub;
  hub.offsetHours = 7;
  // EventNow takes no argument and finds its clock through this binding, so the binding has to
  // stay alive for the whole loop.
  platform::ServiceBinding<BM::IDataHub> binding(&hub);
  const GameEventData data =
      Record("1", Utc(2024, 3, 1), Utc(2024, 3, 31), true, {Window("12:00:00.000Z", "13:00:00.000Z")});
  const EventSchedule schedule = Read(data);
  const struct {
    DateTime real;
    bool open;
  } cases[] = {
      {Utc(2024, 3, 5, 12, 30), false}, {Utc(2024, 3, 5, 18, 59), false}, {Utc(2024, 3, 5, 19, 0), true},
      {Utc(2024, 3, 5, 19, 59), true},  {Utc(2024, 3, 5, 20, 0), false},
  };
  for (const auto& c : cases) {
    // The machine's clock reads local time, as a device does.
    hub.local = c.real.ToLocalTime();
    EXPECT_EQ(Calendar::IsPlayable(schedule, EventClock::EventNow()), c.open) << Calendar::DayText(c.real);
  }
}

// Surrounding blanks, a small z and a missing z are accepted. Missing seconds, a two-digit
// fraction, hour 24 and trailing characters are refused. The result is an optional, so a refused
// text cannot be confused with midnight, which is a zero span.
TEST_P(EventCalendar, ClockTextsReadExactlyOrNotAtAll) {
  const TimeSpan halfPastTen = TimeSpan::FromMinutes(10 * 60 + 30);
  const struct {
    const char* text;
    std::optional<TimeSpan> read;
  } cases[] = {
      {"10:30:00Z", halfPastTen},
      {"10:30:00.250z", halfPastTen + TimeSpan::FromMilliseconds(250)},
      {"  10:30:00Z \t", halfPastTen},
      {"10:30:00", halfPastTen},
      {"10:30", std::nullopt},
      {"10:30:00.25Z", std::nullopt},
      {"24:00:00Z", std::nullopt},
      {"10:30:00ZZ", std::nullopt},
      {"", std::nullopt},
  };
  // The quotes make blanks and the empty text visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(Calendar::ParseClockZ(c.text), c.read) << "'" << c.text << "'";
}

// March 2024: the 1st is a Friday, the 16th a Saturday, the 25th a Monday.
TEST_P(EventCalendar, EffectiveEndsOfPresetsAndTheRecordSeven) {
  const DateTime start25 = Utc(2024, 3, 25, 9);
  const struct {
    const char* what;
    GameEventData data;
    DateTime end;
  } cases[] = {
      {"no windows: the end day", Record("1", Utc(2024, 3, 1), Utc(2024, 3, 20), true, {}), Utc(2024, 3, 20)},
      {"end of month",
       Record("1", Utc(2024, 3, 2, 9), Utc(2024, 4, 20), true, {Preset(GameEventTimeType::IsEndOfMonth)}),
       Utc(2024, 3, 31, 9)},
      {"earliest preset wins",
       Record("1", Utc(2024, 3, 2, 9), Utc(2024, 4, 20), true,
              {Preset(GameEventTimeType::IsEndOfMonth), Preset(GameEventTimeType::IsMidMonth)}),
       Utc(2024, 3, 15, 9)},
      {"mid-month from the 16th: the end day",
       Record("1", Utc(2024, 3, 16, 9), Utc(2024, 3, 28), true, {Preset(GameEventTimeType::IsMidMonth)}),
       Utc(2024, 3, 28)},
      {"third weekend from the 25th falls back to the end day",
       Record("1", start25, Utc(2024, 3, 30), true, {Preset(GameEventTimeType::IsThirdWeekend)}), Utc(2024, 3, 30)},
      {"record 7 with windows: one hour later",
       Record("7", Utc(2024, 3, 1), Utc(2024, 3, 20), true, {Window("10:00:00Z", "11:00:00Z")}), Utc(2024, 3, 20, 1)},
      {"record 7 without windows", Record("7", Utc(2024, 3, 1), Utc(2024, 3, 20), true, {}), Utc(2024, 3, 20)},
  };
  for (const auto& c : cases) {
    const EventSchedule schedule = Read(c.data);
    EXPECT_EQ(Calendar::ServerEffectiveEndDay(schedule), c.end) << c.what;
  }
  // The mended third weekend stays playable after its start.
  const EventSchedule late =
      Read(Record("1", start25, Utc(2024, 3, 30), true, {Preset(GameEventTimeType::IsThirdWeekend)}));
  // Had the past weekend been kept as the end, the end would lie before the start and no instant
  // could be playable.
  EXPECT_TRUE(Calendar::IsPlayable(late, Utc(2024, 3, 26)));
}

// Playable and complete are separate answers. An untimed record is both at the exact tick of its
// effective end, and a timed one between its windows is neither.
TEST_P(EventCalendar, PlayableAndCompleteOverTheDayRange) {
  // The untimed record's mid-month preset ends it on the 15th, before its end day.
  const DateTime start = Utc(2024, 3, 1, 8), end = Utc(2024, 3, 20, 8), midMonth = Utc(2024, 3, 15, 8);
  // With haveTime false the clock window's hours are ignored, so 03:00 is playable, but the preset
  // in the same list still sets the end.
  const EventSchedule untimed =
      Read(Record("1", start, end, false, {Window("10:00:00Z", "11:00:00Z"), Preset(GameEventTimeType::IsMidMonth)}));
  const EventSchedule timed = Read(Record("1", start, end, true, {Window("10:00:00Z", "11:00:00Z")}));
  // With haveTime true but presets alone in the list, there are no hours to keep to, and the
  // record is open around the clock.
  const EventSchedule presetsOnly = Read(Record("1", start, end, true, {Preset(GameEventTimeType::IsEndOfMonth)}));
  const struct {
    const char* what;
    const EventSchedule* schedule;
    DateTime now;
    bool playable, complete;
  } cases[] = {
      {"untimed before its start", &untimed, start - TimeSpan::FromTicks(1), false, false},
      {"untimed at its start", &untimed, start, true, false},
      {"untimed outside its window", &untimed, Utc(2024, 3, 5, 3), true, false},
      {"untimed at its effective end", &untimed, midMonth, true, true},
      {"untimed after its effective end", &untimed, midMonth + TimeSpan::FromTicks(1), false, true},
      {"timed at its end day", &timed, end, false, true},
      {"timed inside its window", &timed, Utc(2024, 3, 5, 10, 30), true, false},
      {"timed at its window's end", &timed, Utc(2024, 3, 5, 11), false, false},
      {"presets only: the whole range", &presetsOnly, Utc(2024, 3, 5, 3), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Calendar::IsPlayable(*c.schedule, c.now), c.playable) << c.what;
    EXPECT_EQ(Calendar::IsComplete(*c.schedule, c.now), c.complete) << c.what;
  }
}

// The lookups differ in what they do outside a window: GetEventDayNumber gives 0,
// GetNearestEventTime picks the closest window, and after the event's last day it gives null,
// which a caller has to check for.
TEST_P(EventCalendar, CurrentAndNearestWindows) {
  const DateTime start = Utc(2024, 3, 1), end = Utc(2024, 3, 31);
  const EventSchedule twoWindows =
      Read(Record("1", start, end, true, {Window("08:00:00Z", "09:00:00Z"), Window("12:00:00Z", "13:00:00Z")}));
  // 10:30 lies 1.5 h from the first window's end and from the second window's start.
  const DateTime between = Utc(2024, 3, 5, 10, 30);
  EXPECT_EQ(Calendar::GetEventDayNumber(twoWindows, Utc(2024, 3, 5, 12, 15)), 1);
  EXPECT_EQ(Calendar::GetEventDayNumber(twoWindows, between), 0);
  const EventWindow* nearest = Calendar::GetNearestEventTime(twoWindows, between);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->index, 0u) << "a tie goes to the first window";
  // 11:00 is two hours past the first window's end and one hour before the second's start.
  nearest = Calendar::GetNearestEventTime(twoWindows, Utc(2024, 3, 5, 11, 0));
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->index, 1u);
  // The first window's end, 09:00, has passed by 10:30, so the second window's end is the next
  // one.
  EXPECT_EQ(Calendar::GetNextEventEndTime(twoWindows, between), Utc(2024, 3, 5, 13));
  EXPECT_EQ(Calendar::GetNearestEventTime(twoWindows, Utc(2024, 4, 2)), nullptr) << "after its days";

  // A weekly window (Wednesday) that has ended on Tuesday's date moves to Wednesday.
  const EventSchedule weekly = Read(Record("1", start, end, true, {Window("09:00:00Z", "10:00:00Z", 3)}));
  EXPECT_EQ(Calendar::ServerStartTime(weekly.windows[0], Utc(2024, 3, 5, 11)), Utc(2024, 3, 6, 9));
  EXPECT_FALSE(Calendar::IsPlayable(weekly, Utc(2024, 3, 5, 9, 30))) << "not its weekday";
  EXPECT_TRUE(Calendar::IsPlayable(weekly, Utc(2024, 3, 6, 9, 30)));
  // Tuesday at 11:00 is outside both the window's weekday and its hours, so a true answer here
  // does not mean that the window is open.
  EXPECT_TRUE(Calendar::IsValidTime(weekly.windows[0], Utc(2024, 3, 5, 11)));
}

// An unreadable day makes the whole schedule invalid, while an unreadable window costs only that
// window. Either way one problem is reported.
TEST_P(EventCalendar, UnreadableTextsAreReportedAndNeverOpen) {
  std::vector<std::string> problems;
  GameEventData badDay = Record("3", Utc(2024, 3, 1), Utc(2024, 3, 31), false, {});
  badDay.startDay = "soon";
  const EventSchedule noDay = Read(badDay, &problems);
  EXPECT_FALSE(noDay.valid);
  EXPECT_FALSE(Calendar::IsPlayable(noDay, DateTime::UtcNow())) << "an unreadable day never starts the event";
  // Fatal, because the next line indexes the list.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("soon"), std::string::npos);

  problems.clear();
  // "10:30" lacks its seconds, which the clock parser refuses.
  const EventSchedule oneBad = Read(Record("3", Utc(2024, 3, 1), Utc(2024, 3, 31), true,
                                           {Window("10:30", "11:00:00Z"), Window("12:00:00Z", "13:00:00Z")}),
                                    &problems);
  ASSERT_TRUE(oneBad.valid);
  EXPECT_EQ(problems.size(), 1u) << "the bad window is named";
  // 10:45 would be inside the first window if its start had been read as 10:30.
  EXPECT_FALSE(Calendar::IsPlayable(oneBad, Utc(2024, 3, 5, 10, 45)));
  EXPECT_TRUE(Calendar::IsPlayable(oneBad, Utc(2024, 3, 5, 12, 30))) << "the other windows still count";

  // A text without a zone is read in the fallback zone.
  DateTime read;
  ASSERT_TRUE(Calendar::ParseDay("2024-03-05 09:00", "+07:00", read));
  // 09:00 at +07:00 is 02:00 UTC. The day parser also takes a time without seconds, which the
  // clock parser does not.
  EXPECT_EQ(read, Utc(2024, 3, 5, 2));
}

// Day counts are added to the season's start and keep its hour: from 3 March 05:00, counts of 2
// and 6 give 5 March and 9 March, both at 05:00. Without a row both days are the season's start.
TEST_P(EventCalendar, ConfiguredDaysFromTheSeasonStart) {
  const DateTime season = Utc(2024, 3, 3, 5);
  const auto row = [](BM::GameEventEndTimeType type, int dayStart, int dayEnd) {
    BM::GameEvent r;
    r.endTimeType = type;
    r.dayStart = dayStart;
    r.dayEnd = dayEnd;
    return r;
  };
  BM::GameEvent adjusted = row(BM::GameEventEndTimeType::DayEnd, 0, 4);
  // The adjustment works on the counted end: 3 March plus 4 days is 7 March, its day figure of 2
  // moves that to 9 March, and its end text replaces 05:00 with 18:30.
  adjusted.endTimeAdjust = Window("", "18:30:00.000Z", 2);
  // For a legacy row the order of the list decides: the clock window is passed over, and the end
  // of month wins because it stands before the earlier mid-month. In a compiled schedule the
  // earliest date wins instead.
  BM::GameEvent legacy = row(BM::GameEventEndTimeType::Legacy, 0, 9);
  legacy.gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  legacy.gameEventTimes.push_back(Window("10:00:00Z", "11:00:00Z"));
  legacy.gameEventTimes.push_back(Preset(GameEventTimeType::IsEndOfMonth));
  legacy.gameEventTimes.push_back(Preset(GameEventTimeType::IsMidMonth));
  const BM::GameEvent dayCounts = row(BM::GameEventEndTimeType::DayEnd, 2, 6);
  const BM::GameEvent midMonth = row(BM::GameEventEndTimeType::IsMidMonth, 0, 6);
  BM::GameEvent diamonds = row(BM::GameEventEndTimeType::DayEnd, 5, 6);
  // This id replaces the counted start: dayStart would give 8 March, but the expected start is the
  // 31st.
  diamonds.gameEventId = BM::GameEventId::x3Diamond;
  const struct {
    const char* what;
    const BM::GameEvent* row;
    DateTime start, end;
  } cases[] = {
      {"no row", nullptr, season, season},
      {"day counts", &dayCounts, Utc(2024, 3, 5, 5), Utc(2024, 3, 9, 5)},
      {"mid month", &midMonth, season, Utc(2024, 3, 15, 5)},
      {"adjusted end", &adjusted, season, Utc(2024, 3, 9, 18, 30)},
      {"legacy: the first preset", &legacy, season, Utc(2024, 3, 31, 5)},
      {"x3 diamond starts at the month's end", &diamonds, Utc(2024, 3, 31, 5), Utc(2024, 3, 9, 5)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Calendar::ResolveConfiguredStartDay(c.row, season), c.start) << c.what;
    EXPECT_EQ(Calendar::ResolveConfiguredEndDay(c.row, season), c.end) << c.what;
  }
  // A third weekend of a season that starts after the 21st yields to the day count.
  const BM::GameEvent weekend = row(BM::GameEventEndTimeType::IsThirdWeekend, 0, 3);
  // The count of 3 from 25 March gives the 28th.
  EXPECT_EQ(Calendar::ResolveConfiguredEndDay(&weekend, Utc(2024, 3, 25)), Utc(2024, 3, 28));
}

// One zone is ahead of UTC and the other behind it, so a slip into local time would move an
// instant in opposite directions. Los Angeles also changes to summer time on 10 March 2024, within
// the tested month.
INSTANTIATE_TEST_SUITE_P(TwoZones, EventCalendar, ::testing::Values("Asia/Bangkok", "America/Los_Angeles"));

}  // namespace event_time_rules_test
