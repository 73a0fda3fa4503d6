#pragma once
// A small networked world for the replication tests: a server and two clients, each in its own
// engine context, ticked in turn over one transport hub; a hero template with synchronised state and
// remote calls; a token authenticator; a transport tap that records what crosses it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/NetworkAuthenticator.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/SyncVar.h"
#include "platform/replication/UnreliableFanOut.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/transport/LoopbackTransport.h"

namespace rt {

using namespace platform;

struct AuthRequestMessage {
  Str token;
  GAME_RECORD(AuthRequestMessage, void, GAME_FIELD(token))
};
struct AuthResponseMessage {
  bool accepted = false;
  GAME_RECORD(AuthResponseMessage, void, GAME_FIELD(accepted))
};
// A message no side handles.
struct StrayMessage {
  int32_t value = 0;
  GAME_RECORD(StrayMessage, void, GAME_FIELD(value))
};

class TokenAuthenticator : public NetworkAuthenticator {
 public:
  std::string expected = "let-me-in";  // server
  std::string token = "let-me-in";     // client
  bool sendToken = true;               // client: false stalls the handshake
  int accepted = 0;

  void OnStartServer() override {
    NetworkServer::RegisterHandler<AuthRequestMessage>(
        [this](RemoteClient& c, const AuthRequestMessage& m) {
          const bool ok = m.token == expected;
          c.Send(AuthResponseMessage{ok});
          if (ok) {
            ++accepted;
            ServerAccept(&c);
          } else {
            ServerReject(&c);
          }
        },
        false);
  }
  void OnServerAuthenticate(RemoteClient*) override {}  // waits for the request
  void OnStartClient() override {
    NetworkClient::RegisterHandler<AuthResponseMessage>(
        [this](const AuthResponseMessage& m) {
          if (m.accepted)
            ClientAccept();
          else
            ClientReject();
        },
        false);
  }
  void OnClientAuthenticate() override {
    if (sendToken) NetworkClient::Send(AuthRequestMessage{Str(token)});
  }
};

class Hero : public NetworkBehaviour {
 public:
  static constexpr std::string_view kCmdHeal = "System.Void Hero::CmdHeal(System.Int32)";
  static constexpr std::string_view kCmdShout = "System.Void Hero::CmdShout(System.String,RemoteClient)";
  static constexpr std::string_view kTargetWhisper = "System.Void Hero::TargetWhisper(RemoteClient,System.String)";
  static constexpr std::string_view kRpcAnnounce = "System.Void Hero::RpcAnnounce(System.String)";
  static constexpr uint32_t kCmdHealHash = Fnv1a32(kCmdHeal);
  static constexpr uint32_t kCmdShoutHash = Fnv1a32(kCmdShout);
  static constexpr uint32_t kTargetWhisperHash = Fnv1a32(kTargetWhisper);
  static constexpr uint32_t kRpcAnnounceHash = Fnv1a32(kRpcAnnounce);

  Hero() { RegisterCalls(); }

  SyncVar<int32_t> health{this, 100, [this](int32_t o, int32_t n) { healthChanges.push_back({o, n}); }};
  SyncVar<Str> title{this, Str(""), [this](const Str&, const Str& n) { titleChanges.push_back(n); }};
  SyncVar<Vector2> spot{this};
  SyncList<int32_t> bag{this};
  SyncDictionary<std::string, int32_t> stats{this};

  std::vector<std::pair<int32_t, int32_t>> healthChanges;
  std::vector<Str> titleChanges;
  std::vector<std::string> calls;
  std::vector<int32_t> healthAtWhisper;  // as the whisper arrived
  RemoteClient* lastSender = nullptr;
  int startedOnClient = 0;
  int stoppedOnClient = 0;
  bool failInitialState = false;  // its initial state cannot be written while set

  void OnSerialize(NetworkWriter& writer, bool initialState) override {
    if (initialState && failInitialState) throw std::runtime_error("the hero's state is broken");
    NetworkBehaviour::OnSerialize(writer, initialState);
  }

