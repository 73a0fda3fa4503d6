// The vault and the market orders over a real server and two clients on the loopback transport:
// the vault's first state reaches the owner whole, an item goes from the bag into the vault and on
// sale, another player buys it at the price shown while a stale price and a wrong PIN are refused,
// the seller hears of the sale, auctions give their item back when cancelled, and a seeded run of
// moves, orders, purchases, cancels and auctions keeps every item and coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/AccountInfo.h"
#include "data/records/Card.h"
#include "data/records/WorldRecords.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "market/AuctionManager.h"
#include "market/AuctionManagerClient.h"
#include "market/CharacterWallet.h"
#include "market/MarketCommands.h"
#include "market/VaultCommands.h"
#include "server/tests/LoginTestWorld.h"

namespace vault_loopback_test {

using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;

constexpr int32_t kSword = 40, kStone = 41;
constexpr const char* kSalt = "Zq8!vR2p";

// What a client heard.
struct Heard {
  std::vector<int32_t> completeCodes;
  std::vector<std::string> created;  // order ids
  std::vector<std::string> soldToSeller;
  std::vector<int32_t> coinEvents;
  std::vector<std::pair<std::string, int32_t>> refusedPrices;
  int64_t marketTook = 0;  // listing fees and cuts the replies reported
  void OnCurrency(CharacterInventoryEvents::CurrencyEventData e) {
    if (e.CurrencyID == BM::CurrencyID::QMCoin) coinEvents.push_back(e.NewValue);
  }
};

class VaultLoopback : public ::testing::Test {
 protected:
  VaultLoopback() {
    MarketCommands::ServeMarketCalls();
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      world.hub->walletPassCodeIterations = 1;
      world.hub->orderReadySeconds = 0;
      world.serverNetwork->playerPrefab = CharacterWallet::PlayerTemplate();
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      for (auto [id, type] : {std::pair{kSword, EquipmentType::Helmet}, std::pair{kStone, EquipmentType::Ingredient}}) {
        auto card = std::make_shared<BM::Card>();
        card->id = id;
        card->equipmentType = type;
        card->canPutToMarket = true;
        cards->Add(card);
      }
    });
    world.StartServer();
  }
  ~VaultLoopback() override {
    for (auto& [c, heard] : heard_)
      LogicWorld::In(*c->context,
                     [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(heard.get(), &Heard::OnCurrency)); });
    LogicWorld::In(*world.server, [&] { cards.reset(); });
  }

  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  static int32_t Api(Client& c) {
    return LogicWorld::In(*c.context, [&] { return c.session->GetApiToken(); });
  }
  static CharacterWallet* Vault(Client& c) {
    PlayerBehavior* player = LoginWorld::LocalPlayer(c);
    return player ? LogicWorld::In(*c.context, [&] { return player->GetComponent<CharacterWallet>(); }) : nullptr;
  }
  // A client logged in as `user` (account "<user>_s1") with a linked e-mail and `coins` in its vault.
  Client& Join(const std::string& user, int32_t coins, const std::string& device) {
    Client& c = world.AddClient(device, false);
    LogicWorld::In(*c.context, [&] { c.network->playerPrefab = CharacterWallet::PlayerTemplate(); });
    world.Login(c, user, "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    EXPECT_TRUE(world.TickUntil([&] { return Api(c) != 0 && Vault(c) && Vault(c)->IsWalletInitialSyncCompleted(); }));
    OnServer([&] {
      // The server's player services register every online player object under its account.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
        if (player && player->authenticatedAccount() == user + "_s1")
          world.hub->RegisterPlayerBehavior(user + "_s1", player);
      }
      world.hub->GetAccountInfo(user + "_s1")->email = user + "@example.com";
      auto wallet = world.hub->GetWalletData(user + "_s1");
      EXPECT_TRUE(wallet) << "every new character has a vault";
      if (wallet) world.hub->AddToken(*wallet, coins, "test", "");
    });
    auto& heard = heard_[&c];
    heard = std::make_unique<Heard>();
    Heard* h = heard.get();
    LogicWorld::In(*c.context, [&] {
      EventDispatcher::Register(GAME_EVENT_HANDLER(h, &Heard::OnCurrency));
      auto& replies = VaultCommands::Replies();
      replies.orderCompleted.Subscribe([h](int32_t code, const VaultCommands::OrderPtr&, int32_t cut) {
        h->completeCodes.push_back(code);
        h->marketTook += cut;
      });
      replies.orderCreated.Subscribe([h](const std::string&, const VaultCommands::OrderPtr& order, int32_t fee) {
        h->created.push_back(order ? order->id.str() : "");
        h->marketTook += fee;
      });
      replies.soldToBuyer.Subscribe(
          [h](const VaultCommands::OrderPtr& order) { h->soldToSeller.push_back(order ? order->id.str() : ""); });
      replies.orderPriceRefused.Subscribe(
          [h](const std::string& id, int32_t maxPrice, int32_t) { h->refusedPrices.emplace_back(id, maxPrice); });
    });
    world.Tick(5);
    return c;
  }

  PlayerBehavior* ServerPlayer(const std::string& account) {
    return OnServer([&] { return dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(account)); });
  }
  // A new item of that card in the bag of the account's server object.
  std::string GiveToBag(const std::string& account, int32_t card) {
    const std::string id = "item" + std::to_string(++items_);
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = card;
      item->equipmentType = card == kStone ? EquipmentType::Ingredient : EquipmentType::Helmet;
      item->state = card == kStone ? EquipmentState::Ingredient : EquipmentState::Inventory;
      const auto kind = card == kStone ? ItemContainerKind::Ingredient : ItemContainerKind::Inventory;
      ServerPlayer(account)->GetItemContainer(kind)->AddEquipment(item);
    });
    return id;
  }
  int32_t Coins(const std::string& account) {
    return OnServer([&] { return world.hub->GetWalletData(account)->token; });
  }
  std::shared_ptr<BM::Equipment> InVault(const std::string& account, const std::string& id) {
    return OnServer([&] { return world.hub->GetWalletData(account)->GetEquipment(id); });
  }
  // The client's replicated copy of a vault item.
  static std::shared_ptr<BM::Equipment> Replicated(Client& c, const std::string& id) {
    CharacterWallet* vault = Vault(c);
    if (!vault) return nullptr;
    return LogicWorld::In(*c.context, [&]() -> std::shared_ptr<BM::Equipment> {
      const auto* found = vault->equipments.Find(id);
      if (!found) found = vault->ingredients.Find(id);
      return found ? *found : nullptr;
    });
  }
  template <class F>
  void InClient(Client& c, F f) {
    LogicWorld::In(*c.context, [&] { f(*LoginWorld::LocalPlayer(c)); });
  }
  bool Until(const std::function<bool()>& done) { return world.TickUntil(done, 600); }
  Heard& Of(Client& c) { return *heard_[&c]; }

  std::string ListedOrder(Client& seller, const std::string& id, int32_t price, const std::string& pin = "") {
    const std::size_t before = Of(seller).created.size();
    InClient(seller, [&](PlayerBehavior& p) { VaultCommands::RequestCreateOrder(p, id, price, Api(seller), pin); });
    EXPECT_TRUE(Until([&] { return Of(seller).created.size() > before; }));
    world.Tick(70);  // the hub's order tick puts it on sale
    return Of(seller).created.empty() ? std::string() : Of(seller).created.back();
  }
  int32_t Buy(Client& buyer, const std::string& order, int32_t price, const std::string& pin = "") {
    const std::size_t before = Of(buyer).completeCodes.size();
    InClient(buyer, [&](PlayerBehavior& p) { VaultCommands::RequestCompleteOrder(p, order, price, Api(buyer), pin); });
    EXPECT_TRUE(Until([&] { return Of(buyer).completeCodes.size() > before; }));
    return Of(buyer).completeCodes.empty() ? -1 : Of(buyer).completeCodes.back();
  }
  void ToVault(Client& c, const std::string& account, const std::string& id) {
    InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestSendItemToWallet(p, id, Api(c)); });
    EXPECT_TRUE(Until([&] { return InVault(account, id) != nullptr && Replicated(c, id) != nullptr; })) << id;
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
  std::map<Client*, std::unique_ptr<Heard>> heard_;
  int items_ = 0;
};

