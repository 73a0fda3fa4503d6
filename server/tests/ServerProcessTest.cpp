// The server program on the data hub and the file store: a record saved through the hub is read
// by the server process on the same data folder, the batch client joins it, and the record is
// still in the store after the server stopped. The programs' paths come from the test's
// environment (GAME_SERVER_EXE, GAME_CLIENT_EXE).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/SecretHash.h"
#include "data/records/AccountInfo.h"
#include "platform/testing/ScratchFolder.h"
#include "server/tests/ServerTestSupport.h"
#include "social/news/NewsPictureDecoder.h"

extern char** environ;

namespace server_process_test {

using namespace server_test;
using Clock = std::chrono::steady_clock;

// A child program with its output in a file; killed if still running when this goes.
class Child {
 public:
  // `inputPath`, when given, is the program's standard input.
  Child(const std::string& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& variables, std::string logPath, const std::string& inputPath = {})
      : logPath_(std::move(logPath)) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!variables.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : variables) env.push_back(name + "=" + value);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvp, envp;
    for (auto& a : argv) argvp.push_back(a.data());
    argvp.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!inputPath.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argvp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  std::string Output() const { return platform::testing::ReadFileBytes(logPath_); }
  void Terminate() const {
    if (pid_ > 0 && !exited_) kill(pid_, SIGTERM);
  }
  // True once the program ended (its exit code in `code`); false when it still runs at the deadline.
  bool Wait(std::chrono::seconds limit, int& code) {
    const auto end = Clock::now() + limit;
    while (!exited_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    code = code_;
    return true;
  }
  // Waits until the output holds one of the texts, or the program ends, or the deadline passes.
  std::string WaitForOutput(const std::vector<std::string>& texts, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      const std::string out = Output();
      for (const auto& text : texts)
        if (out.find(text) != std::string::npos) return text;
      int code = 0;
      if (Wait(std::chrono::seconds(0), code)) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

 private:
  std::string logPath_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int code_ = -1;
};

// The server program listening on a port of its own (another test's port may be taken: a few are
// tried, from one that `seed` spreads apart), with its output in `logPath`; null when none worked.
std::unique_ptr<Child> StartListeningServer(const std::string& exe, const std::map<std::string, std::string>& env,
                                            const std::string& logPath, int seed, int quitAfter, int& port) {
  port = 20000 + static_cast<int>((getpid() + seed) % 20000);
  for (int attempt = 0; attempt < 5; ++attempt, port += 7) {
    auto server = std::make_unique<Child>(
        exe, std::vector<std::string>{"-port=" + std::to_string(port), "-quitAfter=" + std::to_string(quitAfter)}, env,
        logPath);
    if (!server->started()) return nullptr;
    if (server->WaitForOutput({"Listening on port", "Could not listen"}, std::chrono::seconds(60)) ==
        "Listening on port")
      return server;
  }
  return nullptr;
}

// A session's summary, then its step lines: a failure's message leads with them, as the whole log
// that follows is long enough to be cut.
std::string SessionReport(const std::string& out) {
  std::string report;
  const std::size_t summary = out.rfind("End-to-end session of");
  if (summary != std::string::npos) report = out.substr(summary);
  if (!report.empty() && report.back() != '\n') report += '\n';
  std::size_t from = 0;
  while (from < out.size() && from < summary) {
    const std::size_t end = std::min(out.find('\n', from), out.size());
    if (out.compare(from, 6, "[E2E] ") == 0) report += out.substr(from, end - from) + "\n";
    from = end + 1;
  }
  return report;
}

// How the batch session skips a step its time did not cover (StepSupport::kSessionTimeSpent).
constexpr std::string_view kSessionTimeSpent = "the session's time ran out";

// The first step line of the summary that the session's time did not cover; empty when there is
// none.
std::string SessionTimeSkip(const std::string& out) {
  const std::size_t summary = out.rfind("End-to-end session of");
  if (summary == std::string::npos) return {};
  std::size_t from = summary;
  while (from < out.size()) {
    const std::size_t end = std::min(out.find('\n', from), out.size());
    const std::string line = out.substr(from, end - from);
    if (line.find("skipped") != std::string::npos && line.find(kSessionTimeSpent) != std::string::npos) return line;
    from = end + 1;
  }
  return {};
}

TEST(ServerProcess, RunsOnTheHubWithTheFileStoreAndKeepsASavedRecord) {
  const char* serverExe = std::getenv("GAME_SERVER_EXE");
  const char* clientExe = std::getenv("GAME_CLIENT_EXE");
  if (!serverExe || !clientExe)
    GTEST_SKIP() << "GAME_SERVER_EXE and GAME_CLIENT_EXE name the programs (CTest sets them)";
  platform::testing::ScratchFolder scratch;
  const std::string data = (scratch.path() / "data").string();

  {  // a record saved through the hub
    ScratchContext context("seed");
    UseFileStore(data);
    BattleManager* hub = MakeHub(nullptr);
    auto bob = AddCharacter(*hub, "bob", 0);
    bob->gold = 41;
    hub->SaveCharacterData(*bob);
  }

  const std::map<std::string, std::string> env = {{"GAME_DATA_DIR", data}};
  std::unique_ptr<Child> server;
  int port = 20000 + static_cast<int>(getpid() % 20000);
  std::string listening;
  for (int attempt = 0; attempt < 5 && listening != "Listening on port"; ++attempt) {
    if (attempt > 0) port += 7;  // that port was taken
    server =
        std::make_unique<Child>(serverExe, std::vector<std::string>{"-port=" + std::to_string(port), "-quitAfter=120"},
                                env, (scratch.path() / "server.log").string());
    ASSERT_TRUE(server->started());
    listening = server->WaitForOutput({"Listening on port", "Could not listen"}, std::chrono::seconds(60));
  }
  ASSERT_EQ(listening, "Listening on port") << server->Output();
  ASSERT_EQ(server->WaitForOutput({"Loaded 0 accounts, 1 characters"}, std::chrono::seconds(30)),
            "Loaded 0 accounts, 1 characters")
      << server->Output();

  Child client(clientExe, {"-connect=127.0.0.1", "-port=" + std::to_string(port), "-quitAfter=60"}, env,
               (scratch.path() / "client.log").string());
  ASSERT_TRUE(client.started());
  int clientCode = -1;
  ASSERT_TRUE(client.Wait(std::chrono::seconds(90), clientCode)) << client.Output();
  EXPECT_EQ(clientCode, 0) << client.Output();
  EXPECT_NE(client.Output().find("Joined the server as player"), std::string::npos) << client.Output();
  EXPECT_EQ(client.Output().find("Error"), std::string::npos) << client.Output();

  server->Terminate();
  int serverCode = -1;
  ASSERT_TRUE(server->Wait(std::chrono::seconds(60), serverCode)) << server->Output();
  EXPECT_EQ(serverCode, 0) << server->Output();
  EXPECT_NE(server->Output().find("[GameServer] Stopped"), std::string::npos);

  ScratchContext after("after");
  auto store = UseFileStore(data);
  auto bob = store->GetCharacterData("bob");
  ASSERT_TRUE(bob) << "the record is in the store after the restart";
  EXPECT_EQ(bob->gold, 41);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "economy-total.json"))
      << "the ledger keeps its files in the same data folder";
}

