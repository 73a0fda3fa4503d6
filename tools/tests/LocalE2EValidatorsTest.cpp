// The checks of local end-to-end runs: every rule's message, the order in which rules are tried,
// the kind of error each raises and the boundaries the harness relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/records/DateTime.h"
#include "tools/e2e/LocalDataPathResolver.h"
#include "tools/e2e/LocalE2EClientConfigurationValidator.h"
#include "tools/e2e/LocalE2EDailyRewardProbeValidator.h"
#include "tools/e2e/LocalE2EMovementProbeValidator.h"
#include "tools/e2e/LocalE2ERunPath.h"
#include "tools/e2e/LocalE2EServerConfigurationValidator.h"
#include "tools/e2e/LocalE2EServerSession.h"
#include "tools/e2e/LocalE2EServerSessionValidator.h"
#include "tools/e2e/TestingErrors.h"

namespace local_e2_e_validators_test {

using namespace Corvane::Testing;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// None means that the check returned without throwing; the others name the error type that was
// caught.
enum class Kind { None, Operation, Argument, Missing };

// param stays empty for None and Operation, because only the two argument errors are asked for a
// parameter name.
struct Outcome {
  Kind kind = Kind::None;
  std::string message;
  std::string param;
};

// Runs the check and turns what it throws into a value that can be compared. Catch clauses are
// tried in order, so MissingArgumentError must stay ahead of InvalidArgumentError to be reported
// as its own kind should the two be related. An exception of another type passes through and fails
// the test.
Outcome Attempt(const std::function<void()>& check) {
  try {
    check();
  } catch (const MissingArgumentError& e) {
    return {Kind::Missing, e.what(), e.ParamName()};
  } catch (const InvalidArgumentError& e) {
    return {Kind::Argument, e.what(), e.ParamName()};
  } catch (const InvalidOperationError& e) {
    return {Kind::Operation, e.what(), {}};
  }
  return {};
}

// Kind and full message must both match, so the right text raised as the wrong error type still
// fails.
void ExpectOperation(const std::function<void()>& check, const std::string& message) {
  const Outcome o = Attempt(check);
  EXPECT_EQ(o.kind, Kind::Operation) << message;
  EXPECT_EQ(o.message, message);
}

// Also pins the name of the offending parameter, which callers can read separately from the
// message.
void ExpectArgument(const std::function<void()>& check, const std::string& message, const std::string& param) {
  const Outcome o = Attempt(check);
  EXPECT_EQ(o.kind, Kind::Argument) << message;
  EXPECT_EQ(o.message, message);
  EXPECT_EQ(o.param, param);
}

// If the check does throw, the message it raised is printed, which tells which rule refused.
void ExpectPasses(const std::function<void()>& check) {
  const Outcome o = Attempt(check);
  EXPECT_EQ(o.kind, Kind::None) << o.message;
}

// ---- client and server scenes

struct ClientCase {
  // The fields stand in the order of Validate's parameters.
  bool localHost, hostMode, autoLogin, background;
  const char* host;
  uint16_t port;
  const char* message;  // null: passes
};

TEST(LocalE2EClientConfiguration, EachRuleInItsOrder) {
  const ClientCase cases[] = {
      {true, false, false, true, "localhost", 3000, nullptr},
      {true, false, false, true, "LOCALHOST", 3000, nullptr},
      {false, true, true, false, "remote", 1, "GameClient_Local must enable local-host routing."},
      {false, false, false, false, "localhost", 3000, "GameClient_Local must enable local-host routing."},
      {true, true, true, false, "remote", 1, "GameClient_Local must remain a client-only Editor scene."},
      {true, false, true, false, "remote", 1,
       "GameClient_Local must keep auto login disabled so the normal login action stays explicit."},
      {true, false, false, false, "remote", 1, "GameClient_Local must run in the background for two-Editor KDR tests."},
      {true, false, false, true, "127.0.0.1", 1, "GameClient_Local must connect to localhost."},
      {true, false, false, true, "localhost", 3001, "GameClient_Local must use KCP port 3000."},
  };
  for (const ClientCase& c : cases) {
    const auto check = [&] {
      LocalE2EClientConfigurationValidator::Validate(c.localHost, c.hostMode, c.autoLogin, c.background, c.host,
                                                     c.port);
    };
    // A null message marks a row that must pass.
    if (c.message)
      ExpectOperation(check, c.message);
    else
      ExpectPasses(check);
  }
}

TEST(LocalE2EServerConfiguration, EachRuleInItsOrder) {
  ExpectPasses([] { LocalE2EServerConfigurationValidator::Validate(true, true, "1.0.0"); });
  // All three settings are wrong here, and registration is reported first. The next call mends it
  // and quick login surfaces.
  ExpectOperation([] { LocalE2EServerConfigurationValidator::Validate(false, false, ""); },
                  "GameServer_Local must enable account registration for isolated test identities.");
  ExpectOperation([] { LocalE2EServerConfigurationValidator::Validate(true, false, ""); },
                  "GameServer_Local must enable quick login for the connected smoke journey.");
  // A version made of spaces and tabs counts as missing.
  ExpectOperation([] { LocalE2EServerConfigurationValidator::Validate(true, true, "  \t"); },
                  "GameServer_Local must declare a minimum Editor client version.");
}

// ---- the server session

class LocalE2EServerSessionTest : public ::testing::Test {
 protected:
  // Starts from a session that satisfies every rule, so a test breaks just the field it is about.
  LocalE2EServerSessionTest() {
    session.runId = "run-1";
    session.createdUtc = "2026-03-05T10:00:00+00:00";
    session.scene = "GameServer_Local";
    session.host = "localhost";
    session.minimumEditorClientVersion = "1.0.0";
  }
  // The default time is 30 minutes after creation, half of the one-hour limit. The session goes in
  // by pointer, so a field changed between two calls is seen by the next one.
  void Check(DateTime now = DateTime(2026, 3, 5, 10, 30, 0, 0, DateTimeKind::Utc)) const {
    LocalE2EServerSessionValidator::Validate(&session, now, TimeSpan::FromHours(1), "GameServer_Local");
  }
  LocalE2EServerSession session;
  // The same instant as the createdUtc text set in the constructor. The two must change together,
  // or the age tests measure from the wrong moment.
  const DateTime created{2026, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc};
};

TEST_F(LocalE2EServerSessionTest, AFreshSessionPasses) {
  ExpectPasses([&] { Check(); });
}

TEST_F(LocalE2EServerSessionTest, NoSessionIsAMissingArgument) {
  // A null session raises the missing-argument kind, which ExpectArgument would reject, so the
  // outcome is examined directly.
  const Outcome o = Attempt([] {
    LocalE2EServerSessionValidator::Validate(nullptr, DateTime::UtcNow(), TimeSpan::FromHours(1), "GameServer_Local");
  });
  EXPECT_EQ(o.kind, Kind::Missing);
  EXPECT_EQ(o.param, "session");
}

TEST_F(LocalE2EServerSessionTest, EachRuleInItsOrder) {
  // Two faults are present from the start. Each step mends the one just reported, so the next
  // message shows which rule comes after it.
  session.runId = " ";
  session.scene = "Other";
  ExpectOperation([&] { Check(); }, "The active Local E2E Server session has no run ID.");
  session.runId = "run-1";
  ExpectOperation([&] { Check(); },
                  "The active Local E2E Server session uses scene Other instead of GameServer_Local.");
  session.scene = "gameserver_local";  // case counts
  ExpectOperation([&] { Check(); },
                  "The active Local E2E Server session uses scene gameserver_local instead of GameServer_Local.");
  session.scene = "GameServer_Local";
  session.host = "LOCALHOST";  // passes the client check, not this one
  ExpectOperation([&] { Check(); }, "The Local E2E Server session must target localhost.");
  session.host = "localhost";
  // Version and timestamp are broken together: the version is reported first, and the timestamp
  // only once the version is back.
  session.minimumEditorClientVersion = "";
  session.createdUtc = "not a time";
  ExpectOperation([&] { Check(); }, "The Local E2E Server session has no minimum Editor client version.");
  session.minimumEditorClientVersion = "1.0.0";
  ExpectOperation([&] { Check(); }, "The Local E2E Server session timestamp is invalid.");
}

TEST_F(LocalE2EServerSessionTest, TheAgeLimitsAreInclusive) {
  const char* stale = "The Local E2E Server session is stale or from the future.";
  // A tick is the smallest step a TimeSpan can hold, so the checks below sit directly on either
  // side of each limit. Ages of zero and of exactly one hour pass; one tick more, or a creation
  // time one tick ahead of now, does not.
  const TimeSpan tick = TimeSpan::FromTicks(1);
  ExpectPasses([&] { Check(created); });
  ExpectPasses([&] { Check(created + TimeSpan::FromHours(1)); });
  ExpectOperation([&] { Check(created + TimeSpan::FromHours(1) + tick); }, stale);
  ExpectOperation([&] { Check(created - tick); }, stale);
}

TEST_F(LocalE2EServerSessionTest, OffsetsAreHonouredAndATimeWithoutOneIsUtc) {
  session.createdUtc = "2026-03-05T12:00:00+02:00";  // 10:00 UTC
  ExpectPasses([&] { Check(created); });
  session.createdUtc = "2026-03-05T10:00:00";
  ExpectPasses([&] { Check(created); });
  // Passing at created and failing one tick earlier pins the reading to exactly 10:00 UTC. A later
  // reading would have failed the check above, and an earlier one would pass here.
  ExpectOperation([&] { Check(created - TimeSpan::FromTicks(1)); },
                  "The Local E2E Server session is stale or from the future.");
}

// ---- the daily-reward probe

TEST(LocalE2EDailyRewardProbe, TheFixture) {
  // The first two arguments are the IDs. The rest describe the reward: pack count, chance, item
  // class, currency, minimum and maximum.
  ExpectPasses([] { LocalE2EDailyRewardProbeValidator::ValidateFixture(30, 150, 1, 100, 4, 1, 100, 100); });
  const char* ids = "The Local E2E daily-reward fixture no longer matches its approved static-data IDs.";
  const char* pack = "The Local E2E daily-reward fixture must contain one deterministic 100 Gold reward.";
  // The IDs are tried before the pack: every pack value is wrong too, yet the ID message comes
  // out.
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateFixture(31, 150, 2, 0, 0, 0, 0, 0); }, ids);
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateFixture(30, 151, 1, 100, 4, 1, 100, 100); }, ids);
  struct Pack {
    int32_t count;
    float chance;
    int32_t itemClass, currency, minimum, maximum;
  };
  // Each row changes one field of the valid pack 1, 100, 4, 1, 100, 100. A chance of 99.99 is not
  // enough, and minimum and maximum must both be 100, or the amount would no longer be certain.
  for (const Pack& p : {Pack{2, 100, 4, 1, 100, 100}, Pack{1, 99.99f, 4, 1, 100, 100}, Pack{1, 100, 3, 1, 100, 100},
                        Pack{1, 100, 4, 2, 100, 100}, Pack{1, 100, 4, 1, 99, 100}, Pack{1, 100, 4, 1, 100, 101}})
    ExpectOperation(
        [&] {
          LocalE2EDailyRewardProbeValidator::ValidateFixture(30, 150, p.count, p.chance, p.itemClass, p.currency,
                                                             p.minimum, p.maximum);
        },
        pack);
}

