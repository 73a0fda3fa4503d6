// Logins per second against one game server: a client connects, passes the whole handshake (the
// login message, the hub's decision on a salted slow hash of the credential, the answer, its
// player), then leaves; over TCP with TLS on 127.0.0.1, beside the plain form of the same work over
// the in-process loopback transport (no sockets, no encryption). The stored hash costs the
// server's default work and a light one, so the share of the handshake itself shows.
//
// Password recovery, on a store that syncs off the frame as the game server's does: the time a
// request whose account and e-mail match takes to be answered, beside one whose e-mail matches
// nothing, in the same run. The two must not be told apart by time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TcpTransport.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "session/testing/NullMmoAdminApiManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
constexpr float kDt = 1.0f / 60.0f;

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("bench_session_login_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A mail service that sends every code at once.
class InstantMail : public NullMmoAdminApiManager {
 public:
  int64_t codes = 0;
  void SendOtp(const std::string&, const std::string&, const std::string&, Done onComplete, Failed, TimedOut) override {
    ++codes;
    onComplete();
  }

 private:
  platform::ServiceBinding<IMmoAdminApiManager> binding_{this};
};

class LoginBench {
 public:
  LoginBench(bool tls, uint32_t iterations, bool groupCommit = false) : tls_(tls) {
    platform::Debug::SetConsoleOutput(false);
    const std::string keys = (folder_.path / "keys").string();
    auto makeTransport = [&]() -> std::shared_ptr<platform::Transport> {
      if (!tls_) return std::make_shared<platform::LoopbackTransport>(loopback_);
      platform::TransportOptions options;
      options.bindAddress = "127.0.0.1";
      options.security.developmentKeyFolder = keys;
      return std::make_shared<platform::TcpTransport>(options);
    };
    {
      platform::EngineScope scope(server_);
      server_.environment().SetPersistentDataPath((folder_.path / "server").string());
      KDR::Persistence::LocalDataStorage::Options options;
      options.folder = (folder_.path / "server").string();
      options.secretIterations = iterations;
      options.groupCommit = groupCommit;
      KDR::Persistence::AdapterStorage::ResetSingleton(
          std::make_shared<KDR::Persistence::LocalDataStorage>(std::move(options)));
      hub_ = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
      hub_->serverConfig = std::make_shared<BM::ServerConfig>();
      hub_->serverConfig->serverIndex = "s1";
      hub_->secretIterations = iterations;
      hub_->loginLimits.maxFailures = 1 << 30;
      hub_->localNow = [this] { return clock_; };
      mail_ = std::make_unique<InstantMail>();
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      auto* auth = go->AddComponent<NetworkAuthenticatorMMO>();
      auto* network = go->AddComponent<NetworkManagerMMO>();
      network->authenticator = auth;
      network->transport = makeTransport();
      network->port = 0;
      network->playerPrefab = PlayerBehavior::Template();
      network->StartServer();
      port_ = platform::NetworkServer::port();
    }
    {
      platform::EngineScope scope(client_);
      client_.environment().SetPersistentDataPath((folder_.path / "client").string());
      client_.environment().SetVariable("ENCRYPTION_PASSWORD", "bench-password");
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      auto* auth = go->AddComponent<NetworkAuthenticatorMMO>();
      network_ = go->AddComponent<NetworkManagerMMO>();
      network_->authenticator = auth;
      network_->transport = makeTransport();
      network_->playerPrefab = PlayerBehavior::Template();
      session_ = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
      ServerRegion region;
      region.RegionId = "s1";
      region.ServerIp = "127.0.0.1";
      region.tcpPort = port_;
      session_->serverRegions = {region};
      session_->activeRegion = region;
      session_->originalServer = "s1";
    }
  }

  ~LoginBench() {
    platform::EngineScope scope(server_);
    mail_.reset();
  }

  // The account's e-mail on the server.
  void SetEmail(const std::string& email) {
    platform::EngineScope scope(server_);
    if (auto account = hub_->GetAccountInfo("bench_s1")) {
      account->email = email;
      hub_->SaveAccount(account);
    }
  }
  int64_t CodesSent() const { return mail_->codes; }

  // One recovery request for the account with that e-mail: the milliseconds from the connect to the
  // answer (the client leaves as it reads it), none when it did not come. The server's clock moves
  // past the code's cool-down first, so a matching pair always makes and stores a new code; after
  // the answer, untimed, the server drops the connection and its store is written out, so each
  // request starts from the same state.
  std::optional<double> Recover(const std::string& email) {
    clock_ = clock_.AddSeconds(NetworkAuthenticatorMMO::kRecoveryCodeCooldownSeconds + 1);
    const auto start = std::chrono::steady_clock::now();
    {
      platform::EngineScope scope(client_);
      session_->myUsername = "bench";
      session_->myEmail = email;
      session_->loginType = BM::LoginType::ForgetPass;
      session_->SetServerIP();
      network_->StartClient();
    }
    if (!PumpUntil([&] { return InClient([] { return !platform::NetworkClient::active(); }); })) return std::nullopt;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!PumpUntil([&] {
          platform::EngineScope scope(server_);
          return platform::NetworkServer::Connections().empty();
        }))
      return std::nullopt;
    platform::EngineScope scope(server_);
    hub_->FlushSaveQueues();
    return ms;
  }

  // One whole login and leave; false when it did not finish.
  bool Login(BM::LoginType type) {
    {
      platform::EngineScope scope(client_);
      session_->myUsername = "bench";
      session_->myPassword = "bench-password";
      session_->loginType = type;
      session_->SetServerIP();
      network_->StartClient();
    }
    if (!PumpUntil([&] { return InClient([] { return platform::NetworkClient::localPlayer() != nullptr; }); }))
      return false;
    InClient([] {
      ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false);
      return true;
    });
    return PumpUntil([&] {
      platform::EngineScope scope(server_);
      return platform::NetworkServer::Connections().empty() &&
             InClient([] { return !platform::NetworkClient::active(); });
    });
  }

 private:
  template <class F>
  bool InClient(F f) {
    platform::EngineScope scope(client_);
    return f();
  }
  template <class F>
  bool PumpUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      server_.Tick(kDt);
      client_.Tick(kDt);
      if (tls_) std::this_thread::yield();
    }
    return true;
  }

  bool tls_;
  Folder folder_;
  std::shared_ptr<platform::LoopbackNetwork> loopback_ = std::make_shared<platform::LoopbackNetwork>();
  platform::Engine server_{platform::EngineOptions{"bench-server", true, -1}};
  platform::Engine client_{platform::EngineOptions{"bench-client", true, -1}};
  BattleManager* hub_ = nullptr;
  platform::DateTime clock_ = platform::DateTime(2026, 1, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);
  std::unique_ptr<InstantMail> mail_;
  NetworkManagerMMO* network_ = nullptr;
  ClientManager* session_ = nullptr;
  uint16_t port_ = 0;
};

