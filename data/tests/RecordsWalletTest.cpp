/*
 * Checks the rules of a player's wallet: slot counts and their prices, item lookup, the season
 * reset, removal of tournament and protected items, and where the pass code may travel. Slot
 * counts go through accessors that repair old or negative values, and the price and free-slot
 * checks build on them. The season reset looks up each item's card in the fixture's registry,
 * while tournament removal asks the fixture's hub which kind of server is running. The log capture
 * confirms what was removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/WalletData.h"
#include "data/tests/RecordsTestSupport.h"
#include "platform/records/Json.h"

namespace records_wallet_test {

using namespace records_test;

class WalletRecord : public RecordServicesFixture {
 protected:
  // Builds the least an item needs here: an id to find it by, an itemId that leads to its card,
  // and the maker text that tournament removal reads.
  static std::shared_ptr<Equipment> Item(const std::string& id, int32_t itemId, const std::string& madeBy = "") {
    auto item = std::make_shared<Equipment>();
    item->id = id;
    item->itemId = itemId;
    item->madeBy = madeBy;
    return item;
  }
};

TEST_F(WalletRecord, SlotCountsAndUnlockPrices) {
  WalletData wallet;
  EXPECT_EQ(wallet.slotInventory, 24);
  EXPECT_EQ(wallet.slotIngredient, 0);
  wallet.slotInventory = 0;  // an old record
  EXPECT_EQ(wallet.SlotInventory(), 24);
  // The price goes through the accessor too, so a stored 0 costs the same as 24 slots.
  EXPECT_EQ(wallet.GetCostUnlockSlotInventory(), 1);
  // The price is 1 plus one for each full 8 slots above 24. 31 slots are 7 above and still cost 1,
  // 32 cost 2, and 48 cost 1 + 24 / 8 = 4.
  const struct { int32_t slots, price; } inventory[] = {{24, 1}, {25, 1}, {31, 1}, {32, 2}, {39, 2}, {40, 3}, {48, 4}};
  for (const auto& c : inventory) {
    wallet.SlotInventory(c.slots);
    EXPECT_EQ(wallet.GetCostUnlockSlotInventory(), c.price) << c.slots;
  }
  // Ingredient slots cost 2 * (slots + 1): 2 for the first, 4 for the second, and 12 once 5 are
  // open.
  const struct { int32_t slots, price; } ingredient[] = {{0, 2}, {1, 4}, {5, 12}};
  for (const auto& c : ingredient) {
    wallet.SlotIngredient(c.slots);
    EXPECT_EQ(wallet.GetCostUnlockSlotIngredient(), c.price) << c.slots;
  }
  wallet.slotIngredient = -3;
  EXPECT_EQ(wallet.SlotIngredient(), 0);

  // Both protected lists count together, and the sum is rounded up to a multiple of 6, with 6 as
  // the least. So 3 + 4 = 7 items give 12 slots, while exactly 12 items stay at 12.
  const struct {
    int walletItems, characterItems, slots;
  } protectedSlots[] = {{0, 0, 6}, {6, 0, 6}, {3, 4, 12}, {13, 0, 18}, {0, 12, 12}};
  for (const auto& c : protectedSlots) {
    WalletData w;
    for (int i = 0; i < c.walletItems; ++i) w.protectedWalletItems.push_back(Item("w", 1));
    for (int i = 0; i < c.characterItems; ++i) w.protectedCharacterItems.push_back(Item("c", 1));
    EXPECT_EQ(w.SlotProtectedItems(), c.slots) << c.walletItems << "+" << c.characterItems;
  }
}

TEST_F(WalletRecord, FreeSlotsCountTheLists) {
  WalletData wallet;
  EXPECT_FALSE(wallet.IsHaveIngredientSlot());  // no ingredient slot unlocked
  wallet.slotIngredient = 1;
  EXPECT_TRUE(wallet.IsHaveIngredientSlot());
  wallet.ingredients.push_back(Item("i", 1));
  EXPECT_FALSE(wallet.IsHaveIngredientSlot());

  wallet.slotInventory = 0;  // reads as 24
  // 23 items leave one of the 24 slots free and the next item fills it, so the test fails if the
  // comparison is off by one.
  for (int i = 0; i < 23; ++i) wallet.nfts.push_back(Item("n", 1));
  EXPECT_TRUE(wallet.IsHaveInventorySlot());
  wallet.nfts.push_back(Item("n", 1));
  EXPECT_FALSE(wallet.IsHaveInventorySlot());
}

TEST_F(WalletRecord, EquipmentIsFoundItemsFirst) {
  WalletData wallet;
  auto inIngredients = Item("same", 1);
  auto inItems = Item("same", 2);
  // The same id sits in both lists, so the result shows that nfts are searched before ingredients.
  // The null in front must be passed over, and ids must match in letter case.
  wallet.ingredients = {Item("x", 1), inIngredients};
  wallet.nfts = {nullptr, inItems};
  EXPECT_EQ(wallet.GetEquipment("same"), inItems);
  EXPECT_EQ(wallet.GetEquipment("x"), wallet.ingredients[0]);
  EXPECT_EQ(wallet.GetEquipment("SAME"), nullptr);
  EXPECT_EQ(wallet.GetEquipment("none"), nullptr);
}

TEST_F(WalletRecord, SeasonResetRemovesSeasonItemsOnceAndForwardsOnly) {
  AddCard(1, EquipmentType::Helmet)->isSeasonReset = true;
  AddCard(2, EquipmentType::Helmet)->isSeasonReset = false;
  WalletData wallet;
  wallet.userName = "alice";
  wallet.seasonId = 3;
  wallet.token = 70;
  auto keep = Item("keep", 2);
  auto keepIngredient = Item("keepIngredient", 2);
  // Card 500 is not registered. An item whose card cannot be found is removed like a season item,
  // which is why two of these three are counted below.
  wallet.nfts = {Item("season", 1), keep, Item("vanished", 500)};
  wallet.ingredients = {Item("seasonIngredient", 1), keepIngredient};
  wallet.protectedWalletItems = {Item("p", 1)};

  EXPECT_EQ(wallet.GetInventoryResetable().size(), 2u);
  EXPECT_EQ(wallet.GetIngredientResetable().size(), 1u);
  EXPECT_EQ(wallet.nfts.size(), 3u);  // computing them changes nothing

  // Neither the current season 3 nor the earlier 2 may do anything. Otherwise a repeated or late
  // call would delete items gained since the last reset.
  wallet.Reset(3);
  wallet.Reset(2);
  EXPECT_EQ(wallet.nfts.size(), 3u);
  EXPECT_FALSE(log_.Contains("Wallet was reset"));

  wallet.Reset(4);
  EXPECT_EQ(wallet.seasonId, 4);
  // Only nfts and ingredients are filtered. The kept items are the same objects as before, and the
  // token balance and protected items are left alone.
  EXPECT_EQ(wallet.nfts, platform::List<std::shared_ptr<Equipment>>({keep}));
  EXPECT_EQ(wallet.ingredients, platform::List<std::shared_ptr<Equipment>>({keepIngredient}));
  EXPECT_EQ(wallet.token, 70);
  EXPECT_EQ(wallet.protectedWalletItems.size(), 1u);
  EXPECT_TRUE(log_.Contains(" - UserTracking - alice Wallet was reset succesfully 4"));
}

TEST_F(WalletRecord, TournamentItemsLeaveOnlyOnOrdinaryServers) {
  WalletData wallet;
  wallet.nfts = {Item("t1", 1, "QM Tournament"), Item("own", 1, "Bob")};
  // The marker is found inside a longer maker text, so an exact comparison would miss this item.
  wallet.ingredients = {Item("t2", 1, "by QM Tournament 3")};

  hub->tournament = true;
  EXPECT_FALSE(wallet.RemoveTournamentItem());
  hub->tournament = false;
  hub->finalWar = true;
  // Either flag alone is enough to block the removal, so each is tested with the other switched
  // off.
  EXPECT_FALSE(wallet.RemoveTournamentItem());
  EXPECT_EQ(wallet.nfts.size(), 2u);
  EXPECT_EQ(wallet.ingredients.size(), 1u);

  hub->finalWar = false;
  EXPECT_TRUE(wallet.RemoveTournamentItem());
  ASSERT_EQ(wallet.nfts.size(), 1u);
  EXPECT_EQ(wallet.nfts[0]->id, "own");
  EXPECT_TRUE(wallet.ingredients.empty());
  EXPECT_TRUE(log_.Contains(" - UserTracking -  remove tournament equipment in wallet NFT. ID: t1"));
  EXPECT_TRUE(log_.Contains(" - UserTracking -  remove tournament equipment in wallet ingredient. ID: t2"));
  // The result tells whether anything was removed, so a second run over the cleaned wallet returns
  // false.
  EXPECT_FALSE(wallet.RemoveTournamentItem());

  // A removable item is added first. Without it, false would also be the answer for a wallet with
  // nothing to remove.
  wallet.nfts.push_back(Item("t3", 1, "QM Tournament"));
  RemoveHub();  // a copy without the server's hub removes nothing
  EXPECT_FALSE(wallet.RemoveTournamentItem());
  EXPECT_EQ(wallet.nfts.size(), 2u);
}

TEST_F(WalletRecord, ProtectedItemsAreDropped) {
  WalletData wallet;
  wallet.userName = "bob";
  EXPECT_FALSE(wallet.RemoveProtectedItem());
  wallet.protectedCharacterItems = {Item("a", 1), Item("b", 1)};
  EXPECT_TRUE(wallet.RemoveProtectedItem());
  EXPECT_TRUE(wallet.protectedCharacterItems.empty());
  EXPECT_TRUE(log_.Contains("bob Wallet protectedCharacterItems remove: 2 Items"));
  // Each list is handled and logged separately, and an empty one writes no line.
  EXPECT_FALSE(log_.Contains("protectedWalletItems remove"));
  wallet.protectedWalletItems = {Item("c", 1)};
  EXPECT_TRUE(wallet.RemoveProtectedItem());
  EXPECT_TRUE(log_.Contains("bob Wallet protectedWalletItems remove: 1 Items"));
}

TEST_F(WalletRecord, PassCodeStaysInStorageOnly) {
  auto wallet = std::make_shared<WalletData>();
  wallet->userName = "alice";
  wallet->passCode = "secret-pin";
  wallet->nfts.push_back(Item("n1", 1));

  // Stored JSON keeps it: the server must be able to check it after a restart.
  auto stored = platform::FromJsonText<WalletData>(wallet->ToJson());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->passCode, "secret-pin");
  EXPECT_TRUE(stored->HasPassCode());

  // The client text is a separate output that omits the member's name as well as its value, while
  // the rest of the wallet, nested items included, is still written.
  const std::string shown = wallet->ToClientJson();
  EXPECT_EQ(shown.find("secret-pin"), std::string::npos);
  EXPECT_EQ(shown.find("passCode"), std::string::npos);
  auto json = platform::Json::parse(shown);
  EXPECT_EQ(json["userName"], "alice");
  EXPECT_EQ(json["nfts"][0]["id"], "n1");

  // The wire form leaves the pass code out too, so code on the receiving side cannot check it
  // there.
  auto sent = WireRoundTrip(wallet);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->passCode, "");
  EXPECT_EQ(sent->userName, "alice");
  ASSERT_EQ(sent->nfts.size(), 1u);
}

}  // namespace records_wallet_test
