// Round trip of a small command through the replication layer: the client's command reaches the
// server copy, which answers with a targeted call; over the loopback, TCP and UDP transports.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"

namespace {

using namespace platform;

class Pinger : public NetworkBehaviour {
 public:
  static constexpr std::string_view kCmdPing = "System.Void Pinger::CmdPing(System.Int32)";
  static constexpr std::string_view kTargetPong = "System.Void Pinger::TargetPong(RemoteClient,System.Int32)";
  int32_t lastPong = -1;

  Pinger() {
    static const bool registered = [] {
      RemoteProcedureCalls::RegisterCommand(kCmdPing, &Pinger::UserCode_CmdPing);
      RemoteProcedureCalls::RegisterTargetRpc(kTargetPong, &Pinger::UserCode_TargetPong);
      return true;
    }();
    (void)registered;
  }
  void CmdPing(int32_t n) { SendCommand(kCmdPing, Fnv1a32(kCmdPing), Channels::Reliable, true, n); }
  void UserCode_CmdPing(int32_t n) { SendTargetRpc(nullptr, kTargetPong, Fnv1a32(kTargetPong), Channels::Reliable, n); }
  void UserCode_TargetPong(int32_t n) { lastPong = n; }
};

GameObject* MakePlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<Pinger>();
  return go;
}

enum class Kind { Loopback, Tcp, Udp };

std::shared_ptr<Transport> Make(Kind kind, const std::shared_ptr<LoopbackNetwork>& hub) {
  switch (kind) {
    case Kind::Loopback: return std::make_shared<LoopbackTransport>(hub);
    case Kind::Tcp: return std::make_shared<TcpTransport>();
    case Kind::Udp: return std::make_shared<UdpTransport>();
  }
  return nullptr;
}

struct Setup {
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  Engine server{EngineOptions{"server", true, -1}};
  Engine client{EngineOptions{"client", true, -1}};
  bool sockets;

  explicit Setup(Kind kind) : sockets(kind != Kind::Loopback) {
    Debug::SetConsoleOutput(false);
    uint16_t port = 0;
    {
      EngineScope scope(server);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = Make(kind, hub);
      m->port = 0;
      m->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
      m->StartServer();
      port = NetworkServer::port();
    }
    {
      EngineScope scope(client);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = Make(kind, hub);
      m->networkAddress = "127.0.0.1";
      m->port = port;
      m->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
      m->StartClient();
    }
  }
  void Frame() {
    server.Tick(1.0f / 60.0f);
    client.Tick(1.0f / 60.0f);
  }
  Pinger* Local() {
    EngineScope scope(client);
    NetworkIdentity* id = NetworkClient::localPlayer();
    return id ? id->GetComponent<Pinger>() : nullptr;
  }
  template <class F>
  bool PumpUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      if (sockets) std::this_thread::yield();
    }
    return true;
  }
};

void BM_CommandRoundTrip(benchmark::State& state) {
  Setup setup(static_cast<Kind>(state.range(0)));
  if (!setup.PumpUntil([&] { return setup.Local() != nullptr; })) {
    state.SkipWithError("no connection");
    return;
  }
  Pinger* local = setup.Local();
  int32_t n = 0;
  for (auto _ : state) {
    ++n;
    {
      EngineScope scope(setup.client);
      local->CmdPing(n);
    }
    if (!setup.PumpUntil([&] { return local->lastPong == n; })) {
      state.SkipWithError("no answer");
      return;
    }
  }
  state.SetLabel(state.range(0) == 0 ? "loopback" : state.range(0) == 1 ? "tcp" : "udp");
}
BENCHMARK(BM_CommandRoundTrip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
