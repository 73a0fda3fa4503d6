// The server's grants to an online player over a real server and client on the loopback
// transport: item packs, ready-made items and currency amounts reach the stored character and the
// client's reward history, a premium amount from a source that may not pay it is refused whole, a
// map chest opened with its key gives its box and uses the key up, and keys are sold, alone or one
// by one through the bag's sale, which takes the key off the map.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterData.h"
#include "items/actions/ItemCommands.h"
#include "market/RewardGrantSteps.h"
#include "market/tests/MarketLoopbackWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "server/tests/ServerTestSupport.h"
#include "world/manager/ChestKeyManager.h"
#include "world/view/MapItemBehavior.h"

namespace reward_grant_loopback_test {

using namespace market_loopback;
using namespace login_test;
using Currencies = RewardCommands::CurrencyList;
using Items = RewardCommands::EquipmentList;
using Packs = RewardCommands::ItemPackList;

// Holds one logged-in player, ann, for the whole test, and gives each test the means to prepare
// items, cards, keys and chests on the server and to compare what she owns before and after a
// step. Server state is touched inside OnServer and client state inside ann's context, so a helper
// that needs both enters them one after the other. The tests take their baseline with Held only
// after preparing the bag, because items put there directly would otherwise count as gains.
class RewardGrantLoopback : public MarketLoopback {
 protected:
  // ann is a reference, so Join has to run in the initializer list; the body already needs her
  // context. The helmet card is read from the first random pack of the box, so helmets made by the
  // tests and the helmet a chest gives share one card.
  RewardGrantLoopback() : ann(Join("ann", 0, "device-1")) {
    LogicWorld::In(*ann.context, [&] { ui = std::make_unique<server_test::FakeNoticeUi>(); });
    OnServer([&] {
      auto& data = BM::DataHolder::Instance();
      helmetBox = data.GetData<BM::Box>(AddHelmetBox());
      helmetCard = helmetBox->randomPacks.front()->itemId;
    });
  }
  ~RewardGrantLoopback() override {
    // The notice window was created in ann's context and is released in it too. Left to the
    // member's own destructor, it would be destroyed outside LogicWorld::In.
    LogicWorld::In(*ann.context, [&] { ui.reset(); });
  }

