// The tournament day, the server transfer list with its validation and its request, and the
// trophy rules.
#include <gtest/gtest.h>

#include "platform/engine/Environment.h"
#include "platform/engine/Service.h"
#include "server/datahub/ITournamentSchedule.h"
#include "server/datahub/TransferServerList.h"
#include "server/datahub/TrophyRules.h"
#include "server/services/TournamentManager.h"
#include "server/services/TournamentSetup.h"
#include "server/tests/ServerTestSupport.h"

// Checks the tournament's timetable and its start-up rules, the building and checking of server
// transfer lists, and the trophy arithmetic. The two tournament fixtures pin the hub's clock to
// April 2024, so a bare day number becomes fixed times; one makes the manager itself, the other
// lets the start-up code decide whether there is one. The transfer tests need no hub: they build a
// snapshot from a plain server list or by hand, damage it, and compare the named reason. This
// accessor opens the reason behind a plain yes or no to them.
struct TransferServerListTestAccess {
  static std::string Reason(const TransferServerList::Snapshot* snapshot, std::string_view current) {
    // A list without a fault has no reason, which is turned into an empty string so that the tests
    // can compare plain text.
    return TransferServerList::GetValidationFailureReason(snapshot, current).value_or("");
  }
};

namespace tournament_transfer_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::DateTime;
using server_test::ScratchContext;
using ST = BM::ServerType;

// ---- the tournament day

class TournamentTest : public ::testing::Test {
 protected:
  // The hub and its clock come first because the manager takes the month and year from the current
  // time; SetupTime is given only the day.
  TournamentTest() {
    server_test::UseFileStore(context.DataFolder());
    hub = server_test::MakeHub(&clock);
    tournament = platform::GameObject::Create("Tournament")->AddComponent<TournamentManager>();
  }
  // Local kind, to match the timetable, which is set in the server's own time.
  static DateTime At(int day, int hour, int minute = 0) {
    return DateTime(2024, 4, day, hour, minute, 0, 0, platform::DateTimeKind::Local);
  }

  ScratchContext context{"tournament"};
  platform::LogCapture log;
  // The hub receives the address of this member, so it has to live as long as the hub uses it.
  DateTime clock = At(10, 12);  // April: 30 days
  BattleManager* hub = nullptr;
  TournamentManager* tournament = nullptr;
};

