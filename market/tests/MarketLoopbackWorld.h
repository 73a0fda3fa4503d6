/*
 * Runs a real server and its clients side by side, so that a market request made on a client's
 * player object crosses to the server and its reply comes back to be recorded. Either side's state
 * is reached through LogicWorld::In with that side's context. Join comes first for a client: it
 * creates the record of replies that the order helpers read. Those helpers note how many replies
 * have been heard, send the request and tick until the count has grown. Reports and web events can
 * be captured per client by binding a recorder in that client's context.
 */
#pragma once
// The market's loopback world: a real server and its clients, each player logged in with a linked
// e-mail and coins in its vault, what each client heard of the order replies, and helpers that put
// items in bags and vaults and read balances on the server.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/ports/IMmoApiManager.h"
#include "data/records/AccountInfo.h"
#include "data/records/Card.h"
#include "data/records/WorldRecords.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullMmoApiManager.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "market/CharacterWallet.h"
#include "market/MarketCommands.h"
#include "market/VaultCommands.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/testing/NullAnalyticsManager.h"

namespace market_loopback {

using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;

// Card ids that the fixture's constructor puts in the catalog, both marketable. GiveToBag treats
// kStone as an ingredient and any other card as a helmet, so a further card of another type needs
// a change there as well.
inline constexpr int32_t kSword = 40, kStone = 41;
inline constexpr const char* kSalt = "Zq8!vR2p";

// What a client heard.
struct Heard {
  // One entry for each completed-order reply, in order of arrival. Buy waits for this list to grow
  // and returns its last entry.
  std::vector<int32_t> completeCodes;
  std::vector<std::string> created;  // order ids
  // Filled from the soldToBuyer reply. A reply without an order adds an empty string, so the count
  // still tells how many replies came.
  std::vector<std::string> soldToSeller;
  // Holds the new balance carried by each coin event, not the change: coins going from 100 to 70
  // add 70. Events of other currencies are dropped.
  std::vector<int32_t> coinEvents;
  // The order id and the highest price allowed; the last figure of the reply is not kept.
  std::vector<std::pair<std::string, int32_t>> refusedPrices;
  int64_t marketTook = 0;  // listing fees and cuts the replies reported
  void OnCurrency(CharacterInventoryEvents::CurrencyEventData e) {
    if (e.CurrencyID == BM::CurrencyID::QMCoin) coinEvents.push_back(e.NewValue);
  }
};

// The analytics reports of one client, one text each.
class RecordingAnalytics : public NullAnalyticsManager {
 public:
  // Reports in order of arrival, as plain text: a price change from 100 to 120 reads "repriced
  // 100->120", and a cancelled order has the same form with "cancelled" in front. Changing a
  // wording here breaks the cases that compare these texts.
  std::vector<std::string> reports;
  void BeginInitialization() override {}
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override {
    reports.push_back("spent " + std::to_string(amount) + " " + std::string(destination));
  }
  void ReportMarketOrderCreated(std::string_view, int32_t, int32_t price, int32_t) override {
    reports.push_back("listed " + std::to_string(price));
  }
  void ReportMarketOrderUpdated(std::string_view, int32_t oldPrice, int32_t newPrice, bool isCancel) override {
    reports.push_back(std::string(isCancel ? "cancelled " : "repriced ") + std::to_string(oldPrice) + "->" +
                      std::to_string(newPrice));
  }
  void ReportMarketOrderCompleted(std::string_view, int32_t, int32_t price, bool isBuyer) override {
    reports.push_back(std::string(isBuyer ? "bought " : "sold ") + std::to_string(price));
  }
};

// The web API events one client posted, by name.
class RecordingWebEvents : public NullMmoApiManager {
 public:
  std::vector<std::string> events;
  // Answers yes so that a caller that asks first goes on to post its event, which is then
  // recorded.
  bool CanRequest() const override { return true; }
  // Neither callback is called, so a caller that waits for the remote configuration through this
  // object hears nothing.
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)>,
                       std::function<void(int, const std::string&)>, std::function<void()>) override {}
  void SendAnalyticsEvent(const std::string& eventName, const std::string&, double) override {
    events.push_back(eventName);
  }
};

