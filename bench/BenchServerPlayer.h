#pragma once
// A server with its file store and one client on the loopback transport, logged in as "bench"
// (registered on the way): for benchmarks of the server's command handlers on a real player object,
// checked as the wire would deliver them. The data folders are this process's own, removed at the
// end.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/PlayerBehavior.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"

class BenchServerPlayer {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  BenchServerPlayer(const std::string& name, const platform::SpawnTemplate& playerTemplate) {
    namespace BM = KDR::DataModels::BaseModels;
    platform::Debug::SetConsoleOutput(false);
    path_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    {
      platform::EngineScope scope(server);
      server.environment().SetPersistentDataPath((path_ / "server").string());
      KDR::Persistence::LocalDataStorage::Options options;
      options.folder = (path_ / "server").string();
      options.secretIterations = 1;
      KDR::Persistence::AdapterStorage::ResetSingleton(
          std::make_shared<KDR::Persistence::LocalDataStorage>(std::move(options)));
      hub = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
      hub->serverConfig = std::make_shared<BM::ServerConfig>();
      hub->serverConfig->serverIndex = "s1";
      hub->secretIterations = 1;
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      auto* network = go->AddComponent<NetworkManagerMMO>();
      network->authenticator = go->AddComponent<NetworkAuthenticatorMMO>();
      network->transport = std::make_shared<platform::LoopbackTransport>(loopback_);
      network->port = 0;
      network->playerPrefab = playerTemplate;
      network->StartServer();
      port_ = platform::NetworkServer::port();
    }
    {
      platform::EngineScope scope(client_);
      client_.environment().SetPersistentDataPath((path_ / "client").string());
      client_.environment().SetVariable("ENCRYPTION_PASSWORD", "bench-password");
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      auto* network = go->AddComponent<NetworkManagerMMO>();
      network->authenticator = go->AddComponent<NetworkAuthenticatorMMO>();
      network->transport = std::make_shared<platform::LoopbackTransport>(loopback_);
      network->playerPrefab = playerTemplate;
      auto* session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
      ServerRegion region;
      region.RegionId = "s1";
      region.ServerIp = "127.0.0.1";
      region.tcpPort = port_;
      session->serverRegions = {region};
      session->activeRegion = region;
      session->originalServer = "s1";
      session->myUsername = "bench";
      session->myPassword = "bench-password";
      session->loginType = BM::LoginType::Register;
      session->SetServerIP();
      network->StartClient();
    }
  }
  ~BenchServerPlayer() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  // The server's object of the logged-in player once it has a request token; null when the login
  // did not finish within 30 s.
  PlayerBehavior* Player() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      server.Tick(kDt);
      client_.Tick(kDt);
      platform::EngineScope scope(server);
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (PlayerBehavior* p =
                connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
            p && p->GetApiToken() != 0)
          return p;
    }
    return nullptr;
  }

  platform::Engine server{platform::EngineOptions{"bench-server", true, -1}};
  BattleManager* hub = nullptr;

 private:
  std::filesystem::path path_;
  std::shared_ptr<platform::LoopbackNetwork> loopback_ = std::make_shared<platform::LoopbackNetwork>();
  platform::Engine client_{platform::EngineOptions{"bench-client", true, -1}};
  uint16_t port_ = 0;
};