TEST_F(VaultLoopback, TheVaultsFirstStateArrivesWholeInOneRebuild) {
  OnServer([&] {
    auto wallet = world.hub->GetOrCreateWalletData("cat_s1");
    for (int i = 0; i < 13; ++i) {
      auto item = std::make_shared<BM::Equipment>();
      item->id = "v" + std::to_string(i);
      item->itemId = i < 10 ? kSword : kStone;
      item->equipmentType = i < 10 ? EquipmentType::Helmet : EquipmentType::Ingredient;
      world.hub->AddWalletItem(*wallet, item, "test", "");
    }
  });
  Client& cat = Join("cat", 0, "device-3");
  CharacterWallet* vault = Vault(cat);
  ASSERT_TRUE(vault);
  LogicWorld::In(*cat.context, [&] {
    EXPECT_EQ(vault->InitialSyncExpectedEquipmentCount(), 10);
    EXPECT_EQ(vault->InitialSyncProcessedEquipmentCount(), 10);
    EXPECT_EQ(vault->InitialSyncExpectedIngredientCount(), 3);
    EXPECT_EQ(vault->InitialSyncProcessedIngredientCount(), 3);
    EXPECT_TRUE(vault->IsInitialSyncCompleted());
    EXPECT_EQ(vault->walletRebuilds(), 1) << "the replay rebuilds the session's record once";
    ASSERT_TRUE(cat.session->myWalletData);
    EXPECT_EQ(cat.session->myWalletData->nfts.size(), 10u);
    EXPECT_EQ(cat.session->myWalletData->ingredients.size(), 3u);
    EXPECT_FALSE(cat.session->myWalletData->address.empty()) << "the vault arrived with its address";
  });
}

