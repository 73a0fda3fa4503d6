// The replicated vault on the server side (loading, adding, removing, resetting and following the
// record), the slot prices and the fee text the vault shows, and the buyer's answer codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/WalletData.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "market/CharacterWallet.h"
#include "market/VaultCommands.h"
#include "market/WalletSlotGrid.h"
#include "platform/engine/GameObject.h"

namespace character_wallet_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

// Checks the vault component against small hand-made records, then the slot prices, fee text, slot
// grid and answer codes, which need no component. Item and Record build the input, and Keys turns
// a replicated dictionary into a list of ids that a test can compare in one step. The fixture's
// tests change the vault through its own calls and read the result from its replicated values and
// dictionaries.
std::shared_ptr<BM::Equipment> Item(const std::string& id, EquipmentType type = EquipmentType::Helmet,
                                    int32_t level = 1) {
  auto item = std::make_shared<BM::Equipment>();
  item->id = id;
  item->equipmentType = type;
  item->level = level;
  return item;
}

// Each call makes new item objects, so two records naming the same id hold equal items but never
// the same one. The tests that follow a record rely on this to tell an untouched entry from a
// replaced one.
BM::WalletData Record(std::initializer_list<std::string> items, std::initializer_list<std::string> stones,
                      int32_t slots = 30) {
  BM::WalletData wallet;
  wallet.userName = "ann_s1";
  wallet.address = "0xabc";
  wallet.token = 70;
  wallet.slotIngredient = 4;
  wallet.slotInventory = slots;
  for (const auto& id : items) wallet.nfts.push_back(Item(id));
  for (const auto& id : stones) wallet.ingredients.push_back(Item(id, EquipmentType::Ingredient));
  return wallet;
}

// Keeps the dictionary's own order, so comparing the result checks the order of the ids as well as
// which are present.
std::vector<std::string> Keys(const CharacterWallet::Dictionary& dictionary) {
  std::vector<std::string> keys;
  for (const auto& [key, item] : dictionary) keys.push_back(key);
  return keys;
}

// GoogleTest builds the fixture anew for each test, so every test starts with its own vault
// component. The base class is constructed first, which puts its setup in place before the game
// object is created.
class CharacterWalletTest : public records_test::RecordServicesTest {
 protected:
  CharacterWallet& wallet = *platform::GameObject::Create("Player")->AddComponent<CharacterWallet>();
};

