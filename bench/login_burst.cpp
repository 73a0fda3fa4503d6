// 200 clients log in at once to one game server whose stored passwords cost the default hash work
// (PBKDF2, 210,000 rounds): the hashes run on the hub's few workers, so the server's frame stays
// short while they are worked out, and every client gets its player. Reported beside the same
// server's frames while it idles before the burst (the in-run baseline): the longest and the mean
// server frame during the logins, and how long until every client held its player. The clients
// and the server share the process and talk over the in-process loopback transport; only the
// server's frame is timed. The store runs as the game server's does (group commit: the frame's
// saves are handed to the store's writer thread together); the report also gives the longest frame
// less the time the store's appends and syncs took, wherever they ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/persistence/StoreFiles.h"
#include "data/records/AuthMessages.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kClients = 200;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("bench_login_burst_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

struct Frames {
  double maxMs = 0, totalMs = 0, maxBesideStoreMs = 0;
  int count = 0;
  void Add(double ms, double storeMs) {
    maxMs = std::max(maxMs, ms);
    maxBesideStoreMs = std::max(maxBesideStoreMs, ms - storeMs);
    totalMs += ms;
    ++count;
  }
  double MeanMs() const { return count ? totalMs / count : 0; }
};

// The store's files as the disk's, their appends and syncs timed (on the store's writer thread).
std::atomic<double> gStoreMs{0};
class TimedStoreFiles final : public KDR::Persistence::StoreFiles {
 public:
  class TimedFile final : public File {
   public:
    explicit TimedFile(std::unique_ptr<File> file) : file_(std::move(file)) {}
    void Append(std::string_view bytes) override {
      Timed([&] { file_->Append(bytes); });
    }
    void Sync() override {
      Timed([&] { file_->Sync(); });
    }
    void Truncate(uint64_t size) override { file_->Truncate(size); }
    uint64_t Size() override { return file_->Size(); }

   private:
    template <class F>
    static void Timed(F work) {
      const auto t0 = Clock::now();
      work();
      const double ms = Ms(Clock::now() - t0);
      for (double seen = gStoreMs.load(); !gStoreMs.compare_exchange_weak(seen, seen + ms);) {}
    }
    std::unique_ptr<File> file_;
  };
  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    return std::make_unique<TimedFile>(disk_->OpenForAppend(path));
  }
  std::unique_ptr<File> Create(const std::string& path) override {
    return std::make_unique<TimedFile>(disk_->Create(path));
  }
  void Rename(const std::string& from, const std::string& to) override { disk_->Rename(from, to); }
  void Remove(const std::string& path) override { disk_->Remove(path); }
  void SyncFolder(const std::string& folder) override { disk_->SyncFolder(folder); }

 private:
  std::shared_ptr<StoreFiles> disk_ = StoreFiles::Disk();
};

struct BotClient {
  std::unique_ptr<platform::Engine> engine;
  NetworkManagerMMO* network = nullptr;
  ClientManager* session = nullptr;
};

class LoginBurst {
 public:
  LoginBurst() {
    platform::Debug::SetConsoleOutput(false);
    platform::EngineScope scope(server_);
    server_.environment().SetPersistentDataPath((folder_.path / "server").string());
    KDR::Persistence::LocalDataStorage::Options options;
    options.folder = (folder_.path / "server").string();
    options.files = std::make_shared<TimedStoreFiles>();
    options.groupCommit = true;
    KDR::Persistence::AdapterStorage::ResetSingleton(
        std::make_shared<KDR::Persistence::LocalDataStorage>(std::move(options)));
    hub_ = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    hub_->serverConfig = std::make_shared<BM::ServerConfig>();
    hub_->serverConfig->serverIndex = "s1";
    // The accounts are made from one address: its share of accounts is not what is measured.
    hub_->maxDeviceSameIP = kClients + 1;
    platform::GameObject* go = platform::GameObject::Create("NetworkManager");
    auto* auth = go->AddComponent<NetworkAuthenticatorMMO>();
    network_ = go->AddComponent<NetworkManagerMMO>();
    network_->authenticator = auth;
    network_->transport = std::make_shared<platform::LoopbackTransport>(loopback_);
    network_->port = 0;
    // All of them at once are still authenticating together.
    network_->maxPendingAuthentication = kClients + 16;
    network_->playerPrefab = PlayerBehavior::Template();
    network_->StartServer();
    port_ = platform::NetworkServer::port();
  }

