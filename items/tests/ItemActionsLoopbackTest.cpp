// The item commands against a real server (the data hub on a file store) and client over the
// loopback transport: the sender's own items are sold, locked, unlocked with the wallet PIN,
// upgraded for gold, taken off and crafted; every refused command leaves every item and balance
// as it was; the wallet PIN's lockout counts through the player object's check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "automation/AutoSellMergeRules.h"
#include "characters/CharacterMap.h"
#include "characters/PlayerCallRegistry.h"
#include "core/utils/EnumNames.h"
#include "data/ports/INoticeManager.h"
#include "data/ports/IVikingVillageManager.h"
#include "data/records/CharacterData.h"
#include "data/records/HistoryReward.h"
#include "data/records/MapRecords.h"
#include "data/records/WalletData.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullNoticeManager.h"
#include "data/testing/NullVikingVillageManager.h"
#include "events/testing/NullUIManager.h"
#include "items/actions/ItemCommands.h"
#include "items/actions/ItemCraft.h"
#include "items/actions/TrapPlacement.h"
#include "items/actions/VikingSummon.h"
#include "items/containers/CharacterInventory.h"
#include "items/ports/ITrapPlacementRules.h"
#include "items/testing/NullTrapPlacementRules.h"
#include "items/ui/CraftView.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemView.h"
#include "items/ui/MergeIngredientView.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/EconomyTestSupport.h"
#include "server/tests/LoginTestWorld.h"
#include "session/PinView.h"
#include "session/WalletPinLockout.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/testing/NullWorldPlacementController.h"
#include "world/ports/IMobManager.h"
#include "world/testing/NullMobManager.h"
#include "world/tests/WorldTestSupport.h"

namespace item_actions_loopback_test {

using namespace login_test;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::RareType;
using itemstest::EquipmentPtr;

// The login name is "ann" and the server keeps her under "ann_s1". Records, wallet and log lines
// use this longer form, while the character name and an item's madeBy use plain "ann".
constexpr const char* kAccount = "ann_s1";
constexpr const char* kSalt = "Qx7!mR4t";
// The numbers also show up as text in later expectations: the trap summon placed as "trap:500" and
// the made trap "500@3,4" both come from kTrapCard, so a change here must be followed there.
constexpr int32_t kSwordCard = 10, kPotionCard = 11, kHerbCard = 12, kHelmetCard = 13, kSiegeSummonCard = 20,
                  kTrapSummonCard = 21, kTrapCard = 500;

// One reply of the server to a craft request. A failure carries no id and no ingredient lists, so
// it is told apart by its flag alone.
struct Crafted {
  std::string id;
  std::vector<std::string> success, fail;
  bool failed = false;
};
// Held at namespace scope because the reply handlers below are free functions with no fixture to
// write to. The fixture's constructor empties it, so that one test does not count another's
// replies.
std::vector<Crafted> crafts;
// Stands in for the client's own success handler once the fixture has registered it, and copies
// the platform strings into standard ones so that they compare directly with literals.
void OnCraftSuccess(PlayerBehavior&, platform::RemoteClient*, platform::Str id, platform::List<platform::Str> success,
                    platform::List<platform::Str> fail) {
  crafts.push_back({id.str(), {success.begin(), success.end()}, {fail.begin(), fail.end()}, false});
}
void OnCraftFail(PlayerBehavior&, platform::RemoteClient*) { crafts.push_back({"", {}, {}, true}); }

// Builds an item for a stored record. Held() prints the state as a number: Inventory shows as 1,
// Character as 2 and Ingredient as 3, which is how entries such as "helmet@2/L0" are to be read.
EquipmentPtr Stored(const std::string& id, int32_t card, EquipmentType type, EquipmentState state,
                    RareType rarity = RareType::Common, int32_t level = 0, bool locked = false) {
  EquipmentPtr e = itemstest::Item(id, card, type, state);
  e->rareType = rarity;
  e->level = level;
  e->isLock = locked;
  return e;
}

// Everything a command could change: each item (where, level, lock) and each balance.
struct Holdings {
  // One entry per item in the form id@state/Llevel, with "/locked" added when the lock is on. The
  // Rare sword after locking reads "sword@1/L0/locked". The rarity is not part of the entry.
  std::vector<std::string> items;
  int32_t gold = 0, diamond = 0, shard = 0, token = 0;
  // Compares the item list and the four balances member by member. The list comparison depends on
  // order, which is why Held() sorts it first.
  bool operator==(const Holdings&) const = default;
};
// Lets a failed EXPECT_EQ on two Holdings print the items and balances as text, so the changed
// entry can be read from the test output.
std::ostream& operator<<(std::ostream& out, const Holdings& h) {
  for (const auto& i : h.items) out << i << " ";
  return out << "gold " << h.gold << " diamond " << h.diamond << " shard " << h.shard << " token " << h.token;
}

class ItemActionsLoopback : public ::testing::Test {
 protected:
  // Builds the whole scene: a running server with two stored characters, one logged-in client and
  // a card catalogue on each side. The order matters, since the records have to exist before the
  // login loads them and the client's catalogue has to come after it.
  ItemActionsLoopback() {
    crafts.clear();
    // Code that touches the server's or the client's objects runs through LogicWorld::In, which
    // enters that side's context and hands back what the lambda returns. The two sides live in one
    // process but are kept apart this way.
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      // A single iteration keeps the PIN hashing cheap, as these tests hash a PIN many times over.
      world.hub->walletPassCodeIterations = 1;
    });
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      // Created inside the server's context and given up there again in the destructor.
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      // The prices feed the expected balances: the potion at 80 sells for 40, and crafting with
      // the sword card at 100 costs 500.
      AddCard(kSwordCard, EquipmentType::Weapons, 100, true);
      AddCard(kPotionCard, EquipmentType::Item, 80, false);
      AddCard(kHerbCard, EquipmentType::Ingredient, 10, false);
      AddCard(kHelmetCard, EquipmentType::Helmet, 40, false);
      AddSummonCards(*cards);
      auto record = server_test::AddCharacter(*world.hub, kAccount, 4);
      record->characterName = "ann";
      // Each item has a part to play: the sword is locked and upgraded, the potion sold, the ring
      // is locked from the start for the refusals, and "forged" has the level that makes its craft
      // certain. The two summons serve the land and trap tests.
      record->inventory = {
          Stored("sword", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory, RareType::Rare),
          Stored("potion", kPotionCard, EquipmentType::Item, EquipmentState::Inventory),
          Stored("ring", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory, RareType::Common, 0, true),
          Stored("forged", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory, RareType::Common, 25),
          Stored("siege", kSiegeSummonCard, EquipmentType::Summon, EquipmentState::Inventory),
          Stored("trap", kTrapSummonCard, EquipmentType::Summon, EquipmentState::Inventory)};
      record->equipments = {Stored("helmet", kHelmetCard, EquipmentType::Helmet, EquipmentState::Character)};
      // Two ingredients of one card, since a merge needs at least two. Crafting spends the herb
      // and leaves the moss.
      record->ingredients = {Stored("herb", kHerbCard, EquipmentType::Ingredient, EquipmentState::Ingredient),
                             Stored("moss", kHerbCard, EquipmentType::Ingredient, EquipmentState::Ingredient)};
      record->gold = 1000;
      auto bob = server_test::AddCharacter(*world.hub, "bob_s1", 4);
      // Bob never logs in. His sword exists so that a command naming it can be refused, and Held()
      // lists it to show that it stayed with him.
      bob->inventory = {Stored("bobs", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory)};
      wallet = std::make_shared<BM::WalletData>();
      wallet->userName = kAccount;
      wallet->token = 50;
      // The hub and the fixture share this wallet object, so a test can fill it directly and
      // Held() can read the token balance from it.
      world.hub->walletDatas[kAccount] = wallet;
    });
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, kAccount));
    // Requests carry the API token, and Send() reads a token of 0 as "use the player's own". The
    // fixture therefore waits until the client has been given one that is not 0.
    EXPECT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*c->context, [&] { return LoginWorld::LocalPlayer(*c)->GetApiToken() != 0; }); }));
    // After the login, whose data registry would take the catalogue's place.
    LogicWorld::In(*c->context, [&] {
      clientCards = std::make_unique<records_test::InMemoryCardCatalog>();
      AddSummonCards(*clientCards);
    });
    // The item calls get their real handlers, while the two craft replies go to the recorders
    // above. The window tests call ItemCraft::ServeCraftReplies later, so that the replies reach
    // the windows instead.
    ItemCommands::ServeItemCalls();
    PlayerCallRegistry::Serve("TargetCraftSuccess", &OnCraftSuccess);
    PlayerCallRegistry::Serve("TargetCraftFail", &OnCraftFail);
    // Finds the server's own player object for the client. A connection may have no identity yet
    // and is passed over. With one client the first match is ann, and without a match the result
    // is null, which most tests assert against before they use it.
    server = LogicWorld::In(*world.server, []() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (connection->identity()) return connection->identity()->GetComponent<PlayerBehavior>();
      return nullptr;
    });
  }
  // Runs while the world is still alive, because members are destroyed after the destructor's
  // body. Left to the members' own destruction, the catalogues would go outside the contexts they
  // were made in.
  ~ItemActionsLoopback() override {
    LogicWorld::In(*world.server, [&] { cards.reset(); });
    LogicWorld::In(*c->context, [&] { clientCards.reset(); });
  }

  // Used for both catalogues, so that client and server agree on what a summon makes. The siege
  // summon leads to the unit logged as card 3652 and the trap summon to card 500.
  static void AddSummonCards(records_test::InMemoryCardCatalog& catalog) {
    catalog.Add(itemstest::CardOf(kSiegeSummonCard, EquipmentType::Summon, {1, TrapPlacement::SiegeUnitCardB}));
    catalog.Add(itemstest::CardOf(kTrapSummonCard, EquipmentType::Summon, {kSwordCard, kTrapCard}));
    auto trap = itemstest::CardOf(kTrapCard, EquipmentType::Trap);
    // The name is part of the placement: TrapRules::CanSpawnTrap accepts just "SpikeTrap", and the
    // audit entry of a placed trap prints it.
    trap->SetName(0, "SpikeTrap");
    catalog.Add(trap);
  }

  // The upgradable flag also decides whether the card can be crafted. The upgrade price is set on
  // cards that cannot be upgraded too, so the refused helmet upgrade does not come from a missing
  // price.
  void AddCard(int32_t id, EquipmentType type, int32_t goldCost, bool upgradable) {
    auto card = itemstest::CardOf(id, type);
    card->cost.push_back(std::make_shared<BM::CurrencyData>(goldCost, BM::CurrencyID::Gold));
    card->canUpgrade = upgradable;
    card->craftable = upgradable;
    card->upgradeCost.push_back(std::make_shared<BM::CurrencyData>(10, BM::CurrencyID::Gold));
    cards->Add(card);
  }
  // Runs f in the client's context and returns its result, so a test can read a value straight out
  // of the client.
  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*c->context, f);
  }
  // Sends from the client with its request token (or the one given) and lets the server answer.
  void Send(const std::function<void(PlayerBehavior&, int32_t)>& request, int32_t token = 0) {
    // The token is read at the moment of sending. A test passes a token of its own when the server
    // is meant to refuse it, as with 987654 in the refusal table.
    InClient([&] {
      PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
      request(*local, token ? token : local->GetApiToken());
    });
    // Twenty frames carry the request to the server and its answer back, so the caller can check
    // both sides at once. They also count as game time, which matters to the flood test.
    world.Tick(20);
  }
  // Stores the PIN in the form a client would send it. The stored hash is then made from that
  // digest, so the plain digits are not what a check compares.
  void SetPin(const std::string& pin) {
    LogicWorld::In(*world.server,
                   [&] { world.hub->SetWalletPassCodeLater(kAccount, world.hub->GenWalletPassCode(pin), {}); });
    world.Tick(2);  // the PIN's hash is made off the frame
  }
  // Computed with the server's salt and iteration count. A request has to carry this form of the
  // PIN to match the stored one.
  std::string Digest(const std::string& pin) {
    return LogicWorld::In(*world.server, [&] { return world.hub->GenWalletPassCode(pin); });
  }
  // Takes a snapshot from the hub's stored records and not from the player object, so a command
  // shows here once it has reached the record. Items from the bag, the worn set and the
  // ingredients go into one list.
  Holdings Held() {
    return LogicWorld::In(*world.server, [&] {
      Holdings h;
      const auto record = world.hub->GetCharacterData(kAccount);
      for (const auto* list : {&record->inventory, &record->equipments, &record->ingredients})
        for (const auto& e : *list)
          if (e)
            h.items.push_back(e->id.str() + "@" + std::to_string(static_cast<int>(e->state)) + "/L" +
                              std::to_string(e->level) + (e->isLock ? "/locked" : ""));
      // Bob's items carry a prefix so that one which moved to ann would change the snapshot even
      // though the id is the same.
      for (const auto& e : world.hub->GetCharacterData("bob_s1")->inventory) h.items.push_back("bob:" + e->id.str());
      // Taking an item off and wearing it again may change its place in a list. Sorting leaves
      // what is held as the thing compared, not the order.
      std::sort(h.items.begin(), h.items.end());
      h.gold = record->gold, h.diamond = record->diamond, h.shard = record->shard, h.token = wallet->token;
      return h;
    });
  }
  // The item as the client's containers hold it; null when none does.
  EquipmentPtr ClientItem(const std::string& id) {
    // Asks each item container on the local player and takes the first match, so the caller need
    // not know whether the item is worn, in the bag or among the ingredients.
    return InClient([&]() -> EquipmentPtr {
      for (const ICharacterItems* items : LoginWorld::LocalPlayer(*c)->gameObject().GetComponents<ICharacterItems>())
        if (auto e = items->FindEquipment(id)) return e;
      return nullptr;
    });
  }
  // Matches the whole entry, with state, level and lock. A negative check therefore means that
  // this exact entry is gone: "sword@1/L0" is also absent once the sword is locked or has gained a
  // level.
  bool Has(const Holdings& h, const std::string& entry) {
    return std::find(h.items.begin(), h.items.end(), entry) != h.items.end();
  }

  // Declared before the world, so it is made first and destroyed last and captures what is logged
  // from the world's start to its end.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
  PlayerBehavior* server = nullptr;
  std::unique_ptr<records_test::InMemoryCardCatalog> cards, clientCards;
  std::shared_ptr<BM::WalletData> wallet;
};

