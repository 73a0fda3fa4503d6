// The vault and the market orders over a real server and two clients on the loopback transport:
// the vault's first state reaches the owner whole, an item goes from the bag into the vault and on
// sale, another player buys it at the price shown while a stale price and a wrong PIN are refused,
// the seller hears of the sale, auctions give their item back when cancelled, and a seeded run of
// moves, orders, purchases, cancels and auctions keeps every item and coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "market/AuctionManager.h"
#include "market/AuctionManagerClient.h"
#include "market/CharacterWallet.h"
#include "market/VaultCommands.h"
#include "market/tests/MarketLoopbackWorld.h"

namespace vault_loopback_test {

using namespace market_loopback;
using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using VaultLoopback = MarketLoopback;

// Sends the requests a player's client makes and compares what the server's hub holds, what each
// client has replicated and which replies were recorded. A test usually puts an item in the bag,
// moves it to the vault, then lists, buys or auctions it. Requests are answered over later ticks,
// so results are read after a wait for a condition or a fixed number of ticks. Server state is
// read inside OnServer and client state inside that client's context.
TEST_F(VaultLoopback, TheVaultsFirstStateArrivesWholeInOneRebuild) {
  OnServer([&] {
    // The vault is filled before cat joins, so the items reach the client as its first state and
    // not as later changes.
    auto wallet = world.hub->GetOrCreateWalletData("cat_s1");
    for (int i = 0; i < 13; ++i) {
      auto item = std::make_shared<BM::Equipment>();
      item->id = "v" + std::to_string(i);
      // Indices 0 to 9 become swords and 10 to 12 stones, which gives the 10 and 3 expected below.
      item->itemId = i < 10 ? kSword : kStone;
      item->equipmentType = i < 10 ? EquipmentType::Helmet : EquipmentType::Ingredient;
      world.hub->AddWalletItem(*wallet, item, "test", "");
    }
  });
  Client& cat = Join("cat", 0, "device-3");
  CharacterWallet* vault = Vault(cat);
  ASSERT_TRUE(vault);
  LogicWorld::In(*cat.context, [&] {
    // Expected and processed counts are checked separately for both lists, so a sync that finishes
    // with one list short shows up here.
    EXPECT_EQ(vault->InitialSyncExpectedEquipmentCount(), 10);
    EXPECT_EQ(vault->InitialSyncProcessedEquipmentCount(), 10);
    EXPECT_EQ(vault->InitialSyncExpectedIngredientCount(), 3);
    EXPECT_EQ(vault->InitialSyncProcessedIngredientCount(), 3);
    EXPECT_TRUE(vault->IsInitialSyncCompleted());
    EXPECT_EQ(vault->walletRebuilds(), 1) << "the replay rebuilds the session's record once";
    ASSERT_TRUE(cat.session->myWalletData);
    EXPECT_EQ(cat.session->myWalletData->nfts.size(), 10u);
    EXPECT_EQ(cat.session->myWalletData->ingredients.size(), 3u);
    EXPECT_FALSE(cat.session->myWalletData->address.empty()) << "the vault arrived with its address";
  });
}

// The coins are followed through the whole trade: ann goes from 100 to 100 - fee and then gains
// the payout, while bob goes from 500 to 500 - 300 = 200.
TEST_F(VaultLoopback, AnItemIsListedBoughtAtTheShownPriceAndTheSellerHearsOfIt) {
  Client& ann = Join("ann", 100, "device-1");
  Client& bob = Join("bob", 500, "device-2");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  EXPECT_FALSE(OnServer([&] {
    return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(sword) != nullptr;
  })) << "the item left the bag";

  // The fee is asked of the hub for this very item and price before listing, so the test follows
  // the fee rule without fixing a number.
  const int32_t fee = OnServer([&] { return world.hub->GetListingPrice(300, InVault("ann_s1", sword).get()); });
  ASSERT_GT(fee, 0);
  const std::string order = ListedOrder(ann, sword, 300);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(Coins("ann_s1"), 100 - fee) << "the listing fee was charged";
  // The replicated item is dereferenced on the next line, so a missing one has to stop the test
  // here.
  ASSERT_TRUE(Replicated(ann, sword));
  EXPECT_EQ(Replicated(ann, sword)->state, EquipmentState::Trading);
  EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return ann.session->myCharacter()->walletToken(); }), 100 - fee)
      << "the paid actions read the replicated balance";

  // Refusals change nothing.
  EXPECT_EQ(Buy(bob, order, 250), static_cast<int32_t>(VaultCommands::CompleteOrderCode::PriceChanged));
  EXPECT_EQ(Buy(ann, order, 300), static_cast<int32_t>(VaultCommands::CompleteOrderCode::OwnOrder));
  EXPECT_EQ(Buy(bob, "no-such-order", 300), static_cast<int32_t>(VaultCommands::CompleteOrderCode::NotOnSale));
  // Read after all three refusals: a stale price, the seller's own order and an unknown order must
  // leave both the buyer's coins and the seller's item alone.
  EXPECT_EQ(Coins("bob_s1"), 500);
  EXPECT_TRUE(InVault("ann_s1", sword));

  const int32_t payout = OnServer([&] { return world.hub->GetSellerPayout(300); });
  // Attached after the refused attempts, so the exact list below covers the successful purchase
  // alone.
  RecordingWebEvents& buyerEvents = WebEvents(bob);
  // 0 is the code of a completed purchase; the refusals above each return a nonzero reason.
  EXPECT_EQ(Buy(bob, order, 300), 0);
  EXPECT_EQ(buyerEvents.events, std::vector<std::string>{"MarketplaceOrderCompleted"});
  EXPECT_EQ(Coins("bob_s1"), 200);
  EXPECT_EQ(Coins("ann_s1"), 100 - fee + payout);
  EXPECT_FALSE(InVault("ann_s1", sword));
  ASSERT_TRUE(InVault("bob_s1", sword));
  EXPECT_EQ(InVault("bob_s1", sword)->state, EquipmentState::Inventory);
  // The hub has already settled the sale, but the seller's notice and the two replicated vaults
  // arrive in later ticks, so all three are waited for together.
  EXPECT_TRUE(
      Until([&] { return !Of(ann).soldToSeller.empty() && Replicated(bob, sword) && !Replicated(ann, sword); }));
  EXPECT_EQ(Of(ann).soldToSeller, std::vector<std::string>{order});
  EXPECT_FALSE(Of(bob).coinEvents.empty());
  // The expectation above does not end the test, so this guard keeps back() from being called on
  // an empty vector.
  if (!Of(bob).coinEvents.empty()) {
    EXPECT_EQ(Of(bob).coinEvents.back(), 200) << "the balance change raised its event";
  }
  EXPECT_EQ(Buy(bob, order, 300), static_cast<int32_t>(VaultCommands::CompleteOrderCode::NotOnSale))
      << "a sold order is sold once";
}

