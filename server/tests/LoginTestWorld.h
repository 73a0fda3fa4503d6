#pragma once
// A game server and its clients in one process, each an engine context of its own, over one of
// the real transports: the in-process loopback, TCP with TLS, or UDP with its sealed channel. The
// server runs the data hub on the file store, the game's network manager and authenticator; each
// client runs the session manager, the game's network manager and authenticator, the notice
// manager with recorded notices and a UI manager. A fake admin API keeps the one-time codes the
// server sends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/ports/IDevice.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/testing/NullDevice.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "items/containers/PlayerItemParts.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"
#include "server/tests/ServerTestSupport.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "session/ports/IMmoAdminApiManager.h"
#include "session/testing/NullMmoAdminApiManager.h"
#include "ui/UIManager.h"

namespace login_test {

using namespace server_test;

// The admin API as the server sees it: every code it is asked to send, answered at once (or
// refused when `fail` is set).
class FakeAdminApi : public NullMmoAdminApiManager {
 public:
  struct Sent {
    std::string to, code;
  };
  std::vector<Sent> sent;
  bool fail = false;

  void SendZns(const std::string& phone, const std::string&,
               const std::vector<std::pair<std::string, std::string>>& data, Done onComplete, Failed onError,
               TimedOut) override {
    sent.push_back({phone, data.empty() ? std::string() : data.front().second});
    if (fail)
      onError(-1, "refused");
    else
      onComplete();
  }
  void SendOtp(const std::string& otp, const std::string& email, const std::string&, Done onComplete, Failed onError,
               TimedOut) override {
    sent.push_back({email, otp});
    if (fail)
      onError(-1, "refused");
    else
      onComplete();
  }
  std::string LastCode() const { return sent.empty() ? std::string() : sent.back().code; }
  // The login tests fetch no admin tasks.
  void GetAdminTasks(const std::string&, TasksReceived onComplete, Failed, TimedOut) override { onComplete({}); }
  void CompleteAdminTask(const std::string&, int32_t, int32_t, Done onComplete, Failed, TimedOut) override {
    onComplete();
  }
  void CreateAdminTask(const std::string&, const std::string&, const std::string&, const std::string&, Done onComplete,
                       Failed, TimedOut) override {
    onComplete();
  }
  // Transfer tasks asked for ("user:source>target"), made at once unless `failTransferTask`.
  // With `holdTransferTask` the answer waits in `heldTransferTask` until the test gives it.
  std::vector<std::string> transferTasks;
  bool failTransferTask = false, holdTransferTask = false;
  Done heldTransferTask;
  void CreateTransferTask(const std::string& user, const std::string& source, const std::string& target,
                          Done onComplete, Failed onError, TimedOut) override {
    transferTasks.push_back(user + ":" + source + ">" + target);
    if (holdTransferTask)
      heldTransferTask = std::move(onComplete);
    else if (failTransferTask)
      onError(-1, "task refused");
    else
      onComplete();
  }

 private:
  platform::ServiceBinding<IMmoAdminApiManager> binding_{this};
};

inline std::shared_ptr<platform::Transport> MakeTransport(const std::string& kind,
                                                          const std::shared_ptr<platform::LoopbackNetwork>& loopback,
                                                          const std::string& keyFolder) {
  platform::TransportOptions options;
  options.bindAddress = "127.0.0.1";
  options.security.developmentKeyFolder = keyFolder;
  if (kind == "tcp") return std::make_shared<platform::TcpTransport>(options);
  if (kind == "udp") return std::make_shared<platform::UdpTransport>(options);
  return std::make_shared<platform::LoopbackTransport>(loopback);
}

struct Server {
  std::unique_ptr<ScratchContext> context;
  DateTime clock = Noon();
  // Under the store: the disk, full while `disk->full` is set.
  std::shared_ptr<store_test::FullDiskFiles> disk = std::make_shared<store_test::FullDiskFiles>();
  std::shared_ptr<KDR::Persistence::LocalDataStorage> store;
  BattleManager* hub = nullptr;
  NetworkManagerMMO* network = nullptr;
  NetworkAuthenticatorMMO* auth = nullptr;
  std::unique_ptr<FakeAdminApi> admin;
  uint16_t port = 0;
};

// The device of one client, which names it by `id`; bound in that client's context for its lifetime.
class NamedDevice : public NullDevice {
 public:
  explicit NamedDevice(std::string id) : id_(std::move(id)) {}
  std::optional<std::string> DeviceUniqueIdentifier() const override { return id_; }
  ScreenOrientation orientation() const override { return ScreenOrientation::Portrait; }
  bool IsNetworkReachable() const override { return true; }
  void SetNeverSleep() override {}
  bool GetPrimaryDown() const override { return false; }
  bool GetPrimaryUp() const override { return false; }
  platform::Vector2 pointerPosition() const override { return {}; }

