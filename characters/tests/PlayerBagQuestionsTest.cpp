// The player's bag as windows and the server's item rules ask it: capacities, taking an item off,
// the raw stats, the look-ups across the five containers, the removal that follows an item's
// state, the transfer price and the server's credits.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayerLoopback.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerInfo.h"
#include "data/records/Stat.h"
#include "data/testing/NullDataHolder.h"
#include "data/testing/NullDataHub.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"

namespace player_bag_questions_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyData;
using BM::CurrencyID;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::StatType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
using chartest::FakeEquipments;
using chartest::FakeInventory;
using chartest::FakeItems;

// A hub with a configuration, the server's kind and a record of what it was asked to do.
class BagHub : public BM::NullDataHub {
 public:
  // GetGameDataConfig hands out this same object, so a test can change a field between two calls
  // and the next call reads the new value.
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  bool finalWar = false, tournament = false;
  std::vector<std::string> calls;
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  bool IsFinalWar() const override { return finalWar; }
  bool IsTournament() const override { return tournament; }
  bool HaveEnoughCurrencyData(std::string_view, const CurrencyData&, bool) const override { return true; }
  std::shared_ptr<BM::CharacterData> record;
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view) override { return record; }
  // Recorded as user, amount, currency id, then the flags that are set: 5 of currency 2 for alice
  // reads "add alice 5 2 board". No balance changes here, so a test that expects a new balance
  // must look at the inventory.
  void AddCurrencyData(std::string_view user, const CurrencyData& c, bool allowNegative, bool board) override {
    calls.push_back("add " + std::string(user) + " " + std::to_string(c.value) + " " + std::to_string(c.currencyId) +
                    (allowNegative ? " neg" : "") + (board ? " board" : ""));
  }
  // Recorded as the balance first, then the credited amount and the currency id. A null target is
  // written as "nobody", so a notice sent without a connection would show up in the record.
  void SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current, const CurrencyData& c) override {
    calls.push_back("received " + std::string(target ? "owner " : "nobody ") + std::to_string(current) + " " +
                    std::to_string(c.value) + " " + std::to_string(c.currencyId));
  }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

// Item uses -1 when no card is given, and one test uses 999. Neither is in this set, so both stand
// for items whose card can't be found.
constexpr int32_t kCrown = 500, kSword = 501, kTradedSword = 502, kSummon = 503, kKey = 504, kCape = 505;

class Cards : public BM::NullDataHolder {
 public:
  // The flags are tradable, limited and craft, in that order. The two swords differ in the
  // tradable flag alone, so a list that holds one and not the other shows the effect of that flag.
  // The crown is the one limited card.
  Cards() {
    Add(kCrown, EquipmentType::Helmet, false, true, false);
    Add(kSword, EquipmentType::Weapons, false, false, true);
    Add(kTradedSword, EquipmentType::Weapons, true, false, true);
    Add(kSummon, EquipmentType::Summon, true, false, false);
    Add(kKey, EquipmentType::Key, false, false, false);
    Add(kCape, EquipmentType::Cloth, false, false, false);
  }
  // An unknown id gives null and not an empty card, so callers meet items without a card.
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
  }

 private:
  void Add(int32_t id, EquipmentType type, bool tradable, bool limited, bool craft) {
    auto card = std::make_shared<BM::Card>();
    card->id = id;
    card->equipmentType = type;
    card->isTradable = tradable;
    card->isLimited = limited;
    card->useForCraft = craft;
    cards_[id] = card;
  }
  std::map<int32_t, std::shared_ptr<BM::Card>> cards_;
  platform::ServiceBinding<BM::IDataHolder> binding_{this};
};

// The session whose own character is `player`.
class OwnSession : public NullSession {
 public:
  PlayerBehavior* player = nullptr;
  // Null until a test sets the player, which stands for a session that has no character yet.
  ILocalPlayer* myCharacter() override { return player ? &player->LocalPlayer() : nullptr; }

 private:
  platform::ServiceBinding<ISession> binding_{this};
};

// The state is a plain label here: Item does not put the object in any container. Tests can
// therefore place an item where its state says it should not be.
EquipmentPtr Item(const std::string& id, EquipmentType type, EquipmentState state = EquipmentState::Inventory,
                  std::vector<std::pair<StatType, float>> stats = {}, int32_t card = -1) {
  auto e = chartest::ItemWithStats(type, stats);
  e->id = Str(id);
  e->itemId = card;
  e->state = state;
  return e;
}

// Ids run from prefix0 to prefix(n-1), so they differ within one list, and n = 0 gives an empty
// list. The state is Inventory whatever the type, also for the ingredients built this way.
std::vector<EquipmentPtr> Many(const std::string& prefix, int n, EquipmentType type = EquipmentType::Cloth) {
  std::vector<EquipmentPtr> items;
  for (int i = 0; i < n; ++i) items.push_back(Item(prefix + std::to_string(i), type));
  return items;
}

