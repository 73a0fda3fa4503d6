// The shop windows' own rules: which boxes the QM-coin tab offers, the panel sizes, the balances a
// purchase is checked against, and a shop list's cell pool that only grows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/records/Item.h"
#include "data/records/ShopRecords.h"
#include "market/ShopUI.h"
#include "market/ShopV2View.h"
#include "market/ShopView.h"
#include "market/tests/MarketTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/BoxUI.h"

namespace shop_windows_test {

using namespace market_test;
using BM::CurrencyID;
using BM::ItemType;

// Checks the shop windows' rules from two sides. The simpler tests fill the record registry
// through AddItem and call the rule functions of the window classes directly. The others place
// cells by hand, wire them into a window component, call its loading methods and look at the pool
// afterwards. The number of cells placed before the load fixes how many clones are expected, so
// the two must change together.
class ShopWindowsTest : public MarketTest {
 protected:
  // Returns the id the registry assigned, so tests compare ids without fixing numbers. The prices
  // keep their order, which matters because the QM tab goes by the first one.
  int32_t AddItem(ItemType type, bool available, std::vector<BM::CurrencyData> prices) {
    auto item = registry.AddData<BM::Item>();
    item->itemType = type;
    item->isAvailable = available;
    // With no prices given, cost is still assigned, as an empty list; that is the "no price" case
    // below.
    item->cost = platform::List<std::shared_ptr<BM::CurrencyData>>{};
    for (const auto& price : prices) item->cost.push_back(std::make_shared<BM::CurrencyData>(price));
    return item->id;
  }
};

TEST_F(ShopWindowsTest, TheQMCoinTabOffersAvailableQMShopBoxesWithAPositiveQMCoinFirstPrice) {
  const int32_t offered = AddItem(ItemType::QMShop, true, {{50, CurrencyID::QMCoin}});
  AddItem(ItemType::QMShop, false, {{50, CurrencyID::QMCoin}});                            // not available
  AddItem(ItemType::QMShop, true, {{0, CurrencyID::QMCoin}});                              // free
  AddItem(ItemType::QMShop, true, {{50, CurrencyID::Diamond}, {50, CurrencyID::QMCoin}});  // QM only second
  AddItem(ItemType::QMShop, true, {});                                                     // no price
  AddItem(ItemType::Vip, true, {{50, CurrencyID::QMCoin}});                                // another shop
  const int32_t second = AddItem(ItemType::QMShop, true, {{7, CurrencyID::QMCoin}});
  std::vector<int32_t> ids;
  for (const auto& item : ShopView::QMCoinOffers()) ids.push_back(item->id);
  // The two valid boxes stand first and last with five refused ones between them, so the exact
  // comparison catches a wrongly admitted box as well as a changed order.
  EXPECT_EQ(ids, (std::vector<int32_t>{offered, second})) << "in table order";
}

TEST_F(ShopWindowsTest, PanelSizes) {
  // 30 entries at 12 a row make 2 whole rows, and the 6 left over add nothing, just as 11 entries
  // alone give 0. A row length of 0 must answer 0 and not divide.
  EXPECT_FLOAT_EQ(ShopView::InventoryOffset(30, 12), 310) << "two full rows of 12";
  EXPECT_FLOAT_EQ(ShopView::InventoryOffset(30, 0), 0);
  EXPECT_FLOAT_EQ(ShopView::InventoryOffset(11, 12), 0);
  struct Case {
    bool outOfScreen;
    float current;
    // No value means the panel keeps its height. 520.0001f is a different float from 520, so that
    // case holds only if heights are compared with a tolerance.
    std::optional<float> expected;
  } cases[] = {
      {false, 0, 520},             // the list's height and the padding
      {true, 0, 1900},             // the safe area's top less the margin
      {false, 520, std::nullopt},  // already that height
      {false, 520.0001f, std::nullopt},
  };
  // The arguments give 500 + 20 = 520 for the list that fits, and 40 + 1900 - 40 = 1900 for the
  // one that runs off the screen.
  for (const Case& c : cases)
    EXPECT_EQ(ShopV2View::TargetHeight(c.outOfScreen, 40, 1900, 40, 500, 20, c.current), c.expected)
        << c.outOfScreen << " " << c.current;
}

TEST_F(ShopWindowsTest, OnlyTheCurrenciesWithABalanceAreChecked) {
  for (CurrencyID id :
       {CurrencyID::Diamond, CurrencyID::Shard, CurrencyID::ArenaCoin, CurrencyID::ClanCoin, CurrencyID::QMCoin}) {
    const auto balance = ShopView::GetCurrencyData(id);
    ASSERT_TRUE(balance) << static_cast<int>(id);
    EXPECT_EQ(balance->GetCurrencyType(), id);
    EXPECT_EQ(balance->value, 0) << "no player, no balance";
  }
  // Capturing starts after the loop, so the message belongs to the Gold lookup, which gets a null
  // balance.
  platform::LogCapture log;
  EXPECT_FALSE(ShopView::GetCurrencyData(CurrencyID::Gold));
  EXPECT_TRUE(log.Contains("[GetCurrencyData] Currency not registered! Gold"));
}

TEST_F(ShopWindowsTest, AShopListsCellPoolGrowsForALargerShopAndHidesWhatItDoesNotUse) {
  platform::GameObject* container = platform::GameObject::Create("Cells");
  // The template is neither under the container nor in boxUIs, so the cell counts below leave it
  // out.
  platform::GameObject* templateObject = platform::GameObject::Create("Template");
  auto* list = platform::GameObject::Create("ShopUI")->AddComponent<ShopUI>();
  list->shopId_ = BM::ShopId::Mirra;
  list->templateCell = platform::Ref<BoxUI>(templateObject->AddComponent<BoxUI>());
  list->boxUIShopContainer = platform::Ref<platform::GameObject>(container);
  for (int i = 0; i < 5; ++i) {
    platform::GameObject* cell = platform::GameObject::Create("Cell", container);
    list->boxUIs.emplace_back(cell->AddComponent<BoxUI>());
  }
  // Each call builds a new record with new items. The repeat check further down therefore passes
  // the same pointer twice and does not call this again.
  const auto shopOf = [&](int entries, BM::ShopId id) {
    auto shop = std::make_shared<BM::ShopData>();
    shop->shopId = id;
    shop->items = platform::List<std::shared_ptr<BM::ShopItemData>>{};
    for (int i = 0; i < entries; ++i) {
      auto entry = std::make_shared<BM::ShopItemData>();
      entry->itemId = AddItem(ItemType::Vip, true, {{10, CurrencyID::Diamond}});
      shop->items.push_back(entry);
    }
    return shop;
  };
  // Counts each cell's own active flag, whatever the state of its parents.
  const auto shown = [&] {
    int count = 0;
    for (const auto& cell : list->boxUIs) count += cell->gameObject().activeSelf() ? 1 : 0;
    return count;
  };
  std::vector<std::shared_ptr<BM::ShopData>> seen;
  list->DataLoaded = [&](const std::shared_ptr<BM::ShopData>& data) { seen.push_back(data); };

  list->LoadData(shopOf(3, BM::ShopId::Mirra));
  EXPECT_EQ(list->boxUIs.size(), 5u);
  EXPECT_EQ(shown(), 3) << "cells 4 and 5 hidden";
  list->LoadData(shopOf(2, BM::ShopId::Healer));
  EXPECT_EQ(shown(), 3) << "another shop's data is ignored";
  const auto bigger = shopOf(6, BM::ShopId::Mirra);
  list->LoadData(bigger);
  EXPECT_EQ(list->boxUIs.size(), 6u) << "one cell cloned";
  EXPECT_EQ(shown(), 6);
  // DataLoaded has been raised for the 3-entry and the 6-entry shop. The Healer data and this
  // repeat add nothing, so the count stays at 2.
  list->LoadData(bigger);
  EXPECT_EQ(seen.size(), 2u) << "the same data again is ignored";
  EXPECT_EQ(list->boxUIs.back()->ItemId(), bigger->items[5]->itemId);
  // Reload raises DataLoaded a third time, with null, so a subscriber must accept a null shop.
  list->Reload();
  EXPECT_FALSE(list->IsLoaded());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), nullptr) << "a reset raises no data";
}