TEST_F(VaultLoopback, ATradingOrLockedItemDoesNotMoveAndPricesOutOfRangeAreAnswered) {
  Client& ann = Join("ann", 100, "device-1");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  ListedOrder(ann, sword, 10);
  // Taking a trading item out is refused, and so is a second listing of it.
  bool taken = true;
  // Replies() is fetched inside ann's context, because the reply is raised on her side. taken
  // starts as true, so only a refusal can end the wait below.
  LogicWorld::In(*ann.context,
                 [&] { VaultCommands::Replies().takenFromWallet.Subscribe([&](bool ok) { taken = ok; }); });
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestMoveItemFromWallet(p, sword, Api(ann)); });
  EXPECT_TRUE(Until([&] { return !taken; }));
  EXPECT_TRUE(InVault("ann_s1", sword));
  // A price of 0 is below the allowed range. The reply carries the item's id, which lets the
  // client tell which listing was refused.
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestCreateOrder(p, sword, 0, Api(ann), ""); });
  EXPECT_TRUE(Until([&] { return !Of(ann).refusedPrices.empty(); }));
  EXPECT_EQ(Of(ann).refusedPrices.front().first, sword);

  const std::string locked = GiveToBag("ann_s1", kSword);
  // The lock is set on the server's own item, the one the server has to consult when the request
  // comes in.
  OnServer([&] {
    ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(locked)->isLock = true;
  });
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestSendItemToWallet(p, locked, Api(ann)); });
  // The test expects nothing to happen, so there is no condition to wait for; it lets 30 ticks
  // pass and then checks that the item has not moved.
  world.Tick(30);
  EXPECT_FALSE(InVault("ann_s1", locked));
}