TEST_F(TournamentTest, TheDayRunsPvEThenPvPAndSendsPlayersBack) {
  tournament->SetupTime(15);
  EXPECT_EQ(tournament->timeStartPvE, "2024-04-15T09:00:00.000Z") << "the server's own clock, not converted";
  EXPECT_EQ(tournament->timeStartPvP, "2024-04-15T15:00:00.000Z");
  EXPECT_EQ(tournament->timeEndTournament, "2024-04-15T21:00:00.000Z");
  EXPECT_EQ(tournament->timeForceToOriginalServer, "2024-04-15T21:30:00.000Z");

  // Each phase includes its first minute and excludes its last: 15:00 is already PvP and no longer
  // PvE, and 21:00 is already the end. At 21:30 the tournament counts as ended and the return is
  // due as well, so those two overlap. Noon on the 14th lies before everything.
  const struct {
    DateTime time;
    bool pve, pvp, ended, forceBack;
  } cases[] = {{At(15, 8, 59), false, false, false, false}, {At(15, 9), true, false, false, false},
               {At(15, 15), false, true, false, false},     {At(15, 21), false, false, true, false},
               {At(15, 21, 30), false, false, true, true},  {At(14, 12), false, false, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(tournament->IsPvE(c.time), c.pve) << c.time.Hour();
    EXPECT_EQ(tournament->IsPvP(c.time), c.pvp) << c.time.Hour();
    EXPECT_EQ(tournament->IsTournamentEnded(c.time), c.ended) << c.time.Hour();
    EXPECT_EQ(tournament->ShouldForceToOriginalServer(c.time), c.forceBack) << c.time.Hour();
  }

  // Asking does not use up the answer. It stays true until the caller marks the work as done, so a
  // caller that forgets the mark would repeat the work on each check.
  EXPECT_TRUE(tournament->ShouldProtectOrcVillagesForPvE(At(15, 10)));
  tournament->MarkOrcVillagesProtectedForPvE();
  EXPECT_FALSE(tournament->ShouldProtectOrcVillagesForPvE(At(15, 10))) << "once";
  tournament->MarkForceToOriginalServerTriggered();
  EXPECT_FALSE(tournament->ShouldForceToOriginalServer(At(15, 22)));

  // Setting up another day moves the times and also forgets that the return was already triggered;
  // otherwise players would not be sent back on the 16th.
  tournament->SetupTime(16);
  EXPECT_TRUE(tournament->ShouldForceToOriginalServer(At(16, 22))) << "a new day clears the markers";
}

TEST_F(TournamentTest, ADayTheMonthLacksIsLoggedAndIgnored) {
  // A good day goes in first so that there are times to preserve. A refused day must leave them as
  // they were, neither cleared nor half replaced.
  tournament->SetupTime(15);
  for (int day : {31, 0, -1}) {
    tournament->SetupTime(day);
    EXPECT_EQ(tournament->timeStartPvE, "2024-04-15T09:00:00.000Z") << day;
  }
  EXPECT_TRUE(log.Contains("[TournamentManager] Invalid tournament day 31. Current month has 30 days."));
}

TEST_F(TournamentTest, UnsetTimesMakeNoRange) {
  EXPECT_FALSE(tournament->IsPvE(At(15, 10)));
  // With no end time set, even a late hour does not count as ended. An unset time fails to parse,
  // and a range that lacks a time is false.
  EXPECT_FALSE(tournament->IsTournamentEnded(At(15, 23)));
  DateTime time;
  EXPECT_FALSE(TournamentManager::TryGetTime("", time));
  auto* second = platform::GameObject::Create("Another")->AddComponent<TournamentManager>();
  // The extra manager is gone only after a frame has run, so the tick must come before the count.
  // The pointer to it is not used after this.
  context.engine.Tick(0.016f);
  EXPECT_EQ(TournamentManager::Instance(), tournament);
  EXPECT_EQ(platform::FindObjectsOfType<TournamentManager>().size(), 1u) << "a second one destroys itself";
  (void)second;
}

// ---- the tournament in the server's scene

class TournamentSetupTest : public ::testing::Test {
 protected:
  // Makes no manager here, because each test has to see whether the start-up code creates one.
  TournamentSetupTest() {
    server_test::UseFileStore(context.DataFolder());
    hub = server_test::MakeHub(&clock);
  }
  ScratchContext context{"tournament-setup"};
  platform::LogCapture log;
  DateTime clock = DateTime(2024, 4, 10, 12, 0, 0, 0, platform::DateTimeKind::Local);  // April: 30 days
  BattleManager* hub = nullptr;
};

TEST_F(TournamentSetupTest, OnlyATournamentServerWithADayOfThisMonthRunsTheTournament) {
  // A named string, because the table below keeps a pointer into it and needs it alive through the
  // loop.
  const std::string unset = "[GameServer] No tournament runs: set GAME_TOURNAMENT_DAY";
  // The type is looked at before the day: servers of other types stay silent whether the day is
  // good or empty. On a tournament server each bad day is named in the log. The large number is 2
  // to the power 32 plus 15, so cutting it down to 32 bits would turn it into a valid 15; it must
  // be refused instead.
  const struct {
    const char* what;
    ST type;
    const char* day;
    const char* pve;    // null: no tournament
    const char* error;  // null: no error line
  } cases[] = {
      {"a tournament server with a good day", ST::Tournament, "15", "2024-04-15T09:00:00.000Z", nullptr},
      {"a leading zero", ST::Tournament, "07", "2024-04-07T09:00:00.000Z", nullptr},
      {"the month's last day", ST::Tournament, "30", "2024-04-30T09:00:00.000Z", nullptr},
      {"a normal server", ST::Normal, "15", nullptr, nullptr},
      {"a final-war server", ST::FinalWar, "15", nullptr, nullptr},
      {"a beginner server", ST::Beginner, "15", nullptr, nullptr},
      {"a normal server without a day", ST::Normal, "", nullptr, nullptr},
      {"no day set", ST::Tournament, "", nullptr, unset.c_str()},
      {"a day the month lacks", ST::Tournament, "31", nullptr,
       "[GameServer] No tournament runs: GAME_TOURNAMENT_DAY=\"31\" is not a day of this month"},
      {"day 0", ST::Tournament, "0", nullptr, "GAME_TOURNAMENT_DAY=\"0\" is not a day"},
      {"a negative day", ST::Tournament, "-1", nullptr, "GAME_TOURNAMENT_DAY=\"-1\" is not a day"},
      {"a space", ST::Tournament, " 5", nullptr, "GAME_TOURNAMENT_DAY=\" 5\" is not a day"},
      {"a date", ST::Tournament, "2024-04-15", nullptr, "GAME_TOURNAMENT_DAY=\"2024-04-15\" is not a day"},
      {"a number that wraps to 15", ST::Tournament, "4294967311", nullptr, "is not a day of this month"},
  };
  for (const auto& c : cases) {
    // Without this, a message from an earlier row could satisfy or spoil the log checks of the
    // current one.
    log.Clear();
    TournamentManager* made = server::CreateTournamentManager(c.type, c.day);
    ASSERT_EQ(made != nullptr, c.pve != nullptr) << c.what;
    // Holds for both outcomes: the instance is the new manager, or null when none was made.
    EXPECT_EQ(TournamentManager::Instance(), made) << c.what;
    EXPECT_EQ(platform::Service<ITournamentSchedule>::Get() != nullptr, made != nullptr)
        << c.what << ": the schedule the hub asks follows the manager";
    if (c.error)
      EXPECT_TRUE(log.Contains(c.error)) << c.what;
    else
      EXPECT_FALSE(log.Contains("No tournament runs")) << c.what;
    if (made) {
      EXPECT_EQ(made->timeStartPvE, c.pve) << c.what;
      // The first 11 characters are the date with its T, as in 2024-04-15T, so the other three
      // times can be put together for whichever day the row uses.
      const std::string day = std::string(c.pve).substr(0, 11);
      EXPECT_EQ(made->timeStartPvP, day + "15:00:00.000Z") << c.what;
      EXPECT_EQ(made->timeEndTournament, day + "21:00:00.000Z") << c.what;
      EXPECT_EQ(made->timeForceToOriginalServer, day + "21:30:00.000Z") << c.what;
      EXPECT_TRUE(log.Contains("[GameServer] The tournament runs from " + std::string(c.pve))) << c.what;
      // Destroyed at once, not at the end of a frame, because the next row and the checks below
      // expect no manager and no schedule service to be left.
      platform::DestroyImmediate(&made->gameObject());
    }
    EXPECT_TRUE(platform::FindObjectsOfType<TournamentManager>().empty()) << c.what;
    EXPECT_EQ(platform::Service<ITournamentSchedule>::Get(), nullptr) << c.what;
  }
}

TEST_F(TournamentSetupTest, TheMonthsOwnCheckNamesTheDayItLacks) {
  // This day is a proper number, so it gets as far as the manager's own check. Both the manager
  // and the start-up code then log a line about it.
  EXPECT_EQ(server::CreateTournamentManager(ST::Tournament, "31"), nullptr);
  EXPECT_TRUE(log.Contains("[TournamentManager] Invalid tournament day 31. Current month has 30 days."));
}

TEST_F(TournamentSetupTest, TheDayComesFromTheDeployment) {
  platform::Environment& env = context.engine.environment();
  // Cleared first so that a value set beforehand cannot show through. An unset variable reads as
  // an empty string, the same input as the row without a day above.
  env.UnsetVariable("GAME_TOURNAMENT_DAY");
  EXPECT_EQ(server::TournamentDayFromSettings(), "");
  env.SetVariable("GAME_TOURNAMENT_DAY", "12");
  EXPECT_EQ(server::TournamentDayFromSettings(), "12");
}

// ---- the transfer list

std::shared_ptr<BM::ServerInfo> Server(std::string id, ST type, bool open = true, std::string group = "Group") {
  auto server = std::make_shared<BM::ServerInfo>();
  server->ServerId = std::move(id);
  server->serverType = type;
  server->GroupName = std::move(group);
  // One flag drives all three settings, so a closed server here is unavailable and also refuses
  // transfers in both directions.
  server->isAvailable = server->AllowTransfer = server->AllowTransferIn = open;
  return server;
}

// Keeps the order of the snapshot, so comparing the result also checks the order of the
// destinations.
std::vector<std::string> Ids(const TransferServerList::Snapshot& snapshot) {
  std::vector<std::string> out;
  for (const auto& option : snapshot.destinations) out.push_back(option.serverId.str());
  return out;
}

TEST(TransferListTest, DestinationsDependOnTheSourceServersType) {
  const TransferServerList::Servers servers = {Server("S1", ST::Normal),           Server("S2", ST::Normal),
                                               Server("T1", ST::Tournament),       Server("F1", ST::FinalWar),
                                               Server("Dev", ST::Normal, false),   Server("Mmo9", ST::Normal, false),
                                               Server("T2", ST::Tournament, false)};
  using V = std::vector<std::string>;
  // From a tournament server the way leads only back to the last server, and only if that one is
  // open; the source itself may be closed, as T2 is. From the final-war server even the closed Dev
  // is reached. A normal server sees the other open servers in list order. With the dev flag it
  // sees Dev in place of S2, while Mmo9 stays out.
  const struct {
    const char* current;
    const char* last;
    bool dev;
    V found;
  } cases[] = {
      {"T1", "S2", false, V{"S2"}},           {"T2", "S2", false, V{"S2"}},  {"T1", "Dev", false, V{}},
      {"F1", "Dev", false, V{"Dev"}},         {"F1", "Nowhere", false, V{}}, {"S1", "", false, V{"S2", "T1", "F1"}},
      {"S1", "", true, V{"T1", "F1", "Dev"}},
  };
  for (const auto& c : cases) {
    std::optional<TransferServerList::Snapshot> snapshot;
    // An empty result is still a successful build: T1 with the closed Dev as its last server gives
    // a valid snapshot without destinations.
    ASSERT_TRUE(TransferServerList::TryBuild(&servers, c.current, c.last, c.dev, snapshot)) << c.current;
    EXPECT_EQ(Ids(*snapshot), c.found) << c.current << " last " << c.last << " dev " << c.dev;
    EXPECT_EQ(snapshot->sourceServerId.str(), c.current);
    EXPECT_TRUE(TransferServerList::IsValid(&*snapshot, c.current));
  }
}

TEST(TransferListTest, ABuildThatCannotBeMadeNamesItsReason) {
  TransferServerList::Servers servers = {Server("S1", ST::Normal),
                                         Server("S2", ST::Normal, true, std::string(129, 'n'))};
  TransferServerList::Servers crowded = {Server("S1", ST::Normal)};
  // One source and 129 possible destinations, one more than the list accepts.
  for (int i = 0; i < 129; ++i) crowded.push_back(Server("X" + std::to_string(i), ST::Normal));
  // The source is checked before the destinations: S9 is reported as not found although the same
  // list holds the overlong name that stops S1. Ids of 65 characters and names of 129 are refused.
  const struct {
    const TransferServerList::Servers* servers;
    std::string current;
    const char* reason;
  } cases[] = {{nullptr, "S1", "ServerInfoMissing"},
               {&servers, " ", "SourceServerIdInvalid"},
               {&servers, std::string(65, 's'), "SourceServerIdInvalid"},
               {&servers, "S9", "SourceServerNotFound"},
               {&servers, "S1", "DestinationNameInvalid"},
               {&crowded, "S1", "TooManyDestinations"}};
  for (const auto& c : cases) {
    std::optional<TransferServerList::Snapshot> snapshot;
    std::optional<std::string> reason;
    EXPECT_FALSE(TransferServerList::TryBuildWithReason(c.servers, c.current, "", false, snapshot, reason));
    EXPECT_EQ(reason.value_or(""), c.reason) << c.current;
    // A failed build leaves the snapshot unset, so a caller has no partial list to use by mistake.
    EXPECT_FALSE(snapshot);
  }
}

TEST(TransferListTest, AReceivedListIsCheckedRuleByRule) {
  // Hands out a new valid list each time, so each edit below acts alone. The second destination
  // has an empty name on purpose: an empty name is allowed, a null one is not.
  auto valid = [] {
    TransferServerList::Snapshot s;
    s.sourceServerId = "S1";
    s.sourceServerType = ST::Normal;
    s.destinations = platform::List<TransferServerList::Option>{{"S2", "Group", ST::Normal}, {"S3", "", ST::Beginner}};
    return s;
  };
  using Edit = std::function<void(TransferServerList::Snapshot&)>;
  const std::pair<const char*, Edit> cases[] = {
      {"SourceServerIdInvalid", [](auto& s) { s.sourceServerId = nullptr; }},
      {"SourceServerIdInvalid", [](auto& s) { s.sourceServerId = std::string(65, 'x'); }},
      {"SourceServerMismatch", [](auto& s) { s.sourceServerId = "S2"; }},
      {"SourceServerTypeInvalid", [](auto& s) { s.sourceServerType = static_cast<ST>(5); }},
      {"DestinationsMissing", [](auto& s) { s.destinations = nullptr; }},
      {"TooManyDestinations",
       [](auto& s) {
         // These 129 entries also share one id, yet the expected reason is the count, so the size
         // is checked before duplicates are looked for.
         s.destinations.assign(129, TransferServerList::Option{"D", "G", ST::Normal});
       }},
      {"DestinationIdInvalid", [](auto& s) { s.destinations[1].serverId = ""; }},
      {"DestinationNameInvalid", [](auto& s) { s.destinations[1].displayName = nullptr; }},
      {"DestinationNameInvalid", [](auto& s) { s.destinations[1].displayName = std::string(129, 'n'); }},
      {"DestinationTypeInvalid", [](auto& s) { s.destinations[0].serverType = static_cast<ST>(-1); }},
      {"DuplicateDestinationId", [](auto& s) { s.destinations[1].serverId = "S2"; }},
  };
  for (const auto& [reason, edit] : cases) {
    auto snapshot = valid();
    edit(snapshot);
    EXPECT_EQ(TransferServerListTestAccess::Reason(&snapshot, "S1"), reason);
    EXPECT_FALSE(TransferServerList::IsValid(&snapshot, "S1"));
  }
  auto snapshot = valid();
  EXPECT_TRUE(TransferServerList::IsValid(&snapshot, "S1"));
  EXPECT_EQ(TransferServerListTestAccess::Reason(nullptr, "S1"), "SnapshotMissing");
  // Lengths count 16-bit units: "\u00e9" is one, "\U0001D11E" two.
  std::string name;
  // 64 of these characters make 128 units, the longest name accepted, though they take 256 bytes
  // in UTF-8. Counting bytes would refuse the name, and counting characters would let far longer
  // ones through. The one extra letter makes 129.
  for (int i = 0; i < 64; ++i) name += "\U0001D11E";
  snapshot.destinations[1].displayName = name;
  EXPECT_TRUE(TransferServerList::IsValid(&snapshot, "S1"));
  snapshot.destinations[1].displayName = name + "\u00e9";
  EXPECT_EQ(TransferServerListTestAccess::Reason(&snapshot, "S1"), "DestinationNameInvalid");
  std::optional<TransferServerList::Snapshot> built;
  std::optional<std::string> why;
  // Building applies the same rules as checking a received list, so a server list that names S2
  // twice yields no snapshot.
  TransferServerList::Servers servers = {Server("S1", ST::Normal), Server("S2", ST::Normal), Server("S2", ST::Normal)};
  EXPECT_FALSE(TransferServerList::TryBuildWithReason(&servers, "S1", "", false, built, why));
  EXPECT_EQ(why.value_or(""), "DuplicateDestinationId");
}

TEST(TransferListTest, ACharacterTransfersFromItsOwnPlainServer) {
  const TransferServerList::Servers servers = {Server("S1", ST::Normal), Server("B1", ST::Beginner),
                                               Server("T1", ST::Tournament)};
  // The last argument wins only when it names a known normal or beginner server and the current
  // server is not a tournament server. In each other row here the current server's id comes back
  // unchanged, even when there is no server list.
  EXPECT_EQ(TransferServerList::ResolveSourceServerId(&servers, "S1", "B1"), "B1");
  EXPECT_EQ(TransferServerList::ResolveSourceServerId(&servers, "S1", "T1"), "S1");
  EXPECT_EQ(TransferServerList::ResolveSourceServerId(&servers, "T1", "S1"), "T1");
  EXPECT_EQ(TransferServerList::ResolveSourceServerId(&servers, "S1", "Gone"), "S1");
  EXPECT_EQ(TransferServerList::ResolveSourceServerId(&servers, "S1", ""), "S1");
  EXPECT_EQ(TransferServerList::ResolveSourceServerId(nullptr, "S1", "B1"), "S1");
  EXPECT_TRUE(TransferServerList::IsDevelopmentServerId("Mmo3"));
  // The id is compared with regard to case, so a small dev does not count.
  EXPECT_FALSE(TransferServerList::IsDevelopmentServerId("dev"));
}

TEST(TransferListTest, ARequestCompletesOnlyInTimeForItsLatestIdAndServer) {
  TransferServerListRequest request;
  const int32_t first = request.Begin("S1", 100);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(request.Pending());
  // A reply for the wrong server is refused but does not end the request, which can still complete
  // with the right one two lines on.
  EXPECT_FALSE(request.TryComplete(first, "S2", 101)) << "another server's list";
  EXPECT_FALSE(request.TryTimeout(104.9));
  // The limit is five seconds from Begin: 104.9 is still in time for a start at 100, while 205 is
  // too late for a start at 200.
  EXPECT_TRUE(request.TryComplete(first, "S1", 104.9));
  EXPECT_FALSE(request.Pending());

  request.Begin("S1", 200);
  EXPECT_FALSE(request.TryComplete(first, "S1", 201)) << "a late reply to the first request";
  // Ids count up from 1, so the second request has id 2. The late reply is turned away without
  // closing the request, which is why the timeout below can still report it.
  EXPECT_FALSE(request.TryComplete(2, "S1", 205)) << "after the deadline";
  EXPECT_TRUE(request.TryTimeout(205));
  // A timeout is reported once; after that nothing is pending and later checks stay false.
  EXPECT_FALSE(request.TryTimeout(206));
  request.Begin("S1", 300);
  request.Cancel();
  // Both the id and the time would fit, so only the cancellation can be what refuses this reply.
  EXPECT_FALSE(request.TryComplete(3, "S1", 301));
}

// ---- trophies

TEST(TrophyRulesTest, StealingBalancesAndQuestThresholds) {
  // The killer may have up to one and a half times the victim's trophies: 150 against 100 passes,
  // 151 does not. A victim with 0 has nothing to take, and a negative killer count is refused,
  // while 0 against 1 passes.
  const struct {
    int32_t killer, victim;
    bool steal;
  } players[] = {{150, 100, true}, {151, 100, false}, {10, 0, false}, {-1, 5, false}, {2147483647, 2147483647, false},
                 {0, 1, true}};
  for (const auto& c : players) EXPECT_EQ(TrophyRules::CanStealPlayer(c.killer, c.victim), c.steal) << c.killer;
  // Clans have a tighter limit of 1.2 times, so 120 against 100 is the last that passes. Unlike a
  // player, a clan with a negative count may still steal, and the lowest 32-bit value must not
  // upset the comparison.
  EXPECT_TRUE(TrophyRules::CanStealClan(120, 100));
  EXPECT_FALSE(TrophyRules::CanStealClan(121, 100));
  EXPECT_FALSE(TrophyRules::CanStealClan(0, 0));
  EXPECT_TRUE(TrophyRules::CanStealClan(INT32_MIN, 1));

  // A negative balance counts as 0 before the change is added, which gives 3 and not -2. The
  // result is then held between 0 and the largest 32-bit value, so large gains stop at the top and
  // large losses at 0.
  EXPECT_EQ(TrophyRules::Apply(-5, 3), 3);
  EXPECT_EQ(TrophyRules::Apply(2147483640, 100), 2147483647);
  EXPECT_EQ(TrophyRules::Apply(10, -20), 0);
  EXPECT_EQ(TrophyRules::Apply(INT32_MAX, INT32_MAX), INT32_MAX);

  // The first argument selects how the second is scaled: the same 3 becomes 8, 12 or 15. A
  // negative second argument gives 0, and a product too large for 32 bits stops at the maximum and
  // does not wrap round.
  EXPECT_EQ(TrophyRules::ClanQuestThreshold(420, 3), 8);
  EXPECT_EQ(TrophyRules::ClanQuestThreshold(421, 3), 12);
  EXPECT_EQ(TrophyRules::ClanQuestThreshold(7, 3), 15);
  EXPECT_EQ(TrophyRules::ClanQuestThreshold(7, -4), 0);
  EXPECT_EQ(TrophyRules::ClanQuestThreshold(421, INT32_MAX), INT32_MAX);
}

}  // namespace tournament_transfer_test