  void CmdHeal(int32_t amount) { SendCommand(kCmdHeal, kCmdHealHash, Channels::Reliable, true, amount); }
  void CmdShout(const Str& text) { SendCommand(kCmdShout, kCmdShoutHash, Channels::Reliable, false, text); }
  void TargetWhisper(RemoteClient* to, const Str& text) {
    SendTargetRpc(to, kTargetWhisper, kTargetWhisperHash, Channels::Reliable, text);
  }
  void RpcAnnounce(const Str& text, bool includeOwner) {
    SendRpc(kRpcAnnounce, kRpcAnnounceHash, Channels::Reliable, includeOwner, text);
  }

  void UserCode_CmdHeal(int32_t amount) {
    health = health.Value() + amount;
    calls.push_back("CmdHeal");
  }
  void UserCode_CmdShout(Str text, RemoteClient* sender) {
    lastSender = sender;
    calls.push_back("CmdShout:" + text.str());
  }
  void UserCode_TargetWhisper(Str text) {
    calls.push_back("Whisper:" + text.str());
    healthAtWhisper.push_back(health.Value());
  }
  void UserCode_RpcAnnounce(Str text) { calls.push_back("Announce:" + text.str()); }

  void OnStartServer() override {
    if (RemoteClient* owner = connectionToClient()) title = Str("hero-" + std::to_string(owner->connectionId()));
  }
  void OnStartClient() override { ++startedOnClient; }
  void OnStopClient() override { ++stoppedOnClient; }

  static void RegisterCalls() {
    static const bool done = [] {
      RemoteProcedureCalls::RegisterCommand(kCmdHeal, &Hero::UserCode_CmdHeal);
      RemoteProcedureCalls::RegisterCommand(kCmdShout, &Hero::UserCode_CmdShout, false);
      RemoteProcedureCalls::RegisterTargetRpc(kTargetWhisper, &Hero::UserCode_TargetWhisper);
      RemoteProcedureCalls::RegisterRpc(kRpcAnnounce, &Hero::UserCode_RpcAnnounce);
      return true;
    }();
    (void)done;
  }
};

// State only the owner receives.
class Secret : public NetworkBehaviour {
 public:
  Secret() { syncMode = SyncMode::Owner; }
  SyncVar<int32_t> pin{this, 0};
};

inline GameObject* MakeHero() {
  GameObject* go = GameObject::Create("Hero");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<Hero>();
  go->AddComponent<Secret>();
  return go;
}

inline SpawnTemplate HeroTemplate() { return {"Hero", NetworkManager::AssetIdFromName("Hero"), &MakeHero}; }

inline GameObject* MakeCrate() {
  GameObject* go = GameObject::Create("Crate");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<Hero>();
  go->AddComponent<Secret>();
  return go;
}

inline SpawnTemplate CrateTemplate() { return {"Crate", NetworkManager::AssetIdFromName("Crate"), &MakeCrate}; }

// Forwards to another transport and keeps what crossed it.
class TapTransport : public Transport {
 public:
  explicit TapTransport(std::shared_ptr<Transport> inner) : inner_(std::move(inner)) {
    inner_->OnClientConnected = [this] {
      if (OnClientConnected) OnClientConnected();
    };
    inner_->OnClientDataReceived = [this](std::span<const uint8_t> d, int ch) {
      clientReceived.emplace_back(d.begin(), d.end());
      if (OnClientDataReceived) OnClientDataReceived(d, ch);
    };
    inner_->OnClientError = [this](const std::string& r) {
      if (OnClientError) OnClientError(r);
    };
    inner_->OnClientDisconnected = [this] {
      if (OnClientDisconnected) OnClientDisconnected();
    };
    inner_->OnServerConnected = [this](ConnectionId id) {
      if (OnServerConnected) OnServerConnected(id);
    };
    inner_->OnServerDataReceived = [this](ConnectionId id, std::span<const uint8_t> d, int ch) {
      if (OnServerDataReceived) OnServerDataReceived(id, d, ch);
    };
    inner_->OnServerError = [this](ConnectionId id, const std::string& r) {
      if (OnServerError) OnServerError(id, r);
    };
    inner_->OnServerDisconnected = [this](ConnectionId id) {
      if (OnServerDisconnected) OnServerDisconnected(id);
    };
  }
  std::vector<std::vector<uint8_t>> clientReceived;
  std::vector<std::vector<uint8_t>> serverSent;  // under sentMutex when the server sends from threads
  std::vector<std::vector<uint8_t>> clientSent;
  std::size_t maxPacketSize = 0;  // 0: the inner transport's
  std::mutex sentMutex;
  // Called before each server send, on the thread sending; set and cleared between frames.
  std::function<void()> onServerSend;

