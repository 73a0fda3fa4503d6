#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "events/LeaderboardEvents.h"
#include "events/tests/CatalogueTestSupport.h"
#include "platform/engine/Debug.h"

namespace leaderboard_events_catalogue_test {

namespace BM = KDR::DataModels::BaseModels;
using catalogue_test::Listen;
using catalogue_test::Raises;
using catalogue_test::Row;

platform::List<std::shared_ptr<BM::CharacterBrief>> Players() {
  auto p = std::make_shared<BM::CharacterBrief>();
  p->characterName = "Ann";
  return {p};
}
platform::List<std::shared_ptr<BM::ClanDataBrief>> Clans() {
  auto c = std::make_shared<BM::ClanDataBrief>();
  c->clanName = "Oak";
  return {c};
}

TEST(LeaderboardEventsCatalogue, EachReplyRaisesItsPage) {
  auto me = std::make_shared<BM::CharacterBrief>();
  me->characterName = "Me";
  auto myClan = std::make_shared<BM::ClanDataBrief>();
  myClan->clanName = "Mine";
  auto entry = std::make_shared<BM::LeaderboardRewardEntry>();
  entry->id = "entry-1";
  entry->rank = 3;
  BM::ClaimLeaderboardRewardResponse claimReward{{std::make_shared<BM::CurrencyData>(5, BM::CurrencyID::Diamond)},
                                                 {std::make_shared<BM::Equipment>()}};

  std::vector<Row> rows = {
      Raises("a successful page keeps its lists and says Success whatever the code",
             LeaderboardEventData{12, Players(), Clans(), true, BM::ErrorCode::Success, 4, me, myClan},
             [me, myClan] {
               PlayerBehaviorRaise::RpcGetLeaderboard(12, BM::LeaderboardType::Player, Players(), Clans(), true,
                                                      BM::ErrorCode::InvalidParams, 4, me, myClan);
             }),
      Raises("a failed page keeps its code",
             LeaderboardEventData{12, nullptr, nullptr, false, BM::ErrorCode::DataNotExist, -1, nullptr, nullptr},
             [] {
               PlayerBehaviorRaise::RpcGetLeaderboard(12, BM::LeaderboardType::Clan, nullptr, nullptr, false,
                                                      BM::ErrorCode::DataNotExist, -1, nullptr, nullptr);
             }),
      Raises("top players",
             LeaderboardEventData{-1, Players(), nullptr, true, BM::ErrorCode::Success, -1, nullptr, nullptr},
             [] { PlayerBehaviorRaise::RpcGetTopPlayer(Players(), true); }),
      Raises("top clans, failed",
             LeaderboardEventData{-1, nullptr, Clans(), false, BM::ErrorCode::Success, -1, nullptr, nullptr},
             [] { PlayerBehaviorRaise::RpcGetTopClan(Clans(), false); }),
      Raises("reward entry", LeaderboardEventRewardEntry{entry},
             [entry] { PlayerBehaviorRaise::TargetRpcUpdateLeaderboardReward(entry); }),
      Raises("ClaimLeaderboardRewardResponse", claimReward,
             [claimReward] { PlayerBehaviorRaise::RpcClaimLeaderboardRewardResponse(claimReward); }),
      Raises("null reward entry", LeaderboardEventRewardEntry{nullptr},
             [] { PlayerBehaviorRaise::TargetRpcUpdateLeaderboardReward(nullptr); }),
  };
  catalogue_test::RunRows(rows);
}

TEST(LeaderboardEventsCatalogue, OnlyAFailedPageIsLogged) {
  platform::Engine engine({.name = "leaderboard", .manualClock = true});
  platform::EngineScope scope(engine);
  platform::LogCapture log;
  PlayerBehaviorRaise::RpcGetLeaderboard(3, BM::LeaderboardType::Clan, nullptr, nullptr, true,
                                         BM::ErrorCode::DataNotExist, 1, nullptr, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  PlayerBehaviorRaise::RpcGetLeaderboard(3, BM::LeaderboardType::Clan, nullptr, nullptr, false,
                                         BM::ErrorCode::DataNotExist, 1, nullptr, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "[Leaderboard] RpcGetLeaderboard: Failed to get Clan, error: DataNotExist");
  engine.Shutdown();
}

}  // namespace leaderboard_events_catalogue_test
