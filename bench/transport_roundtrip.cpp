// Round trip of a small message and throughput of large ones over the loopback, TCP and UDP
// transports on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"

namespace {

using platform::Transport;

enum class Kind { Loopback, Tcp, Udp };

// The loopback ends meet through the network object they are given, so both ends of a pair must
// get the same one; the TCP and UDP cases ignore it.
std::unique_ptr<Transport> Make(Kind kind, const std::shared_ptr<platform::LoopbackNetwork>& net) {
  switch (kind) {
    case Kind::Loopback: return std::make_unique<platform::LoopbackTransport>(net);
    case Kind::Tcp: return std::make_unique<platform::TcpTransport>();
    case Kind::Udp: return std::make_unique<platform::UdpTransport>();
  }
  return nullptr;
}

// A server and a connected client; the server echoes what it is sent when asked to.
struct Pair {
  // Callbacks are in place before the server starts, so no event is missed. They capture this, so
  // the pair must stay at the address where it was built.
  explicit Pair(Kind kind) {
    platform::Debug::SetConsoleOutput(false);
    server = Make(kind, net);
    client = Make(kind, net);
    server->OnServerConnected = [this](platform::ConnectionId id) { this->id = id; };
    server->OnServerDataReceived = [this](platform::ConnectionId id, std::span<const uint8_t> data, int channel) {
      received += data.size();
      if (echo) server->ServerSend(id, data, channel);
    };
    client->OnClientDataReceived = [this](std::span<const uint8_t>, int) { ++echoes; };
    // Port 0 leaves the choice of a free port to the transport, which is why the client asks
    // ServerPort() for the number instead of using a fixed one.
    ok = server->ServerStart(0);
    if (!ok) return;
    client->ClientConnect("127.0.0.1", server->ServerPort());
    // Both ends must have seen the connection: the client can report itself connected before the
    // server's callback has stored an id, and 0 here means none yet.
    ok = PumpUntil([&] { return client->ClientConnected() && id != 0; });
  }

  void Frame() {
    server->ServerEarlyUpdate();
    client->ClientEarlyUpdate();
    server->ServerLateUpdate();
    client->ClientLateUpdate();
  }

  template <class F>
  bool PumpUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before the clock, so one that already holds returns true without
    // running a frame, even past the deadline.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
    }
    return true;
  }

  std::shared_ptr<platform::LoopbackNetwork> net = std::make_shared<platform::LoopbackNetwork>();
  std::unique_ptr<Transport> server, client;
  platform::ConnectionId id = 0;
  // Counts bytes while echoes counts messages; neither is reset, so the benchmarks wait for a
  // target above the current value.
  std::size_t received = 0;
  std::size_t echoes = 0;
  bool echo = true;
  bool ok = false;
};

void BM_RoundTrip(benchmark::State& state, Kind kind) {
  Pair pair(kind);
  if (!pair.ok) {
    state.SkipWithError("could not connect");
    return;
  }
  const std::vector<uint8_t> message(32, 7);
  for (auto _ : state) {
    // One message is in flight at a time: with 5 echoes counted, the loop sends once and pumps
    // until the sixth arrives.
    const std::size_t want = pair.echoes + 1;
    pair.client->ClientSend(message, platform::Channels::Reliable);
    if (!pair.PumpUntil([&] { return pair.echoes >= want; })) {
      state.SkipWithError("echo lost");
      return;
    }
  }
}

void BM_Throughput(benchmark::State& state, Kind kind) {
  Pair pair(kind);
  if (!pair.ok) {
    state.SkipWithError("could not connect");
    return;
  }
  // Without echoes only the client-to-server direction carries payload, which matches the bytes
  // reported at the end.
  pair.echo = false;
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  const std::vector<uint8_t> message(size, 1);
  constexpr int kBatch = 8;
  for (auto _ : state) {
    // With 64 << 10 the message is 65,536 bytes, so a batch of 8 waits for 524,288 more bytes.
    const std::size_t want = pair.received + size * kBatch;
    for (int i = 0; i < kBatch; ++i) pair.client->ClientSend(message, platform::Channels::Reliable);
    if (!pair.PumpUntil([&] { return pair.received >= want; })) {
      state.SkipWithError("data lost");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBatch * static_cast<int64_t>(size));
}

BENCHMARK_CAPTURE(BM_RoundTrip, Loopback, Kind::Loopback);
// Wall time is used for the socket transports because the library's default, the main thread's CPU
// time, leaves out time spent waiting or on other threads.
BENCHMARK_CAPTURE(BM_RoundTrip, Tcp, Kind::Tcp)->UseRealTime();
BENCHMARK_CAPTURE(BM_RoundTrip, Udp, Kind::Udp)->UseRealTime();
BENCHMARK_CAPTURE(BM_Throughput, Loopback, Kind::Loopback)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_Throughput, Tcp, Kind::Tcp)->Arg(64 << 10)->Arg(1 << 20)->UseRealTime();
BENCHMARK_CAPTURE(BM_Throughput, Udp, Kind::Udp)->Arg(64 << 10)->Arg(1 << 20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
