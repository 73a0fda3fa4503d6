// The rules of the item containers that need no peer: the display orders the server hands out, the
// queries, the craft candidates and the collection bookkeeping of the worn items.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"

namespace container_rules_test {

using namespace itemstest;
using BM::RareType;

// Checks the item containers on one engine, without a network peer. Each test makes a fresh player
// object with one container on it, registers the cards it needs in cards_, fills the container
// through its own add and load calls, and reads back orders, ids or lists. Cards come before the
// items that refer to them, since the containers judge an item by the card of its item id. The
// derived fixture Collections keeps one worn container and checks the lists it derives after items
// are put on or taken off.
class ContainerRules : public ::testing::Test {
 protected:
  // Each call creates another "Player" object, so two containers made in one test share no items
  // or counters. The identity and the player component go on before the container, which can
  // therefore find them from its first moment. The tests do not delete the returned pointer.
  template <class C>
  C* Make() {
    platform::GameObject* go = platform::GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    go->AddComponent<PlayerBehavior>();
    return go->AddComponent<C>();
  }
  // Keeps the order and any duplicates of the input, so a comparison with its result checks the
  // order as well as the members. It dereferences every entry, so the list must hold no null.
  static std::vector<std::string> Ids(const std::vector<EquipmentPtr>& items) {
    std::vector<std::string> ids;
    for (const auto& e : items) ids.push_back(e->id.str());
    return ids;
  }