void RunLogins(benchmark::State& state, bool tls) {
  LoginBench bench(tls, static_cast<uint32_t>(state.range(0)));
  if (!bench.Login(BM::LoginType::Register)) {
    state.SkipWithError("the account could not be made");
    return;
  }
  for (auto _ : state)
    if (!bench.Login(BM::LoginType::Login)) {
      state.SkipWithError("a login did not finish");
      return;
    }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(tls ? "logins over TLS" : "logins over loopback");
}

// Requests with `email`, each timed from its connect to its answer; the median beside the mean.
void RunRecoveries(benchmark::State& state, bool matching) {
  constexpr const char* kEmail = "bench@example.com";
  LoginBench bench(false, 1000, true);
  if (!bench.Login(BM::LoginType::Register)) {
    state.SkipWithError("the account could not be made");
    return;
  }
  bench.SetEmail(kEmail);
  std::vector<double> ms;
  for (auto _ : state) {
    const std::optional<double> answered = bench.Recover(matching ? kEmail : "nobody@example.com");
    if (!answered) {
      state.SkipWithError("a request was not answered");
      return;
    }
    ms.push_back(*answered);
    state.SetIterationTime(*answered / 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["codes_sent"] = static_cast<double>(bench.CodesSent());
  state.SetLabel(matching ? "account and e-mail match" : "the e-mail matches nothing");
}

void BM_Recovery_MatchingPair(benchmark::State& state) { RunRecoveries(state, true); }
void BM_Recovery_Baseline_UnmatchedPair(benchmark::State& state) { RunRecoveries(state, false); }

void BM_Login_Tls(benchmark::State& state) { RunLogins(state, true); }
void BM_Login_Baseline_Loopback(benchmark::State& state) { RunLogins(state, false); }

BENCHMARK(BM_Login_Tls)->Arg(KDR::Persistence::kDefaultSecretIterations)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Login_Baseline_Loopback)
    ->Arg(KDR::Persistence::kDefaultSecretIterations)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recovery_MatchingPair)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recovery_Baseline_UnmatchedPair)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