// Entries are written as amount, "x", currency id and joined by spaces, so one of currency 38 and
// 150 of currency 4 read "1x38 150x4". A cost without entries gives "", which differs from an
// entry of amount zero such as "0x34".
std::string Describe(const std::vector<CurrencyData>& cost) {
  std::string out;
  for (const CurrencyData& c : cost)
    out += (out.empty() ? "" : " ") + std::to_string(c.value) + "x" + std::to_string(c.currencyId);
  return out;
}

class BagQuestions : public ::testing::Test {
 protected:
  // The server has to listen, since some of the rules tested do nothing off the server. No client
  // connects, so this player has no connection of its own. The name "alice" is what the log lines
  // and hub records are compared with, and the stat data must exist before SetStat is used.
  BagQuestions() : scope_(engine_) {
    EXPECT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(std::make_shared<LoopbackNetwork>()), 0));
    GameObject* go = chartest::MakePlayer();
    player = go->GetComponent<PlayerBehavior>();
    player->characterType = BM::CharacterType::Player;
    player->NetworkuserName(Str("alice"));
    player->statData = std::make_shared<BM::StatData>();
    inventory = go->AddComponent<FakeInventory>();
    worn = go->AddComponent<FakeEquipments>();
    ingredients = go->AddComponent<FakeItems>(ItemContainerKind::Ingredient);
    collection = go->AddComponent<FakeItems>(ItemContainerKind::Collection);
    titles = go->AddComponent<FakeItems>(ItemContainerKind::Title);
  }
  // The listening state outlives the fixture unless it is ended here. One test shuts the server
  // down itself, so this call can also come second.
  ~BagQuestions() override { NetworkServer::Shutdown(); }

  // Replaces the value and does not add to it, so each case in a table starts from its own number.
  void SetStat(StatType type, float value) { player->statData->GetStat(type)->value = value; }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  // Members are built in this order and destroyed in reverse. The scope must come before the hub
  // and the cards, so that their service bindings are made, and later released, while this engine
  // is the current one.
  platform::EngineScope scope_;
  BagHub hub_;
  Cards cards_;
  PlayerBehavior* player = nullptr;
  FakeInventory* inventory = nullptr;
  FakeEquipments* worn = nullptr;
  FakeItems* ingredients = nullptr;
  FakeItems* collection = nullptr;
  FakeItems* titles = nullptr;
};

TEST_F(BagQuestions, CapacitiesFromTheConfigurationAndTheSlotStats) {
  struct Case {
    const char* name;
    int32_t base, max;
    float stat;
    int32_t expected;
  } inventoryCases[] = {
      {"a missing maximum falls back to 16, the larger bound wins", 20, 0, 0, 20},
      {"both bounds missing take 8 and 16", 0, 0, 0, 8},
      {"a fraction of .95 adds a slot", 8, 16, 7.95f, 16},
      {"a fraction of .90 does not", 8, 16, 7.9f, 15},
      {"the stat raises the base", 10, 40, 20, 30},
      {"held at the maximum", 8, 16, 100, 16},
  };
  // Each row also checks the border of "full": one item fewer than the capacity still leaves a
  // slot, and exactly the capacity leaves none. With a capacity of 30, that means 29 items and
  // then 30.
  for (const Case& c : inventoryCases) {
    hub_.config->basicInventorySlot = c.base;
    hub_.config->maxPlayerInventorySlot = c.max;
    SetStat(StatType::InventorySlot, c.stat);
    EXPECT_EQ(player->GetFinalInventorySlot(), c.expected) << c.name;
    inventory->items = Many("i", c.expected - 1);
    EXPECT_FALSE(player->HasNoInventorySlot()) << c.name;
    inventory->items = Many("i", c.expected);
    EXPECT_TRUE(player->HasNoInventorySlot()) << c.name;
  }
  Case ingredientCases[] = {
      {"the configured base", 16, 40, 0, 16},
      {"held at the maximum", 16, 40, 30, 40},
      {"a fraction of .95 adds a slot", 12, 30, 5.95f, 18},
  };
  // Ingredients follow the same arithmetic with their own settings and stat: 12 + 5.95 = 17.95
  // gives 18, and 16 + 30 = 46 is held at 40.
  for (const Case& c : ingredientCases) {
    hub_.config->basicIngredientSlot = c.base;
    hub_.config->maxPlayerIngredientSlot = c.max;
    SetStat(StatType::IngredientSlot, c.stat);
    EXPECT_EQ(player->GetFinalIngredientSlot(), c.expected) << c.name;
    ingredients->items = Many("g", c.expected - 1, EquipmentType::Ingredient);
    EXPECT_FALSE(player->HasNoIngredientSlot()) << c.name;
    ingredients->items = Many("g", c.expected, EquipmentType::Ingredient);
    EXPECT_TRUE(player->HasNoIngredientSlot()) << c.name;
  }
}