  // No test of this fixture ticks the engine, so whatever is checked here happens inside the
  // container calls themselves.
  platform::Engine engine_{{.name = "items", .manualClock = true}};
  // Declared after engine_ because it is built from it. Members are destroyed in reverse order, so
  // the scope ends while the engine still exists.
  platform::EngineScope scope_{engine_};
  std::shared_ptr<records_test::InMemoryCardCatalog> cards_ = std::make_shared<records_test::InMemoryCardCatalog>();
};

TEST_F(ContainerRules, TheNextOrderFollowsTheHighestLoadedOneAndAChosenOrderLeavesItAlone) {
  auto* bag = Make<CharacterInventory>();
  // Orders 0 to 4 leave the counter one past the highest, at 5. The fresh item below brings no
  // chosen order, takes that 5 and moves the counter on to 6.
  for (int i = 0; i < 5; ++i) {
    EquipmentPtr e = Item("loaded" + std::to_string(i));
    e->sortingOrder = static_cast<float>(i);
    bag->LoadEquipmentFromData(e);
  }
  EquipmentPtr fresh = Item("fresh");
  bag->AddEquipment(fresh);
  EXPECT_EQ(fresh->sortingOrder, 5) << "after every loaded item, never tied with the newest";
  EXPECT_EQ(bag->currentOrder, 6);

  // A stored order no count can mean takes the next one.
  EquipmentPtr broken = Item("broken");
  // A NaN compares false with every number and has no integer value, so it cannot move the
  // counter. The item gets the 6 that was next, and its stored order is overwritten.
  broken->sortingOrder = std::numeric_limits<float>::quiet_NaN();
  bag->LoadEquipmentFromData(broken);
  EXPECT_EQ(broken->sortingOrder, 6);

  auto* ingredients = Make<CharacterIngredient>();
  // Set by hand to a value well below the chosen order 10, so a counter that jumped to 11 or
  // stepped to 4 would show in the checks below.
  ingredients->currentOrder = 3;
  EquipmentPtr placed = Item("placed");
  ingredients->AddEquipment(placed, 10);
  EXPECT_EQ(placed->sortingOrder, 10);
  EXPECT_EQ(ingredients->currentOrder, 3);

  // An id already held: nothing changes, not even the order counter.
  EquipmentPtr again = Item("placed");
  // This is another object with the id of the one already held. Both ways in, adding and loading,
  // must refuse it.
  ingredients->AddEquipment(again);
  ingredients->LoadEquipmentFromData(again);
  // Compares pointers, not ids: had the second object replaced the first, the ids would still be
  // equal and only the pointer would differ.
  EXPECT_EQ(ingredients->GetEquipment(std::string_view("placed")), placed);
  EXPECT_EQ(ingredients->currentOrder, 3);
  EXPECT_FALSE(ingredients->RemoveEquipment("absent"));
}

TEST_F(ContainerRules, QueriesAnswerNoneOnAnEmptyContainerAndFollowTheKeysOrder) {
  auto* bag = Make<CharacterInventory>();
  // The explicit string_view selects the lookup by id; the overload used three lines down looks up
  // by equipment type.
  EXPECT_EQ(bag->GetEquipment(std::string_view("")), nullptr);
  EXPECT_EQ(bag->GetRandomEquipment(), nullptr);
  EXPECT_EQ(bag->GetFirstEquipment(), nullptr);
  EXPECT_EQ(bag->GetEquipment(EquipmentType::Key), nullptr);
  EXPECT_TRUE(bag->GetEquipments().empty());
  EXPECT_EQ(bag->GetSummonViking(), "");

  // Added as b, a, c, so the sorted results below can come only from the order of the ids and not
  // from the order of adding.
  bag->AddEquipment(Item("b", 1, EquipmentType::Key));
  // The summon is recognised by its item id, but the query answers with the id of the held entry,
  // "a".
  bag->AddEquipment(Item("a", CharacterInventory::kSummon4VikingId, EquipmentType::Summon));
  bag->AddEquipment(Item("c", 2, EquipmentType::Key));
  EXPECT_EQ(Ids(bag->GetEquipments()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(bag->GetEquipmentIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Ids(bag->GetEquipments(EquipmentType::Key)), (std::vector<std::string>{"b", "c"}));
  // Both b and c are keys; the lookup by type returns the first in id order.
  EXPECT_EQ(bag->GetEquipment(EquipmentType::Key)->id.str(), "b");
  EXPECT_EQ(bag->GetSummonViking(), "a");
  EXPECT_TRUE(bag->HasKey());
  EXPECT_TRUE(bag->HaveEquipment(std::string_view("c")));
  // The pick is random, so the test can ask no more than that a filled container gives some item.
  EXPECT_NE(bag->GetRandomEquipment(), nullptr);
  EXPECT_TRUE(bag->GetLocalEquipments().empty()) << "the local list is the client's";
}

TEST_F(ContainerRules, APlayerPastTheTutorialHoldsALockedGrownOrTradableItem) {
  cards_->Add(CardOf(5, EquipmentType::Weapons));
  // Differs from card 5 in the tradable flag alone, so the row that uses it shows that the flag is
  // enough by itself.
  auto tradable = CardOf(6, EquipmentType::Weapons);
  tradable->isTradable = true;
  cards_->Add(tradable);
  // The first row is the base: unlocked, level 0, not tradable. Each of the next three changes one
  // of these facts and flips the answer. The last two rows are locked and at level 3 and still
  // expect false, so the default body and an item without a card are ruled out whatever else
  // holds.
  struct Case {
    const char* name;
    int32_t itemId;
    bool locked;
    int32_t level;
    bool ignores;
  } cases[] = {
      {"a plain item", 5, false, 0, false},
      {"a locked item", 5, true, 0, true},
      {"a grown item", 5, false, 1, true},
      {"a tradable item", 6, false, 0, true},
      {"the default body, locked", CharacterItems::kBodyDefaultId, true, 3, false},
      {"an item without its card", 99, true, 3, false},
  };
  for (const Case& c : cases) {
    // A new container for each row; in a shared one the locked item of an earlier row would keep
    // the answer true for the rows after it.
    auto* worn = Make<CharacterEquipments>();
    EquipmentPtr e = Item("x", c.itemId);
    e->isLock = c.locked;
    e->level = c.level;
    worn->AddEquipment(e);
    EXPECT_EQ(worn->IgnoreTutorial(), c.ignores) << c.name;
  }
}

TEST_F(ContainerRules, CraftCandidatesAreUncraftedOrLimitedItemsOfACraftingCard) {
  auto crafting = CardOf(5, EquipmentType::Weapons);
  crafting->useForCraft = true;
  cards_->Add(crafting);
  cards_->Add(CardOf(6, EquipmentType::Weapons));
  auto* bag = Make<CharacterInventory>();
  // Sets the maker before the item is added, so the container sees the item complete.
  auto add = [&](const std::string& id, int32_t card, platform::Str maker) {
    EquipmentPtr e = Item(id, card);
    e->madeBy = std::move(maker);
    bag->AddEquipment(e);
  };
  add("plain", 5, platform::Str(""));
  // This exact text is accepted although the maker is not empty; the ordinary name in the next row
  // is not.
  add("limited", 5, platform::Str("(Limited Edition)"));
  add("crafted", 5, platform::Str("Bob"));
  // A null string differs from an empty one here: the empty maker of "plain" makes a candidate,
  // the null maker does not.
  add("no maker at all", 5, platform::Str::Null());
  add("not for crafting", 6, platform::Str(""));
  // Card 7 is not in the catalog, so the item cannot be shown to be for crafting and is left out.
  add("no card", 7, platform::Str(""));
  EXPECT_EQ(Ids(bag->GetCraftEquipments()), (std::vector<std::string>{"limited", "plain"}));
}

// ---- the collection bookkeeping

class Collections : public ContainerRules {
 protected:
  // The base fixture is complete before this body runs, so Make has its engine and scope. The
  // nullptr initialiser of worn also runs before the body and does not undo the assignment.
  Collections() { worn = Make<CharacterEquipments>(); }
  // Sets the rarity before the item is added, because adding it already re-evaluates which
  // collections are valid. The card must be registered by then too.
  EquipmentPtr Wear(const std::string& id, int32_t card, EquipmentType type, RareType rare = RareType::Common) {
    EquipmentPtr e = Item(id, card, type, EquipmentState::Character);
    e->rareType = rare;
    worn->AddEquipment(e);
    return e;
  }
  // Covers the list that follows the horse; pet collections and emotes have lists of their own.
  std::vector<std::string> Valid() const { return Ids(worn->collectionsValid); }
  CharacterEquipments* worn = nullptr;
};

TEST_F(Collections, CollectionItemsRegisterOnceAndAvatarsNever) {
  cards_->Add(CardOf(20, EquipmentType::SkinRun));
  cards_->Add(CardOf(21, EquipmentType::Avatar));
  EquipmentPtr run = Wear("run", 20, EquipmentType::SkinRun);
  // Puts the same item through the container once more. The list below still holds "run" a single
  // time.
  worn->ResetEquipment(run);
  Wear("avatar", 21, EquipmentType::Avatar);
  EXPECT_EQ(worn->collectionsIds, (std::vector<std::string>{"run"}));
  worn->RemoveEquipment("run");
  EXPECT_TRUE(worn->collectionsIds.empty());
}

TEST_F(Collections, HorseCollectionsFollowTheWornHorseOrTheDefaultBody) {
  // The last argument of CardOf lists the item ids the skin is made for; here it is the default
  // body, which counts while no horse is worn.
  cards_->Add(CardOf(20, EquipmentType::SkinIdle, {CharacterItems::kBodyDefaultId}));
  cards_->Add(CardOf(21, EquipmentType::SkinRun, {500}));
  // Horse 500 stands second in this list, so a check of the first entry alone would miss the
  // match.
  cards_->Add(CardOf(22, EquipmentType::SkinAttack, {7, 500}));
  cards_->Add(CardOf(23, EquipmentType::SkinIdle));  // no outputs: never valid
  Wear("idle", 20, EquipmentType::SkinIdle);
  Wear("run", 21, EquipmentType::SkinRun);
  Wear("attack", 22, EquipmentType::SkinAttack);
  Wear("bare", 23, EquipmentType::SkinIdle);
  EXPECT_EQ(Valid(), (std::vector<std::string>{"idle"})) << "no horse worn: the rows made for the default body";

  cards_->Add(CardOf(500, EquipmentType::Horse));
  Wear("horse", 500, EquipmentType::Horse);
  EXPECT_EQ(Valid(), (std::vector<std::string>{"run", "attack"}))
      << "the rows listing horse 500, in registration order";
  // Taking the horse off re-evaluates the list at once and falls back to the default body, which
  // drops "run" and "attack" again.
  worn->RemoveEquipment("horse");
  EXPECT_EQ(Valid(), (std::vector<std::string>{"idle"}));
}

TEST_F(Collections, TheHorseSkinMustFitTheHorseAndItsRarity) {
  cards_->Add(CardOf(30, EquipmentType::SkinHorse, {500}));
  cards_->Add(CardOf(500, EquipmentType::Horse));
  Wear("skin", 30, EquipmentType::SkinHorse, RareType::Rare);
  // The horse's item id fits the skin's card, so the rarity alone, Epic against Rare, makes the
  // skin invalid.
  Wear("horse", 500, EquipmentType::Horse, RareType::Epic);
  EXPECT_EQ(worn->skinHorseValid, nullptr) << "another rarity than the horse's";
  // The first horse has to go before the second is worn: both use the id "horse", and an id
  // already held is refused.
  worn->RemoveEquipment("horse");
  EquipmentPtr horse = Wear("horse", 500, EquipmentType::Horse, RareType::Rare);
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(worn->skinHorseValid, nullptr);
  EXPECT_EQ(worn->skinHorseValid->id.str(), "skin");
  EXPECT_EQ(worn->SkinHorseValid(), worn->skinHorseValid) << "as the stat refresh reads it";
}

TEST_F(Collections, PetCollectionsFollowTheWornPet) {
  cards_->Add(CardOf(40, EquipmentType::SkinRunPet, {600}));
  cards_->Add(CardOf(41, EquipmentType::SkinIdlePet, {601}));
  cards_->Add(CardOf(600, EquipmentType::Pet));
  Wear("run", 40, EquipmentType::SkinRunPet);
  Wear("idle", 41, EquipmentType::SkinIdlePet);
  // Unlike the horse, a missing pet has no default to fall back on, so nothing is valid.
  EXPECT_TRUE(worn->collectionsValidPet.empty());
  Wear("pet", 600, EquipmentType::Pet);
  EXPECT_EQ(Ids(worn->collectionsValidPet), (std::vector<std::string>{"run"}));
}

TEST_F(Collections, TheLargestGroupOfLinkedEmotesIsValid) {
  // A group is an emote followed by the worn emotes its card lists. In the first row A lists 2 and
  // 3, giving A, B, C. In the third, A's group of two is replaced by C's group of four, which
  // starts with C itself. With no links at all the result is empty, not a group of one.
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> outputs;  // of emotes 1..4
    bool twiceTheFirst;                         // a second entry of emote 1
    std::vector<std::string> valid;
  } cases[] = {
      {"A lists B and C", {{2, 3}, {}, {}, {}}, false, {"A", "B", "C"}},
      {"A lists every other: the first group of four ends the scan",
       {{2, 3, 4}, {1, 3, 4}, {}, {}},
       false,
       {"A", "B", "C", "D"}},
      {"a later, larger group wins", {{2}, {}, {1, 2, 4}, {}}, false, {"C", "A", "B", "D"}},
      {"no row lists any", {{}, {}, {}, {}}, false, {}},
      {"a second entry of an item id counts once", {{2, 3}, {}, {}, {}}, true, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    // The rows reuse card ids 1 to 4, so the links of the row before must be gone before new cards
    // are added.
    cards_->Clear();
    for (int32_t i = 0; i < 4; ++i) cards_->Add(CardOf(i + 1, EquipmentType::Emote, c.outputs[i]));
    worn = Make<CharacterEquipments>();
    const char* names[] = {"A", "B", "C", "D"};
    for (int32_t i = 0; i < 4; ++i) Wear(names[i], i + 1, EquipmentType::Emote);
    // A2 shares item id 1 with A and is worn last; the group keeps the earlier entry.
    if (c.twiceTheFirst) Wear("A2", 1, EquipmentType::Emote);
    EXPECT_EQ(Ids(worn->collectionsValidEmote), c.valid) << c.name;
  }
}

}  // namespace container_rules_test
