/*
 * Turns deployment settings into the server's configuration record, the list of events to open
 * early and the arena's power floor. Numbers and dates are read strictly: a value that does not
 * parse as a whole is logged and left out, so the field keeps its default, while a missing one is
 * passed over in silence. No result is kept here, so each call asks for the settings again and
 * logs a bad value again. The game tuning record is the exception: it reads no setting and starts
 * from its own defaults.
 */
#include "server/datahub/ServerConfigSettings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "core/time/DataUtilsTime.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/DeploymentSettings.h"

namespace server {

namespace {

namespace DataUtils = KDR::DataModel::Utils::DataUtils;

// This only logs. Leaving the value out is up to the caller, which must not have written it to the
// field yet.
void ServerConfigSettingRefused(const std::string& name, const std::string& value, const char* why) {
  platform::Debug::LogError("[GameServer] The setting " + name + "=\"" + value + "\" is " + why + "; it is left out");
}

// The present UTC month's first instant, or its last (the millisecond before the next month).
std::string MonthBound(platform::DateTime now, bool end) {
  // Near a month's edge the local month can differ from the UTC one: 1 May 01:00 at UTC+2 is still
  // 30 April in UTC, and so gives April. A time of another kind is taken as UTC already.
  const platform::DateTime utcNow = now.kind == platform::DateTimeKind::Local ? now.ToUniversalTime() : now;
  const platform::DateTime first(utcNow.Year(), utcNow.Month(), 1, 0, 0, 0, 0, platform::DateTimeKind::Utc);
  // Stepping back from the next month's start needs no table of month lengths: for February 2028
  // it is 1 March less a millisecond, 29 February 23:59:59.999.
  return DataUtils::TimeToString(end ? first.AddMonths(1).AddMilliseconds(-1) : first);
}

void ReadServerConfigDate(const std::string& name, platform::Str& field, platform::DateTime utcNow) {
  const auto value = platform::DeploymentSetting(name);
  if (!value || value->empty()) return;
  if (*value == kCurrentMonth) {
    field = MonthBound(utcNow, name == "GAME_SEASON_END");
    return;
  }
  platform::DateTime parsed;
  if (!DataUtils::TryStringToUtcTime(*value, parsed))
    return ServerConfigSettingRefused(name, *value, "not a timestamp (yyyy-MM-ddTHH:mm:ss.fffZ)");
  // The setting's own text is stored; the parsed time serves only as the check.
  field = *value;
}

}  // namespace

std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> ServerConfigFromSettings() {
  return ServerConfigFromSettings(platform::DateTime::UtcNow());
}

std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> ServerConfigFromSettings(platform::DateTime utcNow) {
  auto config = std::make_shared<KDR::DataModels::BaseModels::ServerConfig>();
  if (auto index = platform::DeploymentSetting("GAME_SERVER_INDEX")) config->serverIndex = *index;
  if (auto season = platform::DeploymentSetting("GAME_SEASON_ID"); season && !season->empty()) {
    int32_t id = 0;
    const char* end = season->data() + season->size();
    const auto [at, error] = std::from_chars(season->data(), end, id);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12a" reads as 12 but stops before the "a" and is refused. A number too large for 32 bits
    // comes back as an error.
    if (error != std::errc() || at != end || id < 0)
      ServerConfigSettingRefused("GAME_SEASON_ID", *season, "no whole number of 0 or more");
    else
      config->seasonId = id;
  }
  ReadServerConfigDate("GAME_SEASON_START", config->startSeasonDate, utcNow);
  ReadServerConfigDate("GAME_SEASON_END", config->endSeasonDate, utcNow);
  ReadServerConfigDate("GAME_SERVER_START", config->startServerDate, utcNow);
  return config;
}

std::vector<KDR::DataModels::BaseModels::GameEventId> EventsOpenSoonFromSettings() {
  using KDR::DataModels::BaseModels::GameEventId;
  std::vector<GameEventId> events;
  const auto value = platform::DeploymentSetting("GAME_EVENTS_OPEN_SOON");
  if (!value) return events;
  // The views below point into the text held by value, which therefore has to outlive the loop.
  std::string_view rest = *value;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Stray commas are skipped without an error line: "A, ,B" gives just A and B.
    if (item.empty()) continue;
    std::optional<GameEventId> event = KDR::EnumParse<GameEventId>(item);
    int32_t number = 0;
    const auto [at, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    // A number counts only when the item is no event name, takes up the whole item and is a
    // defined event, so "3x" is refused.
    if (!event && error == std::errc() && at == item.data() + item.size() &&
        KDR::EnumIsDefined(static_cast<GameEventId>(number)))
      event = static_cast<GameEventId>(number);
    if (!event || *event == GameEventId::None) {
      ServerConfigSettingRefused("GAME_EVENTS_OPEN_SOON", std::string(item), "no game event");
      continue;
    }
    // An event listed twice, or once by name and once by number, keeps its first place and appears
    // once.
    if (std::find(events.begin(), events.end(), *event) == events.end()) events.push_back(*event);
  }
  return events;
}

// A setting of "0" comes back as 0, a real floor, and is not the same as nullopt, which leaves the
// choice to the caller.
std::optional<int32_t> ArenaMinPowerFromSettings() {
  const auto value = platform::DeploymentSetting("GAME_ARENA_MIN_POWER");
  if (!value || value->empty()) return std::nullopt;
  int32_t power = 0;
  const auto [at, error] = std::from_chars(value->data(), value->data() + value->size(), power);
  if (error != std::errc() || at != value->data() + value->size() || power < 0) {
    ServerConfigSettingRefused("GAME_ARENA_MIN_POWER", std::string(*value), "not a whole number of 0 or more");
    return std::nullopt;
  }
  return power;
}

std::shared_ptr<KDR::DataModels::BaseModels::GameDataConfig> ServerGameDataConfig() {
  auto config = std::make_shared<KDR::DataModels::BaseModels::GameDataConfig>();
  // Points only grow by playing the arena, and a loss takes 5: the floor is the elimination at 1,
  // not a count above the 10 every player starts with.
  config->minTrophyRequire = 0;
  return config;
}

}  // namespace server