TEST_F(ItemActionsLoopback, SellLockUnlockUpgradeUnequipAndCraftChangeTheSendersOwnItems) {
  ASSERT_TRUE(server);
  // Unlocking is checked against this PIN. It is set first, as the hash needs a few frames before
  // it is stored.
  SetPin("1234");
  // Sold at half its card's cost.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellItem(p, "potion", t); });
  Holdings h = Held();
  EXPECT_FALSE(Has(h, "potion@1/L0"));
  // The potion's card costs 80, half of that is 40, and ann began with 1000.
  EXPECT_EQ(h.gold, 1040);
  EXPECT_FALSE(ClientItem("potion"));

  // Locked, then unlocked only with the PIN.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestLockItem(p, "sword", t); });
  EXPECT_TRUE(Has(Held(), "sword@1/L0/locked"));
  EXPECT_TRUE(ClientItem("sword")->isLock);
  // Kept for the whole test: it goes out with the unlock request here and is searched for in the
  // log at the end.
  const std::string pin = Digest("1234");
  Send([&](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUnLockItem(p, "sword", t, pin); });
  EXPECT_TRUE(Has(Held(), "sword@1/L0"));
  EXPECT_FALSE(ClientItem("sword")->isLock);

  // Two levels of a Rare sword: 10 x (1 + 1) each.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUpgradeItem(p, "sword", t); });
  // The level given is the one to reach, not a number of steps. From level 1 the target 2 is one
  // more step of 20 gold, which makes 40 for both requests.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUpgradeItemToLevel(p, "sword", 2, t); });
  h = Held();
  EXPECT_TRUE(Has(h, "sword@1/L2"));
  EXPECT_EQ(h.gold, 1040 - 40);
  EXPECT_EQ(ClientItem("sword")->level, 2);
  // To the cap (9): seven more levels, paid at once.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUpgradeMaxItem(p, "sword", t); });
  h = Held();
  EXPECT_TRUE(Has(h, "sword@1/L9"));
  EXPECT_EQ(h.gold, 1000 - 7 * 20);

  // Taken off into the bag.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUnEquipItem(p, "helmet", t); });
  EXPECT_TRUE(Has(Held(), "helmet@1/L0"));
  EXPECT_EQ(ClientItem("helmet")->state, EquipmentState::Inventory);

  // Worn again: it leaves the bag.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "helmet", t, ""); });
  EXPECT_TRUE(Has(Held(), "helmet@2/L0"));

  // A level 25 Common item crafts at a chance of 100: the reply names the new item, which the
  // client then holds in the old one's place; the herb is spent; 100 x 5 gold paid.
  const int32_t goldBefore = Held().gold;
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestCraftItem(p, "forged", {"herb"}, t); });
  // Asserted, because the lines below index the first reply and would read past the end without
  // it.
  ASSERT_EQ(crafts.size(), 1u);
  ASSERT_FALSE(crafts[0].failed);
  EXPECT_EQ(crafts[0].success, (std::vector<std::string>{"herb"}));
  EXPECT_TRUE(crafts[0].fail.empty());
  h = Held();
  // The craft replaces the item instead of changing it: the id is new, the level 25 is kept and
  // the old id disappears from the record.
  EXPECT_TRUE(Has(h, crafts[0].id + "@1/L25"));
  EXPECT_FALSE(Has(h, "forged@1/L25"));
  EXPECT_FALSE(Has(h, "herb@3/L0"));
  EXPECT_EQ(h.gold, goldBefore - 500);
  ASSERT_TRUE(ClientItem(crafts[0].id));
  // The maker is the character name, not the account name.
  EXPECT_EQ(ClientItem(crafts[0].id)->madeBy.str(), "ann");
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(kAccount)->craftNumber; }), 1);
  EXPECT_FALSE(log.Contains(pin)) << "no pass code reaches a log line";
}

