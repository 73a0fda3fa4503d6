#pragma once
// The server's identity and season as its deployment gives them: "GAME_SERVER_INDEX",
// "GAME_SEASON_ID", "GAME_SEASON_START", "GAME_SEASON_END" and "GAME_SERVER_START" (the dates as
// timestamp texts, e.g. "2026-12-01T00:00:00.000Z"). The event schedule, the season days and the
// server's age all count from these dates; without a season start no event is scheduled. A date
// setting of "current-month" takes the present UTC month: its first instant for a start, its last
// millisecond for the season's end (the development settings run each month as a season, so a
// local server always has this month's events).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/records/DateTime.h"

#include <vector>

#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/ServerConfig.h"

namespace server {

// A value that does not read (a season id that is no whole number of 0 or more, a date that is no
// timestamp) is left out with an error line naming the setting, so that a typo shows at start-up
// instead of moving the season to today.
std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> ServerConfigFromSettings();
// The same, with "current-month" taken from `utcNow`.
std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> ServerConfigFromSettings(platform::DateTime utcNow);

inline constexpr std::string_view kCurrentMonth = "current-month";

// "GAME_EVENTS_OPEN_SOON": events (their GameEventId names or numbers, separated by commas) whose
// next opening the event manager brings within a minute, for local runs and tests; each name that
// is no event is left out with an error line. Empty without the setting.
std::vector<KDR::DataModels::BaseModels::GameEventId> EventsOpenSoonFromSettings();

// "GAME_ARENA_MIN_POWER": the power the novice arena asks, in place of the season's own (150 in the
// first seasons, 300 after), for local runs and tests that want another floor; a value that is no
// whole number of 0 or more is left out with an error line. None without it, or empty.
std::optional<int32_t> ArenaMinPowerFromSettings();

// The game's tuning values the server runs with: the record's defaults, but for the novice arena's
// lower bound of points, which lets in a new player (who counts as 10) as it must.
std::shared_ptr<KDR::DataModels::BaseModels::GameDataConfig> ServerGameDataConfig();

}  // namespace server
