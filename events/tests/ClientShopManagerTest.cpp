/*
 * Raises OnGetShop events carrying stock through the EventDispatcher and checks what a ShopManager
 * caches for each shop id, what it passes to the shop view and what it logs. The other direction,
 * requests made on the manager, is checked through the text of the recorded calls. The fixture
 * adds item definitions and creates the manager before each test body, so a raise in a test
 * already has a receiver.
 */
#include <gtest/gtest.h>

#include "data/records/Item.h"
#include "events/EventDispatcher.h"
#include "events/ShopManager.h"
#include "events/tests/ClientManagerTestSupport.h"
#include "platform/engine/Debug.h"

namespace clientmgr_test {
namespace client_shop_manager_test {

std::shared_ptr<ShopItemData> Offer(int32_t itemId, const std::string& guid) {
  auto o = std::make_shared<ShopItemData>();
  o->itemId = itemId;
  o->guid = guid;
  return o;
}

std::vector<std::string> Guids(const std::shared_ptr<ShopData>& shop) {
  std::vector<std::string> out;
  // A null item becomes the text "null", so a test can assert where it ended up instead of
  // dereferencing it.
  for (const auto& i : shop->items) out.push_back(i ? std::string(i->guid) : "null");
  return out;
}

class ShopManagerTest : public ClientManagerFixture {
 protected:
  ShopManagerTest() {
    // Items 0..3 with sorting orders 5, 9, 5, 1.
    for (int order : {5, 9, 5, 1}) DataHolder::Instance().AddData<Item>()->sortingOrder = order;
    // Has to exist before a test raises OnGetShop, because the dispatcher does nothing with an
    // event type that has no handlers.
    shops = Make<ShopManager>("Shops");
  }
  std::shared_ptr<ShopData> Stock(ShopId id, platform::List<std::shared_ptr<ShopItemData>> items) {
    auto s = std::make_shared<ShopData>();
    s->shopId = id;
    s->items = std::move(items);
    return s;
  }
  ShopManager* shops = nullptr;
};

TEST_F(ShopManagerTest, OrderedBySortingOrderHighestFirstAndStable) {
  // Item 40 has no definition and sorts as 0.
  auto stock = Stock(ShopId::Healer, {Offer(0, "first5"), Offer(40, "undefined"), Offer(1, "nine"), Offer(2, "second5"),
                                      Offer(3, "one"), nullptr});
  // The offers' orders are 5, 0 (undefined), 9, 5, 1 and a null. Sorted, that gives 9, 5, 5, 1, 0,
  // with the null after even the undefined item. "first5" stays ahead of "second5" because equal
  // orders keep their incoming sequence.
  EventDispatcher::Raise(OnGetShop{stock});
  auto cached = shops->GetCachedShop(ShopId::Healer);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(Guids(cached), (std::vector<std::string>{"nine", "first5", "second5", "one", "undefined", "null"}));
  EXPECT_EQ(views.shop.last, cached);
}

TEST_F(ShopManagerTest, EmptyStockIsCachedAndHandedOn) {
  auto stock = Stock(ShopId::Healer, {});
  EventDispatcher::Raise(OnGetShop{stock});
  // Compares pointers: the cached shop is the very object raised. An empty stock is thus distinct
  // from a null result, which means nothing is cached.
  EXPECT_EQ(shops->GetCachedShop(ShopId::Healer), stock);
  EXPECT_TRUE(Called("Shop.LoadData"));
}

TEST_F(ShopManagerTest, ALaterStockReplacesTheCachedOne) {
  auto first = Stock(ShopId::Healer, {Offer(0, "a")});
  auto second = Stock(ShopId::Healer, {Offer(1, "b")});
  EventDispatcher::Raise(OnGetShop{first});
  EventDispatcher::Raise(OnGetShop{second});
  // Two stocks with one shop id are not merged, and a shop id that never received stock still
  // yields null.
  EXPECT_EQ(shops->GetCachedShop(ShopId::Healer), second);
  EXPECT_EQ(shops->GetCachedShop(ShopId::Mirra), nullptr);
}

TEST_F(ShopManagerTest, StockWithoutPanelOrWithoutUiIsStillCached) {
  platform::LogCapture log;
  EventDispatcher::Raise(OnGetShop{Stock(ShopId::Mirra, {})});
  EXPECT_NE(shops->GetCachedShop(ShopId::Mirra), nullptr);
  EXPECT_TRUE(log.Contains("Shop Ui not found Mirra"));

  // From here there is no UI at all, a different case from a UI that lacks a panel for the shop;
  // each has its own log message.
  Headless();
  EventDispatcher::Raise(OnGetShop{Stock(ShopId::Clan, {})});
  EXPECT_NE(shops->GetCachedShop(ShopId::Clan), nullptr);
  EXPECT_TRUE(log.Contains("[ShopManager] UIManager.instance is null - cannot display shop UI in headless mode"));
}

TEST_F(ShopManagerTest, NullStockChangesNothing) {
  platform::LogCapture log;
  EventDispatcher::Raise(OnGetShop{nullptr});
  EXPECT_EQ(shops->GetCachedShop(ShopId::None), nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShopManagerTest, RequestsGoThroughThePlayerObject) {
  session.pin = "1234";
  shops->RequestGetShopData(ShopId::VipStat);
  shops->RequestBuyBox(17, ShopId::Clan);
  // RequestBuyBox takes the number first and the shop second, but the recorded call has them as
  // Clan, 17. The pin set above comes last.
  EXPECT_EQ(calls, (CallLog{"GetShopData(77,VipStat)", "BuyBox(Clan,17,77,1234)"}));

  calls.clear();
  // Without a character both requests are dropped before any call goes out. The log was cleared
  // first, so its being empty speaks for this second pair alone.
  session.character = nullptr;
  shops->RequestGetShopData(ShopId::VipStat);
  shops->RequestBuyBox(17, ShopId::Clan);
  EXPECT_TRUE(calls.empty());
}

}  // namespace client_shop_manager_test
using namespace client_shop_manager_test;  // the code below reads the helpers above
}  // namespace clientmgr_test