// The bag window and the item window of the client, found by the containers through a registry
// of their own; the PIN window is the session's.
class ItemWindowsRegistry : public NullUIManager {
 public:
  // The windows the lookup can find. The pointers are not owned, so the list has to be emptied or
  // left unused once the windows are gone.
  std::vector<platform::Component*> views;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }

 protected:
  // Tries the caller's cast on each listed window and returns the first that fits. The type index
  // and the name are ignored, so with two windows of one type the earlier in the list is found.
  void* FindViewAs(std::type_index, Cast as, std::string_view) override {
    for (platform::Component* view : views)
      if (void* found = as(*view)) return found;
    return nullptr;
  }
};

// What the client's windows ask of a data hub: the digest of a PIN, as the server makes it, and
// the tuning values.
class PinDigestHub : public BM::NullDataHub {
 public:
  // Has to be set before a PIN is submitted, since calling an empty std::function throws.
  std::function<std::string(std::string_view)> digest;
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  std::string GenWalletPassCode(std::string_view passCode) override { return digest(passCode); }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
};

TEST_F(ItemActionsLoopback, TheItemWindowSellsLocksAndUnlocksThroughThePinWindowAndTheBagFollows) {
  ASSERT_TRUE(server);
  SetPin("1234");
  ItemWindowsRegistry registry;
  PinDigestHub digests;
  // Borrows the server's digest, so the code the PIN window makes on the client is the one the
  // server expects.
  digests.digest = [&](std::string_view pin) { return Digest(std::string(pin)); };
  InventoryView* bag = nullptr;
  ItemView* window = nullptr;
  PinView* pin = nullptr;
  // Optional, so that the binding can be made and dropped inside the client's context while the
  // variable itself outlives both blocks.
  std::optional<platform::ServiceBinding<IUIManager>> bound;
  InClient([&] {
    // The window sells only items whose card the client knows.
    clientCards->Add(itemstest::CardOf(kPotionCard, EquipmentType::Item));
    clientCards->Add(itemstest::CardOf(kSwordCard, EquipmentType::Weapons));
    bound.emplace(&registry);
    platform::GameObject* root = platform::GameObject::Create("Windows");
    bag = platform::GameObject::Create("Inventory", root)->AddComponent<InventoryView>();
    // Two rows of eight make sixteen cells, enough for the six items of the bag. Each cell has a
    // second one beside it in ItemUIsTween, added in the same loop so that both lists have the
    // same length.
    for (int r = 0; r < 2; ++r) {
      platform::GameObject* rowObject = platform::GameObject::Create("Row", &bag->gameObject());
      auto* row = rowObject->AddComponent<InventorySlotUI>();
      for (int i = 0; i < 8; ++i) {
        row->ItemUIs.emplace_back(platform::GameObject::Create("Cell", rowObject)->AddComponent<ItemUI>());
        row->ItemUIsTween.emplace_back(platform::GameObject::Create("Copy", rowObject)->AddComponent<ItemUI>());
      }
      bag->slots.emplace_back(row);
    }
    window = platform::GameObject::Create("Item", root)->AddComponent<ItemView>();
    pin = platform::GameObject::Create("Pin", root)->AddComponent<PinView>();
    window->pinWindow = pin;
    // The PIN window is missing here on purpose of the setup: the item window holds it directly
    // through pinWindow.
    registry.views = {bag, window};
    bag->ReloadSlot();
  });
  // Tells what the bag window shows for an id: 0 when no cell has it, 1 when it is shown unlocked
  // and 2 when it is shown locked.
  auto bagShows = [&](const std::string& id) {
    return InClient([&] {
      for (ItemUI* cell : bag->GetAllItemUI())
        if (!cell->Empty() && cell->Cache->id.str() == id) return cell->Cache->isLock ? 2 : 1;
      return 0;
    });
  };
  // Confirms that the window was filled to begin with, as an empty bag would make the later check
  // for a sold potion pass without a sale.
  ASSERT_EQ(bagShows("potion"), 1);
  ASSERT_EQ(bagShows("sword"), 1);

  // Sold from the window: gone on the server and from the bag.
  InClient([&] { window->TrySell("potion"); });
  world.Tick(20);
  EXPECT_FALSE(Has(Held(), "potion@1/L0"));
  EXPECT_EQ(bagShows("potion"), 0);

  // A sale the server refuses (the client's copy claims the locked ring is free) changes nothing.
  const Holdings before = Held();
  InClient([&] {
    // Changes the client's copy and leaves the server's record locked. The window then lets the
    // sale through, and the refusal is the server's.
    LoginWorld::LocalPlayer(*c)->GetEquipment("ring")->isLock = false;
    window->TrySell("ring");
  });
  world.Tick(20);
  EXPECT_EQ(Held(), before);
  // Compared with 0 and not with a lock state, because the lock flag of the client's copy was
  // altered by hand just above.
  EXPECT_NE(bagShows("ring"), 0);

  // Locked: the icon at once, then the server's record and the bag.
  InClient([&] {
    window->LoadData(LoginWorld::LocalPlayer(*c)->GetEquipment("sword"));
    window->OnClickLockItem();
    // Checked before a frame has run, so the icon cannot be waiting for the server's answer.
    EXPECT_TRUE(window->LockIconShowsLocked());
  });
  world.Tick(20);
  EXPECT_TRUE(Has(Held(), "sword@1/L0/locked"));
  EXPECT_EQ(bagShows("sword"), 2);

  // Unlocked through the PIN window: the request waits for the PIN and carries the code it made.
  InClient([&] {
    // Tells the client that the account has a PIN, and the next line drops the remembered code.
    // With no code at hand the window has to ask for one before it can send.
    ClientManager::Instance()->isHaveDataWalletPassCode = true;
    ClientManager::Instance()->walletPassCode.clear();
    // Loaded again because the window should work from the item as it is now, locked, so that the
    // same button means unlock.
    window->LoadData(LoginWorld::LocalPlayer(*c)->GetEquipment("sword"));
    window->OnClickLockItem();
  });
  world.Tick(20);
  EXPECT_TRUE(Has(Held(), "sword@1/L0/locked")) << "nothing goes out before the PIN";
  InClient([&] {
    // Bound for this block alone: the PIN window needs a data hub to turn the digits into a code
    // at the moment of submitting.
    platform::ServiceBinding<BM::IDataHub> hub(&digests);
    pin->OnChangeInputOTP("1234");
    pin->OnClickSubmitButton();
  });
  world.Tick(20);
  EXPECT_TRUE(Has(Held(), "sword@1/L0"));
  EXPECT_EQ(bagShows("sword"), 1);
  EXPECT_FALSE(log.Contains(Digest("1234"))) << "no pass code reaches a log line";

  // Holding the upgrade of an item upgraded for gold goes to the maximum without a confirmation.
  InClient([&] {
    // The server's sword card can be upgraded from the start, but the client's copy was added
    // without the flag or a price. The window decides from the client's card, so both are added
    // here.
    clientCards->GetCard(kSwordCard)->canUpgrade = true;
    clientCards->GetCard(kSwordCard)
        ->upgradeCost.push_back(std::make_shared<BM::CurrencyData>(10, BM::CurrencyID::Gold));
    platform::ServiceBinding<BM::IDataHub> hub(&digests);
    window->LoadData(LoginWorld::LocalPlayer(*c)->GetEquipment("sword"));
    window->OnHold();
  });
  world.Tick(20);
  // Nine levels in one hold, from 0 to the cap of a Rare item.
  EXPECT_TRUE(Has(Held(), "sword@1/L9"));
  InClient([&] {
    // The registry and the bound service are locals of this test, so the windows' list and the
    // binding are let go in the client's context before they end.
    registry.views.clear();
    bound.reset();
  });
}