TEST_F(BagQuestions, TakingAnItemOffNeedsRoomForItAndForTheIngredients) {
  // A bag of 30 items and 26 ingredients.
  hub_.config->basicInventorySlot = 10;
  // The maximum of 40 lies above both sums, 10 + 20 and 16 + 10, so it does not cut either
  // capacity and the cases can count with the plain totals.
  hub_.config->maxPlayerInventorySlot = 40;
  SetStat(StatType::InventorySlot, 20);
  hub_.config->basicIngredientSlot = 16;
  hub_.config->maxPlayerIngredientSlot = 40;
  SetStat(StatType::IngredientSlot, 10);
  // Taking an item off loses the slots it grants and puts the item itself in the bag. With 5 slots
  // lost, 30 becomes 25: 24 held plus this one just fit, 26 do not. Ingredients need no extra
  // place for the item: with 4 slots lost, 26 becomes 22, so 22 held fit and 23 do not. An item
  // that grants no ingredient slots skips that check, even with 99 held.
  struct Case {
    const char* name;
    EquipmentType type;
    float inventorySlots, ingredientSlots;
    int held, heldIngredients;
    bool allowed, inventoryFull, ingredientFull;
  } cases[] = {
      {"25 slots left for 26 items and the one taken off", EquipmentType::Cloth, 5, 0, 26, 0, false, true, false},
      {"25 slots left for 24 items and the one taken off", EquipmentType::Cloth, 5, 0, 24, 0, true, false, false},
      {"a full bag has no slot for it", EquipmentType::Cloth, 0, 0, 30, 0, false, true, false},
      {"no ingredient slots never fills the ingredients", EquipmentType::Cloth, 0, 0, 0, 99, true, false, false},
      {"the ingredients held no longer fit", EquipmentType::Cloth, 0, 4, 0, 23, false, false, true},
      {"the ingredients held just fit", EquipmentType::Cloth, 0, 4, 0, 22, true, false, false},
      {"both full", EquipmentType::Cloth, 5, 4, 26, 23, false, true, true},
      {"a collection item goes back to its own container", EquipmentType::Avatar, 5, 4, 99, 99, true, false, false},
      {"so does a title", EquipmentType::SkinTitle, 5, 4, 99, 99, true, false, false},
  };
  for (const Case& c : cases) {
    inventory->items = Many("i", c.held);
    ingredients->items = Many("g", c.heldIngredients, EquipmentType::Ingredient);
    const EquipmentPtr item =
        Item("off", c.type, EquipmentState::Character,
             {{StatType::InventorySlot, c.inventorySlots}, {StatType::IngredientSlot, c.ingredientSlots}});
    // Both flags start as the opposite of the expected value, so a call that leaves one of them
    // unwritten fails the case.
    bool inventoryFull = !c.inventoryFull, ingredientFull = !c.ingredientFull;
    EXPECT_EQ(player->CanUnEquipEquipment(item.get(), inventoryFull, ingredientFull), c.allowed) << c.name;
    EXPECT_EQ(inventoryFull, c.inventoryFull) << c.name;
    EXPECT_EQ(ingredientFull, c.ingredientFull) << c.name;
  }
  // Without an item the answer is no, yet neither bag is reported as full. Starting from true
  // shows that the call clears both flags also on this path.
  bool inventoryFull = true, ingredientFull = true;
  EXPECT_FALSE(player->CanUnEquipEquipment(nullptr, inventoryFull, ingredientFull));
  EXPECT_FALSE(inventoryFull);
  EXPECT_FALSE(ingredientFull);
}