  void ClientConnect(const std::string& a, uint16_t p) override { inner_->ClientConnect(a, p); }
  bool ClientConnected() const override { return inner_->ClientConnected(); }
  void ClientSend(std::span<const uint8_t> d, int ch) override {
    clientSent.emplace_back(d.begin(), d.end());
    inner_->ClientSend(d, ch);
  }
  void ClientDisconnect() override { inner_->ClientDisconnect(); }
  bool ServerStart(uint16_t p) override { return inner_->ServerStart(p); }
  bool ServerActive() const override { return inner_->ServerActive(); }
  uint16_t ServerPort() const override { return inner_->ServerPort(); }
  void ServerSend(ConnectionId id, std::span<const uint8_t> d, int ch) override {
    if (onServerSend) onServerSend();
    {
      std::lock_guard lock(sentMutex);
      serverSent.emplace_back(d.begin(), d.end());
    }
    inner_->ServerSend(id, d, ch);
  }
  bool ServerSendsFromThreads() const override { return inner_->ServerSendsFromThreads(); }
  void ServerFlushSends() override { inner_->ServerFlushSends(); }
  void ServerDisconnect(ConnectionId id) override { inner_->ServerDisconnect(id); }
  std::string ServerGetClientAddress(ConnectionId id) const override { return inner_->ServerGetClientAddress(id); }
  void ServerStop() override { inner_->ServerStop(); }
  std::size_t GetMaxPacketSize(int ch) const override {
    return maxPacketSize ? maxPacketSize : inner_->GetMaxPacketSize(ch);
  }
  void ClientEarlyUpdate() override { inner_->ClientEarlyUpdate(); }
  void ServerEarlyUpdate() override { inner_->ServerEarlyUpdate(); }
  void ClientLateUpdate() override { inner_->ClientLateUpdate(); }
  void ServerLateUpdate() override { inner_->ServerLateUpdate(); }
  void Shutdown() override { inner_->Shutdown(); }

  // The messages of a given type among the recorded batches.
  template <class T>
  static std::vector<std::vector<uint8_t>> Messages(const std::vector<std::vector<uint8_t>>& batches) {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& b : batches)
      ForEachBatchedMessage(b, [&](double, std::span<const uint8_t> m) {
        if (m.size() >= 2 && (m[0] | (m[1] << 8)) == NetworkMessages::Id<T>()) out.emplace_back(m.begin() + 2, m.end());
        return true;
      });
    return out;
  }

 private:
  std::shared_ptr<Transport> inner_;
};

struct Peer {
  std::unique_ptr<Engine> engine;
  NetworkManager* manager = nullptr;
  TokenAuthenticator* auth = nullptr;
  std::shared_ptr<TapTransport> tap;
  std::shared_ptr<Transport> inner;

  template <class F>
  auto In(F f) {
    EngineScope scope(*engine);
    return f();
  }
};

// A server and two clients over `makeTransport`'s transports.
class World {
 public:
  using TransportFactory = std::function<std::shared_ptr<Transport>()>;
  using ManagerFactory = std::function<NetworkManager*(GameObject*)>;
  static constexpr float kDt = 1.0f / 60.0f;

  explicit World(
      TransportFactory makeTransport, bool realTime = false,
      ManagerFactory makeManager = [](GameObject* go) { return go->AddComponent<NetworkManager>(); })
      : realTime_(realTime), makeManager_(std::move(makeManager)) {
    server = MakePeer("server", makeTransport());
    a = MakePeer("clientA", makeTransport());
    b = MakePeer("clientB", makeTransport());
  }
  ~World() {
    // Clients first, so the server sees them leave.
    b.engine.reset();
    a.engine.reset();
    server.engine.reset();
  }

  // The peers' data folder (where the transports keep their development keys): the case's own,
  // since cases run in parallel.
  platform::testing::ScratchFolder dataFolder{"replication"};
  Peer server, a, b;

