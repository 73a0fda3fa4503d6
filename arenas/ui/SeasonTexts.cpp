/*
 * Builds the season countdown texts and works out the time left from the configured end date, on
 * either of two hub clocks. The spans are computed here and formatted separately, so a caller may
 * pair either clock with either format.
 */
#include "arenas/ui/SeasonTexts.h"

#include <cstdio>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"

namespace SeasonTexts {

namespace {

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

// One day, 2 hours, 3 minutes and 4 seconds read "01:02:03:04". Two digits are a minimum, so 120
// days still show in full.
std::string InfoCountdown(platform::TimeSpan remaining) {
  if (remaining.ticks < 0) remaining = platform::TimeSpan(0);
  return TwoDigits(remaining.Days()) + ":" + TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes()) + ":" +
         TwoDigits(remaining.Seconds());
}

// With label "Season" and days "days", 3 days 4:05 gives "Season : 3 days 04:05", and 4:05 alone
// gives "Season : 04:05".
std::string SeasonCountdown(platform::TimeSpan remaining, std::string_view label, std::string_view days) {
  std::string text(label);
  text += " : ";
  if (remaining.Days() >= 1) {
    text += std::to_string(remaining.Days());
    text += ' ';
    text += days;
    text += ' ';
  }
  text += TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes());
  return text;
}

platform::TimeSpan RemainingSeason() {
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  // Past this check the hub is known to exist, since the config can only have come from it.
  if (!config || config->endSeasonDate.empty()) return platform::TimeSpan(0);
  namespace DataUtils = KDR::DataModel::Utils::DataUtils;
  const platform::DateTime end = DataUtils::StringToTime(config->endSeasonDate.str());
  // The offset is negated: with an offset of 7, 12:00 becomes 05:00.
  const platform::DateTime now = hub->CurrentTime().Add(platform::TimeSpan::FromHours(-hub->serverOffsetTime()));
  return end - now;
}

platform::TimeSpan RemainingSeasonOnEventClock() {
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  if (!config || config->endSeasonDate.empty()) return platform::TimeSpan(0);
  namespace DataUtils = KDR::DataModel::Utils::DataUtils;
  return DataUtils::StringToTime(config->endSeasonDate.str()) - hub->ServerNow();
}

std::string SeasonLabel(int32_t shownNumber) {
  std::string text = UIManager::GetDialog(kSeasonDialog);
  text += ' ';
  text += std::to_string(shownNumber);
  return text;
}

}  // namespace SeasonTexts