  // The bots' accounts, their passwords hashed at the default cost by the hub's workers.
  bool MakeAccounts() {
    int made = 0;
    {
      platform::EngineScope scope(server_);
      for (int i = 0; i < kClients; ++i) {
        BM::Login1Msg msg;
        msg.account = Name(i) + "_s1";
        msg.platform = "Linux";
        msg.version = "1.0.0";
        const std::string credential = KDR::DataModel::Utils::DataUtils::Md5Sum(Name(i) + "pw");
        if (!hub_->ProtectSecretLater(credential, [this, msg, &made](std::string stored) {
              if (hub_->TryCreateRegisteredAccount(msg, stored, "127.0.0.1")) ++made;
            }))
          return false;
      }
    }
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    while (made < kClients && Clock::now() < deadline) {
      server_.Tick(kDt);
      usleep(1000);
    }
    return made == kClients;
  }

  Frames Idle(int frames) {
    Frames out;
    for (int i = 0; i < frames; ++i) {
      double storeMs = 0;
      const double ms = TimedServerFrame(storeMs);
      out.Add(ms, storeMs);
    }
    return out;
  }

  // Every bot logs in in the same frame; the frames run until each holds its player.
  bool Burst(Frames& frames, double& allInSeconds) {
    clients_.clear();
    for (int i = 0; i < kClients; ++i) clients_.push_back(MakeClient(i));
    const auto start = Clock::now();
    for (BotClient& c : clients_) {
      platform::EngineScope scope(*c.engine);
      c.network->StartClient();
    }
    const auto deadline = start + std::chrono::minutes(3);
    while (Clock::now() < deadline) {
      double storeMs = 0;
      const int before = Players();
      const auto frameStart = Clock::now();
      const double ms = TimedServerFrame(storeMs);
      if (ms > frames.maxMs) {
        worstFrame_ = frames.count;
        worstIn_ = lastIn_;
        worstSpawned_ = Players() - before;
        worstStart_ = frameStart;
      }
      frames.Add(ms, storeMs);
      int in = 0;
      for (BotClient& c : clients_) {
        c.engine->Tick(kDt);
        platform::EngineScope scope(*c.engine);
        if (platform::NetworkClient::localPlayer()) ++in;
      }
      lastIn_ = in;
      if (in == kClients) {
        allInSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        return true;
      }
    }
    return false;
  }

  int lastIn() const { return lastIn_; }
  // The longest frame's place in the burst, and how many clients held their player before it.
  int worstFrame() const { return worstFrame_; }
  int worstIn() const { return worstIn_; }
  // Players the server gave out during the longest frame.
  int worstSpawned() const { return worstSpawned_; }
  // When the longest frame began, in seconds of the monotonic clock (a profile's time stamps).
  double worstStartSeconds() const { return std::chrono::duration<double>(worstStart_.time_since_epoch()).count(); }

  int Players() {
    platform::EngineScope scope(server_);
    int n = 0;
    for (platform::RemoteClient* c : platform::NetworkServer::Connections())
      if (c->identity()) ++n;
    return n;
  }

 private:
  static std::string Name(int i) { return "bot" + std::to_string(i); }

  // The frame's time, and in `storeMs` what of it the store's syncs took.
  double TimedServerFrame(double& storeMs) {
    gStoreMs = 0;
    const auto t0 = Clock::now();
    server_.Tick(kDt);
    storeMs = gStoreMs;
    return Ms(Clock::now() - t0);
  }