  Peer MakePeer(const std::string& name, std::shared_ptr<Transport> transport) {
    Peer p;
    p.engine = std::make_unique<Engine>(EngineOptions{name, true, -1});
    p.engine->environment().SetPersistentDataPath(dataFolder.str());
    EngineScope scope(*p.engine);
    GameObject* go = GameObject::Create("NetworkManager");
    p.auth = go->AddComponent<TokenAuthenticator>();
    p.manager = makeManager_(go);
    p.inner = transport;
    p.tap = std::make_shared<TapTransport>(std::move(transport));
    p.manager->transport = p.tap;
    p.manager->networkAddress = "127.0.0.1";
    p.manager->port = 0;
    p.manager->authenticator = p.auth;
    p.manager->playerPrefab = HeroTemplate();
    p.manager->spawnPrefabs = {CrateTemplate()};
    return p;
  }

  bool StartServer() {
    return server.In([&] { return server.manager->StartServer(); });
  }
  void StartClient(Peer& p) {
    const uint16_t port = server.In([] { return NetworkServer::port(); });
    p.In([&] {
      p.manager->port = port;
      p.manager->StartClient();
    });
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      server.engine->Tick(kDt);
      if (a.engine) a.engine->Tick(kDt);
      if (b.engine) b.engine->Tick(kDt);
      if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  // Both clients connected, authenticated and holding both heroes.
  bool ConnectBoth() {
    if (!StartServer()) return false;
    StartClient(a);
    StartClient(b);
    return TickUntil([&] { return SpawnedOn(a) == 2 && SpawnedOn(b) == 2 && LocalHero(a) && LocalHero(b); });
  }

  static std::size_t SpawnedOn(Peer& p) {
    return p.In([] { return NetworkClient::SpawnedCount(); });
  }
  static Hero* LocalHero(Peer& p) {
    return p.In([]() -> Hero* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<Hero>() : nullptr;
    });
  }
  // The client's copy of the object with that net id.
  static Hero* CopyOn(Peer& p, uint32_t netId) {
    return p.In([netId]() -> Hero* {
      NetworkIdentity* id = NetworkClient::FindSpawned(netId);
      return id ? id->GetComponent<Hero>() : nullptr;
    });
  }
  Hero* ServerHero(uint32_t netId) {
    return server.In([netId]() -> Hero* {
      NetworkIdentity* id = NetworkServer::FindSpawned(netId);
      return id ? id->GetComponent<Hero>() : nullptr;
    });
  }
  RemoteClient* ServerConnectionOf(Peer& p) {
    const uint32_t netId = LocalHero(p)->netId();
    return server.In([netId]() -> RemoteClient* { return NetworkServer::FindSpawned(netId)->connectionToClient(); });
  }

 private:
  bool realTime_;
  ManagerFactory makeManager_;
};

// Both players as each side holds them, once both clients are in; nothing when they are not.
struct BothHeroes {
  Hero *localA, *localB, *serverA, *serverB, *aOnB, *bOnA;
  uint32_t netA, netB;
};

inline std::optional<BothHeroes> ConnectBothHeroes(World& world) {
  if (!world.ConnectBoth()) return std::nullopt;
  BothHeroes h{};
  h.localA = World::LocalHero(world.a);
  h.localB = World::LocalHero(world.b);
  h.netA = h.localA->netId();
  h.netB = h.localB->netId();
  h.serverA = world.ServerHero(h.netA);
  h.serverB = world.ServerHero(h.netB);
  h.aOnB = World::CopyOn(world.b, h.netA);
  h.bOnA = World::CopyOn(world.a, h.netB);
  if (!h.serverA || !h.serverB || !h.aOnB || !h.bOnA) return std::nullopt;
  return h;
}