TEST_F(VaultLoopback, TheVipListingBonusLowersTheFeeAndTheReportsNameTheOldPrice) {
  Client& ann = Join("ann", 100, "device-1");
  RecordingAnalytics& reports = Analytics(ann);
  RecordingWebEvents& events = WebEvents(ann);
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  const int32_t bonus = 2;
  // GetListingPrice gives the fee before the bonus even though the bonus is already on the record,
  // so the expectations below subtract it themselves.
  const int32_t baseFee = OnServer([&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    record->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::ListingCost, -1, bonus));
    return world.hub->GetListingPrice(700, InVault("ann_s1", sword).get());
  });
  // With the fee above the bonus, baseFee - bonus is at least 1 and the expected charge needs no
  // lower limit.
  ASSERT_GT(baseFee, bonus) << "the fixture's fee leaves something to take off";
  const std::string order = ListedOrder(ann, sword, 700);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(Coins("ann_s1"), 100 - (baseFee - bonus));
  // marketTook adds up over the replies, so it is read now, before the price change adds a second
  // fee.
  EXPECT_EQ(Of(ann).marketTook, baseFee - bonus) << "the reply reports the fee charged";

  // The window remembers the price it showed; the report names it beside the new one.
  InClient(ann, [&](PlayerBehavior& p) {
    VaultCommands::NoteShownOrderPrice(order, 700);
    // The flag after the order id chooses the action: false changes the price, true cancels the
    // order.
    VaultCommands::RequestUpdateOrder(p, order, false, 900, Api(ann), "");
  });
  // The new price must be on the server before the cancel is sent; the cancel's report is expected
  // to name 900 as the old price.
  ASSERT_TRUE(Until([&] { return OnServer([&] { return world.hub->GetOrderData(order)->price == 900; }); }));
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestUpdateOrder(p, order, true, 900, Api(ann), ""); });
  // Five reports are due: the listing and its fee, the price change and its fee, and the cancel,
  // which has no fee report.
  ASSERT_TRUE(Until([&] { return reports.reports.size() >= 5; }));
  // The second fee is worked out for 900, and the bonus cannot bring it below 1: a fee of 2 less a
  // bonus of 2 would still be charged as 1.
  const int32_t repriceFee = OnServer([&] { return world.hub->GetListingPrice(900, InVault("ann_s1", sword).get()); });
  EXPECT_EQ(
      reports.reports,
      (std::vector<std::string>{
          "listed 700", "spent " + std::to_string(baseFee - bonus) + " marketplace_listing", "repriced 700->900",
          "spent " + std::to_string(std::max(1, repriceFee - bonus)) + " marketplace_listing", "cancelled 900->900"}));
  EXPECT_EQ(events.events, (std::vector<std::string>{"MarketplaceOrderCreated", "MarketplaceOrderPriceUpdated",
                                                     "MarketplaceOrderCancelled"}));
}

