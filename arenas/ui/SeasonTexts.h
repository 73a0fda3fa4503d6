#pragma once
// The season windows' countdown texts.
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace SeasonTexts {

inline constexpr int kSeasonLabelDialog = 554, kDaysDialog = 553, kSeasonDialog = 100;

// "DD:HH:MM:SS" of the remaining components; a season that has ended reads all zeros.
std::string InfoCountdown(platform::TimeSpan remaining);
// `label` " : " then, with a day or more left, the days, " ", `days` and " "; then "HH:MM" of the
// remaining components.
std::string SeasonCountdown(platform::TimeSpan remaining, std::string_view label, std::string_view days);
// The time to the season's end on the event clock (the server-aligned clock less the server's hour
// offset); zero without a hub or a season end.
platform::TimeSpan RemainingSeason();
// The same on the event clock (the device clock less the server's hour offset), for the info window.
platform::TimeSpan RemainingSeasonOnEventClock();
// "<dialog 100> <n>".
std::string SeasonLabel(int32_t shownNumber);

}  // namespace SeasonTexts
