// The configuration-driven arena's mobs on a server context: a battle spawns each entry for its side
// once its conditions hold (never for a side that is not fighting), the proxies follow the live
// count per team, a kill of an enemy's mob scores through the registry and one of the own side's
// does not, a dead mob stops counting and leaves the arena, the marked spawns part a tie, and the
// battle's end sends every mob back to its pool; and a clan enters through its leader, who brings
// the clan's online members along while the team has room.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/newarena/NewArenaTeamTag.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/NewArenaRuntimeSave.h"
#include "mobs/tests/MobTestWorld.h"
#include "platform/records/Json.h"

namespace new_arena_battle_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;
using mobtest::kSlime;
using Condition = BM::ArenaSpawnConfig::SpawnCondition;

constexpr int32_t kArena = 6;

// A negative teamScoreNeeded leaves the entry without conditions, while 0 would still add a Score
// condition. The two kill scores differ (5 for the team, 2 for the member) so that a mix-up
// between them shows. One scoring kill is worth exactly the 5 points that the fixture's second
// entry waits for.
BM::ArenaSpawnConfig SpawnEntry(int32_t teamIndex, int32_t count, int32_t teamScoreNeeded = -1) {
  BM::ArenaSpawnConfig spawn;
  spawn.cardId = kSlime;
  spawn.teamIndex = teamIndex;
  spawn.count = count;
  spawn.pos = {3, 4};
  spawn.killTeamScore = 5;
  spawn.killMemberScore = 2;
  if (teamScoreNeeded >= 0) {
    Condition condition;
    condition.conditionType = Condition::SpawnConditionType::Score;
    condition.conditionValue = teamScoreNeeded;
    spawn.spawnConditions = platform::List<Condition>{};
    spawn.spawnConditions.push_back(condition);
  }
  return spawn;
}

class NewArenaSpawns : public mobtest::MobWorld {
 protected:
  // Builds the arena in the order the calls depend on: the configuration is filled first, then
  // handed to the arena, and the object is spawned on the network before the registry takes it.
  // The battle itself is left to StartBattle, so a test can still adjust the configuration.
  NewArenaSpawns() {
    Pools({{kSlime, Still()}});
    config->arenaId = kArena;
    config->landName = "Field";
    config->teamConfig.teamType = BM::TeamType::Manual;
    config->teamConfig.teamName = platform::List<platform::Str>{};
    config->teamConfig.teamName.push_back("Red");
    config->teamConfig.teamName.push_back("Blue");
    config->registerDuration = 10;
    config->matchmakingDuration = 1;
    config->battleDuration = 300;
    config->endDuration = 5;
    config->spawnConfigs = platform::List<BM::ArenaSpawnConfig>{};
    config->spawnConfigs.push_back(SpawnEntry(0, 2));     // Red's two, at once
    config->spawnConfigs.push_back(SpawnEntry(1, 1, 5));  // Blue's one, once Blue has 5 points
    config->spawnConfigs.push_back(SpawnEntry(3, 4));     // a side that never fights
    platform::GameObject* object = NewArena::Template().create();
    arena = object->GetComponent<NewArena>();
    // The tests go on changing config after this call and expect the arena to see it, so the arena
    // and the fixture have to share one object. Passing a copy here would cut those changes off.
    arena->SetConfig(config);
    // Stands in for the lookup of connected players. A name missing from fighters and a name
    // mapped to null both give nullptr, which is how a test marks a player as offline.
    arena->players.find = [this](std::string_view name) -> PlayerBehavior* {
      auto it = fighters.find(name);
      return it == fighters.end() ? nullptr : it->second;
    };
    // Teleports do nothing here, so the players stay where the test placed them.
    arena->players.teleport = [](PlayerBehavior&, const BM::ArenaTeleportPointData&, NewArena::TeleportType) {};
    EXPECT_TRUE(platform::NetworkServer::Spawn(object));
    registry = platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
    EXPECT_TRUE(registry->TryAddArena(arena));
  }

