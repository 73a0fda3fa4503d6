// The season event's price rules and the leaderboard's order, by table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arenas/leaderboard/LeaderboardRanking.h"
#include "arenas/seasons/SeasonEventCalls.h"
#include "arenas/seasons/SeasonEventMergeRules.h"
#include "data/records/GameDataConfig.h"

namespace season_rules_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;

// A positive free count makes the price 0 whatever was paid before: 99 paid rolls with 2 free ones
// left still cost nothing. With none left the price grows by one per paid roll, so a base of 10
// after 3 paid rolls gives 13. A free count of -1 is read as none left, not as a free roll.
TEST(SeasonEventPrices, ARollIsFreeWhileFreeRollsLastElseTheBasePlusThePaidCount) {
  struct Case {
    int32_t base, paid, free, price;
  };
  for (const Case& c :
       {Case{10, 3, 0, 13}, Case{10, 0, 0, 10}, Case{10, 3, 1, 0}, Case{10, 99, 2, 0}, Case{10, 3, -1, 13}}) {
    const BM::CurrencyData cost = SeasonEventCalls::GetRollCostEasterFestival(c.base, c.paid, c.free);
    EXPECT_EQ(cost.value, c.price) << c.base << " " << c.paid << " " << c.free;
    EXPECT_EQ(cost.currencyId, static_cast<int32_t>(CurrencyID::QMCoin));
  }
}

TEST(SeasonEventPrices, AMergeFeeExistsOnlyInGoldDiamondsAndThePremiumCurrency) {
  BM::GameDataConfig config;
  config.MergeEventCostGold = 500;
  config.MergeEventCostDiamond = 100;
  config.MergeEventCostQM = 7;
  struct Case {
    int32_t currency, fee;
    bool supported;
  };
  // The fee is picked by currency code: 1 reads the gold field, 2 the diamond field and 4 the QM
  // field. Code 3 lies between supported ones and still has no fee, so a range check would not do.
  for (const Case& c : {Case{1, 500, true}, Case{2, 100, true}, Case{4, 7, true}, Case{0, 0, false}, Case{3, 0, false},
                        Case{5, 0, false}, Case{30, 0, false}}) {
    // The returned record carries the asked currency even when it is unsupported. A caller
    // therefore cannot tell support from currencyId; that is what IsSupportedMergeCurrency
    // answers.
    const BM::CurrencyData fee = SeasonEventCalls::GetCostEventMerge(&config, c.currency);
    EXPECT_EQ(fee.value, c.fee) << c.currency;
    EXPECT_EQ(fee.currencyId, c.currency);
    EXPECT_EQ(SeasonEventMergeRules::IsSupportedMergeCurrency(c.currency), c.supported) << c.currency;
  }
  EXPECT_EQ(SeasonEventCalls::GetCostEventMerge(nullptr, 1).value, 0) << "no tuning record, no fee";
  EXPECT_FALSE(SeasonEventMergeRules::IsChargeableCost(0));
  EXPECT_FALSE(SeasonEventMergeRules::IsChargeableCost(-5));
  EXPECT_TRUE(SeasonEventMergeRules::IsChargeableCost(1));
}

TEST(LeaderboardRanking, TheBoardIsCutAtItsTopCountAndTheRankCountsTheWholeBoard) {
  using Entries = std::vector<LeaderboardRanking::Entry>;
  // The entries are deliberately out of order, so Rank has to sort them itself. By score and then
  // name they stand eve 90, bob 70, ann 50, cat 50, dan 5.
  const Entries board = {{"dan", 5}, {"bob", 70}, {"ann", 50}, {"cat", 50}, {"eve", 90}};
  struct Case {
    int32_t topCount;
    const char* me;
    std::vector<std::string> top;
    int32_t rank, score;
  };
  // Ranks count from 0, and -1 with score 0 means the name is not on the board. With a top count
  // of 3, cat is cut from the list by the tie with ann but keeps rank 3; with a top count of 0,
  // bob still has rank 1.
  for (const Case& c :
       {Case{3, "cat", {"eve", "bob", "ann"}, 3, 50},  // equal scores by name
        Case{10, "dan", {"eve", "bob", "ann", "cat", "dan"}, 4, 5}, Case{1, "eve", {"eve"}, 0, 90},
        Case{0, "bob", {}, 1, 70}, Case{2, "zed", {"eve", "bob"}, -1, 0}, Case{2, "", {"eve", "bob"}, -1, 0}}) {
    const LeaderboardRanking::Standing s = LeaderboardRanking::Rank(board, c.topCount, c.me);
    std::vector<std::string> names;
    for (const auto& [name, score] : s.top) names.push_back(name);
    EXPECT_EQ(names, c.top) << c.topCount << " " << c.me;
    EXPECT_EQ(s.myRank, c.rank) << c.me;
    EXPECT_EQ(s.myScore, c.score) << c.me;
  }
}

}  // namespace season_rules_test