 private:
  std::string id_;
  platform::ServiceBinding<IDevice> binding_{this};
};

// The user's score on board `gameEventConfigId` as the hub holds it; -1: none.
inline int32_t ScoreOf(const BattleManager& hub, int32_t gameEventConfigId, const std::string& user) {
  const auto board = hub.leaderboardScores.find(gameEventConfigId);
  if (board == hub.leaderboardScores.end()) return -1;
  const auto score = board->second.find(user);
  return score == board->second.end() ? -1 : score->second;
}

struct Client {
  // First, so they outlive the context, whose shut-down still reports.
  std::vector<ClientDisconnectReason> disconnects;
  std::vector<KDR::DataModels::BaseModels::ErrorType> errors;
  std::unique_ptr<ScratchContext> context;
  std::unique_ptr<NamedDevice> device;
  ClientManager* session = nullptr;
  NetworkManagerMMO* network = nullptr;
  NetworkAuthenticatorMMO* auth = nullptr;
  std::unique_ptr<FakeNoticeUi> notices;
};

class LoginWorld {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  // `makeManager` builds the servers' network manager on their object (a test's own kind).
  using ManagerFactory = std::function<NetworkManagerMMO*(platform::GameObject*)>;

  explicit LoginWorld(std::string kind, ManagerFactory makeManager = {})
      : kind_(std::move(kind)), makeManager_(std::move(makeManager)) {
    servers.push_back(MakeServer("s1"));
    Server& s1 = *servers.front();
    server = s1.context.get();
    hub = s1.hub;
    serverNetwork = s1.network;
    serverAuth = s1.auth;
    admin = s1.admin.get();
    store = s1.store;
  }
  ~LoginWorld() {
    for (auto& c : clients) LogicWorld::In(*c->context, [&] { c->notices.reset(); });
    clients.clear();
    for (auto& s : servers) LogicWorld::In(*s->context, [&] { s->admin.reset(); });
    servers.clear();
  }

  std::unique_ptr<Server> MakeServer(const std::string& index) {
    auto made = std::make_unique<Server>();
    Server& s = *made;
    s.context = std::make_unique<ScratchContext>("server-" + index);
    LogicWorld::In(*s.context, [&] {
      s.store = UseFileStore(s.context->DataFolder(), s.disk);
      s.hub = MakeHub(&s.clock);
      s.hub->serverConfig->serverIndex = index;
      s.hub->serverConfig->seasonId = 4;
      s.hub->secretIterations = 1;
      s.admin = std::make_unique<FakeAdminApi>();
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      s.auth = go->AddComponent<NetworkAuthenticatorMMO>();
      s.network = makeManager_ ? makeManager_(go) : go->AddComponent<NetworkManagerMMO>();
      s.network->authenticator = s.auth;
      s.network->transport = MakeTransport(kind_, loopback_, KeyFolder());
      s.network->port = 0;
      s.network->playerPrefab = PlayerItemParts::PlayerTemplate();
    });
    return made;
  }
  // A second game server, "s2", listening.
  Server& AddServer(const std::string& index) {
    servers.push_back(MakeServer(index));
    Server& s = *servers.back();
    LogicWorld::In(*s.context, [&] { EXPECT_TRUE(s.network->StartServer()); });
    s.port = LogicWorld::In(*s.context, [] { return platform::NetworkServer::port(); });
    return s;
  }
  DateTime& clock() { return servers.front()->clock; }

  const std::shared_ptr<platform::LoopbackNetwork>& loopback() const { return loopback_; }
  std::string KeyFolder() const { return (keys_.path() / "transport-security").string(); }
  bool realTime() const { return kind_ != "loopback"; }

  void StartServer() {
    LogicWorld::In(*server, [&] { ASSERT_TRUE(serverNetwork->StartServer()); });
    port = LogicWorld::In(*server, [] { return platform::NetworkServer::port(); });
    servers.front()->port = port;
  }

