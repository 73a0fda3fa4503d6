// What the dedicated server keeps across a restart through its file store, beyond the accounts and
// characters: the leaderboard scores, the wallets' transactions and the scheduled game events.
// Each case writes through a running server's hub, stops it as the program stops, starts a new one
// on the same data folder and reads what the new one holds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/tests/ServerSceneRun.h"
#include "arenas/events/EventManager.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IDataHub.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "platform/records/Json.h"
#include "platform/testing/ScratchFolder.h"
#include "server/datahub/BattleManager.h"

namespace server_restart_test {

namespace BM = KDR::DataModels::BaseModels;
using server_scene_test::ServerSceneRun;

// A season begun yesterday: its first days hold scheduled events that the server saves.
std::map<std::string, std::string> Season() {
  const platform::DateTime now = platform::DateTime::UtcNow();
  return {{"GAME_SERVER_INDEX", "1"},
          {"GAME_SEASON_ID", "1"},
          {"GAME_SEASON_START", platform::DateTimeToIso(now.AddDays(-1))},
          {"GAME_SEASON_END", platform::DateTimeToIso(now.AddDays(60))},
          {"GAME_SERVER_START", platform::DateTimeToIso(now.AddDays(-1))}};
}

std::map<std::string, int32_t> Scores(int32_t board) {
  std::map<std::string, int32_t> out;
  for (const auto& [user, score] : platform::Service<BM::IDataHub>::Get()->GetLeaderboardScores(board))
    out[user] = score;
  return out;
}

constexpr int32_t kBoard = 9001;  // a board without a configuration: a player board

TEST(ServerRestart, LeaderboardScoresAreThereAfterARestart) {
  platform::testing::ScratchFolder data("restart-scores");
  {
    ServerSceneRun server(data.path(), Season());
    ASSERT_TRUE(server.Start());
    server.In([&] {
      BattleManager* hub = server.scene.hub;
      hub->UpdateLeaderboard(kBoard, "ann", 40);
      hub->UpdateLeaderboard(kBoard, "bo", 70);
      hub->UpdateLeaderboard(kBoard, "ann", 55);  // the newer score stands
    });
    server.Tick(90);  // past the hub's once-a-second commit
  }
  {
    ServerSceneRun server(data.path(), Season());
    ASSERT_TRUE(server.Start());
    server.In([&] {
      EXPECT_EQ(Scores(kBoard), (std::map<std::string, int32_t>{{"ann", 55}, {"bo", 70}}));
      ASSERT_TRUE(server.scene.hub->GetLeaderBoard(kBoard));
      EXPECT_TRUE(server.scene.hub->GetLeaderBoard(kBoard)->isDirty) << "its table is built from the scores";
      server.scene.hub->UpdateLeaderboard(kBoard, "cy", 1);
    });
    // Stopped at once: what the last frames changed is written as the program ends.
  }
  ServerSceneRun server(data.path(), Season());
  ASSERT_TRUE(server.Start());
  server.In([&] { EXPECT_EQ(Scores(kBoard).size(), 3u); });
  EXPECT_TRUE(server.log.Contains("3 leaderboard scores"));
}

TEST(ServerRestart, WalletTransactionsAndGameEventsAreThereAfterARestart) {
  platform::testing::ScratchFolder data("restart-audit");
  std::map<std::string, BM::GameEventState> events;
  {
    ServerSceneRun server(data.path(), Season());
    ASSERT_TRUE(server.Start());
    server.In([&] {
      BattleManager* hub = server.scene.hub;
      auto wallet = hub->GetOrCreateWalletData("ann");
      ASSERT_TRUE(wallet);
      ASSERT_TRUE(hub->AddToken(*wallet, 25, "shop", "order-1"));
      ASSERT_TRUE(hub->AddToken(*wallet, -5, "market", "order-2"));
      EventManager* scheduler = EventManager::Instance();
      ASSERT_TRUE(scheduler);
      for (const auto& record : scheduler->gameEvents())
        if (record) {
          record->createTime = "made-" + record->id.str();
          events[record->id.str()] = record->state;
          hub->SaveGameEventData(record);
        }
    });
    ASSERT_FALSE(events.empty()) << "the season schedules events";
  }
  ServerSceneRun server(data.path(), Season());
  ASSERT_TRUE(server.Start());
  server.In([&] {
    const auto transactions = KDR::Persistence::AdapterStorage::singleton().GetWalletTransaction("ann");
    ASSERT_EQ(transactions.size(), 2u);
    EXPECT_EQ(transactions[0]->token, 25);
    EXPECT_EQ(transactions[0]->sender, "shop");
    EXPECT_EQ(transactions[0]->orderId, "order-1");
    EXPECT_EQ(transactions[1]->token, -5);
    std::map<std::string, BM::GameEventState> stored;
    for (const std::string& text : KDR::Persistence::AdapterStorage::singleton().GetAllGameEvents())
      if (auto record = platform::FromJsonText<GameEventData>(text)) stored[record->id.str()] = record->state;
    EXPECT_EQ(stored, events);
    // The scheduler takes its stored records' progress back in.
    for (const auto& record : EventManager::Instance()->gameEvents())
      EXPECT_EQ(record->createTime, "made-" + record->id.str());
    EXPECT_EQ(server.scene.hub->GetWalletData("ann")->token, 20);
  });
}

}  // namespace server_restart_test
