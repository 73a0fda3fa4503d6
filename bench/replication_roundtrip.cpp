// Round trip of a small command through the replication layer: the client's command reaches the
// server copy, which answers with a targeted call; over the loopback, TCP and UDP transports.
//
// BM_AgainstRawSockets runs the same round trip beside a baseline in the same process, iteration by
// iteration: over TCP a bare TLS 1.3 stream (OpenSSL straight on two non-blocking sockets), over UDP
// a bare enet host pair, each echoing a message of the size the layer sends and driven as the
// engines are (one step of each side per frame, then a yield). "ratio" is the layer's time over the
// baseline's; "switches" counts the process's context switches per round trip on each side, and
// "layer_frames" the frames of both engines one round trip of the layer took. Over TCP it runs
// twice: with the default client, whose socket work runs on the thread of its frames, and with the
// client's socket work on a thread of its own (TransportOptions::clientIoOnCallerThread false).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/transport/DevelopmentKeys.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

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

// The development pair of the run lives in a folder of its own.
struct TemporaryFolder {
  std::string path =
      (std::filesystem::temp_directory_path() / ("replication-bench-" + std::to_string(getpid()))).string();
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::string& KeyFolder() {
  static TemporaryFolder folder;
  return folder.path;
}

std::shared_ptr<Transport> Make(Kind kind, const std::shared_ptr<LoopbackNetwork>& hub, bool clientThread = false) {
  TransportOptions options;
  options.security.developmentKeyFolder = KeyFolder();
  options.clientIoOnCallerThread = !clientThread;
  switch (kind) {
    case Kind::Loopback: return std::make_shared<LoopbackTransport>(hub);
    case Kind::Tcp: return std::make_shared<TcpTransport>(options);
    case Kind::Udp: return std::make_shared<UdpTransport>(options);
  }
  return nullptr;
}

template <class Step, class Done>
bool PumpUntil(Step step, Done done) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    step();
  }
  return true;
}

struct Setup {
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  Engine server{EngineOptions{"server", true, -1}};
  Engine client{EngineOptions{"client", true, -1}};
  bool sockets;
  Pinger* local = nullptr;
  int32_t n = 0;
  long frames = 0;

  explicit Setup(Kind kind, bool clientThread = false) : sockets(kind != Kind::Loopback) {
    Debug::SetConsoleOutput(false);
    uint16_t port = 0;
    {
      EngineScope scope(server);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = Make(kind, hub);
      m->port = 0;
      m->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
      m->StartServer();
      // Frames here run far faster than the clock they tick: a wait of a few milliseconds for a
      // transport thread would look like a minute of silence.
      NetworkServer::SetDisconnectInactive(false);
      port = NetworkServer::port();
    }
    {
      EngineScope scope(client);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = Make(kind, hub, clientThread);
      m->networkAddress = "127.0.0.1";
      m->port = port;
      m->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayer};
      m->StartClient();
    }
    if (PumpUntil([&] { Frame(); }, [&] { return Local() != nullptr; })) local = Local();
  }
  bool ok() const { return local != nullptr; }
  void Frame() {
    ++frames;
    server.Tick(1.0f / 60.0f);
    client.Tick(1.0f / 60.0f);
    if (sockets) std::this_thread::yield();
  }
  Pinger* Local() {
    EngineScope scope(client);
    NetworkIdentity* id = NetworkClient::localPlayer();
    return id ? id->GetComponent<Pinger>() : nullptr;
  }
  bool RoundTrip() {
    const int32_t want = ++n;
    {
      EngineScope scope(client);
      local->CmdPing(want);
    }
    return PumpUntil([&] { Frame(); }, [&] { return local->lastPong == want; });
  }
};

