// The configuration-driven arena's own rules on a clock the test sets: the lock window before the
// end, teleport points and heat-ups, the remaining match time, teams, spawn conditions and the
// arena's space; and the server registry's match history.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaCalls.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "characters/PlayerBehavior.h"
#include "characters/tests/PlayerTestFakes.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/testing/NullDataHub.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace new_arena_rules_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;
using platform::DateTime;
using TeleportType = NewArena::TeleportType;

// Data hub whose server time is a plain field. The tests on the lock window move `now` by hand,
// while phase time advances separately through ServerTick, so the two clocks never mix within one
// test.
class ClockHub : public BM::NullDataHub {
 public:
  DateTime now = DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  DateTime ServerNow() const override { return now; }
};

// A null `area` becomes a null string, not an empty one, so a test can build a point that names no
// area.
BM::ArenaTeleportPointData Point(float heatup, const char* land = "WarLand", const char* area = "North") {
  BM::ArenaTeleportPointData point;
  point.heatup = heatup;
  point.landName = land;
  point.areaName = area == nullptr ? platform::Str(nullptr) : platform::Str(area);
  return point;
}

BM::ArenaTeleportPoints Points(bool active, std::vector<BM::ArenaTeleportPointData> points) {
  BM::ArenaTeleportPoints set;
  set.isActive = active;
  set.points = platform::List<BM::ArenaTeleportPointData>{};
  for (auto& point : points) set.points.push_back(point);
  return set;
}

// Gives every test an arena with id 5 and phases of 30, 10, 300 and 15 seconds. The tests edit
// `config` after SetConfig and expect the arena to follow, so the arena has to go on reading this
// shared object rather than a copy of it.
class NewArenaRules : public ::testing::Test {
 protected:
  NewArenaRules() {
    config->arenaId = 5;
    config->registerDuration = 30;
    config->matchmakingDuration = 10;
    config->battleDuration = 300;
    config->endDuration = 15;
    // The constructor body runs once the members below are initialised, so the arena is created
    // with the engine scope entered and the hub already bound.
    arena = NewArena::Template().create()->GetComponent<NewArena>();
    arena->SetConfig(config);
  }

  // Declaration order matters here: the scope needs the engine and the binding needs the hub.
  // Destruction runs in reverse, so the binding goes before the hub it points to and the scope
  // before its engine.
  platform::Engine engine{platform::EngineOptions{"arenas", true}};
  platform::EngineScope scope{engine};
  ClockHub hub;
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
  std::shared_ptr<BM::NewArenaConfig> config = std::make_shared<BM::NewArenaConfig>();
  NewArena* arena = nullptr;
};

TEST_F(NewArenaRules, TheLockWindowRunsUpToButNotIntoTheEnd) {
  EXPECT_FALSE(arena->IsInLockWindow()) << "no end set";
  config->registerLockSecondsBeforeEnd = 60;
  const DateTime end = hub.now.AddSeconds(600);
  arena->StartArena(end);
  // With a lock of 60 s the window is closed at its start and open at its end: 60 s before the end
  // is locked, 61 s is not yet, and the end itself no longer is.
  const struct {
    double secondsBeforeEnd;
    bool locked;
  } cases[] = {{61, false}, {60, true}, {1, true}, {0.001, true}, {0, false}, {-5, false}};
  for (const auto& c : cases) {
    // The sign is flipped, so the case of -5 puts the clock five seconds past the end.
    hub.now = end.AddSeconds(-c.secondsBeforeEnd);
    EXPECT_EQ(arena->IsInLockWindow(), c.locked) << c.secondsBeforeEnd << " s before the end";
  }
  config->registerLockSecondsBeforeEnd = -30;
  // One second before the end would lie inside a positive lock of 30 s, so here only the sign of
  // the setting keeps the window shut.
  hub.now = end.AddSeconds(-1);
  EXPECT_FALSE(arena->IsInLockWindow()) << "a negative lock is no lock";
}

