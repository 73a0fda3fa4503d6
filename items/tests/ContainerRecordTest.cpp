// The server's containers and the stored character: filled from the record when the character
// loads, every change written back to it and queued for saving, and a reload that follows what the
// hub changed in the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "data/records/CharacterData.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"

namespace container_record_test {

using namespace itemstest;
using BM::CurrencyID;

// A null entry has to be printable here, because one stays in the record's list after a reload and
// the test compares it as "-".
std::vector<std::string> Ids(const BM::EquipmentList& items) {
  std::vector<std::string> ids;
  for (const auto& e : items) ids.push_back(e ? e->id.str() : "-");
  return ids;
}
std::vector<std::string> Ids(const std::vector<EquipmentPtr>& items) {
  std::vector<std::string> ids;
  for (const auto& e : items) ids.push_back(e->id.str());
  return ids;
}

// The type is a weapon whichever list the item goes into; only the state tells the containers'
// items apart in this fixture.
EquipmentPtr Stored(const std::string& id, float order, EquipmentState state = EquipmentState::Inventory) {
  EquipmentPtr e = Item(id, 1, EquipmentType::Weapons, state);
  e->sortingOrder = order;
  return e;
}

class ContainerRecord : public ItemsWorld {
 protected:
  // Join comes first because it provides the server's player that the load at the end fills. The
  // hub is given the record before that load, so the containers and the hub work on the same
  // character from the start.
  void SetUp() override {
    Join(false);
    world_.server.In([&] {
      hub_ = std::make_unique<BM::InMemoryDataHub>();
      record_ = std::make_shared<BM::CharacterData>();
      record_->id = "ann";
      // The orders 0 and 4 leave a gap, so a test can see that the next order is the highest plus
      // one, 5, and not the number of items, 2.
      record_->inventory = {Stored("bag1", 0), Stored("bag2", 4)};
      record_->equipments = {Stored("sword", 1, EquipmentState::Character)};
      record_->ingredients = {Stored("herb", 0, EquipmentState::Ingredient)};
      record_->collections = {Stored("book", 0, EquipmentState::Collection)};
      record_->titleEquipment = {Stored("title", 0, EquipmentState::Title)};
      record_->gold = 40;
      record_->diamond = 3;
      record_->adSkipNumber = 2;
      record_->changeNameNumber = 1;
      record_->automationTile = -4;
      auto buff = std::make_shared<BM::Buff>();
      buff->buffId = 759;
      buff->remaninngTime = 30;
      record_->buffs.push_back(buff);
      hub_->AddCharacter(record_);
      server_->LogicLoadCharacterData(record_, false);
    });
  }
  void TearDown() override {
    // The hub is dropped inside the same world that created it, while that world still exists.
    world_.server.In([&] { hub_.reset(); });
  }
  template <class F>
  auto OnServer(F f) {
    return world_.server.In(f);
  }
  // Compares pointers, not ids: the queue must hold the very record the test holds, and a clone
  // with the same id would not count.
  bool Queued() const {
    for (const auto& r : hub_->pendingCharacters)
      if (r == record_) return true;
    return false;
  }

