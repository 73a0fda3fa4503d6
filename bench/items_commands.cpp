// Item commands per second through the server's handlers: a logged-in player's lock and unlock of a
// bag item, each checked as the wire would deliver it (the request token, the account, the item in
// the sender's own bag, the record written back and queued), beside the plain form of the same
// work in the same run: the bag container's change alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/records/Equipment.h"
#include "data/records/ServerConfig.h"
#include "items/actions/ItemCommands.h"
#include "items/containers/PlayerItemParts.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
constexpr float kDt = 1.0f / 60.0f;

class CommandBench {
 public:
  CommandBench() {
    platform::Debug::SetConsoleOutput(false);
    path_ = std::filesystem::temp_directory_path() / ("bench_items_commands_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    {
      platform::EngineScope scope(server_);
      server_.environment().SetPersistentDataPath((path_ / "server").string());
      KDR::Persistence::LocalDataStorage::Options options;
      options.folder = (path_ / "server").string();
      options.secretIterations = 1;
      KDR::Persistence::AdapterStorage::ResetSingleton(
          std::make_shared<KDR::Persistence::LocalDataStorage>(std::move(options)));
      auto* hub = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
      hub->serverConfig = std::make_shared<BM::ServerConfig>();
      hub->serverConfig->serverIndex = "s1";
      hub->secretIterations = 1;
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      auto* network = go->AddComponent<NetworkManagerMMO>();
      network->authenticator = go->AddComponent<NetworkAuthenticatorMMO>();
      network->transport = std::make_shared<platform::LoopbackTransport>(loopback_);
      network->port = 0;
      network->playerPrefab = PlayerItemParts::PlayerTemplate();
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
      network->playerPrefab = PlayerItemParts::PlayerTemplate();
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
  ~CommandBench() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  // The server's object of the logged-in player, with a token and one item in its bag; null when
  // the login did not finish.
  PlayerBehavior* Player() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      server_.Tick(kDt);
      client_.Tick(kDt);
      platform::EngineScope scope(server_);
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (PlayerBehavior* p =
                connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
            p && p->GetApiToken() != 0 && p->GetItemContainer(ItemContainerKind::Inventory)) {
          auto item = std::make_shared<BM::Equipment>();
          item->id = "bench-item";
          item->state = BM::EquipmentState::Inventory;
          p->GetItemContainer(ItemContainerKind::Inventory)->AddEquipment(item);
          return p;
        }
    }
    return nullptr;
  }
  platform::Engine server_{platform::EngineOptions{"bench-server", true, -1}};

 private:
  std::filesystem::path path_;
  std::shared_ptr<platform::LoopbackNetwork> loopback_ = std::make_shared<platform::LoopbackNetwork>();
  platform::Engine client_{platform::EngineOptions{"bench-client", true, -1}};
  uint16_t port_ = 0;
};

void BM_LockAndUnlockThroughTheHandlers(benchmark::State& state) {
  CommandBench bench;
  PlayerBehavior* player = bench.Player();
  if (!player) return state.SkipWithError("the player did not log in");
  platform::EngineScope scope(bench.server_);
  const int32_t token = player->GetApiToken();
  for (auto _ : state) {
    ItemCommands::LockItem(*player, "bench-item", token);
    ItemCommands::UnLockItem(*player, "bench-item", token, "");
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LockAndUnlockThroughTheHandlers)->Unit(benchmark::kMicrosecond);

// Baseline: the same two changes made on the bag directly.
void BM_LockAndUnlockOnTheContainerBaseline(benchmark::State& state) {
  CommandBench bench;
  PlayerBehavior* player = bench.Player();
  if (!player) return state.SkipWithError("the player did not log in");
  platform::EngineScope scope(bench.server_);
  ICharacterItems* bag = player->GetItemContainer(ItemContainerKind::Inventory);
  for (auto _ : state) {
    for (bool lock : {true, false}) {
      auto copy = std::make_shared<BM::Equipment>(*bag->FindEquipment("bench-item"));
      copy->isLock = lock;
      bag->ResetEquipment(copy);
    }
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LockAndUnlockOnTheContainerBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
