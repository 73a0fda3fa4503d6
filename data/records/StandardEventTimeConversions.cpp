/*
 * Turns event windows, arena days and event end days into instants. For a window, GameEventTime
 * gives its start or end as text for the given `now` and that text is parsed; IsInActiveTime
 * compares `now` with both results. Arena days are offsets added to the season start.
 */
#include "data/records/StandardEventTimeConversions.h"

#include "core/time/DataUtilsTime.h"
#include "data/records/Arena.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"

namespace KDR::DataModels::BaseModels {

platform::DateTime StandardEventTimeConversions::ServerStartTime(const GameEventTime& gameEventTime,
                                                                 platform::DateTime now) const {
  return KDR::DataModel::Utils::DataUtils::StringToTime(gameEventTime.StringTimeStart(now));
}

platform::DateTime StandardEventTimeConversions::ServerEndTime(const GameEventTime& gameEventTime,
                                                               platform::DateTime now) const {
  return KDR::DataModel::Utils::DataUtils::StringToTime(gameEventTime.StringTimeEnd(now));
}

bool StandardEventTimeConversions::IsInActiveTime(const GameEventTime& gameEventTime, platform::DateTime now) const {
  // The start is inside the window and the end is not: 10:00 to 12:00 is active at 10:00 but no
  // longer at 12:00.
  return ServerStartTime(gameEventTime, now) <= now && now < ServerEndTime(gameEventTime, now);
}

platform::DateTime StandardEventTimeConversions::ServerStartDay(const Arena& arena) const {
  // Without a season start the clock is read on each call, so two calls can give different
  // instants.
  platform::DateTime seasonStart = GetSeasonStartDate().value_or(platform::DateTime::Now());
  return seasonStart.AddDays(arena.startDay);
}

platform::DateTime StandardEventTimeConversions::ServerEndDay(const Arena& arena, platform::DateTime now) const {
  platform::DateTime seasonStart = GetSeasonStartDate().value_or(now);
  return seasonStart.AddDays(arena.endDay);
}

platform::DateTime StandardEventTimeConversions::ServerEffectiveEndDay(const ::GameEventData& gameEventData) const {
  // The largest date keeps an event without an end day from ever comparing as ended.
  if (gameEventData.endDay.empty()) return platform::DateTime::MaxValue();
  return KDR::DataModel::Utils::DataUtils::StringToTime(gameEventData.endDay);
}

}  // namespace KDR::DataModels::BaseModels