  // The figures a grant or sale can move, compared as a whole: a single equality also proves that
  // the figures a step should leave alone did not change. An empty Holding is all zeros and stands
  // for no gain.
  struct Holding {
    std::size_t bag;
    int32_t gold;
    int32_t coins;
    std::size_t history;
    bool operator==(const Holding&) const = default;
  };
  Holding Held() {
    // Messages to the client need ticks to arrive, so the world moves on before the history is
    // read. Held is therefore not a pure read: each call advances the world by ten ticks.
    world.Tick(10);
    // The history lives in the client's local settings, so it is read in ann's context before the
    // server is entered for the rest.
    const std::size_t history =
        LogicWorld::In(*ann.context, [&] { return ann.session->localSettings.GetHistoryRewards().size(); });
    return OnServer([&] {
      // The bag is counted on the live player object, while gold and coins come from the hub's
      // stored records; coins is the wallet's token.
      return Holding{Bag()->GetEquipments().size(), world.hub->GetCharacterData("ann_s1")->gold,
                     world.hub->GetWalletData("ann_s1")->token, history};
    });
  }
  // Reads the server's player object, so callers are already inside OnServer.
  ICharacterItems* Bag() { return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory); }
  // Makes an item but puts it in no bag; that is left to the grant under test.
  std::shared_ptr<BM::Equipment> Helmet() {
    auto item = std::make_shared<BM::Equipment>();
    // The counter is shared with BagKey, so two made items have different ids even when they come
    // from the same card, for example granted-1 and then key-2.
    item->id = "granted-" + std::to_string(++made_);
    item->itemId = helmetCard;
    item->equipmentType = EquipmentType::Helmet;
    return item;
  }
  // For a currency pack itemId carries the currency's id cast to an integer, and number is the
  // amount; for a card pack they are the card's id and the count.
  static std::shared_ptr<BM::ItemPack> Pack(BM::ItemClass itemClass, int32_t itemId, int32_t number) {
    auto pack = std::make_shared<BM::ItemPack>();
    pack->itemClass = itemClass, pack->itemId = itemId, pack->number = number;
    return pack;
  }
  static std::shared_ptr<BM::CurrencyData> Amount(int32_t value, BM::CurrencyID id) {
    return std::make_shared<BM::CurrencyData>(value, id);
  }
  // A key item of that card in Ann's bag.
  std::string BagKey(int32_t card, bool locked = false) {
    const std::string id = "key-" + std::to_string(++made_);
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id, item->itemId = card, item->isLock = locked;
      item->equipmentType = EquipmentType::Key;
      item->state = EquipmentState::Inventory;
      // The key goes straight into the container and not through a grant.
      Bag()->AddEquipment(item);
    });
    return id;
  }
  // Called inside OnServer, because it changes the static data. The id comes from the record
  // AddData returns, so tests link cards by the returned value and not by a fixed number.
  int32_t AddCard(EquipmentType type) {
    auto card = BM::DataHolder::Instance().AddData<BM::Card>();
    card->equipmentType = type;
    // The card is entered in the fixture's card list as well as in the data holder.
    cards->Add(card);
    return card->id;
  }
  // Enters the server itself, so it is called from outside OnServer; it tells the server's view of
  // the bag, not the client's.
  bool InBag(const std::string& id) {
    return OnServer([&] { return Bag()->FindEquipment(id) != nullptr; });
  }
  // The map key of the centre land, made for the bag's key item `id`, following Ann.
  KeyBehavior* MapKey(const std::string& id, int32_t card) {
    return OnServer([&] {
      platform::GameObject* keyObject = platform::GameObject::Create("Diamond Key");
      keyObject->AddComponent<platform::NetworkIdentity>();
      auto* key = keyObject->AddComponent<KeyBehavior>();
      // The map key carries the same id as the bag's key item, which ties the two together; the
      // owner is given by user name.
      key->SetId(id);
      key->ownerId = ServerPlayer("ann_s1")->GetUserName();
      key->itemId = card;
      // The land id is also what the tests pass to ChestKeyManager to look this key up.
      key->SetLandId("CenterLand");
      key->SetSpawnedNetworkTime(platform::NetworkTime::time());
      // Spawn comes last, so whatever runs at the spawn finds id, owner, card and land already
      // set.
      EXPECT_TRUE(platform::NetworkServer::Spawn(keyObject));
      return key;
    });
  }
  // A chest of that card in the centre land, at Ann's feet.
  ChestBehavior* MapChest(int32_t card) {
    return OnServer([&] {
      // Taken from the server's player, so the chest lies at no distance from her wherever she
      // joined.
      const platform::Vector2 at = ServerPlayer("ann_s1")->Position();
      platform::GameObject* chestObject = platform::GameObject::Create("Diamond Chest");
      chestObject->AddComponent<platform::NetworkIdentity>();
      auto* chest = chestObject->AddComponent<ChestBehavior>();
      // Opening is not finished when the call returns, so the tests wait for its result with
      // Until.
      chest->maxOpenTime = 1;
      chest->itemId = card;
      chest->SetLandId("CenterLand");
      chest->SetSpawnedNetworkTime(platform::NetworkTime::time());
      chest->transform().SetPosition({at.x, at.y, 0});
      EXPECT_TRUE(platform::NetworkServer::Spawn(chestObject));
      return chest;
    });
  }
  bool MapKeyGone() {
    // Polls until the land has no key and gives false if that does not happen in time. It would
    // also hold if no key had ever been spawned, so a test makes the map key first.
    return Until([&] { return OnServer([&] { return ChestKeyManager::Instance().GetKey("CenterLand") == nullptr; }); });
  }

  Client& ann;
  std::unique_ptr<server_test::FakeNoticeUi> ui;
  // Used as the content of the chest cards, so an opened chest gives one helmet.
  std::shared_ptr<BM::Box> helmetBox;
  int32_t helmetCard = 0;

 private:
  // Counts helmets and keys together to keep their ids apart.
  int32_t made_ = 0;
};

