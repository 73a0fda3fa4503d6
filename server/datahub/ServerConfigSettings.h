#pragma once
// The server's identity and season as its deployment gives them: "GAME_SERVER_INDEX",
// "GAME_SEASON_ID", "GAME_SEASON_START", "GAME_SEASON_END" and "GAME_SERVER_START" (the dates as
// timestamp texts, e.g. "2026-12-01T00:00:00.000Z"). The event schedule, the season days and the
// server's age all count from these dates; without a season start no event is scheduled.
#include <memory>

#include "data/records/ServerConfig.h"

namespace server {

// A value that does not read (a season id that is no whole number of 0 or more, a date that is no
// timestamp) is left out with an error line naming the setting, so that a typo shows at start-up
// instead of moving the season to today.
std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> ServerConfigFromSettings();

}  // namespace server