TEST_F(ItemActionsLoopback, TheVaultsProtectedListsReachTheClientsWalletRecord) {
  LogicWorld::In(*world.server, [&] {
    // Only the wallet side is filled on the server. The character side stays empty, which the
    // client must learn as well.
    wallet->protectedWalletItems = {Stored("vaulted", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory)};
  });
  InClient([&] {
    // The client begins with an outdated entry on the side the server will report as empty. If
    // empty lists were skipped when the reply is applied, "stale" would survive.
    c->session->myWalletData = std::make_shared<BM::WalletData>();
    c->session->myWalletData->protectedCharacterItems = {
        Stored("stale", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory)};
  });
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestGetProtectedItems(p, t); });
  InClient([&] {
    const auto& held = *c->session->myWalletData;
    ASSERT_EQ(held.protectedWalletItems.size(), 1u);
    EXPECT_EQ(held.protectedWalletItems[0]->id.str(), "vaulted");
    EXPECT_TRUE(held.protectedCharacterItems.empty()) << "an empty list empties its side";
  });
}

TEST_F(ItemActionsLoopback, LootAndMergeMessagesReachTheOwnersToastsHistoryAndPopUp) {
  ASSERT_TRUE(server);
  // The local settings may already hold entries, so the checks below count from this number
  // instead of from zero.
  const std::size_t historyBefore = InClient([&] { return c->session->localSettings.GetHistoryRewards().size(); });
  // Tile loot's message, through the player object's port as the world sends it; then a fight lost
  // to bob, whose snapshot the history keeps.
  LogicWorld::In(*world.server, [&] {
    IPlayerBehavior& port = *server;
    // One currency and one item in a single message give two toasts and two history entries: 7
    // gold, then the Epic sword.
    port.RpcLoot({{7, BM::CurrencyID::Gold}},
                 {Stored("found", kSwordCard, EquipmentType::Weapons, EquipmentState::Inventory, RareType::Epic)});
    auto bob = std::make_shared<BM::CharacterHistoryContext>();
    bob->characterName = "bob";
    // The third message part names the opponent. With 30 gold and no items it adds one toast and
    // one history entry, marked as lost.
    server->RpcCombatLoot(server->connectionToClient(), {{30, BM::CurrencyID::Gold}}, {}, bob,
                          BM::HistoryLogActionType::Lost);
    // Sent by signature and not through a method of the player object. The first call reports a
    // failed merge and the second a successful one, so that the pop-up list shows which of them
    // got through.
    server->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcMergeIngredient"), false,
                        platform::Str("never"));
    server->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcMergeIngredient"), true,
                        platform::Str("merged"));
  });
  world.Tick(10);
  InClient([&] {
    const auto& toasts = c->notices->richToasts;
    // Two from the tile loot and one from the lost fight. The asserted count keeps the indexing
    // below within the list.
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[0].NotifyType, BM::NotifyType::AddCurrency);
    EXPECT_EQ(toasts[0].IntParam, 7);
    EXPECT_EQ(toasts[0].ActionType, BM::HistoryLogActionType::Add);
    EXPECT_EQ(toasts[1].NotifyType, BM::NotifyType::AddItem);
    EXPECT_EQ(toasts[1].IntParam, kSwordCard);
    EXPECT_EQ(toasts[1].RareType, RareType::Epic);
    EXPECT_EQ(toasts[2].ActionType, BM::HistoryLogActionType::Lost);

    const auto& history = c->session->localSettings.GetHistoryRewards();
    ASSERT_EQ(history.size(), historyBefore + 3);
    EXPECT_FALSE(history[historyBefore]->characterContext) << "tile loot names no other player";
    // Asserted and not just expected, because the next line reads the name through this pointer.
    ASSERT_TRUE(history[historyBefore + 2]->characterContext);
    EXPECT_EQ(history[historyBefore + 2]->characterContext->characterName.str(), "bob");

    EXPECT_EQ(c->notices->mergeFollowUps, std::vector<std::string>{"merged"}) << "a failed merge shows nothing";
  });
}

TEST_F(ItemActionsLoopback, ARefusedCommandLeavesEveryItemAndBalanceAsItWas) {
  ASSERT_TRUE(server);
  SetPin("1234");
  const std::string wrongPin = Digest("9999");
  // A token of 0 stands for the sender's valid one, so a case names a token just when the token
  // itself is the reason for the refusal.
  struct Case {
    const char* name;
    std::function<void(PlayerBehavior&, int32_t)> request;
    int32_t token = 0;
  };
  // The cases run one after another in the same world and are held against one snapshot. A command
  // that does change something makes the cases after it fail too, so the first failure is the one
  // to look at. The two PIN cases stay below the five failures that lock the account.
  const Case cases[] = {
      {"another player's item", [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellItem(p, "bobs", t); }},
      {"an unknown id", [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellItem(p, "nothing", t); }},
      {"a worn item sold", [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellItem(p, "helmet", t); }},
      {"a locked item sold", [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellItem(p, "ring", t); }},
      {"a locked item sold for shards",
       [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellShardItem(p, "ring", t); }},
      {"an ingredient named twice",
       [](PlayerBehavior& p, int32_t t) {
         // One herb offered as two. The entry is refused as a whole, so the herb is still there
         // afterwards and the 500 gold are not taken.
         ItemCommands::RequestCraftItem(p, "forged", {"herb", "herb"}, t);
       }},
      {"another player's ingredient",
       [](PlayerBehavior& p, int32_t t) {
         // The herb is ann's own and valid. One foreign id is enough to refuse the craft, and the
         // valid ingredient is not spent.
         ItemCommands::RequestCraftItem(p, "forged", {"herb", "bobs"}, t);
       }},
      {"a level past the cap",
       [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUpgradeItemToLevel(p, "sword", 10, t); }},
      {"a level below the item's",
       [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUpgradeItemToLevel(p, "sword", -5, t); }},
      {"an upgrade of a card that has none",
       [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUpgradeItem(p, "helmet", t); }},
      {"a bad request token", [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestSellItem(p, "potion", t); },
       987654},
      {"a wrong wallet PIN",
       [&](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUnLockItem(p, "ring", t, wrongPin); }},
      {"no wallet PIN", [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUnLockItem(p, "ring", t, ""); }},
      {"a potion that is no box",
       [](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "potion", t, ""); }},
  };
  // Taken after the PIN is set, so that the comparison covers nothing but the refused commands.
  const Holdings before = Held();
  for (const Case& k : cases) {
    Send(k.request, k.token);
    EXPECT_EQ(Held(), before) << k.name;
  }
  // Two of the cases are crafts, the doubled herb and the one with bob's item. The other refusals
  // send no craft reply.
  EXPECT_EQ(crafts.size(), 2u) << "each refused craft is answered by a failure";
  EXPECT_TRUE(std::all_of(crafts.begin(), crafts.end(), [](const Crafted& k) { return k.failed; }));
}

TEST_F(ItemActionsLoopback, AFloodOfItemUsesIsRefusedUntilTheAllowanceRefills) {
  constexpr const char* kTooOften = "CmdUseItem of ann_s1 refused: items are used too often";
  // Ten uses in one frame: the burst of eight is served, the two beyond it are refused.
  Send([](PlayerBehavior& p, int32_t t) {
    // The requests leave in the same frame, so no allowance can be refilled between them.
    for (int i = 0; i < 10; ++i) ItemCommands::RequestUseItem(p, i % 2 ? "helmet" : "sword", t, "");
  });
  EXPECT_EQ(log.Count(kTooOften), 2u);
  EXPECT_TRUE(Has(Held(), "sword@2/L0")) << "the burst's last use (the sword) was served";
  // Fifty frames (5/6 s of game time) after the flood refill three uses, not more.
  world.Tick(30);
  // Thirty frames here and the twenty that Send() ran after the flood make the fifty. Of these
  // five uses three are served and two refused, which brings the running count in the log from 2
  // to 4.
  Send([](PlayerBehavior& p, int32_t t) {
    for (int i = 0; i < 5; ++i) ItemCommands::RequestUseItem(p, "helmet", t, "");
  });
  EXPECT_EQ(log.Count(kTooOften), 4u);
}

// A white village's record at that centre.
std::shared_ptr<BM::VillageData> Village(const char* id, int32_t x, int32_t y, int32_t size = 1) {
  auto village = std::make_shared<BM::VillageData>();
  village->id = id;
  village->centerPosX = x;
  village->centerPosY = y;
  village->size = size;
  return village;
}

// The camp manager's answers, and the camps it was asked for ("site/clan/rarity").
class FakeCamps : public NullVikingVillageManager {
 public:
  bool TrySpawnVikingVillage(std::shared_ptr<VillageData> site, std::string_view clanId, RareType rareType) override {
    // Recorded before the answer is given, so a refused attempt leaves an entry as well. The camp
    // test counts on that.
    asked.push_back(site->id.str() + "/" + std::string(clanId) + "/" + KDR::EnumName(rareType));
    return accepts;
  }
  // At most one village is blocked at a time, the one whose id was put into the field.
  bool IsBlockedForSummon(std::string_view villageId) const override { return villageId == blocked; }
  platform::List<std::shared_ptr<VikingVillageData>> GetSceneData() const override { return {}; }
  void LoadScene(const SceneData&) override {}

