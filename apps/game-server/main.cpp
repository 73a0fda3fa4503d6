// The dedicated server: one engine context ticking the server scene, listening for clients over the
// encrypted TCP transport, with the data hub on the file store of the data folder, the economy
// ledger, the world built from its configuration (logged as "World hash <hex>") and the game-logic
// object. Clients pass the game's login handshake before they get a
// player; the hub decides every login on its accounts.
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
#include "arenas/areaclash/AreaClashManager.h"
#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "backend/webapi/admin/MmoAdminApiManagerHost.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/HolderLogger.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/Database.h"
#include "data/records/GameDataConfig.h"
#include "net/MMOSpatialInterestManagement.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/transport/TcpTransport.h"
#include "server/admin/TaskManagement.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/EconomyManager.h"
#include "server/datahub/ServerConfigSettings.h"
#include "server/datahub/ServerMailManager.h"
#include "server/services/FinalWarSetup.h"
#include "server/services/GameLogicBehavior.h"
#include "server/services/ServerSceneSetup.h"
#include "server/services/TournamentSetup.h"
#include "session/AccountNames.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "world/ServerWorld.h"

namespace {

class ServerManager : public NetworkManagerMMO {
 public:
  platform::Ref<ServerWorld> world;

 private:
  bool announcePending_ = false;

 protected:
  void Start() override {
    if (!StartServer()) {
      platform::Debug::LogError("[GameServer] Could not listen on port " + std::to_string(port));
      engine().Quit(1);
      return;
    }
    // The game logic's start builds the world; a server without its world takes no player.
    platform::GameObject* logic = GameLogicBehavior::Template().create();
    if (!platform::NetworkServer::Spawn(logic)) platform::Debug::LogError("[GameServer] The game logic did not spawn");
    if (!platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()))
      platform::Debug::LogError("[GameServer] The chat object did not spawn");
    const ServerWorld* built = world.get();
    if (!built || built->WorldHashText().empty()) {
      platform::Debug::LogError("[GameServer] No world to serve: the server stops");
      engine().Quit(1);
      return;
    }
    announcePending_ = true;
  }
  // The hub takes logins only once its start-up has loaded the data (until then it answers every
  // login with maintenance), so the port is announced as open from then on.
  void Update() override {
    NetworkManagerMMO::Update();
    if (!announcePending_) return;
    const auto* hub = platform::FindObjectOfType<BattleManager>();
    if (hub && !hub->isDataServerInitialized) return;
    announcePending_ = false;
    platform::Debug::Log("[GameServer] Listening on port " + std::to_string(transport->ServerPort()));
  }
  void OnServerConnect(platform::RemoteClient* connection) override {
    platform::Debug::Log("[GameServer] Client logged in from " + connection->address() + " as " +
                         AccountOf(connection));
  }
  void OnServerDisconnect(platform::RemoteClient* connection) override {
    platform::Debug::Log("[GameServer] Client left: " + connection->address());
    NetworkManagerMMO::OnServerDisconnect(connection);
  }
};

// The hub with its store's save reports, the log sinks, the ledger, the mail store, the login settings,
// the leaderboard services with the log watcher, the admin task processing and, on a final-war or a
// tournament server, the final war or the tournament.
void CreateDataHub() {
  // A reply waits until its change is stored: the saves of a frame are written and synced together
  // on the store's own thread.
  KDR::Persistence::AdapterStorage::ResetSingleton(KDR::Persistence::AdapterStorage::LocalStore(true));
  platform::GameObject* go = platform::GameObject::Create("BattleManager");
  go->AddComponent<KDR::Persistence::Database>();
  go->AddComponent<KDR::Log::ConsoleLogger>();
  auto* sinks = go->AddComponent<KDR::Log::HolderLogger>();
  auto* hub = go->AddComponent<BattleManager>();
  hub->logContainer = sinks;
  hub->serverConfig = server::ServerConfigFromSettings();
  hub->ReadLoginSettings();
  hub->ReadMarketSettings();
  // The game's tuning values, which the hub sends to every client that asks and the market, prices
  // and limits read: the record's own defaults. Without them the market answered every page as
  // unavailable and each reader fell back to its emergency value.
  hub->SetGameDataConfig(std::make_shared<KDR::DataModels::BaseModels::GameDataConfig>());
  go->AddComponent<EconomyManager>();
  go->AddComponent<ServerMailManager>();
  server::AddLeaderboardServices(*go, server::LogWatchPathFromSettings());
  // The event scheduler, whose records the hub's start-up builds.
  platform::GameObject* events = platform::GameObject::Create("EventManager");
  events->AddComponent<EventManager>()->openSoon = server::EventsOpenSoonFromSettings();
  // The area clash's rules and buildings, beside the scheduler whose records start them.
  auto* clash = events->AddComponent<AreaClashManager>();
  clash->createBuilding = [hub](const auto& building) { return hub->CreateBuildingObject(building, true); };
  clash->destroyBuilding = [hub](int32_t cardId, std::string_view id) { hub->DestroyBuildingObject(cardId, id); };
  // The configuration-driven arenas, made by the hub's start-up.
  platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
  // Admin tasks come from the admin web API ("ADMIN_API_URL"); without one nothing is fetched.
  go->AddComponent<KDR::Mmo::Manager::Admin::MmoAdminApiManagerHost>();
  go->AddComponent<server::admin::TaskManagement>();
  // The final war and the tournament run on their own kind of server only: this server's kind in
  // the static server table.
  const auto serverType = server::ServerTypeOf(hub->serverConfig->serverIndex.str());
  server::CreateFinalWarManager(serverType, server::FinalWarScheduleFromSettings());
  server::CreateTournamentManager(serverType, server::TournamentDayFromSettings());
}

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

  engine.scenes().RegisterScene("Server", [quitAfter, frameStats, port, worldConfig](platform::Scene&) {
    auto* go = platform::GameObject::Create("ServerLifetime");
    auto* lifetime = go->AddComponent<app::RunLifetime>();
    lifetime->quitAfter = quitAfter;
    lifetime->frameStatsSeconds = frameStats;
    lifetime->tag = "GameServer";
    CreateDataHub();
    // A player observes what is near it; without this every player would observe every other, and
    // the server would keep and send the square of the player count.
    platform::GameObject::Create("InterestManagement")->AddComponent<MMOSpatialInterestManagement>();
    app::CreateMobs(true);
    ServerWorld* world = ServerWorld::Create(worldConfig);
    world->onGenerationFailed = [](const std::string&) { platform::Engine::Current().Quit(1); };
    platform::GameObject* networkObject = platform::GameObject::Create("NetworkManager");
    auto* auth = networkObject->AddComponent<NetworkAuthenticatorMMO>();
    auto* net = networkObject->AddComponent<ServerManager>();
    auth->manager = net;
    net->authenticator = auth;
    platform::TransportOptions options;
    net->ReadLimitSettings(options);
    net->transport = std::make_shared<platform::TcpTransport>(options);
    net->port = port;
    net->playerPrefab = app::PlayerTemplate();
    net->spawnPrefabs = app::SceneSpawnTemplates();
    net->world = platform::Ref<ServerWorld>(world);
    platform::Debug::Log("[GameServer] Server scene started");
  });
  engine.scenes().LoadScene("Server");
  int code = engine.Run();
  engine.Shutdown();
  platform::Debug::Log("[GameServer] Stopped");
  return code;
}
