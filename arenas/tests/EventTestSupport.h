#pragma once
// The calendar tests' instants and windows.
#include <memory>

#include "data/records/GameEvent.h"
#include "platform/records/DateTime.h"

namespace event_test {

inline platform::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return platform::DateTime(y, mo, d, h, mi, s, 0, platform::DateTimeKind::Utc);
}

inline std::shared_ptr<KDR::DataModels::BaseModels::GameEventTime> Window(
    const char* start, const char* end, int dayOfWeek = -1,
    KDR::DataModels::BaseModels::GameEventTimeType type = KDR::DataModels::BaseModels::GameEventTimeType::Custom) {
  auto time = std::make_shared<KDR::DataModels::BaseModels::GameEventTime>();
  time->timeStart = start;
  time->timeEnd = end;
  time->dayOfWeek = dayOfWeek;
  time->timeType = type;
  return time;
}

}  // namespace event_test