  // Ann fights for Red, Bob for Blue, and the battle has begun.
  void StartBattle() {
    // The fighters have to be in the map before they register, because the arena finds players
    // through it. The helper returns void because the ASSERT macros need that.
    for (const char* name : {"ann", "bob"}) fighters[name] = Player(name, {0, 0});
    arena->StartArena(3600.0f);
    ASSERT_EQ(arena->TryRegister("ann", -1, -1), BM::ErrorCode::Success);
    ASSERT_EQ(arena->TryRegister("bob", -1, -1), BM::ErrorCode::Success);
    arena->SetPhase(ArenaPhase::Matchmaking);
    // 1.5 seconds is more than the matchmakingDuration of 1, so this tick carries the arena into
    // Battle.
    arena->ServerTick(1.5f);
    ASSERT_EQ(arena->CurrentPhase(), ArenaPhase::Battle);
    // One more short tick runs with the phase already at Battle, so the tests look at the arena
    // after a pass of the battle itself.
    arena->ServerTick(0.1f);
  }
  // Takes the entry's index in spawnConfigs and skips handles whose mob is gone. An index past the
  // end throws, and that includes index 0 once the battle's end has emptied the runtimes, so a
  // test that needs the mobs afterwards must collect them beforehand.
  std::vector<MobBehavior*> Mobs(std::size_t entry) const {
    std::vector<MobBehavior*> out;
    for (const auto& held : arena->SpawnRuntimes().at(entry).spawnedMobs)
      if (MobBehavior* mob = held.get()) out.push_back(mob);
    return out;
  }
  NewArenaProxy& Proxy() const { return *arena->Proxies().at(0); }

  // The hub belongs to the base class, so it is built before this binding and outlives it.
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  std::shared_ptr<BM::NewArenaConfig> config = std::make_shared<BM::NewArenaConfig>();
  // The transparent comparator lets the lookup above search with a string_view without building a
  // string.
  std::map<std::string, PlayerBehavior*, std::less<>> fighters;
  NewArena* arena = nullptr;
  NewArenaManager_Server* registry = nullptr;
};

