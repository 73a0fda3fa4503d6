/*
 * Turns an event's UTC times of day into start and end instants around a given moment.
 * WindowAround builds the window on the moment's UTC date, then shifts both ends together by at
 * most one day. The other methods recompute that window on every call and return one end of it, as
 * an instant or as text.
 */
#include "data/records/GameEvent.h"

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(GameEventTime)
GAME_MODEL_DEFINE(GameEvent)

namespace DataUtils = ::KDR::DataModel::Utils::DataUtils;

namespace {

// "yyyy-MM-dd" of a date.
std::string DateText(platform::DateTime date) {
  std::string out;
  Numeric::AppendD(out, date.Year(), 4);
  out += '-';
  Numeric::AppendD(out, date.Month(), 2);
  out += '-';
  Numeric::AppendD(out, date.Day(), 2);
  return out;
}

}  // namespace

GameEventTime::Window GameEventTime::WindowAround(platform::DateTime now) const {
  // The stored times end in Z, so they belong with the UTC date; a local date could be a day off.
  const std::string day = DateText(now.ToUniversalTime());
  platform::DateTime start = DataUtils::StringToTime(day + "T" + timeStart.str());
  platform::DateTime end = DataUtils::StringToTime(day + "T" + timeEnd.str());

  const platform::DateTime nextStart = start.AddDays(1);
  const platform::DateTime previousStart = start.AddDays(-1);
  int32_t shift = 0;
  // Daily 01:00Z to 02:00Z on a UTC+7 clock: at 02:00 on the 10th the UTC date is still the 9th,
  // whose window has ended, and the next start falls on the 10th, so shift is 1.
  if (end < now && ((dayOfWeek == -1 && nextStart.Day() == now.Day()) || nextStart.DayOfWeek() == dayOfWeek)) {
    shift = 1;
  } else if ((previousStart > now || end.AddDays(-1) > now) &&
             ((dayOfWeek == -1 && previousStart.Day() == now.Day()) || previousStart.DayOfWeek() == dayOfWeek)) {
    shift = -1;
  }
  return Window{start.AddDays(shift), end.AddDays(shift)};
}

platform::DateTime GameEventTime::DateTimeStart(platform::DateTime now) const { return WindowAround(now).start; }
platform::DateTime GameEventTime::DateTimeEnd(platform::DateTime now) const { return WindowAround(now).end; }
std::string GameEventTime::StringTimeStart(platform::DateTime now) const {
  return DataUtils::TimeToString(DateTimeStart(now));
}
std::string GameEventTime::StringTimeEnd(platform::DateTime now) const {
  return DataUtils::TimeToString(DateTimeEnd(now));
}

}  // namespace KDR::DataModels::BaseModels
