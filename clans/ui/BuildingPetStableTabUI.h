#pragma once
// The pet stable tab's time texts: how long an egg's care or incubation has left, read from the
// server's times in UTC. A care end that does not read shows "--:--:--", never a countdown from
// now.
#include <cstdint>
#include <string>

#include "clans/rules/ClanPetStableHelper.h"
#include "platform/records/DateTime.h"

class BuildingPetStableTabUI {
 public:
  using BoxSuggestion = KDR::DataModels::BaseModels::BoxSuggestion;

  // The time label without a readable time; the dialog of a time that has run out.
  static constexpr const char* kNoTime = "--:--:--";
  static constexpr int32_t kTimeUpDialog = 1325;

  // A remaining time as the label shows it, with the index of its colour in `timeColors`.
  struct TimeText {
    std::string text;
    int32_t colorIndex = 1;
    bool operator==(const TimeText&) const = default;
  };
  // Zero or less: `timeUpText`; under a whole day "{0:D2}h:{1:D2}p"; else "{0}d:{1}h".
  static TimeText FormatRemainingTime(platform::TimeSpan remaining, const std::string& timeUpText);
  // The egg's time label from its meta at `now`: the care or incubation left, "" when it may hatch,
  // "--:--:--" without a meta or a readable care end.
  static TimeText EggTimeText(const BoxSuggestion* meta, platform::DateTime now, double hatchWaitSeconds,
                              const std::string& timeUpText);
};
