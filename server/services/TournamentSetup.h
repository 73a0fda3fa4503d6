#pragma once
// The tournament in the server's scene: on a tournament server (its kind in the static server
// table) the tournament manager holds the one tournament day of the present month that the
// deployment names, "GAME_TOURNAMENT_DAY" (1 to the month's last day), with its fixed hours.
#include <string>
#include <string_view>

#include "data/records/ServerInfo.h"

class TournamentManager;

namespace server {

// The day's text as set; empty when not set.
std::string TournamentDayFromSettings();

// On a tournament server, the "TournamentManager" object's manager with that day set up; null on
// any other server. A day that is missing or is not one of the present month gets an error line
// naming the setting, and no tournament (no manager).
TournamentManager* CreateTournamentManager(KDR::DataModels::BaseModels::ServerType serverType,
                                           std::string_view dayText);

}  // namespace server
