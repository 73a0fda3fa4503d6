// The replication proxy's own writes and the bus events a member's score change raises: the alive
// counts are replaced whole (an empty map leaves none), and the local player hears its own score
// change even from fourth place, where the boards stay quiet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arenas/newarena/NewArenaProxy.h"
#include "events/ArenaEvents.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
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

}  // namespace new_arena_proxy_events_test