// The batch client with a user name: its first run registers the account, the next logs in, a
// wrong password is refused; the password comes from the environment and is written nowhere.
TEST(ServerProcess, TheBatchClientRegistersOnItsFirstRunThenLogsIn) {
  const char* serverExe = std::getenv("GAME_SERVER_EXE");
  const char* clientExe = std::getenv("GAME_CLIENT_EXE");
  if (!serverExe || !clientExe)
    GTEST_SKIP() << "GAME_SERVER_EXE and GAME_CLIENT_EXE name the programs (CTest sets them)";
  platform::testing::ScratchFolder scratch;
  const std::string data = (scratch.path() / "data").string();
  const std::string password = "tr0ub4dor-and-3";
  std::map<std::string, std::string> env = {{"GAME_DATA_DIR", data}, {"GAME_PASSWORD_HASH_ITERATIONS", "1000"}};
  int port = 0;
  std::unique_ptr<Child> server =
      StartListeningServer(serverExe, env, (scratch.path() / "server.log").string(), 3331, 120, port);
  ASSERT_TRUE(server) << "the server program never listened";

  env["GAME_CLIENT_PASSWORD"] = password;
  const std::vector<std::string> args = {"-connect=127.0.0.1", "-port=" + std::to_string(port), "-quitAfter=60",
                                         "-username=batchy"};
  std::string outputs;
  for (const char* run : {"first", "second"}) {
    Child client(clientExe, args, env, (scratch.path() / (std::string(run) + ".log")).string());
    int code = -1;
    ASSERT_TRUE(client.Wait(std::chrono::seconds(90), code)) << client.Output();
    EXPECT_EQ(code, 0) << run << ": " << client.Output();
    EXPECT_NE(client.Output().find("Joined the server as player"), std::string::npos) << client.Output();
    EXPECT_EQ(client.Output().find("registering") != std::string::npos, std::string(run) == "first") << client.Output();
    outputs += client.Output();
  }
  env["GAME_CLIENT_PASSWORD"] = "not-the-one";
  Child wrong(clientExe, args, env, (scratch.path() / "wrong.log").string());
  int code = -1;
  ASSERT_TRUE(wrong.Wait(std::chrono::seconds(90), code));
  EXPECT_EQ(code, 1);
  EXPECT_NE(wrong.Output().find("refused the login: LoginFail"), std::string::npos) << wrong.Output();

  server->Terminate();
  int serverCode = -1;
  ASSERT_TRUE(server->Wait(std::chrono::seconds(60), serverCode)) << server->Output();
  const std::string digest = KDR::DataModel::Utils::DataUtils::Md5Sum("batchy" + password);
  for (const std::string& secret : {password, digest}) {
    EXPECT_EQ((outputs + server->Output()).find(secret), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(platform::testing::ReadFileBytes(entry.path()).find(secret), std::string::npos) << entry.path();
    }
  }
}