TEST_F(VaultLoopback, AnItemIsListedBoughtAtTheShownPriceAndTheSellerHearsOfIt) {
  Client& ann = Join("ann", 100, "device-1");
  Client& bob = Join("bob", 500, "device-2");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  EXPECT_FALSE(OnServer([&] {
    return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(sword) != nullptr;
  })) << "the item left the bag";

  const int32_t fee = OnServer([&] { return world.hub->GetListingPrice(300, InVault("ann_s1", sword).get()); });
  ASSERT_GT(fee, 0);
  const std::string order = ListedOrder(ann, sword, 300);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(Coins("ann_s1"), 100 - fee) << "the listing fee was charged";
  ASSERT_TRUE(Replicated(ann, sword));
  EXPECT_EQ(Replicated(ann, sword)->state, EquipmentState::Trading);
  EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return ann.session->myCharacter()->walletToken(); }), 100 - fee)
      << "the paid actions read the replicated balance";

  // Refusals change nothing.
  EXPECT_EQ(Buy(bob, order, 250), static_cast<int32_t>(VaultCommands::CompleteOrderCode::PriceChanged));
  EXPECT_EQ(Buy(ann, order, 300), static_cast<int32_t>(VaultCommands::CompleteOrderCode::OwnOrder));
  EXPECT_EQ(Buy(bob, "no-such-order", 300), static_cast<int32_t>(VaultCommands::CompleteOrderCode::NotOnSale));
  EXPECT_EQ(Coins("bob_s1"), 500);
  EXPECT_TRUE(InVault("ann_s1", sword));

  const int32_t payout = OnServer([&] { return world.hub->GetSellerPayout(300); });
  EXPECT_EQ(Buy(bob, order, 300), 0);
  EXPECT_EQ(Coins("bob_s1"), 200);
  EXPECT_EQ(Coins("ann_s1"), 100 - fee + payout);
  EXPECT_FALSE(InVault("ann_s1", sword));
  ASSERT_TRUE(InVault("bob_s1", sword));
  EXPECT_EQ(InVault("bob_s1", sword)->state, EquipmentState::Inventory);
  EXPECT_TRUE(
      Until([&] { return !Of(ann).soldToSeller.empty() && Replicated(bob, sword) && !Replicated(ann, sword); }));
  EXPECT_EQ(Of(ann).soldToSeller, std::vector<std::string>{order});
  EXPECT_FALSE(Of(bob).coinEvents.empty());
  if (!Of(bob).coinEvents.empty()) {
    EXPECT_EQ(Of(bob).coinEvents.back(), 200) << "the balance change raised its event";
  }
  EXPECT_EQ(Buy(bob, order, 300), static_cast<int32_t>(VaultCommands::CompleteOrderCode::NotOnSale))
      << "a sold order is sold once";
}

TEST_F(VaultLoopback, ATradingOrLockedItemDoesNotMoveAndPricesOutOfRangeAreAnswered) {
  Client& ann = Join("ann", 100, "device-1");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  ListedOrder(ann, sword, 10);
  // Taking a trading item out is refused, and so is a second listing of it.
  bool taken = true;
  LogicWorld::In(*ann.context,
                 [&] { VaultCommands::Replies().takenFromWallet.Subscribe([&](bool ok) { taken = ok; }); });
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestMoveItemFromWallet(p, sword, Api(ann)); });
  EXPECT_TRUE(Until([&] { return !taken; }));
  EXPECT_TRUE(InVault("ann_s1", sword));
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestCreateOrder(p, sword, 0, Api(ann), ""); });
  EXPECT_TRUE(Until([&] { return !Of(ann).refusedPrices.empty(); }));
  EXPECT_EQ(Of(ann).refusedPrices.front().first, sword);

  const std::string locked = GiveToBag("ann_s1", kSword);
  OnServer([&] {
    ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(locked)->isLock = true;
  });
  InClient(ann, [&](PlayerBehavior& p) { VaultCommands::RequestSendItemToWallet(p, locked, Api(ann)); });
  world.Tick(30);
  EXPECT_FALSE(InVault("ann_s1", locked));
}

