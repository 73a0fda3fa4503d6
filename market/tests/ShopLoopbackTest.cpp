// The shops over a real server and client on the loopback transport: the healer shop is fetched and
// an item bought with gold (balance, bag and audit line follow), a QM-coin box is bought with the
// right PIN while a wrong one is refused and counted, a full bag refuses a purchase and charges
// nothing, and the VIP stat shop grants its bonus once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "events/MailEvents.h"
#include "events/ShopManager.h"
#include "market/ShopCommands.h"
#include "market/ShopCore.h"
#include "market/tests/MarketLoopbackWorld.h"
#include "server/tests/EconomyTestSupport.h"

namespace shop_loopback_test {

using namespace market_loopback;
using namespace login_test;
using BM::CurrencyID;
using BM::ShopId;

// Sends shop requests from a client and checks what the server then holds (balance, bag, audit
// lines, character record) and, where it matters, what reached the client's session. Each side's
// state is touched only inside its own context, through OnServer, InClient or LogicWorld::In. The
// fixture stocks the item table before a test body joins its client. A success is awaited with
// Until, while a refusal gives no event to wait for, so the world is ticked a fixed number of
// times and the state compared.
constexpr int32_t kHealerPrice = 50, kBoxPrice = 30, kVipPrice = 5;

// Join takes the bare user name, but the server-side helpers take the account, which is that name
// with "_s1" added: "ann" joins and "ann_s1" is charged.
class ShopLoopback : public MarketLoopback {
 protected:
  ShopLoopback() {
    OnServer([&] {
      auto& data = BM::DataHolder::Instance();
      // The healer and QM items share this one box, and opening it adds a single piece of
      // equipment. That is why the tests expect the bag to grow by exactly one.
      const int32_t box = AddHelmetBox();
      healer = AddItem(BM::ItemType::Healer, {kHealerPrice, CurrencyID::Gold}, box);
      hidden = AddItem(BM::ItemType::Healer, {1, CurrencyID::Gold}, box);
      // AddItem makes every item available, so this one is withdrawn afterwards. It costs only 1
      // gold, so a refusal cannot be put down to its price.
      data.GetData<BM::Item>(hidden)->isAvailable = false;
      qmBox = AddItem(BM::ItemType::QMShop, {kBoxPrice, CurrencyID::QMCoin}, box);
      // Carries a stat instead of a box, so buying it is checked through the VIP stat value and
      // not through the bag.
      vipPackage = AddItem(BM::ItemType::VipStat, {kVipPrice, CurrencyID::QMCoin}, -1);
      auto stat = std::make_shared<BM::VipStat>();
      stat->vipBonusType = BM::VipBonusType::AutoMove;
      stat->value = 1;
      data.GetData<BM::Item>(vipPackage)->vipStats = platform::List<std::shared_ptr<BM::VipStat>>{stat};
      // The recorder is created in the server's context, and Audits goes back into that context to
      // read it.
      audit = platform::GameObject::Create("audit")->AddComponent<economy_test::AuditRecorder>();
    });
  }
  // Writes to the item table directly, so call it inside OnServer, as the constructor and the
  // package tests do.
  static int32_t AddItem(BM::ItemType type, BM::CurrencyData price, int32_t boxId) {
    auto item = BM::DataHolder::Instance().AddData<BM::Item>();
    item->itemType = type;
    item->isAvailable = true;
    item->boxId = boxId;
    item->cost = platform::List<std::shared_ptr<BM::CurrencyData>>{std::make_shared<BM::CurrencyData>(price)};
    return item->id;
  }
  int32_t Gold(const std::string& account) {
    return OnServer([&] { return world.hub->GetCharacterData(account)->gold; });
  }
  // Counts the server's own container, so a rise means that the item was delivered there, whether
  // or not the client has heard of it yet.
  std::size_t BagCount(const std::string& account) {
    return OnServer(
        [&] { return ServerPlayer(account)->GetItemContainer(ItemContainerKind::Inventory)->GetEquipments().size(); });
  }
  // A negative amount takes gold away; the first test uses this to leave the character too poor to
  // buy.
  void GiveGold(const std::string& account, int32_t gold) {
    OnServer([&] { world.hub->AddCurrencyData(account, {gold, CurrencyID::Gold}, false, false); });
  }
  // The hub answers through a callback some ticks later, so the helper waits for it; a purchase
  // sent sooner could meet an account without its PIN. A failed ASSERT leaves only this helper,
  // not the test that called it.
  void SetPin(const std::string& account, const std::string& pin) {
    bool set = false;
    OnServer([&] {
      world.hub->SetWalletPassCodeLater(account, world.hub->GenWalletPassCode(pin), [&](BM::IDataHub::SecretOutcome o) {
        set = o == BM::IDataHub::SecretOutcome::Done;
      });
    });
    ASSERT_TRUE(world.TickUntil([&] { return set; }));
  }
  // The shop purchase audits of the run ("Success=True" or "Success=False").
  std::vector<AuditLogEntry> Audits(std::string_view outcome) {
    // Returns copies, so the caller can inspect the entries outside the server's context. BuyMira
    // is the action of shop purchases, and the outcome is matched as part of the description.
    return OnServer([&] {
      std::vector<AuditLogEntry> out;
      for (const auto& e : audit->entries)
        if (e.ActionType == BM::LogAction::BuyMira && e.Description.str().find(outcome) != std::string::npos)
          out.push_back(e);
      return out;
    });
  }
  // The shops the client heard of.
  struct ShopHeard {
    // Null until the first shop arrives; a later one replaces it.
    std::shared_ptr<BM::ShopData> shop;
    void OnShop(OnGetShop e) { shop = e.shopData; }
  };
  // The handler is registered in the client's context and points into this fixture. The client is
  // remembered because the destructor has to unregister in the same context.
  void Listen(Client& c) {
    LogicWorld::In(*c.context, [&] { EventDispatcher::Register(GAME_EVENT_HANDLER(&heardShop, &ShopHeard::OnShop)); });
    listening = &c;
  }
  // Runs while heardShop and the base class's world still exist, so the dispatcher is not left
  // with a handler into a destroyed object. A test that never called Listen has nothing to undo.
  ~ShopLoopback() override {
    if (listening)
      LogicWorld::In(*listening->context,
                     [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heardShop, &ShopHeard::OnShop)); });
  }

  int32_t healer = 0, hidden = 0, qmBox = 0, vipPackage = 0;
  economy_test::AuditRecorder* audit = nullptr;
  ShopHeard heardShop;
  Client* listening = nullptr;
};

