#pragma once
// What the server's scene decides from the static data and the deployment: the kind of this
// server, and the leaderboard services with the log watcher that every server runs. The log
// watcher follows "GAME_LOG_WATCH_PATH" when the deployment names a file there.
#include <string>
#include <string_view>

#include "data/records/ServerInfo.h"

namespace KDR::DataModels::BaseModels {
class DataHolder;
}

namespace platform {
class GameObject;
}

namespace server {

// The static data, loaded first when the scene asks before the hub has woken and loaded them.
KDR::DataModels::BaseModels::DataHolder& SceneStaticData();

// The kind of the server `serverIndex` names in the static server table; Normal when none does.
KDR::DataModels::BaseModels::ServerType ServerTypeOf(std::string_view serverIndex);

// The file the log watcher follows; empty when not set (the engine's console log then).
std::string LogWatchPathFromSettings();

// Adds the leaderboard reward service, the server leaderboard manager and the log watcher (over
// `logPathOverride`) to `object`.
void AddLeaderboardServices(platform::GameObject& object, std::string logPathOverride);

}  // namespace server