  // A client with its own data folder (its own installation) on the device `deviceId`.
  Client& AddClient(const std::string& deviceId = "device-1", bool withUi = true) {
    auto client = std::make_unique<Client>();
    client->context = std::make_unique<ScratchContext>("client" + std::to_string(clients.size() + 1));
    Client* c = client.get();
    LogicWorld::In(*c->context, [&] {
      c->device = std::make_unique<NamedDevice>(deviceId);
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      c->auth = go->AddComponent<NetworkAuthenticatorMMO>();
      c->network = go->AddComponent<NetworkManagerMMO>();
      c->network->authenticator = c->auth;
      c->network->transport = MakeTransport(kind_, loopback_, KeyFolder());
      c->network->transmissionType = kind_ == "udp" ? KDR::DataModels::BaseModels::TransmissionType::UDP
                                                    : KDR::DataModels::BaseModels::TransmissionType::TCP;
      c->network->playerPrefab = PlayerItemParts::PlayerTemplate();
      c->session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
      c->session->serverRegions = {Region("s1", port)};
      for (std::size_t i = 1; i < servers.size(); ++i)
        c->session->serverRegions.push_back(Region(servers[i]->hub->serverConfig->serverIndex, servers[i]->port));
      c->session->activeRegion = c->session->serverRegions.front();
      c->session->originalServer = "s1";
      platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
      if (withUi) platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
      // After the UI manager, so the notices reach the fake, which takes its port's place.
      c->notices = std::make_unique<FakeNoticeUi>();
      ClientConnectionService::Disconnected().Subscribe(
          [c](ClientDisconnectReason reason) { c->disconnects.push_back(reason); });
      NetworkManagerMMO::OnErrorReceived().Subscribe(
          [c](const KDR::DataModels::BaseModels::ErrorMsg& m) { c->errors.push_back(m.errorType); });
    });
    clients.push_back(std::move(client));
    return *c;
  }

  static ServerRegion Region(const std::string& id, uint16_t port) {
    ServerRegion region;
    region.RegionId = id;
    region.RegionName = id;
    region.ServerIp = "127.0.0.1";
    region.tcpPort = port;
    region.udpPort = port;
    return region;
  }

  // Fills the session's login fields and starts the client, as the login view does.
  void Login(Client& c, const std::string& user, const std::string& password,
             KDR::DataModels::BaseModels::LoginType type = KDR::DataModels::BaseModels::LoginType::Login,
             KDR::DataModels::BaseModels::AuthenticateMethod method =
                 KDR::DataModels::BaseModels::AuthenticateMethod::Corvane) {
    LogicWorld::In(*c.context, [&] {
      c.session->myUsername = user;
      c.session->myPassword = password;
      c.session->loginType = type;
      c.session->authenticateMethod = method;
      c.session->ResetRedirectCount();
      c.session->SetServerIP();
      c.network->StartClient();
    });
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      for (auto& s : servers) s->context->engine.Tick(kDt);
      for (auto& c : clients) c->context->engine.Tick(kDt);
      if (realTime()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  static PlayerBehavior* LocalPlayer(Client& c) {
    return LogicWorld::In(*c.context, []() -> PlayerBehavior* {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  static bool Connected(Client& c) {
    return LogicWorld::In(*c.context, [] { return platform::NetworkClient::isConnected(); });
  }
  static bool Active(Client& c) {
    return LogicWorld::In(*c.context, [] { return platform::NetworkClient::active(); });
  }
  // Logged in and holding a player of that account.
  bool JoinedAs(Client& c, const std::string& account) {
    return TickUntil([&] {
      PlayerBehavior* p = LocalPlayer(c);
      return p && p->userName.Value() == account;
    });
  }
  // The client's connection ended (by either side).
  bool Dropped(Client& c) {
    return TickUntil([&] { return !Active(c); });
  }
  // What the first server has stored, as a fresh hub reads it after a restart: the save queues are
  // written out, then a hub of a context of its own loads the same folder and `check` reads it.
  void WithRestartedHub(const std::function<void(BattleManager& hub)>& check) {
    const std::string folder = servers.front()->context->DataFolder();
    LogicWorld::In(*server, [&] { hub->SaveDueQueues(3600); });
    ScratchContext reloaded("reloaded");
    LogicWorld::In(reloaded, [&] {
      UseFileStore(folder);
      DateTime clock = Noon();
      BattleManager* fresh = MakeHub(&clock);
      fresh->LoadStoredData();
      check(*fresh);
    });
  }
  std::size_t ServerConnections() {
    return LogicWorld::In(*server, [] { return platform::NetworkServer::Connections().size(); });
  }

  platform::testing::ScratchFolder keys_;
  std::vector<std::unique_ptr<Server>> servers;
  // The first server's parts.
  ScratchContext* server = nullptr;
  std::shared_ptr<KDR::Persistence::LocalDataStorage> store;
  BattleManager* hub = nullptr;
  NetworkManagerMMO* serverNetwork = nullptr;
  NetworkAuthenticatorMMO* serverAuth = nullptr;
  FakeAdminApi* admin = nullptr;
  std::vector<std::unique_ptr<Client>> clients;
  uint16_t port = 0;

 private:
  std::string kind_;
  ManagerFactory makeManager_;
  std::shared_ptr<platform::LoopbackNetwork> loopback_ = std::make_shared<platform::LoopbackNetwork>();
};

}  // namespace login_test
