// Money and items are conserved: random runs of listings, purchases, cancellations, auctions and
// bids between a few players, checking after every step that no premium currency appears or
// vanishes except the listing fees and market cuts, and that every item is in exactly one place.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "data/records/OrderData.h"
#include "data/records/WorldRecords.h"
#include "server/tests/EconomyTestSupport.h"

namespace economy_conservation_test {

using namespace economy_test;
using BM::ErrorCode;

class ConservationTest : public EconomyTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  static constexpr int kPlayers = 5;
  static constexpr int kSteps = 1500;

  ConservationTest() : rng(GetParam()) {
    for (int p = 0; p < kPlayers; ++p) {
      auto wallet = AddWallet(Name(p), 5000);
      for (int i = 0; i < 6; ++i) AddItem(*wallet, i % 2 ? kSword : kHerb);
    }
    items = Items();
  }
  static std::string Name(int p) { return "p" + std::to_string(p); }
  std::string AnyPlayer() { return Name(Pick(kPlayers)); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // Every premium coin held: in the vaults and as the highest bids of running auctions.
  int64_t Money() const {
    int64_t total = 0;
    for (const auto& [name, wallet] : hub->walletDatas) total += wallet->token;
    for (const auto& auction : hub->activeAuctions)
      if (!auction->buyer.empty()) total += auction->price;
    return total;
  }
  // Every item id, with the number of places that hold it.
  std::map<std::string, int> Items() const {
    std::map<std::string, int> held;
    for (const auto& [name, wallet] : hub->walletDatas)
      for (const auto* list : {&wallet->nfts, &wallet->ingredients})
        for (const auto& item : *list) ++held[item->id.str()];
    for (const auto& auction : hub->activeAuctions) ++held[auction->equipment->id.str()];
    return held;
  }
  // A trading item in a vault is the item of exactly one live order of its owner.
  void ExpectTradingMatchesOrders() const {
    std::set<std::string> live;
    for (const auto& [id, order] : hub->orderDatas) {
      if (order->orderState != BM::OrderState::Ready && order->orderState != BM::OrderState::Active) continue;
      EXPECT_TRUE(live.insert(order->seller.str() + "/" + order->equipment->id.str()).second) << "listed twice";
    }
    std::size_t trading = 0;
    for (const auto& [name, wallet] : hub->walletDatas)
      for (const auto* list : {&wallet->nfts, &wallet->ingredients})
        for (const auto& item : *list)
          if (item->state == BM::EquipmentState::Trading) {
            ++trading;
            EXPECT_TRUE(live.count(name + "/" + item->id.str())) << item->id.str();
          }
    EXPECT_EQ(trading, live.size());
  }
  std::shared_ptr<BM::Equipment> AnyVaultItem(const std::string& user) {
    auto wallet = hub->GetWalletData(user);
    std::vector<std::shared_ptr<BM::Equipment>> all(wallet->nfts.begin(), wallet->nfts.end());
    all.insert(all.end(), wallet->ingredients.begin(), wallet->ingredients.end());
    return all.empty() ? nullptr : all[static_cast<std::size_t>(Pick(static_cast<int>(all.size())))];
  }
  template <class T>
  std::shared_ptr<T> AnyOf(const std::map<std::string, std::shared_ptr<T>, std::less<>>& table) {
    if (table.empty()) return nullptr;
    auto it = table.begin();
    std::advance(it, Pick(static_cast<int>(table.size())));
    return it->second;
  }

  std::mt19937 rng;
  std::map<std::string, int> items;
  int64_t burned = 0;
  std::map<int, int> done;  // successful steps by action
};

TEST_P(ConservationTest, NoCoinOrItemAppearsOrVanishes) {
  const int64_t start = Money();
  for (int step = 0; step < kSteps; ++step) {
    const int64_t before = Money();
    int64_t expectedBurn = 0;
    ErrorCode result = ErrorCode::Success;
    const int action = Pick(9);
    switch (action) {
      case 0: {  // list
        const std::string seller = AnyPlayer();
        auto item = AnyVaultItem(seller);
        if (!item) continue;
        const int32_t price = 1 + Pick(800);
        const int32_t fee = hub->GetListingPrice(price, item.get());
        result = hub->CreateOrder(seller, item->id.str(), price);
        if (result == ErrorCode::Success) expectedBurn = fee;
        break;
      }
      case 1:
      case 2: {  // buy
        auto order = AnyOf(hub->orderDatas);
        if (!order) continue;
        const int32_t price = order->price;
        result = hub->BuyOrder(AnyPlayer(), order->id.str());
        if (result == ErrorCode::Success) expectedBurn = price - hub->GetSellerPayout(price);
        break;
      }
      case 3: {  // take an order back, sometimes someone else's
        auto order = AnyOf(hub->orderDatas);
        if (!order) continue;
        result = hub->CancelOrder(Pick(3) ? order->seller.str() : AnyPlayer(), order->id.str());
        break;
      }
      case 4: {  // time passes; now and then far enough for orders to end
        clock = clock.AddSeconds(Pick(20) == 0 ? 8 * 86400 : 120);
        hub->UpdateOrders();
        break;
      }
      case 5: {  // auction an item
        const std::string seller = AnyPlayer();
        auto item = AnyVaultItem(seller);
        if (!item) continue;
        result = hub->CreateAuction(seller, item->id.str(), 1 + Pick(300));
        break;
      }
      case 6: {  // bid
        auto auction = AnyOf(hub->auctionDatas);
        if (!auction) continue;
        result = hub->BidAuction(AnyPlayer(), auction->id.str(), auction->price + Pick(3) * 50);
        break;
      }
      case 7: {  // end an auction
        auto auction = AnyOf(hub->auctionDatas);
        if (!auction) continue;
        const bool sold = !auction->buyer.empty() && auction->state == BM::BidState::Active;
        const int32_t price = auction->price;
        result = hub->CompleteAuction(auction->id.str());
        if (result == ErrorCode::Success && sold) expectedBurn = price - hub->GetSellerPayout(price);
        break;
      }
      case 8: {  // call an auction off
        auto auction = AnyOf(hub->auctionDatas);
        if (!auction) continue;
        result = hub->CancelAuction(Pick(3) ? auction->seller.str() : AnyPlayer(), auction->id.str());
        break;
      }
    }
    if (result == ErrorCode::Success && action != 4) ++done[action == 2 ? 1 : action];
    ASSERT_EQ(Money(), before - expectedBurn) << "step " << step;
    ASSERT_EQ(Items(), items) << "step " << step;
    burned += expectedBurn;
  }
  ExpectTradingMatchesOrders();
  EXPECT_EQ(Money() + burned, start);
  EXPECT_GT(burned, 0);
  // Every kind of change took place now and then (item ids are random, so the counts vary by run:
  // a cancel of one's own order comes about ten times in 1,500 steps).
  for (int action : {0, 1, 3, 5, 6, 7, 8}) EXPECT_GT(done[action], 3) << "action " << action << " succeeded";
  for (const auto& [name, wallet] : hub->walletDatas) EXPECT_GE(wallet->token, 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ConservationTest, ::testing::Values(1u, 2u, 3u));

}  // namespace economy_conservation_test
