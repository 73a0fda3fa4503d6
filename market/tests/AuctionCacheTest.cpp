// The client's auction cache: pages of the kept auctions, and an empty page before the first and
// past the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/WorldRecords.h"
#include "market/AuctionManagerClient.h"
#include "platform/engine/Engine.h"

namespace auction_cache_test {

namespace BM = KDR::DataModels::BaseModels;

// Hands the client's cache 45 auctions with distinct ids in one call, then reads them back page by
// page. Pages count from 1, and a page outside the range comes back empty instead of failing.
TEST(AuctionCache, FortyFiveAuctionsFillTwoPagesAndFiveOnTheThird) {
  platform::Engine engine{platform::EngineOptions{"auction-cache", true, -1}};
  platform::EngineScope scope{engine};
  platform::List<std::shared_ptr<BM::AuctionData>> auctions{};
  for (int i = 0; i < 45; ++i) {
    auto auction = std::make_shared<BM::AuctionData>();
    auction->id = "a" + std::to_string(i);
    auction->state = BM::BidState::Active;
    auctions.push_back(auction);
  }
  AuctionManagerClient& cache = AuctionManagerClient::Instance();
  // The table further down holds for pages of 20 only (45 = 20 + 20 + 5), so another page size
  // stops the test here.
  ASSERT_EQ(cache.maxAuctionPerPage, 20);
  cache.ReceiveAuctionDatas(&auctions);
  ASSERT_EQ(cache.GetAuctionData().size(), 45u);
  const struct {
    int32_t page;
    std::size_t count;
  } pages[] = {{0, 0}, {1, 20}, {2, 20}, {3, 5}, {4, 0}};
  for (const auto& p : pages) EXPECT_EQ(cache.GetAuction(p.page).size(), p.count) << "page " << p.page;
}

}  // namespace auction_cache_test