TEST_F(ShopLoopback, TheHealerShopIsFetchedAndAnItemBoughtWithGoldIsChargedGivenAndAudited) {
  Client& ann = Join("ann", 0, "device-1");
  GiveGold("ann_s1", 120);
  Listen(ann);
  // The shop does not come back from this call: it arrives later as an OnGetShop event on the
  // client, which heardShop catches.
  InClient(ann, [&](PlayerBehavior& p) { p.RequestGetShopData(Api(ann), ShopId::Healer); });
  ASSERT_TRUE(Until([&] { return heardShop.shop != nullptr; }));
  const auto& shop = heardShop.shop;
  ASSERT_EQ(shop->items.size(), 1u) << "only the available healer item is on offer";
  EXPECT_EQ(shop->items[0]->itemId, healer);
  EXPECT_EQ(shop->items[0]->count, -1);

  // Purchases are measured against the count before them, so the tests do not depend on what a new
  // character already carries.
  const std::size_t bagBefore = BagCount("ann_s1");
  InClient(ann, [&](PlayerBehavior& p) { p.RequestBuyBox(ShopId::Healer, healer, Api(ann), ""); });
  ASSERT_TRUE(Until([&] { return BagCount("ann_s1") == bagBefore + 1; }));
  EXPECT_EQ(Gold("ann_s1"), 120 - kHealerPrice);
  const auto done = Audits("Success=True");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].Description, "Currency=Gold;Success=True");
  EXPECT_EQ(done[0].ActionValue, std::to_string(kHealerPrice));
  EXPECT_EQ(done[0].ActionObject, "Item=" + std::to_string(healer) + ";Shop=Healer;Promotion=;Reason=");
  EXPECT_EQ(done[0].Username, "ann_s1");
  EXPECT_FALSE(done[0].CharacterName.empty()) << "the character is named";

  // Refusals change nothing: an unavailable item, one of another shop, a price not covered.
  GiveGold("ann_s1", -(Gold("ann_s1") - 10));
  // Ann has 70 gold left after her purchase, and taking 60 leaves 10, less than the price of 50.
  // The first two pairs are not on offer and stop before settlement; the third is on offer and
  // fails on its price, which is why just one failure is audited below.
  for (auto [shopId, item] :
       {std::pair{ShopId::Healer, hidden}, std::pair{ShopId::Mirra, healer}, std::pair{ShopId::Healer, healer}}) {
    const std::size_t bag = BagCount("ann_s1");
    InClient(ann, [&](PlayerBehavior& p) { p.RequestBuyBox(shopId, item, Api(ann), ""); });
    world.Tick(20);
    EXPECT_EQ(BagCount("ann_s1"), bag) << item;
    EXPECT_EQ(Gold("ann_s1"), 10) << item;
  }
  const auto failed = Audits("Success=False");
  ASSERT_EQ(failed.size(), 1u) << "an item not on offer is refused before any audit";
  EXPECT_EQ(failed[0].Description, "Currency=Gold;Success=False");
  EXPECT_NE(failed[0].ActionObject.str().find("Reason=NotEnoughMoney"), std::string::npos);
}