TEST_F(CharacterWalletTest, LoadDataTakesTheRecordAndKeepsEntriesAlreadyPresent) {
  // Level 9 marks this entry: the record's own "a" has level 1, so the level read after the load
  // tells which of the two was kept.
  wallet.AddOrUpdateEquipment(Item("a", EquipmentType::Helmet, 9));
  wallet.LoadData(Record({"a", "b"}, {"s"}, 10));
  EXPECT_EQ(wallet.userName.Value(), "ann_s1");
  EXPECT_EQ(wallet.address.Value(), "0xabc");
  EXPECT_EQ(wallet.token.Value(), 70);
  EXPECT_EQ(wallet.slotIngredient.Value(), 4);
  EXPECT_EQ(wallet.slotInventory.Value(), 24) << "a stored 10 replicates as the least count";
  EXPECT_EQ(Keys(wallet.equipments), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ((*wallet.equipments.Find("a"))->level, 9) << "an id present already keeps its entry";
  EXPECT_EQ(Keys(wallet.ingredients), (std::vector<std::string>{"s"}));
}

// The id "x" is used for both kinds on purpose: the item's type alone picks the dictionary, and
// the two entries live side by side. Removal is given a freshly built item, so it has to match by
// type and id, not by object.
TEST_F(CharacterWalletTest, ItemsGoToTheDictionaryOfTheirKind) {
  wallet.AddOrUpdateEquipment(Item("x"));
  wallet.AddOrUpdateEquipment(Item("x", EquipmentType::Ingredient));
  EXPECT_EQ(Keys(wallet.equipments), (std::vector<std::string>{"x"}));
  EXPECT_EQ(Keys(wallet.ingredients), (std::vector<std::string>{"x"})) << "an ingredient lands with the ingredients";
  wallet.AddOrUpdateEquipment(Item("x", EquipmentType::Helmet, 5));
  EXPECT_EQ((*wallet.equipments.Find("x"))->level, 5) << "a present id is replaced";
  wallet.RemoveEquipment(Item("x", EquipmentType::Ingredient));
  EXPECT_TRUE(wallet.ingredients.empty());
  EXPECT_EQ(wallet.equipments.Count(), 1);
  wallet.AddOrUpdateEquipment(nullptr);
  wallet.AddOrUpdateEquipment(Item(""));
  EXPECT_EQ(wallet.equipments.Count(), 1) << "no item and no id are no entries";
}

// Zero slots after a reset differs from a load, which raises a low stored count to 24.
TEST_F(CharacterWalletTest, ResetEmptiesTheVaultButKeepsItsOwner) {
  wallet.LoadData(Record({"a"}, {"s"}));
  wallet.Reset();
  EXPECT_EQ(wallet.userName.Value(), "ann_s1");
  EXPECT_EQ(wallet.address.Value(), "0xabc");
  EXPECT_EQ(wallet.token.Value(), 0);
  EXPECT_EQ(wallet.slotIngredient.Value(), 0);
  EXPECT_EQ(wallet.slotInventory.Value(), 0);
  EXPECT_TRUE(wallet.equipments.empty());
  EXPECT_TRUE(wallet.ingredients.empty());
  EXPECT_FALSE(wallet.IsInitialSyncCompleted());
}

// Unlike LoadData, which keeps entries already present, LoadWalletRecord drops what the new record
// lacks: "a" and "s" go, "b" stays and "c" is added.
TEST_F(CharacterWalletTest, ALoginAfterSalesLeavesNothingStale) {
  wallet.LoadWalletRecord(Record({"a", "b"}, {"s"}));
  // Sold "a" and used "s" while away; "c" came.
  wallet.LoadWalletRecord(Record({"b", "c"}, {}));
  EXPECT_EQ(Keys(wallet.equipments), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(wallet.ingredients.empty());
}

TEST_F(CharacterWalletTest, FollowingTheRecordChangesOnlyWhatDiffers) {
  wallet.LoadWalletRecord(Record({"a", "b"}, {"s"}));
  // This copy of the pointer keeps the old object alive, so its address cannot be reused. The new
  // record brings another, equal "b", and the later pointer comparison fails if that one replaced
  // it.
  const auto heldB = *wallet.equipments.Find("b");
  BM::WalletData changed = Record({"a", "b", "c"}, {}, 31);
  changed.nfts[0]->state = BM::EquipmentState::Trading;
  changed.token = 5;
  wallet.SyncWalletRecord(changed);
  EXPECT_EQ(Keys(wallet.equipments), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ((*wallet.equipments.Find("a"))->state, BM::EquipmentState::Trading);
  EXPECT_EQ(*wallet.equipments.Find("b"), heldB) << "an equal entry is not sent again";
  EXPECT_TRUE(wallet.ingredients.empty());
  EXPECT_EQ(wallet.token.Value(), 5);
  EXPECT_EQ(wallet.slotInventory.Value(), 31);
  // One item sold and another come in the same change.
  wallet.SyncWalletRecord(Record({"a", "c", "d"}, {}, 31));
  EXPECT_EQ(Keys(wallet.equipments), (std::vector<std::string>{"a", "c", "d"}));
  // The record and the vault never share an item.
  BM::WalletData last = Record({"a"}, {});
  wallet.SyncWalletRecord(last);
  last.nfts[0]->level = 77;
  EXPECT_NE((*wallet.equipments.Find("a"))->level, 77);
}

TEST(VaultPrices, SlotPricesRiseInStepsAndTheFeeShowsOneDecimal) {
  struct Case {
    int32_t slots;
    int32_t expected;
  };
  // 31 and 32 sit on either side of a step: the price is still 1 with 31 held and becomes 2 with
  // 32.
  for (const Case& c : {Case{24, 1}, Case{25, 1}, Case{31, 1}, Case{32, 2}, Case{40, 3}}) {
    BM::WalletData wallet;
    wallet.slotInventory = c.slots;
    // The next slot's price by the count held: 1 from 25 to 31 held, 2 at 32.
    EXPECT_EQ(wallet.GetCostUnlockSlotInventory(), c.expected) << c.slots << " slots held";
  }
  // Here each slot held adds 2 to the price: the first costs 2, the second 4 and the third 6.
  for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 6}}) {
    BM::WalletData wallet;
    wallet.slotIngredient = c.slots;
    EXPECT_EQ(wallet.GetCostUnlockSlotIngredient(), c.expected) << c.slots << " ingredient slots held";
  }
  // A factor of 0.95 leaves a fee of 5 percent, and 0.5 as the second argument halves it to 2.5.
  // The trailing space belongs to the text, because the market panel puts another dialog right
  // after it.
  EXPECT_EQ(VaultCommands::MarketFeeText(0.95f, 0), "5.0% ");
  EXPECT_EQ(VaultCommands::MarketFeeText(0.95f, 0.5f), "2.5% ");
}