// Unreliable calls to observers go out at the end of the server's frame, connection by connection:
// each observer gets each call once, an object's calls in the order they were made, its owner only
// when asked; a call of an object destroyed before the frame ends goes nowhere.
inline void ExpectEachObserverGetsEachCallOnceInOrder(World& world, int maxFrames = 600) {
  const std::optional<BothHeroes> both = ConnectBothHeroes(world);
  ASSERT_TRUE(both);
  const BothHeroes h = *both;
  for (Hero* hero : {h.localA, h.localB, h.aOnB, h.bOnA}) hero->calls.clear();
  const auto unreliable = [](Hero* hero, const char* text, bool includeOwner) {
    hero->SendRpc(Hero::kRpcAnnounce, Hero::kRpcAnnounceHash, Channels::Unreliable, includeOwner, Str(text));
  };
  world.server.In([&] {
    unreliable(h.serverA, "1", false);
    unreliable(h.serverB, "x", true);
    unreliable(h.serverA, "2", false);
  });
  ASSERT_TRUE(world.TickUntil([&] { return h.aOnB->calls.size() == 2 && h.localB->calls.size() == 1; }, maxFrames));
  world.Tick(5);
  using Calls = std::vector<std::string>;
  EXPECT_EQ(h.aOnB->calls, (Calls{"Announce:1", "Announce:2"}));
  EXPECT_TRUE(h.localA->calls.empty()) << "the owner was left out";
  EXPECT_EQ(h.localB->calls, (Calls{"Announce:x"}));
  EXPECT_EQ(h.bOnA->calls, (Calls{"Announce:x"}));

  // B's call, then B destroyed in the same frame, then A's: A's alone goes out.
  world.server.In([&] {
    unreliable(h.serverB, "gone", true);
    NetworkServer::Destroy(&h.serverB->gameObject());
    unreliable(h.serverA, "3", true);
  });
  ASSERT_TRUE(world.TickUntil([&] { return h.localA->calls.size() == 1 && h.aOnB->calls.size() == 3; }, maxFrames));
  EXPECT_EQ(h.localA->calls, (Calls{"Announce:3"}));
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.a, h.netB) == nullptr; }, maxFrames));
}

// A frame's state changes reach every observer once: a list's additions would show twice if a
// delta went twice, the owner's own part reaches the owner alone, and an object destroyed in the
// frame after its change is only taken away.
inline void ExpectEachObserverGetsEachStateOnce(World& world, int maxFrames = 600) {
  const std::optional<BothHeroes> both = ConnectBothHeroes(world);
  ASSERT_TRUE(both);
  const BothHeroes h = *both;
  for (Hero* hero : {h.localA, h.localB, h.aOnB, h.bOnA}) hero->healthChanges.clear();
  world.server.In([&] {
    h.serverA->bag.Add(1);
    h.serverA->bag.Add(2);
    h.serverA->health = 150;
    h.serverA->GetComponent<Secret>()->pin = 77;
    h.serverB->bag.Add(9);
  });
  const auto bagOf = [](Peer& p, Hero* hero) { return p.In([&] { return std::vector<int32_t>(hero->bag.items()); }); };
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return bagOf(world.b, h.aOnB).size() == 2 && bagOf(world.a, h.localA).size() == 2 &&
               bagOf(world.a, h.bOnA).size() == 1;
      },
      maxFrames));
  world.Tick(5);
  using Items = std::vector<int32_t>;
  using Changes = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(bagOf(world.a, h.localA), (Items{1, 2}));
  EXPECT_EQ(bagOf(world.b, h.aOnB), (Items{1, 2}));
  EXPECT_EQ(bagOf(world.a, h.bOnA), (Items{9}));
  EXPECT_EQ(bagOf(world.b, h.localB), (Items{9}));
  EXPECT_EQ(h.localA->healthChanges, (Changes{{100, 150}}));
  EXPECT_EQ(h.aOnB->healthChanges, (Changes{{100, 150}}));
  EXPECT_EQ(world.a.In([&] { return h.localA->GetComponent<Secret>()->pin.Value(); }), 77);
  EXPECT_EQ(world.b.In([&] { return h.aOnB->GetComponent<Secret>()->pin.Value(); }), 0);

  world.server.In([&] {
    h.serverB->health = 1;
    NetworkServer::Destroy(&h.serverB->gameObject());
    h.serverA->health = 151;
  });
  ASSERT_TRUE(world.TickUntil(
      [&] { return World::CopyOn(world.a, h.netB) == nullptr && h.aOnB->health.Value() == 151; }, maxFrames));
}

// Shares the unreliable fan-out among threads for one case, as a crowd's is.
struct ThreadedFanOut {
  ThreadedFanOut() { UnreliableFanOut::SetThreadedFrom(0); }
  ~ThreadedFanOut() { UnreliableFanOut::SetThreadedFrom(UnreliableFanOut::kDefaultThreadedPairs); }
};

}  // namespace rt
