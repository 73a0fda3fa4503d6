/*
 * Answers whether a timed arena is open at a given moment, how long its current window still runs
 * and when the next one starts. The other queries build on IsPlayable, which checks the
 * availability flag, then the open days, then the windows. Window and day instants come from the
 * EventTimes provider, and the caller's `now` is handed through every step so that one answer
 * rests on one moment.
 */
#include "data/records/Arena.h"

#include <limits>

#include "data/model/BaseModelImpl.h"
#include "data/records/DataHubQueries.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(Arena)

bool Arena::IsInActiveDay(platform::DateTime now) const {
  const IEventTimeExtension& times = EventTimes();
  return now >= times.ServerStartDay(*this) && now <= times.ServerEndDay(*this, now);
}

bool Arena::IsDayOfWeek(const GameEventTime& gameEventTime, platform::DateTime now) {
  // The weekday of the time asked about, so a schedule answers alike for any moment it is given.
  return gameEventTime.dayOfWeek == -1 || gameEventTime.dayOfWeek == now.DayOfWeek();
}

bool Arena::IsPlayable(std::shared_ptr<GameEventTime>& currentGameEventTime, platform::DateTime now) const {
  // Cleared first, so a false answer leaves the caller with null and not an earlier window.
  currentGameEventTime = nullptr;
  if (!isAvailable || !IsInActiveDay(now)) return false;
  const IEventTimeExtension& times = EventTimes();
  // Where windows overlap, the first match in list order wins.
  for (const auto& window : gameEventTimes) {
    if (window && IsDayOfWeek(*window, now) && times.IsInActiveTime(*window, now)) {
      currentGameEventTime = window;
      return true;
    }
  }
  return false;
}

bool Arena::IsPlayable(platform::DateTime now) const {
  std::shared_ptr<GameEventTime> current;
  return IsPlayable(current, now);
}

double Arena::GetRemainingSeconds(platform::DateTime now) const {
  std::shared_ptr<GameEventTime> current;
  if (!IsPlayable(current, now)) return 0;
  // `current` is set whenever IsPlayable is true; a window ending at 20:00:00 gives 90 at
  // 19:58:30.
  return (EventTimes().ServerEndTime(*current, now) - now).TotalSeconds();
}

double Arena::GetTimeUntilNextGameEvent(platform::DateTime now) const {
  if (IsPlayable(now)) return 0;
  constexpr double kNever = std::numeric_limits<double>::max();
  if (!IsInActiveDay(now) || gameEventTimes.empty()) return kNever;
  const IEventTimeExtension& times = EventTimes();
  double best = kNever;
  for (const auto& window : gameEventTimes) {
    if (!window) continue;
    platform::DateTime start = times.ServerStartTime(*window, now);
    // Starts already reached are passed over: at 12:00, starts of 10:00, 15:00 and 18:00 give
    // 10800 seconds.
    if (start > now) {
      double seconds = (start - now).TotalSeconds();
      if (seconds < best) best = seconds;
    }
  }
  return best;
}

platform::DateTime Arena::GetDateTimeUntilNextGameEvent(platform::DateTime now) const {
  if (IsPlayable(now)) return now;
  const IEventTimeExtension& times = EventTimes();
  platform::DateTime earliest = platform::DateTime::MaxValue();
  bool found = false;
  if (IsInActiveDay(now)) {
    for (const auto& window : gameEventTimes) {
      if (!window) continue;
      platform::DateTime start = times.ServerStartTime(*window, now);
      if (start > now && start < earliest) {
        earliest = start;
        found = true;
      }
    }
  }
  // `found` keeps the MaxValue seed from being returned when no start lies ahead.
  return found ? earliest : times.ServerEndDay(*this, now);
}

}  // namespace KDR::DataModels::BaseModels