  std::vector<std::string> asked;
  bool accepts = true;
  std::string blocked;
  // Registers the object as the server's camp manager for as long as it lives. It therefore has to
  // be created and destroyed in the server's context.
  platform::ServiceBinding<IVikingVillageManager> binding{this};
};

TEST_F(ItemActionsLoopback, AVikingMapRaisesACampOnTheNearestVillageForTheClanAndIsSpentOnlyThen) {
  ASSERT_TRUE(server);
  constexpr int32_t kVikingMap = CharacterInventory::kSummon4VikingId;
  // Null at first, which leaves the server without a camp manager of its own for the first
  // refusal.
  std::unique_ptr<FakeCamps> camps;
  LogicWorld::In(*world.server, [&] {
    cards->Add(itemstest::CardOf(kVikingMap, EquipmentType::Summon));
    const platform::Vector2Int centre{0, 0};
    const auto land = WorldManager::Instance()->GenerateNewLand(world_test::Land("CenterLand", centre, 4, 8, 8, 8, 4),
                                                                centre, false, 1);
    // The player stands at the origin. "near" is 3 away and within reach of a village of size 1,
    // while "far" at 30 is not, so one site is possible.
    land->AddWhiteVillage({3, 0}, Village("near", 3, 0));
    land->AddWhiteVillage({30, 0}, Village("far", 30, 0));
    server->transform().SetPosition({0, 0, 0});
    // In the stored record too: the client's character load may yet fill the bag from it.
    const auto map = Stored("map", kVikingMap, EquipmentType::Summon, EquipmentState::Inventory, RareType::Epic);
    world.hub->GetCharacterData(kAccount)->inventory.push_back(map);
    // A copy, so that the live container and the stored record do not share one object.
    server->GetItemContainer(ItemContainerKind::Inventory)->AddEquipment(std::make_shared<BM::Equipment>(*map));
  });
  // The client needs the card as well before it can send a use of the map.
  InClient([&] { clientCards->Add(itemstest::CardOf(kVikingMap, EquipmentType::Summon)); });
  world.Tick(10);
  const auto use = [&] { Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "map", t, ""); }); };

  // A step that changes the server and the log text expected from the next use of the map.
  struct Refusal {
    std::function<void()> arrange;
    const char* logged;
  };
  // The steps build on one another, so their order matters: no manager, then a manager but no
  // clan, then a clan that is not a player's, then a player clan with its village taken, and last
  // a free village that the manager turns down.
  const Refusal refusals[] = {
      {[] {}, "no viking camp can be raised on this server"},
      {[&] { camps = std::make_unique<FakeCamps>(); }, "a viking camp is raised for a player clan"},
      {[&] { server->NetworkclanId(platform::Str("Royal Force")); }, "a viking camp is raised for a player clan"},
      {[&] {
         server->NetworkclanId(platform::Str("wolves"));
         camps->blocked = "near";
       },
       "village near already has a viking camp"},
      {[&] {
         camps->blocked.clear();
         camps->accepts = false;
       },
       "village near takes no viking camp"},
  };
  for (const Refusal& refusal : refusals) {
    LogicWorld::In(*world.server, refusal.arrange);
    use();
    EXPECT_TRUE(log.Contains(refusal.logged)) << refusal.logged;
    EXPECT_TRUE(Has(Held(), "map@1/L0")) << "a refusal keeps the map: " << refusal.logged;
  }
  LogicWorld::In(*world.server, [&] { camps->accepts = true; });
  use();
  // Two entries out of six uses. The last refusal got as far as asking for the camp and so did the
  // success. The uses before them were stopped earlier, a blocked village included.
  EXPECT_EQ(camps->asked, (std::vector<std::string>{"near/wolves/Epic", "near/wolves/Epic"}))
      << "the map's rarity on the village within reach, for the sender's clan";
  EXPECT_FALSE(Has(Held(), "map@1/L0")) << "spent";
  EXPECT_FALSE(ClientItem("map"));
  // Ends the service binding in the context it was made in.
  LogicWorld::In(*world.server, [&] { camps.reset(); });
}

TEST(VikingSummonSite, TheNearestVillageWithinItsSizeAndReachIsTheSite) {
  // "b" stands before "a" so that the tie at the origin cannot be won by list order. The null
  // entry has to be skipped, and the village without an id lies nearest to the origin to show that
  // it is passed over.
  const std::vector<std::shared_ptr<BM::VillageData>> villages{Village("b", 5, 0), Village("a", -5, 0), nullptr,
                                                               Village("", 1, 0), Village("big", 0, 30, 25)};
  struct Case {
    platform::Vector2 at;
    const char* site;
  };
  // Village b at x 5 has size 1. From x 14 the distance is 9, its size plus a reach of 8, and it
  // is still the site; from 14.5 the distance is 9.5 and it is not. "big" has size 25, so a
  // distance of 10 is well within its range.
  const Case cases[] = {
      {{0, 0}, "a"},     // equally near: the smaller id
      {{4, 0}, "b"},     // the nearer one; a village without an id is never a site
      {{14, 0}, "b"},    // at its size plus the reach
      {{14.5f, 0}, ""},  // beyond it
      {{0, 20}, "big"},  // a large village reaches further
      {{0, -20}, ""},
  };
  for (const Case& c : cases) {
    // No site comes back as null, which the comparison turns into the empty text of the table.
    const auto site = VikingSummon::FindSite(villages, c.at);
    EXPECT_EQ(site ? site->id.str() : "", c.site) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ItemActionsLoopback, FiveWrongPinsLockTheNameAndOnlyALaterFailureCountsAfresh) {
  ASSERT_TRUE(server);
  // Collects the server's audit entries, so the test can show that the lock is reported once and
  // not with each failure.
  auto* audits = LogicWorld::In(*world.server, [] {
    return platform::GameObject::Create("Audits")->AddComponent<economy_test::AuditRecorder>();
  });
  // Each check answers off the frame; the frames run until it has.
  const auto answer = [&](bool verifyOnly, const std::string& hash) {
    // Stays empty until the callback runs, which tells "not answered yet" from "answered false".
    std::optional<bool> right;
    LogicWorld::In(*world.server, [&] {
      // The callback writes into a local of this call, so the frames below have to run until the
      // answer is in. Without an answer in 600 frames the expectation fails and the result counts
      // as false.
      const auto then = [&right](PlayerBehavior&, bool r) { right = r; };
      if (verifyOnly)
        ItemCommands::VerifyWalletPinHash(*server, hash, then);
      else
        ItemCommands::CheckWalletPassCode(*server, hash, then);
    });
    EXPECT_TRUE(world.TickUntil([&] { return right.has_value(); }, 600));
    return right.value_or(false);
  };
  const auto verify = [&](const std::string& hash) { return answer(true, hash); };
  const auto check = [&](const std::string& hash) { return answer(false, hash); };
  // The two entry points differ for an account without a PIN: the check lets the command go on,
  // while the verification asks whether the code is right and says no.
  EXPECT_TRUE(check("")) << "no wallet PIN: any code passes the check";
  EXPECT_TRUE(check("whatever"));
  EXPECT_FALSE(verify(Digest("1234"))) << "but no code verifies";

  SetPin("1234");
  const std::string right = Digest("1234"), wrong = Digest("4321");
  // Four failures spread over 300 s, each well inside the 900 s window, so they add up. The clock
  // stands at 400 s when the fifth comes.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(check(wrong));
    world.clock() = world.clock().AddSeconds(100);
  }
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return audits->Count(BM::LogAction::SuspiciousActivity); }), 0u);
  EXPECT_FALSE(check(wrong)) << "the fifth";
  // Counted by the start of the text, as the time that follows it varies.
  EXPECT_EQ(
      LogicWorld::In(*world.server,
                     [&] { return audits->Count(BM::LogAction::SuspiciousActivity, "Reason:WalletPinLocked|Time:"); }),
      1u);
  // 899 s after the lock the right code is still refused, and 2 s later, at 901, it passes. The
  // refused try in between has not made the lock longer.
  world.clock() = world.clock().AddSeconds(899);
  EXPECT_FALSE(check(right)) << "locked: the right code is refused";
  world.clock() = world.clock().AddSeconds(2);
  EXPECT_TRUE(check(right));

  // Four failures, then one after more than 900 s: it counts as the first, so four more do not lock.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(check(wrong));
  }
  // Eight failures in all follow, yet no five of them fall into one window. If the first four
  // still counted, the first failure after the pause would lock the account and the right code
  // below would be refused.
  world.clock() = world.clock().AddSeconds(901);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(check(wrong));
  }
  EXPECT_TRUE(check(right)) << "not locked";
  // Gives late log lines a few frames to appear before the search for both codes.
  world.Tick(10);
  EXPECT_FALSE(log.Contains(wrong));
  EXPECT_FALSE(log.Contains(right));
}