void BM_CommandRoundTrip(benchmark::State& state) {
  Setup setup(static_cast<Kind>(state.range(0)));
  if (!setup.ok()) {
    state.SkipWithError("no connection");
    return;
  }
  for (auto _ : state) {
    if (!setup.RoundTrip()) {
      state.SkipWithError("no answer");
      return;
    }
  }
  state.SetLabel(state.range(0) == 0 ? "loopback" : state.range(0) == 1 ? "tcp" : "udp");
}
BENCHMARK(BM_CommandRoundTrip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// ---- baselines ----

// What one round trip of the layer puts on the wire each way: a batch of one call message.
constexpr std::size_t kMessageSize = 32;

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A TLS 1.3 client and server on two sockets of 127.0.0.1; the server echoes whole messages.
class RawTlsPair {
 public:
  RawTlsPair() {
    DevelopmentPair pair;
    if (!LoadOrCreateDevelopmentPair(KeyFolder(), pair).empty()) return;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
      close(listener);
      return;
    }
    client_ = socket(AF_INET, SOCK_STREAM, 0);
    const bool connected = connect(client_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    server_ = connected ? accept(listener, nullptr, nullptr) : -1;
    close(listener);
    if (server_ < 0) return;
    for (int fd : {client_, server_}) {
      const int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      SetNonBlocking(fd);
    }
    serverContext_ = SSL_CTX_new(TLS_server_method());
    clientContext_ = SSL_CTX_new(TLS_client_method());
    for (SSL_CTX* c : {serverContext_, clientContext_}) SSL_CTX_set_min_proto_version(c, TLS1_3_VERSION);
    SSL_CTX_set_num_tickets(serverContext_, 0);
    if (SSL_CTX_use_certificate_chain_file(serverContext_, pair.file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(serverContext_, pair.file.c_str(), SSL_FILETYPE_PEM) != 1)
      return;
    SSL_CTX_set_verify(clientContext_, SSL_VERIFY_NONE, nullptr);
    serverSsl_ = SSL_new(serverContext_);
    clientSsl_ = SSL_new(clientContext_);
    SSL_set_fd(serverSsl_, server_);
    SSL_set_fd(clientSsl_, client_);
    SSL_set_accept_state(serverSsl_);
    SSL_set_connect_state(clientSsl_);
    bool serverDone = false, clientDone = false;
    ok_ = PumpUntil(
        [&] {
          if (!serverDone) serverDone = SSL_do_handshake(serverSsl_) == 1;
          if (!clientDone) clientDone = SSL_do_handshake(clientSsl_) == 1;
        },
        [&] { return serverDone && clientDone; });
  }
  ~RawTlsPair() {
    SSL_free(serverSsl_);
    SSL_free(clientSsl_);
    SSL_CTX_free(serverContext_);
    SSL_CTX_free(clientContext_);
    if (server_ >= 0) close(server_);
    if (client_ >= 0) close(client_);
  }
  RawTlsPair(const RawTlsPair&) = delete;
  RawTlsPair& operator=(const RawTlsPair&) = delete;

  bool ok() const { return ok_; }

  bool RoundTrip() {
    if (SSL_write(clientSsl_, message_.data(), static_cast<int>(message_.size())) <= 0) return false;
    std::size_t echoed = 0;
    return PumpUntil(
        [&] {
          // The server: what arrived, and the echo of each whole message.
          serverHeld_ += Drain(serverSsl_);
          for (; serverHeld_ >= kMessageSize; serverHeld_ -= kMessageSize)
            SSL_write(serverSsl_, message_.data(), static_cast<int>(message_.size()));
          echoed += Drain(clientSsl_);
          std::this_thread::yield();
        },
        [&] { return echoed >= kMessageSize; });
  }

 private:
  std::size_t Drain(SSL* ssl) {
    std::size_t total = 0;
    for (;;) {
      const int n = SSL_read(ssl, buffer_, sizeof buffer_);
      if (n <= 0) return total;
      total += static_cast<std::size_t>(n);
    }
  }

  int server_ = -1, client_ = -1;
  SSL_CTX* serverContext_ = nullptr;
  SSL_CTX* clientContext_ = nullptr;
  SSL* serverSsl_ = nullptr;
  SSL* clientSsl_ = nullptr;
  std::vector<uint8_t> message_ = std::vector<uint8_t>(kMessageSize, 7);
  std::size_t serverHeld_ = 0;
  uint8_t buffer_[16 * 1024] = {};
  bool ok_ = false;
};

// An enet server with room for a local run's peers and one client; the server echoes on the
// reliable channel.
class RawEnetPair {
 public:
  static constexpr std::size_t kPeerSlots = 32;

  RawEnetPair() {
    enet_initialize();
    ENetAddress at{};
    enet_address_set_host_ip(&at, "127.0.0.1");
    at.port = 0;
    server_ = enet_host_create(&at, kPeerSlots, 2, 0, 0);
    client_ = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!server_ || !client_) return;
    enet_socket_get_address(server_->socket, &at);
    enet_address_set_host_ip(&at, "127.0.0.1");
    peer_ = enet_host_connect(client_, &at, 2, 0);
    bool serverUp = false, clientUp = false;
    ok_ = peer_ && PumpUntil(
                       [&] {
                         ENetEvent ev;
                         while (enet_host_service(server_, &ev, 0) > 0)
                           serverUp = serverUp || ev.type == ENET_EVENT_TYPE_CONNECT;
                         enet_host_flush(server_);
                         while (enet_host_service(client_, &ev, 0) > 0)
                           clientUp = clientUp || ev.type == ENET_EVENT_TYPE_CONNECT;
                         enet_host_flush(client_);
                       },
                       [&] { return serverUp && clientUp; });
  }
  ~RawEnetPair() {
    if (client_) enet_host_destroy(client_);
    if (server_) enet_host_destroy(server_);
  }
  RawEnetPair(const RawEnetPair&) = delete;
  RawEnetPair& operator=(const RawEnetPair&) = delete;

  bool ok() const { return ok_; }

  bool RoundTrip() {
    enet_peer_send(peer_, 0, enet_packet_create(message_.data(), message_.size(), ENET_PACKET_FLAG_RELIABLE));
    bool echoed = false;
    return PumpUntil(
        [&] {
          ENetEvent ev;
          while (enet_host_service(server_, &ev, 0) > 0) {
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
            enet_peer_send(ev.peer, 0,
                           enet_packet_create(ev.packet->data, ev.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
            enet_packet_destroy(ev.packet);
          }
          enet_host_flush(server_);
          while (enet_host_service(client_, &ev, 0) > 0) {
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
            echoed = true;
            enet_packet_destroy(ev.packet);
          }
          enet_host_flush(client_);
          std::this_thread::yield();
        },
        [&] { return echoed; });
  }

 private:
  ENetHost* server_ = nullptr;
  ENetHost* client_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::vector<uint8_t> message_ = std::vector<uint8_t>(kMessageSize, 7);
  bool ok_ = false;
};

long ContextSwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class Raw>
void AgainstRaw(benchmark::State& state, Kind kind, bool clientThread = false) {
  Setup layer(kind, clientThread);
  Raw raw;
  if (!layer.ok() || !raw.ok()) {
    state.SkipWithError("could not connect");
    return;
  }
  // A few rounds of each, so the clock's own cost stays small beside them.
  constexpr int kRounds = 8;
  double layerTime = 0, rawTime = 0;
  long layerSwitches = 0, rawSwitches = 0;
  const long framesBefore = layer.frames;
  for (auto _ : state) {
    const long s0 = ContextSwitches();
    const auto t0 = Clock::now();
    bool layerOk = true, rawOk = true;
    for (int i = 0; i < kRounds && layerOk; ++i) layerOk = layer.RoundTrip();
    const auto t1 = Clock::now();
    const long s1 = ContextSwitches();
    for (int i = 0; i < kRounds && rawOk; ++i) rawOk = raw.RoundTrip();
    const auto t2 = Clock::now();
    const long s2 = ContextSwitches();
    if (!layerOk || !rawOk) {
      state.SkipWithError(layerOk ? "the baseline lost its echo" : "the layer lost its answer");
      return;
    }
    layerTime += Seconds(t1 - t0);
    rawTime += Seconds(t2 - t1);
    layerSwitches += s1 - s0;
    rawSwitches += s2 - s1;
  }
  const double rounds = static_cast<double>(state.iterations()) * kRounds;
  state.counters["layer_us"] = layerTime / rounds * 1e6;
  state.counters["raw_us"] = rawTime / rounds * 1e6;
  state.counters["ratio"] = layerTime / rawTime;
  state.counters["layer_switches"] = static_cast<double>(layerSwitches) / rounds;
  state.counters["raw_switches"] = static_cast<double>(rawSwitches) / rounds;
  // Frames of both engines a round trip of the layer took.
  state.counters["layer_frames"] = static_cast<double>(layer.frames - framesBefore) / rounds;
}

void BM_AgainstRawSockets(benchmark::State& state) {
  if (state.range(0) == 1) {
    AgainstRaw<RawTlsPair>(state, Kind::Tcp);
    state.SetLabel("tcp+tls vs raw tls");
  } else if (state.range(0) == 3) {
    AgainstRaw<RawTlsPair>(state, Kind::Tcp, true);
    state.SetLabel("tcp+tls, the client's socket work on a thread of its own, vs raw tls");
  } else {
    AgainstRaw<RawEnetPair>(state, Kind::Udp);
    state.SetLabel("udp vs raw enet");
  }
}
BENCHMARK(BM_AgainstRawSockets)->Arg(1)->Arg(3)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
