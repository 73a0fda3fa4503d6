// A colosseum duel cut by a server stop resumes on the next start: the arena takes up its stored
// teams before the hub's start-up routine repairs the characters, so its fighters keep their
// binding while a character bound without a team, or to an arena that does not exist, loses it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ClanWarArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "data/records/Arena.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/static/DataHolder.h"
#include "server/tests/ServerTestSupport.h"

namespace arena_resume_test {

using namespace server_test;

constexpr int32_t kColosseum = 0;
constexpr int32_t kClanWar = 1;

void AddColosseum() {
  auto colosseum = BM::DataHolder::Instance().AddData<BM::Arena>();
  colosseum->id = kColosseum;
  colosseum->arenaType = BM::ArenaType::PvP;
  colosseum->preparationTime = 5;
  colosseum->matchDuration = 300;
  colosseum->endMatchTime = 4;
}

std::shared_ptr<BM::ArenaTeamData> Duelist(int32_t id, const char* name, int32_t score) {
  auto team = std::make_shared<BM::ArenaTeamData>();
  team->id = id;
  team->score = score;
  team->members = platform::List<platform::Str>{};
  team->members.push_back(platform::Str(name));
  return team;
}

// The duel ann against bob was under way when the first server stopped; cid was bound to the
// arena without a team, dan to an arena that does not exist. The second server starts through the
// hub's own start-up routine, which finds the event manager as a running server does.
TEST(ArenaResume, ADuelUnderWayKeepsItsTeamsAndItsFightersStayBound) {
  platform::testing::ScratchFolder data;
  {
    ScratchContext first("first");
    UseFileStore(data.str());
    DateTime clock = Noon();
    BattleManager* hub = MakeHub(&clock);
    hub->LoadStoredData();
    AddColosseum();
    auto* events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->CreateArenaData();
    for (const auto& [name, arenaId, teamId] : {std::tuple{"ann", kColosseum, "1"}, std::tuple{"bob", kColosseum, "2"},
                                                std::tuple{"cid", kColosseum, "1"}, std::tuple{"dan", 9, "1"}}) {
      auto record = AddCharacter(*hub, name, 0);
      record->characterType = BM::CharacterType::Player;
      record->arenaId = arenaId;
      record->teamId = teamId;
      hub->SaveCharacterData(*record);
    }
    ArenaBehavior* colosseum = events->GetArena(kColosseum);
    ASSERT_TRUE(colosseum);
    colosseum->AddTeamToArena(Duelist(1, "ann", 2));
    colosseum->AddTeamToArena(Duelist(2, "bob", 1));
    colosseum->SetState(BM::ArenaState::Playing);
    hub->FlushSaveQueues();
  }
  ScratchContext second("second");
  UseFileStore(data.str());
  DateTime clock = Noon();
  BattleManager* hub = MakeHub(&clock);
  AddColosseum();
  auto* events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
  hub->InitializeData();
  for (int frame = 0; frame < 20 && !hub->isDataServerInitialized; ++frame) second.engine.Tick(1.0f / 60);
  ASSERT_TRUE(hub->isDataServerInitialized);

  ArenaBehavior* colosseum = events->GetArena(kColosseum);
  ASSERT_TRUE(colosseum);
  EXPECT_EQ(colosseum->State(), BM::ArenaState::Playing);
  ASSERT_EQ(colosseum->arenaTeamDatas.size(), 2u);
  ASSERT_TRUE(colosseum->GetAreanaTeamData("ann"));
  EXPECT_EQ(colosseum->GetAreanaTeamData("ann")->score, 2);
  ASSERT_TRUE(colosseum->GetAreanaTeamData("bob"));
  EXPECT_EQ(colosseum->GetAreanaTeamData("bob")->id, 2);
  EXPECT_FLOAT_EQ(colosseum->matchDuration.Value(), 300) << "the match goes on with its own length";
  EXPECT_FLOAT_EQ(colosseum->endMatchDuration.Value(), 4);
  const struct {
    const char* name;
    int32_t arenaId;
    const char* teamId;
  } after[] = {{"ann", kColosseum, "1"}, {"bob", kColosseum, "2"}, {"cid", -1, ""}, {"dan", -1, ""}};
  for (const auto& c : after) {
    auto record = hub->GetCharacterData(c.name);
    ASSERT_TRUE(record) << c.name;
    EXPECT_EQ(record->arenaId, c.arenaId) << c.name;
    EXPECT_EQ(record->teamId.str(), c.teamId) << c.name;
  }
}

// The stored teams come back only while a match is under way. A name listed in two teams stays in
// the first, a second team of one id is dropped, and the stored winner is the restored team.
TEST(ArenaResume, AStoredMatchIsTakenUpOnlyWhileUnderWay) {
  const struct {
    BM::ArenaState state;
    std::size_t teams;
  } cases[] = {
      {BM::ArenaState::PreparationStartMatch, 2}, {BM::ArenaState::Playing, 2},   {BM::ArenaState::Rewarding, 2},
      {BM::ArenaState::PreparationEndMatch, 2},   {BM::ArenaState::FindMatch, 0}, {BM::ArenaState::DeActive, 0}};
  for (const auto& c : cases) {
    ScratchContext context("table");
    AddColosseum();
    auto stored = std::make_shared<BM::ArenaData>();
    stored->arenaState = c.state;
    stored->arenaTeamDatas = platform::List<std::shared_ptr<BM::ArenaTeamData>>{};
    stored->arenaTeamDatas.push_back(Duelist(1, "ann", 1));
    auto both = Duelist(2, "bob", 0);
    both->members.push_back(platform::Str("ann"));
    stored->arenaTeamDatas.push_back(both);
    stored->arenaTeamDatas.push_back(Duelist(2, "eve", 0));
    stored->arenaTeamDatas.push_back(nullptr);
    stored->winer = Duelist(1, "ann", 1);
    auto* arena = platform::GameObject::Create("Arena")->AddComponent<ArenaBehavior>();
    arena->Init(stored, kColosseum);
    const std::string label = KDR::EnumName(c.state);
    ASSERT_EQ(arena->arenaTeamDatas.size(), c.teams) << label;
    if (c.teams == 0) {
      EXPECT_FALSE(arena->Winner()) << label;
      continue;
    }
    EXPECT_EQ(arena->GetAreanaTeamData("ann")->id, 1) << label;
    EXPECT_EQ(arena->GetAreanaTeamData("bob")->members.size(), 1u) << label;
    EXPECT_FALSE(arena->TeamDatasContain("eve")) << label;
    ASSERT_TRUE(arena->Winner()) << label;
    EXPECT_EQ(arena->Winner()->id, 1) << label;
    ASSERT_TRUE(arena->Loser()) << label;
    EXPECT_EQ(arena->Loser()->id, 2) << label;
  }
}

// A server's start for the clan war over the store of `folder`: the hub loads it with a clan
// war costing 30 clan diamonds, and the event manager makes the arena, which takes up its record.
struct ClanWarServer {
  explicit ClanWarServer(const std::string& folder) {
    UseFileStore(folder);
    hub = MakeHub(&clock);
    hub->LoadStoredData();
    auto config = std::make_shared<BM::GameDataConfig>();
    config->clanArenaCost = 30;
    hub->SetGameDataConfig(config);
    while (!BM::DataHolder::Instance().GetData<BM::Arena>(kClanWar)) BM::DataHolder::Instance().AddData<BM::Arena>();
    BM::DataHolder::Instance().GetData<BM::Arena>(kClanWar)->arenaType = BM::ArenaType::ClanWar;
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->CreateArenaData();
    war = dynamic_cast<ClanWarArenaBehavior*>(events->GetArena(kClanWar));
  }
  DateTime clock = Noon();
  BattleManager* hub = nullptr;
  EventManager* events = nullptr;
  ClanWarArenaBehavior* war = nullptr;
};

// A clan queued for the clan war when the server stopped had paid for its place: after the
// restart its leader's cancel gives the diamonds back, and a clan still waiting when the window
// closes gets them back as well.
TEST(ArenaResume, AClanQueuedBeforeARestartGetsItsDiamondsBack) {
  platform::testing::ScratchFolder data;
  {
    ScratchContext first("first");
    ClanWarServer server(data.str());
    ASSERT_TRUE(server.war);
    for (const char* leader : {"ann", "bob"}) {
      AddCharacter(*server.hub, leader, 0);
      ASSERT_TRUE(server.hub->CreateClan(std::string(leader) + "Clan", nullptr, leader));
      auto clan = server.hub->GetClanData(server.hub->GetCharacterData(leader)->clanId.str());
      clan->diamond = 70;  // 100 less the 30 paid for the place
      server.hub->SaveClanData(*clan);
    }
    server.war->SetState(BM::ArenaState::FindMatch);
    for (const char* leader : {"ann", "bob"})
      server.war->AddRegisterPlayer(server.hub->GetCharacterData(leader)->clanId.str());
    server.hub->FlushSaveQueues();
  }
  ScratchContext second("second");
  ClanWarServer server(data.str());
  ASSERT_TRUE(server.war);
  ASSERT_EQ(server.war->registerPlayers.Count(), 2) << "the queue is back";
  const std::string annClan = server.hub->GetCharacterData("ann")->clanId.str();
  const std::string bobClan = server.hub->GetCharacterData("bob")->clanId.str();
  auto* leader = platform::GameObject::Create("ann")->AddComponent<PlayerBehavior>();
  leader->NetworkuserName(platform::Str("ann"));
  leader->clanId = platform::Str(annClan);
  server.war->isActive = true;
  EXPECT_EQ(server.war->UnRegister(leader).ErrorCode, BM::ErrorCode::Success);
  EXPECT_EQ(server.war->registerPlayers.Count(), 1);
  EXPECT_EQ(server.hub->GetClanData(annClan)->diamond, 100) << "the cancel gives back what was paid";
  EXPECT_EQ(server.war->UnRegister(leader).ErrorCode, BM::ErrorCode::Success);
  EXPECT_EQ(server.hub->GetClanData(annClan)->diamond, 100) << "once";

  server.war->SetActive(false, nullptr);
  EXPECT_EQ(server.war->registerPlayers.Count(), 0);
  EXPECT_EQ(server.hub->GetClanData(bobClan)->diamond, 100) << "the close gives back what was paid";
}

}  // namespace arena_resume_test
