// What the dedicated server keeps across a restart through its file store, beyond the accounts and
// characters: the leaderboard scores, the wallets' transactions, the scheduled game events, and a
// clan's village with the buildings standing in it.
// Each case writes through a running server's hub, stops it as the program stops, starts a new one
// on the same data folder and reads what the new one holds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/tests/ServerSceneRun.h"
#include "arenas/events/EventManager.h"
#include "characters/CharacterPorts.h"
#include "data/model/GameConst.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IClanBuildingPlacement.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "net/ports/ICharacterBehavior.h"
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

// A season far enough on for clans to hold villages, which the start-up sets up.
std::map<std::string, std::string> ClanSeason() {
  std::map<std::string, std::string> settings = Season();
  const platform::DateTime now = platform::DateTime::UtcNow();
  settings["GAME_SEASON_START"] = platform::DateTimeToIso(now.AddDays(-10));
  settings["GAME_SERVER_START"] = platform::DateTimeToIso(now.AddDays(-10));
  return settings;
}

// The clan, where the server registers its building objects: a building character's replicated clan.
std::string ObjectClan(BattleManager& hub, const std::string& id) {
  const ICharacterBehavior* building = CharacterPorts::BehaviorOf(hub.GetPlayerBehavior(id));
  return building ? building->clanId() : std::string("(no object)");
}

TEST(ServerRestart, AClansVillageAndItsBuildingsStandAgainAfterARestart) {
  platform::testing::ScratchFolder data("restart-village");
  const std::string village = "75_0";
  std::string hall, storage, orcClan;
  {
    ServerSceneRun server(data.path(), ClanSeason());
    ASSERT_TRUE(server.Start());
    server.In([&] {
      BattleManager* hub = server.scene.hub;
      ASSERT_TRUE(hub->isVillageInitialized);
      orcClan = hub->GetOrcClanName(village);
      const auto orcs = hub->GetClanData(orcClan);
      ASSERT_TRUE(orcs);
      ASSERT_EQ(orcs->villageId.str(), village);
      ASSERT_EQ(orcs->clanBuildings.size(), 1u);
      hall = orcs->clanBuildings[0].str();
      ASSERT_NE(hub->GetPlayerBehavior(hall), nullptr) << "the orcs' main hall stands";
      // The clan took the village as a capture leaves it: the hall and the village are the clan's.
      auto clan = std::make_shared<BM::ClanData>();
      clan->clanName = "Wolves";
      clan->leader = "ann_1";
      clan->seasonId = hub->serverConfig->seasonId;
      clan->diamond = 5000;
      clan->score = 6000;
      clan->villageId = village;
      clan->clanBuildings = {platform::Str(hall)};
      hub->clanDatas["Wolves"] = clan;
      orcs->villageId = "";
      orcs->clanBuildings.clear();
      // The hall's stored record still names the orcs, as a capture of an older server left it.
      hub->SaveClanData(*orcs);
      IClanBuildingPlacement* placement = platform::Service<IClanBuildingPlacement>::Get();
      ASSERT_TRUE(placement);
      const auto placed = placement->PlaceClanBuilding(*clan, GameConst::STORAGE_BUILDING_ID, 80, 5);
      ASSERT_TRUE(placed) << "the storage goes up in the village";
      storage = placed->id.str();
      hub->SaveClanData(*clan);
      EXPECT_EQ(ObjectClan(*hub, storage), "Wolves");
    });
    server.Tick(90);
  }
  ServerSceneRun server(data.path(), ClanSeason());
  ASSERT_TRUE(server.Start());
  server.In([&] {
    BattleManager* hub = server.scene.hub;
    ASSERT_TRUE(hub->isVillageInitialized);
    const auto clan = hub->GetClanData("Wolves");
    ASSERT_TRUE(clan);
    EXPECT_EQ(clan->villageId.str(), village) << "the clan still holds the village";
    std::vector<std::string> listed(clan->clanBuildings.begin(), clan->clanBuildings.end());
    EXPECT_EQ(listed, (std::vector<std::string>{hall, storage}));
    EXPECT_TRUE(hub->GetClanData(orcClan)->villageId.empty()) << "the orcs did not take it back";
    EXPECT_EQ(hub->GetCharacterData(hall)->clanId.str(), "Wolves");
    EXPECT_EQ(ObjectClan(*hub, hall), "Wolves") << "the main hall stands for the clan";
    EXPECT_EQ(ObjectClan(*hub, storage), "Wolves") << "the storage stands again";
    const auto& orcs = EventManager::Instance()->orcs;
    EXPECT_FALSE(orcs.contains("Orc King_" + village)) << "no orcs guard the clan's village";
  });
}

}  // namespace server_restart_test