TEST_F(NewArenaRules, TeleportPointsAndHeatups) {
  // The sets differ in size on purpose: a set with one point ignores the index, while a set with
  // several uses it as a zero-based position.
  config->battleTelePoints = Points(true, {Point(4)});
  config->deadTelePoints = Points(true, {Point(1), Point(2), Point(3)});
  config->reviveTelePoints = Points(false, {Point(9)});
  config->endBattleTelePoints = Points(true, {Point(-2)});
  config->quitBattleTelePoint = Point(6);
  BM::ArenaTeleportPointData point;
  // Indexes below zero and far beyond the list still get the single point with its heat-up of 4.
  for (int32_t index : {-7, 0, 1, 250}) {
    EXPECT_TRUE(NewArena::TryGetTeleportPoint(config->battleTelePoints, index, point)) << index;
    EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::Battle, index), 4) << "one point serves team " << index;
  }
  // Index 2 picks the third of three points, whose heat-up is 3; index 3 is already out of range,
  // with no wrap-around and no clamping to the last point.
  EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::Dead, 2), 3);
  EXPECT_FALSE(NewArena::TryGetTeleportPoint(config->deadTelePoints, 3, point));
  // The loop above left the battle point's 4 in `point`, so a 0 here shows that a failed lookup
  // also resets the output.
  EXPECT_EQ(point.heatup, 0) << "no point is an empty point";
  EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::Dead, 3), 0);
  EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::Dead, -1), 0);
  EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::Revive, 0), 0) << "an inactive set";
  EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::Register, 0), 0) << "a set without points";
  EXPECT_EQ(arena->GetTeleportHeatup(TeleportType::End, 0), 0) << "a negative heat-up counts as 0";
  EXPECT_EQ(arena->GetQuitHeatup(), 6);
  // A value outside the enum gets 0 as well, instead of falling back to some other set.
  EXPECT_EQ(arena->GetTeleportHeatup(static_cast<TeleportType>(42), 0), 0);
}

TEST_F(NewArenaRules, PhaseDurationsAndTheRemainingMatchTime) {
  EXPECT_EQ(arena->GetPhaseDuration(ArenaPhase::Closing), 0);
  EXPECT_EQ(arena->GetPhaseDuration(static_cast<ArenaPhase>(9)), 0);
  EXPECT_EQ(arena->GetPhaseDuration(ArenaPhase::Matchmaking), 10);
  // The configuration already promises 300 s of battle and 15 s of end phase, yet nothing counts
  // as remaining until the battle has begun.
  for (ArenaPhase phase : {ArenaPhase::Closing, ArenaPhase::Init, ArenaPhase::Matchmaking}) {
    arena->SetPhase(phase);
    EXPECT_EQ(arena->GetRemainingMatchTime(), 0) << KDR::EnumName(phase);
  }
  arena->SetPhase(ArenaPhase::Battle);
  // Puts 100 s on the battle's clock. That is below its 300 s, so the phase stays and 300 - 100 =
  // 200 s are left, to which the end phase adds 15.
  arena->ServerTick(100);
  EXPECT_EQ(arena->CurrentPhase(), ArenaPhase::Battle);
  EXPECT_EQ(arena->GetRemainingMatchTime(), 15 + 200);
  // 50 - 100 gives -50, which has to be clamped to 0 before the end phase is added; otherwise the
  // result would be -35 instead of 15.
  config->battleDuration = 50;  // the battle has now run past its length
  EXPECT_EQ(arena->GetRemainingMatchTime(), 15) << "exactly the end phase";
  EXPECT_TRUE(arena->IsPhase({ArenaPhase::Init, ArenaPhase::Battle}));
  // An empty list of phases matches nothing, so it does not mean "any phase".
  EXPECT_FALSE(arena->IsPhase({}));
  arena->SetPhase(ArenaPhase::End);
  // 10 of the 15 s have run, but the end phase is not counted down: the answer stays 15, not 5.
  arena->ServerTick(10);
  EXPECT_EQ(arena->GetRemainingMatchTime(), 15) << "the whole end phase, however much has run";
}

TEST_F(NewArenaRules, TheServerWaitsForTheLongestBattleLeft) {
  auto* events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
  EXPECT_EQ(events->GetNewArenaMaintenanceTime(), 0) << "no registry";
  // The registry is created after the event manager and nothing here hands it over, so the manager
  // has to look it up when asked and must not remember the earlier 0.
  auto* registry = platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
  ASSERT_TRUE(registry->TryAddArena(arena));
  arena->SetPhase(ArenaPhase::Init);
  EXPECT_EQ(events->GetNewArenaMaintenanceTime(), 0) << "nobody fights yet";
  arena->SetPhase(ArenaPhase::Battle);
  arena->ServerTick(100);
  EXPECT_EQ(events->GetNewArenaMaintenanceTime(), 15 + 200);
  // The two maintenance times are kept apart: the 215 s of the registered arena must not show up
  // in the figure for scheduled arenas.
  EXPECT_EQ(events->GetArenaMaintenanceTime(), 0) << "no scheduled arena runs";
}