TEST_F(ShopWindowsTest, APurchaseConfirmsWithTheItemsDialogOrTheDefault) {
  // -1 means the item names no dialog of its own and falls back to 319; another id is used as it
  // is.
  EXPECT_EQ(ShopUI::PurchaseDialog(-1), 319);
  EXPECT_EQ(ShopUI::PurchaseDialog(500), 500);
}

TEST_F(ShopWindowsTest, SevenQMOffersInFourPlacedCellsCloneThreeAndTheGameCurrencyTableSkipsItemsOffSale) {
  for (int i = 0; i < 7; ++i) AddItem(ItemType::QMShop, true, {{10 + i, CurrencyID::QMCoin}});
  platform::GameObject* windowObject = platform::GameObject::Create("ShopView");
  windowObject->SetActive(false);
  auto* view = windowObject->AddComponent<ShopView>();
  platform::GameObject* grid = platform::GameObject::Create("QMGrid", windowObject);
  for (int i = 0; i < 4; ++i)
    view->coinUis.emplace_back(platform::GameObject::Create("QM", grid)->AddComponent<BoxUI>());
  view->CreateBoxQMCoin();
  EXPECT_EQ(view->runtimeCoinUis.size(), 3u);
  // 4 placed cells and 3 clones make 7 slots, one for each offer.
  EXPECT_EQ(view->coinUiSlots.size(), 7u);
  view->CreateBoxQMCoin();
  EXPECT_EQ(view->runtimeCoinUis.size(), 3u) << "the clones are reused";

  // Added before the item on sale and at the same price, so it would take the only cell if
  // availability were not checked.
  const int32_t offSale = AddItem(ItemType::Vip, false, {{5, CurrencyID::Diamond}});
  const int32_t onSale = AddItem(ItemType::Vip, true, {{5, CurrencyID::Diamond}});
  view->currencyType = CurrencyID::Diamond;
  view->uIs.emplace_back(platform::GameObject::Create("Cell", windowObject)->AddComponent<BoxUI>());
  view->LoadBox();
  EXPECT_NE(view->uIs[0]->ItemId(), offSale);
  EXPECT_EQ(view->uIs[0]->ItemId(), onSale);
}

}  // namespace shop_windows_test