TEST_F(RewardGrantLoopback, GrantsReachTheCharacterAndTheHistoryAndAPremiumAmountOnlyFromAnAllowedSource) {
  using S = BM::BoxSourceType;
  // The cases run in order on the same player and their gains add up; gained is therefore a
  // difference from the case's own baseline and not a total.
  const struct Case {
    const char* name;
    // Runs inside OnServer and tells whether the command granted anything.
    std::function<bool(PlayerBehavior&)> grant;
    bool granted;
    Holding gained;  // bag, gold, coins, history entries
  } cases[] = {
      {"items",
       [&](PlayerBehavior& p) {
         // The null between the helmets is skipped and does not spoil the call: three entries give
         // two bag items and two history entries. The next case passes nothing but a null, which
         // counts as no grant and returns false.
         return RewardCommands::ReceiveEquipments(p, {Helmet(), nullptr, Helmet()}, S::Admin, -1);
       },
       true,
       {2, 0, 0, 2}},
      {"no items",
       [&](PlayerBehavior& p) { return RewardCommands::ReceiveEquipments(p, {nullptr}, S::Admin, -1); },
       false,
       {}},
      {"gold",
       [&](PlayerBehavior& p) {
         // One amount makes one history entry whatever its size: 30 gold adds 30 to gold and 1 to
         // the history.
         return RewardCommands::ReceiveCurrencies(p, {Amount(30, BM::CurrencyID::Gold)}, S::Admin, -1);
       },
       true,
       {0, 30, 0, 1}},
      {"premium from a mob",
       [&](PlayerBehavior& p) {
         // The gold stands first and could be paid by itself, which shows that the sources are
         // checked before anything is paid: the 30 gold must not arrive when the 5 QMCoin are
         // refused.
         return RewardCommands::ReceiveCurrencies(
             p, {Amount(30, BM::CurrencyID::Gold), Amount(5, BM::CurrencyID::QMCoin)}, S::Mob, 224);
       },
       false,
       {}},
      {"packs",
       [&](PlayerBehavior& p) {
         // The card pack of number 2 becomes two separate bag items with a history entry each, and
         // the 10 gold add one more, so the history grows by 3. The null pack is skipped. The
         // command returns a result only when something was granted, hence has_value.
         return RewardCommands::ReceiveItemPacks(
                    p,
                    {Pack(BM::ItemClass::Card, helmetCard, 2),
                     Pack(BM::ItemClass::Currency, static_cast<int32_t>(BM::CurrencyID::Gold), 10), nullptr},
                    S::Event, 3, false, false)
             .has_value();
       },
       true,
       {2, 10, 0, 3}},
      {"premium packs from a mob",
       [&](PlayerBehavior& p) {
         // The helmet pack comes before the premium one and still must not reach the bag.
         return RewardCommands::ReceiveItemPacks(
                    p,
                    {Pack(BM::ItemClass::Card, helmetCard, 1),
                     Pack(BM::ItemClass::Currency, static_cast<int32_t>(BM::CurrencyID::QMCoin), 5)},
                    S::Mob, 224, false, false)
             .has_value();
       },
       false,
       {}},
      {"empty packs",
       [&](PlayerBehavior& p) {
         // A pack of number 0 holds nothing, so the call ends with no result, just like a list
         // without usable entries.
         return RewardCommands::ReceiveItemPacks(p, {Pack(BM::ItemClass::Card, helmetCard, 0)}, S::Event, 3, false,
                                                 false)
             .has_value();
       },
       false,
       {}},
  };
  for (const Case& c : cases) {
    // Taken afresh for each case, since earlier cases have already changed the bag, the gold and
    // the history.
    const Holding before = Held();
    EXPECT_EQ(OnServer([&] { return c.grant(*ServerPlayer("ann_s1")); }), c.granted) << c.name;
    const Holding after = Held();
    // All four figures are compared, so a refused case, whose gained is all zeros, fails on a
    // partial payment or a stray history entry.
    EXPECT_EQ(after, (Holding{before.bag + c.gained.bag, before.gold + c.gained.gold, before.coins + c.gained.coins,
                              before.history + c.gained.history}))
        << c.name;
  }
  // The stored character holds what the player object shows.
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData("ann_s1")->inventory.size(); }), Held().bag);
}