class MarketLoopback : public ::testing::Test {
 protected:
  MarketLoopback() {
    // The server's bodies for the market calls are put in place before the server starts and
    // before a client can send one.
    MarketCommands::ServeMarketCalls();
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      world.hub->walletPassCodeIterations = 1;
      // ListedOrder leans on this zero: it ticks 70 frames after the reply and expects the order
      // to be on sale. With a longer ready time the order could still be waiting when its id is
      // returned.
      world.hub->orderReadySeconds = 0;
      // Join gives the same template to the client's network. Both ends need it, since Vault looks
      // for a CharacterWallet on the client's player object.
      world.serverNetwork->playerPrefab = CharacterWallet::PlayerTemplate();
      // Made in the server's context, and for that reason the destructor also resets it there
      // instead of leaving it to the member's own destruction.
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      for (auto [id, type] : {std::pair{kSword, EquipmentType::Helmet}, std::pair{kStone, EquipmentType::Ingredient}}) {
        auto card = std::make_shared<BM::Card>();
        card->id = id;
        card->equipmentType = type;
        card->canPutToMarket = true;
        cards->Add(card);
      }
    });
    // Comes last: the salt, the hub settings, the player template and the cards are all set by the
    // time the server runs.
    world.StartServer();
  }
  // Each handler is unregistered in the context of the client that registered it, while heard_
  // still owns the record it points to. The records themselves are freed only after this body has
  // run.
  ~MarketLoopback() override {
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
  // Null while the client has no local player yet. Join polls this while logging in, so it must
  // cope with that state.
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
    // The token, the player's vault and the vault's first sync arrive at different times, and a
    // market request needs them all. The null test on Vault must stay in front of the sync test,
    // which calls through the pointer.
    EXPECT_TRUE(world.TickUntil([&] { return Api(c) != 0 && Vault(c) && Vault(c)->IsWalletInitialSyncCompleted(); }));
    OnServer([&] {
      // The server's player services register every online player object under its account.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        // A connection may have no identity yet, so that is tested before the component is asked
        // for.
        auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
        // Other clients may be connected too; only the object logged in under this account is
        // registered for it.
        if (player && player->authenticatedAccount() == user + "_s1")
          world.hub->RegisterPlayerBehavior(user + "_s1", player);
      }
      // The cases count gold from an empty purse: a new character's starting gold is taken back.
      if (const auto record = world.hub->GetCharacterData(user + "_s1"); record && record->gold > 0)
        world.hub->AddCurrencyData(user + "_s1", {-record->gold, BM::CurrencyID::Gold}, false, false);
      world.hub->GetAccountInfo(user + "_s1")->email = user + "@example.com";
      auto wallet = world.hub->GetWalletData(user + "_s1");
      EXPECT_TRUE(wallet) << "every new character has a vault";
      // A missing vault fails the expectation above but does not end the test, hence the second
      // check before the coins are added.
      if (wallet) world.hub->AddToken(*wallet, coins, "test", "");
    });
    auto& heard = heard_[&c];
    heard = std::make_unique<Heard>();
    // The subscriptions below keep this raw pointer, so the record has to stay in heard_ as long
    // as the client can still deliver replies. Joining twice with one client would replace the
    // record they point to.
    Heard* h = heard.get();
    LogicWorld::In(*c.context, [&] {
      EventDispatcher::Register(GAME_EVENT_HANDLER(h, &Heard::OnCurrency));
      auto& replies = VaultCommands::Replies();
      replies.orderCompleted.Subscribe([h](int32_t code, const VaultCommands::OrderPtr&, int32_t cut) {
        h->completeCodes.push_back(code);
        h->marketTook += cut;
      });
      replies.orderCreated.Subscribe([h](const std::string&, const VaultCommands::OrderPtr& order, int32_t fee) {
        // A reply without an order is kept as an empty id. The list grows all the same, so
        // ListedOrder stops waiting and hands the empty id to the test.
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

  // Null when the hub has no object for the account or it is not a PlayerBehavior. Join does the
  // registering, so an account has to join before GiveToBag can use it.
  PlayerBehavior* ServerPlayer(const std::string& account) {
    return OnServer([&] { return dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(account)); });
  }
  // A new item of that card in the bag of the account's server object.
  std::string GiveToBag(const std::string& account, int32_t card) {
    // The counter belongs to the fixture, so ids run item1, item2 and so on within one test,
    // across all accounts.
    const std::string id = "item" + std::to_string(++items_);
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = card;
      item->equipmentType = card == kStone ? EquipmentType::Ingredient : EquipmentType::Helmet;
      // Type, state and container are chosen by the same test and must agree: a stone is an
      // ingredient in all three, a helmet lies in the inventory.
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
      // Stones are replicated in a list of their own, so an id not found among the equipment is
      // looked for there before the answer is null.
      if (!found) found = vault->ingredients.Find(id);
      return found ? *found : nullptr;
    });
  }
  template <class F>
  void InClient(Client& c, F f) {
    LogicWorld::In(*c.context, [&] { f(*LoginWorld::LocalPlayer(c)); });
  }
  // Gives up after 600 ticks and then returns false, so the result has to be checked by the
  // caller.
  bool Until(const std::function<bool()>& done) { return world.TickUntil(done, 600); }
  Heard& Of(Client& c) { return *heard_[&c]; }

  std::string ListedOrder(Client& seller, const std::string& id, int32_t price, const std::string& pin = "") {
    // Taken before the request is sent; the reply is recognised by the list having grown past this
    // size, which works however many orders the seller has created before.
    const std::size_t before = Of(seller).created.size();
    InClient(seller, [&](PlayerBehavior& p) { VaultCommands::RequestCreateOrder(p, id, price, Api(seller), pin); });
    EXPECT_TRUE(Until([&] { return Of(seller).created.size() > before; }));
    world.Tick(70);  // the hub's order tick puts it on sale
    return Of(seller).created.empty() ? std::string() : Of(seller).created.back();
  }
  // The price is the one the buyer names in the request, so a case can send one that differs from
  // the listing. The result is the last code heard, or -1 if this client has never heard one.
  int32_t Buy(Client& buyer, const std::string& order, int32_t price, const std::string& pin = "") {
    const std::size_t before = Of(buyer).completeCodes.size();
    InClient(buyer, [&](PlayerBehavior& p) { VaultCommands::RequestCompleteOrder(p, order, price, Api(buyer), pin); });
    EXPECT_TRUE(Until([&] { return Of(buyer).completeCodes.size() > before; }));
    return Of(buyer).completeCodes.empty() ? -1 : Of(buyer).completeCodes.back();
  }
  void ToVault(Client& c, const std::string& account, const std::string& id) {
    InClient(c, [&](PlayerBehavior& p) { VaultCommands::RequestSendItemToWallet(p, id, Api(c)); });
    // Waits for the item both in the server's vault and in the client's copy, because a later
    // request starts from the client while the checks read the server.
    EXPECT_TRUE(Until([&] { return InVault(account, id) != nullptr && Replicated(c, id) != nullptr; })) << id;
  }

  // Records the analytics reports of that client from now on.
  RecordingAnalytics& Analytics(Client& c) {
    // A second call for the same client starts an empty record and ends the life of the one
    // returned before, so an older reference must not be kept.
    auto& slot = analytics_[&c];
    slot.first = std::make_unique<RecordingAnalytics>();
    LogicWorld::In(*c.context, [&] { slot.second.emplace(slot.first.get()); });
    return *slot.first;
  }

  // On the server: a new box that gives one helmet of a new card both tables know; its id.
  int32_t AddHelmetBox() {
    auto& data = BM::DataHolder::Instance();
    // The new card goes into the static data and into the catalog, since the box is defined in the
    // first and cards are looked up in the second. The pack below names it by the id it got here.
    auto helmet = data.AddData<BM::Card>();
    helmet->equipmentType = EquipmentType::Helmet;
    cards->Add(helmet);
    auto box = data.AddData<BM::Box>();
    auto pack = std::make_shared<BM::RandomPack>();
    pack->itemClass = BM::ItemClass::Card;
    pack->itemId = helmet->id;
    // With a single pack, chance 1 and a count of one to one, nothing in the box varies from one
    // opening to the next.
    pack->chance = 1;
    pack->minNumber = pack->maxNumber = 1;
    box->randomPacks = platform::List<std::shared_ptr<BM::RandomPack>>{pack};
    return box->id;
  }

  // Records the web API events of that client from now on.
  RecordingWebEvents& WebEvents(Client& c) {
    auto& slot = webEvents_[&c];
    slot.first = std::make_unique<RecordingWebEvents>();
    LogicWorld::In(*c.context, [&] { slot.second.emplace(slot.first.get()); });
    return *slot.first;
  }

  // Declared ahead of the world, so it is built before it and destroyed after it, and covers the
  // world's start and end too.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  // In each pair the binding is the second member and is therefore destroyed first, before the
  // recorder it points to. Swapping the two would leave a binding to a freed object for a moment.
  std::map<Client*,
           std::pair<std::unique_ptr<RecordingAnalytics>, std::optional<platform::ServiceBinding<IAnalyticsManager>>>>
      analytics_;
  std::map<Client*,
           std::pair<std::unique_ptr<RecordingWebEvents>, std::optional<platform::ServiceBinding<IMmoApiManager>>>>
      webEvents_;
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
  std::map<Client*, std::unique_ptr<Heard>> heard_;
  int items_ = 0;
};

}  // namespace market_loopback
