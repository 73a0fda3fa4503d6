/*
 * Tests the leaderboard manager from both ends: requests go out through the fake session's player
 * object, and replies and pushed rewards come back as dispatcher events. The manager keeps the
 * latest reply and a list of reward entries, then tells the leaderboard window and the red dots.
 * Storing must work with no window present, so several tests repeat an event after Headless(). The
 * fixture's call log records requests and window calls together, in order.
 */
#include <gtest/gtest.h>

#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "events/ClientLeaderboardManager.h"
#include "events/EventDispatcher.h"
#include "events/tests/ClientManagerTestSupport.h"
#include "platform/engine/Debug.h"

namespace clientmgr_test {
namespace client_leaderboard_manager_test {

std::shared_ptr<LeaderboardRewardEntry> Reward(const std::string& id, RewardStatus status, const std::string& claimedAt,
                                               int32_t rank = 3) {
  auto e = std::make_shared<LeaderboardRewardEntry>();
  e->id = id;
  e->status = status;
  e->claimedAt = claimedAt;
  e->rank = rank;
  return e;
}

// Every failed reply the bus carries, whoever raised it.
struct BoardListener {
  std::vector<LeaderboardEventData> seen;
  // Copies the event, so the test can still inspect it after the raise has returned.
  void On(const LeaderboardEventData& d) { seen.push_back(d); }
};

class ClientLeaderboardManagerTest : public ClientManagerFixture {
 protected:
  ClientLeaderboardManagerTest() { board = Make<ClientLeaderboardManager>("Leaderboard"); }
  // Takes a null entry as well, which the null-push test relies on.
  void Push(std::shared_ptr<LeaderboardRewardEntry> e) { EventDispatcher::Raise(LeaderboardEventRewardEntry{e}); }
  ClientLeaderboardManager* board = nullptr;
};

TEST_F(ClientLeaderboardManagerTest, RequestWhileConnectedGoesToThePlayerObject) {
  board->RequestLeaderboard(12);
  EXPECT_EQ(calls, CallLog{"Leaderboard(12)"});
}

TEST_F(ClientLeaderboardManagerTest, RequestWhileDisconnectedRaisesOneFailedReply) {
  struct Case {
    const char* name;
    bool connected;
    bool character;
  };
  // Either missing condition alone, connection or character, must lead to the same failed reply.
  for (const Case& c : {Case{"disconnected", false, true}, Case{"no character", true, false}}) {
    SCOPED_TRACE(c.name);
    session.connected = c.connected;
    session.character = c.character ? &player : nullptr;
    BoardListener listener;
    // The listener lives for one round of the loop, so it has to be unregistered at the end of the
    // round. Otherwise the dispatcher would keep a pointer to a destroyed object.
    EventDispatcher::Register(GAME_EVENT_HANDLER(&listener, &BoardListener::On));
    platform::LogCapture log;
    calls.clear();

    board->RequestLeaderboard(12);

    ASSERT_EQ(listener.seen.size(), 1u);
    const LeaderboardEventData& d = listener.seen[0];
    EXPECT_EQ(d.GameEventConfigId, 12);
    EXPECT_FALSE(d.Success);
    EXPECT_EQ(d.ErrorCode, ErrorCode::Unknown);
    EXPECT_EQ(d.MyRank, -1);
    EXPECT_TRUE(d.PlayerData.IsNull());
    EXPECT_TRUE(d.ClanData.IsNull());
    EXPECT_EQ(d.MyPlayerData, nullptr);
    // Two messages are expected because the failure passes through the manager twice: it raises
    // the failed reply, then receives that reply from the dispatcher like any other.
    EXPECT_EQ(log.Count("[ClientLeaderboard] RaiseErrorEvent: 12 failed with error Unknown"), 1u);
    EXPECT_EQ(log.Count("OnLeaderboardDataReceived: Failed to get gameEventConfigId=12, error: Unknown"), 1u);
    // The manager stored the failed reply too and handed it to the window.
    EXPECT_FALSE(board->eventData().Success);
    EXPECT_EQ(calls, CallLog{"Leaderboard.OnLeaderboardDataReceived(12)"});
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(&listener, &BoardListener::On));
  }
}

TEST_F(ClientLeaderboardManagerTest, SuccessfulReplyIsStoredAndForwarded) {
  LeaderboardEventData d;
  d.GameEventConfigId = 4;
  d.Success = true;
  d.MyRank = 9;
  platform::LogCapture log;
  EventDispatcher::Raise(d);
  EXPECT_EQ(board->eventData().MyRank, 9);
  EXPECT_EQ(views.leaderboard.last.GameEventConfigId, 4);
  EXPECT_FALSE(log.Contains("Failed to get"));

  // With the windows gone the rank still changes from 9 to 1, so storing does not depend on
  // forwarding.
  Headless();
  d.MyRank = 1;
  EventDispatcher::Raise(d);
  EXPECT_EQ(board->eventData().MyRank, 1);
}

TEST_F(ClientLeaderboardManagerTest, PushedRewardsMergeById) {
  views.leaderboard.open = true;
  Push(Reward("r1", RewardStatus::Pending, "", 3));
  // Same id with a different rank: the stored entry becomes Claimed but keeps rank 3 instead of
  // taking 99, and the list stays at one entry.
  Push(Reward("r1", RewardStatus::Claimed, "2025-01-02", 99));
  auto rewards = board->GetMyRewards();
  ASSERT_EQ(rewards->size(), 1u);
  EXPECT_EQ((*rewards)[0]->status, RewardStatus::Claimed);
  EXPECT_EQ((*rewards)[0]->claimedAt, "2025-01-02");
  EXPECT_EQ((*rewards)[0]->rank, 3);  // only the status and claim time follow the push
  EXPECT_EQ(dots.allRefreshes, 2);
  EXPECT_EQ(Count("Leaderboard.RefreshLeaderboardTabOrder(false)"), 2);
  EXPECT_EQ(Count("Leaderboard.UpdateClaimRewardBtnStatus"), 2);

  Push(Reward("r2", RewardStatus::Pending, ""));
  // The list fetched earlier is the manager's own, not a copy, so it grows to 2 without being
  // fetched again.
  EXPECT_EQ(rewards->size(), 2u);
}

TEST_F(ClientLeaderboardManagerTest, NullPushIsLoggedAndIgnored) {
  platform::LogCapture log;
  Push(nullptr);
  EXPECT_TRUE(log.Contains("[ClientLeaderboard] OnRewardUpdate: entry is null"));
  EXPECT_TRUE(board->GetMyRewards()->empty());
  // A null push stops before the refresh, whereas a valid one refreshes the dots once.
  EXPECT_EQ(dots.allRefreshes, 0);
}

TEST_F(ClientLeaderboardManagerTest, ReloadEmptiesTheSameListAndTurnsTheDotOff) {
  Push(Reward("r1", RewardStatus::Pending, ""));
  // The dot is switched on by hand so that the reload has something to turn off.
  dots.states["Leaderboard.Root"] = true;
  auto held = board->GetMyRewards();
  board->OnReLoad();
  // Compares the pointers, not the contents: code still holding the list must see it emptied
  // rather than keep a stale one.
  EXPECT_EQ(board->GetMyRewards(), held);
  EXPECT_TRUE(held->empty());
  EXPECT_FALSE(dots.On("Leaderboard.Root"));
}

TEST_F(ClientLeaderboardManagerTest, ClaimSendsTheEntryAndTheReplyShowsTheRewards) {
  board->RequestClaim(*Reward("r7", RewardStatus::Pending, ""));
  EXPECT_EQ(calls, CallLog{"ClaimLeaderboardReward(77,r7)"});

  calls.clear();
  views.leaderboard.open = true;
  ClientLeaderboardManager::ClaimLeaderboardRewardResponse reply;
  reply.currencyDatas = {std::make_shared<CurrencyData>(5, CurrencyID::Gold)};
  EventDispatcher::Raise(reply);
  // The reward window is shown before the tabs are refreshed. The refresh passes true after a
  // claim, while a pushed reward passes false.
  EXPECT_EQ(calls, (CallLog{"Reward.Show(1,0,Leaderboard)", "Leaderboard.RefreshLeaderboardTabOrder(true)"}));

  calls.clear();
  Headless();
  EventDispatcher::Raise(reply);  // no windows: nothing to show, nothing breaks
  EXPECT_TRUE(calls.empty());
}

TEST_F(ClientLeaderboardManagerTest, ClanLeaderboardByTheEventsConfiguration) {
  // Ids follow the order of adding, so the numbers below hold only if the holder starts empty.
  DataHolder& data = DataHolder::Instance();
  auto playerBoard = data.AddData<LeaderboardConfig>();  // id 0
  playerBoard->leaderboardType = LeaderboardType::Player;
  auto clanBoard = data.AddData<LeaderboardConfig>();  // id 1
  clanBoard->leaderboardType = LeaderboardType::Clan;
  data.AddData<GameEvent>()->leaderboardConfigId = 1;   // event 0: clans
  data.AddData<GameEvent>()->leaderboardConfigId = 0;   // event 1: players
  data.AddData<GameEvent>()->leaderboardConfigId = 42;  // event 2: no configuration

  // The answer takes two lookups, event to configuration to type. Event 0 leads to configuration
  // 1, a clan board, and event 1 to configuration 0, a player board. A missing configuration
  // (event 2) or an unknown event (3 and -1) counts as not a clan board.
  EXPECT_TRUE(ClientLeaderboardManager::IsClanLeaderboard(0));
  EXPECT_FALSE(ClientLeaderboardManager::IsClanLeaderboard(1));
  EXPECT_FALSE(ClientLeaderboardManager::IsClanLeaderboard(2));
  EXPECT_FALSE(ClientLeaderboardManager::IsClanLeaderboard(3));
  EXPECT_FALSE(ClientLeaderboardManager::IsClanLeaderboard(-1));
}

TEST_F(ClientLeaderboardManagerTest, ADuplicateRemovesOnlyItselfAndLeavesTheHandlers) {
  auto* go = platform::GameObject::Create("Second");
  go->AddComponent<ClientLeaderboardManager>();
  // The checks on the duplicate follow a tick, so its removal need not be complete when
  // AddComponent returns.
  Tick();
  EXPECT_EQ(ClientLeaderboardManager::Instance(), board);
  EXPECT_NE(platform::GameObject::Find("Second"), nullptr);
  EXPECT_EQ(go->GetComponent<ClientLeaderboardManager>(), nullptr);
  EXPECT_EQ(EventDispatcher::HandlerCount<LeaderboardEventData>(), 1u);

  platform::DestroyImmediate(&board->gameObject());
  // Falling from one handler to none shows that the surviving manager unsubscribes when destroyed
  // and that the duplicate left no handler behind.
  EXPECT_EQ(EventDispatcher::HandlerCount<LeaderboardEventData>(), 0u);
}

}  // namespace client_leaderboard_manager_test
using namespace client_leaderboard_manager_test;  // the code below reads the helpers above
}  // namespace clientmgr_test