TEST(LocalE2EDailyRewardProbe, TheItemSettlementAndRefusal) {
  ExpectPasses([] { LocalE2EDailyRewardProbeValidator::ValidateDailyRewardItem(true, true); });
  // Either flag on its own is not enough, and both failures share one message.
  for (auto [daily, box] : {std::pair{false, true}, std::pair{true, false}})
    ExpectOperation([&] { LocalE2EDailyRewardProbeValidator::ValidateDailyRewardItem(daily, box); },
                    "The Local E2E daily-reward item no longer exposes the approved fixture box.");

  // Arguments are the arranged and settled entry, remaining claims, the rewarded flag, and Gold
  // before and after; 5 to 105 is the required gain of 100. In the wrapping case, INT32_MAX - 10
  // plus 100 lies 90 past the maximum, which lands on INT32_MIN + 89.
  ExpectPasses([] { LocalE2EDailyRewardProbeValidator::ValidateSettlement(30, 30, 0, true, 5, 105); });
  // The gain is taken with 32-bit wrap-around.
  ExpectPasses(
      [] { LocalE2EDailyRewardProbeValidator::ValidateSettlement(30, 30, 0, true, INT32_MAX - 10, INT32_MIN + 89); });
  // Entry, state and balance are all wrong here, and the entry is reported first.
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateSettlement(30, 31, 1, false, 0, 0); },
                  "The Server settled a different daily-reward entry than the arranged fixture.");
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateSettlement(30, 30, 1, true, 0, 100); },
                  "The arranged daily reward was not settled to Rewarded with zero remaining claims.");
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateSettlement(30, 30, 0, false, 0, 100); },
                  "The arranged daily reward was not settled to Rewarded with zero remaining claims.");
  // The sign of the change counts: going from 200 to 100 differs by 100 but is a loss.
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateSettlement(30, 30, 0, true, 200, 100); },
                  "The daily-reward Gold balance did not change by the deterministic fixture amount.");

  // A refusal must leave everything as arranged: the same entry, one claim remaining, the flag
  // still true and equal Gold. Compare the settlement above, where the claims must have dropped to
  // zero.
  ExpectPasses([] { LocalE2EDailyRewardProbeValidator::ValidateRejectedRequest(30, 30, 1, true, 7, 7); });
  // With everything changed at once, the entry is again the first thing reported.
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateRejectedRequest(30, 29, 0, false, 7, 8); },
                  "The rejected request changed the arranged daily-reward entry.");
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateRejectedRequest(30, 30, 0, true, 7, 7); },
                  "The rejected request changed daily-reward state or remaining claims.");
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateRejectedRequest(30, 30, 1, false, 7, 7); },
                  "The rejected request changed daily-reward state or remaining claims.");
  ExpectOperation([] { LocalE2EDailyRewardProbeValidator::ValidateRejectedRequest(30, 30, 1, true, 7, 8); },
                  "The rejected request changed the Gold balance.");
}