TEST_F(VaultLoopback, AWrongPinIsRefusedAndCountedByTheLockout) {
  Client& ann = Join("ann", 100, "device-1");
  Client& bob = Join("bob", 500, "device-2");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  // bob can easily pay 50 out of his 500, so the refusals below come from the PIN and not from his
  // balance.
  const std::string order = ListedOrder(ann, sword, 50);
  bool pinSet = false;
  // The code is stored asynchronously and the callback writes to a local variable, so the test
  // waits for it before buying. Without the wait the first attempts could run with no PIN set.
  OnServer([&] {
    world.hub->SetWalletPassCodeLater(
        "bob_s1", world.hub->GenWalletPassCode("2468"),
        [&](BM::IDataHub::SecretOutcome o) { pinSet = o == BM::IDataHub::SecretOutcome::Done; });
  });
  ASSERT_TRUE(world.TickUntil([&] { return pinSet; }));
  // Uses up exactly the permitted number of failures, so the purchase after the loop is the first
  // one made while locked out. Both kinds of refusal answer Failed, so the code alone does not
  // tell them apart.
  for (int attempt = 0; attempt < WalletPinLockout::MaxFailedAttempts; ++attempt)
    EXPECT_EQ(Buy(bob, order, 50, "1111"), static_cast<int32_t>(VaultCommands::CompleteOrderCode::Failed));
  EXPECT_EQ(Coins("bob_s1"), 500);
  EXPECT_TRUE(InVault("ann_s1", sword));
  // Locked out: even the right PIN is refused now.
  EXPECT_EQ(Buy(bob, order, 50, "2468"), static_cast<int32_t>(VaultCommands::CompleteOrderCode::Failed));
  // Unchanged coins confirm that the purchase with the right PIN did not go through during the
  // lockout.
  EXPECT_EQ(Coins("bob_s1"), 500);
  EXPECT_TRUE(log.Contains("wallet PIN refused for bob_s1"));
  EXPECT_FALSE(log.Contains("2468")) << "the code is never logged";
}

TEST_F(VaultLoopback, AnAuctionCreatedAndCancelledGivesTheItemBack) {
  Client& ann = Join("ann", 0, "device-1");
  Client& bob = Join("bob", 0, "device-2");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  // The client's cache is looked up inside ann's context, and each later read of it goes back into
  // that context.
  auto& cache = *LogicWorld::In(*ann.context, [] { return &AuctionManagerClient::Instance(); });
  InClient(ann, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCreateAuction(p, sword, 0, Api(ann)); });
  // The refusal is judged by the item staying in the vault, so the test allows 30 ticks and does
  // not wait for a reply.
  world.Tick(30);
  EXPECT_TRUE(InVault("ann_s1", sword)) << "a start price of 0 is refused";
  // The server's index closes the id in lower case; the server's name keeps it as it is.
  OnServer([&] {
    ASSERT_TRUE(world.hub->serverConfig);
    world.hub->serverConfig->serverIndex = "S1";
  });
  InClient(ann, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCreateAuction(p, sword, 1, Api(ann)); });
  ASSERT_TRUE(Until([&] { return LogicWorld::In(*ann.context, [&] { return cache.GetAuctionData().size() == 1; }); }));
  const auto auction = LogicWorld::In(*ann.context, [&] { return cache.GetAuctionData().front(); });
  EXPECT_TRUE(auction->id.str().ends_with("s1")) << auction->id.str();
  // 36 is the length of a GUID in text form with its hyphens, and 2 is the length of "s1".
  EXPECT_EQ(auction->id.str().size(), 36u + 2u) << "a GUID and the index";
  EXPECT_EQ(auction->serverName.str(), "S1");
  EXPECT_FALSE(InVault("ann_s1", sword)) << "the auction holds the item";

  // Someone else's cancel is refused, and an empty name never reaches the system's cancel.
  InClient(bob, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCancelAuction(p, auction->id.str(), Api(bob)); });
  world.Tick(30);
  OnServer([&] {
    // Calls the cancel directly on the server with an empty name. The state check after it covers
    // bob's request too: the auction must still be active after both attempts.
    AuctionManager::AuctionPtr held;
    EXPECT_FALSE(AuctionManager::LogicCancelAuction("", auction->id.str(), held));
    EXPECT_EQ(world.hub->GetAuctionData(auction->id.str())->state, BM::BidState::Active);
  });

  InClient(ann, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCancelAuction(p, auction->id.str(), Api(ann)); });
  ASSERT_TRUE(Until([&] { return LogicWorld::In(*ann.context, [&] { return cache.GetAuctionData().empty(); }); }));
  // The server has the item back before the next line reads its state; ann's replicated copy may
  // come later and is waited for separately.
  ASSERT_TRUE(InVault("ann_s1", sword)) << "the item is back";
  EXPECT_EQ(InVault("ann_s1", sword)->state, EquipmentState::Inventory);
  EXPECT_TRUE(Until([&] { return Replicated(ann, sword) != nullptr; }));
}

