/*
 * Checks which arena events NewArenaEvents raises, and with what payload, when an arena's phase,
 * team, score, battle state or building count changes. Each test writes the state it needs into a
 * FakeProxy, subscribes with Listen, calls one OnChange function and then inspects the recorded
 * calls. The functions take part of their payload from their arguments and the rest from the
 * proxy, so the proxy must be set up before the call. Listen registers on construction and
 * unregisters on destruction, which is why listeners are often scoped to one table row or block.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/ArenaEvents.h"
#include "events/tests/CatalogueTestSupport.h"

namespace arena_events_catalogue_test {

namespace BM = KDR::DataModels::BaseModels;
using catalogue_test::Listen;
using catalogue_test::SamePayload;
using Brief = NewArenaProxyRecords::MemberBrief;

// An arena proxy whose state each test writes directly.
class FakeProxy : public INewArenaProxyView {
 public:
  // The expected payloads below repeat this 7 as a literal.
  int32_t arenaId = 7;
  BM::ArenaPhase phase = BM::ArenaPhase::Matchmaking;
  double phaseDuration = 90;
  // Pairs a team id with its index. "Green" is left out on purpose by the tests that need a team
  // without an index.
  std::vector<std::pair<std::string, int32_t>> teams = {{"Red", 0}, {"Blue", 1}};
  std::vector<Brief> members;
  std::vector<BM::MemberInBattleState> inBattle;
  std::optional<BM::NewArenaConfig> config;
  // The answer of HasUIManager; tests set it to false for the headless case.
  bool ui = true;
  std::string localUser = "me";

  // Members stay in insertion order, which GetTeamMemberBriefs preserves and the tie case of the
  // score test relies on. The team is not checked against teams, so a member can belong to a team
  // without an index.
  void AddMember(const std::string& user, const std::string& team, int32_t score) {
    Brief b;
    b.username = user;
    b.teamId = team;
    b.score = score;
    b.characterBrief = std::make_shared<BM::CharacterBrief>();
    b.characterBrief->characterName = "Char-" + user;
    members.push_back(b);
  }

  int32_t GetArenaId() const override { return arenaId; }
  BM::ArenaPhase GetCurrentPhase() const override { return phase; }
  double GetPhaseDuration() const override { return phaseDuration; }
  std::vector<std::string> GetTeamIds() const override {
    std::vector<std::string> ids;
    for (const auto& t : teams) ids.push_back(t.first);
    return ids;
  }
  // "Blue" gives 1 and "Green" gives nullopt. The index is the stored number, not the position in
  // the list.
  std::optional<int32_t> GetTeamIndex(const std::string& teamId) const override {
    for (const auto& t : teams)
      if (t.first == teamId) return t.second;
    return std::nullopt;
  }
  // Counting the filtered briefs keeps this number in agreement with GetTeamMemberBriefs.
  int32_t GetTeamMemberCount(const std::string& teamId) const override {
    return static_cast<int32_t>(GetTeamMemberBriefs(teamId).size());
  }
  // Counts members of all teams, including those whose team has no index.
  int32_t GetArenaMemberCount() const override { return static_cast<int32_t>(members.size()); }
  std::vector<Brief> GetTeamMemberBriefs(const std::string& teamId) const override {
    std::vector<Brief> out;
    for (const Brief& b : members)
      if (b.teamId == teamId) out.push_back(b);
    return out;
  }
  std::optional<Brief> FindMemberBrief(const std::string& username) const override {
    for (const Brief& b : members)
      if (b.username == username) return b;
    return std::nullopt;
  }
  std::vector<BM::MemberInBattleState> GetInBattleStates() const override { return inBattle; }
  // The pointer refers into the optional, so it holds only until config is reset or emptied;
  // without a configuration it is null.
  const BM::NewArenaConfig* GetConfig() const override { return config ? &*config : nullptr; }
  bool HasUIManager() const override { return ui; }
  std::string GetLocalUsername() const override { return localUser; }
};

// The numbers reappear in expected payloads: 500 as the score to win and 5 as the team size. The
// spawn counts give 3 + 4 = 7 for team index 0 and 10 for index 1, so a sum over the wrong team
// (10) or over all teams (17) would show.
BM::NewArenaConfig Config() {
  BM::NewArenaConfig c;
  c.winScore = 500;
  c.teamConfig.maxMembers = 5;
  c.spawnConfigs = platform::List<BM::ArenaSpawnConfig>{};
  for (auto [team, count] : std::vector<std::pair<int, int>>{{0, 3}, {1, 10}, {0, 4}}) {
    BM::ArenaSpawnConfig s;
    s.teamIndex = team;
    s.count = count;
    c.spawnConfigs.push_back(s);
  }
  return c;
}

// Member order matters: scope is built on engine and, destroyed in reverse order, goes first.
// Listeners local to a test body are gone before TearDown, so they unregister while the engine is
// still running. Each test gets a new fixture, so changes to proxy do not carry over.
class ArenaEventsTest : public ::testing::Test {
 protected:
  ArenaEventsTest() : engine({.name = "arena-events", .manualClock = true}), scope(engine) {}
  void TearDown() override { engine.Shutdown(); }

  platform::Engine engine;
  platform::EngineScope scope;
  FakeProxy proxy;
};

TEST_F(ArenaEventsTest, APhaseChangeAlwaysRaisesWithThePhaseDuration) {
  Listen<NewArenaData_ChangePhase> listen;
  // Without a UI manager the event must still come, unlike the team score event below. The
  // duration 90 is read from the proxy; both phases come from the arguments.
  proxy.ui = false;
  NewArenaEvents::OnChange_Phase(proxy, BM::ArenaPhase::Matchmaking, BM::ArenaPhase::Battle);
  listen.ExpectOnce({7, BM::ArenaPhase::Matchmaking, BM::ArenaPhase::Battle, 90});
}

TEST_F(ArenaEventsTest, ATeamScoreNeedsAKnownTeamAndTheUIManager) {
  struct Case {
    const char* name;
    std::string team;
    bool ui;
    bool withConfig;
    std::optional<NewArenaData_TeamScore> raised;
  };
  // Only the first two rows raise. Without a configuration the event still goes out, with 0 in
  // place of the winning score 500.
  const std::vector<Case> cases = {
      {"known team", "Blue", true, true, NewArenaData_TeamScore{7, BM::ArenaPhase::Matchmaking, 1, 10, 20, 500}},
      {"no configuration", "Red", true, false, NewArenaData_TeamScore{7, BM::ArenaPhase::Matchmaking, 0, 10, 20, 0}},
      {"unknown team", "Green", true, true, std::nullopt},
      {"headless", "Blue", false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    proxy.ui = c.ui;
    // The proxy is shared by all rows, so both settings are rewritten each time. The explicit
    // optional gives the conditional a type that nullopt can convert to.
    proxy.config = c.withConfig ? std::optional(Config()) : std::nullopt;
    Listen<NewArenaData_TeamScore> listen;
    NewArenaEvents::OnChange_TeamScore(proxy, c.team, 10, 20);
    if (c.raised)
      listen.ExpectOnce(*c.raised);
    else
      EXPECT_TRUE(listen.calls.empty());
  }
}

TEST_F(ArenaEventsTest, ATeamChangeRaisesTheArenaAndTeamCounts) {
  struct Case {
    const char* name;
    BM::ArenaPhase phase;
    std::string oldTeam, newTeam;
    bool arenaMember;                             // NewArenaData_ArenaMember raised
    std::optional<NewArenaData_TeamMember> team;  // NewArenaData_TeamMember raised
  };
  const auto M = BM::ArenaPhase::Matchmaking;
  const auto B = BM::ArenaPhase::Battle;
  // The team event names the team that was joined or left: joining Red reports index 0 with its 2
  // members, leaving Blue reports index 1 with 1, both out of 5. A move between teams raises no
  // team event, and the arena event is left out during the battle.
  const std::vector<Case> cases = {
      {"joining", M, "", "Red", true, NewArenaData_TeamMember{7, 0, 2, 5}},
      {"leaving", M, "Blue", "", true, NewArenaData_TeamMember{7, 1, 1, 5}},
      {"moving between two teams", M, "Red", "Blue", true, std::nullopt},
      {"joining during the battle", B, "", "Red", false, NewArenaData_TeamMember{7, 0, 2, 5}},
      {"moving during the battle", B, "Red", "Blue", false, std::nullopt},
      {"joining a team without an index", M, "", "Green", true, std::nullopt},
  };
  // Two in Red and one in Blue give the 3 in each arena payload. The counts are the same in all
  // rows because the call reports a change and moves nobody in the proxy.
  proxy.config = Config();
  proxy.AddMember("a", "Red", 1);
  proxy.AddMember("b", "Red", 1);
  proxy.AddMember("c", "Blue", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    proxy.phase = c.phase;
    Listen<NewArenaData_ArenaMember> arena;
    Listen<NewArenaData_TeamMember> team;
    NewArenaEvents::OnChange_MemberTeam(proxy, c.oldTeam, c.newTeam);
    if (c.arenaMember)
      arena.ExpectOnce({7, 3});
    else
      EXPECT_TRUE(arena.calls.empty());
    if (c.team)
      team.ExpectOnce(*c.team);
    else
      EXPECT_TRUE(team.calls.empty());
  }

  // Repeats the "joining" row, which raised both events, with only the UI manager taken away.
  proxy.ui = false;
  proxy.phase = M;
  Listen<NewArenaData_ArenaMember> arena;
  Listen<NewArenaData_TeamMember> team;
  NewArenaEvents::OnChange_MemberTeam(proxy, "", "Red");
  EXPECT_TRUE(arena.calls.empty());
  EXPECT_TRUE(team.calls.empty());
}

// Red ranks as r2 40, r3 30, r4 20, r1 10, me 5, so r4 is the last whose change raises the board.
// The KDA event follows a different rule: it goes to the local user, whatever the rank.
TEST_F(ArenaEventsTest, AScoreChangeRaisesTheBoardsOnlyForATeamsFirstThree) {
  proxy.phase = BM::ArenaPhase::Battle;
  proxy.AddMember("r1", "Red", 10);
  proxy.AddMember("r2", "Red", 40);
  proxy.AddMember("me", "Red", 5);
  proxy.AddMember("r3", "Red", 30);
  proxy.AddMember("r4", "Red", 20);
  proxy.AddMember("b1", "Blue", 7);
  // Equal scores must leave b1 ahead of b2, the order in which they were added.
  proxy.AddMember("b2", "Blue", 7);
  proxy.AddMember("loner", "Green", 99);  // a team without an index

  struct Case {
    const char* name;
    std::string user;
    bool kda;
    bool board;
  };
  const std::vector<Case> cases = {
      {"top of a team", "r2", false, true},
      {"third of a team", "r4", false, true},
      {"fourth of a team", "r1", false, false},
      {"the local player ranked last", "me", true, false},
      {"a tie keeps the proxy's order", "b2", false, true},
      {"a team without an index", "loner", false, false},
      {"an unknown member", "ghost", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listen<NewArenaData_MemberKDAChange> kda;
    Listen<NewArenaData_MemberScoreChange> board;
    NewArenaEvents::OnChange_MemberScore(proxy, c.user);
    if (c.kda)
      kda.ExpectOnce({7, BM::ArenaPhase::Battle, *proxy.FindMemberBrief(c.user)});
    else
      EXPECT_TRUE(kda.calls.empty());
    // A failed ASSERT leaves the test here, before Raise(0) would throw on an empty record.
    ASSERT_EQ(board.RaiseCount(), c.board ? 1u : 0u);
    if (!c.board) continue;
    const NewArenaData_MemberScoreChange& e = board.Raise(0);
    EXPECT_EQ(e.ArenaID, 7);
    EXPECT_EQ(e.ArenaPhase, BM::ArenaPhase::Battle);
    ASSERT_TRUE(e.Members);
    ASSERT_EQ(e.Members->size(), 2u);  // only teams with an index
    // The payload carries the full ranking of each team, not just its first three: five names for
    // Red. The outer position is the team index.
    std::vector<std::string> red, blue;
    for (const Brief& b : e.Members->at(0)) red.push_back(b.username);
    for (const Brief& b : e.Members->at(1)) blue.push_back(b.username);
    EXPECT_EQ(red, (std::vector<std::string>{"r2", "r3", "r4", "r1", "me"}));
    EXPECT_EQ(blue, (std::vector<std::string>{"b1", "b2"}));
    // ExpectOnce is not used for the board, so this compares what the two subscribers received.
    EXPECT_TRUE(SamePayload(board.calls[0].second, board.calls[1].second));
  }
}

TEST_F(ArenaEventsTest, InBattleStatesRaiseOnlyDuringTheBattleWithTheActiveCount) {
  using S = BM::MemberInBattleState;
  // Two of the four are Active, which is the 2 expected below. The count comes from this list, not
  // from the old and new state passed in the call.
  proxy.inBattle = {S::Active, S::Kicked, S::Active, S::Disconnected};
  {
    // The block ends this listener before the battle part starts with a fresh one.
    Listen<NewArenaData_ChangeBattleState> listen;
    proxy.phase = BM::ArenaPhase::End;
    NewArenaEvents::OnChange_MemberInBattleState(proxy, "a", S::Active, S::Kicked);
    EXPECT_TRUE(listen.calls.empty());
  }
  Listen<NewArenaData_ChangeBattleState> listen;
  proxy.phase = BM::ArenaPhase::Battle;
  NewArenaEvents::OnChange_MemberInBattleState(proxy, "a", S::Active, S::Kicked);
  listen.ExpectOnce({7, "a", 2, S::Active, S::Kicked});
}

// The last number is the spawn total of team index 0, even when another team is reported: Blue,
// index 1, with 4 left is expected as 4 of 7, not 4 of its own 10.
TEST_F(ArenaEventsTest, RemainingBuildingsCountAgainstTheFirstTeamsSpawns) {
  proxy.config = Config();
  {
    Listen<NewArenaData_TeamBuiding> listen;
    NewArenaEvents::OnChange_MobAliveCount(proxy, "Blue", 4);
    listen.ExpectOnce({7, 1, 4, 7});  // 3 + 4 spawned for team index 0
  }
  {
    // Without a configuration the total becomes 0, but the event is still raised.
    proxy.config.reset();
    Listen<NewArenaData_TeamBuiding> listen;
    NewArenaEvents::OnChange_MobAliveCount(proxy, "Red", 2);
    listen.ExpectOnce({7, 0, 2, 0});
  }
  // The configuration is still empty here. The block above shows that this alone does not silence
  // the event, so the silence comes from the unknown team or the absent UI manager.
  for (auto [team, ui] : std::vector<std::pair<std::string, bool>>{{"Green", true}, {"Red", false}}) {
    proxy.ui = ui;
    Listen<NewArenaData_TeamBuiding> listen;
    NewArenaEvents::OnChange_MobAliveCount(proxy, team, 2);
    EXPECT_TRUE(listen.calls.empty()) << team;
  }
}

}  // namespace arena_events_catalogue_test
