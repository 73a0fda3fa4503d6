// Server load from batch clients: N end-to-end batch clients (the same scene, bootstrap and session
// journey as `game-client -e2eAutoLogin`) against one real game-server process over TLS on
// 127.0.0.1. Each bot logs in through the login view (registering its account), runs the login
// initialisation, walks, then keeps walking (first away from the start along a heading of its own,
// so the crowd spreads over the land, then round small squares) until every bot is in and the
// load has been measured.
//
// Reported against N, each beside the same server idle before the first bot (the baseline of the
// same run): the join time (login request to accepted login, the first run's registration
// included) and the ready time (to the end of the login initialisation), p50 and p99; the server's
// frame time (mean, p99 and longest) and what the frame costs per player over the idle frame; the
// time its main thread spends on the CPU per frame, mean and p99; the server's resident memory and
// the bytes it holds per player over the idle server, and whose allocator holds them; and beside
// them the bots' own cost, this process's CPU (every thread) per server frame. The frame figures
// are the server's own, from its frame log: each window is one whole period of that log
// (-holdSeconds long), so its p99 is the p99 of that window's frames.
//
//   bench_bot_load [-clients=50,500,2000] [-server=<game-server>] [-threads=4] [-holdSeconds=10]
//                  [-hashRounds=<n>] [-fullScene=0] [-spreadSeconds=18] [-botNice=10] [-stores=file]
//                  [-serverCores=<list>] [-botCores=<list>] [-databaseCores=<list>] [-rounds=1]
//                  [-unreliableBacklogKiB=<n>]
//
// -stores=file,postgres runs each N on each store in turn, the file store first: "postgres" gives
// the server a new database (GAME_DATABASE_URL) on a throwaway PostgreSQL cluster of this run,
// which syncs its commits as a deployment's does. The file store's row is then the baseline of the
// database's. -rounds=R runs each N R times over, the stores' order turned round every other round
// (file, postgres, postgres, file, ...), so that a machine whose load drifts in the run weighs on
// both alike; each N then ends with the ratios of every other store's figures to the first's: the
// frame's wall time and the main thread's CPU per frame, mean and p99, round by round and over
// all rounds.
//
// Each row gives what the bots' connections held of messages their bots had not taken yet when the
// crowd was sampled, and the late unreliable messages they had dropped: a bot that falls behind
// keeps every reliable message and the newest positions (TransportOptions::unreliableBacklogLimit),
// as a client would, so this process stays bounded on a loaded machine. -unreliableBacklogKiB sets
// that limit (0 keeps every message: the bots' memory then grows with what they fall behind).
//
// Each row also gives where the server's main thread spent the window's time besides its CPU, as
// the kernel counts it: runnable but waiting for a core (run queue), and asleep or blocked (its
// frame pacing, a lock, a socket), with its switches away per frame, voluntary and not.
//
// -serverCores, -botCores and -databaseCores (CPU lists such as 0-3,8) pin the server's process,
// this process (the bots) and the database's processes to cores of their own, so that on a machine
// the bots oversubscribe neither store's server competes with them or with the database for a
// core. Unset, each runs where the kernel puts it.
//
// The bots' threads run at the nice value -botNice (0: level with the server, which keeps its own):
// they stand in for clients on other machines, and level with the server their thousands of socket
// threads, woken by each of its frames, take its cores in the moments its frame needs them.
//
// The bots spread over one disc whatever their number: the last walks out for `spreadSeconds` of
// game time (about 2.4 units a second). Much more than 18 takes them to the walls of the start land
// (120 units across), where they pile up. Each row gives how far the bots spread and how many each
// has in sight by the server's grid: a crowd's cost grows with the pairs in sight.
//
// The bots read one copy of the static data tables together, and by default build neither the game
// windows nor the other players' objects (the batch scene's lean form: it sends the server what the
// whole scene sends, and a bot never looks at another); -fullScene=1 gives each bot every window
// and a copy of each player in its sight.
//
// The server runs on a fresh data folder with its default settings (the password hash rounds
// included, unless -hashRounds says otherwise), GAME_MAX_PENDING_LOGINS above the bots' ramp,
// GAME_MAX_PLAYERS at N or more, and GAME_MAX_ACCOUNTS_PER_ADDRESS and
// GAME_MAX_ADDRESS_LOGIN_FAILURES above N (every bot comes from 127.0.0.1 and its first login finds
// no account). Everything stays on loopback; every wait is bounded. A bot costs this process 2 to
// 3 MiB (with -fullScene=1 some 13 more, and about 30 KiB for each player in its sight): the ramp
// waits while the machine's available memory is below a reserve (other programs' peaks pass), and
// stops, failing the run, when it stays there. Each row that misses bots says why: never started
// for memory, still logging in at the time limit, or failed (by the step that failed).
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "data/static/SharedDataTables.h"
#include "data/testing/PostgresTestCluster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/FramePeriod.h"
#include "platform/transport/TcpTransport.h"
#include "server/services/GameLogicBehavior.h"
#include "tools/e2e/BatchClientScene.h"
#include "tools/e2e/BatchSessionJourney.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Journey = Corvane::Testing::BatchSessionJourney;