// Every item and coin of the players, wherever it is: bags, vaults and running auctions.
struct Holdings {
  // A multiset keeps repeated ids, so an item that exists in two places changes the comparison; a
  // plain set would hide the copy.
  std::multiset<std::string> items;
  int64_t coins = 0;
};

// Random requests run against the server, many of them meant to be refused, and the totals before
// and after are compared. Refusals matter as much as successes here, since a half-done move would
// lose or double an item.
TEST_F(VaultLoopback, ASeededRunOfTradesKeepsEveryItemAndCoin) {
  std::vector<Client*> clients{&Join("ann", 2000, "device-1"), &Join("bob", 2000, "device-2")};
  const std::vector<std::string> accounts{"ann_s1", "bob_s1"};
  // Each account gets two swords (even i) and two stones (odd i), so eight items are in play.
  for (const auto& account : accounts)
    for (int i = 0; i < 4; ++i) GiveToBag(account, i % 2 ? kStone : kSword);
  // Only four stones exist in all, so 6 ingredient slots let either vault hold every one of them.
  OnServer([&] {
    world.hub->GetWalletData("ann_s1")->slotIngredient = 6;
    world.hub->GetWalletData("bob_s1")->slotIngredient = 6;
  });
  // Collects everything within one OnServer call, so no tick can move an item between two of the
  // lists while they are counted.
  const auto holdings = [&] {
    return OnServer([&] {
      Holdings h;
      for (const auto& account : accounts) {
        auto* player = ServerPlayer(account);
        for (auto kind : {ItemContainerKind::Inventory, ItemContainerKind::Ingredient})
          for (const auto& e : player->GetItemContainer(kind)->GetEquipments()) h.items.insert(e->id.str());
        auto wallet = world.hub->GetWalletData(account);
        for (const auto& e : wallet->nfts) h.items.insert(e->id.str());
        for (const auto& e : wallet->ingredients) h.items.insert(e->id.str());
        h.coins += wallet->token;
      }
      // An auctioned item has left its seller's vault and would otherwise look lost. A listed item
      // stays in the vault, so orders are not added; doing so would count it twice.
      for (const auto& auction : world.hub->GetAuctionDatas()) h.items.insert(auction->equipment->id.str());
      return h;
    });
  };
  const Holdings before = holdings();
  // The C++ standard fixes the numbers this generator yields for a seed, and plain remainders keep
  // the draws the same on every standard library, so a failing run can be repeated.
  std::mt19937 random(20261228);
  for (int step = 0; step < 40; ++step) {
    const std::size_t who = random() % 2;
    Client& c = *clients[who];
    const std::string& account = accounts[who];
    // Ids are read from the server at the moment of the step, so a pick reflects the moves that
    // earlier steps have completed.
    const auto idsOf = [&](bool vault) {
      return OnServer([&] {
        std::vector<std::string> ids;
        if (vault) {
          auto wallet = world.hub->GetWalletData(account);
          for (const auto* list : {&wallet->nfts, &wallet->ingredients})
            for (const auto& e : *list) ids.push_back(e->id.str());
        } else {
          for (auto kind : {ItemContainerKind::Inventory, ItemContainerKind::Ingredient})
            for (const auto& e : ServerPlayer(account)->GetItemContainer(kind)->GetEquipments())
              ids.push_back(e->id.str());
        }
        return ids;
      });
    };
    // An empty list yields the id "none", which no item has. This avoids a remainder by zero and
    // still sends a request that the server has to refuse.
    const auto pick = [&](const std::vector<std::string>& ids) {
      return ids.empty() ? std::string("none") : ids[random() % ids.size()];
    };
    const int32_t token = Api(c);
    switch (random() % 6) {
      case 0: {
        const std::string id = pick(idsOf(false));
        InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestSendItemToWallet(p, id, token); });
        break;
      }
      case 1: {
        // The vault list includes items on sale, so this step may ask for one that must not move.
        const std::string id = pick(idsOf(true));
        InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestMoveItemFromWallet(p, id, token); });
        break;
      }
      case 2: {
        const std::string id = pick(idsOf(true));
        // The remainder is 0 to 499, so prices run from 1 to 500 and are never 0.
        const int32_t price = 1 + static_cast<int32_t>(random() % 500);
        InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestCreateOrder(p, id, price, token, ""); });
        break;
      }
      case 3: {
        const bool items = random() % 2 == 0;
        const auto onSale = OnServer([&] { return world.hub->GetOrderDatas(1, items, ""); });
        if (!onSale.empty()) {
          // The list is not narrowed to other sellers, so a client may try to buy its own order,
          // which is refused.
          const auto order = onSale[random() % onSale.size()];
          Buy(c, order->id.str(), order->price);
        }
        break;
      }
      case 4: {
        const bool items = random() % 2 == 0;
        const auto mine = OnServer([&] { return world.hub->GetOrderDatas(1, items, account); });
        if (!mine.empty())
          InClient(c, [&](PlayerBehavior& p) {
            VaultCommands::RequestUpdateOrder(p, mine.front()->id.str(), true, 0, token, "");
          });
        break;
      }
      case 5: {
        // Only the first running auction is looked at. Its seller cancels it; anyone else, or
        // either player when none is running, tries to start a new one from their vault.
        const auto running = OnServer([&] { return world.hub->GetAuctionDatas(); });
        if (!running.empty() && running.front()->seller.str() == account) {
          InClient(c, [&](PlayerBehavior& p) {
            AuctionManagerClient::RequestCancelAuction(p, running.front()->id.str(), token);
          });
        } else {
          const std::string id = pick(idsOf(true));
          InClient(c, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCreateAuction(p, id, 5, token); });
        }
        break;
      }
    }
    // Gives the step's request time to settle before the next draw reads the server's lists, and
    // the last one time before the final count.
    world.Tick(70);
  }
  const Holdings after = holdings();
  // Without these counts the run could pass with every request refused, because then nothing would
  // have moved at all.
  std::size_t sales = 0, listings = 0;
  for (Client* c : clients) {
    // Code 0 marks a completed purchase, so refused attempts are not counted as sales.
    sales += static_cast<std::size_t>(std::count(Of(*c).completeCodes.begin(), Of(*c).completeCodes.end(), 0));
    listings += Of(*c).created.size();
  }
  EXPECT_GT(listings, 0u) << "the run listed something";
  EXPECT_GT(sales, 0u) << "the run sold something";
  EXPECT_EQ(after.items, before.items) << "no item was lost or doubled";
  // A purchase moves coins between players except for the market's cut, and listings cost a fee.
  // The sum over both clients must explain the whole difference; a fee charged without being
  // reported would break the equality.
  const int64_t took = Of(*clients[0]).marketTook + Of(*clients[1]).marketTook;
  EXPECT_EQ(after.coins, before.coins - took) << "coins leave only as the fees and cuts the replies named";
}

}  // namespace vault_loopback_test