TEST_F(NewArenaSpawns, EachSideGetsItsMobsWhenItsConditionsHoldAndTheProxiesCountThem) {
  StartBattle();
  // These are handles to the arena's live team records, so the scores read through them further
  // down follow each kill without another lookup.
  const auto red = arena->FindTeam("Red"), blue = arena->FindTeam("Blue");
  ASSERT_TRUE(red && blue);
  ASSERT_EQ(red->teamIndex, 0);
  ASSERT_EQ(arena->SpawnRuntimes().size(), 3u);
  const auto reds = Mobs(0);
  ASSERT_EQ(reds.size(), 2u);
  for (MobBehavior* mob : reds) {
    const auto* tag = mob->GetComponent<NewArenaTeamTag>();
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->arenaId, kArena);
    EXPECT_EQ(tag->teamIndex, 0);
    EXPECT_EQ(mob->GetArenaId(), kArena);
    EXPECT_EQ(mob->teamId.Value(), platform::Str("Red"));
    EXPECT_EQ(mob->transform().position(), (platform::Vector3{3, 4, 0})) << "the land's centre plus the place";
  }
  EXPECT_TRUE(Mobs(1).empty()) << "Blue has no points yet";
  EXPECT_FALSE(arena->SpawnRuntimes()[2].isSpawned) << "no side of index 3 fights";
  // Blue is listed with 0 although it has no mob, and the entry of side 3 adds no key. A fighting
  // side without mobs therefore reads 0, which differs from the -1 of a side that has no count.
  EXPECT_EQ((arena->AliveMobCounts()), (std::map<std::string, int32_t>{{"Blue", 0}, {"Red", 2}}));
  EXPECT_EQ(Proxy().GetAliveMobCount("Red"), 2);
  EXPECT_EQ(Proxy().GetAliveMobCount("Blue"), 0);

  // Ann's own mob is worth nothing to her; Bob's kill through the registry scores.
  registry->Server_OnKill(fighters["ann"], reds[0], kArena);
  EXPECT_EQ(red->score, 0);
  // The same mob serves for both kills: reporting a kill neither marks the mob dead nor takes it
  // out of the arena, so Ann's worthless kill leaves it there for Bob's.
  registry->Server_OnKill(fighters["bob"], reds[0], kArena);
  const auto bob = arena->FindPlayerRuntimeByUsername("bob");
  EXPECT_EQ(blue->score, 5);
  EXPECT_EQ(bob->score, 2);
  EXPECT_EQ(bob->killMobCount, 1);
  EXPECT_EQ(bob->killPlayerCount, 0);

  // The registry call left the mob's state alone, so the test sets it by hand. The next tick does
  // two things: it drops the dead mob, taking Red from 2 to 1, and finds Blue's 5 points enough
  // for the second entry, taking Blue from 0 to 1.
  reds[0]->characterState = CharacterState::Dead;
  arena->ServerTick(0.1f);
  EXPECT_EQ(reds[0]->GetComponent<NewArenaTeamTag>()->arenaId, -1) << "a dead mob leaves the arena";
  EXPECT_EQ(reds[0]->GetArenaId(), -1);
  EXPECT_EQ(Proxy().GetAliveMobCount("Red"), 1);
  ASSERT_EQ(Mobs(1).size(), 1u) << "Blue reached 5 points";
  EXPECT_EQ(Mobs(1)[0]->teamId.Value(), platform::Str("Blue"));
  EXPECT_EQ(Proxy().GetAliveMobCount("Blue"), 1);
  registry->Server_OnKill(fighters["bob"], reds[0], kArena);
  // A second scoring kill would have made this 10.
  EXPECT_EQ(blue->score, 5) << "a mob that left the arena scores nothing";
}

TEST_F(NewArenaSpawns, MarkedSpawnsPartATieAndTheEndSendsEveryMobBack) {
  // Set before the battle begins, so the entry is already marked when its mobs spawn.
  config->spawnConfigs[0].countForTieBreak = true;
  StartBattle();
  // The pointers are copied now because the end of the battle empties SpawnRuntimes. They stay
  // usable afterwards since the mobs are deactivated rather than destroyed.
  const auto reds = Mobs(0);
  ASSERT_EQ(reds.size(), 2u);
  std::shared_ptr<NewArena::TeamRuntime> winner;
  ASSERT_TRUE(arena->TryResolveTieByHealth({arena->FindTeam("Red"), arena->FindTeam("Blue")}, winner))
      << "Red's marked mobs stand, Blue has none";
  EXPECT_EQ(winner, arena->FindTeam("Red"));

  // With the 0.1 seconds already run, this passes the 300 of the battle by about 1.1, well short
  // of the endDuration of 5, so the arena is still in End when it is checked.
  arena->ServerTick(301);  // past the battle's time: a draw on points
  EXPECT_EQ(arena->CurrentPhase(), ArenaPhase::End);
  ASSERT_FALSE(arena->LastResults().empty());
  EXPECT_TRUE(arena->SpawnRuntimes().empty());
  for (MobBehavior* mob : reds) {
    EXPECT_FALSE(mob->gameObject().activeInHierarchy()) << "back in its pool";
    EXPECT_EQ(mob->GetArenaId(), -1);
  }
  EXPECT_EQ(Proxy().GetAliveMobCount("Red"), -1) << "no counts outside a battle";
}

