#pragma once
// The final war in the server's scene: on a final-war server (its kind in the static server table)
// the final-war manager runs over the four moments that the deployment gives, "GAME_FINAL_WAR_
// PREPARATION_START", "GAME_FINAL_WAR_SIEGE_START", "GAME_FINAL_WAR_PEACE_START" and
// "GAME_FINAL_WAR_FORCE_RETURN_AT" (UTC texts with "Z" or an explicit offset).
#include <string>

#include "data/records/ServerInfo.h"

class FinalWarManager;

namespace server {

struct FinalWarSchedule {
  std::string preparationStart;
  std::string siegeStart;
  std::string peaceStart;
  std::string forceReturnAt;
};

// A moment that is not set is empty.
FinalWarSchedule FinalWarScheduleFromSettings();

// On a final-war server, the "FinalWarManager" object's manager over that schedule, with the final
// war's game event of the static table; null on any other server. A configuration that does not
// validate gets an error line naming what to set, and no war (no manager).
FinalWarManager* CreateFinalWarManager(KDR::DataModels::BaseModels::ServerType serverType,
                                       const FinalWarSchedule& schedule);

}  // namespace server