TEST_F(BagQuestions, RawStatsCountWornGearAvatarAndHorseSkinButNotArtifactsTitlesOrEmotes) {
  // Cloth 10, avatar 1 and horse skin 2 make 13. The other items carry 100 each, so counting any
  // of them by mistake would be plain in the result.
  worn->items = {Item("cloth", EquipmentType::Cloth, EquipmentState::Character, {{StatType::Damage, 10}}),
                 Item("avatar", EquipmentType::Avatar, EquipmentState::Character, {{StatType::Damage, 1}}),
                 Item("horse", EquipmentType::SkinHorse, EquipmentState::Character, {{StatType::Damage, 2}}),
                 Item("artifact", EquipmentType::Artifact, EquipmentState::Character, {{StatType::Damage, 100}}),
                 Item("title", EquipmentType::SkinTitle, EquipmentState::Character, {{StatType::Damage, 100}}),
                 Item("emote", EquipmentType::Emote, EquipmentState::Character, {{StatType::Damage, 100}}),
                 Item("run", EquipmentType::SkinRun, EquipmentState::Character, {{StatType::Damage, 100}})};
  EXPECT_FLOAT_EQ(player->GetRawStatData(StatType::Damage, true), 13);

  // Builds the emotes, collections and pets that the cases put in their separate lists on the worn
  // container. An emote among the worn items adds nothing, while four in the emote list do.
  const auto sets = [](int n, EquipmentType type, float damage) {
    std::vector<EquipmentPtr> items;
    for (int i = 0; i < n; ++i)
      items.push_back(Item("c" + std::to_string(i), type, EquipmentState::Collection, {{StatType::Damage, damage}}));
    return items;
  };
  // Emotes count from four on and add their values: 13 + 4 = 17. Three collections of 10 make 30
  // percent and two pets of 10 make 20 percent, each as its own factor. The last row gives 17 ×
  // 1.3 × 1.2 = 26.52; adding the emotes after the factors would give 24.28 instead.
  struct Case {
    const char* name;
    int emotes, collections, pets;
    float expected;
  } cases[] = {
      {"three emotes add nothing", 3, 0, 0, 13},
      {"four emotes add all four", 4, 0, 0, 17},
      {"two collections are no effect", 0, 2, 0, 13},
      {"three collections raise by their sum", 0, 3, 0, 13 * 1.3f},
      {"one pet is no effect", 0, 0, 1, 13},
      {"two pets raise by their sum", 0, 0, 2, 13 * 1.2f},
      {"emotes first, then the effects", 4, 3, 2, 17 * 1.3f * 1.2f},
  };
  // All three lists are replaced on each pass, so nothing from the previous case is left over.
  // Passing true makes the player read the containers again.
  for (const Case& c : cases) {
    worn->emotes = sets(c.emotes, EquipmentType::Emote, 1);
    worn->collections = sets(c.collections, EquipmentType::SkinRun, 10);
    worn->pets = sets(c.pets, EquipmentType::SkinRunPet, 10);
    EXPECT_NEAR(player->GetRawStatData(StatType::Damage, true), c.expected, 1e-3f) << c.name;
  }

  // Without fetching, the last rebuild is read.
  worn->emotes.clear(), worn->collections.clear(), worn->pets.clear();
  // With the containers now empty, false still returns 26.52 from the last case and true gives 0.
  // A caller that has changed the gear must therefore fetch before it relies on the number.
  worn->items.clear();
  EXPECT_NEAR(player->GetRawStatData(StatType::Damage, false), 17 * 1.3f * 1.2f, 1e-3f);
  EXPECT_FLOAT_EQ(player->GetRawStatData(StatType::Damage, true), 0);
}

// The same id is placed in several containers to show which one answers. "x" is carried, worn and
// an ingredient, and the carried one is returned; "e" is worn and in the collection, and the worn
// one is returned. The checks compare pointers, because the ids alone would be equal.
TEST_F(BagQuestions, LookUpsAskTheContainersInOrder) {
  const EquipmentPtr carried = Item("x", EquipmentType::Cloth);
  inventory->items = {carried, Item("k1", EquipmentType::Key), Item("k2", EquipmentType::Key)};
  ingredients->items = {Item("x", EquipmentType::Ingredient, EquipmentState::Ingredient)};
  const EquipmentPtr equipped = Item("e", EquipmentType::Weapons, EquipmentState::Character);
  worn->items = {equipped, Item("x", EquipmentType::Weapons, EquipmentState::Character)};
  collection->items = {Item("e", EquipmentType::SkinRun, EquipmentState::Collection)};
  const EquipmentPtr title = Item("t", EquipmentType::SkinTitle, EquipmentState::Title);
  titles->items = {title};
  EXPECT_EQ(player->GetEquipment("x"), carried);
  EXPECT_EQ(player->GetEquipment("e"), equipped);
  EXPECT_EQ(player->GetEquipment("t"), title);
  EXPECT_EQ(player->GetEquipment("none"), nullptr);
  // Two keys are carried, and the first in list order is returned. A type that isn't carried gives
  // null.
  EXPECT_EQ(player->GetInventoryEquipment(EquipmentType::Key)->id.str(), "k1");
  EXPECT_EQ(player->GetInventoryEquipment(EquipmentType::Pet), nullptr);

  // The collection and title containers may be missing.
  PlayerBehavior* bare = chartest::MakePlayer()->GetComponent<PlayerBehavior>();
  // This second player shares the item "x" but not the fixture's title container, so "t" is not
  // found here: a look-up stays with the containers of its own object.
  bare->gameObject().AddComponent<FakeInventory>()->items = {carried};
  EXPECT_EQ(bare->GetEquipment("x"), carried);
  EXPECT_EQ(bare->GetEquipment("t"), nullptr);
}

