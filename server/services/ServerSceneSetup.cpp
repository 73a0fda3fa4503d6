/*
 * Looks up static server data and attaches the leaderboard components to a scene object. The type
 * lookup goes through one accessor, which initialises the shared data holder on first use, so
 * callers need not wait for another component to load it.
 */
#include "server/services/ServerSceneSetup.h"

#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/savefile/DeploymentSettings.h"
#include "server/services/LeaderboardRewardService.h"
#include "server/services/LogWatcher.h"
#include "server/services/ServerLeaderBoardManager.h"

namespace server {

namespace BM = KDR::DataModels::BaseModels;

BM::DataHolder& SceneStaticData() {
  if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
  return BM::DataHolder::Instance();
}

BM::ServerType ServerTypeOf(std::string_view serverIndex) {
  if (auto servers = SceneStaticData().GetDatas<BM::ServerInfo>())
    for (const auto& server : *servers)
      if (server && server->ServerId.str() == serverIndex) return server->serverType;
  // Reached for an unknown id and also when the table itself is absent.
  return BM::ServerType::Normal;
}

std::string LogWatchPathFromSettings() { return platform::DeploymentSetting("GAME_LOG_WATCH_PATH").value_or(""); }

void AddLeaderboardServices(platform::GameObject& object, std::string logPathOverride) {
  object.AddComponent<LeaderboardRewardService>();
  object.AddComponent<ServerLeaderBoardManager>();
  // The path is assigned after AddComponent returns, so nothing that runs inside that call can
  // read it.
  object.AddComponent<LogWatcher>()->logPathOverride = std::move(logPathOverride);
}

}  // namespace server
