// Server load from batch clients: N end-to-end batch clients (the same scene, bootstrap and session
// journey as `game-client -e2eAutoLogin`) against one real game-server process over TLS on
// 127.0.0.1. Each bot logs in through the login view (registering its account), runs the login
// initialisation, walks when the player object can, and stays logged in until every bot is in.
// Reported against N: the join time (login request to accepted login, the first run's registration
// included) and the ready time (to the end of the login initialisation), p50 and p99; the CPU the
// server's frame loop spends per frame and its resident memory while all bots are in, beside the
// same server idle before the first bot (the baseline of the same run).
//
//   bench_bot_load [-clients=10,100,500] [-server=<game-server>] [-threads=4] [-holdSeconds=10]
//
// The server runs on a fresh data folder with GAME_PASSWORD_HASH_ITERATIONS=1000 (the default
// 210000 rounds would measure PBKDF2, not the server), GAME_MAX_PENDING_LOGINS above the bots' ramp,
// and GAME_MAX_ACCOUNTS_PER_ADDRESS and GAME_MAX_ADDRESS_LOGIN_FAILURES above N (every bot comes
// from 127.0.0.1 and its first login finds no account). Everything stays on loopback; every wait
// is bounded.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/common/AppCommon.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/transport/TcpTransport.h"
#include "server/services/GameLogicBehavior.h"
#include "tools/e2e/BatchClientScene.h"
#include "tools/e2e/BatchSessionJourney.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Journey = Corvane::Testing::BatchSessionJourney;

constexpr int kRampInFlight = 32;  // logins under way at once, below the server's pending limit
constexpr double kJoinLimitSeconds = 240;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::string Arg(int argc, char** argv, const std::string& prefix, const std::string& fallback) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
  return fallback;
}

uint16_t FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  uint16_t port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

// ---- the server process

struct ServerSample {
  double cpuSeconds = 0;  // user and system time so far
  double rssMiB = 0;
};