// Two containers hold the id "x". The worn copy is swapped for the new object, and the ingredient
// with the same id keeps its pointer, so one call replaces one copy at most.
TEST_F(BagQuestions, ResetReplacesTheCopyInTheFirstContainerThatHoldsIt) {
  const EquipmentPtr inIngredients = Item("x", EquipmentType::Ingredient, EquipmentState::Ingredient);
  worn->items = {Item("x", EquipmentType::Weapons, EquipmentState::Character)};
  ingredients->items = {inIngredients};
  EquipmentPtr upgraded = Item("x", EquipmentType::Weapons, EquipmentState::Character);
  upgraded->level = 5;
  player->ResetEquipment(upgraded);
  EXPECT_EQ(worn->items[0], upgraded);
  EXPECT_EQ(ingredients->items[0], inIngredients);

  // An item without id, or one no container holds, changes nothing.
  EquipmentPtr anonymous = Item("", EquipmentType::Weapons);
  // A replacement without a match must not turn into an insertion. The empty inventory and the
  // single worn item checked below show that none of these three calls added anything.
  player->ResetEquipment(anonymous);
  player->ResetEquipment(Item("elsewhere", EquipmentType::Weapons));
  player->ResetEquipment(nullptr);
  ASSERT_EQ(worn->items.size(), 1u);
  EXPECT_EQ(worn->items[0], upgraded);
  EXPECT_EQ(ingredients->items[0], inIngredients);
  EXPECT_TRUE(inventory->items.empty());
}

// The state names the container that should hold the item. When it is found in another one it is
// still removed, but the mismatch is logged. Lock and Trading refuse the removal even though the
// item lies in the inventory. New items are looked for in the inventory, without a log line.
TEST_F(BagQuestions, SafeRemoveFollowsTheStateAndRefusesTradedAndLockedItems) {
  struct Case {
    EquipmentState state;
    const char* placedIn;  // "" for nowhere
    bool removed;
    const char* logged;  // "" for no log line
  } cases[] = {
      {EquipmentState::New, "inventory", true, ""},
      {EquipmentState::Inventory, "inventory", true, ""},
      {EquipmentState::Character, "equipment", true, ""},
      {EquipmentState::Ingredient, "ingredient", true, ""},
      {EquipmentState::Collection, "collection", true, ""},
      {EquipmentState::Title, "title", true, ""},
      {EquipmentState::Inventory, "ingredient", true,
       "alice request remove item state=Inventory but found in Ingredient"},
      {EquipmentState::Character, "inventory", true,
       "alice request remove item state=Character but found in Inventory"},
      {EquipmentState::Ingredient, "equipment", true,
       "alice request remove item state=Ingredient but found in Equipments"},
      {EquipmentState::Title, "collection", true, "alice request remove item state=Title but found in Collection"},
      {EquipmentState::Collection, "title", true, "alice request remove item state=Collection but found in Title"},
      {EquipmentState::Lock, "inventory", false, "alice try remove equipment Lock"},
      {EquipmentState::Trading, "inventory", false, "alice try remove equipment Trading"},
      {EquipmentState::Inventory, "", false, "alice try remove item gone state=Inventory but not found anywhere"},
  };
  // The map holds pointers to the live lists of the fake containers, so filling them through it
  // changes what the player sees. The names match the placedIn column; another name would make
  // at() throw.
  const std::map<std::string, std::vector<EquipmentPtr>*> containers = {{"inventory", &inventory->items},
                                                                        {"equipment", &worn->items},
                                                                        {"ingredient", &ingredients->items},
                                                                        {"collection", &collection->items},
                                                                        {"title", &titles->items}};
  for (const Case& c : cases) {
    const std::string where = c.placedIn;
    const EquipmentPtr item = Item(where.empty() ? "gone" : "it", EquipmentType::Cloth, c.state);
    // Each container starts again with one "other" item. Afterwards that item must still be first
    // everywhere, which shows that the removal went by the item asked for and took no neighbour
    // with it. The tested container then holds 1 item after a removal and 2 after a refusal.
    for (auto& [name, items] : containers) *items = {Item("other", EquipmentType::Cloth)};
    if (!where.empty()) containers.at(where)->push_back(item);
    // A new capture for each case keeps the log lines of earlier rows out of this one, which the
    // check for no log lines at all depends on.
    platform::LogCapture logs;
    EXPECT_EQ(player->SafeRemoveEquipment(item), c.removed) << where << " " << static_cast<int>(c.state);
    if (!where.empty()) {
      EXPECT_EQ(containers.at(where)->size(), c.removed ? 1u : 2u) << where << " " << static_cast<int>(c.state);
    }
    for (auto& [name, items] : containers) EXPECT_EQ(items->front()->id.str(), "other") << name;
    if (*c.logged) {
      EXPECT_TRUE(logs.Contains(c.logged)) << c.logged;
    } else {
      EXPECT_TRUE(logs.Texts().empty()) << where;
    }
  }
  EXPECT_FALSE(player->SafeRemoveEquipment(nullptr));
}