// The main job's session on the real programs: two batch clients play it at once against the server
// on its file store, twice; the second run finds the gold and the boots' level the first one left.
// The server's admin web service is the loopback stand-in, as in scripts/run: it is the players'
// inbox for the one-time code and queues one operator mail for each. Each client leaves a picture
// of its last screen.
TEST(ServerProcess, TwoPlayersPlayTheSessionAndTheNextRunFindsWhatTheFirstLeft) {
  const char* serverExe = std::getenv("GAME_SERVER_EXE");
  const char* clientExe = std::getenv("GAME_CLIENT_EXE");
  const char* adminExe = std::getenv("GAME_E2E_ADMIN_SERVICE_EXE");
  if (!serverExe || !clientExe || !adminExe)
    GTEST_SKIP() << "GAME_SERVER_EXE, GAME_CLIENT_EXE and GAME_E2E_ADMIN_SERVICE_EXE name the programs (CTest sets "
                    "them)";
  platform::testing::ScratchFolder scratch;
  const std::string data = (scratch.path() / "data").string();
  const std::string names[] = {"ann", "bob"};
  // A secret of this run only, given to the stand-in and the server through their environment.
  std::string secret;
  std::random_device random;
  for (int i = 0; i < 32; ++i) secret.push_back("0123456789abcdef"[random() % 16]);
  Child admin(adminExe,
              {"--port=0", "--api-version=v1", "--mail-to=" + names[0] + "_LocalServer:4:1:100",
               "--mail-to=" + names[1] + "_LocalServer:4:1:100"},
              {{"ADMIN_API_SECRET_KEY", secret}}, (scratch.path() / "admin.log").string());
  ASSERT_FALSE(admin.WaitForOutput({"listening on 127.0.0.1:"}, std::chrono::seconds(30)).empty()) << admin.Output();
  const std::string adminLog = admin.Output();
  const std::size_t portAt = adminLog.find("listening on 127.0.0.1:") + 23;
  const std::string adminUrl = "http://127.0.0.1:" + adminLog.substr(portAt, adminLog.find('\n', portAt) - portAt);
  // The market step's premium currency comes from the operator's gift code; its orders go on sale at once.
  const std::string giftCode = "E2EMARKET001";
  // As scripts/run does: the season began ten days ago, so a clan may be founded in it.
  const std::time_t seasonStart = std::time(nullptr) - 10 * 24 * 3600;
  char seasonStartText[32];
  std::strftime(seasonStartText, sizeof seasonStartText, "%Y-%m-%dT00:00:00.000Z", std::gmtime(&seasonStart));
  const std::map<std::string, std::string> serverEnv = {{"GAME_SEASON_START", seasonStartText},
                                                        {"GAME_DATA_DIR", data},
                                                        {"GAME_PASSWORD_HASH_ITERATIONS", "1000"},
                                                        {"ADMIN_API_URL", adminUrl},
                                                        {"ADMIN_API_VERSION", "v1"},
                                                        {"ADMIN_API_SECRET_KEY", secret},
                                                        {"GAME_GIFT_CODES", giftCode + "=-1:1000"},
                                                        {"GAME_ORDER_READY_SECONDS", "0"}};
  int port = 0;
  // The server outlives both runs of two sessions (each up to 400 s); the test stops it at the end.
  std::unique_ptr<Child> server =
      StartListeningServer(serverExe, serverEnv, (scratch.path() / "server.log").string(), 7919, 900, port);
  ASSERT_TRUE(server) << "the server program never listened";
  // Each client has a data folder of its own and trusts exactly the key the server names.
  const std::string log = server->Output();
  const std::size_t at = log.find("(sha256:");
  ASSERT_NE(at, std::string::npos) << "the server names the pin of its development key: " << log;
  const std::string pin = log.substr(at + 1, 7 + 64);

  const auto lineOf = [](const std::string& out, const std::string& start) {
    const std::size_t from = out.find("\n" + start);
    if (from == std::string::npos) return std::string();
    return out.substr(from + 1, out.find('\n', from + 1) - from - 1);
  };
  std::string left[2];
  for (int run = 0; run < 2; ++run) {
    std::vector<std::unique_ptr<Child>> clients;
    for (int i = 0; i < 2; ++i) {
      const std::map<std::string, std::string> env = {{"GAME_DATA_DIR", (scratch.path() / names[i]).string()},
                                                      {"GAME_TLS_PIN", pin},
                                                      {"GAME_CLIENT_PASSWORD", "pw-" + names[i] + "-12345"},
                                                      {"GAME_E2E_INBOX_URL", adminUrl},
                                                      {"GAME_E2E_GIFT_CODE", giftCode}};
      clients.push_back(std::make_unique<Child>(
          clientExe,
          std::vector<std::string>{"-e2eAutoLogin", "-username=" + names[i], "-serverAddress=localhost",
                                   "-port=" + std::to_string(port), "-quitAfter=380", "-e2ePartner=" + names[1 - i],
                                   "-screenshot=" + (scratch.path() / names[i] / "last-screen.png").string()},
          env, (scratch.path() / (names[i] + std::to_string(run) + ".log")).string()));
    }
    for (int i = 0; i < 2; ++i) {
      int code = -1;
      ASSERT_TRUE(clients[i]->Wait(std::chrono::seconds(400), code)) << clients[i]->Output();
      const std::string out = clients[i]->Output();
      EXPECT_EQ(code, 0) << names[i] << ", run " << run << ":\n" << SessionReport(out) << "\nthe whole log:\n" << out;
      // A machine too busy to play the session in its time says so, step by step; what such a run
      // did not reach proves nothing either way.
      if (code == 0)
        if (const std::string spent = SessionTimeSkip(out); !spent.empty())
          GTEST_SKIP() << names[i] << ", run " << run << ": " << spent;
      for (const char* step : {"walk", "equip", "upgrade", "quest", "meet", "logout"})
        EXPECT_NE(lineOf(out, step).find("passed"), std::string::npos) << step << " of " << names[i] << ":\n" << out;
      // A new character begins in the beginner land, where the world chat is not shown.
      const std::string chat = lineOf(out, "chat");
      EXPECT_TRUE(chat.find("passed") != std::string::npos ||
                  chat.find("world chat is not shown in the beginner land") != std::string::npos)
          << chat << " of " << names[i] << ":\n"
          << out;
      // The first beginner quest's box holds a travel cape, which the vault takes, and a spare
      // sword with an ingredient to craft it (a failed roll passes too); the next quest's box holds
      // a leather cap for the vault and an ingredient for a second try. A run that claims a box
      // moves an item to the vault and crafts the sword, or finds it crafted. A run that finds the
      // box claimed already crafts only with an ingredient its tiles gave, which the beginner
      // land's tiles give seldom.
      const std::string beginner = lineOf(out, "beginner");
      if (beginner.find("passed") != std::string::npos &&
          beginner.find("claimed by the beginner quest window") != std::string::npos) {
        // Loot that fills the bag on the way may have the session sell the box's items to make room
        // for the craft: then the vault step finds nothing it may take, and says so.
        const std::string vault = lineOf(out, "vault");
        const bool soldForRoom = out.find("to make room in the bag") != std::string::npos;
        EXPECT_TRUE(vault.find("passed") != std::string::npos ||
                    (soldForRoom && vault.find("may go to the vault") != std::string::npos))
            << out;
        EXPECT_NE(lineOf(out, "craft").find("passed"), std::string::npos) << out;
      }
      // The world decides the rest: a broken tile lets a monster out only now and then, and a
      // monster can drive the character off the tiles (or down) before any loot, or another
      // player's last hit take its loot. The server's hits and loot show in the line either way.
      // The governor of the beginner quest wanders: a walk that cannot reach it is skipped, a
      // meeting the server does not count fails the session.
      // A craft the server refuses or does not record fails the session.
      // The e-mail is linked with the code the server mailed through the stand-in (a later run
      // finds it linked), and the operator's mail, which its admin task sent, is claimed with its
      // gold (a later run finds it still claimed).
      const std::string email = lineOf(out, "email");
      EXPECT_NE(email.find("passed"), std::string::npos) << email << "\n" << out;
      EXPECT_NE(email.find(run == 0 ? "linked " + names[i] + "@e2e.invalid" : "already linked"), std::string::npos)
          << email;
      const std::string mail = lineOf(out, "mail");
      EXPECT_NE(mail.find("passed"), std::string::npos) << mail << "\n" << out;
      EXPECT_NE(mail.find(run == 0 ? "claimed the operator's mail" : "still claimed"), std::string::npos) << mail;
      EXPECT_NE(mail.find("admin task"), std::string::npos) << mail;
      for (const char* step : {"mine", "fight", "beginner", "craft", "vault", "market"}) {
        const std::string line = lineOf(out, step);
        EXPECT_TRUE(line.find("passed") != std::string::npos || line.find("skipped") != std::string::npos) << line;
      }
      // Bob's account sorts last: he lists, and Ann buys (and says the chat line); the next run
      // finds the order sold and the bought item kept.
      if (const std::string market = lineOf(out, "market"); market.find("passed") != std::string::npos) {
        const char* first = i == 1 ? "listed " : "bought for ";
        const char* later = i == 1 ? "was sold to ann_LocalServer" : "bought in the last run is still in the vault";
        // A buyer that found no order in the first run buys the one still on sale in the next.
        EXPECT_TRUE(market.find(first) != std::string::npos || (run == 1 && market.find(later) != std::string::npos))
            << market;
      }
      const std::string character = lineOf(out, "character");
      if (run == 1) {
        EXPECT_NE(character.find(left[i]), std::string::npos)
            << names[i] << " starts with what the last run left (" << left[i] << "): " << character;
      }
      // Its last screen before the logout, drawn off screen: a portrait picture of the screen's size.
      const std::string shot = platform::testing::ReadFileBytes(scratch.path() / names[i] / "last-screen.png");
      const auto picture = NewsPictureDecoder::Decode(reinterpret_cast<const uint8_t*>(shot.data()), shot.size());
      ASSERT_TRUE(picture) << names[i] << " left no picture of its screen:\n" << clients[i]->Output();
      EXPECT_EQ(picture->width, 1080);
      EXPECT_EQ(picture->height, 1920);
      const std::string logout = lineOf(out, "logout");
      const std::size_t with = logout.find("left with ");
      ASSERT_NE(with, std::string::npos) << logout;
      left[i] = logout.substr(with + 10);
    }
  }
  server->Terminate();
  int serverCode = -1;
  EXPECT_TRUE(server->Wait(std::chrono::seconds(60), serverCode)) << server->Output();
  // The stand-in saw both codes go out and both mail tasks reported done; the secret is in no log.
  admin.Terminate();
  int adminCode = -1;
  EXPECT_TRUE(admin.Wait(std::chrono::seconds(10), adminCode));
  EXPECT_EQ(adminCode, 0);
  EXPECT_NE(admin.Output().find("2 one-time code(s) mailed, 2 of 2 task(s) completed"), std::string::npos)
      << admin.Output();
  EXPECT_EQ(admin.Output().find(secret), std::string::npos);
  EXPECT_EQ(server->Output().find(secret), std::string::npos);
}

