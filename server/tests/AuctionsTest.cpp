// Auctions: loading them at start, registering changes, the running list newest first, the
// throttled hand-over to the store, and the auction commands with the bids held in escrow.
#include <gtest/gtest.h>

#include "data/records/WorldRecords.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "server/tests/EconomyTestSupport.h"

namespace auctions_test {

using namespace economy_test;
using BM::BidState;
using BM::ErrorCode;

// The file store, with a switch that makes it report an auction save still running.
class SlowAuctionStore : public KDR::Persistence::LocalDataStorage {
 public:
  using LocalDataStorage::LocalDataStorage;
  // IsSavingAuctions answers with this flag, so a test can hold the store in the still-writing
  // state without a slow disk or a thread.
  bool busy = false;
  // Gets one entry per SaveAuctions call, the number of auctions handed over, so it shows both how
  // often the hub saved and how much each time.
  std::vector<std::size_t> batches;
  void SaveAuctions(const KDR::Persistence::RecordList<BM::AuctionData>& auctions) override {
    batches.push_back(auctions.size());
    LocalDataStorage::SaveAuctions(auctions);
  }
  bool IsSavingAuctions() override { return busy; }
};

class AuctionsTest : public EconomyTest {
 protected:
  // The age counts back from the fixture's clock, so a smaller minutesAgo means a newer auction.
  std::shared_ptr<BM::AuctionData> Auction(const std::string& id, BidState state, double minutesAgo,
                                           const std::string& server = "") {
    auto auction = std::make_shared<BM::AuctionData>();
    auction->id = id;
    auction->state = state;
    auction->lastUpdated = Stamp(clock.AddMinutes(-minutesAgo));
    auction->serverName = server;
    return auction;
  }
  // Keeps the order of the list, so comparing the result checks the sorting as well as the
  // membership.
  static std::vector<std::string> Ids(const BattleManager::AuctionList& auctions) {
    std::vector<std::string> ids;
    for (const auto& auction : auctions) ids.push_back(auction->id.str());
    return ids;
  }
};

// ---- loading and the registry

TEST_F(AuctionsTest, LoadingKeepsTheNewestCopyOfEachAuctionOfThisServer) {
  hub->serverConfig->serverIndex = "7";
  // The older copy goes in first, so a loader that kept the first copy it met would fail here.
  auto oldCopy = Auction("a", BidState::Active, 30, "7");
  auto newCopy = Auction("a", BidState::Active, 5, "7");
  auto ended = Auction("b", BidState::Complete, 1, "7");
  auto elsewhere = Auction("c", BidState::Active, 1, "8");
  auto running = Auction("d", BidState::Pending, 10, "7");
  // The null entry and the one with an empty id must be skipped without ending the load; a valid
  // auction follows each of them.
  hub->InitLoadAllAuctionDatas(
      {oldCopy, nullptr, newCopy, ended, elsewhere, Auction("", BidState::Active, 1, "7"), running});
  EXPECT_EQ(hub->GetAuctionData("a"), newCopy);
  // An ended auction can still be found by its id; it is only left off the running list.
  EXPECT_EQ(hub->GetAuctionData("b"), ended);
  EXPECT_EQ(hub->GetAuctionData("c"), nullptr) << "another server's auction";
  // "a" is 5 minutes old and "d" 10, so "a" leads. "b" is newer than both but Complete, while
  // Pending counts as running.
  EXPECT_EQ(Ids(hub->activeAuctions), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(hub->activeAuctions[0], newCopy);
  EXPECT_EQ(hub->GetAuctionData(""), nullptr);
}

TEST_F(AuctionsTest, AServerWithoutAnIndexKeepsEveryServersAuctions) {
  hub->InitLoadAllAuctionDatas({Auction("a", BidState::Active, 1, "7"), Auction("b", BidState::Active, 2, "8")});
  EXPECT_EQ(hub->auctionDatas.size(), 2u);
  hub->InitLoadAllAuctionDatas({});
  EXPECT_TRUE(hub->auctionDatas.empty() && hub->activeAuctions.empty()) << "loading starts afresh";
}

TEST_F(AuctionsTest, RegisteringKeepsOneEntryPerIdAndListsTheRunningNewestFirst) {
  auto first = Auction("a", BidState::Active, 10);
  auto second = Auction("b", BidState::Active, 1);
  EXPECT_EQ(hub->CreateOrEditAuctionData("a", first), first);
  // Registering the same object again must change nothing; the sizes checked below would show a
  // second entry.
  EXPECT_EQ(hub->CreateOrEditAuctionData("a", first), first);
  hub->CreateOrEditAuctionData("b", second);
  // A different object under a known id, 20 minutes old against 1 for "b". It has to take the
  // place of the first in the registry, the running list and the save queue, and it sorts behind
  // "b".
  auto replacement = Auction("a", BidState::Active, 20);
  hub->CreateOrEditAuctionData("a", replacement);
  EXPECT_EQ(hub->activeAuctions.size(), 2u);
  EXPECT_EQ(hub->saveAuctionDatas.size(), 2u) << "one entry per id, the replacement in place of the first";
  // The lookup goes by pointer, which tells the replacement from the first object although both
  // carry the id "a".
  EXPECT_TRUE(hub->saveAuctionDatas.Contains(replacement.get()));
  EXPECT_EQ(Ids(hub->GetAuctionDatas()), (std::vector<std::string>{"b", "a"}));

  // The state is changed on the shared object, then the auction is registered again; that call
  // takes it off the running list and keeps it queued, so the ending reaches the store.
  replacement->state = BidState::Complete;
  hub->CreateOrEditAuctionData("a", replacement);
  EXPECT_EQ(Ids(hub->activeAuctions), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(hub->saveAuctionDatas.Contains(replacement.get())) << "still saved";
  EXPECT_EQ(hub->CreateOrEditAuctionData("", second), nullptr);
  EXPECT_EQ(hub->CreateOrEditAuctionData("x", nullptr), nullptr);
}

TEST(AuctionSave, TheStoreGetsChangesAtMostOnceASecondAndWaitsForItsLastBatchUpTo300Seconds) {
  ScratchContext context("auction-save");
  KDR::Persistence::LocalDataStorage::Options options;
  options.folder = context.DataFolder();
  options.secretIterations = 1;
  auto store = std::make_shared<SlowAuctionStore>(options);
  // The hub is not handed the store directly, so it is installed as the singleton here; the local
  // pointer stays for setting busy and reading batches.
  KDR::Persistence::AdapterStorage::ResetSingleton(store);
  BattleManager* hub = MakeHub(nullptr);
  auto auction = std::make_shared<BM::AuctionData>();
  auction->id = "a";
  auction->state = BidState::Active;
  hub->CreateOrEditAuctionData("a", auction);

  // The timer holds the seconds since the last hand-over and is set by hand, so the test never has
  // to wait.
  hub->timeSaveAuction = 0.9f;
  hub->SaveAuctionDatas();
  EXPECT_TRUE(store->batches.empty()) << "within a second of the last save";
  store->busy = true;
  // 200 is well past the one-second limit but below 300, so only the busy store holds the batch
  // back.
  hub->timeSaveAuction = 200;
  hub->SaveAuctionDatas();
  EXPECT_TRUE(store->batches.empty()) << "the store is still writing";
  // The store is still busy, but 301 exceeds the 300-second limit. The auction has stayed queued
  // through both refused calls, hence a batch of one.
  hub->timeSaveAuction = 301;
  hub->SaveAuctionDatas();
  EXPECT_EQ(store->batches, (std::vector<std::size_t>{1})) << "waited long enough";
  EXPECT_EQ(hub->timeSaveAuction, 0);
  EXPECT_TRUE(hub->saveAuctionDatas.empty());

  store->busy = false;
  hub->CreateOrEditAuctionData("a", auction);
  // The timer starts from 0 after the last save: 0.5 is too early, and 0.5 + 0.6 = 1.1 passes the
  // second.
  hub->SaveDueQueues(0.5f);
  hub->SaveDueQueues(0.6f);
  EXPECT_EQ(store->batches.size(), 2u) << "the server frame saves once a second has passed";
}

// An auction whose write failed is back as stored: a new one leaves the hub and its running list.
TEST(AuctionSave, AFailedWritePutsTheAuctionsBackAsStored) {
  ScratchContext context("auction-fail");
  auto disk = std::make_shared<store_test::FullDiskFiles>();
  UseFileStore(context.DataFolder(), disk);
  platform::LogCapture log;
  BattleManager* hub = MakeHub(nullptr);
  auto kept = std::make_shared<BM::AuctionData>();
  kept->id = "kept";
  kept->state = BidState::Active;
  kept->price = 10;
  hub->CreateOrEditAuctionData("kept", kept);
  // This flush must come before the disk fills up: it stores the price of 10 that the failed write
  // later falls back to.
  hub->FlushSaveQueues();
  disk->full = true;
  kept->price = 50;
  hub->CreateOrEditAuctionData("kept", kept);
  auto fresh = std::make_shared<BM::AuctionData>();
  fresh->id = "fresh";
  fresh->state = BidState::Active;
  hub->CreateOrEditAuctionData("fresh", fresh);
  hub->FlushSaveQueues();
  // Read through the test's own pointer, so the stored values are put back into the existing
  // object and whoever holds it sees 10 again.
  EXPECT_EQ(kept->price, 10);
  EXPECT_EQ(hub->GetAuctionData("fresh"), nullptr);
  ASSERT_EQ(hub->activeAuctions.size(), 1u);
  EXPECT_EQ(hub->activeAuctions[0], kept);
  // A failed change is not queued for another try.
  EXPECT_TRUE(hub->saveAuctionDatas.empty());
}

// ---- the commands

TEST_F(AuctionsTest, TheHighestBidderGetsTheItemAndOutbidBidsGoBack) {
  auto seller = AddWallet("seller", 0);
  auto ann = AddWallet("ann", 300);
  auto ben = AddWallet("ben", 300);
  auto sword = AddItem(*seller, kSword);
  std::shared_ptr<BM::AuctionData> auction;
  ASSERT_EQ(hub->CreateAuction("seller", sword->id.str(), 100, &auction), ErrorCode::Success);
  EXPECT_EQ(seller->GetEquipment(sword->id.str()), nullptr) << "the item is with the auction";
  EXPECT_EQ(auction->equipment->state, BM::EquipmentState::Trading);

  EXPECT_EQ(hub->BidAuction("ann", auction->id.str(), 99), ErrorCode::InvalidParams) << "below the start price";
  EXPECT_EQ(hub->BidAuction("seller", auction->id.str(), 150), ErrorCode::InvalidParams) << "not on one's own";
  // The first bid may equal the start price; later ones must be strictly higher. The tokens leave
  // the wallet at once, 300 - 100 = 200.
  ASSERT_EQ(hub->BidAuction("ann", auction->id.str(), 100), ErrorCode::Success);
  EXPECT_EQ(ann->token, 200);
  // Ann could afford 150 and it beats 100, but the highest bidder may not raise her own bid.
  EXPECT_EQ(hub->BidAuction("ann", auction->id.str(), 150), ErrorCode::DataAlreadyExisted);
  EXPECT_EQ(hub->BidAuction("ben", auction->id.str(), 100), ErrorCode::InvalidParams) << "a bid must beat the last";
  EXPECT_EQ(hub->BidAuction("ben", auction->id.str(), 301), ErrorCode::InsufficientMoney);
  ASSERT_EQ(hub->BidAuction("ben", auction->id.str(), 200), ErrorCode::Success);
  EXPECT_EQ(ann->token, 300) << "outbid: the bid went back";
  EXPECT_EQ(ben->token, 100);
  // The outbid entry stays in the list after its tokens are returned.
  EXPECT_EQ(auction->list.size(), 2u);
  EXPECT_EQ(hub->CancelAuction("seller", auction->id.str()), ErrorCode::InvalidState) << "it has a bid";

  ASSERT_EQ(hub->CompleteAuction(auction->id.str()), ErrorCode::Success);
  EXPECT_EQ(ben->GetEquipment(sword->id.str()), sword);
  EXPECT_EQ(sword->state, BM::EquipmentState::Inventory);
  // Ben's 200 was already taken when he bid; the seller gets 200 - 10 = 190, a cut of 5 percent.
  EXPECT_EQ(seller->token, 190) << "the bid less the cut";
  EXPECT_EQ(auction->state, BidState::Complete);
  EXPECT_TRUE(hub->activeAuctions.empty());
  // 500 is also more than Ann's 300, so the state is tested before the money.
  EXPECT_EQ(hub->BidAuction("ann", auction->id.str(), 500), ErrorCode::InvalidState);
}

TEST_F(AuctionsTest, AnAuctionWithoutBidsEndsWithTheItemBackWithItsSeller) {
  auto seller = AddWallet("seller", 0);
  AddWallet("ann", 0);
  auto herb = AddItem(*seller, kHerb);
  auto sword = AddItem(*seller, kSword);
  std::shared_ptr<BM::AuctionData> cancelled, unsold;
  ASSERT_EQ(hub->CreateAuction("seller", herb->id.str(), 10, &cancelled), ErrorCode::Success);
  ASSERT_EQ(hub->CreateAuction("seller", sword->id.str(), 10, &unsold), ErrorCode::Success);
  EXPECT_EQ(hub->CancelAuction("ann", cancelled->id.str()), ErrorCode::DontHavePermissionToDoAction);
  // The item leaves the vault while its auction runs and comes back, as the auction held it.
  ASSERT_EQ(hub->CancelAuction("seller", cancelled->id.str()), ErrorCode::Success);
  const auto herbBack = seller->GetEquipment(herb->id.str());
  ASSERT_TRUE(herbBack);
  EXPECT_EQ(herbBack->itemId, kHerb);
  // A herb comes back as Ingredient, whereas the sword won in the test above arrived as Inventory.
  EXPECT_EQ(herbBack->state, BM::EquipmentState::Ingredient);
  ASSERT_EQ(hub->CompleteAuction(unsold->id.str()), ErrorCode::Success);
  const auto swordBack = seller->GetEquipment(sword->id.str());
  ASSERT_TRUE(swordBack);
  EXPECT_EQ(swordBack->itemId, kSword);
  // Completing without a bid succeeds as a call, yet the auction ends as Cancel rather than
  // Complete.
  EXPECT_EQ(unsold->state, BidState::Cancel);
  EXPECT_EQ(hub->CreateAuction("seller", "nothing", 10), ErrorCode::NotEnoughItem);
  // The sword is back in the vault by now, so the price of 0 is what gets refused.
  EXPECT_EQ(hub->CreateAuction("seller", sword->id.str(), 0), ErrorCode::InvalidParams);
}

}  // namespace auctions_test