// All the items except the sword carry the limited crown card, so what stays in the inventory
// stays because of its state or type: the locked one, the avatar and the title.
TEST_F(BagQuestions, LimitedItemsLeaveTheVictimFromTheRightContainers) {
  worn->items = {Item("crown", EquipmentType::Helmet, EquipmentState::Character, {}, kCrown),
                 Item("sword", EquipmentType::Weapons, EquipmentState::Character, {}, kSword)};
  inventory->items = {Item("spare", EquipmentType::Helmet, EquipmentState::Inventory, {}, kCrown),
                      Item("locked", EquipmentType::Helmet, EquipmentState::Lock, {}, kCrown),
                      Item("avatar", EquipmentType::Avatar, EquipmentState::Inventory, {}, kCrown),
                      Item("title", EquipmentType::SkinTitle, EquipmentState::Inventory, {}, kCrown)};
  std::vector<std::string> taken;
  // The call itself takes the items out of their containers, so it is made once and its result
  // kept. Worn items come before carried ones in the list.
  for (const auto& e : player->GetLimitedEquipmentOnDead()) taken.push_back(e->id.str());
  EXPECT_EQ(taken, (std::vector<std::string>{"crown", "spare"}));
  ASSERT_EQ(worn->items.size(), 1u);
  EXPECT_EQ(worn->items[0]->id.str(), "sword");
  EXPECT_EQ(inventory->items.size(), 3u);  // the locked crown, the avatar and the title stay

  // A clan's pet stable keeps its pets; a player does not.
  inventory->items = {Item("pet", EquipmentType::Pet, EquipmentState::Inventory, {}, kCrown)};
  player->characterType = BM::CharacterType::Building;
  // The mob id keeps this value when the type goes back to Player below, and the pet is then
  // taken. The exception thus needs the building type and does not rest on the id alone.
  player->mobId = 2368;
  EXPECT_TRUE(player->GetLimitedEquipmentOnDead().empty());
  player->characterType = BM::CharacterType::Player;
  EXPECT_EQ(player->GetLimitedEquipmentOnDead().size(), 1u);
  EXPECT_TRUE(inventory->items.empty());

  // Off the server nothing is taken.
  inventory->items = {Item("spare", EquipmentType::Helmet, EquipmentState::Inventory, {}, kCrown)};
  // Shutting down here turns the same call into one made off the server. The item must also remain
  // in the inventory, not just be missing from the result.
  NetworkServer::Shutdown();
  EXPECT_TRUE(player->GetLimitedEquipmentOnDead().empty());
  EXPECT_EQ(inventory->items.size(), 1u);
}

TEST_F(BagQuestions, TransferPriceRules) {
  hub_.config->CostDefaultServerTransfer = 100;
  hub_.config->CostEachItemServerTransfer = 20;
  hub_.config->CostBuyTransferTicket = 150;
  // Counted: two worn items (the body layers are not), three carried, four ingredients and a
  // collection item: 10 items.
  worn->items = {Item("hair", EquipmentType::Hair),   Item("face", EquipmentType::FaceHair),
                 Item("body", EquipmentType::Body),   Item("eye", EquipmentType::Eye),
                 Item("cloth", EquipmentType::Cloth), Item("sword", EquipmentType::Weapons)};
  inventory->items = Many("i", 3);
  ingredients->items = Many("g", 4, EquipmentType::Ingredient);
  collection->items = Many("c", 1, EquipmentType::SkinRun);
  // The target's kind comes from the ServerInfo and this server's kind from the hub flags. Ten
  // items cost 100 + 10 × 20 = 300. Final war on either side gives an empty cost. A tournament on
  // either side uses currency 34 and leaves the tickets aside, although three are held and asked
  // for; leaving one still yields an entry, with amount 0.
  struct Case {
    const char* name;
    BM::ServerType target;
    bool finalWarHere, tournamentHere, useTicket;
    int32_t tickets;
    const char* expected;
  } cases[] = {
      {"to a final-war server", BM::ServerType::FinalWar, false, false, false, 0, ""},
      {"from a final-war server", BM::ServerType::Normal, true, false, false, 0, ""},
      {"to a tournament", BM::ServerType::Tournament, false, false, true, 3, "1x34"},
      {"from a tournament", BM::ServerType::Normal, false, true, true, 3, "0x34"},
      {"with a ticket", BM::ServerType::Normal, false, false, true, 2, "1x38 150x4"},
      {"the ticket asked for but none held", BM::ServerType::Normal, false, false, true, 0, "300x4"},
      {"a ticket held but not asked for", BM::ServerType::Normal, false, false, false, 2, "300x4"},
  };
  for (const Case& c : cases) {
    hub_.finalWar = c.finalWarHere;
    hub_.tournament = c.tournamentHere;
    inventory->balances[CurrencyID::BonusV3TransferTicket] = c.tickets;
    BM::ServerInfo server;
    server.serverType = c.target;
    platform::LogCapture logs;
    EXPECT_EQ(Describe(player->GetCostTransferServer(server, c.useTicket)), c.expected) << c.name;
    // Comparing the two booleans checks both directions: the log line must appear in the ticket
    // case and must be missing in all the others. The number in it is the balance held, 2, not the
    // one ticket charged.
    EXPECT_EQ(logs.Contains("alice use transfer ticket. Current ticket 2"), std::string(c.name) == "with a ticket")
        << c.name;
  }
  hub_.finalWar = hub_.tournament = false;
  // The count becomes 2 worn + 145 carried + 4 ingredients + 1 collection item = 152, which would
  // cost 3140 without the cap.
  inventory->items = Many("i", 145);
  BM::ServerInfo normal;
  EXPECT_EQ(Describe(player->GetCostTransferServer(normal, false)), "2000x4");  // 100 + 152 × 20 is capped
  // The windows ask through the local player port and get the same answer.
  EXPECT_EQ(Describe(player->LocalPlayer().GetCostTransferServer(normal, false)), "2000x4");
}

