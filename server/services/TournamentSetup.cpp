/*
 * Turns the server type and the configured day text into a running tournament manager, or null.
 * The text is checked for form first, then SetupTime checks it against the month, and a failure at
 * either step is logged and leaves no manager behind.
 */
#include "server/services/TournamentSetup.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/savefile/DeploymentSettings.h"
#include "server/services/TournamentManager.h"

namespace server {

namespace BM = KDR::DataModels::BaseModels;

namespace {

// One or two digits; anything else (signs, spaces, longer numbers) is no day.
bool ReadTournamentDay(std::string_view text, int32_t& day) {
  if (text.empty() || text.size() > 2) return false;
  day = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "31" becomes 3, then 31. "00" passes here as 0 and is refused later by SetupTime, which
    // needs at least 1.
    day = day * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::string TournamentDayFromSettings() { return platform::DeploymentSetting("GAME_TOURNAMENT_DAY").value_or(""); }

TournamentManager* CreateTournamentManager(BM::ServerType serverType, std::string_view dayText) {
  if (serverType != BM::ServerType::Tournament) return nullptr;
  if (dayText.empty()) {
    platform::Debug::LogError(
        "[GameServer] No tournament runs: set GAME_TOURNAMENT_DAY to the day of this month that it takes");
    return nullptr;
  }
  int32_t day = 0;
  if (!ReadTournamentDay(dayText, day)) {
    platform::Debug::LogError("[GameServer] No tournament runs: GAME_TOURNAMENT_DAY=\"" + std::string(dayText) +
                              "\" is not a day of this month");
    return nullptr;
  }
  platform::GameObject* object = platform::GameObject::Create("TournamentManager");
  auto* manager = object->AddComponent<TournamentManager>();
  // The day's own check names a day the month lacks; its times then stay unset.
  manager->SetupTime(day);
  // SetupTime returns nothing, so a start text that is still empty on this new manager is the sign
  // of a refused day.
  if (manager->timeStartPvE.empty()) {
    platform::Debug::LogError("[GameServer] No tournament runs: GAME_TOURNAMENT_DAY=\"" + std::string(dayText) +
                              "\" is not a day of this month");
    // The object was created before the day could be checked against the month, so it is removed
    // again. Otherwise a manager without times would stay in the scene.
    platform::DestroyImmediate(object);
    return nullptr;
  }
  platform::Debug::Log("[GameServer] The tournament runs from " + manager->timeStartPvE + " to " +
                       manager->timeForceToOriginalServer + " (the server's clock)");
  return manager;
}

}  // namespace server