constexpr int kRampInFlight = 32;          // logins under way at once, below the server's pending limit
constexpr double kJoinLimitSeconds = 600;  // per bot, from its start
// The ramp waits while the machine has less memory available than this, and gives up after
// kMemoryWaitSeconds of it.
constexpr double kMemoryReserveMiB = 2048;
constexpr double kMemoryWaitSeconds = 120;
// Bots walk away from the start for up to this long (game seconds) by default.
constexpr float kSpreadSeconds = 18;
// The server's default interest grid: cells of half its 30-unit visibility range, each seeing its
// own and the eight around it.
constexpr float kSightCell = 15;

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

// A value in kB of a "/proc" status-style file, in MiB; 0 when missing.
double ProcMiB(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
  return 0;
}

double AvailableMiB() { return ProcMiB("/proc/meminfo", "MemAvailable:"); }
// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string LoadAverages() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  in >> one >> five >> fifteen;
  char text[64];
  std::snprintf(text, sizeof(text), "%.2f %.2f %.2f", one, five, fifteen);
  return text;
}
double OwnRssMiB() { return ProcMiB("/proc/self/status", "VmRSS:"); }
// This process's time on the CPU so far, every thread's: what the bots cost.
double OwnCpuSeconds() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A CPU list such as "0-3,8"; empty when it names none or reads wrong.
std::optional<cpu_set_t> CpuList(const std::string& text) {
  if (text.empty()) return std::nullopt;
  cpu_set_t set;
  CPU_ZERO(&set);
  std::stringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    int first = -1, last = -1;
    char tail = 0;
    const int read = std::sscanf(item.c_str(), "%d-%d%c", &first, &last, &tail);
    if (read == 1) last = first;
    if ((read != 1 && read != 2) || first < 0 || last < first || last >= CPU_SETSIZE) return std::nullopt;
    for (int cpu = first; cpu <= last; ++cpu) CPU_SET(cpu, &set);
  }
  return set;
}

// The thread `tid` of process `pid` as the kernel's scheduler counts it.
struct ThreadSched {
  double runSeconds = 0, queueSeconds = 0;  // on a core; runnable, waiting for one
  long voluntary = 0, involuntary = 0;      // switches away: it slept or blocked; a core was taken from it
};
ThreadSched ReadSched(pid_t pid) {
  ThreadSched sched;
  const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/";
  std::ifstream stat(task + "schedstat");
  unsigned long long run = 0, queue = 0;
  if (stat >> run >> queue)
    sched.runSeconds = static_cast<double>(run) / 1e9, sched.queueSeconds = static_cast<double>(queue) / 1e9;
  std::ifstream status(task + "status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sched.voluntary = std::atol(line.c_str() + 24);
    if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) sched.involuntary = std::atol(line.c_str() + 27);
  }
  return sched;
}

// ---- the server process