// ---- the movement probe

TEST(LocalE2EMovementProbe, ForwardDisplacementBoundaries) {
  using V = LocalE2EMovementProbeValidator;
  struct Case {
    float dx, dy;
    const char* message;
  };
  // The limits are inclusive: dx from 0.25 to 20, and dy up to 1 to either side. dx is signed, so
  // -3 fails as too short a move although its length would be enough; dy is judged by size, so
  // -1.01 counts as drift.
  const Case cases[] = {
      {0.25f, 0, nullptr},
      {0.2499f, 0, "Server did not move far enough in the requested direction."},
      {-3, 0, "Server did not move far enough in the requested direction."},
      {20, 0, nullptr},
      {20.01f, 0, "Server moved beyond the bounded probe distance."},
      {5, 1, nullptr},
      {5, -1.01f, "Server drifted outside the horizontal movement probe."},
  };
  for (const Case& c : cases) {
    // The third argument is the name that opens each message, which lets client and server share
    // one rule.
    const auto check = [&] { V::ValidateForwardDisplacement(c.dx, c.dy, "Server"); };
    if (c.message)
      ExpectOperation(check, c.message);
    else
      ExpectPasses(check);
  }
  // The sides are 3 and 4, so the distance is 5.
  EXPECT_FLOAT_EQ(V::Distance(1, 1, 4, 5), 5.0f);
}

