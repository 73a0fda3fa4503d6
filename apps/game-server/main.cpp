// The dedicated server: one engine context ticking the server scene, listening for clients over the
// encrypted TCP transport, with the data hub on the file store of the data folder, the economy
// ledger and the game-logic object.
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/HolderLogger.h"
#include "data/persistence/Database.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/transport/TcpTransport.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/EconomyManager.h"
#include "server/datahub/ServerMailManager.h"
#include "server/services/GameLogicBehavior.h"

namespace {

class ServerManager : public platform::NetworkManager {
 public:
  bool failed = false;

 protected:
  void Start() override {
    if (!StartServer()) {
      platform::Debug::LogError("[GameServer] Could not listen on port " + std::to_string(port));
      failed = true;
      engine().Quit(1);
      return;
    }
    platform::Debug::Log("[GameServer] Listening on port " + std::to_string(transport->ServerPort()));
    platform::GameObject* logic = GameLogicBehavior::Template().create();
    if (!platform::NetworkServer::Spawn(logic)) platform::Debug::LogError("[GameServer] The game logic did not spawn");
    gameLogic_ = logic->GetComponent<GameLogicBehavior>();
  }
  void OnServerConnect(platform::RemoteClient* connection) override {
    platform::Debug::Log("[GameServer] Client connected from " + connection->address());
  }
  void OnServerAddPlayer(platform::RemoteClient* connection) override {
    NetworkManager::OnServerAddPlayer(connection);
    platform::NetworkIdentity* player = connection->identity();
    if (GameLogicBehavior* logic = gameLogic_.get(); logic && player)
      logic->AddPlayerForConnection(connection, &player->gameObject());
  }
  void OnServerDisconnect(platform::RemoteClient* connection) override {
    platform::Debug::Log("[GameServer] Client left: " + connection->address());
    if (GameLogicBehavior* logic = gameLogic_.get()) logic->OnDisconnected(connection);
    NetworkManager::OnServerDisconnect(connection);
  }

 private:
  platform::Ref<GameLogicBehavior> gameLogic_;
};

// The hub with its store's save reports, the log sinks, the ledger and the mail store.
void CreateDataHub() {
  platform::GameObject* go = platform::GameObject::Create("BattleManager");
  go->AddComponent<KDR::Persistence::Database>();
  go->AddComponent<KDR::Log::ConsoleLogger>();
  auto* sinks = go->AddComponent<KDR::Log::HolderLogger>();
  auto* hub = go->AddComponent<BattleManager>();
  hub->logContainer = sinks;
  hub->serverConfig = std::make_shared<KDR::DataModels::BaseModels::ServerConfig>();
  go->AddComponent<EconomyManager>();
  go->AddComponent<ServerMailManager>();
}

}  // namespace

int main(int argc, char** argv) {
  app::InstallSignalHandlers();
  app::InitWire();

  platform::Engine engine(platform::EngineOptions{"server", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);

  double quitAfter = -1;
  if (auto v = engine.environment().ArgValue("-quitAfter=")) quitAfter = std::atof(v->c_str());
  uint16_t port = 0;
  if (!app::ReadPort(engine.environment(), port)) return 2;

  engine.scenes().RegisterScene("Server", [quitAfter, port](platform::Scene&) {
    auto* go = platform::GameObject::Create("ServerLifetime");
    auto* lifetime = go->AddComponent<app::RunLifetime>();
    lifetime->quitAfter = quitAfter;
    lifetime->tag = "GameServer";
    CreateDataHub();
    auto* net = platform::GameObject::Create("NetworkManager")->AddComponent<ServerManager>();
    platform::TransportOptions options;
    net->ReadLimitSettings(options);
    net->transport = std::make_shared<platform::TcpTransport>(options);
    net->port = port;
    net->playerPrefab = app::PlayerTemplate();
    net->spawnPrefabs = {GameLogicBehavior::Template()};
    platform::Debug::Log("[GameServer] Server scene started");
  });
  engine.scenes().LoadScene("Server");
  int code = engine.Run();
  engine.Shutdown();
  platform::Debug::Log("[GameServer] Stopped");
  return code;
}
