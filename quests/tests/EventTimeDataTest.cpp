// A season event row's state and state time on a fake server clock, in a UTC zone so that the
// windows' UTC times of day are the clock's.
#include <gtest/gtest.h>

#include <memory>

#include "core/time/DataUtilsTime.h"
#include "platform/engine/Engine.h"
#include "platform/testing/TimeZoneScope.h"
#include "quests/rules/EventTimeData.h"

namespace event_time_data_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::DateTime;
using platform::DateTimeKind;

// Drives one event row through its states by passing instants to GetEventState and by setting the
// fake clock that GetStateTime reads. The fixture gives the row a start day of 1 March and a daily
// window from 10:00 to 12:00, and the tests then vary the offset, the day limits or the record.
// The row holds a pointer to the fixture's clock, so assigning clock.now moves time for it.
class FakeServerNow : public IServerNow {
 public:
  DateTime now;
  DateTime GetServerNow() const override { return now; }
};

// The default day 5 lies after the fixture's start day of 1, so At(9, 0) is an instant on which
// the event already counts. The kind is Local, which equals UTC only while the fixture's zone
// scope is alive.
DateTime At(int hour, int minute, int day = 5) {
  return DateTime(2024, 3, day, hour, minute, 0, 0, DateTimeKind::Local);
}

class EventTimeRows : public ::testing::Test {
 protected:
  EventTimeRows() {
    row.eventData = std::make_shared<GameEventData>();
    row.eventData->startDay = KDR::DataModel::Utils::DataUtils::TimeToString(At(0, 0, 1));
    row.gameEventTime = std::make_shared<BM::GameEventTime>();
    row.gameEventTime->timeStart = "10:00:00.000Z";
    row.gameEventTime->timeEnd = "12:00:00.000Z";
  }
  // Member order matters: the zone and the engine scope are set up before the clock and the row
  // and outlive them. The row takes the clock's address, so the clock has to be declared before
  // it.
  platform::testing::TimeZoneScope utc{"UTC"};
  platform::Engine engine{platform::EngineOptions{"event-time-test", true, -1}};
  platform::EngineScope scope{engine};
  FakeServerNow clock;
  EventTimeData row{&clock};
};

TEST_F(EventTimeRows, ADailyWindowWithTheRunningPhaseEndingEarly) {
  // The offset ends the running phase before the window closes: 12:00 less 30 minutes is 11:30.
  row.inProgressMinutesOffset = 30;
  EXPECT_EQ(row.GetEventState(At(9, 0)), EventState::Preparation);
  EXPECT_EQ(row.GetEventState(At(10, 0)), EventState::InProgress) << "the start instant is in the window";
  EXPECT_EQ(row.GetEventState(At(11, 29)), EventState::InProgress);
  EXPECT_EQ(row.GetEventState(At(11, 45)), EventState::End) << "the running phase ended at 11:30";
  clock.now = At(11, 0);
  EXPECT_FLOAT_EQ(row.GetStateTime(EventState::InProgress), 30 * 60);
  clock.now = At(9, 0);
  EXPECT_FLOAT_EQ(row.GetStateTime(EventState::Preparation), 60 * 60);
}

TEST_F(EventTimeRows, BeforeTheFirstDayNothingCounts) {
  // The clock stands on day 5 inside the daily hours, so only the later first day can make the
  // state None. The state time is then -1, not 0.
  row.eventData->startDay = KDR::DataModel::Utils::DataUtils::TimeToString(At(0, 0, 6));
  clock.now = At(11, 0);
  EXPECT_EQ(row.GetEventState(clock.now), EventState::None);
  EXPECT_EQ(row.GetStateTime(EventState::InProgress), -1);
  row.eventData = nullptr;
  EXPECT_EQ(row.GetEventState(clock.now), EventState::None);
  EXPECT_EQ(row.GetStateTime(EventState::Preparation), -1);
}

TEST_F(EventTimeRows, APresetEndRunsUntilTheEffectiveEndLessTheOffset) {
  row.gameEventTime->timeType = BM::GameEventTimeType::IsEndOfMonth;
  // The end day carries its own time of day, 12:00 on day 5; less 60 minutes the phase ends at
  // 11:00, which leaves 3600 seconds at 10:00.
  row.eventData->endDay = KDR::DataModel::Utils::DataUtils::TimeToString(At(12, 0));
  row.inProgressMinutesOffset = 60;
  // The daily window is open at 11:30, yet the preset's end (12:00 less an hour) has passed.
  EXPECT_EQ(row.GetEventState(At(10, 30)), EventState::InProgress);
  EXPECT_EQ(row.GetEventState(At(11, 30)), EventState::End);
  clock.now = At(10, 0);
  EXPECT_FLOAT_EQ(row.GetStateTime(EventState::InProgress), 60 * 60);
}

TEST_F(EventTimeRows, NewStatesGoIntoTheEventRecord) {
  // Active is set first as a marker: it shows that None leaves the record alone instead of writing
  // a state of its own.
  row.eventData->state = BM::GameEventState::Active;
  row.SetNewState(EventState::None);
  EXPECT_EQ(row.eventData->state, BM::GameEventState::Active);
  row.SetNewState(EventState::Preparation);
  EXPECT_EQ(row.eventData->state, BM::GameEventState::CountingDown);
  row.SetNewState(EventState::InProgress);
  EXPECT_EQ(row.eventData->state, BM::GameEventState::InProgress);
  row.SetNewState(EventState::End);
  EXPECT_EQ(row.eventData->state, BM::GameEventState::Completed);
}

}  // namespace event_time_data_test