TEST_F(NewArenaRules, TeamsSpawnConditionsAndTheArenasSpace) {
  // An empty id is replaced by the fixed id "Team". The lookups below must therefore return this
  // same object, and a second call with an empty id must not create another team.
  const auto team = arena->GetOrCreateTeam("");
  EXPECT_EQ(team->teamId, "Team");
  EXPECT_EQ(arena->GetOrCreateTeam(""), team);
  EXPECT_EQ(arena->FindTeam("Team"), team);
  // -1 marks a team that has not been given an index yet.
  EXPECT_EQ(team->teamIndex, -1);
  EXPECT_EQ(NewArena::GetClanNamePlaceholder("ann"), "Clan_ann");

  BM::ArenaSpawnConfig spawn;
  spawn.spawnConditions = platform::List<BM::ArenaSpawnConfig::SpawnCondition>{};
  BM::ArenaSpawnConfig::SpawnCondition score;
  score.conditionType = BM::ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Score;
  score.conditionValue = 10;
  spawn.spawnConditions.push_back(score);
  auto red = std::make_shared<NewArena::TeamRuntime>(), blue = std::make_shared<NewArena::TeamRuntime>();
  red->teamIndex = 0, red->score = 4;
  blue->teamIndex = 1, blue->score = 9;
  const std::vector<std::shared_ptr<NewArena::TeamRuntime>> fighting{red, blue};
  // The last argument selects the team by its index, and -1 stands for whichever team qualifies.
  // With scores of 4 and 9 against a required 10, -1 fails too.
  EXPECT_FALSE(arena->CheckSpawnCondition(spawn, fighting, 2)) << "no team of index 2";
  EXPECT_FALSE(arena->CheckSpawnCondition(spawn, fighting, -1));
  EXPECT_FALSE(arena->CheckSpawnCondition(spawn, {}, -1)) << "no team at all";
  // Exactly 10 is enough, as the score comparison includes the limit. Only blue reaches it, so
  // index 1 and -1 pass while red's index 0 still fails.
  blue->score = 10;
  EXPECT_TRUE(arena->CheckSpawnCondition(spawn, fighting, -1)) << "any team reaching it";
  EXPECT_TRUE(arena->CheckSpawnCondition(spawn, fighting, 1));
  EXPECT_FALSE(arena->CheckSpawnCondition(spawn, fighting, 0));
  // The type is left at its default, which the checks below treat as time spent in the phase.
  BM::ArenaSpawnConfig::SpawnCondition time;
  time.conditionValue = 30;  // seconds of the phase
  spawn.spawnConditions.push_back(time);
  arena->SetPhase(ArenaPhase::Battle);
  // Conditions are joined by "and": blue's score already qualifies, but the battle has only just
  // started, so the 30 s are still missing.
  EXPECT_FALSE(arena->CheckSpawnCondition(spawn, fighting, 1));
  arena->ServerTick(31);
  EXPECT_TRUE(arena->CheckSpawnCondition(spawn, fighting, 1));
  // With no conditions there is nothing to fail, so the check passes even without teams and with
  // an index that matches none.
  EXPECT_TRUE(arena->CheckSpawnCondition(BM::ArenaSpawnConfig{}, {}, 7)) << "no conditions";

  config->deadTelePoints = Points(false, {Point(0, "WarLand", "South")});
  // The point's area is null while the query below passes an empty string; the two have to compare
  // as equal.
  config->battleTelePoints = Points(true, {Point(0, "WarLand", nullptr)});
  config->quitBattleTelePoint = Point(0, "Town", "Gate");
  EXPECT_TRUE(arena->IsInsideArenaSpace("WarLand", "South")) << "an inactive set still counts";
  EXPECT_TRUE(arena->IsInsideArenaSpace("WarLand", "")) << "a point without an area";
  EXPECT_FALSE(arena->IsInsideArenaSpace("WarLand", "East"));
  EXPECT_FALSE(arena->IsInsideArenaSpace("Town", "Gate")) << "the quit point is outside";
  // The area "South" does exist in the arena, so an area without its land is not enough for a
  // match.
  EXPECT_FALSE(arena->IsInsideArenaSpace("", "South"));
}