// ---- traps

// The placement controller of the client: starts when told to, and keeps what it is answered.
class PlacementController : public NullWorldPlacementController {
 public:
  void CancelForOpenedView(BaseView&) override {}
  void CleanupActivePlacement() override {}
  // True as soon as a start was asked for, even one that was answered with false.
  bool IsPlacing() const override { return !started.empty(); }
  bool IsBuildingPlacementController() const override { return true; }
  // Notes the request before it answers, in the form item:card, for example "trap:500".
  bool StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) override {
    started.push_back(std::string(equipmentId) + ":" + std::to_string(trapCardId));
    return starts;
  }
  void HandleUseTrapResponse(TrapPlacementResult result) override { results.push_back(result); }
  bool starts = true;
  std::vector<std::string> started;
  std::vector<TrapPlacementResult> results;
  // Makes this the client's placement controller while the object lives, so it has to be made and
  // released in the client's context.
  platform::ServiceBinding<IWorldPlacementController> binding{this};
};

// The trap rules of the server: every cell allowed within range 6 unless told otherwise.
class TrapRules : public NullTrapPlacementRules {
 public:
  // The audit entry of a placed trap ends in "PlacementRange:6", which comes from this value.
  float GetPlacementRange() const override { return 6; }
  // Compares squares and so needs no root, and the edge itself counts as inside. From the origin
  // the cell (3, 4) gives 25 against 36 and is allowed, while (40, 0) gives 1600 and is not.
  bool IsWithinPlacementRange(platform::Vector2 at, platform::Vector2Int cell, float range) const override {
    const float dx = static_cast<float>(cell.x) - at.x, dy = static_cast<float>(cell.y) - at.y;
    return dx * dx + dy * dy <= range * range;
  }
  bool IsAllowedZone(platform::Vector2Int) const override { return true; }
  bool IsBlockedByForeignVillage(platform::Vector2Int, std::string_view) const override { return false; }
  bool IsBlockedByVillageBuilding(platform::Vector2Int) const override { return false; }
  bool IsOccupiedByOwnerOrClan(platform::Vector2Int, std::string_view, std::string_view) override { return false; }
  bool CanSpawnTrap(std::string_view name) const override { return name == "SpikeTrap"; }
  bool SpawnTrap(PlayerBehavior&, const BM::Card& card, std::span<const BM::StatValue>,
                 platform::Vector2Int cell) override {
    // A failed spawn leaves no entry, so the list holds the traps that were made and not the
    // attempts.
    if (!spawns) return false;
    made.push_back(std::to_string(card.id) + "@" + std::to_string(cell.x) + "," + std::to_string(cell.y));
    return true;
  }
  bool spawns = true;
  std::vector<std::string> made;
  platform::ServiceBinding<ITrapPlacementRules> binding{this};
};

class TrapLoopback : public ItemActionsLoopback {
 protected:
  // Runs after the base fixture has logged the player in. The player gets full health and stands
  // at the origin, from which the trap tests measure their distances.
  TrapLoopback() {
    InClient([&] { controller = std::make_unique<PlacementController>(); });
    LogicWorld::In(*world.server, [&] {
      server->SetFullHealth();
      server->transform().SetPosition({0, 0, 0});
    });
  }
  // Runs before the base destructor, while both contexts still exist, and releases each service on
  // its own side.
  ~TrapLoopback() override {
    InClient([&] { controller.reset(); });
    LogicWorld::In(*world.server, [&] { rules.reset(); });
  }
  // Sets the land on the server. The frames bring it to the client, whose own land check would
  // otherwise still see the former one.
  void OnLand(BM::LandType land) {
    LogicWorld::In(*world.server, [&] { server->characterMap->landType = land; });
    world.Tick(10);
  }
  std::vector<std::string> Notices() {
    return InClient([&] { return c->notices->notices; });
  }
  // Searches the whole log since the start of the test, so a negative check speaks for everything
  // up to that point.
  bool Sent(const std::string& fragment) { return log.Contains(fragment); }

  std::unique_ptr<PlacementController> controller;
  // Stays null until a test creates it. That is how a server without trap rules is played.
  std::unique_ptr<TrapRules> rules;
};

TEST_F(TrapLoopback, ASummonOfTrapsOrSiegeUnitsIsNotUsedAwayFromTheCentreLand) {
  OnLand(BM::LandType::UndeadLand);
  // Notices shown earlier are left out of the comparison by their number.
  const std::size_t before = Notices().size();
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "siege", t, ""); });
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "trap", t, ""); });
  const std::vector<std::string> shown = Notices();
  // Compares the notices added since the count. The std::min keeps the start inside the list
  // should it be shorter than before, so the test fails with a plain mismatch instead of reading
  // out of range.
  EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(std::min(before, shown.size())),
                                     shown.end()),
            (std::vector<std::string>{"middle:d1539!", "middle:d1539!"}));
  EXPECT_FALSE(Sent("CmdUseItem of")) << "nothing was sent";
  EXPECT_TRUE(controller->started.empty());

  // On the centre land the siege summon goes to the server (which refuses a clanless sender), and
  // the trap summon starts the placement instead.
  OnLand(BM::LandType::CenterLand);
  // Being refused by the server is the proof here: the line in the log can come about just when
  // the client has let the request through.
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "siege", t, ""); });
  EXPECT_TRUE(Sent("CmdUseItem of ann_s1 refused: a siege unit is summoned for a player clan"));
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "trap", t, ""); });
  // The trap summon is not sent as a use at all. The controller is handed the item and the trap
  // card, and the request to the server follows once a cell has been chosen.
  EXPECT_EQ(controller->started, (std::vector<std::string>{"trap:500"}));
  EXPECT_FALSE(Sent("a trap summon is placed with CmdUseTrap"));

  // A placement that cannot start is told, and still sends nothing.
  controller->starts = false;
  Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "trap", t, ""); });
  EXPECT_EQ(Notices().back(), std::string("middle:") + TrapPlacement::CannotStartNotice);
  EXPECT_FALSE(Sent("a trap summon is placed with CmdUseTrap"));
}

// The server's mob manager, as a siege summon asks it: what it was asked to summon, and for whom.
class SummoningMobs : public NullMobManager {
 public:
  platform::Ref<MobBehavior> SpawnMonster(int32_t, platform::Vector2, bool, int32_t, RuntimeLandData&) override {
    return nullptr;
  }
  platform::Ref<MobBehavior> SpawnMonster(std::string_view, platform::Vector2, int32_t) override { return nullptr; }
  std::vector<platform::Ref<MobBehavior>> FreeMobs() const override { return {}; }
  // Records the unit, its owner and the level as one text. A refusal is returned before that, so a
  // failed summon leaves no entry.
  bool SpawnSummon(int32_t cardId, CharacterBehavior& summoner, int32_t level,
                   std::span<const BM::StatValue>) override {
    if (!spawns) return false;
    made.push_back(std::to_string(cardId) + " for " + summoner.userName.Value().str() + " at level " +
                   std::to_string(level));
    return true;
  }
  bool spawns = true;
  std::vector<std::string> made;
  // The server's mob manager for as long as the object lives, which the test ends in the server's
  // context.
  platform::ServiceBinding<IMobManager> binding{this};
};

TEST_F(TrapLoopback, ASiegeSummonRaisesItsUnitForAPlayerClanOnTheCentreLandAndIsSpentOnlyThen) {
  std::unique_ptr<SummoningMobs> mobs;
  const auto use = [&] { Send([](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseItem(p, "siege", t, ""); }); };
  struct Refusal {
    std::function<void()> arrange;
    const char* logged;
  };
  // Each step starts from the state the one before it left. The land goes back to the centre in
  // the last step, so that the failing spawn is the one thing left to refuse the summon.
  const Refusal refusals[] = {
      {[&] { server->NetworkclanId(platform::Str("wolves")); }, "no siege unit can be summoned on this server"},
      {[&] {
         mobs = std::make_unique<SummoningMobs>();
         server->NetworkclanId(platform::Str(""));
       },
       "a siege unit is summoned for a player clan"},
      {[&] { server->NetworkclanId(platform::Str("Royal Force")); }, "a siege unit is summoned for a player clan"},
      {[&] {
         server->NetworkclanId(platform::Str("wolves"));
         server->characterMap->landType = BM::LandType::UndeadLand;
       },
       "siege units are summoned on the centre land"},
      {[&] {
         server->characterMap->landType = BM::LandType::CenterLand;
         mobs->spawns = false;
       },
       "no siege unit of card 3652 could be made; the summon is given back"},
  };
  OnLand(BM::LandType::CenterLand);
  for (const Refusal& refusal : refusals) {
    LogicWorld::In(*world.server, refusal.arrange);
    // Straight to the server: the client's own land check would stop the one sent off the centre land.
    LogicWorld::In(*world.server, [&] {
      ItemCommands::UseItem(*server, platform::Str("siege"), server->GetApiToken(), platform::Str(""));
    });
    world.Tick(10);
    EXPECT_TRUE(Sent(refusal.logged)) << refusal.logged;
    // Holds for the last step too, where the summon is described as given back: the record has to
    // show it in the bag again afterwards.
    EXPECT_TRUE(Has(Held(), "siege@1/L0")) << "a refusal keeps the summon: " << refusal.logged;
  }
  // Four refusals come before a unit is asked for, and the fifth is turned down by the manager
  // itself.
  EXPECT_TRUE(mobs->made.empty());
  LogicWorld::In(*world.server, [&] { mobs->spawns = true; });
  use();
  EXPECT_EQ(mobs->made, std::vector<std::string>{"3652 for ann_s1 at level 0"})
      << "the card's siege unit, the sender's";
  EXPECT_FALSE(Has(Held(), "siege@1/L0")) << "spent";
  EXPECT_FALSE(ClientItem("siege"));
  LogicWorld::In(*world.server, [&] { mobs.reset(); });
}