  std::unique_ptr<BM::InMemoryDataHub> hub_;
  std::shared_ptr<BM::CharacterData> record_;
};

TEST_F(ContainerRecord, TheRecordFillsEveryContainerAndTheCounters) {
  OnServer([&] {
    EXPECT_EQ(Ids(Part<CharacterInventory>(server_).GetEquipments()), (std::vector<std::string>{"bag1", "bag2"}));
    EXPECT_EQ(Ids(Part<CharacterEquipments>(server_).GetEquipments()), (std::vector<std::string>{"sword"}));
    EXPECT_EQ(Ids(Part<CharacterIngredient>(server_).GetEquipments()), (std::vector<std::string>{"herb"}));
    EXPECT_EQ(Ids(Part<CharacterCollection>(server_).GetEquipments()), (std::vector<std::string>{"book"}));
    EXPECT_EQ(Ids(Part<CharacterTitleEquipment>(server_).GetEquipments()), (std::vector<std::string>{"title"}));
    const CharacterInventory& bag = Part<CharacterInventory>(server_);
    EXPECT_EQ(bag.gold.Value(), 40);
    EXPECT_EQ(bag.diamond.Value(), 3);
    EXPECT_EQ(bag.adSkipNumber.Value(), 2);
    EXPECT_EQ(bag.GetChangeNameNumber(), 1);
    EXPECT_EQ(bag.GetAutomationTile(), 0) << "a stored negative count is held at 0";
    EXPECT_EQ(record_->automationTile, 0) << "and the record follows";
    EXPECT_EQ(bag.currentOrder, 5) << "the next order follows the highest loaded one";
    EXPECT_TRUE(Part<CharacterBuffs>(server_).HaveFood());
    EXPECT_NE(bag.GetEquipment(std::string_view("bag1")), record_->inventory[0])
        << "the container holds copies, so the record and the live items never change together";
  });
  // The client sees the same.
  world_.Tick(6);
  EXPECT_EQ(Ids(Part<CharacterEquipments>(client_).GetLocalEquipments()), (std::vector<std::string>{"sword"}));
  EXPECT_EQ(Part<CharacterInventory>(client_).gold.Value(), 40);
}

TEST_F(ContainerRecord, EveryServerChangeIsWrittenBackAndQueued) {
  OnServer([&] {
    // Loading may have queued the record already. Emptying the queue first makes the check below
    // prove that the addition queued it.
    hub_->TakePendingCharacters();
    CharacterInventory& bag = Part<CharacterInventory>(server_);
    bag.AddEquipment(Item("new"));
    EXPECT_TRUE(Queued());
    EXPECT_EQ(Ids(record_->inventory), (std::vector<std::string>{"bag1", "bag2", "new"}));
    // One above the 4 of "bag2"; the order is given by the container and reaches the record with
    // the item.
    EXPECT_EQ(record_->inventory.back()->sortingOrder, 5);

    // GetEquipment hands out the live item, so the change is made on a copy. ResetEquipment then
    // puts the copy in the place of the item with the same id and writes it to the record.
    EquipmentPtr changed = std::make_shared<BM::Equipment>(*bag.GetEquipment(std::string_view("bag1")));
    changed->isLock = true;
    bag.ResetEquipment(changed);
    EXPECT_TRUE(record_->inventory.front()->isLock);
    changed->level = 7;  // a change made without the container is not the record's
    EXPECT_EQ(record_->inventory.front()->level, 0);

    bag.RemoveEquipment("bag2");
    EXPECT_EQ(Ids(record_->inventory), (std::vector<std::string>{"bag1", "new"}));
    bag.AddGold(5);
    bag.SetCurrency(CurrencyID::SkinExchange, 2);
    EXPECT_EQ(record_->gold, 45);
    EXPECT_EQ(record_->skinExchange, 2);

    Part<CharacterEquipments>(server_).RemoveEquipment("sword");
    // Without an argument ResetEquipment empties the whole container, unlike the call above that
    // replaces one item.
    Part<CharacterIngredient>(server_).ResetEquipment();
    EXPECT_TRUE(record_->equipments.empty());
    EXPECT_TRUE(record_->ingredients.empty());
    Part<CharacterBuffs>(server_).RemoveBuff(759);
    EXPECT_TRUE(record_->buffs.empty());
  });
}

TEST_F(ContainerRecord, AReloadFollowsWhatTheHubChangedInTheRecord) {
  // Lets the client take the first state before the reload, which then has to reach it as later
  // changes: a removal, a replaced item and an addition.
  world_.Tick(4);
  OnServer([&] {
    // This must stay the first edit: once "bag1" is erased, front() in the next line is "bag2".
    record_->inventory.erase(record_->inventory.begin());  // bag1 taken away
    record_->inventory.front()->level = 3;                 // bag2 grown
    record_->inventory.push_back(Stored("reward", 0));     // a reward the hub gave
    record_->inventory.push_back(Stored("reward", 0));     // stored twice by mistake
    record_->inventory.push_back(nullptr);                 // a hole in the file
    record_->gold = 90;
    // Four entries go in: bag2, reward, reward and a null. The live bag takes bag2 and one reward.
    // The reward's stored order 0 gives way to 5, one above bag2's 4, and that 5 is written back
    // to the record.
    server_->LogicLoadCharacterData(record_, false);
    const CharacterInventory& bag = Part<CharacterInventory>(server_);
    EXPECT_EQ(Ids(bag.GetEquipments()), (std::vector<std::string>{"bag2", "reward"}));
    EXPECT_EQ(bag.GetEquipment(std::string_view("bag2"))->level, 3);
    EXPECT_EQ(bag.GetEquipment(std::string_view("reward"))->sortingOrder, 5) << "it arrives after every other";
    EXPECT_EQ(Ids(record_->inventory), (std::vector<std::string>{"bag2", "reward", "-"}))
        << "the duplicate goes, the hole stays";
    EXPECT_EQ(record_->inventory[1]->sortingOrder, 5);
    EXPECT_EQ(bag.gold.Value(), 90);
  });
  world_.Tick(6);
  const CharacterInventory& seen = Part<CharacterInventory>(client_);
  EXPECT_EQ(Ids(seen.GetLocalEquipments()), (std::vector<std::string>{"bag2", "reward"}));
  EXPECT_EQ(seen.GetEquipment(std::string_view("bag2"))->level, 3);
}

TEST_F(ContainerRecord, TheHubsCurrencyCreditReachesTheCounter) {
  OnServer([&] {
    // The record goes from 3 to 18 here. Its diamond count must be read after this credit, so that
    // the notice below carries the change 15 together with the new total 18.
    hub_->AddCurrencyData("ann", BM::CurrencyData(15, CurrencyID::Diamond), false, true);
    // The in-memory hub changes the record only; the live object is told as the real hub tells it.
    server_->OnCurrencyChanged(BM::CurrencyData(15, CurrencyID::Diamond), record_->diamond);
    EXPECT_EQ(Part<CharacterInventory>(server_).diamond.Value(), 18);
    EXPECT_EQ(server_->GetPaymentBalance(CurrencyID::Diamond), 18);
  });
}

TEST_F(ContainerRecord, ARecordTheHubReplacedIsFollowedByItsId) {
  OnServer([&] {
    CharacterIngredient& ingredients = Part<CharacterIngredient>(server_);
    std::shared_ptr<BM::CharacterData> replacement = record_->Clone();
    // The clone takes over the id "ann", so a container that went on writing to the record it was
    // loaded from would leave this one without the new item.
    hub_->characters["ann"] = replacement;
    // The queue can hold the old record as well; taking its entries lets go of that reference, so
    // the reset below can release the last one.
    hub_->TakePendingCharacters();
    record_.reset();  // nobody holds the record the container was loaded from
    ingredients.AddEquipment(Item("seed", 1, EquipmentType::Ingredient, EquipmentState::Ingredient));
    EXPECT_EQ(Ids(replacement->ingredients), (std::vector<std::string>{"herb", "seed"}));
  });
}

}  // namespace container_record_test