TEST_F(BagQuestions, TheLocalPlayerPortAnswersFromTheContainers) {
  hub_.config->basicInventorySlot = 12;
  const EquipmentPtr sword = Item("sword", EquipmentType::Weapons, EquipmentState::Character, {}, kSword);
  worn->items = {sword, Item("cape", EquipmentType::Cloth, EquipmentState::Character, {}, kCape)};
  // The carried items are chosen to separate the two lists below: a tradable craft weapon, a
  // tradable summon that is no craft item, a key with neither flag, an item without a known card
  // and an untradable craft weapon.
  inventory->items = {Item("traded", EquipmentType::Weapons, EquipmentState::Inventory, {}, kTradedSword),
                      Item("summon", EquipmentType::Summon, EquipmentState::Inventory, {}, kSummon),
                      Item("key", EquipmentType::Key, EquipmentState::Inventory, {}, kKey),
                      Item("unknown", EquipmentType::Cloth, EquipmentState::Inventory, {}, 999),
                      Item("sword2", EquipmentType::Weapons, EquipmentState::Inventory, {}, kSword)};
  ILocalPlayer& port = player->LocalPlayer();
  EXPECT_EQ(port.GetFinalInventorySlot(), 12);
  EXPECT_EQ(port.GetEquipment("summon")->id.str(), "summon");
  EXPECT_EQ(port.GetWornEquipment(EquipmentType::Weapons), sword);
  EXPECT_TRUE(port.HasCharacterInventory());
  EXPECT_EQ(port.GetContainerItems(ILocalPlayer::ItemContainer::Equipped).size(), 2u);
  inventory->balances[CurrencyID::Gold] = 40;
  inventory->balances[CurrencyID::Diamond] = 7;
  EXPECT_EQ(port.GetCurrency(CurrencyID::Gold), 40);
  EXPECT_EQ(port.GetCurrency(CurrencyID::Diamond), 7);
  EXPECT_EQ(port.GetCurrency(CurrencyID::Shard), 0) << "a counter the inventory does not hold";

  const auto ids = [](const std::vector<EquipmentPtr>& items) {
    std::vector<std::string> out;
    for (const auto& e : items) out.push_back(e->id.str());
    return out;
  };
  // Both lists are the session's own character's, whichever object is asked.
  EXPECT_TRUE(PlayerBehavior::GetCraftEquipments().empty());
  // These functions are static and find the player through the session, so the list above is empty
  // while no session is bound, although the containers are already filled.
  OwnSession session;
  session.player = player;
  // Craft items come from the worn gear first and then from the inventory, and the untradable ones
  // are included.
  EXPECT_EQ(ids(PlayerBehavior::GetCraftEquipments()), (std::vector<std::string>{"sword", "traded", "sword2"}));
  // The store list leaves out the worn sword and also the carried tradable one, while "sword2", of
  // the same type but untradable, is in it. The item without a known card is in neither list.
  EXPECT_EQ(ids(PlayerBehavior::GetClanStoreInventoryEquipments()), (std::vector<std::string>{"summon", "sword2"}));
}