TEST_F(TrapLoopback, EveryPlacementResultShowsItsDialogAndOnlySomeKeepThePlacementOpen) {
  struct Case {
    int value, dialog;
    bool keepsOpen;
  };
  // The dialogs run from 1530 with a gap at 1539, the notice shown away from the centre land, so
  // result 10 has 1540. The value 200 stands for a result the client does not know: it gets the
  // dialog of result 1 and closes the placement.
  const Case cases[] = {{1, 1530, false}, {2, 1531, false},  {3, 1532, false},  {4, 1533, true},
                        {5, 1534, true},  {6, 1535, true},   {7, 1536, false},  {8, 1537, true},
                        {9, 1538, true},  {10, 1540, false}, {200, 1530, false}};
  for (const Case& k : cases) {
    const auto result = static_cast<TrapPlacementResult>(k.value);
    EXPECT_EQ(TrapPlacement::FailureDialog(result), k.dialog) << k.value;
    EXPECT_EQ(TrapPlacement::KeepsPlacementOpen(result), k.keepsOpen) << k.value;
    // Called directly on the client, so each result can be tried without bringing the server into
    // a state that produces it.
    InClient([&] { TrapPlacement::TargetUseTrapResult(*LoginWorld::LocalPlayer(*c), result); });
    EXPECT_EQ(Notices().back(), "middle:d" + std::to_string(k.dialog) + "!") << k.value;
    EXPECT_EQ(controller->results.back(), result);
  }
  // Success is the one result without a dialog, so the number of notices must stand still.
  const std::size_t shown = Notices().size();
  InClient([&] { TrapPlacement::TargetUseTrapResult(*LoginWorld::LocalPlayer(*c), TrapPlacementResult::Success); });
  EXPECT_EQ(Notices().size(), shown) << "success shows nothing";
  EXPECT_FALSE(TrapPlacement::KeepsPlacementOpen(TrapPlacementResult::Success));
}

TEST_F(TrapLoopback, TheServerPlacesATrapOnlyWhereTheRulesAllowAndSpendsTheSummonOnlyForATrap) {
  auto* audits = LogicWorld::In(*world.server, [] {
    return platform::GameObject::Create("Audits")->AddComponent<economy_test::AuditRecorder>();
  });
  // Returns the latest result the client has received. Neighbouring expectations below differ from
  // each other, so a request that got no answer would show up as the previous result; new steps
  // should keep to that.
  const auto place = [&](int32_t x, int32_t y) {
    Send([&](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseTrap(p, "trap", x, y, t); });
    return controller->results.empty() ? TrapPlacementResult::InvalidRequest : controller->results.back();
  };
  EXPECT_EQ(place(1, 1), TrapPlacementResult::Unavailable) << "no trap rules on this server";
  LogicWorld::In(*world.server, [&] { rules = std::make_unique<TrapRules>(); });
  EXPECT_EQ(place(40, 0), TrapPlacementResult::OutOfRange);
  OnLand(BM::LandType::UndeadLand);
  // The rules object allows every zone, so this refusal comes from the land the player is on.
  EXPECT_EQ(place(1, 1), TrapPlacementResult::InvalidZone);
  OnLand(BM::LandType::CenterLand);
  rules->spawns = false;
  // The cell is 5 away and allowed, so the placement gets as far as the spawn, which then fails.
  // The result is the same as without any rules.
  EXPECT_EQ(place(3, 4), TrapPlacementResult::Unavailable);
  EXPECT_TRUE(Has(Held(), "trap@1/L0")) << "no trap was made: the summon is given back";

  rules->spawns = true;
  EXPECT_EQ(place(3, 4), TrapPlacementResult::Success);
  EXPECT_EQ(rules->made, (std::vector<std::string>{"500@3,4"}));
  EXPECT_FALSE(Has(Held(), "trap@1/L0"));
  // The entry names the trap, its card, the cell and the range. The earlier attempts must not have
  // left one, hence exactly 1.
  EXPECT_EQ(LogicWorld::In(*world.server,
                           [&] {
                             return audits->Count(BM::LogAction::SpawnBoss,
                                                  "Trap:SpikeTrap|TrapID:500|Pos:(3, 4)|PlacementRange:6");
                           }),
            1u);
  EXPECT_EQ(place(3, 4), TrapPlacementResult::EquipmentMissing) << "spent";
}

// The notices of the client's windows, each with its OK action.
// A grid of item cells under `root`, as a window's layout holds it.
IngredientUI* Grid(platform::GameObject* root, const char* name, int cells) {
  platform::GameObject* go = platform::GameObject::Create(name, root);
  auto* grid = go->AddComponent<IngredientUI>();
  // The cells are added before OnInitialize, so that the grid finds them when it sets itself up.
  for (int i = 0; i < cells; ++i)
    grid->itemUIs.emplace_back(platform::GameObject::Create("Cell", go)->AddComponent<ItemUI>());
  grid->OnInitialize(nullptr, nullptr);
  return grid;
}