TEST_F(NewArenaRules, ATieOnScoreFallsToTheHealthierTeamWhenPlayersCount) {
  // The transparent comparator lets the lookup below search with a string_view without building a
  // string first.
  std::map<std::string, PlayerBehavior*, std::less<>> players;
  const auto fighter = [&](const std::string& name, int32_t health) {
    auto* go = platform::GameObject::Create(name);
    auto* player = go->AddComponent<PlayerBehavior>();
    player->userName = platform::Str(name);
    go->AddComponent<chartest::FakeHealth>()->value = health;
    players[name] = player;
    return std::make_shared<NewArena::PlayerRuntime>(name);
  };
  // The arena turns member names into live players through this hook. It captures the local map by
  // reference, so it is only usable while this test body runs.
  arena->players.find = [&](std::string_view name) -> PlayerBehavior* {
    auto it = players.find(name);
    return it == players.end() ? nullptr : it->second;
  };
  auto red = std::make_shared<NewArena::TeamRuntime>(), blue = std::make_shared<NewArena::TeamRuntime>();
  // Each fake player has a maximum of 100, so red holds 110 of 200 and blue 60 of 100. Blue wins
  // on the share although red has more health in total.
  red->members = {fighter("r1", 100), fighter("r2", 10)};  // 55 % left
  blue->members = {fighter("b1", 60)};                     // 60 % left
  std::shared_ptr<NewArena::TeamRuntime> winner;
  EXPECT_FALSE(arena->TryResolveTieByHealth({red, blue}, winner)) << "the players' health does not count";
  config->tieBreakIncludePlayers = true;
  ASSERT_TRUE(arena->TryResolveTieByHealth({red, blue}, winner));
  EXPECT_EQ(winner, blue);
  // Blue now has 110 of 200, the same share as red.
  blue->members.push_back(fighter("b2", 50));  // 55 % as well
  EXPECT_FALSE(arena->TryResolveTieByHealth({red, blue}, winner)) << "equal shares stay a draw";
  // `winner` still held blue from the call before, so a draw has to clear the output and not
  // merely return false.
  EXPECT_FALSE(winner);
}