TEST_F(RewardGrantLoopback, AChestOpenedWithItsKeyGivesItsBoxAndUsesTheKeyUp) {
  int32_t keyCard = 0;
  int32_t otherKeyCard = 0;
  int32_t chestCard = 0;
  ChestBehavior* chest = nullptr;
  OnServer([&] {
    keyCard = AddCard(EquipmentType::Key);
    otherKeyCard = AddCard(EquipmentType::Key);
    chestCard = AddCard(EquipmentType::Chest);
    const auto card = BM::DataHolder::Instance().GetData<BM::Card>(chestCard);
    // The chest card names the key card that fits it. The other key is also of type Key, so
    // refusing it shows that the card is compared and not just the item type.
    card->keyId = keyCard;
    card->box = helmetBox;
  });
  const std::string key = BagKey(keyCard);
  const std::string otherKey = BagKey(otherKeyCard);
  KeyBehavior* mapKey = nullptr;
  OnServer([&] {
    const platform::Vector2 at = ServerPlayer("ann_s1")->Position();
    // Takes either behaviour through auto*, fills the fields a chest and a key share, and spawns
    // last. What belongs to one of them alone, the opening time or the key's id and owner, is set
    // before this is called.
    const auto spawn = [&](const char* name, auto* behaviour, int32_t card) {
      behaviour->itemId = card;
      behaviour->SetLandId("CenterLand");
      behaviour->SetSpawnedNetworkTime(platform::NetworkTime::time());
      behaviour->transform().SetPosition({at.x, at.y, 0});
      EXPECT_TRUE(platform::NetworkServer::Spawn(&behaviour->gameObject())) << name;
    };
    platform::GameObject* chestObject = platform::GameObject::Create("Diamond Chest");
    chestObject->AddComponent<platform::NetworkIdentity>();
    chest = chestObject->AddComponent<ChestBehavior>();
    chest->maxOpenTime = 1;
    spawn("chest", chest, chestCard);
    platform::GameObject* keyObject = platform::GameObject::Create("Diamond Key");
    keyObject->AddComponent<platform::NetworkIdentity>();
    mapKey = keyObject->AddComponent<KeyBehavior>();
    // The same id as the fitting key item in the bag, so opening the chest can use up both.
    mapKey->SetId(key);
    mapKey->ownerId = ServerPlayer("ann_s1")->GetUserName();
    spawn("key", mapKey, keyCard);
  });
  // Taken with both keys in the bag, so the count below includes them.
  const Holding before = Held();
  // Calls the server's step directly with a chosen key id, which lets the test offer a key that
  // does not fit and an id the bag lacks.
  const auto start = [&](const std::string& id) {
    return OnServer([&] { return RewardCommands::ServerLogicStartOpenChest(*ServerPlayer("ann_s1"), *chest, id); });
  };
  EXPECT_FALSE(start(otherKey)) << "a key made for another chest";
  EXPECT_FALSE(start("no-such-item"));
  // Checked after both refusals: a refused start must not leave the chest half way into opening,
  // or the right key would then meet a busy chest.
  EXPECT_EQ(OnServer([&] { return chest->GetMapItemState(); }), BM::MapItemState::None);
  ASSERT_TRUE(start(key));
  // The start only begins the opening. The key item leaving the bag marks its end, so the figures
  // are read after that.
  ASSERT_TRUE(Until([&] { return !InBag(key); }));
  const Holding after = Held();
  // One key out and one helmet in cancel each other, so an equal count is the expected result and
  // the key's absence is proved by the wait above.
  EXPECT_EQ(after.bag, before.bag) << "the key went, the box's helmet came";
  // Two things changed in the bag, but only one entry is added.
  EXPECT_EQ(after.history, before.history + 1);
  EXPECT_TRUE(InBag(otherKey));
  EXPECT_TRUE(Until([&] {
    return OnServer([&] { return ChestKeyManager::Instance().GetKey("CenterLand") == nullptr; });
  })) << "the map key is used up";
}