  BotClient MakeClient(int i) {
    BotClient c;
    c.engine = std::make_unique<platform::Engine>(platform::EngineOptions{"bot" + std::to_string(i), true, -1});
    platform::EngineScope scope(*c.engine);
    c.engine->environment().SetPersistentDataPath((folder_.path / ("bot" + std::to_string(i))).string());
    c.engine->environment().SetVariable("ENCRYPTION_PASSWORD", "bench-password");
    platform::GameObject* go = platform::GameObject::Create("NetworkManager");
    auto* auth = go->AddComponent<NetworkAuthenticatorMMO>();
    c.network = go->AddComponent<NetworkManagerMMO>();
    c.network->authenticator = auth;
    // Each bot from an address of its own, as players are: one address's attempts under way are
    // limited as its failures are.
    auto transport = std::make_shared<platform::LoopbackTransport>(loopback_);
    transport->SetClientAddress("10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1));
    c.network->transport = transport;
    c.network->playerPrefab = PlayerBehavior::Template();
    c.session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    ServerRegion region;
    region.RegionId = "s1";
    region.ServerIp = "127.0.0.1";
    region.tcpPort = port_;
    c.session->serverRegions = {region};
    c.session->activeRegion = region;
    c.session->originalServer = "s1";
    c.session->myUsername = Name(i);
    c.session->myPassword = "pw";
    c.session->loginType = BM::LoginType::Login;
    c.session->SetServerIP();
    return c;
  }

  Folder folder_;
  std::shared_ptr<platform::LoopbackNetwork> loopback_ = std::make_shared<platform::LoopbackNetwork>();
  // A real clock: a frame never waits for the hash workers.
  platform::Engine server_{platform::EngineOptions{"bench-server", false, -1}};
  BattleManager* hub_ = nullptr;
  NetworkManagerMMO* network_ = nullptr;
  uint16_t port_ = 0;
  std::vector<BotClient> clients_;
  int lastIn_ = 0;

  int worstFrame_ = 0, worstIn_ = 0, worstSpawned_ = 0;
  Clock::time_point worstStart_{};
};

void BM_LoginBurst_200(benchmark::State& state) {
  for (auto _ : state) {
    LoginBurst burst;
    if (!burst.MakeAccounts()) {
      state.SkipWithError("the accounts could not be made");
      return;
    }
    const Frames idle = burst.Idle(240);
    Frames during;
    double allIn = 0;
    if (!burst.Burst(during, allIn)) {
      const std::string why = "only " + std::to_string(burst.lastIn()) + " of 200 clients got their player";
      state.SkipWithError(why.c_str());
      return;
    }
    state.counters["players"] = burst.Players();
    state.counters["frame_max_ms"] = during.maxMs;
    state.counters["frame_max_beside_store_sync_ms"] = during.maxBesideStoreMs;
    state.counters["frame_mean_ms"] = during.MeanMs();
    state.counters["baseline_idle_frame_max_ms"] = idle.maxMs;
    state.counters["baseline_idle_frame_mean_ms"] = idle.MeanMs();
    state.counters["frames"] = during.count;
    state.counters["worst_frame"] = burst.worstFrame();
    state.counters["worst_in"] = burst.worstIn();
    state.counters["worst_spawned"] = burst.worstSpawned();
    state.counters["all_in_s"] = allIn;
    state.SetLabel(during.maxMs < 16.6 ? "longest frame under 16.6 ms" : "a frame over 16.6 ms");
    std::printf(
        "200 logins at the default hash cost: longest server frame %.2f ms (%.2f ms beside the store's "
        "syncs), mean %.3f ms over %d frames; idle baseline: longest %.2f ms, mean %.3f ms; all in after "
        "%.2f s\n",
        during.maxMs, during.maxBesideStoreMs, during.MeanMs(), during.count, idle.maxMs, idle.MeanMs(), allIn);
    std::printf("longest frame: number %d, began at %.6f s (monotonic), %d players given out in it\n",
                burst.worstFrame(), burst.worstStartSeconds(), burst.worstSpawned());
  }
}

BENCHMARK(BM_LoginBurst_200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