TEST_F(NewArenaRules, ProxyQueriesAndTheClientsPrimaryProxy) {
  auto* first = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
  auto* second = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
  // Both proxies stand for the same arena, which is what makes them compete for the primary place
  // further down.
  for (NewArenaProxy* proxy : {first, second}) proxy->arenaId.Set(5);
  // Two team ids share index 0: a count of 3 and none at all.
  first->teamIndexes.Set("A", 0);
  first->teamIndexes.Set("B", 0);
  first->teamIndexes.Set("C", 1);
  first->teamAliveMobCount.Set("A", 3);
  first->teamScore.Set("B", 12);
  first->memberTeamId.Set("ann", "A");
  first->memberTeamId.Set("bob", "B");
  // B has no count and reads as -1 on its own; that marker must be left out of the sum, or the
  // result would be 2 instead of 3.
  EXPECT_EQ(first->GetAliveMobCountByIndex(0), 3);
  // Team C exists but has no count, which gives 0; -1 is kept for an index that no team has.
  EXPECT_EQ(first->GetAliveMobCountByIndex(1), 0);
  EXPECT_EQ(first->GetAliveMobCountByIndex(2), -1) << "no team of that index";
  EXPECT_EQ(first->GetAliveMobCount("B"), -1);
  // B's score of 12 is not added in, unlike the mob counts, which look at both teams sharing the
  // index.
  EXPECT_EQ(first->GetTeamScoreByIndex(0), 0) << "index 0 reads its first team, A";
  // Only ann belongs to A; bob is in B, which shares the index but is not read here either.
  EXPECT_EQ(first->GetMemberCountByIndex(0), 1);
  std::vector<std::string> shared;
  EXPECT_TRUE(first->TryGetTeamsIdByIndex(0, shared));
  EXPECT_EQ(shared, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(first->GetTeamState("Z"), BM::TeamState::InQueue);
  EXPECT_EQ(first->GetMemberInBattleState("nobody"), BM::MemberInBattleState::Active);
  // The phase would have ended at -990, long before the present, so the plain difference is
  // negative and gets clamped.
  first->startPhaseTime.Set(-1000.0);
  first->phaseDuration.Set(10.0);
  EXPECT_EQ(first->GetPhaseRemain(), 0) << "never negative";

  NewArenaManager_Client::RegisterProxy(first);
  NewArenaManager_Client::RegisterProxy(second);
  // Registering again must not add a second entry or change the order: a single unregister below
  // has to remove `first` completely and hand the place to `second`.
  NewArenaManager_Client::RegisterProxy(first);
  NewArenaProxy* found = nullptr;
  ASSERT_TRUE(NewArenaManager_Client::TryGetProxy(5, found));
  EXPECT_EQ(found, first);
  EXPECT_TRUE(NewArenaManager_Client::IsPrimaryProxy(first));
  EXPECT_FALSE(NewArenaManager_Client::IsPrimaryProxy(second));
  NewArenaManager_Client::UnregisterProxy(first);
  EXPECT_TRUE(NewArenaManager_Client::IsPrimaryProxy(second)) << "the next proxy takes over";
  // The client registry is static, so both pointers are taken out before the engine of this test
  // goes away.
  NewArenaManager_Client::UnregisterProxy(second);
  EXPECT_FALSE(NewArenaManager_Client::TryGetProxy(5, found));
  EXPECT_FALSE(NewArenaManager_Client::IsPrimaryProxy(nullptr));
}

struct BoardListener {
  int boards = 0;
  void OnBoards(const NewArenaData_MemberScoreChange&) { ++boards; }
};

TEST_F(NewArenaRules, OnlyAChangeAmongATeamsFirstThreeReachesTheBoards) {
  auto* proxy = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
  proxy->arenaId.Set(5);
  proxy->teamIndexes.Set("Red", 0);
  const struct {
    const char* user;
    int32_t score;
  } members[] = {{"a", 40}, {"b", 30}, {"c", 20}, {"d", 10}, {"e", 5}};
  // Scores are filled in before the listener is registered, so nothing raised during the setup can
  // enter the count.
  for (const auto& m : members) {
    proxy->members.Set(m.user, std::make_shared<BM::CharacterBrief>());
    proxy->memberTeamId.Set(m.user, "Red");
    proxy->memberScore.Set(m.user, m.score);
  }
  BoardListener listener;
  EventDispatcher::Register(GAME_EVENT_HANDLER(&listener, &BoardListener::OnBoards));
  const int& boards = listener.boards;
  for (const char* user : {"a", "c"}) proxy->OnMemberScoreChanged(user);
  EXPECT_EQ(boards, 2) << "the first three";
  for (const char* user : {"d", "e"}) proxy->OnMemberScoreChanged(user);
  EXPECT_EQ(boards, 2) << "the fourth and fifth move no board";
  // The order becomes a 40, d 35, b 30, c 20: d rises from fourth to second, and the same call
  // that was silent before now notifies the boards.
  proxy->memberScore.Set("d", 35);
  proxy->OnMemberScoreChanged("d");
  EXPECT_EQ(boards, 3) << "up to second place";
  // The listener lives on the stack, so it has to leave the dispatcher before the test returns.
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&listener, &BoardListener::OnBoards));
}

TEST(NewArenaEndResult, TheDialogFollowsTheWinnerAndTheArena) {
  using Results = platform::List<BM::NewArenaTeamResult>;
  const Results won{BM::NewArenaTeamResult("a", true), BM::NewArenaTeamResult("b", false)};
  const Results drawn{BM::NewArenaTeamResult("a", false), BM::NewArenaTeamResult("b", false)};
  // The results are consulted first. If a team won, the flag chooses between 368 and 369 whatever
  // the arena; if none did, the flag is ignored and the arena decides, 1008 for arena 5 and 372
  // for the others. An empty list and a null one both count as having no winner.
  const struct {
    int32_t arena;
    bool isWinner;
    Results results;
    int32_t dialog;
  } cases[] = {{5, true, won, 368},
               {5, false, won, 369},
               {6, false, won, 369},
               {5, false, drawn, 1008},
               {6, false, drawn, 372},
               {5, true, Results{}, 1008},
               {7, false, Results(nullptr), 372}};
  for (const auto& c : cases)
    EXPECT_EQ(NewArenaCalls::EndResultDialog(c.arena, c.isWinner, c.results), c.dialog) << c.arena << " " << c.isWinner;
}