// Touching the chest is the player's way to open it: the key's owner whose key item left the bag
// gets nothing, and the chest stays shut until the item is back.
TEST_F(RewardGrantLoopback, TouchingTheChestOpensItOnlyWhileTheKeyItemIsInTheOwnersBag) {
  int32_t keyCard = 0;
  int32_t chestCard = 0;
  OnServer([&] {
    keyCard = AddCard(EquipmentType::Key);
    chestCard = AddCard(EquipmentType::Chest);
    const auto card = BM::DataHolder::Instance().GetData<BM::Card>(chestCard);
    card->keyId = keyCard;
    card->box = helmetBox;
  });
  const std::string key = BagKey(keyCard);
  MapKey(key, keyCard);
  ChestBehavior* chest = MapChest(chestCard);
  std::shared_ptr<BM::Equipment> item;
  OnServer([&] {
    // The shared pointer is kept before the removal, so the very same item can be put back later.
    item = Bag()->FindEquipment(key);
    Bag()->RemoveEquipment(key);
  });
  ASSERT_TRUE(item);
  // Counted while the key item is out of the bag.
  const Holding before = Held();
  // Unlike the direct start, a touch names no key; the server has to find the one that fits by
  // itself.
  const auto touch = [&] { OnServer([&] { ServerPlayer("ann_s1")->ServerTryOpenChest(chest); }); };
  touch();
  // A refusal gives nothing to wait for, so a fixed number of ticks passes before the chest is
  // looked at. Without them the check could run before an opening had shown any effect.
  world.Tick(20);
  EXPECT_EQ(OnServer([&] { return chest->GetMapItemState(); }), BM::MapItemState::None);
  EXPECT_EQ(Held(), before) << "nothing given without the key item";

  OnServer([&] { Bag()->AddEquipment(item); });
  touch();
  ASSERT_TRUE(Until([&] { return !InBag(key); })) << "the chest opened and used the key item up";
  // Only the history is compared with the baseline, because that was counted without the key item
  // and its bag figure does not match the state before this second touch.
  EXPECT_EQ(Held().history, before.history + 1);
  EXPECT_TRUE(MapKeyGone());
}

