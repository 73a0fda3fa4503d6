/*
 * Works out which phase a scheduled event is in and how long that phase still lasts. A calendar
 * preset is measured against the event's effective end, any other time against its daily window.
 * GetEventState judges the moment it is given while GetStateTime reads the row's own clock, so
 * pass ServerNow() to the first when the two must agree.
 */
#include "quests/rules/EventTimeData.h"

#include "core/time/DataUtilsTime.h"
#include "data/records/DataHubQueries.h"

namespace BM = KDR::DataModels::BaseModels;

platform::DateTime EventTimeData::ServerNow() const {
  return serverNow_ ? serverNow_->GetServerNow() : platform::DateTime::UtcNow();
}

bool EventTimeData::IsPreset() const {
  return gameEventTime && gameEventTime->timeType != BM::GameEventTimeType::Custom;
}

bool EventTimeData::BeforeFirstDay(platform::DateTime now) const {
  // Dereferences eventData, so callers test it first. An empty startDay sets no lower limit.
  return !eventData->startDay.empty() && now < KDR::DataModel::Utils::DataUtils::StringToTime(eventData->startDay);
}

EventState EventTimeData::GetEventState(platform::DateTime now) const {
  if (!eventData || BeforeFirstDay(now)) return EventState::None;
  const platform::TimeSpan offset = platform::TimeSpan::FromMinutes(inProgressMinutesOffset);
  const BM::IEventTimeExtension& times = BM::EventTimes();
  if (IsPreset())
    return now < times.ServerEffectiveEndDay(*eventData) - offset ? EventState::InProgress : EventState::End;
  if (!gameEventTime) return EventState::None;
  const platform::DateTime start = times.ServerStartTime(*gameEventTime, now);
  const platform::DateTime end = times.ServerEndTime(*gameEventTime, now) - offset;
  // The offset moves only the end: a window from 10:00 to 11:00 with 15 minutes is Preparation at
  // 9:59, InProgress from 10:00 and End from 10:45.
  if (now < start && now < end) return EventState::Preparation;
  if (now >= start && now < end) return EventState::InProgress;
  return EventState::End;
}

float EventTimeData::GetStateTime(EventState state) const {
  const platform::DateTime now = ServerNow();
  if (!eventData || BeforeFirstDay(now)) return -1;
  const platform::TimeSpan offset = platform::TimeSpan::FromMinutes(inProgressMinutesOffset);
  // A state without a phase below keeps this target, which gives about zero seconds when the row's
  // clock is UTC.
  platform::DateTime target = platform::DateTime::UtcNow();
  if (IsPreset()) {
    if (state == EventState::InProgress) target = BM::EventTimes().ServerEffectiveEndDay(*eventData) - offset;
  } else if (gameEventTime) {
    if (state == EventState::InProgress) target = gameEventTime->DateTimeEnd(now) - offset;
    if (state == EventState::Preparation) target = gameEventTime->DateTimeStart(now);
  }
  return static_cast<float>((target - now).TotalSeconds());
}

void EventTimeData::SetNewState(EventState state) {
  if (!eventData) return;
  switch (state) {
    case EventState::Preparation: eventData->state = BM::GameEventState::CountingDown; break;
    case EventState::InProgress: eventData->state = BM::GameEventState::InProgress; break;
    case EventState::End: eventData->state = BM::GameEventState::Completed; break;
    case EventState::None: break;
  }
}