TEST_F(ShopLoopback, AQMBoxNeedsTheRightPinAndAWrongOneIsRefusedAndCounted) {
  Client& bob = Join("bob", 100, "device-2");
  SetPin("bob_s1", "2468");
  const std::size_t bag = BagCount("bob_s1");
  // Bob has 100 coins and the box costs 30, so the PIN is the only thing that can stop this
  // request.
  InClient(bob, [&](PlayerBehavior& p) { ShopCommands::RequestBuyBoxQMC(p, qmBox, Api(bob), "1111"); });
  world.Tick(40);
  EXPECT_EQ(Coins("bob_s1"), 100);
  EXPECT_EQ(BagCount("bob_s1"), bag);
  EXPECT_TRUE(log.Contains("wallet PIN refused for bob_s1")) << "the lockout counted it";
  // A typed PIN must not appear in the log, neither the refused one here nor the accepted one
  // below.
  EXPECT_FALSE(log.Contains("1111"));

  InClient(bob, [&](PlayerBehavior& p) { ShopCommands::RequestBuyBoxQMC(p, qmBox, Api(bob), "2468"); });
  ASSERT_TRUE(Until([&] { return BagCount("bob_s1") == bag + 1; }));
  EXPECT_EQ(Coins("bob_s1"), 100 - kBoxPrice) << "taken from the vault's balance";
  // The record also sums up what was spent in the QM shop: the single purchase brings it to 30.
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData("bob_s1")->seasonQMShop; }), kBoxPrice);
  // The client's figure follows with the reply, later than the server's record, so it is awaited
  // and not read at once.
  EXPECT_TRUE(Until([&] {
    return LogicWorld::In(*bob.context, [&] { return bob.session->mySeasonQMShop; }) == kBoxPrice;
  })) << "the reply carries the season's spending";
  EXPECT_FALSE(log.Contains("2468"));
}

TEST_F(ShopLoopback, AFullBagRefusesAPurchaseAndChargesNothing) {
  Client& cat = Join("cat", 100, "device-3");
  GiveGold("cat_s1", 200);
  OnServer([&] {
    PlayerBehavior* player = ServerPlayer("cat_s1");
    ICharacterItems* bag = player->GetItemContainer(ItemContainerKind::Inventory);
    // Fills the bag on the server until it reports no free slot. The limit of 500 ends the loop
    // should that never happen, and the assertion after it then fails instead of the test hanging.
    for (int i = 0; player->HasNoInventorySlot() == false && i < 500; ++i) {
      auto item = std::make_shared<BM::Equipment>();
      // Each filler gets its own id, so none can be taken for an item already in the bag.
      item->id = "filler" + std::to_string(i);
      item->itemId = kSword;
      item->equipmentType = BM::EquipmentType::Helmet;
      bag->AddEquipment(item);
    }
    ASSERT_TRUE(player->HasNoInventorySlot());
  });
  const std::size_t bag = BagCount("cat_s1");
  // Both prices are covered, 50 of 200 gold and 30 of 100 coins, so the full bag is the only
  // obstacle. One request goes through each purchase path, and both must check the bag before they
  // charge.
  InClient(cat, [&](PlayerBehavior& p) {
    p.RequestBuyBox(ShopId::Healer, healer, Api(cat), "");
    ShopCommands::RequestBuyBoxQMC(p, qmBox, Api(cat), "");
  });
  world.Tick(40);
  EXPECT_EQ(BagCount("cat_s1"), bag);
  EXPECT_EQ(Gold("cat_s1"), 200);
  EXPECT_EQ(Coins("cat_s1"), 100);
  // Both items are on offer, so the refusals come late enough to be audited, unlike those for an
  // item that is not on offer.
  EXPECT_EQ(Audits("Success=False").size(), 2u) << "both refusals are audited as failures";
  for (const auto& e : Audits("Success=False"))
    EXPECT_NE(e.ActionObject.str().find("Reason=InventoryFull"), std::string::npos) << e.ActionObject.str();
}