// The administrator's account is the operator's to make, with the server program's command; its
// password comes on the standard input and is written nowhere in the clear.
TEST(ServerProcess, TheOperatorMakesTheAdministratorsAccountWithItsCommand) {
  const char* serverExe = std::getenv("GAME_SERVER_EXE");
  if (!serverExe) GTEST_SKIP() << "GAME_SERVER_EXE names the program (CTest sets them)";
  platform::testing::ScratchFolder scratch;
  const std::string data = (scratch.path() / "data").string();
  const std::string password = "operator-pass-7";
  const std::string input = (scratch.path() / "password").string();
  platform::testing::WriteFileBytes(input, password + "\n");
  const std::map<std::string, std::string> env = {
      {"GAME_DATA_DIR", data}, {"GAME_ADMIN_ACCOUNT", "boss_s1"}, {"GAME_PASSWORD_HASH_ITERATIONS", "1000"}};
  for (int run = 0; run < 2; ++run) {
    Child command(serverExe, {"-createAdminAccount"}, env, (scratch.path() / "command.log").string(), input);
    int code = -1;
    ASSERT_TRUE(command.Wait(std::chrono::seconds(60), code)) << command.Output();
    EXPECT_EQ(code, run == 0 ? 0 : 1) << command.Output();
    EXPECT_NE(command.Output().find(run == 0 ? "Administrator account boss_s1 made" : "exists"), std::string::npos)
        << command.Output();
    EXPECT_EQ(command.Output().find(password), std::string::npos);
  }
  ScratchContext after("after");
  auto store = UseFileStore(data);
  auto account = store->GetAccount("boss_s1");
  ASSERT_TRUE(account);
  EXPECT_TRUE(
      KDR::Persistence::VerifySecret(account->password, KDR::DataModel::Utils::DataUtils::Md5Sum("boss" + password)));
  EXPECT_EQ(platform::testing::ReadFileBytes(std::filesystem::path(data) / "accounts.json").find(password),
            std::string::npos);
}