TEST_F(VaultLoopback, AWrongPinIsRefusedAndCountedByTheLockout) {
  Client& ann = Join("ann", 100, "device-1");
  Client& bob = Join("bob", 500, "device-2");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  const std::string order = ListedOrder(ann, sword, 50);
  bool pinSet = false;
  OnServer([&] {
    world.hub->SetWalletPassCodeLater(
        "bob_s1", world.hub->GenWalletPassCode("2468"),
        [&](BM::IDataHub::SecretOutcome o) { pinSet = o == BM::IDataHub::SecretOutcome::Done; });
  });
  ASSERT_TRUE(world.TickUntil([&] { return pinSet; }));
  for (int attempt = 0; attempt < WalletPinLockout::MaxFailedAttempts; ++attempt)
    EXPECT_EQ(Buy(bob, order, 50, "1111"), static_cast<int32_t>(VaultCommands::CompleteOrderCode::Failed));
  EXPECT_EQ(Coins("bob_s1"), 500);
  EXPECT_TRUE(InVault("ann_s1", sword));
  // Locked out: even the right PIN is refused now.
  EXPECT_EQ(Buy(bob, order, 50, "2468"), static_cast<int32_t>(VaultCommands::CompleteOrderCode::Failed));
  EXPECT_EQ(Coins("bob_s1"), 500);
  EXPECT_TRUE(log.Contains("wallet PIN refused for bob_s1"));
  EXPECT_FALSE(log.Contains("2468")) << "the code is never logged";
}

TEST_F(VaultLoopback, AnAuctionCreatedAndCancelledGivesTheItemBack) {
  Client& ann = Join("ann", 0, "device-1");
  Client& bob = Join("bob", 0, "device-2");
  const std::string sword = GiveToBag("ann_s1", kSword);
  ToVault(ann, "ann_s1", sword);
  auto& cache = *LogicWorld::In(*ann.context, [] { return &AuctionManagerClient::Instance(); });
  InClient(ann, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCreateAuction(p, sword, 0, Api(ann)); });
  world.Tick(30);
  EXPECT_TRUE(InVault("ann_s1", sword)) << "a start price of 0 is refused";
  InClient(ann, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCreateAuction(p, sword, 1, Api(ann)); });
  ASSERT_TRUE(Until([&] { return LogicWorld::In(*ann.context, [&] { return cache.GetAuctionData().size() == 1; }); }));
  const auto auction = LogicWorld::In(*ann.context, [&] { return cache.GetAuctionData().front(); });
  EXPECT_TRUE(auction->id.str().ends_with("s1"));
  EXPECT_EQ(auction->serverName.str(), "s1");
  EXPECT_FALSE(InVault("ann_s1", sword)) << "the auction holds the item";

  // Someone else's cancel is refused, and an empty name never reaches the system's cancel.
  InClient(bob, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCancelAuction(p, auction->id.str(), Api(bob)); });
  world.Tick(30);
  OnServer([&] {
    AuctionManager::AuctionPtr held;
    EXPECT_FALSE(AuctionManager::LogicCancelAuction("", auction->id.str(), held));
    EXPECT_EQ(world.hub->GetAuctionData(auction->id.str())->state, BM::BidState::Active);
  });

  InClient(ann, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCancelAuction(p, auction->id.str(), Api(ann)); });
  ASSERT_TRUE(Until([&] { return LogicWorld::In(*ann.context, [&] { return cache.GetAuctionData().empty(); }); }));
  ASSERT_TRUE(InVault("ann_s1", sword)) << "the item is back";
  EXPECT_EQ(InVault("ann_s1", sword)->state, EquipmentState::Inventory);
  EXPECT_TRUE(Until([&] { return Replicated(ann, sword) != nullptr; }));
}

// Every item and coin of the players, wherever it is: bags, vaults and running auctions.
struct Holdings {
  std::multiset<std::string> items;
  int64_t coins = 0;
};

