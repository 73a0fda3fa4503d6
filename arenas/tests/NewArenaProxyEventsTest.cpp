// The replication proxy's own writes and the bus events a member's score change raises: the alive
// counts are replaced whole (an empty map leaves none), and the local player hears its own score
// change even from fourth place, where the boards stay quiet. A client's proxy, fed the server's
// full state and deltas, lists teams and members in the order they came, as the server does, and
// hears a team move before the battle as an arena count and a join in the battle as a team count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arenas/newarena/NewArenaProxy.h"
#include "events/ArenaEvents.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/transport/LoopbackTransport.h"
#include "ui/UIManager.h"
#include "ui/testing/UIFakes.h"

namespace new_arena_proxy_events_test {

namespace BM = KDR::DataModels::BaseModels;

NewArenaProxy* MakeProxy() {
  auto* proxy = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
  proxy->arenaId.Set(5);
  return proxy;
}

TEST(NewArenaProxyWrites, AliveCountsAreReplacedWhole) {
  platform::Engine engine{platform::EngineOptions{"proxy-server", true, -1}};
  platform::EngineScope scope{engine};
  ASSERT_TRUE(platform::NetworkServer::Listen(
      std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
  NewArenaProxy* proxy = MakeProxy();
  proxy->SetAliveMobCounts({{"Red", 2}, {"Blue", 1}});
  EXPECT_EQ(proxy->GetAliveMobCount("Red"), 2);
  proxy->SetAliveMobCounts({{"Red", 1}});
  EXPECT_EQ(proxy->GetAliveMobCount("Red"), 1);
  EXPECT_EQ(proxy->GetAliveMobCount("Blue"), -1) << "a team left out is gone";
  proxy->SetAliveMobCounts({});
  EXPECT_EQ(proxy->teamAliveMobCount.size(), 0u);
  platform::NetworkServer::Shutdown();
}

struct Heard {
  int boards = 0;
  int kda = 0;
  int32_t kdaScore = -1;
  void OnBoards(const NewArenaData_MemberScoreChange&) { ++boards; }
  void OnKda(const NewArenaData_MemberKDAChange& data) {
    ++kda;
    kdaScore = data.Player.score;
  }
};

TEST(NewArenaProxyEvents, TheLocalPlayerHearsItsOwnScoreFromFourthPlace) {
  platform::Engine engine{platform::EngineOptions{"proxy-client", true}};
  platform::EngineScope scope{engine};
  uitesting::UIFakes fakes;
  fakes.session.player = &fakes.player;  // "Hero"
  NewArenaProxy* proxy = MakeProxy();
  proxy->teamIndexes.Set("Red", 0);
  const struct {
    const char* user;
    int32_t score;
  } members[] = {{"a", 40}, {"b", 30}, {"c", 20}, {"Hero", 10}, {"e", 5}};
  for (const auto& m : members) {
    proxy->members.Set(m.user, std::make_shared<BM::CharacterBrief>());
    proxy->memberTeamId.Set(m.user, "Red");
    proxy->memberScore.Set(m.user, m.score);
  }
  Heard heard;
  EventDispatcher::Register(GAME_EVENT_HANDLER(&heard, &Heard::OnBoards));
  EventDispatcher::Register(GAME_EVENT_HANDLER(&heard, &Heard::OnKda));
  proxy->OnMemberScoreChanged("e");
  EXPECT_EQ(heard.boards + heard.kda, 0) << "another player's fifth place moves nothing";
  proxy->OnMemberScoreChanged("Hero");
  EXPECT_EQ(heard.boards, 0) << "fourth place moves no board";
  EXPECT_EQ(heard.kda, 1);
  EXPECT_EQ(heard.kdaScore, 10);
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnBoards));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnKda));
}

// A server's proxy with one observer, so it records its changes, and a client's started proxy that
// reads what the server's writes, in one context.
class ProxyPair : public ::testing::Test {
 protected:
  ProxyPair() {
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    server = MakeProxy();
    server->netIdentity()->SetServerSpawned(1, nullptr);
    server->netIdentity()->AddObserver(&observer);
    client = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
    client->netIdentity()->SetClientSpawned(1, false, false);
    Send(true);
    client->netIdentity()->InvokeStartClient();
  }
  ~ProxyPair() override {
    client->netIdentity()->InvokeStopClient();
    server->netIdentity()->RemoveObserver(&observer);
    platform::NetworkServer::Shutdown();
  }
  // The full state, or the changes since the last send.
  void Send(bool full = false) {
    platform::NetworkWriter writer;
    server->OnSerialize(writer, full);
    server->ClearAllDirtyBits(0);
    platform::NetworkReader reader(writer.ToSpan());
    client->OnDeserialize(reader, full);
  }
  void Join(const char* user, const char* team) {
    server->SetMember(user, std::make_shared<BM::CharacterBrief>(), team);
  }
  static std::vector<std::string> TeamMembers(const NewArenaProxy& proxy, const std::string& team) {
    std::vector<NewArenaProxy::MemberBrief> briefs;
    proxy.GetMembersBriefs(team, briefs);
    std::vector<std::string> names;
    for (const auto& brief : briefs) names.push_back(brief.username);
    return names;
  }