class ServerProcess {
 public:
  ServerProcess(const std::string& exe, const fs::path& folder, uint16_t port) : log_(folder / "server.log") {
    fs::create_directories(folder / "data");
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::setenv("GAME_DATA_DIR", (folder / "data").c_str(), 1);
      ::setenv("GAME_PASSWORD_HASH_ITERATIONS", "1000", 1);
      ::setenv("GAME_MAX_PENDING_LOGINS", "256", 1);
      // Every bot comes from 127.0.0.1, which the server would otherwise let make five accounts.
      ::setenv("GAME_MAX_ACCOUNTS_PER_ADDRESS", "100000", 1);
      // Each bot's first login finds no account, which counts as a failure of the address.
      ::setenv("GAME_MAX_ADDRESS_LOGIN_FAILURES", "100000", 1);
      const std::string portArg = "-port=" + std::to_string(port);
      ::execl(exe.c_str(), exe.c_str(), portArg.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~ServerProcess() { Stop(); }

  bool WaitListening(double limitSeconds) const {
    const auto start = Clock::now();
    while (Seconds(start) < limitSeconds) {
      std::ifstream in(log_);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("Listening on port") != std::string::npos) return true;
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The main thread's time on the CPU (nanoseconds, /proc/<pid>/schedstat): the frame loop's own
  // work, without the transport threads and without the sleep between frames.
  ServerSample Sample() const {
    ServerSample s;
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    double ns = 0;
    if (schedstat >> ns) s.cpuSeconds = ns / 1e9;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) s.rssMiB = std::atof(line.c_str() + 6) / 1024.0;
    return s;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) != pid_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  fs::path log_;
  pid_t pid_ = -1;
};

// Mean main-thread CPU milliseconds per server frame (60 a second) over `seconds`, and the memory
// at the end.
struct ServerLoad {
  double cpuMsPerFrame = 0;
  double rssMiB = 0;
};

ServerLoad Measure(const ServerProcess& server, double seconds) {
  const ServerSample before = server.Sample();
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const ServerSample after = server.Sample();
  const double frames = Seconds(start) * 60.0;
  return {(after.cpuSeconds - before.cpuSeconds) * 1000.0 / frames, after.rssMiB};
}

// ---- the bots

struct Bot {
  std::unique_ptr<platform::Engine> engine;
  Journey* journey = nullptr;
};

struct Shared {
  std::atomic<int> inFlight{0};
  std::atomic<int> started{0};
  std::atomic<int> settled{0};  // joined or failed
  std::atomic<bool> release{false};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<double> joinSeconds;
  std::vector<double> readySeconds;
  int failed = 0;
  std::string firstFailure;
};

// One thread's bots, ticked in turn at about 60 frames a second.
void RunBots(int first, int count, uint16_t port, const fs::path& folder, Shared& shared) {
  std::vector<Bot> bots;
  bots.reserve(static_cast<std::size_t>(count));
  std::vector<bool> counted(static_cast<std::size_t>(count), false);
  auto last = Clock::now();
  while (!shared.stop) {
    // Ramp: a new bot while few logins are under way.
    if (static_cast<int>(bots.size()) < count && shared.inFlight < kRampInFlight) {
      const int index = first + static_cast<int>(bots.size());
      Bot bot;
      bot.engine = std::make_unique<platform::Engine>(platform::EngineOptions{"bot", false, 60});
      platform::EngineScope scope(*bot.engine);
      bot.engine->SetBatchMode(true);
      platform::Environment& env = bot.engine->environment();
      env.SetCommandLineArgs(std::vector<std::string>{"bot", "-e2eAutoLogin", "-username=bot_" + std::to_string(index),
                                                      "-password=bot-load-password"});
      env.SetPersistentDataPath((folder / "bots" / std::to_string(index)).string());
      env.SetVariable("ENCRYPTION_PASSWORD", "bot-load-settings");
      Corvane::Testing::BatchClientOptions options;
      // The bots trust the development key the server made in its data folder.
      platform::TransportOptions transport;
      transport.security.developmentKeyFolder = (folder / "data" / "transport-security").string();
      options.transport = std::make_shared<platform::TcpTransport>(transport);
      options.playerTemplate = app::PlayerTemplate();
      options.spawnTemplates = {GameLogicBehavior::Template()};
      options.port = port;
      options.timeLimit = kJoinLimitSeconds;
      bot.journey = Corvane::Testing::BuildBatchClientScene(options).journey;
      if (bot.journey) {
        bot.journey->quitWhenDone = false;
        bot.journey->holdBeforeLogout = true;
      }
      ++shared.inFlight;
      ++shared.started;
      bots.push_back(std::move(bot));
    }
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    for (std::size_t i = 0; i < bots.size(); ++i) {
      Bot& bot = bots[i];
      bot.engine->Tick(dt);
      Journey* journey = bot.journey;
      if (!journey || counted[i]) continue;
      // Settled once the login initialisation has ended, or the session failed.
      const bool joined = journey->ReadySeconds() >= 0;
      if (!joined && !journey->Finished()) continue;
      counted[i] = true;
      --shared.inFlight;
      ++shared.settled;
      std::lock_guard<std::mutex> lock(shared.mutex);
      if (joined) {
        shared.joinSeconds.push_back(journey->JoinSeconds());
        shared.readySeconds.push_back(journey->ReadySeconds());
      } else {
        ++shared.failed;
        if (shared.firstFailure.empty()) shared.firstFailure = journey->Summary();
      }
    }
    if (shared.release)
      for (Bot& bot : bots)
        if (bot.journey) bot.journey->ReleaseLogout();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  for (Bot& bot : bots) {
    platform::EngineScope scope(*bot.engine);
    bot.engine->Shutdown();
  }
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

struct Row {
  int clients = 0, joined = 0, failed = 0;
  double p50 = 0, p99 = 0, readyP50 = 0, readyP99 = 0;
  ServerLoad idle, loaded;
};

bool RunLoad(const std::string& serverExe, int clients, int threads, double holdSeconds, Row& row) {
  const fs::path folder =
      fs::temp_directory_path() / ("bot_load_" + std::to_string(::getpid()) + "_" + std::to_string(clients));
  fs::remove_all(folder);
  const uint16_t port = FreePort();
  ServerProcess server(serverExe, folder, port);
  if (!server.WaitListening(30)) {
    std::fprintf(stderr, "the server did not start; see %s\n", (folder / "server.log").c_str());
    return false;
  }
  row.clients = clients;
  row.idle = Measure(server, holdSeconds);

  Shared shared;
  std::vector<std::thread> workers;
  const int perThread = (clients + threads - 1) / threads;
  for (int t = 0, first = 0; t < threads && first < clients; ++t, first += perThread)
    workers.emplace_back(RunBots, first, std::min(perThread, clients - first), port, folder, std::ref(shared));
  const auto start = Clock::now();
  while (shared.settled < clients && Seconds(start) < kJoinLimitSeconds + 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  row.loaded = Measure(server, holdSeconds);
  shared.release = true;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  shared.stop = true;
  for (std::thread& w : workers) w.join();
  server.Stop();

  row.joined = static_cast<int>(shared.joinSeconds.size());
  row.failed = clients - row.joined;
  row.p50 = Percentile(shared.joinSeconds, 0.50) * 1000;
  row.p99 = Percentile(shared.joinSeconds, 0.99) * 1000;
  row.readyP50 = Percentile(shared.readySeconds, 0.50);
  row.readyP99 = Percentile(shared.readySeconds, 0.99);
  if (!shared.firstFailure.empty()) std::fprintf(stderr, "first failed bot:\n%s", shared.firstFailure.c_str());
  fs::remove_all(folder);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::InitWire();
  platform::Debug::SetConsoleOutput(false);
  const fs::path self = fs::canonical("/proc/self/exe").parent_path();
  const std::string serverExe = Arg(argc, argv, "-server=", (self.parent_path() / "apps" / "game-server").string());
  const int threads = std::max(1, std::atoi(Arg(argc, argv, "-threads=", "4").c_str()));
  const double holdSeconds = std::max(1.0, std::atof(Arg(argc, argv, "-holdSeconds=", "10").c_str()));
  std::vector<int> counts;
  std::stringstream list(Arg(argc, argv, "-clients=", "10,100,500"));
  for (std::string item; std::getline(list, item, ',');)
    if (const int n = std::atoi(item.c_str()); n > 0) counts.push_back(n);

  std::printf("%8s %8s %8s %12s %12s %12s %12s %22s %22s\n", "clients", "joined", "failed", "join p50 ms",
              "join p99 ms", "ready p50 s", "ready p99 s", "server ms/frame idle>N", "server MiB idle>N");
  int code = 0;
  for (int n : counts) {
    Row row;
    if (!RunLoad(serverExe, n, threads, holdSeconds, row)) return 1;
    std::printf("%8d %8d %8d %12.1f %12.1f %12.1f %12.1f %10.3f > %-9.3f %10.1f > %-9.1f\n", row.clients, row.joined,
                row.failed, row.p50, row.p99, row.readyP50, row.readyP99, row.idle.cpuMsPerFrame,
                row.loaded.cpuMsPerFrame, row.idle.rssMiB, row.loaded.rssMiB);
    std::fflush(stdout);
    if (row.failed > 0) code = 1;
  }
  return code;
}