TEST_F(VaultLoopback, ASeededRunOfTradesKeepsEveryItemAndCoin) {
  std::vector<Client*> clients{&Join("ann", 2000, "device-1"), &Join("bob", 2000, "device-2")};
  const std::vector<std::string> accounts{"ann_s1", "bob_s1"};
  for (const auto& account : accounts)
    for (int i = 0; i < 4; ++i) GiveToBag(account, i % 2 ? kStone : kSword);
  OnServer([&] {
    world.hub->GetWalletData("ann_s1")->slotIngredient = 6;
    world.hub->GetWalletData("bob_s1")->slotIngredient = 6;
  });
  const auto holdings = [&] {
    return OnServer([&] {
      Holdings h;
      for (const auto& account : accounts) {
        auto* player = ServerPlayer(account);
        for (auto kind : {ItemContainerKind::Inventory, ItemContainerKind::Ingredient})
          for (const auto& e : player->GetItemContainer(kind)->GetEquipments()) h.items.insert(e->id.str());
        auto wallet = world.hub->GetWalletData(account);
        for (const auto& e : wallet->nfts) h.items.insert(e->id.str());
        for (const auto& e : wallet->ingredients) h.items.insert(e->id.str());
        h.coins += wallet->token;
      }
      for (const auto& auction : world.hub->GetAuctionDatas()) h.items.insert(auction->equipment->id.str());
      return h;
    });
  };
  const Holdings before = holdings();
  std::mt19937 random(20261228);
  for (int step = 0; step < 40; ++step) {
    const std::size_t who = random() % 2;
    Client& c = *clients[who];
    const std::string& account = accounts[who];
    const auto idsOf = [&](bool vault) {
      return OnServer([&] {
        std::vector<std::string> ids;
        if (vault) {
          auto wallet = world.hub->GetWalletData(account);
          for (const auto* list : {&wallet->nfts, &wallet->ingredients})
            for (const auto& e : *list) ids.push_back(e->id.str());
        } else {
          for (auto kind : {ItemContainerKind::Inventory, ItemContainerKind::Ingredient})
            for (const auto& e : ServerPlayer(account)->GetItemContainer(kind)->GetEquipments())
              ids.push_back(e->id.str());
        }
        return ids;
      });
    };
    const auto pick = [&](const std::vector<std::string>& ids) {
      return ids.empty() ? std::string("none") : ids[random() % ids.size()];
    };
    const int32_t token = Api(c);
    switch (random() % 6) {
      case 0: {
        const std::string id = pick(idsOf(false));
        InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestSendItemToWallet(p, id, token); });
        break;
      }
      case 1: {
        const std::string id = pick(idsOf(true));
        InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestMoveItemFromWallet(p, id, token); });
        break;
      }
      case 2: {
        const std::string id = pick(idsOf(true));
        const int32_t price = 1 + static_cast<int32_t>(random() % 500);
        InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestCreateOrder(p, id, price, token, ""); });
        break;
      }
      case 3: {
        const bool items = random() % 2 == 0;
        const auto onSale = OnServer([&] { return world.hub->GetOrderDatas(1, items, ""); });
        if (!onSale.empty()) {
          const auto order = onSale[random() % onSale.size()];
          Buy(c, order->id.str(), order->price);
        }
        break;
      }
      case 4: {
        const bool items = random() % 2 == 0;
        const auto mine = OnServer([&] { return world.hub->GetOrderDatas(1, items, account); });
        if (!mine.empty())
          InClient(c, [&](PlayerBehavior& p) {
            VaultCommands::RequestUpdateOrder(p, mine.front()->id.str(), true, 0, token, "");
          });
        break;
      }
      case 5: {
        const auto running = OnServer([&] { return world.hub->GetAuctionDatas(); });
        if (!running.empty() && running.front()->seller.str() == account) {
          InClient(c, [&](PlayerBehavior& p) {
            AuctionManagerClient::RequestCancelAuction(p, running.front()->id.str(), token);
          });
        } else {
          const std::string id = pick(idsOf(true));
          InClient(c, [&](PlayerBehavior& p) { AuctionManagerClient::RequestCreateAuction(p, id, 5, token); });
        }
        break;
      }
    }
    world.Tick(70);
  }
  const Holdings after = holdings();
  std::size_t sales = 0, listings = 0;
  for (Client* c : clients) {
    sales += static_cast<std::size_t>(std::count(Of(*c).completeCodes.begin(), Of(*c).completeCodes.end(), 0));
    listings += Of(*c).created.size();
  }
  EXPECT_GT(listings, 0u) << "the run listed something";
  EXPECT_GT(sales, 0u) << "the run sold something";
  EXPECT_EQ(after.items, before.items) << "no item was lost or doubled";
  const int64_t took = Of(*clients[0]).marketTook + Of(*clients[1]).marketTook;
  EXPECT_EQ(after.coins, before.coins - took) << "coins leave only as the fees and cuts the replies named";
}

}  // namespace vault_loopback_test