  platform::Engine engine{platform::EngineOptions{"proxy-pair", true}};
  platform::EngineScope scope{engine};
  uitesting::UIFakes fakes;
  platform::RemoteClient observer{1, "observer", nullptr};
  NewArenaProxy* server = nullptr;
  NewArenaProxy* client = nullptr;
};

TEST_F(ProxyPair, TeamsAndMembersKeepTheOrderTheyCameInOnBothSides) {
  // Red comes before Blue, though Blue sorts first, and both carry index 0.
  server->SetTeam("Red", 0, 0, BM::TeamState::InQueue);
  server->SetTeam("Blue", 0, 0, BM::TeamState::InQueue);
  server->SetTeam("Amber", 1, 0, BM::TeamState::InQueue);
  for (auto [user, team] : {std::pair{"zed", "Red"}, std::pair{"amy", "Blue"}, std::pair{"bob", "Red"}})
    Join(user, team);
  Send();
  // A member who leaves and comes back goes last; a change keeps its place.
  server->RemoveMember("zed");
  Join("zed", "Red");
  server->SetMemberScore("bob", 5);
  server->SetTeamScore("Red", 3);
  Send();
  const std::vector<std::string> teams{"Red", "Blue", "Amber"}, members{"amy", "bob", "zed"};
  for (const NewArenaProxy* proxy : {server, client}) {
    SCOPED_TRACE(proxy == server ? "server" : "client");
    EXPECT_EQ(proxy->GetAllTeamIds(), teams);
    EXPECT_EQ(proxy->GetMembers(), members);
    EXPECT_EQ(TeamMembers(*proxy, "Red"), (std::vector<std::string>{"bob", "zed"}));
    std::string first;
    EXPECT_TRUE(proxy->TryGetTeamIdByIndex(0, first));
    EXPECT_EQ(first, "Red") << "the first team of an index is the first that came";
    EXPECT_EQ(proxy->GetTeamScoreByIndex(0), 3);
  }

  // A client that arrives now gets the same order from the full state.
  auto* late = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
  platform::NetworkWriter writer;
  server->OnSerialize(writer, true);
  platform::NetworkReader reader(writer.ToSpan());
  late->OnDeserialize(reader, true);
  EXPECT_EQ(late->GetAllTeamIds(), teams);
  EXPECT_EQ(late->GetMembers(), members);
}

// The phase event reads the proxy as the whole update left it: a team sent into battle with the
// battle's phase, in one update, is fighting when the event is heard (the survival HUD shows its
// match panel only then), and an update without a phase change raises none.
struct PhasesHeard {
  const NewArenaProxy* proxy = nullptr;
  std::vector<std::pair<BM::ArenaPhase, BM::TeamState>> heard;
  void On(const NewArenaData_ChangePhase& e) { heard.emplace_back(e.NewPhase, proxy->GetTeamState("Red")); }
};

TEST_F(ProxyPair, ThePhaseEventOfAnUpdateReadsTheTeamsTheSameUpdateBrought) {
  server->SetTeam("Red", 0, 0, BM::TeamState::InQueue);
  Join("ann", "Red");
  Send();
  PhasesHeard phases{client, {}};
  EventDispatcher::Register(GAME_EVENT_HANDLER(&phases, &PhasesHeard::On));
  server->SetTeamState("Red", BM::TeamState::InBattle);
  server->currentPhase.Set(BM::ArenaPhase::Battle);
  Send();
  server->SetTeamScore("Red", 2);
  Send();
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&phases, &PhasesHeard::On));
  EXPECT_EQ(phases.heard,
            (std::vector<std::pair<BM::ArenaPhase, BM::TeamState>>{{BM::ArenaPhase::Battle, BM::TeamState::InBattle}}));
}

struct MemberCounts {
  int arena = 0, team = 0;
  void OnArena(const NewArenaData_ArenaMember&) { ++arena; }
  void OnTeam(const NewArenaData_TeamMember&) { ++team; }
};

TEST_F(ProxyPair, AMoveBeforeTheBattleCountsTheArenaAndAJoinInTheBattleCountsTheTeam) {
  ASSERT_NE(UIManager::instance(), nullptr);
  server->currentPhase.Set(BM::ArenaPhase::Init);
  server->SetTeam("Red", 0, 0, BM::TeamState::InQueue);
  server->SetTeam("Blue", 1, 0, BM::TeamState::InQueue);
  Join("ann", "Red");
  Send();
  MemberCounts heard;
  EventDispatcher::Register(GAME_EVENT_HANDLER(&heard, &MemberCounts::OnArena));
  EventDispatcher::Register(GAME_EVENT_HANDLER(&heard, &MemberCounts::OnTeam));

  server->SetMemberTeam("ann", "Blue");
  Send();
  EXPECT_EQ(heard.arena, 1) << "a move in Init";
  EXPECT_EQ(heard.team, 0) << "a move names no team";

  server->currentPhase.Set(BM::ArenaPhase::Battle);
  Send();
  heard = {};
  Join("bob", "Red");
  Send();
  EXPECT_EQ(heard.arena, 0) << "a join in the battle";
  EXPECT_EQ(heard.team, 1);

  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &MemberCounts::OnArena));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &MemberCounts::OnTeam));
}

}  // namespace new_arena_proxy_events_test