TEST(LocalE2EMovementProbe, ClientAndServer) {
  using V = LocalE2EMovementProbeValidator;
  // The displacement of 0 would fail as well, so this shows that stopping is checked first.
  ExpectOperation([] { V::ValidateClient(0, 0, false); }, "The player did not stop after joystick input was released.");
  ExpectOperation([] { V::ValidateClient(0.1f, 0, true); },
                  "Client did not move far enough in the requested direction.");
  ExpectPasses([] { V::ValidateClient(2, 0.5f, true); });
  // Arguments are the start, the client's end and the server's end, each as x and y. The server
  // moved 6 from x 1 to 7, and the ends at 4 and 7 lie exactly 3 apart, which is still accepted.
  ExpectPasses([] { V::ValidateServer(1, 1, 4, 1, 7, 1); });  // diverged by exactly 3
  ExpectOperation([] { V::ValidateServer(1, 1, 4, 1, 7.5f, 1); },
                  "Client and Server movement results diverged by 3.5 units.");
  // The ends are 4 - 1.1 = 2.9 apart, within the allowed 3, so what fails is the server's own move
  // of 0.1.
  ExpectOperation([] { V::ValidateServer(1, 1, 4, 1, 1.1f, 1); },
                  "Server did not move far enough in the requested direction.");
}