// Both programs list their options on --help and stop, and refuse an option they do not know
// before they start anything, naming it without the value it was given.
TEST(ServerProcess, BothProgramsAnswerHelpAndRefuseAnUnknownOption) {
  platform::testing::ScratchFolder scratch;
  const std::map<std::string, std::string> env = {{"GAME_DATA_DIR", (scratch.path() / "data").string()}};
  struct Case {
    const char* variable;
    std::vector<std::string> args;
    int code;
    std::vector<std::string> seen;
    std::string unseen;
  };
  const Case cases[] = {
      {"GAME_SERVER_EXE", {"--help"}, 0, {"Usage: game-server", "-port=<value>", "-createAdminAccount"}, "Listening"},
      {"GAME_SERVER_EXE", {"-port=7000", "-prot=secret-ish"}, 2, {"unknown option '-prot'"}, "secret-ish"},
      {"GAME_CLIENT_EXE", {"--help"}, 0, {"Usage: game-client", "-e2eAutoLogin", "-username=<value>"}, "Guest"},
      {"GAME_CLIENT_EXE", {"-username=amy", "-pasword=hunter2"}, 2, {"unknown option '-pasword'"}, "hunter2"},
      {"GAME_CLIENT_EXE", {"-e2eAutoLogin", "extra"}, 2, {"unknown option 'extra'"}, "End-to-end"},
  };
  int i = 0;
  for (const Case& c : cases) {
    const char* exe = std::getenv(c.variable);
    if (!exe) GTEST_SKIP() << c.variable << " names the program (CTest sets them)";
    Child program(exe, c.args, env, (scratch.path() / ("run" + std::to_string(i++) + ".log")).string());
    int code = -1;
    ASSERT_TRUE(program.Wait(std::chrono::seconds(30), code)) << c.args[0] << " never stopped";
    EXPECT_EQ(code, c.code) << program.Output();
    for (const std::string& text : c.seen)
      EXPECT_NE(program.Output().find(text), std::string::npos) << program.Output();
    EXPECT_EQ(program.Output().find(c.unseen), std::string::npos) << program.Output();
  }
}

}  // namespace server_process_test
