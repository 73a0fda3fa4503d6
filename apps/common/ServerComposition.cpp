// What the dedicated server creates, in order. Each step names the ports its objects answer
// (platform::Service<I>); apps/tests/ServerPorts.h lists them all, with the few the server leaves
// without a provider and why.
//
//  1. The store: the file store of the data folder, saves of a frame written and synced together.
//  2. The data hub "BattleManager" with the store's save reports (Database), the log sinks, the
//     hub itself (IDataHub, IBadWordFilter, IBoxOpening, IChestOpening, IKeySale,
//     IClanBuildingPlacement, IClanFoundingCost, IMarketOrderQuery, IPlayerLoadSteps,
//     IStoredArenas, IVikingVillageGate, the audit ILogger, the shops; when it wakes it makes the
//     static data (IDataHolder), the quest rules (IQuestManager) and the chat store
//     (IChatService)), the economy ledger, the mail store (IServerMailManager), the leaderboard
//     services with the log watcher, the admin web API client (IMmoAdminApiManager, once
//     "ADMIN_API_URL" is set) and the admin task processing.
//  3. The event scheduler (IEventManager, IEventTimeExtension) with the area clash
//     (IAreaClashManager), and the configuration-driven arenas (INewArenaManager).
//  4. On a final-war server the final war (IFinalWarManager), on a tournament server the
//     tournament (ITournamentSchedule): the kind of this server in the static server table.
//  5. The interest management: a player observes what is near it.
//  6. The monsters: trigger contacts, one network pool per networked kind, the mob manager
//     (IMobManager), the traps (ITrapPlacementRules) and the viking villages
//     (IVikingVillageManager).
//  7. The world: the world manager building the configured lands (IWorld), the server's world view
//     (IWorldView) that spawns the areas' networked objects and takes a land's mobs and chunks
//     down with it, and the loot draws of crafts (ILootRandom).
//  8. The network manager with the game's authenticator, over the transport: once it listens it
//     spawns the game-logic object (IGameLogicBehavior), whose start builds the world, runs the
//     hub's start-up and places the NPCs, the chat object and the world-event state
//     (GameSynDataBehavior, which the event scheduler fills and the clients' HUD reads).
#include "apps/common/ServerComposition.h"

#include <string>
#include <utility>

#include "apps/common/AppCommon.h"
#include "arenas/areaclash/AreaClashManager.h"
#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "backend/webapi/admin/MmoAdminApiManagerHost.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/HolderLogger.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/Database.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "mobs/MobManager.h"
#include "mobs/TrapService.h"
#include "mobs/VikingVillageManager.h"
#include "net/GameSynDataBehavior.h"
#include "net/MMOSpatialInterestManagement.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/savefile/DeploymentSettings.h"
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
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "world/ServerWorld.h"