TEST_F(ShopLoopback, AVipStatPackageGrantsItsBonusOnceAndTheClientHoldsIt) {
  Client& dan = Join("dan", 20, "device-4");
  InClient(dan, [&](PlayerBehavior& p) { p.RequestBuyBox(ShopId::VipStat, vipPackage, Api(dan), ""); });
  // Waits for the value on the client, which gets it from the server; the charge and the server's
  // record can then be checked without more ticks.
  ASSERT_TRUE(Until([&] {
    return LogicWorld::In(*dan.context, [&] { return dan.session->GetVipStatValue(BM::VipBonusType::AutoMove); }) > 0;
  }));
  EXPECT_EQ(Coins("dan_s1"), 20 - kVipPrice);
  EXPECT_EQ(
      OnServer([&] { return world.hub->GetCharacterData("dan_s1")->GetVipStatValue(BM::VipBonusType::AutoMove); }),
      1.0f);
  // Dan still has 15 coins and the package costs 5, so an unchanged balance means that the held
  // bonus stopped the sale, not a lack of money.
  InClient(dan, [&](PlayerBehavior& p) { p.RequestBuyBox(ShopId::VipStat, vipPackage, Api(dan), ""); });
  world.Tick(30);
  EXPECT_EQ(Coins("dan_s1"), 20 - kVipPrice) << "a held bonus is not sold twice";
  // A bought stat is separate from the VIP level, which stays at 0.
  EXPECT_EQ(LogicWorld::In(*dan.context, [&] { return dan.session->GetMyVipLevel(); }), 0);
}

TEST_F(ShopLoopback, APackageOfferIsSoldWhileItLastsAndTheReviveLimitOnce) {
  Client& eve = Join("eve", 100, "device-5");
  // Builds an offer for a single sale with a price of its own. It counts online time, so 0 seconds
  // left makes it run out from the start.
  const auto offer = [&](const std::string& id, double secondsLeft) {
    auto o = std::make_shared<BM::BoxSuggestion>();
    o->guId = id;
    o->itemId = qmBox;
    o->countdownType = BM::CountdownType::OnlineOnly;
    o->remainingOnlineTime = secondsLeft;
    o->count = 1;
    o->price = std::make_shared<BM::CurrencyData>(kBoxPrice, CurrencyID::QMCoin);
    return o;
  };
  OnServer([&] {
    auto record = world.hub->GetCharacterData("eve_s1");
    record->boxSuggestions = {offer("spent", 0), offer("live", 600)};
  });
  const std::size_t bag = BagCount("eve_s1");
  // Waits the same fixed time for sold and refused offers, since the caller tells them apart by
  // the balance afterwards.
  const auto buy = [&](const std::string& id) {
    InClient(eve, [&](PlayerBehavior& p) { ShopCommands::RequestBuyBoxSuggestion(p, Api(eve), "", id); });
    world.Tick(30);
  };
  buy("spent");
  buy("no-such-offer");
  EXPECT_EQ(Coins("eve_s1"), 100) << "a run-out or unknown offer sells nothing";
  buy("live");
  EXPECT_EQ(Coins("eve_s1"), 100 - kBoxPrice);
  EXPECT_EQ(BagCount("eve_s1"), bag + 1);
  // Two offers were placed. "live" had a count of 1 and is removed with its sale, while "spent"
  // was refused and stays, which leaves one.
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData("eve_s1")->boxSuggestions.size(); }), 1u)
      << "the last one sold leaves the list";
  buy("live");
  EXPECT_EQ(Coins("eve_s1"), 100 - kBoxPrice) << "sold once";

  // Reads the price from the hub's configuration, or from a default one if there is none, so the
  // test does not break when the configured price changes.
  const int32_t cost = OnServer([&] {
    const auto config = platform::Service<BM::IDataHub>::Get()->GetGameDataConfig();
    return config ? config->CostQMAddLimitReviveClan : BM::GameDataConfig().CostQMAddLimitReviveClan;
  });
  // The second attempt finds the bonus already held and must charge nothing, so the balance drops
  // by `cost` once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    InClient(eve, [&](PlayerBehavior& p) { p.RequestAddLimitReviveClan(Api(eve), platform::Str("")); });
    world.Tick(30);
  }
  EXPECT_EQ(Coins("eve_s1"), 100 - kBoxPrice - cost) << "the raised limit is bought once";
  // The raised limit is kept as a VIP stat, just like the bonus of a VIP package, and is read back
  // the same way.
  EXPECT_GT(OnServer([&] {
              return world.hub->GetCharacterData("eve_s1")->GetVipStatValue(BM::VipBonusType::LimitReviveClan);
            }),
            0.0f);
  EXPECT_TRUE(Until([&] {
    return LogicWorld::In(*eve.context,
                          [&] { return eve.session->GetVipStatValue(BM::VipBonusType::LimitReviveClan) > 0; });
  })) << "the client holds the bonus, so its button goes";
}