// ---- the registry's match history

std::shared_ptr<BM::NewArenaMatchHistory> Match(const char* id, int32_t arenaId,
                                                std::vector<std::vector<const char*>> teams = {}) {
  auto record = std::make_shared<BM::NewArenaMatchHistory>();
  record->matchId = id;
  record->arenaId = arenaId;
  record->teams = platform::List<std::shared_ptr<BM::MatchTeamData>>{};
  for (const auto& names : teams) {
    auto team = std::make_shared<BM::MatchTeamData>();
    team->players = platform::List<std::shared_ptr<BM::MatchPlayerData>>{};
    for (const char* name : names) {
      auto player = std::make_shared<BM::MatchPlayerData>();
      player->username = name;
      team->players.push_back(player);
    }
    record->teams.push_back(team);
  }
  return record;
}

// Keeps the order of the records, so the comparisons below also check the sequence in which the
// registry returns them.
std::vector<std::string> Ids(const NewArenaManager_Server::History& records) {
  std::vector<std::string> ids;
  for (const auto& record : records) ids.push_back(record->matchId.str());
  return ids;
}

TEST(NewArenaMatchHistory, TenPerArenaOldestFirstAndThePlayersMatches) {
  platform::Engine engine{platform::EngineOptions{"arenas", true}};
  platform::EngineScope scope{engine};
  auto* registry = platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
  // Saved before the eleven matches of arena 5, this is the oldest record overall. It survives
  // because the limit of ten applies to each arena separately.
  registry->Statistic_SaveMatchHistory(Match("six", 6, {{"ann"}}));
  for (int i = 1; i <= 11; ++i) registry->Statistic_SaveMatchHistory(Match(("m" + std::to_string(i)).c_str(), 5));
  // Neither an empty id nor a null record may be stored; if one took a place in arena 5, m2 would
  // be pushed out as well.
  registry->Statistic_SaveMatchHistory(Match("", 5));
  registry->Statistic_SaveMatchHistory(nullptr);

  const auto five = Ids(registry->Statistic_GetMatchHistoryByArenaId(5));
  ASSERT_EQ(five.size(), NewArenaManager_Server::MAX_MATCH_HISTORY_COUNT);
  EXPECT_EQ(five.front(), "m2") << "the eleventh record drops the first";
  EXPECT_EQ(five.back(), "m11");
  EXPECT_EQ(Ids(registry->Statistic_GetMatchHistoryByArenaId(6)), std::vector<std::string>{"six"});
  EXPECT_TRUE(registry->Statistic_GetMatchHistoryByArenaId(4).empty());
  EXPECT_FALSE(registry->Statistic_GetMatchHistory("")) << "an empty match id is never stored";
  EXPECT_FALSE(registry->Statistic_GetMatchHistory("m1"));
  EXPECT_EQ(registry->Statistic_GetMatchHistory("m7")->arenaId, 5);
  // Ten of arena 5 plus one of arena 6.
  EXPECT_EQ(registry->Statistic_GetAllMatchHistory().size(), 11u);

  registry->Statistic_SaveMatchHistory(Match("both", 6, {{"ann", "bob"}, {"cid", "ann"}}));
  EXPECT_EQ(Ids(registry->Statistic_GetMatchHistoryByPlayer("ann")), (std::vector<std::string>{"six", "both"}))
      << "a player in two teams of one match is listed once";
  // Player names are matched with regard to case.
  EXPECT_TRUE(registry->Statistic_GetMatchHistoryByPlayer("Ann").empty());

  // Removes "six" and "both", taking the total from 12 to 10 and leaving arena 5 untouched.
  registry->Statistic_ClearMatchHistoryByArenaId(6);
  EXPECT_EQ(registry->Statistic_GetAllMatchHistory().size(), 10u);
  registry->Statistic_ClearMatchHistory();
  EXPECT_TRUE(registry->Statistic_GetAllMatchHistory().empty());
}

}  // namespace new_arena_rules_test