// Gold set or added directly changes the inventory's balance: 40 + 5 = 45, then replaced by 12.
// Costs go to the hub instead, and the expected record holds just those, so the two gold calls
// must not reach the hub as credits.
TEST_F(BagQuestions, ServerCreditsGoThroughTheInventoryAndTheHub) {
  inventory->balances[CurrencyID::Gold] = 40;
  player->AddGold(5);
  EXPECT_EQ(player->GetGold(), 45);
  player->SetGold(12);
  EXPECT_EQ(player->GetGold(), 12);
  player->AddCost(CurrencyData(5, CurrencyID::Diamond));
  // The zero amount of Shard leaves no record, while the entries around it arrive in the order
  // given.
  player->AddCosts(
      {CurrencyData(2, CurrencyID::Gold), CurrencyData(0, CurrencyID::Shard), CurrencyData(1, CurrencyID::RexFang)});
  EXPECT_EQ(hub_.calls,
            (std::vector<std::string>{"add alice 5 2 board", "add alice 2 1 board", "add alice 1 34 board"}));

  // A player without connection is told nothing.
  hub_.calls.clear();
  // The record is cleared first, so even a notice addressed to "nobody" would be noticed here.
  player->AddArenaCoin(3);
  EXPECT_TRUE(hub_.calls.empty());
}

TEST_F(BagQuestions, WithoutContainersTheServerCountsTheStoredCharacter) {
  // A second player is needed because the fixture's own already has its containers, and those
  // would answer in place of the stored record.
  PlayerBehavior* stored = chartest::MakePlayer()->GetComponent<PlayerBehavior>();
  stored->characterType = BM::CharacterType::Player;
  stored->NetworkuserName(Str("bob"));
  stored->statData = std::make_shared<BM::StatData>();
  EXPECT_EQ(stored->InventoryCount(), 0);  // no record
  hub_.record = std::make_shared<BM::CharacterData>();
  for (const auto& e : Many("i", 8)) hub_.record->inventory.push_back(e);
  // A null entry is not counted: nine entries give a count of 8. That is also the capacity here,
  // so the bag is full.
  hub_.record->inventory.push_back(nullptr);
  for (const auto& e : Many("g", 3, EquipmentType::Ingredient)) hub_.record->ingredients.push_back(e);
  for (const auto& e : Many("w", 2)) hub_.record->equipments.push_back(e);
  EXPECT_EQ(stored->InventoryCount(), 8);
  EXPECT_EQ(stored->IngredientCount(), 3);
  EXPECT_EQ(stored->EquippedCount(), 2);
  EXPECT_EQ(stored->FinalInventorySlotCount(), 8);
  EXPECT_TRUE(stored->HasNoInventorySlot());
  EXPECT_FALSE(stored->HasNoIngredientSlot());
  // A container, when there is one, is the bag.
  stored->gameObject().AddComponent<FakeInventory>()->items = Many("i", 2);
  EXPECT_EQ(stored->InventoryCount(), 2);
  EXPECT_FALSE(stored->HasNoInventorySlot());
}

TEST_F(BagQuestions, MoneyQuestionsNeedAUser) {
  const CurrencyData nothing(0, CurrencyID::Gold);
  EXPECT_TRUE(player->HaveEnoughMoney(&nothing));
  // The hub in this fixture says yes to every amount, so the refusals below come from the player's
  // own check for a user name. An empty list has nothing to check and passes even without a name.
  player->NetworkuserName(Str(""));
  EXPECT_FALSE(player->HaveEnoughMoney(&nothing));
  EXPECT_FALSE(player->HaveEnoughMoneys({nothing}));
  EXPECT_TRUE(player->HaveEnoughMoneys({}));
}

// The arena-coin notice reaches the owner's connection with the inventory's balance.
class ArenaCoinLoopback : public chartest::PlayerLoopback {};

TEST_F(ArenaCoinLoopback, TheOwnerIsToldItsNewBalance) {
  std::vector<std::string> serverCalls = world_.server.In([&] {
    // The hub is created inside the server's context so that its binding applies there, and it
    // ends with the lambda. The calls are therefore returned by value.
    BagHub hub;
    server_->gameObject().AddComponent<FakeInventory>()->balances[CurrencyID::ArenaCoin] = 12;
    server_->AddArenaCoin(5);
    return hub.calls;
  });
  // The fields are the balance 12, the amount 5 and the currency id 5. The balance is reported as
  // the inventory holds it, not as 12 + 5 = 17.
  EXPECT_EQ(serverCalls, (std::vector<std::string>{"received owner 12 5 5"}));
  std::vector<std::string> clientCalls = world_.a.In([&] {
    BagHub hub;
    client_->AddArenaCoin(5);  // only the server sends it
    return hub.calls;
  });
  EXPECT_TRUE(clientCalls.empty());
}

}  // namespace player_bag_questions_test