TEST_F(ShopLoopback, ANewCharacterIsOfferedTheBeginnerPackageByItsFirstLoad) {
  // The package has to be in the table before Gus joins, because the offer is made when his
  // character first loads. The fixture stocks no Combo item, so characters in the other tests get
  // no offer at that point.
  const int32_t package = OnServer([&] {
    const int32_t box = BM::DataHolder::Instance().GetData<BM::Item>(qmBox)->boxId;
    return AddItem(BM::ItemType::Combo, {kBoxPrice, CurrencyID::QMCoin}, box);
  });
  Client& gus = Join("gus", 0, "device-7");
  const auto offers = OnServer([&] { return world.hub->GetCharacterData("gus_s1")->boxSuggestions; });
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers.front()->itemId, package);
  EXPECT_TRUE(Until([&] {
    return LogicWorld::In(*gus.context,
                          [&] { return gus.session->GetBoxSuggestion(offers.front()->guId.str()) != nullptr; });
  })) << "the client holds the offer";
}

TEST_F(ShopLoopback, ANewCharactersPackageOfferReachesItsClientOnceAndIsSoldThere) {
  // Fay joins before any package exists, so her first load makes no offer and the explicit call
  // below creates the first one.
  Client& fay = Join("fay", 100, "device-6");
  const int32_t package = OnServer([&] {
    const int32_t box = BM::DataHolder::Instance().GetData<BM::Item>(qmBox)->boxId;
    // Added ahead of the QM-coin package, so a search that ignored the currency would come upon
    // this one first.
    AddItem(BM::ItemType::Combo, {10, CurrencyID::Gold}, box);  // not a QM-coin package
    return AddItem(BM::ItemType::Combo, {kBoxPrice, CurrencyID::QMCoin}, box);
  });
  const auto offer = OnServer([&] { return ShopCommands::CreateBoxSuggestionBeginner(*ServerPlayer("fay_s1")); });
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->itemId, package);
  EXPECT_EQ(offer->countdownType, BM::CountdownType::RealTime);
  EXPECT_EQ(offer->price->value, kBoxPrice);
  // The item table is unchanged since the first call, so the empty result comes from the offer she
  // already has.
  EXPECT_FALSE(OnServer([&] { return ShopCommands::CreateBoxSuggestionBeginner(*ServerPlayer("fay_s1")); }))
      << "one offer of the package per character";
  const auto heldByClient = [&] {
    return LogicWorld::In(*fay.context, [&] { return fay.session->GetBoxSuggestion(offer->guId.str()) != nullptr; });
  };
  ASSERT_TRUE(Until(heldByClient));
  // A real-time offer is judged against the hub's clock, and a new one must still have time left
  // on it.
  EXPECT_FALSE(OnServer(
      [&] { return world.hub->GetCharacterData("fay_s1")->boxSuggestions.back()->IsExpired(world.hub->ServerNow()); }));

  const std::size_t bag = BagCount("fay_s1");
  InClient(fay, [&](PlayerBehavior& p) { ShopCommands::RequestBuyBoxSuggestion(p, Api(fay), "", offer->guId.str()); });
  // The client drops the offer only after the server has sold it, so the balance and the bag can
  // be checked right away.
  ASSERT_TRUE(Until([&] { return !heldByClient(); })) << "sold out, the client drops it";
  EXPECT_EQ(Coins("fay_s1"), 100 - kBoxPrice);
  EXPECT_EQ(BagCount("fay_s1"), bag + 1);
}

}  // namespace shop_loopback_test
