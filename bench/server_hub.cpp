// The server's data hub.
//
// Tick: one server frame with the game-logic object spawned, the hub's data initialised and 1,000
// players online (the map-sync budget, the tile-restore cadences and the hub's save timers run),
// beside the same server frame without the hub and the game-logic object.
//
// Save queue: 10,000 characters each saved twice (the second save must not queue it again), then
// the queue handed to the store, beside the plain form of the same work: a vector that looks for
// each record before appending it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/ports/IWorld.h"
#include "data/records/CharacterData.h"
#include "data/records/ServerConfig.h"
#include "data/testing/NullWorld.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/datahub/BattleManager.h"
#include "server/services/GameLogicBehavior.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using KDR::Persistence::LocalDataStorage;
using KDR::Persistence::RecordList;

constexpr float kDt = 1.0f / 60.0f;

// Lands that restore nothing: the benchmark measures the hub, not the world.
class IdleWorld : public BM::NullWorld {
 public:
  void InitializeMapData(bool, int32_t) override {}
  void ClearMapObjects() override {}
  bool HasLand(std::string_view) const override { return true; }
  bool IsConfigExist(std::string_view) const override { return true; }
  void RestoreDestroyedTiles(std::string_view, int32_t limit) override { benchmark::DoNotOptimize(limit); }
  void RestoreDamagedTiles(std::string_view, int32_t limit) override { benchmark::DoNotOptimize(limit); }
  ChangedTileReset ResetChangedTile(platform::Vector2Int) override { return ChangedTileReset::NoMapObject; }

 private:
  platform::ServiceBinding<BM::IWorld> binding_{this};
};

// The file store that takes the characters' batch without writing it.
class CountingStore : public LocalDataStorage {
 public:
  using LocalDataStorage::LocalDataStorage;
  std::size_t saved = 0;
  void SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) override { saved += characterDatas.size(); }
};

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("bench_server_hub_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "resources");
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A server context listening on the loopback transport, with or without the hub and the game logic.
class ServerFrame {
 public:
  explicit ServerFrame(bool withHub) : engine_(platform::EngineOptions{"bench-server", true, -1}), scope_(engine_) {
    platform::Debug::SetConsoleOutput(false);
    engine_.environment().SetResourcesPath((folder_.path / "resources").string());
    engine_.environment().SetPersistentDataPath((folder_.path / "data").string());
    auto* manager = platform::GameObject::Create("NetworkManager")->AddComponent<platform::NetworkManager>();
    manager->transport = std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>());
    manager->port = 0;
    manager->StartServer();
    if (!withHub) return;
    world_ = std::make_unique<IdleWorld>();
    auto* hub = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    hub->serverConfig = std::make_shared<BM::ServerConfig>();
    for (int i = 0; i < 1000; ++i) hub->playerBehaviors["player" + std::to_string(i)] = nullptr;
    platform::NetworkServer::Spawn(GameLogicBehavior::Template().create());
    engine_.Tick(kDt);  // the start-up's last step
  }
  void Tick() { engine_.Tick(kDt); }
  // The hub's data is initialised, so the game-logic tick runs.
  bool Ticking() const { return BattleManager::Instance() && BattleManager::Instance()->isDataServerInitialized; }

 private:
  Folder folder_;
  platform::Engine engine_;
  platform::EngineScope scope_;
  std::unique_ptr<IdleWorld> world_;
};

void BM_ServerFrame_HubTick1000Players(benchmark::State& state) {
  ServerFrame frame(true);
  if (!frame.Ticking()) state.SkipWithError("the game-logic tick does not run");
  for (auto _ : state) frame.Tick();
}
BENCHMARK(BM_ServerFrame_HubTick1000Players);

void BM_ServerFrame_Baseline_NoHub(benchmark::State& state) {
  ServerFrame frame(false);
  for (auto _ : state) frame.Tick();
}
BENCHMARK(BM_ServerFrame_Baseline_NoHub);

constexpr int kCharacters = 10000;

std::vector<std::shared_ptr<BM::CharacterData>> MakeCharacters(BattleManager* hub) {
  std::vector<std::shared_ptr<BM::CharacterData>> records;
  records.reserve(kCharacters);
  for (int i = 0; i < kCharacters; ++i) {
    auto record = std::make_shared<BM::CharacterData>();
    record->id = "player" + std::to_string(i);
    if (hub) hub->characterDatas[record->id.str()] = record;
    records.push_back(std::move(record));
  }
  return records;
}

void BM_SaveQueue_Hub10000Characters(benchmark::State& state) {
  Folder folder;
  platform::Engine engine(platform::EngineOptions{"bench-queue", true, -1});
  platform::EngineScope scope(engine);
  platform::Debug::SetConsoleOutput(false);
  engine.environment().SetResourcesPath((folder.path / "resources").string());
  LocalDataStorage::Options options;
  options.folder = (folder.path / "data").string();
  auto store = std::make_shared<CountingStore>(std::move(options));
  KDR::Persistence::AdapterStorage::ResetSingleton(store);
  auto* hub = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
  hub->serverConfig = std::make_shared<BM::ServerConfig>();
  const auto records = MakeCharacters(hub);
  for (auto _ : state) {
    for (const auto& record : records) hub->SaveCharacterData(*record);
    for (const auto& record : records) hub->SaveCharacterData(*record);
    hub->FlushSaveQueues();
  }
  state.counters["saved/iter"] =
      benchmark::Counter(static_cast<double>(store->saved), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_SaveQueue_Hub10000Characters)->Unit(benchmark::kMillisecond);

void BM_SaveQueue_Baseline_PlainVector10000Characters(benchmark::State& state) {
  const auto records = MakeCharacters(nullptr);
  std::size_t saved = 0;
  for (auto _ : state) {
    std::vector<std::shared_ptr<BM::CharacterData>> queue;
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& record : records)
        if (std::find(queue.begin(), queue.end(), record) == queue.end()) queue.push_back(record);
    saved += queue.size();
    benchmark::DoNotOptimize(queue.data());
  }
  state.counters["saved/iter"] = benchmark::Counter(static_cast<double>(saved), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_SaveQueue_Baseline_PlainVector10000Characters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