class ServerProcess {
 public:
  // `databaseUrl`: the store's database; empty: the file store of the folder.
  // `periodSeconds`: the period of its frame log.
  ServerProcess(const std::string& exe, const fs::path& folder, uint16_t port, const std::string& hashRounds,
                int players, const std::string& databaseUrl, double periodSeconds,
                const std::optional<cpu_set_t>& cores)
      : log_(folder / "server.log") {
    fs::create_directories(folder / "data");
    pid_ = ::fork();
    if (pid_ == 0) {
      // A bench that dies takes its server along.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (cores) ::sched_setaffinity(0, sizeof(*cores), &*cores);
      const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::setenv("GAME_DATA_DIR", (folder / "data").c_str(), 1);
      if (databaseUrl.empty())
        ::unsetenv("GAME_DATABASE_URL");
      else
        ::setenv("GAME_DATABASE_URL", databaseUrl.c_str(), 1);
      if (!hashRounds.empty()) ::setenv("GAME_PASSWORD_HASH_ITERATIONS", hashRounds.c_str(), 1);
      ::setenv("GAME_MAX_PENDING_LOGINS", "256", 1);
      // Every bot comes from 127.0.0.1, which the server would otherwise let make five accounts.
      ::setenv("GAME_MAX_ACCOUNTS_PER_ADDRESS", "100000", 1);
      // Each bot's first login finds no account, which counts as a failure of the address.
      ::setenv("GAME_MAX_ADDRESS_LOGIN_FAILURES", "100000", 1);
      // The server takes 1024 players by default.
      ::setenv("GAME_MAX_PLAYERS", std::to_string(std::max(1024, players)).c_str(), 1);
      const std::string portArg = "-port=" + std::to_string(port);
      const std::string statsArg = "-frameStats=" + std::to_string(periodSeconds);
      ::execl(exe.c_str(), exe.c_str(), portArg.c_str(), statsArg.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~ServerProcess() { Stop(); }

  bool WaitListening(double limitSeconds) const {
    const auto start = Clock::now();
    while (Seconds(start) < limitSeconds) {
      if (LogText().find("Listening on port") != std::string::npos) return true;
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  ThreadSched MainThread() const { return ReadSched(pid_); }
  double RssMiB() const { return ProcMiB("/proc/" + std::to_string(pid_) + "/status", "VmRSS:"); }
  // Whose heap the server runs on, read from the libraries it has mapped: its memory figures
  // depend on it.
  std::string Heap() const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.find("libjemalloc") != std::string::npos) return "jemalloc";
    return "the C library's allocator";
  }
  std::size_t LogSize() const {
    std::error_code ec;
    const auto size = fs::file_size(log_, ec);
    return ec ? 0 : static_cast<std::size_t>(size);
  }
  // The first whole frame log line written from log offset `from` on, read as it appears (within
  // `limitSeconds`), and the offset past it.
  std::optional<platform::FramePeriodSummary> NextPeriod(std::size_t& from, double limitSeconds) const {
    const auto start = Clock::now();
    std::string pending;
    while (Seconds(start) < limitSeconds) {
      std::ifstream in(log_);
      in.seekg(static_cast<std::streamoff>(from));
      for (std::string line; std::getline(in, line);) {
        if (in.eof()) break;  // not a whole line yet
        from += line.size() + 1;
        if (const auto at = line.find("] Frames "); at != std::string::npos)
          if (auto period = platform::ParseFramePeriod(std::string_view(line).substr(at + 2))) return period;
      }
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
  // The warnings and errors it logged once listening, alike ones counted together (their numbers
  // masked): its side of why connections closed.
  std::map<std::string, int> Complaints() const {
    std::map<std::string, int> kinds;
    std::istringstream lines(LogText());
    bool listening = false;
    for (std::string line; std::getline(lines, line);) {
      if (!listening) {
        listening = line.find("Listening on port") != std::string::npos;
        continue;
      }
      const auto at = std::min(line.find("Warning: "), line.find("Error: "));
      if (at == std::string::npos) continue;
      std::string kind;
      for (std::size_t i = at; i < line.size() && kind.size() < 160; ++i)
        if (std::isdigit(static_cast<unsigned char>(line[i])) == 0)
          kind += line[i];
        else if (kind.empty() || kind.back() != '#')
          kind += '#';
      ++kinds[kind];
    }
    return kinds;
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
  std::string LogText() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path log_;
  pid_t pid_ = -1;
};

// The server over one period of its frame log: its frames in real time and on the main thread's
// CPU, its memory at the end; beside it what this process (the bots) spent on the CPU per frame.
struct ServerLoad {
  platform::FramePeriodSummary frames;
  // The main thread over the window, per frame: waiting for a core, asleep or blocked (the rest of
  // the window's time off its CPU), and its switches away.
  double queueMsPerFrame = 0, sleepMsPerFrame = 0, voluntaryPerFrame = 0, involuntaryPerFrame = 0;
  double botsCpuMsPerFrame = 0;
  double rssMiB = 0;
};

// The next whole period: from the end of the next line the server writes to the end of the one
// after it. False when the server wrote none in time.
bool Measure(const ServerProcess& server, double periodSeconds, ServerLoad& load) {
  std::size_t at = server.LogSize();
  if (!server.NextPeriod(at, periodSeconds + 10)) return false;
  const double botsBefore = OwnCpuSeconds();
  const ThreadSched mainBefore = server.MainThread();
  const auto period = server.NextPeriod(at, periodSeconds + 10);
  const ThreadSched mainAfter = server.MainThread();
  const double botsAfter = OwnCpuSeconds();
  if (!period) return false;
  load.frames = *period;
  const double frames = static_cast<double>(std::max<uint64_t>(1, period->frames));
  const double run = mainAfter.runSeconds - mainBefore.runSeconds;
  const double queue = mainAfter.queueSeconds - mainBefore.queueSeconds;
  load.queueMsPerFrame = queue * 1000.0 / frames;
  load.sleepMsPerFrame = std::max(0.0, period->seconds - run - queue) * 1000.0 / frames;
  load.voluntaryPerFrame = static_cast<double>(mainAfter.voluntary - mainBefore.voluntary) / frames;
  load.involuntaryPerFrame = static_cast<double>(mainAfter.involuntary - mainBefore.involuntary) / frames;
  load.botsCpuMsPerFrame =
      (botsAfter - botsBefore) * 1000.0 / static_cast<double>(std::max<uint64_t>(1, period->frames));
  load.rssMiB = server.RssMiB();
  return true;
}

// ---- the bots

struct Bot {
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<platform::TcpTransport> transport;
  Journey* journey = nullptr;
};

// What the bots' connections held of received messages the bots had not taken yet, and the late
// unreliable ones they had dropped, when their positions were sampled.
struct Backlog {
  double heldMiB = 0, mostHeldKiB = 0;
  std::size_t droppedMessages = 0;
  double droppedMiB = 0;
};

struct Shared {
  std::atomic<int> inFlight{0};
  std::atomic<int> started{0};
  std::atomic<int> settled{0};  // joined or failed
  std::atomic<bool> release{false};
  std::atomic<bool> stop{false};
  std::atomic<bool> outOfMemory{false};
  std::atomic<bool> waitedForMemory{false};
  bool fullScene = false;
  int botNice = 0;
  float roamOutSeconds = kSpreadSeconds;  // the longest walk-out
  std::size_t unreliableBacklogLimit = platform::TransportOptions{}.unreliableBacklogLimit;
  // Asked of every thread once: where the server has its bots.
  std::atomic<bool> samplePositions{false};
  std::atomic<int> sampledThreads{0};
  std::vector<platform::Vector2> positions;
  Backlog backlog;
  // The bots' static data, parsed once for all of them.
  std::shared_ptr<KDR::DataModels::BaseModels::SharedDataTables> dataTables =
      std::make_shared<KDR::DataModels::BaseModels::SharedDataTables>();
  std::mutex mutex;
  std::vector<double> joinSeconds;
  std::vector<double> readySeconds;
  int failed = 0;
  std::string firstFailure;
  // The failed bots by the step that failed and what it said.
  std::map<std::string, int> failures;
};

// What ended a failed session: its first failed step and what that said.
std::string FailureOf(const Journey& journey) {
  for (const Journey::Step& step : journey.Steps())
    if (step.state == Journey::StepState::Failed) return step.name + ": " + step.detail.substr(0, 160);
  return "no step failed, the session ended";
}

// Where bot `index` walks first: headings a golden angle apart, and times up to `outSeconds` that
// spread the bots evenly over a disc.
void SetRoam(Journey& journey, int index, float outSeconds) {
  constexpr double kGoldenAngle = 2.399963229728653;
  const double spread = std::fmod(index * 0.6180339887498949, 1.0);
  journey.roam = true;
  journey.roamHeading = static_cast<float>(std::fmod(index * kGoldenAngle, 6.283185307179586));
  journey.roamOutSeconds = outSeconds * static_cast<float>(std::sqrt(spread));
  journey.roamLegSeconds = 2;
}

// One thread's bots, ticked in turn at about 60 frames a second.
void RunBots(int first, int count, uint16_t port, const fs::path& folder, Shared& shared) {
  // The bots stand in for clients on other machines: below the server's priority (their socket
  // threads, started here, take it over), they do not take its cores in the moments it needs them.
  if (shared.botNice > 0) setpriority(PRIO_PROCESS, 0, shared.botNice);
  std::vector<Bot> bots;
  bots.reserve(static_cast<std::size_t>(count));
  std::vector<bool> counted(static_cast<std::size_t>(count), false);
  std::vector<bool> loggedIn(static_cast<std::size_t>(count), false);
  bool sampled = false;
  auto last = Clock::now();
  bool lowOnMemory = false;
  Clock::time_point lowOnMemorySince;
  while (!shared.stop) {
    // Ramp: a new bot while few logins are under way and the machine has memory to spare; while it
    // has not, the ramp waits for it a while (another program's peak passes) before it gives up.
    if (static_cast<int>(bots.size()) < count && shared.inFlight < kRampInFlight && !shared.outOfMemory) {
      if (AvailableMiB() < kMemoryReserveMiB) {
        shared.waitedForMemory = true;
        if (!lowOnMemory) {
          lowOnMemory = true;
          lowOnMemorySince = Clock::now();
        } else if (Seconds(lowOnMemorySince) > kMemoryWaitSeconds) {
          shared.outOfMemory = true;
        }
      } else {
        lowOnMemory = false;
        const int index = first + static_cast<int>(bots.size());
        Bot bot;
        bot.engine = std::make_unique<platform::Engine>(platform::EngineOptions{"bot", false, 60});
        platform::EngineScope scope(*bot.engine);
        bot.engine->SetBatchMode(true);
        platform::Environment& env = bot.engine->environment();
        env.SetCommandLineArgs(std::vector<std::string>{
            "bot", "-e2eAutoLogin", "-username=bot_" + std::to_string(index), "-password=bot-load-password"});
        env.SetPersistentDataPath((folder / "bots" / std::to_string(index)).string());
        env.SetVariable("ENCRYPTION_PASSWORD", "bot-load-settings");
        Corvane::Testing::BatchClientOptions options;
        // The bots trust the development key the server made in its data folder. Each bot's socket
        // work has a thread of its own, so the threads that pump the bots do only the clients'
        // frames; those threads sleep as soon as they are idle: a thousand of them spinning would
        // load the machine the server is measured on.
        platform::TransportOptions transport;
        transport.security.developmentKeyFolder = (folder / "data" / "transport-security").string();
        transport.clientIoOnCallerThread = false;
        transport.ioSpinMicroseconds = 0;
        transport.unreliableBacklogLimit = shared.unreliableBacklogLimit;
        bot.transport = std::make_shared<platform::TcpTransport>(transport);
        options.transport = bot.transport;
        options.playerTemplate = app::PlayerTemplate();
        options.spawnTemplates = {GameLogicBehavior::Template()};
        options.port = port;
        options.timeLimit = kJoinLimitSeconds;
        options.dataTables = shared.dataTables;
        options.gameWindows = shared.fullScene;
        options.otherPlayers = shared.fullScene;
        bot.journey = app::ComposeBatchClient(options).journey;
        if (bot.journey) {
          bot.journey->quitWhenDone = false;
          bot.journey->holdBeforeLogout = true;
          bot.journey->walkOnly = true;
          SetRoam(*bot.journey, index, shared.roamOutSeconds);
        }
        ++shared.inFlight;
        ++shared.started;
        bots.push_back(std::move(bot));
      }
    }
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    for (std::size_t i = 0; i < bots.size(); ++i) {
      Bot& bot = bots[i];
      bot.engine->Tick(dt);
      Journey* journey = bot.journey;
      if (!journey || counted[i]) continue;
      // The ramp counts logins under way: a bot leaves it once the server took its login.
      if (!loggedIn[i] && (journey->JoinSeconds() >= 0 || journey->Finished())) {
        loggedIn[i] = true;
        --shared.inFlight;
      }
      // Settled once the login initialisation has ended, or the session failed.
      const bool joined = journey->ReadySeconds() >= 0;
      if (!joined && !journey->Finished()) continue;
      counted[i] = true;
      ++shared.settled;
      std::lock_guard<std::mutex> lock(shared.mutex);
      if (joined) {
        shared.joinSeconds.push_back(journey->JoinSeconds());
        shared.readySeconds.push_back(journey->ReadySeconds());
      } else {
        ++shared.failed;
        ++shared.failures[FailureOf(*journey)];
        if (shared.firstFailure.empty()) shared.firstFailure = journey->Summary();
      }
    }
    if (shared.samplePositions && !sampled) {
      sampled = true;
      std::vector<platform::Vector2> at;
      Backlog backlog;
      for (Bot& bot : bots) {
        platform::EngineScope scope(*bot.engine);
        if (const auto p = bot.journey ? bot.journey->ServerPosition() : std::nullopt) at.push_back(*p);
        const double held = static_cast<double>(bot.transport->ClientReceivedBytesHeld());
        backlog.heldMiB += held / (1024.0 * 1024.0);
        backlog.mostHeldKiB = std::max(backlog.mostHeldKiB, held / 1024.0);
        const auto dropped = bot.transport->ClientUnreliableDropped();
        backlog.droppedMessages += dropped.messages;
        backlog.droppedMiB += static_cast<double>(dropped.bytes) / (1024.0 * 1024.0);
      }
      std::lock_guard<std::mutex> lock(shared.mutex);
      shared.positions.insert(shared.positions.end(), at.begin(), at.end());
      shared.backlog.heldMiB += backlog.heldMiB;
      shared.backlog.mostHeldKiB = std::max(shared.backlog.mostHeldKiB, backlog.mostHeldKiB);
      shared.backlog.droppedMessages += backlog.droppedMessages;
      shared.backlog.droppedMiB += backlog.droppedMiB;
      ++shared.sampledThreads;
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

// How the bots stand: the radius round their centre that holds nine in ten of them, and how many
// others each has in sight by the interest grid.
struct Crowd {
  int sampled = 0;
  double radius90 = 0;
  double inSightMean = 0;
};

Crowd CrowdOf(const std::vector<platform::Vector2>& at) {
  Crowd crowd;
  crowd.sampled = static_cast<int>(at.size());
  if (at.empty()) return crowd;
  double cx = 0, cy = 0;
  for (platform::Vector2 p : at) cx += p.x, cy += p.y;
  cx /= static_cast<double>(at.size());
  cy /= static_cast<double>(at.size());
  std::vector<double> distance;
  std::vector<std::pair<long long, long long>> cells;
  for (platform::Vector2 p : at) {
    distance.push_back(std::hypot(p.x - cx, p.y - cy));
    cells.emplace_back(static_cast<long long>(std::floor(p.x / kSightCell)),
                       static_cast<long long>(std::floor(p.y / kSightCell)));
  }
  std::sort(distance.begin(), distance.end());
  crowd.radius90 = distance[std::min(distance.size() - 1, distance.size() * 9 / 10)];
  // A few thousand bots: every pair is cheap enough.
  uint64_t pairs = 0;
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = 0; j < cells.size(); ++j)
      if (i != j && std::llabs(cells[i].first - cells[j].first) <= 1 &&
          std::llabs(cells[i].second - cells[j].second) <= 1)
        ++pairs;
  crowd.inSightMean = static_cast<double>(pairs) / static_cast<double>(cells.size());
  return crowd;
}

struct Row {
  int clients = 0, joined = 0, failed = 0;
  // Of the bots that did not join: never started, still logging in at the end, failed.
  int notStarted = 0, stillLoggingIn = 0, failedSessions = 0;
  std::map<std::string, int> failures;
  std::map<std::string, int> complaints;  // the server's warnings and errors, when some did not join
  bool waitedForMemory = false;
  bool outOfMemory = false;
  double p50 = 0, p99 = 0, readyP50 = 0, readyP99 = 0;
  double benchMiB = 0;  // this process with every bot in
  Backlog backlog;
  ServerLoad idle, loaded;
  Crowd crowd;
  std::string heap;  // the server's allocator
  std::string load;  // the machine's load averages once the bots were measured
  double availableMiB = 0;
};

bool RunLoad(const std::string& serverExe, int clients, int threads, double holdSeconds, const std::string& hashRounds,
             bool fullScene, float spreadSeconds, int botNice, std::size_t unreliableBacklogLimit,
             const std::string& databaseUrl, const std::optional<cpu_set_t>& serverCores, Row& row) {
  const fs::path folder =
      fs::temp_directory_path() / ("bot_load_" + std::to_string(::getpid()) + "_" + std::to_string(clients));
  fs::remove_all(folder);
  const uint16_t port = FreePort();
  ServerProcess server(serverExe, folder, port, hashRounds, clients, databaseUrl, holdSeconds, serverCores);
  if (!server.WaitListening(60)) {
    std::fprintf(stderr, "the server did not start; see %s\n", (folder / "server.log").c_str());
    return false;
  }
  row.clients = clients;
  row.heap = server.Heap();
  if (!Measure(server, holdSeconds, row.idle)) {
    std::fprintf(stderr, "the idle server logged no frame period; see %s\n", (folder / "server.log").c_str());
    return false;
  }

  Shared shared;
  shared.fullScene = fullScene;
  shared.botNice = botNice;
  shared.roamOutSeconds = spreadSeconds;
  shared.unreliableBacklogLimit = unreliableBacklogLimit;
  std::vector<std::thread> workers;
  const int perThread = (clients + threads - 1) / threads;
  for (int t = 0, first = 0; t < threads && first < clients; ++t, first += perThread)
    workers.emplace_back(RunBots, first, std::min(perThread, clients - first), port, folder, std::ref(shared));
  // Every bot's session has its own time limit from its start, so the wait ends; it also ends when
  // no bot started or settled for that long (a session that never ends).
  auto progressed = Clock::now();
  for (int lastStarted = 0, lastSettled = 0; shared.settled < clients && Seconds(progressed) < kJoinLimitSeconds + 30 &&
                                             !(shared.outOfMemory && shared.settled >= shared.started);) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (shared.started != lastStarted || shared.settled != lastSettled) {
      lastStarted = shared.started;
      lastSettled = shared.settled;
      progressed = Clock::now();
    }
  }
  // The last bots in still walk out for up to roamOutSeconds: the crowd is measured once spread,
  // not while it thins out.
  std::this_thread::sleep_for(std::chrono::duration<double>(shared.roamOutSeconds + 2));
  shared.samplePositions = true;
  for (const auto asked = Clock::now();
       shared.sampledThreads < static_cast<int>(workers.size()) && Seconds(asked) < 10;)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    row.crowd = CrowdOf(shared.positions);
    row.backlog = shared.backlog;
  }
  row.benchMiB = OwnRssMiB();
  const bool measured = Measure(server, holdSeconds, row.loaded);
  row.load = LoadAverages();
  row.availableMiB = AvailableMiB();
  shared.release = true;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  shared.stop = true;
  for (std::thread& w : workers) w.join();
  server.Stop();
  if (shared.joinSeconds.size() < static_cast<std::size_t>(clients)) row.complaints = server.Complaints();
  if (!measured) {
    std::fprintf(stderr, "the server logged no frame period with the bots in; see %s\n",
                 (folder / "server.log").c_str());
    return false;
  }

  row.outOfMemory = shared.outOfMemory;
  row.waitedForMemory = shared.waitedForMemory;
  row.failures = shared.failures;
  row.notStarted = clients - shared.started;
  row.stillLoggingIn = shared.started - shared.settled;
  row.failedSessions = shared.failed;
  row.joined = static_cast<int>(shared.joinSeconds.size());
  row.failed = clients - row.joined;
  row.p50 = Percentile(shared.joinSeconds, 0.50) * 1000;
  row.p99 = Percentile(shared.joinSeconds, 0.99) * 1000;
  row.readyP50 = Percentile(shared.readySeconds, 0.50);
  row.readyP99 = Percentile(shared.readySeconds, 0.99);
  if (row.outOfMemory)
    std::fprintf(stderr, "the ramp stopped at %d bots: the machine had less than %.0f MiB available for %.0f s\n",
                 shared.started.load(), kMemoryReserveMiB, kMemoryWaitSeconds);
  if (!shared.firstFailure.empty()) std::fprintf(stderr, "first failed bot:\n%s", shared.firstFailure.c_str());
  fs::remove_all(folder);
  return true;
}

// The loaded figures each store's rows are compared by, the first store's the baseline.
struct Compared {
  const char* name;
  double (*of)(const Row&);
};
constexpr Compared kCompared[] = {
    {"frame wall mean", [](const Row& r) { return r.loaded.frames.meanMs; }},
    {"frame wall p99", [](const Row& r) { return r.loaded.frames.p99Ms; }},
    {"main-thread CPU mean", [](const Row& r) { return r.loaded.frames.cpuMeanMs; }},
    {"main-thread CPU p99", [](const Row& r) { return r.loaded.frames.cpuP99Ms; }},
};

// Each store's rows of one N (in round order) against the first store's: a ratio per round and
// the ratio of the figures' means over the rounds.
void PrintRatios(int clients, const std::vector<std::string>& stores,
                 const std::map<std::string, std::vector<Row>>& rows) {
  const auto base = rows.find(stores.front());
  if (base == rows.end() || base->second.empty()) return;
  for (std::size_t s = 1; s < stores.size(); ++s) {
    const auto other = rows.find(stores[s]);
    if (other == rows.end() || other->second.empty()) continue;
    const std::size_t rounds = std::min(base->second.size(), other->second.size());
    std::printf(
        "  %d clients, %s over %s, %zu round(s) (the frame's wall time is the frame; CPU is the main "
        "thread's time on its core):\n",
        clients, stores[s].c_str(), stores.front().c_str(), rounds);
    for (const Compared& figure : kCompared) {
      double sumOther = 0, sumBase = 0;
      std::string each;
      for (std::size_t r = 0; r < rounds; ++r) {
        const double a = figure.of(other->second[r]), b = figure.of(base->second[r]);
        sumOther += a, sumBase += b;
        char text[48];
        std::snprintf(text, sizeof(text), "%s%.3f/%.3f=%.3f", r ? ", " : "", a, b, b > 0 ? a / b : 0.0);
        each += text;
      }
      std::printf("    %-21s %6.3fx over the rounds' means (ms, each round: %s)\n", figure.name,
                  sumBase > 0 ? sumOther / sumBase : 0.0, each.c_str());
    }
    std::string loads;
    for (std::size_t r = 0; r < rounds; ++r)
      loads += (r ? "; " : "") + stores.front() + " " + base->second[r].load + ", " + stores[s] + " " +
               other->second[r].load;
    std::printf("    the machine's load at each window (1, 5, 15 min): %s\n", loads.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Every bot's transport has a thread of its own; a few heaps serve them all, so memory is not
  // spread over an arena per thread.
  mallopt(M_ARENA_MAX, 8);
  app::InitWire();
  platform::Debug::SetConsoleOutput(false);
  const fs::path self = fs::canonical("/proc/self/exe").parent_path();
  const std::string serverExe = Arg(argc, argv, "-server=", (self.parent_path() / "apps" / "game-server").string());
  const int threads = std::max(1, std::atoi(Arg(argc, argv, "-threads=", "4").c_str()));
  const double holdSeconds = std::max(1.0, std::atof(Arg(argc, argv, "-holdSeconds=", "10").c_str()));
  const std::string hashRounds = Arg(argc, argv, "-hashRounds=", "");
  const bool fullScene = Arg(argc, argv, "-fullScene=", "0") == "1";
  const int botNice = std::clamp(std::atoi(Arg(argc, argv, "-botNice=", "10").c_str()), 0, 19);
  const float spreadSeconds =
      std::clamp(static_cast<float>(std::atof(Arg(argc, argv, "-spreadSeconds=", "18").c_str())), 0.0f, 600.0f);
  std::vector<int> counts;
  std::stringstream list(Arg(argc, argv, "-clients=", "50,500,2000"));
  for (std::string item; std::getline(list, item, ',');)
    if (const int n = std::atoi(item.c_str()); n > 0) counts.push_back(n);
  std::vector<std::string> stores;
  std::stringstream storeList(Arg(argc, argv, "-stores=", "file"));
  for (std::string item; std::getline(storeList, item, ',');) {
    if (item != "file" && item != "postgres") {
      std::fprintf(stderr, "-stores takes file and postgres, not '%s'\n", item.c_str());
      return 2;
    }
    if (std::find(stores.begin(), stores.end(), item) != stores.end()) {
      std::fprintf(stderr, "-stores names '%s' twice (-rounds runs each store again)\n", item.c_str());
      return 2;
    }
    stores.push_back(item);
  }
  const std::string backlogText = Arg(argc, argv, "-unreliableBacklogKiB=", "");
  const std::size_t unreliableBacklogLimit =
      backlogText.empty() ? platform::TransportOptions{}.unreliableBacklogLimit
                          : static_cast<std::size_t>(std::max(0L, std::atol(backlogText.c_str()))) * 1024;
  const int rounds = std::clamp(std::atoi(Arg(argc, argv, "-rounds=", "1").c_str()), 1, 20);
  std::map<std::string, std::optional<cpu_set_t>> cores;
  for (const char* flag : {"-serverCores=", "-botCores=", "-databaseCores="}) {
    const std::string text = Arg(argc, argv, flag, "");
    cores[flag] = CpuList(text);
    if (!text.empty() && !cores[flag]) {
      std::fprintf(stderr, "%s takes a CPU list such as 0-3,8, not '%s'\n", flag, text.c_str());
      return 2;
    }
  }
  std::unique_ptr<KDR::Persistence::testing::PostgresTestCluster> cluster;
  if (std::find(stores.begin(), stores.end(), "postgres") != stores.end()) {
    // The database's processes keep the cores this process has while it starts them.
    cpu_set_t own;
    ::sched_getaffinity(0, sizeof(own), &own);
    if (const auto& db = cores["-databaseCores="]) ::sched_setaffinity(0, sizeof(*db), &*db);
    cluster = std::make_unique<KDR::Persistence::testing::PostgresTestCluster>(true);
    ::sched_setaffinity(0, sizeof(own), &own);
    if (!cluster->Running()) {
      std::fprintf(stderr, "no PostgreSQL cluster for the database's rows: %s\n", cluster->Error().c_str());
      return 1;
    }
  }
  // Every thread this process starts from here on (the bots') keeps to the bots' cores.
  if (const auto& bots = cores["-botCores="]) ::sched_setaffinity(0, sizeof(*bots), &*bots);

  std::printf(
      "password hash rounds: %s; the bots' scene: %s; their walk-out: up to %.1f s; their nice value: %d; each "
      "figure: the idle server (baseline) > with N bots in and walking; the bots keep %zu KiB of late unreliable "
      "messages%s\n",
      hashRounds.empty() ? "the server's default" : hashRounds.c_str(),
      fullScene ? "whole" : "lean (no game windows, no other players)", static_cast<double>(spreadSeconds), botNice,
      unreliableBacklogLimit / 1024, unreliableBacklogLimit == 0 ? " (no limit: they keep every one)" : "");
  std::printf("cores: the server %s, the bots %s, the database %s\n", Arg(argc, argv, "-serverCores=", "any").c_str(),
              Arg(argc, argv, "-botCores=", "any").c_str(), Arg(argc, argv, "-databaseCores=", "any").c_str());
  std::printf("%8s %7s %6s %6s %9s %9s %8s %8s %17s %17s %9s %10s %17s %17s %19s %15s %9s %17s\n", "store", "clients",
              "joined", "failed", "join p50", "join p99", "ready50", "ready99", "frame mean ms", "frame p99 ms",
              "max ms", "us/player", "main CPU mean ms", "main CPU p99 ms", "server MiB", "KiB/player", "bench MiB",
              "bots CPU ms/frame");
  int code = 0;
  for (int n : counts) {
    std::map<std::string, std::vector<Row>> measured;
    for (int round = 0; round < rounds; ++round)
      for (std::size_t turn = 0; turn < stores.size(); ++turn) {
        const std::string& store = stores[round % 2 == 0 ? turn : stores.size() - 1 - turn];
        Row row;
        const std::string url = store == "postgres" ? cluster->NewDatabase() : std::string();
        if (!RunLoad(serverExe, n, threads, holdSeconds, hashRounds, fullScene, spreadSeconds, botNice,
                     unreliableBacklogLimit, url, cores["-serverCores="], row))
          return 1;
        const double players = std::max(1, row.joined);
        const double usPerPlayer = (row.loaded.frames.meanMs - row.idle.frames.meanMs) * 1000.0 / players;
        const double kibPerPlayer = (row.loaded.rssMiB - row.idle.rssMiB) * 1024.0 / players;
        std::printf(
            "%8s %7d %6d %6d %7.0fms %7.0fms %7.1fs %7.1fs %7.3f > %-7.3f %7.3f > %-7.3f %9.2f %10.2f %7.3f > %-7.3f "
            "%7.3f > %-7.3f %8.1f > %-8.1f %15.1f %9.0f %17.2f\n",
            store.c_str(), row.clients, row.joined, row.failed, row.p50, row.p99, row.readyP50, row.readyP99,
            row.idle.frames.meanMs, row.loaded.frames.meanMs, row.idle.frames.p99Ms, row.loaded.frames.p99Ms,
            row.loaded.frames.maxMs, usPerPlayer, row.idle.frames.cpuMeanMs, row.loaded.frames.cpuMeanMs,
            row.idle.frames.cpuP99Ms, row.loaded.frames.cpuP99Ms, row.idle.rssMiB, row.loaded.rssMiB, kibPerPlayer,
            row.benchMiB, row.loaded.botsCpuMsPerFrame);
        std::printf(
            "        the window: %llu server frames in %.2f s; the machine's load %s (1, 5, 15 min), %.0f MiB "
            "available\n",
            static_cast<unsigned long long>(row.loaded.frames.frames), row.loaded.frames.seconds, row.load.c_str(),
            row.availableMiB);
        std::printf(
            "        the server's main thread per frame, idle > loaded: waiting for a core %.3f > %.3f ms, asleep or "
            "blocked %.3f > %.3f ms, switched away %.2f > %.2f times by itself and %.2f > %.2f times by the "
            "scheduler\n",
            row.idle.queueMsPerFrame, row.loaded.queueMsPerFrame, row.idle.sleepMsPerFrame, row.loaded.sleepMsPerFrame,
            row.idle.voluntaryPerFrame, row.loaded.voluntaryPerFrame, row.idle.involuntaryPerFrame,
            row.loaded.involuntaryPerFrame);
        if (row.failed > 0) {
          std::printf(
              "        of the %d that did not join: %d never started (the ramp stopped for memory), %d still "
              "logging in at the end, %d failed\n",
              row.failed, row.notStarted, row.stillLoggingIn, row.failedSessions);
          for (const auto& [reason, count] : row.failures) std::printf("          %5d x %s\n", count, reason.c_str());
          std::printf("        the server's warnings and errors:%s\n", row.complaints.empty() ? " none" : "");
          for (const auto& [kind, count] : row.complaints) std::printf("          %5d x %s\n", count, kind.c_str());
        }
        if (row.waitedForMemory)
          std::printf("        the ramp waited for memory (less than %.0f MiB available)\n", kMemoryReserveMiB);
        std::printf(
            "        the crowd: %d bots placed, nine in ten within %.1f units of their centre, %.1f others in "
            "sight of each on average\n",
            row.crowd.sampled, row.crowd.radius90, row.crowd.inSightMean);
        std::printf(
            "        the bots' connections: %.1f MiB of received messages not yet taken (the most in one %.0f KiB); "
            "%zu late unreliable messages (%.1f MiB) dropped since they started\n",
            row.backlog.heldMiB, row.backlog.mostHeldKiB, row.backlog.droppedMessages, row.backlog.droppedMiB);
        std::printf("        the server's heap: %s\n", row.heap.c_str());
        if (row.loaded.frames.over > 0)
          std::printf("        %llu of %llu frames took over 16.6 ms while the bots were in\n",
                      static_cast<unsigned long long>(row.loaded.frames.over),
                      static_cast<unsigned long long>(row.loaded.frames.frames));
        std::fflush(stdout);
        if (row.failed > 0 || row.outOfMemory) code = 1;
        measured[store].push_back(std::move(row));
      }
    if (stores.size() > 1) PrintRatios(n, stores, measured);
  }
  return code;
}