// ---- run directories and data files

TEST(LocalE2ERunPathTest, RunIds) {
  const char* chars = "The local E2E run ID may contain only letters, numbers, dash, underscore, and dot.";
  // 96 characters is the longest ID that passes; the next line adds one.
  ExpectPasses([] { LocalE2ERunPath::ValidateRunId(std::string(96, 'a')); });
  ExpectArgument([] { LocalE2ERunPath::ValidateRunId(std::string(97, 'a')); },
                 "The local E2E run ID must not exceed 96 characters.", "runId");
  ExpectArgument([] { LocalE2ERunPath::ValidateRunId("  "); }, "A local E2E run ID is required.", "runId");
  // Both kinds of slash, the space and the colon are refused. The last entry is a lone byte that
  // is not valid UTF-8, and it gets the same message.
  for (const char* bad : {"a b", "a/b", "a\\b", "a:b", "\xff"})
    ExpectArgument([&] { LocalE2ERunPath::ValidateRunId(bad); }, chars, "runId");
  // Letters and digits of other scripts count as letters and numbers. "." and ".." pass as well,
  // since they hold nothing but dots; Build is what refuses them.
  for (const char* good : {"run-1.2_x", ".", "..", "Ünïcødé", "прогон", "実行42"})
    ExpectPasses([&] { LocalE2ERunPath::ValidateRunId(good); });
  // Characters are counted, not bytes: 96 two-byte letters pass.
  std::string cyrillic;
  // Each of these letters takes two bytes in UTF-8, so the string is 192 bytes long but 96
  // characters.
  for (int i = 0; i < 96; ++i) cyrillic += "д";
  ExpectPasses([&] { LocalE2ERunPath::ValidateRunId(cyrillic); });
}

TEST(LocalE2ERunPathTest, TheDirectoryStaysInsideTheRoot) {
  EXPECT_EQ(LocalE2ERunPath::Build("/work/project", "run-7"), "/work/project/TestResults/LocalE2E/run-7");
  // A trailing slash on the root does not change the result.
  EXPECT_EQ(LocalE2ERunPath::Build("/work/project/", "run-7"), "/work/project/TestResults/LocalE2E/run-7");
  // A relative root is taken from the current directory, so the result is an absolute path.
  const std::string relative = LocalE2ERunPath::Build("project", "r");
  EXPECT_EQ(relative, (std::filesystem::current_path() / "project/TestResults/LocalE2E/r").string());
  // Both names satisfy the character rule. "." would resolve to LocalE2E itself and ".." to
  // TestResults, so the check on the resolved directory has to refuse them.
  for (const char* escape : {".", ".."})
    ExpectArgument([&] { LocalE2ERunPath::Build("/work/project", escape); },
                   "The run directory must remain inside TestResults/LocalE2E.", "runId");
  ExpectArgument([] { LocalE2ERunPath::Build(" ", "r"); }, "A Vesper project root is required.", "projectRoot");
  // The slash is caught by the character rule before any path is resolved, hence the different
  // message from "..".
  ExpectArgument([] { LocalE2ERunPath::Build("/p", "../x"); },
                 "The local E2E run ID may contain only letters, numbers, dash, underscore, and dot.", "runId");
}

TEST(LocalDataPathResolverTest, FileNamesAndTheOverride) {
  // Without an override the name comes back untouched, its spaces included. With one, the folder
  // is trimmed before the name is joined to it.
  EXPECT_EQ(LocalDataPathResolver::Resolve(" data.json ", ""), " data.json ");
  EXPECT_EQ(LocalDataPathResolver::Resolve("data.json", "  /tmp/over  "), "/tmp/over/data.json");
  const char* directories = "Local data paths must use a file name without directories.";
  // Either separator is refused anywhere in the name, the start included, even when an override
  // folder is given.
  for (const char* bad : {"a/data.json", "a\\data.json", "/data.json"})
    ExpectArgument([&] { LocalDataPathResolver::Resolve(bad, "/tmp"); }, directories, "defaultFileName");
  ExpectArgument([] { LocalDataPathResolver::Resolve("", "/tmp"); }, "A local data file name is required.",
                 "defaultFileName");
}

}  // namespace local_e2_e_validators_test
