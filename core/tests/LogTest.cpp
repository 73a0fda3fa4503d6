/*
 * Pins how log entries become text and how they travel from a caller to the sinks. The static game
 * log call writes system lines to the engine's debug log, which LogCapture reads back, while its
 * audit calls go to the sink bound as the audit service. The hub takes another path: Initialize
 * collects sinks and services from the scene, LogAudit, LogSystem and Tick then fan out to them,
 * and Deinitialize empties the lists. Recording components append to one shared trace, so a single
 * vector proves both who was called and in which order. The closing tests cover a save summary
 * that is filled by reports and cleared once it is logged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/BattleManagerLog.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/FileLogger.h"
#include "core/log/HolderLogger.h"
#include "core/log/LogText.h"
#include "core/time/DataUtilsTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/testing/TimeZoneScope.h"

namespace log_test {

using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::LogAction;
using KDR::Log::ConsoleLogger;
using KDR::Log::HolderLogger;
using platform::DateTime;
using platform::DateTimeKind;
using platform::LogCapture;

// Only the character name varies, because the console line drops its parenthesised part when that
// name is empty or null. A null pointer is therefore a valid argument here.
AuditLogEntry Sold(const char* characterName = "Al") {
  AuditLogEntry e;
  e.Scope = LogScope::Player;
  e.ActionType = LogAction::BuyMira;
  e.Timestamp = "2024-03-05T09:07:08.250Z";
  e.Username = "alice";
  e.CharacterName = characterName;
  e.Description = "sold";
  e.Server = "DefaultServer";
  e.ActionValue = "100";
  e.ActionObject = "Item=1";
  return e;
}

// A sink and service that records what reaches it.
class Recorder : public platform::Component, public KDR::Log::ILogger, public KDR::IService {
 public:
  explicit Recorder(std::string tag, std::vector<std::string>* trace) : tag_(std::move(tag)), trace_(trace) {}
  void Initialize() override { Note("Initialize"); }
  void Deinitialize() override { Note("Deinitialize"); }
  void Tick() override { Note("Tick"); }
  void LogAudit(const AuditLogEntry& e) override {
    Note("Audit:" + std::string(e.Description));
    // Thrown after the note, so the trace shows that the failing sink was reached.
    if (throwOnLog) throw std::runtime_error("sink failed");
  }
  void LogSystem(const SystemLogEntry& e) override { Note("System:" + std::string(e.Description)); }
  bool throwOnLog = false;

 private:
  // Joins tag and event, for instance "a.Tick", so several recorders stay apart in one trace.
  void Note(const std::string& what) { trace_->push_back(tag_ + "." + what); }
  std::string tag_;
  // Not owned. The recorders of a test share this vector, which is what makes the order between
  // them visible.
  std::vector<std::string>* trace_;
};

// A sink that is no service: the hub must count it among the loggers but not among the services,
// so it gets entries and no Initialize, Tick or Deinitialize.
class OnlySink : public platform::Component, public KDR::Log::ILogger {
 public:
  explicit OnlySink(std::vector<std::string>* trace) : trace_(trace) {}
  void LogAudit(const AuditLogEntry&) override { trace_->push_back("sink.Audit"); }
  void LogSystem(const SystemLogEntry&) override { trace_->push_back("sink.System"); }

 private:
  std::vector<std::string>* trace_;
};

class LogTest : public ::testing::Test {
 protected:
  LogTest() : engine({.name = "log", .manualClock = true}), scope(engine) {}
  // Must stand before scope: members are built in this order and destroyed in reverse, so the
  // scope ends while the engine still exists.
  platform::Engine engine;
  platform::EngineScope scope;
  std::vector<std::string> trace;
};

TEST(ConsoleLine, AuditLineFormat) {
  EXPECT_EQ(ConsoleLogger::AuditLine(Sold()), "[BuyMira-Player] 2024-03-05T09:07:08.250Z alice (Al) - sold");
  EXPECT_EQ(ConsoleLogger::AuditLine(Sold("")), "[BuyMira-Player] 2024-03-05T09:07:08.250Z alice - sold");
  EXPECT_EQ(ConsoleLogger::AuditLine(Sold(nullptr)), "[BuyMira-Player] 2024-03-05T09:07:08.250Z alice - sold");
  AuditLogEntry blank;  // every text null, scope Player, action 0
  // The fixed separators stay when the texts are missing. The three spaces are the one after the
  // bracket, the one after the empty timestamp and the one that opens the dash.
  EXPECT_EQ(ConsoleLogger::AuditLine(blank), "[BuyMira-Player]   - ");
  blank.ActionType = static_cast<LogAction>(122);  // reserved: printed as its number
  blank.Scope = LogScope::Clan;
  EXPECT_EQ(ConsoleLogger::AuditLine(blank), "[122-Clan]   - ");
  blank.ActionType = LogAction::ReciveCurrency;
  EXPECT_EQ(ConsoleLogger::AuditLine(blank), "[ReciveCurrency-Clan]   - ");
}

TEST(ConsoleLine, SystemLineFormat) {
  SystemLogEntry e;
  e.LogType = GameLogType::Debug;  // this sink prints Debug like any other type
  e.Timestamp = DateTime(2024, 3, 5, 16, 7, 8, 0, DateTimeKind::Local);
  e.Description = "ready";
  // The date is written month first, with no fraction, and the local hour 16 is printed unchanged.
  EXPECT_EQ(ConsoleLogger::SystemLine(e), "03/05/2024 16:07:08 - Debug - ready");
}

TEST_F(LogTest, ConsoleSinkDropsOnlyAnImmediateRepeat) {
  auto* console = platform::GameObject::Create("console")->AddComponent<ConsoleLogger>();
  SystemLogEntry sys;
  sys.LogType = GameLogType::Info;
  sys.Description = "tick";
  LogCapture log;
  console->LogAudit(Sold());
  console->LogAudit(Sold());  // repeat: dropped
  // The repeat check looks at the last line alone, so this different line makes the next audit
  // count as new.
  console->LogSystem(sys);
  console->LogAudit(Sold());  // after another line: written again
  console->LogAudit(Sold(""));
  auto lines = log.Lines();
  // Five calls give four lines, since the second was dropped. The last audit differs from the one
  // before by its missing character name, so it passes.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "[BuyMira-Player] 2024-03-05T09:07:08.250Z alice (Al) - sold");
  EXPECT_EQ(lines[0].level, platform::LogLevel::Info);
  EXPECT_EQ(lines[2].text, lines[0].text);
  EXPECT_EQ(lines[3].text, "[BuyMira-Player] 2024-03-05T09:07:08.250Z alice - sold");
}

TEST_F(LogTest, HubCollectsSinksAndServicesInEngineOrder) {
  auto* hub = platform::GameObject::Create("hub")->AddComponent<HolderLogger>();
  // The order of creation here is the order in which the calls are expected below.
  platform::GameObject::Create("a")->AddComponent<Recorder>("a", &trace);
  platform::GameObject::Create("sink")->AddComponent<OnlySink>(&trace);
  platform::GameObject::Create("b")->AddComponent<Recorder>("b", &trace);
  auto* hidden = platform::GameObject::Create("hidden");
  hidden->AddComponent<Recorder>("hidden", &trace);
  // A component on an inactive object must be left out of both lists, so no "hidden" record may
  // appear in the trace.
  hidden->SetActive(false);
  // A second hub is in the scene to show that hubs are not collected as sinks: the totals stay at
  // 3 loggers (a, sink, b) and 2 services (a, b).
  platform::GameObject::Create("other hub")->AddComponent<HolderLogger>();

  LogCapture log;
  hub->Initialize();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Initialize", "b.Initialize"}));
  EXPECT_TRUE(log.Contains("[HolderLogger] Initialized: Found 3 loggers, 2 services"));
  trace.clear();

  hub->LogAudit(Sold());
  SystemLogEntry sys;
  sys.Description = "s";
  hub->LogSystem(sys);
  hub->Tick();
  // An entry reaches all three sinks before the next call starts, while Tick reaches the two
  // services only.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Audit:sold", "sink.Audit", "b.Audit:sold", "a.System:s", "sink.System",
                                             "b.System:s", "a.Tick", "b.Tick"}));
  trace.clear();

  hub->Deinitialize();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Deinitialize", "b.Deinitialize"}));
  trace.clear();
  // The lists are empty now, so these calls must reach nobody. The second Deinitialize must not
  // log again either, which the count of 1 checks.
  hub->LogAudit(Sold());
  hub->LogSystem(sys);
  hub->Tick();
  hub->Deinitialize();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(log.Count("[HolderLogger] Deinitialized"), 1u);

  // Started again, it collects the scene anew into the emptied lists.
  hub->Initialize();
  EXPECT_EQ(hub->LoggerCount(), 3u);
  EXPECT_EQ(hub->ServiceCount(), 2u);
}

TEST_F(LogTest, HubWithNothingToCollect) {
  auto* hub = platform::GameObject::Create("hub")->AddComponent<HolderLogger>();
  LogCapture log;
  hub->Initialize();
  EXPECT_TRUE(log.Contains("[HolderLogger] Initialized: Found 0 loggers, 0 services"));
  // With no sinks collected the call is still valid and simply returns.
  hub->LogAudit(Sold());
}

TEST_F(LogTest, AFailingSinkStopsTheFanOut) {
  auto* hub = platform::GameObject::Create("hub")->AddComponent<HolderLogger>();
  auto* a = platform::GameObject::Create("a")->AddComponent<Recorder>("a", &trace);
  platform::GameObject::Create("b")->AddComponent<Recorder>("b", &trace);
  hub->Initialize();
  // Drops the two Initialize records, so that only the audit calls are compared.
  trace.clear();
  a->throwOnLog = true;
  // The hub lets the exception through to its caller. Recorder b comes after a in the list and so
  // gets nothing, which the single trace entry shows.
  EXPECT_THROW(hub->LogAudit(Sold()), std::runtime_error);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Audit:sold"}));
}

TEST_F(LogTest, ADestroyedSinkIsSkipped) {
  auto* hub = platform::GameObject::Create("hub")->AddComponent<HolderLogger>();
  auto* goA = platform::GameObject::Create("a");
  goA->AddComponent<Recorder>("a", &trace);
  platform::GameObject::Create("b")->AddComponent<Recorder>("b", &trace);
  hub->Initialize();
  trace.clear();
  // Destroyed after the hub collected it, so the hub has to recognise a dead entry at the moment
  // of the call and go on to b.
  platform::DestroyImmediate(goA);
  hub->LogAudit(Sold());
  EXPECT_EQ(trace, (std::vector<std::string>{"b.Audit:sold"}));
}

TEST(FileLoggerDefaults, StartValues) {
  KDR::Log::FileLogger f;
  EXPECT_EQ(f.logDirectory, "Logs");
  EXPECT_EQ(f.flushSize, 50);
  EXPECT_EQ(f.flushInterval, 1.0f);
  EXPECT_EQ(f.rotateInterval, 300.0f);
  f.buffer.push_back("x");
  // One line is far below the flush size of 50, yet an explicit Flush must still empty the buffer.
  f.Flush();
  EXPECT_TRUE(f.buffer.empty());
}

TEST_F(LogTest, GameLogCall) {
  // Sets the zone so that the stamps do not depend on the machine's own setting.
  platform::testing::TimeZoneScope zone("UTC");
  LogCapture log;
  // Debug entries and L() write nothing on this path, unlike the console sink, which prints Debug.
  BattleManagerLog::Log(GameLogType::Debug, "hidden");
  BattleManagerLog::L("trace");
  EXPECT_TRUE(log.Lines().empty());

  BattleManagerLog::Log(GameLogType::Error, "[Boot] failed");
  BattleManagerLog::Log(GameLogType::Warning, "");
  BattleManagerLog::Log(GameLogType::Admin, "x");
  BattleManagerLog::Log(GameLogType::Admin, "x");  // no repeat suppression here
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The type appears only in the text; Error and Warning are written at level Info as well.
  for (const auto& l : lines) EXPECT_EQ(l.level, platform::LogLevel::Info);
  // "MM/dd/yyyy HH:mm:ss - Error - [Boot] failed"
  const std::string& first = lines[0].text;
  // The stamp changes from run to run, so only its shape is checked: 10 characters of date, a
  // space and 8 of time make 19, and the rest of the line must follow at once.
  ASSERT_EQ(first.size(), 19u + std::string(" - Error - [Boot] failed").size());
  EXPECT_EQ(first.substr(19), " - Error - [Boot] failed");
  EXPECT_EQ(first[2], '/');
  EXPECT_EQ(first[5], '/');
  EXPECT_EQ(first[10], ' ');
  EXPECT_EQ(first[13], ':');
  EXPECT_EQ(first.substr(6, 4), std::to_string(DateTime::Now().Year()));
  EXPECT_EQ(lines[1].text.substr(19), " - Warning - ");
}

TEST_F(LogTest, AuditCallsReachTheAuditSink) {
  class Capture : public platform::Component, public KDR::Log::ILogger {
   public:
    explicit Capture(std::vector<AuditLogEntry>* out) : out_(out) {}
    // Stores a copy, because the reference is only good for the length of the call.
    void LogAudit(const AuditLogEntry& e) override { out_->push_back(e); }
    void LogSystem(const SystemLogEntry&) override {}

   private:
    std::vector<AuditLogEntry>* out_;
  };
  std::vector<AuditLogEntry> entries;
  BattleManagerLog::Log("nobody", LogAction::Register, "no sink yet", "", "");  // no sink: nothing
  auto* sink = platform::GameObject::Create("audit")->AddComponent<Capture>(&entries);
  // Kept in an optional so that emplace can swap the binding later; emplace destroys the old
  // binding before it builds the new one.
  std::optional<platform::ServiceBinding<KDR::Log::ILogger>> audit(std::in_place, sink);
  // The name is kept by the class and put into entries logged after this call.
  BattleManagerLog::SetServerName("Server-7");
  // The order is user, action, description, object, value. Object and value are both texts, so
  // swapping them would compile and only the checks below would tell.
  BattleManagerLog::Log("alice", LogAction::BuyShopQM, "TaskID:5|Action:Ban", "{\"id\":1}", "100");
  BattleManagerLog::LogAudit(LogScope::Clan, "Wolves", "Al", LogAction::ClanJoin, "joined", "", "1");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Username, "alice");
  EXPECT_EQ(entries[0].Scope, LogScope::Player);
  EXPECT_EQ(entries[0].ActionType, LogAction::BuyShopQM);
  EXPECT_EQ(entries[0].Description, "TaskID:5|Action:Ban");
  EXPECT_EQ(entries[0].ActionObject, "{\"id\":1}");
  EXPECT_EQ(entries[0].ActionValue, "100");
  EXPECT_EQ(entries[0].Server, "Server-7");
  EXPECT_TRUE(entries[0].CharacterName.empty());
  // The timestamp is stored as text, so it is parsed back. Five seconds leave room for a slow
  // machine.
  auto stamp = KDR::DataModel::Utils::DataUtils::StringToTime(entries[0].Timestamp);
  EXPECT_LT((DateTime::Now() - stamp).TotalSeconds(), 5);
  EXPECT_EQ(entries[1].Scope, LogScope::Clan);
  EXPECT_EQ(entries[1].CharacterName, "Al");

  // A destroyed sink is never called, though its binding is still there.
  platform::DestroyImmediate(&sink->gameObject());
  BattleManagerLog::Log("bob", LogAction::Register, "after", "", "");
  EXPECT_EQ(entries.size(), 2u);
  LogCapture log;

  // Through the console sink the audit becomes its console line.
  audit.emplace(platform::GameObject::Create("console")->AddComponent<ConsoleLogger>());
  BattleManagerLog::LogAudit(LogScope::Player, "alice", "Al", LogAction::BuyMira, "sold", "", "");
  ASSERT_FALSE(log.Texts().empty());
  const std::string line = log.Texts().back();
  // With position 0, rfind can match only at the start, so this is a prefix test. The stamp
  // between prefix and ending varies and is skipped.
  EXPECT_EQ(line.rfind("[BuyMira-Player] ", 0), 0u);
  EXPECT_EQ(line.substr(line.size() - std::string(" alice (Al) - sold").size()), " alice (Al) - sold");
}

// A name with a line break or another control character never splits or forges an audit line: the
// hub hands every sink its texts escaped. The game log call keeps the system's own lines as they
// are, several lines among them.
TEST_F(LogTest, ControlCharactersInNamesAreEscapedOnEveryLine) {
  struct Case {
    const char* raw;
    const char* written;
  };
  // A control character becomes a backslash escape, either a short one as for a line break or a
  // hex one as for 0x1B. The last row already holds a backslash followed by n and must come
  // through unchanged, so a backslash itself is not escaped.
  const Case cases[] = {{"Al\n[BuyMira-Player] forged", "Al\\n[BuyMira-Player] forged"},
                        {"A\rB\tC", "A\\rB\\tC"},
                        {"esc\x1B[31m", "esc\\x1B[31m"},
                        {"del\x7F", "del\\x7F"},
                        {"plain name", "plain name"},
                        {"already \\n escaped", "already \\n escaped"}};
  auto* hub = platform::GameObject::Create("hub")->AddComponent<HolderLogger>();
  platform::GameObject::Create("console")->AddComponent<ConsoleLogger>();
  hub->Initialize();
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one line belongs to this entry alone.
    LogCapture log;
    AuditLogEntry entry = Sold(c.raw);
    // The raw text goes into character name, user name and description, so a single field left
    // unescaped would fail the search for control characters.
    entry.Username = c.raw;
    entry.Description = std::string("bought by ") + c.raw;
    hub->LogAudit(entry);
    const auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 1u) << c.raw;
    for (const std::string& line : texts) {
      EXPECT_EQ(line.find_first_of("\r\n\t\x1B\x7F"), std::string::npos) << line;
      EXPECT_NE(line.find(c.written), std::string::npos) << line;
    }
  }
  // Escaping an escaped text changes nothing, because the first pass leaves no control character
  // and backslashes are kept. A text can thus pass through more than one escaping step.
  EXPECT_EQ(KDR::Log::EscapeControlCharacters(KDR::Log::EscapeControlCharacters("a\nb")), "a\\nb");
  LogCapture log;
  BattleManagerLog::Log(GameLogType::Info, "[Downloader] 1 file(s) need download:\n  - C.txt");
  EXPECT_TRUE(log.Contains("[Downloader] 1 file(s) need download:\n  - C.txt")) << "a system line keeps its breaks";
}

TEST(SaveSummary, TextCountsAndReset) {
  BattleManagerLog::SaveSummary s;
  EXPECT_FALSE(s.HasAnyData());
  // Counts of zero are left out, so an untouched summary gives an empty text.
  EXPECT_EQ(s.ToSummaryString(), "");
  s.characters = 3;
  s.wallets = 1;
  EXPECT_TRUE(s.HasAnyData());
  EXPECT_EQ(s.ToSummaryString(), "Characters:3, Wallets:1");
  // Set after wallets but printed before it: the order of the parts is fixed and does not follow
  // the order of assignment.
  s.accounts = 2;
  s.clans = 4;
  s.orders = 5;
  s.auctions = 6;
  s.arenas = 7;
  s.walletTransactions = 8;
  s.gameEvents = 9;
  EXPECT_EQ(s.ToSummaryString(),
            "Characters:3, Accounts:2, Clans:4, Wallets:1, Orders:5, Auctions:6, Arenas:7, WalletTx:8, Events:9");
  s.hasError = true;
  s.errorMessage = "disk full";
  // Must clear the error flag and message along with the counts, or an old failure would be
  // reported with the next save.
  s.Reset();
  EXPECT_FALSE(s.HasAnyData());
  EXPECT_FALSE(s.hasError);
  EXPECT_EQ(s.errorMessage, "");
}

TEST_F(LogTest, SaveReportsFillTheSummary) {
  BattleManagerLog hub;
  EXPECT_EQ(hub.LastSaveStatus, "No save yet");
  hub.HandleSaveComplete("characters", 3, true);
  hub.HandleSaveComplete("Wallets", 1, true);
  // An unknown kind is ignored without an error. The two calls before it show that both
  // "characters" and the capitalised "Wallets" are recognised.
  hub.HandleSaveComplete("unknown", 9, true);
  EXPECT_EQ(hub.saveSummary.ToSummaryString(), "Characters:3, Wallets:1");
  // A failed report sets the error and leaves the counts gathered so far in place.
  hub.HandleSaveComplete("clans", 0, false);
  EXPECT_TRUE(hub.saveSummary.hasError);
  EXPECT_EQ(hub.LastSaveError, "Failed to save clans");
  LogCapture log;
  hub.LogSaveSummary();
  // With an error present the line has the type Warning, and the error text follows the counts.
  EXPECT_TRUE(
      log.Contains(" - Warning - [BattleManager] Save summary: Characters:3, Wallets:1 | Error: Failed to save clans"));
  // Logging also resets the summary, which is why the second call below has nothing to write.
  EXPECT_FALSE(hub.saveSummary.HasAnyData());
  log.Clear();
  hub.LogSaveSummary();  // nothing new: no line
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace log_test
