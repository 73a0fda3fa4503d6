// The type an item carries, whichever way it comes to be: made from its card (a box, a mail, a craft,
// a reward), or handed over by a kill as a record that never rolled its stats. Each carries its
// card's type on the server and on its owner's client; an item that names a type of its own keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "core/utils/EnumNames.h"
#include "data/model/ItemPack.h"
#include "data/rules/CharacterHub.h"
#include "platform/engine/Random.h"

namespace item_card_type_test {

using namespace itemstest;
using BM::RareType;

struct Kind {
  int32_t card;
  EquipmentType type;
};

// One card of each kind a player is given: worn gear, looks, mounts, pets, consumables, collection
// cosmetics, eggs, keys, ingredients, and the plain item whose type is the record's default.
const std::vector<Kind> kKinds = {
    {100, EquipmentType::Hair},    {101, EquipmentType::FaceHair},   {102, EquipmentType::Helmet},
    {103, EquipmentType::Weapons}, {104, EquipmentType::Body},       {105, EquipmentType::Eye},
    {106, EquipmentType::Horse},   {107, EquipmentType::Pet},        {108, EquipmentType::Artifact},
    {109, EquipmentType::Scroll},  {110, EquipmentType::Summon},     {111, EquipmentType::BuffItem},
    {112, EquipmentType::SkinRun}, {113, EquipmentType::Avatar},     {114, EquipmentType::Egg},
    {115, EquipmentType::Key},     {116, EquipmentType::Ingredient}, {117, EquipmentType::Blueprint},
    {118, EquipmentType::Trap},    {119, EquipmentType::Item},
};

class ItemCardType : public ItemsWorld {
 protected:
  void SetUp() override {
    world_.server.In([&] {
      cards_ = std::make_unique<records_test::InMemoryCardCatalog>();
      for (const Kind& k : kKinds) cards_->Add(CardOf(k.card, k.type));
    });
    Join(false);
  }
  void TearDown() override {
    world_.server.In([&] { cards_.reset(); });
  }

  // The bag's item of that id on the server and on the client, once it has arrived there.
  EquipmentPtr OnServer(const std::string& id) {
    return world_.server.In([&] { return Part<CharacterInventory>(server_).GetEquipment(std::string_view(id)); });
  }
  EquipmentPtr OnClient(const std::string& id) {
    EquipmentPtr found;
    world_.TickUntil([&] {
      found = world_.a.In([&] { return Part<CharacterInventory>(client_).GetEquipment(std::string_view(id)); });
      return found != nullptr;
    });
    return found;
  }
  void Forget(const std::string& id) {
    world_.server.In([&] { Part<CharacterInventory>(server_).RemoveEquipment(id); });
    world_.TickUntil([&] {
      return world_.a.In([&] { return !Part<CharacterInventory>(client_).GetEquipment(std::string_view(id)); });
    });
  }

  std::unique_ptr<records_test::InMemoryCardCatalog> cards_;
};

TEST_F(ItemCardType, EveryItemMadeFromItsCardCarriesTheCardsType) {
  world_.server.In([&] {
    platform::RandomGenerator rng(7);
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(KDR::EnumName(k.type));
      BM::Equipment made(k.card, RareType::Rare, false, &rng);
      EXPECT_EQ(made.equipmentType, k.type) << "a box, a craft or a reward";
      BM::Equipment allStats(k.card, RareType::Epic, true, &rng);
      EXPECT_EQ(allStats.equipmentType, k.type) << "a season's end reward";
      BM::Equipment found(k.card, BM::MapType::Rock, &rng);
      EXPECT_EQ(found.equipmentType, k.type) << "a map tile's find";

      auto pack = std::make_shared<BM::ItemPack>();
      pack->itemClass = BM::ItemClass::Card;
      pack->itemId = k.card;
      pack->number = 2;
      platform::List<std::shared_ptr<BM::ItemPack>> packs;
      packs.push_back(pack);
      const auto mailed = BM::MakeEquipmentsFromItemPacks(packs, false, &rng);
      ASSERT_EQ(mailed.size(), 2u);
      for (const auto& e : mailed) EXPECT_EQ(e->equipmentType, k.type) << "a mail's or a pack's item";
    }
  });
}

TEST_F(ItemCardType, AnUntypedItemAKillGivesTakesItsCardsTypeOnBothSides) {
  ASSERT_TRUE(server_);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(KDR::EnumName(k.type));
    const std::string id = "won-" + std::to_string(k.card);
    world_.server.In([&] {
      auto won = std::make_shared<BM::Equipment>();
      won->id = id;
      won->itemId = k.card;
      server_->AddEquipmentsOnKill({won}, {});
    });
    const EquipmentPtr held = OnServer(id);
    ASSERT_TRUE(held) << "the kill's item reaches the bag";
    EXPECT_EQ(held->equipmentType, k.type);
    const EquipmentPtr seen = OnClient(id);
    ASSERT_TRUE(seen) << "the owner's client holds it";
    EXPECT_EQ(seen->equipmentType, k.type);
    Forget(id);
  }
}

TEST_F(ItemCardType, ATypeOfItsOwnOrAMissingCardLeavesTheItemAsItCame) {
  ASSERT_TRUE(server_);
  struct Case {
    const char* id;
    int32_t card;
    EquipmentType type;
    EquipmentType kept;
  };
  // A title names its title by the item id, which may also be a card's id; a gear item whose card
  // was changed since keeps the type it was made with.
  const std::vector<Case> cases = {
      {"title", 101, EquipmentType::SkinTitle, EquipmentType::SkinTitle},
      {"typed", 102, EquipmentType::Weapons, EquipmentType::Weapons},
      {"lost", 404, EquipmentType::Item, EquipmentType::Item},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    world_.server.In([&] { server_->AddEquipmentsOnKill({Item(c.id, c.card, c.type, EquipmentState::New)}, {}); });
    const EquipmentPtr held = OnServer(c.id);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->equipmentType, c.kept);
    const EquipmentPtr seen = OnClient(c.id);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->equipmentType, c.kept);
    Forget(c.id);
  }
}

}  // namespace item_card_type_test
