// A running arena outlives a restart of the server on one data folder: the faction war's battle,
// with its teams and scores, and the colosseum's state and queue are stored as they change and a
// new server's hub, store and arenas take them up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "data/records/Arena.h"
#include "data/records/NewArenaRuntimeSave.h"
#include "data/static/DataHolder.h"
#include "platform/records/Json.h"
#include "server/tests/ServerTestSupport.h"

namespace arena_restart_test {

using namespace server_test;
using BM::ArenaPhase;

constexpr int32_t kFactionWar = 5;
constexpr int32_t kColosseum = 0;

std::shared_ptr<BM::NewArenaConfig> FactionWar() {
  auto config = std::make_shared<BM::NewArenaConfig>();
  config->arenaId = kFactionWar;
  config->teamConfig.teamType = BM::TeamType::Manual;
  config->registerDuration = 30;
  config->matchmakingDuration = 5;
  config->battleDuration = 600;
  config->endDuration = 5;
  config->scorePerKillPlayer_Team = 10;
  config->scorePerKillPlayer_Member = 4;
  return config;
}

// A server's start over the store of `folder`: the hub loads it, the colosseum is made and both
// kinds of arena take up what is stored.
struct Server {
  explicit Server(const std::string& folder) {
    UseFileStore(folder);
    hub = MakeHub(&clock);
    hub->LoadStoredData();
    auto colosseum = BM::DataHolder::Instance().AddData<BM::Arena>();
    colosseum->id = kColosseum;
    colosseum->arenaType = BM::ArenaType::PvP;
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->CreateArenaData();
    registry = platform::GameObject::Create("NewArenaManager_Server")->AddComponent<NewArenaManager_Server>();
    EXPECT_TRUE(registry->TryCreateArena(FactionWar(), war) && registry->TryAddArena(war));
    registry->Server_LoadNewArenas();
  }
  DateTime clock = Noon();
  BattleManager* hub = nullptr;
  EventManager* events = nullptr;
  NewArenaManager_Server* registry = nullptr;
  NewArena* war = nullptr;
};

// The battle as it stood when the first server began it: ann for Red, bob for Blue.
BM::NewArenaRuntimeSave BattleUnderWay() {
  BM::NewArenaRuntimeSave save;
  save.state = std::make_shared<BM::NewArenaSaveData>();
  save.state->arenaId = kFactionWar;
  save.state->currentPhase = ArenaPhase::Battle;
  save.currentMatchId = "5-1";
  for (const char* team : {"Red", "Blue"}) {
    auto saved = std::make_shared<BM::NewArenaTeamSave>();
    saved->teamId = team;
    saved->teamState = BM::TeamState::InBattle;
    saved->teamIndex = static_cast<int32_t>(save.teams.size());
    auto member = std::make_shared<BM::NewArenaMemberSave>();
    member->username = std::string(team) == "Red" ? "ann" : "bob";
    saved->members.push_back(member);
    save.teams.push_back(saved);
  }
  return save;
}

TEST(ArenaRestart, ARunningArenaIsTakenUpByTheNextServerOnTheSameFolder) {
  platform::testing::ScratchFolder data;
  {
    ScratchContext first("first");
    Server server(data.str());
    ASSERT_EQ(server.war->CurrentPhase(), ArenaPhase::Closing) << "nothing stored yet";
    ASSERT_TRUE(server.war->RestoreFromData(BattleUnderWay()));
    server.war->LogicOnKill("ann", "bob");
    server.war->ServerTick(0.5f);
    server.war->ServerTick(0.75f);  // the kill is stored with the next second's changes
    server.hub->SaveCharacterData(*AddCharacter(*server.hub, "cid", 0));
    ArenaBehavior* colosseum = server.events->GetArena(kColosseum);
    ASSERT_TRUE(colosseum);
    colosseum->SetState(BM::ArenaState::FindMatch);
    colosseum->AddRegisterPlayer("cid");
    server.hub->FlushSaveQueues();
  }
  ScratchContext second("second");
  Server server(data.str());
  EXPECT_EQ(server.war->CurrentPhase(), ArenaPhase::Battle);
  EXPECT_NEAR(server.war->PhaseTimer(), 1.25f, 0.001f);
  EXPECT_EQ(server.war->CurrentMatchId(), "5-1");
  ASSERT_EQ(server.war->Teams().size(), 2u);
  EXPECT_EQ(server.war->FindTeam("Red")->score, 10);
  const auto ann = server.war->FindPlayerRuntimeByUsername("ann");
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->score, 4);
  EXPECT_EQ(ann->killPlayerCount, 1);
  EXPECT_EQ(server.war->FindTeam("Blue")->members.size(), 1u);
  ArenaBehavior* colosseum = server.events->GetArena(kColosseum);
  ASSERT_TRUE(colosseum);
  EXPECT_EQ(colosseum->State(), BM::ArenaState::FindMatch);
  EXPECT_EQ(colosseum->registerPlayers.Count(), 1) << "the queue is back";

  // The next kill is stored again: the arena goes on saving after it was taken up.
  server.war->LogicOnKill("ann", "bob");
  server.war->ServerTick(1.5f);
  server.hub->FlushSaveQueues();
  const auto stored = KDR::Persistence::AdapterStorage::singleton().GetActiveArena();
  bool seen = false;
  for (const auto& record : stored)
    if (record && record->id == NewArenaManager_Server::SavedRecordId(kFactionWar)) {
      const auto save = platform::FromJsonText<BM::NewArenaRuntimeSave>(record->customData.str());
      ASSERT_TRUE(save && save->teams.size() == 2u);
      EXPECT_EQ(save->teams[0]->score, 20);
      seen = true;
    }
  EXPECT_TRUE(seen);
}

}  // namespace arena_restart_test