TEST_F(NewArenaSpawns, AClanEntersThroughItsLeaderWhoBringsItsOnlineMembers) {
  config->teamConfig.teamType = BM::TeamType::Clan;
  config->teamConfig.maxMembers = 3;
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = "Wolves";
  // Bob stands before Ann in the roster, so finding the leader first in the team cannot come from
  // the roster's order.
  const std::pair<const char*, BM::MemberRole> roster[] = {{"bob", BM::MemberRole::Member},
                                                           {"ann", BM::MemberRole::Leader},
                                                           {"cid", BM::MemberRole::Member},
                                                           {"dan", BM::MemberRole::Member}};
  for (const auto& [name, role] : roster) clan->AddClanMember(std::make_shared<BM::ClanMember>(name, role));
  hub.AddClan(clan);
  for (const char* name : {"ann", "bob", "cid", "dan", "eve"}) {
    auto record = std::make_shared<BM::CharacterData>();
    record->id = name;
    // Eve gets a record but no clan, which is the case of a player who enters alone.
    if (std::string(name) != "eve") record->clanId = "Wolves";
    hub.AddCharacter(record);
    if (std::string(name) != "cid") fighters[name] = Player(name, {0, 0});
  }
  fighters["cid"] = nullptr;  // offline
  arena->StartArena(3600.0f);

  // Bob belongs to the clan but does not lead it, and he tries before Ann so that the check for a
  // leftover team starts from an empty arena.
  EXPECT_EQ(arena->TryRegister("bob", -1, -1), BM::ErrorCode::DontHavePermissionToRegister);
  EXPECT_TRUE(arena->Teams().empty()) << "a refusal leaves no team behind";
  ASSERT_EQ(arena->TryRegister("ann", -1, -1), BM::ErrorCode::Success);
  const auto wolves = arena->FindTeam("Wolves");
  ASSERT_TRUE(wolves);
  std::vector<std::string> names;
  for (const auto& member : wolves->members) names.push_back(member->username);
  // Three members fill maxMembers exactly. Dan, last in the roster, gets the third place because
  // the offline cid does not use one up.
  EXPECT_EQ(names, (std::vector<std::string>{"ann", "bob", "dan"})) << "the leader first, the offline cid left out";
  EXPECT_EQ(fighters["bob"]->GetArenaId(), kArena);
  EXPECT_EQ(fighters["bob"]->GetTeamId(), platform::Str("Wolves"));
  // Dan is no leader either, yet he gets a different answer from Bob's: having entered with Ann,
  // he is told so before his right to register is considered.
  EXPECT_EQ(arena->TryRegister("dan", -1, -1), BM::ErrorCode::DataAlreadyExisted);
  ASSERT_EQ(arena->TryRegister("eve", -1, -1), BM::ErrorCode::Success) << "her own clan, led by herself";
  EXPECT_TRUE(arena->FindTeam(NewArena::GetClanNamePlaceholder("eve")));
  EXPECT_TRUE(arena->IsClanLeader("ann", "Wolves"));
  EXPECT_FALSE(arena->IsClanLeader("bob", "Wolves"));
  EXPECT_FALSE(arena->IsClanLeader("ann", "Bears")) << "no such clan";
}