class CraftWindowNotices : public NullNoticeManager {
 public:
  // One entry per notice with an OK question, in the order shown. Entries are not removed, so the
  // size counts how often the player was asked.
  std::vector<std::function<void()>> oks;
  void Notify(const std::string&, std::function<void()> onClickOk, std::function<void()>) override {
    oks.push_back(std::move(onClickOk));
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
  // Presses OK on the last notice.
  void Ok() {
    ASSERT_FALSE(oks.empty());
    ASSERT_TRUE(oks.back());
    // Copied before the call, because the action may show another notice. That would add to the
    // vector and could move the very function that is running.
    auto ok = oks.back();
    ok();
  }
};

TEST_F(ItemActionsLoopback, TheCraftWindowCraftsOnTheServerAndShowsTheNewItem) {
  ASSERT_TRUE(server);
  // Puts the client's real reply handlers in place of the recorders from the fixture, so that the
  // answers reach the open window.
  ItemCraft::ServeCraftReplies();
  // Display level 5 (craft level 4): a craft without craft points asks twice.
  LogicWorld::In(*world.server, [&] {
    // Set both in the stored record and on the player object, so the two agree when the craft adds
    // one to it.
    world.hub->GetCharacterData(kAccount)->craftNumber = 80;
    server->SetCraftNumber(80);
  });
  world.Tick(5);
  ItemWindowsRegistry registry;
  CraftWindowNotices notices;
  std::optional<platform::ServiceBinding<IUIManager>> boundViews;
  std::optional<platform::ServiceBinding<INoticeManager>> boundNotices;
  CraftView* craft = nullptr;
  InClient([&] {
    // The window prices the craft from the card the client knows: 100 x 5 gold, which ann holds.
    auto sword = itemstest::CardOf(kSwordCard, EquipmentType::Weapons);
    sword->cost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::Gold));
    clientCards->Add(sword);
    boundViews.emplace(&registry);
    boundNotices.emplace(&notices);
    platform::GameObject* root = platform::GameObject::Create("Craft");
    craft = root->AddComponent<CraftView>();
    const auto panel = [&](const char* name, int cells) { return Grid(root, name, cells); };
    // One cell for the item and twelve for the ingredients. Twelve is more than the level opens,
    // so the slot count checked below is set by the level and not by the layout.
    craft->equipmentCraftView = panel("Slot", 1);
    craft->ingredientCraftView = panel("Cells", 12);
    // Marks the window as ready by hand, since it was put together here and not loaded from a
    // layout.
    craft->viewState = ViewState::Ready;
    registry.views = {craft};
    craft->Load();
    craft->DoubleClick(ClientItem("forged"), 0);
    craft->DoubleClick(ClientItem("herb"), 0);
  });
  ASSERT_TRUE(InClient([&] { return craft->IsOpen(); }));
  EXPECT_EQ(InClient([&] { return craft->currentLevel; }), 5);
  EXPECT_EQ(InClient([&] { return craft->ingredientCraftView->slotNumber; }), 8) << "craft level 4 + 4 cells";
  ASSERT_TRUE(InClient([&] { return craft->equipmentCraftView->HaveEquipment("forged"); }));
  ASSERT_TRUE(InClient([&] { return craft->ingredientCraftView->HaveEquipment("herb"); }));

  // The whole way through the button: a first notice, a second one, and the request after the
  // second OK. The steps below check the window's state after each.
  InClient([&] { craft->OnCraft(); });
  ASSERT_EQ(notices.oks.size(), 1u) << "first: no craft points at this level";
  InClient([&] { notices.Ok(); });
  ASSERT_EQ(notices.oks.size(), 2u) << "then the craft's own confirmation";
  // Still waiting for the confirmation, so nothing has been sent yet.
  EXPECT_EQ(InClient([&] { return craft->craftState; }), CraftView::CraftState::PreCraft);
  InClient([&] { notices.Ok(); });
  // The button is taken until the reply and the new item have arrived.
  EXPECT_TRUE(InClient([&] { return craft->isClick; }));
  EXPECT_EQ(InClient([&] { return craft->craftState; }), CraftView::CraftState::Crafting);

  world.Tick(40);
  const std::string crafted = LogicWorld::In(*world.server, [&] {
    // The new id is known to the server alone, so the item is found by its maker. No item of the
    // fixture has one.
    for (const auto& e : world.hub->GetCharacterData(kAccount)->inventory)
      if (e && e->madeBy.str() == "ann") return e->id.str();
    return std::string();
  });
  ASSERT_FALSE(crafted.empty());
  EXPECT_TRUE(InClient([&] { return craft->equipmentCraftView->HaveEquipment(crafted); }))
      << "the crafted item takes the slot";
  EXPECT_FALSE(InClient([&] { return craft->isClick; }));
  // 80 crafts before this one make 81.
  EXPECT_FLOAT_EQ(InClient([&] { return craft->currentExp; }), PlayerBehavior::CraftProgressFor(81))
      << "the bar follows the craft that was just counted";

  // A success whose item never arrives: after 10 s the button answers again.
  InClient([&] {
    // Puts the window into the state it has after sending, then hands it a success for an id that
    // no container will receive.
    craft->isClick = true;
    craft->craftState = CraftView::CraftState::Crafting;
    craft->CraftSuccess("ghost", {}, {});
  });
  // 300 frames are 5 s and the 360 that follow bring the total to 11 s, one past the limit.
  world.Tick(60 * 5);
  EXPECT_TRUE(InClient([&] { return craft->isClick; })) << "still waiting at 5 s";
  world.Tick(60 * 6);
  EXPECT_FALSE(InClient([&] { return craft->isClick; }));
  EXPECT_TRUE(log.Contains("[CraftView] The crafted item ghost did not arrive; the craft button is free again."));
  const size_t asked = notices.oks.size();
  InClient([&] {
    // Shows that the window works again after giving up: it takes another item, and the craft
    // button leads to a new question.
    craft->DoubleClick(ClientItem("sword"), 0);
    craft->OnCraft();
  });
  EXPECT_TRUE(InClient([&] { return craft->equipmentCraftView->HaveEquipment("sword"); }));
  EXPECT_EQ(notices.oks.size(), asked + 1) << "the button asks again";
  InClient([&] { boundViews.reset(), boundNotices.reset(); });
}

TEST_F(ItemActionsLoopback, TheMergeWindowMergesOnTheServerAndARefusedMergeLeavesTheBagGridWhole) {
  ASSERT_TRUE(server);
  ItemCraft::ServeCraftReplies();
  world.Tick(5);  // the local player finishes its start-up
  ItemWindowsRegistry registry;
  CraftWindowNotices notices;
  std::optional<platform::ServiceBinding<IUIManager>> boundViews;
  std::optional<platform::ServiceBinding<INoticeManager>> boundNotices;
  MergeIngredientView* merge = nullptr;
  InClient([&] {
    boundViews.emplace(&registry);
    boundNotices.emplace(&notices);
    // The merge window needs the merge rules on the client, and this component brings them into
    // the scene.
    platform::GameObject::Create("MergeIngredientRules")->AddComponent<AutoSellMergeRules>();
    platform::GameObject* root = platform::GameObject::Create("Merge");
    merge = root->AddComponent<MergeIngredientView>();
    const auto panel = [&](const char* name, int cells) { return Grid(root, name, cells); };
    merge->playerIngredient = panel("Bag", 12);
    merge->mergeIngredient = panel("Slots", 8);
    merge->chanceText = platform::UIBuilder::CreateText("Chance", root, "");
    merge->costText = platform::UIBuilder::CreateText("Cost", root, "");
    merge->viewState = ViewState::Ready;
    registry.views = {merge};
  });
  InClient([&] {
    // Opens the merge slots up to the window's own maximum.
    merge->mergeIngredient->SetNumberSlot(MergeIngredientView::kMaxIngredients);
    merge->viewState = ViewState::Ready;
    merge->Load();
  });
  ASSERT_TRUE(InClient([&] { return merge->IsOpen(); }));
  // Tells for both stones which grid shows them. "herb:bag" means the bag, "herb:slot" the merge
  // slots, and a bare "herb" neither of them, as after the stones were spent.
  const auto grids = [&] {
    return InClient([&] {
      std::string text;
      for (const char* id : {"herb", "moss"})
        text += std::string(id) + (merge->playerIngredient->HaveEquipment(id) ? ":bag" : "") +
                (merge->mergeIngredient->HaveEquipment(id) ? ":slot" : "") + " ";
      return text;
    });
  };
  EXPECT_EQ(grids(), "herb:bag moss:bag ");
  InClient([&] { merge->OnDoubleClickPlayerIngredient(ClientItem("herb")); });
  EXPECT_EQ(InClient([&] { return merge->costText->text(); }), "--") << "one ingredient is no merge";
  InClient([&] { merge->OnClickMerge(); });
  // A merge with one stone leads to a notice and not to a request. Its OK is not pressed here.
  ASSERT_EQ(notices.oks.size(), 1u) << "notice 218";
  InClient([&] { merge->OnDoubleClickPlayerIngredient(ClientItem("moss")); });
  EXPECT_EQ(grids(), "herb:slot moss:slot ");
  EXPECT_EQ(InClient([&] { return merge->chanceText->text(); }),
            InClient([&] { return MergeIngredientView::ChanceLine(100, RareType::Common); }))
      << "two Common stones of level 0: 2 points";

  // The server cannot take the cost: the merge is refused and both stones show in the bag again.
  const auto setGold = [&](int32_t gold) {
    LogicWorld::In(*world.server, [&] {
      world.hub->GetCharacterData(kAccount)->gold = gold;
      server->SetGold(gold);
    });
  };
  // No frame runs between this and the click, so the client has not yet heard of the empty purse.
  // The window lets the merge through and the refusal comes from the server.
  setGold(0);
  InClient([&] { merge->OnClickMerge(); });
  InClient([&] { notices.Ok(); });
  world.Tick(40);
  // The refusal spends nothing: both stones are still in the record.
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(kAccount)->ingredients.size(); }),
            2u);
  EXPECT_EQ(grids(), "herb:bag moss:bag ");

  setGold(1000);
  // This time the client has to learn the new balance first, since the window should let the merge
  // go ahead.
  world.Tick(10);
  InClient([&] {
    merge->OnDoubleClickPlayerIngredient(ClientItem("herb"));
    merge->OnDoubleClickPlayerIngredient(ClientItem("moss"));
    merge->OnClickMerge();
  });
  InClient([&] { notices.Ok(); });
  world.Tick(40);
  // Two stones became one. An empty text stands for any other outcome, and the assertion below
  // stops the test then.
  const std::string merged = LogicWorld::In(*world.server, [&] {
    const auto& left = world.hub->GetCharacterData(kAccount)->ingredients;
    return left.size() == 1 && left.front() ? left.front()->id.str() : std::string();
  });
  ASSERT_FALSE(merged.empty());
  EXPECT_TRUE(InClient([&] { return merge->playerIngredient->HaveEquipment(merged); }))
      << "the window shows the server's merged stone";
  // Neither old stone is in the bag or in the slots, so the window has dropped both and shows the
  // merged one alone.
  EXPECT_EQ(grids(), "herb moss ");
  InClient([&] { boundViews.reset(), boundNotices.reset(); });
}

}  // namespace item_actions_loopback_test
