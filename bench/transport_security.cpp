// What encryption costs on the TCP and UDP transports over 127.0.0.1: each benchmark runs a plaintext
// pair and an encrypted pair side by side, iteration by iteration, and reports both and their ratio
// ("ratio": the encrypted pair's time over the plaintext pair's, so 1.3 means 30% slower).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"

namespace {

using platform::Transport;
using Clock = std::chrono::steady_clock;

// Times the same step of traffic on two server and client pairs in one process, one with plaintext
// set and one without. Compare connects both pairs before its timed loop, steps them in turn and
// sums the seconds for each, which the two benchmarks turn into counters. In a Pair, handlers
// count the bytes and echoes that arrive, while PumpUntil updates both ends until a count reaches
// the target set before the send. Round trips need the echo on; throughput turns it off, so only
// one direction is loaded.
enum class Kind { Tcp, Udp };

// The development pair of the encrypted pairs lives in a folder of the run's own.
struct TemporaryFolder {
  // The process id keeps two runs on one machine from sharing, and then deleting, the same folder.
  std::string path =
      (std::filesystem::temp_directory_path() / ("transport-security-bench-" + std::to_string(getpid()))).string();
  // With the error_code overload a failed removal is ignored rather than thrown; a filesystem
  // exception leaving a destructor would end the program.
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The static is built on the first call and destroyed at program exit, so it outlasts the pairs,
// which are locals of Compare.
const std::string& KeyFolder() {
  static TemporaryFolder folder;
  return folder.path;
}

// A server and one connected client; the server echoes when asked to.
class Pair {
 public:
  // The handlers capture `this`, so a Pair has to stay where it was built: a moved one would still
  // count into the old object. A failed start or connection leaves ok_ false, which the caller
  // must check before any traffic.
  Pair(Kind kind, bool encrypted) {
    platform::Debug::SetConsoleOutput(false);
    platform::TransportOptions o;
    o.security.plaintext = !encrypted;
    o.security.developmentKeyFolder = KeyFolder();
    auto make = [&]() -> std::unique_ptr<Transport> {
      if (kind == Kind::Tcp) return std::make_unique<platform::TcpTransport>(o);
      return std::make_unique<platform::UdpTransport>(o);
    };
    server_ = make();
    client_ = make();
    server_->OnServerConnected = [this](platform::ConnectionId id) { id_ = id; };
    server_->OnServerDataReceived = [this](platform::ConnectionId id, std::span<const uint8_t> data, int channel) {
      received_ += data.size();
      if (echo) server_->ServerSend(id, data, channel);
    };
    client_->OnClientDataReceived = [this](std::span<const uint8_t>, int) { ++echoes_; };
    // Port 0 lets the system choose a free port, so the client has to ask ServerPort for the real
    // one after the start.
    if (!server_->ServerStart(0)) return;
    client_->ClientConnect("127.0.0.1", server_->ServerPort());
    // Both ends must agree: the client reports connected and the server's handler has stored an
    // id, with 0 standing for none yet.
    ok_ = PumpUntil([&] { return client_->ClientConnected() && id_ != 0; });
  }

  bool ok() const { return ok_; }
  bool echo = true;

  // Needs `echo` on; without it the count never rises and the wait gives up after 30 seconds.
  bool RoundTrip(const std::vector<uint8_t>& message) {
    const std::size_t want = echoes_ + 1;
    client_->ClientSend(message, platform::Channels::Reliable);
    return PumpUntil([&] { return echoes_ >= want; });
  }

  // Waits on bytes rather than messages: 8 messages of 65,536 bytes raise the target by 524,288,
  // however many callbacks deliver them.
  bool Stream(const std::vector<uint8_t>& message, int count) {
    const std::size_t want = received_ + message.size() * static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) client_->ClientSend(message, platform::Channels::Reliable);
    return PumpUntil([&] { return received_ >= want; });
  }

 private:
  // Spins without sleeping, as a sleep would be counted in the measured time. `done` is tested
  // before the deadline, so a target already met succeeds at once.
  template <class F>
  bool PumpUntil(F done) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      server_->ServerEarlyUpdate();
      client_->ClientEarlyUpdate();
      server_->ServerLateUpdate();
      client_->ClientLateUpdate();
    }
    return true;
  }

  std::unique_ptr<Transport> server_, client_;
  platform::ConnectionId id_ = 0;
  std::size_t received_ = 0;
  std::size_t echoes_ = 0;
  bool ok_ = false;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs `step` on the plaintext then the encrypted pair each iteration; answers the two totals.
template <class Step>
bool Compare(benchmark::State& state, Kind kind, bool echo, Step step, double& plain, double& encrypted) {
  Pair plainPair(kind, false), encryptedPair(kind, true);
  if (!plainPair.ok() || !encryptedPair.ok()) {
    state.SkipWithError("could not connect");
    return false;
  }
  plainPair.echo = encryptedPair.echo = echo;
  plain = encrypted = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The shared reading t1 ends one span and starts the next; both results are checked only after
    // t2, outside the timed spans.
    const bool a = step(plainPair);
    const auto t1 = Clock::now();
    const bool b = step(encryptedPair);
    const auto t2 = Clock::now();
    if (!a || !b) {
      state.SkipWithError("traffic lost");
      return false;
    }
    plain += Seconds(t1 - t0);
    encrypted += Seconds(t2 - t1);
  }
  // With no iterations the callers return early, before they divide by the count or by the
  // plaintext time.
  return state.iterations() > 0;
}

void BM_RoundTrip(benchmark::State& state, Kind kind) {
  const std::vector<uint8_t> message(static_cast<std::size_t>(state.range(0)), 7);
  double plain = 0, encrypted = 0;
  if (!Compare(
          state, kind, true, [&](Pair& p) { return p.RoundTrip(message); }, plain, encrypted))
    return;
  const double n = static_cast<double>(state.iterations());
  // Seconds to microseconds per round trip: 0.5 s over 10,000 iterations gives 50.
  state.counters["plain_us"] = plain / n * 1e6;
  state.counters["encrypted_us"] = encrypted / n * 1e6;
  state.counters["ratio"] = encrypted / plain;
}

void BM_Throughput(benchmark::State& state, Kind kind) {
  const std::vector<uint8_t> message(static_cast<std::size_t>(state.range(0)), 1);
  constexpr int kBatch = 8;
  double plain = 0, encrypted = 0;
  if (!Compare(
          state, kind, false, [&](Pair& p) { return p.Stream(message, kBatch); }, plain, encrypted))
    return;
  const double bytes = static_cast<double>(state.iterations()) * kBatch * static_cast<double>(message.size());
  // Megabytes here are 10^6 bytes, counted one way only.
  state.counters["plain_MBps"] = bytes / plain / 1e6;
  state.counters["encrypted_MBps"] = bytes / encrypted / 1e6;
  state.counters["ratio"] = encrypted / plain;
}

// 32 bytes: a movement update; 320: a login with its password.
BENCHMARK_CAPTURE(BM_RoundTrip, Tcp, Kind::Tcp)->Arg(32)->Arg(320)->UseRealTime();
// Wall time decides how many iterations run, so time spent waiting for packets counts as well as
// CPU time.
BENCHMARK_CAPTURE(BM_RoundTrip, Udp, Kind::Udp)->Arg(32)->Arg(320)->UseRealTime();
BENCHMARK_CAPTURE(BM_Throughput, Tcp, Kind::Tcp)->Arg(64 << 10)->Arg(1 << 20)->UseRealTime();
BENCHMARK_CAPTURE(BM_Throughput, Udp, Kind::Udp)->Arg(64 << 10)->Arg(1 << 20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