// A battle written out and read back by a fresh arena object of the same configuration, as a
// restarted server does; a state it cannot take up changes nothing.
TEST_F(NewArenaSpawns, ARunningBattleIsTakenUpFromItsSavedState) {
  // These values give the saved state something to carry: Ann's kill brings Red to 10 and herself
  // to 4, and Bob's used revive takes him from 3 to 2.
  config->scorePerKillPlayer_Team = 10;
  config->scorePerKillPlayer_Member = 4;
  config->reviveAmount = 3;
  StartBattle();
  arena->LogicOnKill("ann", "bob");
  ASSERT_TRUE(arena->TryConsumeRevive("bob"));
  // Moves the phase timer away from its starting value, so that a restore which merely restarted
  // the phase would fail the comparison.
  arena->ServerTick(2.0f);
  const std::string text = platform::ToJsonText(*arena->SaveData_MapRuntimeDataToSave());
  // Parses the text anew on each call, so what one case changes in its save does not reach the
  // next.
  auto Read = [&] { return platform::FromJsonText<BM::NewArenaRuntimeSave>(text); };
  // The new arena gets the configuration and nothing else: no network spawn, no registry entry and
  // no player lookup, so the restore has to work without them.
  auto Fresh = [&] {
    NewArena* fresh = NewArena::Template().create()->GetComponent<NewArena>();
    fresh->SetConfig(config);
    return fresh;
  };

  auto save = Read();
  ASSERT_TRUE(save && save->teams.size() == 2u);
  auto twice = std::make_shared<BM::NewArenaMemberSave>();
  twice->username = "ann";
  // Ann is already in the first team, so the restore has to keep her there and drop this second
  // entry.
  save->teams[1]->members.push_back(twice);  // a file that lists ann on both sides
  NewArena* copy = Fresh();
  ASSERT_TRUE(copy->RestoreFromData(*save));
  EXPECT_EQ(copy->CurrentPhase(), ArenaPhase::Battle);
  EXPECT_FLOAT_EQ(copy->PhaseTimer(), arena->PhaseTimer());
  // The time has been through text, so a millisecond of difference is allowed.
  EXPECT_NEAR((copy->ArenaEndUtc() - arena->ArenaEndUtc()).TotalSeconds(), 0.0, 0.001);
  EXPECT_EQ(copy->CurrentMatchId(), arena->CurrentMatchId());
  ASSERT_EQ(copy->Teams().size(), 2u);
  // Teams are compared by position, so their order has to survive the save as well.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& was = *arena->Teams()[i];
    const auto& now = *copy->Teams()[i];
    EXPECT_EQ(now.teamId, was.teamId);
    EXPECT_EQ(now.score, was.score);
    EXPECT_EQ(now.teamState, was.teamState);
    EXPECT_EQ(now.teamIndex, was.teamIndex);
    ASSERT_EQ(now.members.size(), 1u) << now.teamId << ": a player stands in one team only";
    EXPECT_EQ(now.members[0]->username, was.members[0]->username);
    EXPECT_EQ(now.members[0]->score, was.members[0]->score);
    EXPECT_EQ(now.members[0]->killPlayerCount, was.members[0]->killPlayerCount);
    EXPECT_EQ(now.members[0]->revivesLeft, was.members[0]->revivesLeft);
  }
  // Fixed numbers back up the comparison above, which would also pass if both arenas held nothing
  // but zeros.
  EXPECT_EQ(copy->FindTeam("Red")->score, 10);
  EXPECT_EQ(copy->FindPlayerRuntimeByUsername("bob")->revivesLeft, 2);
  // The runtimes are set up again from the three configured entries, each waiting to spawn,
  // instead of being read from the save.
  ASSERT_EQ(copy->SpawnRuntimes().size(), 3u);
  EXPECT_FALSE(copy->SpawnRuntimes()[0].isSpawned) << "the mobs went with the old process and come again";

  // Each case spoils one thing in an otherwise good save, so a refusal can be traced to that
  // change.
  const std::pair<const char*, std::function<void(BM::NewArenaRuntimeSave&)>> refused[] = {
      {"closed", [](auto& s) { s.state->isOpen = false; }},
      {"closing", [](auto& s) { s.state->currentPhase = ArenaPhase::Closing; }},
      {"unknown phase", [](auto& s) { s.state->currentPhase = static_cast<ArenaPhase>(9); }},
      {"another arena", [](auto& s) { s.state->arenaId = kArena + 1; }},
      {"no state", [](auto& s) { s.state = nullptr; }},
  };
  for (const auto& [what, spoil] : refused) {
    auto spoiled = Read();
    ASSERT_TRUE(spoiled);
    spoil(*spoiled);
    NewArena* other = Fresh();
    EXPECT_FALSE(other->RestoreFromData(*spoiled)) << what;
    // Closing without teams is how a new arena stands before a restore, so this shows that the
    // refusal came before anything was applied.
    EXPECT_EQ(other->CurrentPhase(), ArenaPhase::Closing) << what;
    EXPECT_TRUE(other->Teams().empty()) << what;
  }
}

}  // namespace new_arena_battle_test