TEST_F(RewardGrantLoopback, SellingKeysPaysTheirPriceAndLeavesOtherItemsAndLockedKeys) {
  int32_t keyCard = 0;
  OnServer([&] {
    keyCard = AddCard(EquipmentType::Key);
    // The cost is the buying price; a sale pays half of it, so 40 gold gives 20 for each key.
    BM::DataHolder::Instance().GetData<BM::Card>(keyCard)->cost = {Amount(40, BM::CurrencyID::Gold)};
  });
  const std::string first = BagKey(keyCard);
  const std::string second = BagKey(keyCard);
  const std::string locked = BagKey(keyCard, true);
  // An unlocked item that is not a key, there to show that the sale picks by type.
  const std::string helmet = GiveToBag("ann_s1", kSword);
  const Holding before = Held();
  // The return value is the number of keys sold: two of the three, since the locked one is passed
  // over.
  EXPECT_EQ(OnServer([&] { return RewardCommands::SellKey(*ServerPlayer("ann_s1")); }), 2);
  const Holding after = Held();
  // Two keys at 20 gold give 40, and each sold key makes its own history entry instead of one for
  // the whole sale.
  EXPECT_EQ(after, (Holding{before.bag - 2, before.gold + 40, before.coins, before.history + 2})) << "20 gold a key";
  EXPECT_FALSE(InBag(first));
  EXPECT_FALSE(InBag(second));
  EXPECT_TRUE(InBag(locked));
  EXPECT_TRUE(InBag(helmet));
  // Only the locked key is left, so a second sale finds nothing to sell.
  EXPECT_EQ(OnServer([&] { return RewardCommands::SellKey(*ServerPlayer("ann_s1")); }), 0);

  // A client's own player object sells nothing: the step is the server's.
  InClient(ann, [&](PlayerBehavior& p) { EXPECT_EQ(RewardCommands::SellKey(p), 0); });
  // The log line is what tells this case apart: a 0 alone would also come from a server that has
  // no unlocked key left, as just seen.
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Void PlayerBehavior::SellKey()' called when server was not active"));
  EXPECT_TRUE(InBag(locked));
}

// The item window's sale of a key reaches the key sale: the price is paid, the history told and the
// key taken off the map; a refused sale changes nothing and leaves the map key in place.
TEST_F(RewardGrantLoopback, TheBagsSaleOfAKeySellsItAsAKeyAndARefusalChangesNothing) {
  int32_t keyCard = 0;
  OnServer([&] {
    keyCard = AddCard(EquipmentType::Key);
    BM::DataHolder::Instance().GetData<BM::Card>(keyCard)->cost = {Amount(40, BM::CurrencyID::Gold)};
  });
  const std::string locked = BagKey(keyCard, true);
  const std::string key = BagKey(keyCard);
  // The map key is made for the unlocked key item, the one that is sold at the end.
  MapKey(key, keyCard);
  // The request starts on the client's own player object and carries the request token; the ticks
  // let it reach the server and the answer come back.
  const auto sell = [&](const std::string& id, int32_t token) {
    InClient(ann, [&](PlayerBehavior& p) { ItemCommands::RequestSellItem(p, id, token); });
    world.Tick(20);
  };
  // Each row breaks one condition. The last names a key that could be sold, so only the token can
  // be the reason for its refusal.
  const struct Refused {
    const char* what;
    std::string id;
    int32_t token;
  } refused[] = {
      {"a locked key", locked, Api(ann)},
      {"a key not in the bag", "key-elsewhere", Api(ann)},
      {"a wrong request token", key, Api(ann) + 1},
  };
  for (const Refused& r : refused) {
    // Taken for each row, so one refusal that changed something does not hide or cause a failure
    // in the next.
    const Holding before = Held();
    sell(r.id, r.token);
    EXPECT_EQ(Held(), before) << r.what;
    EXPECT_TRUE(InBag(key)) << r.what;
    // The map key must outlive each refusal: taking it off before the sale is accepted would leave
    // the owner with a key item that has no key on the map.
    EXPECT_NE(OnServer([&] { return ChestKeyManager::Instance().GetKey("CenterLand"); }), nullptr) << r.what;
  }

  const Holding before = Held();
  sell(key, Api(ann));
  ASSERT_TRUE(Until([&] { return !InBag(key); }));
  // Half of the 40 gold cost is paid, one item leaves the bag and one history entry is added, the
  // same result for one key as the sale of all keys gives.
  EXPECT_EQ(Held(), (Holding{before.bag - 1, before.gold + 20, before.coins, before.history + 1}));
  EXPECT_TRUE(MapKeyGone()) << "a sold key opens no chest";
  EXPECT_TRUE(InBag(locked));
}

}  // namespace reward_grant_loopback_test