TEST(VaultGrid, OwnedSlotsComeFirstThenLockedOnes) {
  struct Counts {
    int32_t cells, items, empty, locked;
    bool operator==(const Counts&) const = default;
  };
  // The counts can overlap: an item in a slot beyond the owned ones counts as an item and as
  // locked. The sum may therefore exceed the number of cells, as with 30 items in 24 slots: 30
  // cells, 30 items, 6 locked.
  const auto count = [](const WalletSlotGrid& grid) {
    Counts c{static_cast<int32_t>(grid.slots().size()), 0, 0, 0};
    for (const auto& slot : grid.slots()) {
      if (slot.Equipment) ++c.items;
      if (!slot.Unlock) ++c.locked;
      if (!slot.Equipment && slot.Unlock) ++c.empty;
    }
    return c;
  };
  const auto items = [](int n) {
    std::vector<WalletSlotGrid::EquipmentPtr> list;
    for (int i = 0; i < n; ++i) list.push_back(Item("i" + std::to_string(i)));
    return list;
  };
  WalletSlotGrid grid;
  // 24 owned slots and one more row of three locked ones make 27 cells, or 9 rows. The 5 items
  // leave 19 of the owned slots empty.
  grid.ScrollerReloadData(items(5), 24);
  EXPECT_EQ(count(grid), (Counts{27, 5, 19, 3}));
  EXPECT_EQ(grid.RowCount(), 9);

  // A new grid starts without cells, so its size comes from this load alone; a used grid keeps the
  // size it had.
  WalletSlotGrid full;
  full.ScrollerReloadData(items(30), 24);
  EXPECT_EQ(count(full), (Counts{30, 30, 0, 6}));
  for (int i = 24; i < 30; ++i) EXPECT_TRUE(full.slots()[i].Equipment && !full.slots()[i].Unlock) << "slot " << i;

  // Another tab with no slots keeps the grid's size, all locked and empty.
  grid.ScrollerReloadData({}, 0);
  EXPECT_EQ(count(grid), (Counts{27, 0, 0, 27}));

  BM::WalletData protectedItems;
  for (int i = 0; i < 7; ++i) protectedItems.protectedWalletItems.push_back(Item("p" + std::to_string(i)));
  EXPECT_EQ(protectedItems.SlotProtectedItems(), 12) << "whole rows of six";
  WalletSlotGrid shelf;
  // The 7 items get 12 open slots, which leaves 5 empty, and a locked row of three brings the grid
  // to 15 cells.
  shelf.ScrollerReloadData(items(7), protectedItems.SlotProtectedItems());
  EXPECT_EQ(count(shelf), (Counts{15, 7, 5, 3}));
}

TEST(VaultPrices, EveryBuyerAnswerCodeHasItsDialog) {
  // The dialog numbers follow no formula: code 3 gives 266 but code 4 gives 386. Each code is
  // therefore listed, including those that give 0.
  const std::vector<std::pair<int32_t, int32_t>> table{{0, 0},   {1, 264}, {2, 265}, {3, 266},
                                                       {4, 386}, {5, 445}, {6, 0},   {7, 0}};
  for (auto [code, dialog] : table) EXPECT_EQ(VaultCommands::CompleteOrderDialog(code), dialog) << "code " << code;
}

}  // namespace character_wallet_test
