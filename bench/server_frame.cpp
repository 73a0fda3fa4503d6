// The idle server's frame: the dedicated server's whole scene (app::ComposeServer, over the
// in-process loopback transport, its data hub on a fresh data folder) with no player logged in,
// serving the built-in world of seven lands, beside the same server serving its centre land alone
// (the baseline), in the same run. Both servers start side by side and then take their frames in
// turn, so a busy machine slows both alike. Before the frames are timed each has run past its
// longest cadence (the damaged tiles' 20 s).
//
// Counters: one_land_us and seven_lands_us, the mean frame of each, ratio = seven lands / one land,
// and the lands and cells each serves. The benchmark's own time is the seven-land frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "apps/common/ServerComposition.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Scene.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/datahub/BattleManager.h"
#include "world/ServerWorld.h"
#include "world/manager/WorldManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kStartFrames = 1200;
constexpr int kWarmFrames = 21 * 60;

class IdleServer {
 public:
  IdleServer(const std::string& name, std::shared_ptr<const BM::WorldConfig> world)
      : folder_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        engine_(platform::EngineOptions{"server", true, -1}) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::EngineScope scope(engine_);
    engine_.SetBatchMode(true);
    engine_.environment().SetPersistentDataPath(folder_.string());
    app::ServerOptions options;
    options.worldConfig = std::move(world);
    options.port = 7777;
    auto network = network_;
    options.makeTransport = [network](const platform::TransportOptions&) {
      return std::make_shared<platform::LoopbackTransport>(network);
    };
    engine_.scenes().RegisterScene("Server", [options](platform::Scene&) { app::ComposeServer(options); });
    engine_.scenes().LoadScene("Server");
  }
  ~IdleServer() {
    {
      platform::EngineScope scope(engine_);
      engine_.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  IdleServer(const IdleServer&) = delete;
  IdleServer& operator=(const IdleServer&) = delete;

  template <class F>
  auto In(F f) {
    platform::EngineScope scope(engine_);
    return f();
  }
  // Frames until the hub takes logins; false when it did not in time.
  bool Start() {
    for (int i = 0; i < kStartFrames && !Ready(); ++i) Tick();
    return Ready();
  }
  void Tick() {
    platform::EngineScope scope(engine_);
    engine_.Tick(kDt);
  }
  double Lands() {
    return In([] { return static_cast<double>(WorldManager::Existing()->Lands().size()); });
  }
  double Cells() {
    return In([] {
      double cells = 0;
      for (const auto& land : WorldManager::Existing()->Lands())
        cells += static_cast<double>(land->GridWidth()) * land->GridHeight();
      return cells;
    });
  }

 private:
  bool Ready() {
    return In([] {
      const BattleManager* hub = BattleManager::Instance();
      const WorldManager* world = WorldManager::Existing();
      return hub && hub->isDataServerInitialized && world && world->IsMapInitialized();
    });
  }

  std::filesystem::path folder_;
  std::shared_ptr<platform::LoopbackNetwork> network_ = std::make_shared<platform::LoopbackNetwork>();
  platform::Engine engine_;
};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_IdleServerFrame(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  app::InitWire();
  std::string error;
  const auto seven = ServerWorld::ReadConfig(
      platform::Environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
  if (!seven || seven->landConfigs.empty()) {
    state.SkipWithError(("the built-in world: " + error).c_str());
    return;
  }
  auto one = std::make_shared<BM::WorldConfig>(*seven);
  one->landConfigs = {seven->landConfigs.front()};

  IdleServer baseline("bench_server_frame_one", one);
  IdleServer server("bench_server_frame_seven", seven);
  if (!baseline.Start() || !server.Start()) {
    state.SkipWithError("a server did not start");
    return;
  }
  for (int i = 0; i < kWarmFrames; ++i) {
    baseline.Tick();
    server.Tick();
  }
  Clock::duration oneTotal{}, sevenTotal{};
  for (auto _ : state) {
    auto start = Clock::now();
    baseline.Tick();
    const auto middle = Clock::now();
    server.Tick();
    const auto end = Clock::now();
    oneTotal += middle - start;
    sevenTotal += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
  }
  const double n = static_cast<double>(state.iterations());
  const double oneUs = Microseconds(oneTotal) / n, sevenUs = Microseconds(sevenTotal) / n;
  state.counters["one_land_us"] = oneUs;
  state.counters["seven_lands_us"] = sevenUs;
  state.counters["ratio"] = oneUs > 0 ? sevenUs / oneUs : 0;
  state.counters["lands"] = server.Lands();
  state.counters["cells"] = server.Cells();
  state.counters["baseline_cells"] = baseline.Cells();
}
BENCHMARK(BM_IdleServerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
