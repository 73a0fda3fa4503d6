// Market orders: listing fees, the registry and its lists, pages and totals, renaming a seller,
// and the order commands (listing, the tick that puts orders on sale, buying, cancelling).
#include <gtest/gtest.h>

#include "data/records/OrderData.h"
#include "server/tests/EconomyTestSupport.h"

namespace market_orders_test {

using namespace economy_test;
using BM::EquipmentType;
using BM::ErrorCode;
using BM::OrderState;
using BM::RareType;

class MarketOrdersTest : public EconomyTest {
 protected:
  // A reference to the hub's own configuration, so a change made through it counts from the next
  // call on.
  BM::GameDataConfig& Config() { return *hub->gameDataConfig(); }
  // An order registered as it stands, its item a new one of that type.
  std::shared_ptr<BM::OrderData> Order(const std::string& id, const std::string& seller, OrderState state,
                                       EquipmentType type = EquipmentType::Weapons, double activeInSeconds = 0) {
    // Goes around CreateOrder: no wallet, no fee and no checks, so a test can place an order in
    // any state. Orders made this way need no existing seller.
    auto order = std::make_shared<BM::OrderData>();
    order->id = id;
    order->seller = seller;
    order->orderState = state;
    order->equipment = std::make_shared<BM::Equipment>();
    order->equipment->equipmentType = type;
    order->activeTIme = Stamp(clock.AddSeconds(activeInSeconds));
    hub->CreateOrEditOrderData(id, order);
    // An active order is put on the sale list by hand here. In the command tests UpdateOrders does
    // this when the order's time has come.
    if (state == OrderState::Active) hub->activeOrders.push_back(order);
    return order;
  }
  // Keeps the order of the list, so comparing the ids checks the sorting as well as the content.
  static std::vector<std::string> Ids(const BattleManager::OrderList& orders) {
    std::vector<std::string> ids;
    for (const auto& order : orders) ids.push_back(order->id.str());
    return ids;
  }
};

// ---- fees

TEST(ListingFee, RarityScalingRoundsHalvesToEven) {
  // Rarity 0 to 3 scales the base by 0.5, 1, 1.5 and 2. With base 5 that gives 2.5 and 7.5, which
  // go to the even neighbours 2 and 8. Values outside the range take the nearest end: -1 counts as
  // 0 and 7 as 3.
  const struct {
    int32_t base;
    int32_t rarity;
    int32_t value;
  } cases[] = {{50, 0, 25}, {50, 1, 50}, {50, 2, 75}, {50, 3, 100}, {5, 0, 2},
               {5, 1, 5},   {5, 2, 8},   {5, 3, 10},  {50, -1, 25}, {50, 7, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(BattleManager::ApplyRarityValue(c.base, static_cast<RareType>(c.rarity)), c.value)
        << c.base << " at rarity " << c.rarity;
}

TEST_F(MarketOrdersTest, TheFeeFollowsTheItemsKind) {
  // Weapons follow the price: 250 / 100 + 1 = 3 and 99 / 100 + 1 = 1, in whole numbers. An
  // avatar's fee moves with its rarity, 25 for common and 75 for epic. The other kinds pay a fixed
  // fee: a scroll at 5000 costs 20, and a horse skin at 1 costs 50.
  const struct {
    EquipmentType type;
    RareType rarity;
    int32_t price;
    int32_t fee;
  } cases[] = {
      {EquipmentType::Weapons, RareType::Common, 250, 3},    {EquipmentType::Weapons, RareType::Epic, 99, 1},
      {EquipmentType::Avatar, RareType::Epic, 1000, 75},     {EquipmentType::Avatar, RareType::Common, 1000, 25},
      {EquipmentType::Scroll, RareType::Common, 5000, 20},   {EquipmentType::SkinRun, RareType::Rare, 5000, 50},
      {EquipmentType::SkinIdlePet, RareType::Common, 1, 20}, {EquipmentType::SkinHorse, RareType::Common, 1, 50},
      {EquipmentType::Emote, RareType::Common, 1, 50}};
  for (const auto& c : cases)
    EXPECT_EQ(hub->GetListingPrice(c.price, c.type, c.rarity), c.fee) << KDR::EnumName(c.type) << " " << c.price;
  EXPECT_EQ(hub->GetListingPrice(250, nullptr), 3) << "no item: the general rule";
}

TEST_F(MarketOrdersTest, ASettingOfZeroOrBelowNeitherStopsTheServerNorPaysTheSeller) {
  // The general setting is a divisor, so 0 can't be used as it stands. The scroll setting is the
  // fee itself, and a negative one would add tokens to the seller, so it ends at 0.
  Config().ListingCostGeneral = 0;
  Config().ListingCostScroll = -20;
  EXPECT_EQ(hub->GetListingPrice(250, EquipmentType::Weapons, RareType::Common), 3) << "the divisor falls back to 100";
  EXPECT_EQ(hub->GetListingPrice(250, EquipmentType::Scroll, RareType::Common), 0);
}

// A plain TEST, without the economy fixture, so no configuration is loaded. Even an epic avatar
// then falls under the price rule: 250 / 100 + 1 = 3.
TEST(ListingFeeWithout, ConfigurationTheFeeIsAHundredthPlusOne) {
  ScratchContext context("no-config");
  platform::LogCapture log;
  UseFileStore(context.DataFolder());
  BattleManager* hub = MakeHub(nullptr);
  EXPECT_EQ(hub->GetListingPrice(250, EquipmentType::Avatar, RareType::Epic), 3);
  EXPECT_TRUE(log.Contains("[GameDataConfig] Requested before load"));
}

TEST_F(MarketOrdersTest, ASummonThatMakesASiegeUnitPaysTheSiegeFee) {
  // Whether a summon counts as siege is decided by the cards it can produce. One fitting output is
  // enough: card 10 also yields the pet 11, which alone gives no siege fee.
  auto summon = MakeCard(10, EquipmentType::Summon);
  summon->craftOutputIds = {11, 3652};
  auto trapSummon = MakeCard(12, EquipmentType::Summon);
  trapSummon->craftOutputIds = {13};
  auto plainSummon = MakeCard(14, EquipmentType::Summon);
  plainSummon->craftOutputIds = {11};
  InstallTable<BM::Card>("Card", {summon, MakeCard(11, EquipmentType::Pet), trapSummon,
                                  MakeCard(13, EquipmentType::Trap), plainSummon, MakeCard(3652, EquipmentType::Mob)});
  // The item carries just its card id and type; the outputs are found through the card table
  // installed above.
  const auto fee = [&](int32_t cardId) {
    BM::Equipment item;
    item.itemId = cardId;
    item.equipmentType = EquipmentType::Summon;
    return hub->GetListingPrice(5000, &item);
  };
  EXPECT_EQ(fee(10), 10) << "the mob 3652 among the outputs";
  EXPECT_EQ(fee(12), 10) << "a trap";
  // 5000 / 100 + 1 = 51, so the siege fee of 10 is the cheaper one at this price.
  EXPECT_EQ(fee(14), 51) << "no siege unit: the general rule";
  Config().ListingCostSiegeTrapSummon = 0;
  // With the setting at 0 the fee is 1, neither nothing nor the general 51.
  EXPECT_EQ(fee(10), 1);
}

// ---- the registry

TEST_F(MarketOrdersTest, TheOpenPageShowsOrdersOnSaleAndThoseAboutToBeNewestFirst) {
  // The three active orders share one active time, yet the one registered last is expected first.
  Order("a1", "bob", OrderState::Active);
  Order("a2", "carol", OrderState::Active);
  Order("a3", "bob", OrderState::Active);
  Order("soon", "carol", OrderState::Ready, EquipmentType::Weapons, 60);
  Order("later", "bob", OrderState::Ready, EquipmentType::Weapons, 600);
  Order("herb", "bob", OrderState::Active, EquipmentType::Ingredient);

  // The open page takes in the order due in 60 s and leaves out the one due in 600 s. The herb is
  // missing because the flag separates items from ingredients.
  EXPECT_EQ(Ids(hub->GetOrderDatas(1, true, "")), (std::vector<std::string>{"soon", "a3", "a2", "a1"}));
  EXPECT_EQ(Ids(hub->GetOrderDatas(1, false, "")), (std::vector<std::string>{"herb"}));
  // Asked by name, a seller's page also holds the ready order that is still 600 s away.
  EXPECT_EQ(Ids(hub->GetOrderDatas(1, true, "bob")), (std::vector<std::string>{"later", "a3", "a1"}));
  EXPECT_TRUE(hub->GetOrderDatas(0, true, "").empty()) << "pages count from 1";

  Config().orderPageSize = 3;
  // Four orders in pages of three leave one for page 2. A page past the end is empty and no error.
  EXPECT_EQ(Ids(hub->GetOrderDatas(2, true, "")), (std::vector<std::string>{"a1"}));
  EXPECT_TRUE(hub->GetOrderDatas(3, true, "").empty());
}

TEST_F(MarketOrdersTest, ASellersTotalsCountThatSellersOrdersOnly) {
  Order("a1", "bob", OrderState::Active);
  Order("a2", "carol", OrderState::Active);
  Order("a3", "carol", OrderState::Active);
  Order("r1", "bob", OrderState::Ready, EquipmentType::Weapons, 600);
  Order("r2", "carol", OrderState::Ready, EquipmentType::Weapons, 600);
  Order("herb", "bob", OrderState::Active, EquipmentType::Ingredient);
  // With one order to a page the number of pages equals the number of orders, so one expected
  // value serves both calls.
  Config().orderPageSize = 1;
  // Without a name only orders on sale count: a1, a2 and a3. With a name the ready ones are added,
  // so bob has a1 and r1 and carol has a2, a3 and r2. Bob's herb is counted under the ingredient
  // flag.
  const struct {
    const char* user;
    bool isItem;
    int32_t total;
  } cases[] = {{"", true, 3}, {"bob", true, 2}, {"carol", true, 3}, {"bob", false, 1}, {"dave", true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(hub->GetTotalOrder(c.user, c.isItem), c.total) << c.user;
    EXPECT_EQ(hub->GetNumberPageActive(c.user, c.isItem), c.total) << c.user;
  }
  Config().orderPageSize = 2;
  EXPECT_EQ(hub->GetNumberPageActive("carol", true), 2) << "three orders in pages of two";
  // This list does not split items from ingredients: bob gets a1, r1 and herb. An empty name gives
  // a1, a2, a3 and herb.
  EXPECT_EQ(hub->GetPlayerOrders("bob").size(), 3u);
  EXPECT_EQ(hub->GetPlayerOrders("").size(), 4u) << "every order on sale";
}

TEST_F(MarketOrdersTest, RegisteringAnOrderKeepsTheListsInStep) {
  auto order = Order("o1", "bob", OrderState::Ready, EquipmentType::Weapons, 600);
  // Registering the same order a second time must not add a second entry to the ready list.
  hub->CreateOrEditOrderData("o1", order);
  EXPECT_EQ(hub->readyOrders.size(), 1u) << "listed once";
  // The order now stands in both lists at once, so the single edit below has to remove it from
  // each of them.
  hub->activeOrders.push_back(order);
  // Empties the save queue. Otherwise the entry left by the first registration would satisfy the
  // check at the end.
  hub->saveOrderDatas.Take();
  order->orderState = OrderState::Cancel;
  hub->CreateOrEditOrderData("o1", order);
  EXPECT_TRUE(hub->readyOrders.empty());
  EXPECT_TRUE(hub->activeOrders.empty());
  EXPECT_TRUE(hub->saveOrderDatas.Contains(order.get()));

  auto sold = Order("o2", "bob", OrderState::Active);
  sold->orderState = OrderState::Completed;
  hub->CreateOrEditOrderData("o2", sold);
  EXPECT_TRUE(hub->activeOrders.empty());
  // A sold order leaves the sale list but can still be found by its id.
  EXPECT_EQ(hub->GetOrderData("o2"), sold);
  EXPECT_EQ(hub->GetOrderData("nope"), nullptr);
}

TEST_F(MarketOrdersTest, LinkingAccountsRenamesTheSellersOrders) {
  auto a = Order("a", "old", OrderState::Active);
  auto r = Order("r", "old", OrderState::Ready, EquipmentType::Weapons, 600);
  auto other = Order("o", "carol", OrderState::Active);
  // Registering the orders queued them for saving. The queue is emptied so that the counts below
  // come from the renaming alone.
  hub->saveOrderDatas.Take();
  hub->UpdatePlayerOrder("", "new");
  EXPECT_TRUE(hub->saveOrderDatas.empty()) << "an empty old name changes nothing";
  hub->UpdatePlayerOrder("old", "new");
  EXPECT_EQ(a->seller.str(), "new");
  EXPECT_EQ(r->seller.str(), "new");
  EXPECT_EQ(other->seller.str(), "carol");
  // The two renamed orders, one active and one ready. Carol's order did not change and is not
  // written again.
  EXPECT_EQ(hub->saveOrderDatas.size(), 2u);
}

// The hub binds the market's page query itself, so a page is never answered as unavailable.
TEST_F(MarketOrdersTest, TheHubAnswersFilteredPagesThroughTheMarketsQuery) {
  // No order is registered here. The answer still has to come from a bound query and carry the
  // page number that was asked for.
  const auto page = hub->GetFilteredOrderPage(2, true, "", nullptr, nullptr);
  EXPECT_NE(page.status, BM::MarketQueryStatus::Unavailable);
  EXPECT_EQ(page.page, 2);
}

// ---- the commands

TEST_F(MarketOrdersTest, AnOrderIsListedSoldAndPaidLessTheCut) {
  auto bob = AddWallet("bob", 10);
  auto carol = AddWallet("carol", 1000);
  auto sword = AddItem(*bob, kSword);
  std::shared_ptr<BM::OrderData> order;
  ASSERT_EQ(hub->CreateOrder("bob", sword->id.str(), 500, &order), ErrorCode::Success);
  EXPECT_EQ(bob->token, 4) << "the fee of 500 / 100 + 1";
  EXPECT_EQ(sword->state, BM::EquipmentState::Trading);
  EXPECT_EQ(order->orderState, OrderState::Ready);
  // The item is in trade now, so a second listing is refused, and no second fee is taken: bob's
  // balance is still 4 at the sale.
  EXPECT_EQ(hub->CreateOrder("bob", sword->id.str(), 500), ErrorCode::InvalidItemState) << "listed already";
  EXPECT_EQ(hub->BuyOrder("carol", order->id.str()), ErrorCode::InvalidState) << "not on sale yet";

  // Waiting exactly the ready time is enough to go on sale. The end of a sale, tested further
  // down, needs more than its limit.
  clock = clock.AddSeconds(hub->orderReadySeconds);
  hub->UpdateOrders();
  EXPECT_EQ(order->orderState, OrderState::Active);
  EXPECT_EQ(Ids(hub->activeOrders), (std::vector<std::string>{order->id.str()}));

  EXPECT_EQ(hub->BuyOrder("bob", order->id.str()), ErrorCode::InvalidParams) << "not one's own";
  ASSERT_EQ(hub->BuyOrder("carol", order->id.str()), ErrorCode::Success);
  EXPECT_EQ(carol->token, 500);
  // 5% of 500 is 25, so 475 reaches the seller on top of the 4 left after the fee.
  EXPECT_EQ(bob->token, 4 + 475) << "the price less the market's cut of 5%";
  EXPECT_EQ(bob->GetEquipment(sword->id.str()), nullptr);
  // The buyer receives the same object, not a copy, and it is back in a usable state.
  ASSERT_EQ(carol->GetEquipment(sword->id.str()), sword);
  EXPECT_EQ(sword->state, BM::EquipmentState::Inventory);
  EXPECT_EQ(order->orderState, OrderState::Completed);
  EXPECT_EQ(order->buyer.str(), "carol");
  EXPECT_TRUE(hub->activeOrders.empty());
  EXPECT_EQ(hub->BuyOrder("carol", order->id.str()), ErrorCode::InvalidState) << "sold once";
}

TEST_F(MarketOrdersTest, ListingIsRefusedWithoutItsConditions) {
  auto bob = AddWallet("bob", 0);
  auto sword = AddItem(*bob, kSword);
  auto locked = AddItem(*bob, kSword);
  locked->isLock = true;
  auto unknown = AddItem(*bob, 99);
  // Bob has no tokens at all, so each of the first five errors also shows that its check comes
  // before the one for money. The last case passes them and fails on the fee of 100 / 100 + 1 = 2.
  const struct {
    std::string item;
    int32_t price;
    ErrorCode error;
  } cases[] = {{sword->id.str(), 0, ErrorCode::InvalidParams},
               {sword->id.str(), 1'000'000'001, ErrorCode::InvalidParams},
               {"nothing", 100, ErrorCode::NotEnoughItem},
               {locked->id.str(), 100, ErrorCode::ItemIsLocked},
               {unknown->id.str(), 100, ErrorCode::ItemTypeMismatch},
               {sword->id.str(), 100, ErrorCode::InsufficientMoney}};
  for (const auto& c : cases) EXPECT_EQ(hub->CreateOrder("bob", c.item, c.price), c.error) << c.item << " " << c.price;
  EXPECT_EQ(hub->CreateOrder("nobody", sword->id.str(), 100), ErrorCode::DataNotExist);
  EXPECT_EQ(sword->state, BM::EquipmentState::Inventory) << "nothing changed";
  // No refused attempt leaves an order behind in the registry.
  EXPECT_TRUE(hub->orderDatas.empty());
}

TEST_F(MarketOrdersTest, ABuyerWhoCannotPayOrHoldTheItemIsRefused) {
  auto bob = AddWallet("bob", 10);
  // One token short of the price of 100.
  auto carol = AddWallet("carol", 99);
  std::shared_ptr<BM::OrderData> order;
  ASSERT_EQ(hub->CreateOrder("bob", AddItem(*bob, kSword)->id.str(), 100, &order), ErrorCode::Success);
  clock = clock.AddSeconds(hub->orderReadySeconds);
  hub->UpdateOrders();
  EXPECT_EQ(hub->BuyOrder("carol", order->id.str()), ErrorCode::InsufficientMoney);
  // The money now suffices exactly, so the next refusal can come only from the full vault: 24
  // slots holding 24 swords.
  carol->token = 100;
  carol->slotInventory = 24;
  for (int i = 0; i < 24; ++i) AddItem(*carol, kSword);
  EXPECT_EQ(hub->BuyOrder("carol", order->id.str()), ErrorCode::IndexOutOfRane) << "the vault is full";
  // The refused purchase takes no tokens, and the order stays on sale.
  EXPECT_EQ(carol->token, 100);
  EXPECT_EQ(order->orderState, OrderState::Active);
}

TEST_F(MarketOrdersTest, OnlyTheSellerTakesAnOrderBackAndTheItemReturns) {
  auto bob = AddWallet("bob", 10);
  AddWallet("carol", 0);
  // An ingredient goes back to the Ingredient state, whereas the sword in the expiry test returns
  // to Inventory. The state restored follows the kind of item.
  auto herb = AddItem(*bob, kHerb);
  std::shared_ptr<BM::OrderData> order;
  ASSERT_EQ(hub->CreateOrder("bob", herb->id.str(), 100, &order), ErrorCode::Success);
  EXPECT_EQ(hub->CancelOrder("carol", order->id.str()), ErrorCode::DontHavePermissionToDoAction);
  // Cancelled before any tick, so the order is still in the ready list and has to be taken out of
  // it.
  ASSERT_EQ(hub->CancelOrder("bob", order->id.str()), ErrorCode::Success);
  EXPECT_EQ(herb->state, BM::EquipmentState::Ingredient);
  EXPECT_EQ(order->orderState, OrderState::Cancel);
  EXPECT_TRUE(hub->readyOrders.empty());
  // 10 less the fee of 2.
  EXPECT_EQ(bob->token, 8) << "the fee is not given back";
  EXPECT_EQ(hub->CancelOrder("bob", order->id.str()), ErrorCode::InvalidState);
}

TEST_F(MarketOrdersTest, AnOrderOnSaleTooLongEndsAndItsItemReturns) {
  auto bob = AddWallet("bob", 10);
  auto sword = AddItem(*bob, kSword);
  std::shared_ptr<BM::OrderData> order;
  ASSERT_EQ(hub->CreateOrder("bob", sword->id.str(), 100, &order), ErrorCode::Success);
  clock = clock.AddSeconds(hub->orderReadySeconds);
  hub->UpdateOrders();
  // Adds the sale period to the moment the order went on sale, which lands exactly on the limit.
  // The comparison is strict, so it takes the extra second below to end the order.
  clock = clock.AddDays(hub->orderExprireDay);
  hub->UpdateOrders();
  EXPECT_EQ(order->orderState, OrderState::Active) << "exactly the time on sale: not yet";
  clock = clock.AddSeconds(1);
  hub->UpdateOrders();
  EXPECT_EQ(order->orderState, OrderState::Cancel);
  EXPECT_EQ(sword->state, BM::EquipmentState::Inventory);
  EXPECT_TRUE(hub->activeOrders.empty());
}

TEST_F(MarketOrdersTest, TheServerFramePutsOrdersOnSaleOnceASecond) {
  auto bob = AddWallet("bob", 10);
  std::shared_ptr<BM::OrderData> order;
  ASSERT_EQ(hub->CreateOrder("bob", AddItem(*bob, kSword)->id.str(), 100, &order), ErrorCode::Success);
  clock = clock.AddSeconds(hub->orderReadySeconds);
  // The clock already says the order is due, but the tick waits until the frame times add up to a
  // second: 0.5 leaves it ready, and 0.5 + 0.5 puts it on sale.
  hub->UpdateEconomy(0.5f);
  EXPECT_EQ(order->orderState, OrderState::Ready);
  hub->UpdateEconomy(0.5f);
  EXPECT_EQ(order->orderState, OrderState::Active);
}

}  // namespace market_orders_test