namespace app {

namespace {

// The server's network manager: it listens, spawns the scene's two networked objects, and
// announces the port once the hub takes logins.
class ServerNetworkManager : public NetworkManagerMMO {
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
    if (!platform::NetworkServer::Spawn(GameLogicBehavior::Template().create()))
      platform::Debug::LogError("[GameServer] The game logic did not spawn");
    if (!platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()))
      platform::Debug::LogError("[GameServer] The chat object did not spawn");
    // The world's event state (arena places and times, bosses, bonus timers) every client reads.
    if (!platform::NetworkServer::Spawn(GameSynDataBehavior::Template().create()))
      platform::Debug::LogError("[GameServer] The world-event state did not spawn");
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
    const auto* hub = BattleManager::Instance();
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

// 1. and 2.
BattleManager* CreateStoreAndHub(const ServerOptions& options) {
  // A reply waits until its change is stored: the saves of a frame are written and synced together
  // on the store's own thread.
  KDR::Persistence::AdapterStorage::ResetSingleton(options.store ? options.store
                                                                 : KDR::Persistence::AdapterStorage::LocalStore(true));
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
  // and limits read: the record's own defaults.
  hub->SetGameDataConfig(server::ServerGameDataConfig());
  go->AddComponent<EconomyManager>();
  go->AddComponent<ServerMailManager>();
  // The leaderboard reward service, the server leaderboard manager and the log watcher
  // ("GAME_LOG_WATCH_PATH").
  server::AddLeaderboardServices(*go, server::LogWatchPathFromSettings());
  // Admin tasks come from the admin web API ("ADMIN_API_URL"); without one nothing is fetched.
  go->AddComponent<KDR::Mmo::Manager::Admin::MmoAdminApiManagerHost>();
  go->AddComponent<server::admin::TaskManagement>();
  return hub;
}

// 3.
void CreateEventsAndArenas(BattleManager& hub) {
  // The event scheduler, whose records the hub's start-up builds.
  platform::GameObject* events = platform::GameObject::Create("EventManager");
  events->AddComponent<EventManager>()->openSoon = server::EventsOpenSoonFromSettings();
  // The area clash's rules and buildings, beside the scheduler whose records start them.
  auto* clash = events->AddComponent<AreaClashManager>();
  BattleManager* owner = &hub;
  clash->createBuilding = [owner](const auto& building) { return owner->CreateBuildingObject(building, true); };
  clash->destroyBuilding = [owner](int32_t cardId, std::string_view id) { owner->DestroyBuildingObject(cardId, id); };
  // The configuration-driven arenas, made by the hub's start-up.
  platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
}

// 4.
void CreateServerKindEvents(const BattleManager& hub) {
  const auto serverType = server::ServerTypeOf(hub.serverConfig ? hub.serverConfig->serverIndex.str() : "");
  server::CreateFinalWarManager(serverType, server::FinalWarScheduleFromSettings());
  server::CreateTournamentManager(serverType, server::TournamentDayFromSettings());
}

// 6.
void CreateMonsters() {
  CreateSceneNetworkPools();
  platform::GameObject::Create("MobManager")->AddComponent<MobManager>();
  platform::GameObject::Create("TrapService")->AddComponent<TrapService>();
  platform::GameObject::Create("VikingVillageManager")->AddComponent<VikingVillageManager>();
}

// 8.
ServerNetworkManager* CreateNetwork(const ServerOptions& options, ServerWorld* world,
                                    NetworkAuthenticatorMMO*& authenticator) {
  platform::GameObject* networkObject = platform::GameObject::Create("NetworkManager");
  authenticator = networkObject->AddComponent<NetworkAuthenticatorMMO>();
  auto* net = networkObject->AddComponent<ServerNetworkManager>();
  authenticator->manager = net;
  net->authenticator = authenticator;
  platform::TransportOptions transportOptions;
  net->ReadLimitSettings(transportOptions);
  net->transport = options.makeTransport ? options.makeTransport(transportOptions)
                                         : std::make_shared<platform::TcpTransport>(transportOptions);
  net->port = options.port;
  net->playerPrefab = PlayerTemplate();
  net->spawnPrefabs = SceneSpawnTemplates();
  net->world = platform::Ref<ServerWorld>(world);
  return net;
}

}  // namespace

std::shared_ptr<KDR::Persistence::IDataStorage> OpenServerStore(std::string& error) {
  const std::optional<std::string> url = platform::DeploymentSetting("GAME_DATABASE_URL");
  if (!url || url->empty()) return nullptr;
  const auto config = server::ServerConfigFromSettings();
  return KDR::Persistence::AdapterStorage::DatabaseStore(*url, config ? config->serverIndex.str() : std::string(),
                                                         error);
}

ServerScene ComposeServer(const ServerOptions& options) {
  ServerScene scene;
  scene.hub = CreateStoreAndHub(options);
  CreateEventsAndArenas(*scene.hub);
  CreateServerKindEvents(*scene.hub);
  platform::GameObject::Create("InterestManagement")->AddComponent<MMOSpatialInterestManagement>();
  CreateMonsters();
  scene.world = ServerWorld::Create(options.worldConfig);
  scene.world->onGenerationFailed = [](const std::string&) { platform::Engine::Current().Quit(1); };
  scene.network = CreateNetwork(options, scene.world, scene.authenticator);
  platform::Debug::Log("[GameServer] Server scene started");
  return scene;
}

}  // namespace app
