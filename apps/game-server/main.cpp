// The dedicated server: one engine context ticking the server scene (apps/common/
// ServerComposition.cpp lists what it holds), listening for clients over the encrypted TCP
// transport, with the data hub on the file store of the data folder. Clients pass the game's login
// handshake before they get a player; the hub decides every login on its accounts.
//
//   game-server [-port=7777] [-quitAfter=<s>] [-frameStats=<s>] [-worldConfig=<file>]
//   game-server --help          lists the options; any other option is refused (exit 2)
//   game-server -createAdminAccount < password
// makes the administrator's account (the setting "GAME_ADMIN_ACCOUNT") in the data folder's store
// and exits: the game refuses that name to anyone who registers. The password is one line on the
// standard input, so it is in neither the command line nor the environment.
#include <iostream>
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "apps/common/ServerComposition.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/Database.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/ServerConfigSettings.h"
#include "session/AccountNames.h"
#include "world/ServerWorld.h"

namespace {

// The operator's command: the administrator's account with the password from the standard input.
int CreateAdminAccount() {
  platform::GameObject* go = platform::GameObject::Create("BattleManager");
  go->AddComponent<KDR::Persistence::Database>();
  auto* hub = go->AddComponent<BattleManager>();
  hub->serverConfig = server::ServerConfigFromSettings();
  hub->ReadLoginSettings();
  std::string password;
  std::getline(std::cin, password);
  if (!password.empty() && password.back() == '\r') password.pop_back();
  // What the client sends: the digest of the plain user name and the password.
  const std::string user = AccountNames::StripRegionSuffix(hub->adminName, hub->GetOriginalServer(hub->adminName));
  std::string error;
  if (!hub->CreateAdminAccount(KDR::DataModel::Utils::DataUtils::Md5Sum(user + password), error)) {
    platform::Debug::LogError("[GameServer] No administrator account was made: " + error);
    return 1;
  }
  hub->FlushSaveQueues();
  if (!hub->saveAccountInfos.empty()) {
    platform::Debug::LogError("[GameServer] The administrator account " + hub->adminName + " could not be stored");
    return 1;
  }
  platform::Debug::Log("[GameServer] Administrator account " + hub->adminName + " made");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::MapLargeBuffersFromTheSystem();
  app::InstallSignalHandlers();
  static constexpr app::Flag kFlags[] = {
      {"-port=", "the port to listen on (1-65535, default 7777)"},
      {"-quitAfter=", "stop after that many seconds"},
      {"-frameStats=", "log frame times every that many seconds"},
      {"-worldConfig=", "the world configuration file (default: the built-in one)"},
      {"-createAdminAccount", "make the administrator's account (password on standard input) and exit"},
  };
  if (auto code = app::CheckCommandLine(argc, argv, "Usage: game-server [options]", kFlags)) return *code;
  app::InitWire();

  platform::Engine engine(platform::EngineOptions{"server", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);

  if (engine.environment().HasArg("-createAdminAccount")) {
    const int code = CreateAdminAccount();
    engine.Shutdown();
    return code;
  }

  double quitAfter = -1, frameStats = -1;
  if (auto v = engine.environment().ArgValue("-quitAfter=")) quitAfter = std::atof(v->c_str());
  if (auto v = engine.environment().ArgValue("-frameStats=")) frameStats = std::atof(v->c_str());
  uint16_t port = 0;
  if (!app::ReadPort(engine.environment(), port)) return 2;
  // The lands every client receives at log-in and generates alike: "-worldConfig=<file>", else the
  // built-in one. A server that cannot read it serves no world and does not start.
  const std::string worldPath =
      engine.environment()
          .ArgValue("-worldConfig=")
          .value_or(engine.environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile));
  std::string worldError;
  const auto worldConfig = ServerWorld::ReadConfig(worldPath, worldError);
  if (!worldConfig) {
    platform::Debug::LogError("[GameServer] " + worldError);
    return 1;
  }

  app::ServerOptions options;
  options.worldConfig = worldConfig;
  options.port = port;
  std::string storeError;
  options.store = app::OpenServerStore(storeError);
  if (!storeError.empty()) {
    platform::Debug::LogError("[GameServer] " + storeError);
    return 1;
  }
  engine.scenes().RegisterScene("Server", [quitAfter, frameStats, options](platform::Scene&) {
    // The run's end: a signal, or "-quitAfter=".
    auto* lifetime = platform::GameObject::Create("ServerLifetime")->AddComponent<app::RunLifetime>();
    lifetime->quitAfter = quitAfter;
    lifetime->frameStatsSeconds = frameStats;
    lifetime->tag = "GameServer";
    app::ComposeServer(options);
  });
  engine.scenes().LoadScene("Server");
  int code = engine.Run();
  engine.Shutdown();
  platform::Debug::Log("[GameServer] Stopped");
  return code;
}
