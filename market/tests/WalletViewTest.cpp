// The vault window over the session's vault record: the grid of each tab (owned, empty and locked
// slots, the protected items' own count), the rows' cells, the action's text for a vault or a bag
// item, the listing fee's text, the market panel's two closings and a refused price that reopens the
// listing at the allowed maximum; the gift panel's checks in their order; the rows made from the
// template into recycling lists that keep cells for the rows in view only, a tapped cell's selection
// and scroll, and a double tap on a locked, filled slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/WalletData.h"
#include "events/CharacterEvents.h"
#include "events/ClientCurrencyManager.h"
#include "events/EventDispatcher.h"
#include "events/IngameNotifyManager.h"
#include "items/ui/ItemUI.h"
#include "market/WalletView.h"
#include "market/tests/MarketWindowParts.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Text.h"
#include "server/tests/ServerTestSupport.h"
#include "session/ClientManager.h"
#include "ui/UIElementHost.h"

namespace wallet_view_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

// Both overrides drop the window's need for a player character, as the fixture makes none and
// still has to load the window and drive it.
class VaultWindow : public WalletView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
};

// Each call makes a new object with the same `itemId`, so the tests tell items apart by `id`
// alone. A tap test may therefore pass a fresh Item("in-vault") and still expect it to match the
// one stored in the vault.
std::shared_ptr<BM::Equipment> Item(const std::string& id, EquipmentType type = EquipmentType::Helmet) {
  auto item = std::make_shared<BM::Equipment>();
  item->id = id;
  item->itemId = 7;
  item->equipmentType = type;
  return item;
}

class WalletViewTest : public platform::testing::DataFolderTest {
 protected:
  // The order matters: the session gets its vault record and the window gets its widgets, row
  // template and lists before the window's initialisation runs at the end. A widget that a new
  // test needs has to be attached before that point.
  WalletViewTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "wallet-view-test-password");
    platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
    notices = std::make_unique<server_test::FakeNoticeUi>();
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    vault = std::make_shared<BM::WalletData>();
    vault->address = "vault-1";
    session->myWalletData = vault;
    platform::GameObject* go = platform::GameObject::Create("WalletView");
    auto* host = go->AddComponent<UIElementHost>();
    view = go->AddComponent<VaultWindow>();
    view->uiElementHost = host;
    view->FadeGroup = go->AddComponent<platform::CanvasGroup>();
    const auto text = [&](const char* name, UIElementType type) {
      auto* t = platform::GameObject::Create(name, go)->AddComponent<platform::Text>();
      host->AddText(t, type);
      return t;
    };
    price = text("Price", UIElementType::Price);
    text("Address", UIElementType::Address);
    text("Title", UIElementType::Title);
    warning = text("Warning", UIElementType::Warning);
    text("Tips", UIElementType::Tips);
    field = platform::GameObject::Create("Market", go)->AddComponent<platform::InputField>();
    host->AddInputField(field, UIElementType::Market);
    view->pushToWalletText = platform::GameObject::Create("Push", go)->AddComponent<platform::Text>();
    view->buttonMarket = platform::GameObject::Create("MarketButton", go);
    view->panelMarket = platform::RectTransform::Of(*platform::GameObject::Create("Panel", go));
    // The position set here is the panel's resting place. The market test measures from its y of
    // 20, so changing it shifts the expected positions there.
    view->panelMarket->SetAnchoredPosition({10, 20});
    // A row template of three cells, each with its item widget.
    platform::GameObject* rowObject = platform::GameObject::Create("RowTemplate", go);
    auto* rowTemplate = rowObject->AddComponent<WalletCellView>();
    for (int i = 0; i < 3; ++i) {
      platform::GameObject* cellObject = platform::GameObject::Create("Slot", rowObject);
      // The slot stays inactive while its parts are attached, so the item widget and both lock
      // objects are already set when it turns active.
      cellObject->SetActive(false);
      auto* cell = cellObject->AddComponent<WalletRowCellView>();
      cell->itemUI = cellObject->AddComponent<ItemUI>();
      cell->objectLockFull = platform::GameObject::Create("Full", cellObject);
      cell->objectLockMini = platform::GameObject::Create("Mini", cellObject);
      cellObject->SetActive(true);
      rowTemplate->rowCellViews.emplace_back(cell);
    }
    view->cellViewTemplate = rowTemplate;
    // Each tab's list shows three rows at a time.
    for (auto* list : {&view->inventoryScroller, &view->ingredientScroller, &view->protectedItemsScroller}) {
      *list = platform::GameObject::Create("List", go)->AddComponent<platform::RecyclingListView>();
      (*list)->viewportSize = 300;
    }
    // The routine is run to its end here, so a test body starts with a fully initialised window.
    platform::Routine init = view->InitializeInternal(nullptr);
    market_test::RunToEnd(init);
  }
  // Locked and filled counts of the grid.
  struct Grid {
    // A slot may count in both `items` and `locked`, so the two need not add up to `slots`. Thirty
    // items over 24 owned slots give 30 filled and 6 locked.
    std::size_t slots = 0, items = 0, locked = 0;
    // Member-wise equality lets one EXPECT_EQ compare a whole counted grid with a table row.
    bool operator==(const Grid&) const = default;
  };
  // Counts the window's slot data and not the drawn cells, so rows out of view are included.
  Grid Counted() const {
    Grid grid;
    for (const auto& slot : view->_data.slots()) {
      ++grid.slots;
      if (slot.Equipment) ++grid.items;
      if (!slot.Unlock) ++grid.locked;
    }
    return grid;
  }

  // Members are destroyed in reverse order of declaration, so `notices`, declared first, would go
  // last. The explicit reset takes the fake down before the vault record is released.
  ~WalletViewTest() override { notices.reset(); }
  // Runs the window's tweens to their ends.
  void Slide() {
    // Twenty frames of 0.05 s make one second of engine time. A tween that lasts longer would
    // still be moving when the test reads its position.
    for (int frame = 0; frame < 20; ++frame) engine_.Tick(0.05f);
  }
  static void GiveQM(int32_t value) {
    // Called for its effect alone, the result being unused: the manager has to exist before the
    // event is raised if it is to take up the balance.
    KDR::Manager::Client::ClientCurrencyManager::Instance();
    EventDispatcher::Raise(CharacterInventoryEvents::CurrencyEventData{BM::CurrencyID::QMCoin, value});
  }
  // An empty string stands for no notice at all. Clear the list before the step under test, or an
  // older notice may pass for a new one.
  std::string LastNotice() const { return notices->notices.empty() ? std::string() : notices->notices.back(); }

  std::unique_ptr<server_test::FakeNoticeUi> notices;
  ClientManager* session = nullptr;
  std::shared_ptr<BM::WalletData> vault;
  VaultWindow* view = nullptr;
  platform::Text* price = nullptr;
  platform::Text* warning = nullptr;
  platform::InputField* field = nullptr;
};

// The steps share one window and depend on their order. The ingredient tab owns nothing and still
// counts 27 slots because the equipment step grew the grid to 24 + 3, and the protected tab then
// has 27 - 12 = 15 locked.
TEST_F(WalletViewTest, EachTabDrawsItsOwnedSlotsItemsAndOneLockedRowAndTheGridOnlyGrows) {
  for (int i = 0; i < 5; ++i) vault->nfts.push_back(Item("n" + std::to_string(i)));
  for (int i = 0; i < 7; ++i) vault->protectedWalletItems.push_back(Item("p" + std::to_string(i)));
  vault->slotIngredient = 0;
  const struct {
    int32_t tab;
    Grid grid;
  } steps[] = {
      {WalletView::TAB_EQUIPMENT, {27, 5, 3}},         // 24 owned, 5 filled, a row of 3 locked
      {WalletView::TAB_INGREDIENT, {27, 0, 27}},       // no owned slot: the grown grid all locked
      {WalletView::TAB_PROTECTED_ITEMS, {27, 7, 15}},  // 7 protected items own 12 slots
  };
  for (const auto& step : steps) {
    view->OnTabChange(step.tab);
    // Just this first step reloads explicitly. The later return to the same tab comes from another
    // one, and the switch alone picks up the 25 items added in between.
    if (step.tab == WalletView::TAB_EQUIPMENT) view->ReloadUI();
    EXPECT_EQ(Counted(), step.grid) << step.tab;
  }
  // Thirty items in 24 owned slots: 30 slots, the last 6 locked and filled.
  for (int i = 5; i < 30; ++i) vault->nfts.push_back(Item("n" + std::to_string(i)));
  view->OnTabChange(WalletView::TAB_EQUIPMENT);
  // Once items outnumber owned slots, the grid is as long as the item list, without a spare locked
  // row: 30 here, not 33. This is an ASSERT because the loop below indexes up to 29.
  ASSERT_EQ(view->_data.slots().size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) {
    EXPECT_TRUE(view->_data.slots()[i].Equipment) << i;
    EXPECT_EQ(view->_data.slots()[i].Unlock, i < 24) << i;
  }
  // A row shows three slots; past the end its cells show the full lock.
  std::vector<WalletRowCellView*> cells;
  auto* row = platform::GameObject::Create("Row")->AddComponent<WalletCellView>();
  for (int i = 0; i < 3; ++i) {
    auto* cell = platform::GameObject::Create("Cell", &row->gameObject())->AddComponent<WalletRowCellView>();
    cell->objectLockFull = platform::GameObject::Create("Full", &cell->gameObject());
    cell->objectLockMini = platform::GameObject::Create("Mini", &cell->gameObject());
    row->rowCellViews.emplace_back(cell);
    cells.push_back(cell);
  }
  // The second argument is the index of the row's first slot, so cells 0 to 2 take slots 27 to 29.
  // Slot 29 is filled but not owned, which calls for the small lock and not the full one.
  row->SetData(view->_data.slots(), 27);
  EXPECT_EQ(cells[2]->dataIndex, 29);
  EXPECT_TRUE(cells[2]->objectLockMini->activeSelf());
  EXPECT_TRUE(cells[2]->ShowsLockedSlot());
  // Starting at 29, the first cell takes the last slot, while the second would need slot 30 of a
  // grid that ends at 29. It is left without slot data.
  row->SetData(view->_data.slots(), 29);
  EXPECT_FALSE(cells[1]->walletSlotData.has_value());
  EXPECT_TRUE(cells[1]->objectLockFull->activeSelf());
}

TEST_F(WalletViewTest, TheActionReadsTakeOutForAVaultItemAndPutInOtherwise) {
  vault->nfts.push_back(Item("in-vault"));
  view->ReloadUI();
  // The tapped object is not the one in the vault, so the selection has to be found by id.
  view->OnClickItemOnWallet(Item("in-vault"));
  EXPECT_EQ(view->currentEquipmentId, "in-vault");
  EXPECT_EQ(view->pushToWalletText->text(), MarketFilterPanel::DialogText(WalletView::TakeOutDialog));
  view->OnClickItemOnWallet(Item("elsewhere"));
  EXPECT_EQ(view->currentEquipmentId, "in-vault") << "an item not in the vault is not selected";
  // A bag tap is not looked up in the vault: this item is in no list of the record and is selected
  // all the same.
  view->OnClickItemOnInventory(Item("in-bag"));
  EXPECT_EQ(view->currentEquipmentId, "in-bag");
  EXPECT_EQ(view->pushToWalletText->text(), MarketFilterPanel::DialogText(WalletView::PutInDialog));
  EXPECT_FALSE(view->buttonMarket->activeSelf());
  view->CloseItemView();
  EXPECT_TRUE(view->currentEquipmentId.empty());
}

TEST_F(WalletViewTest, TheMarketPanelShowsTheFeeAndItsClosingsSlideTheirOwnDistance) {
  EXPECT_NE(WalletView::FeeWarningText().find("5.0% "), std::string::npos) << WalletView::FeeWarningText();
  view->OnClickMarketButton();
  Slide();
  EXPECT_TRUE(view->panelMarketIsOpen);
  // The exact comparison holds because the slide ends on its target, the panel's resting y.
  EXPECT_EQ(view->panelMarket->anchoredPosition().y, 20);
  EXPECT_EQ(warning->text(), WalletView::FeeWarningText());
  EXPECT_EQ(price->text(), "1");
  view->OnClickMarketButton();
  Slide();
  EXPECT_FALSE(view->panelMarketIsOpen);
  EXPECT_EQ(view->panelMarket->anchoredPosition().y, 20 + 450);
  // No frames run between this opening and the cancel, so the panel still stands near 470. The
  // cancelled position is nevertheless 420, which shows that the distance is taken from the
  // resting y and not from where the panel happens to be.
  view->OnClickMarketButton();
  view->CancelPriceUI();
  Slide();
  EXPECT_FALSE(view->panelMarketIsOpen);
  EXPECT_EQ(view->panelMarket->anchoredPosition().y, 20 + 400);
}

TEST_F(WalletViewTest, ARefusedPriceReopensTheListingAtTheAllowedMaximum) {
  vault->nfts.push_back(Item("sword"));
  // Nothing has opened the window or selected an item before this call. The callback alone has to
  // open it, select the item by its id and fill in the first argument as the price.
  view->CreateOderFailCallback(900, 1, "sword");
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(view->currentEquipmentId, "sword");
  EXPECT_TRUE(view->panelMarketIsOpen);
  EXPECT_EQ(field->text(), "900");
}

TEST_F(WalletViewTest, AGiftNeedsATargetAndPassesItsChecksInOrderBeforeItIsConfirmed) {
  // The pointer is kept because the vault shares it: later steps change the lock and state on the
  // vault's own item, without a reload.
  auto gift = Item("gift");
  vault->nfts.push_back(gift);
  view->ReloadUI();
  view->OnClickItemOnWallet(gift);
  view->OnClickFriendButton();
  EXPECT_FALSE(view->panelMarketIsOpen) << "no friend to send to";

  view->SetTargetSendGift("bob_s1", "Bob");
  view->OnClickFriendButton();
  EXPECT_TRUE(view->panelMarketIsOpen);
  EXPECT_EQ(field->text(), std::to_string(BM::GameDataConfig().CostSendGiftToFriend)) << "the configured gift price";
  // The player cannot edit a gift's price, so the steps below change the field from code.
  EXPECT_TRUE(field->readOnly());
  EXPECT_EQ(warning->text(), "d1250 <color=#FFE325>Bob</color>");

  // Saved before the first step blanks the field, so that the second can restore it. Within this
  // test the name means this string, not the fixture's label.
  const std::string price = field->text();
  // State carries over from step to step. Each `arrange` clears the obstacle that stopped the step
  // before and leaves the next one standing, so the notice proves which check comes next. A new
  // check belongs at its place in this order.
  const struct {
    const char* step;
    std::function<void()> arrange;
    std::string notice;
  } steps[] = {
      {"no price", [&] { field->SetTextWithoutNotify(""); }, "d1245"},
      {"locked",
       [&] {
         field->SetTextWithoutNotify(price);
         gift->isLock = true;
       },
       "d272"},
      {"listed",
       [&] {
         // The lock has to come off first, or its notice would hide the one for a listed item.
         gift->isLock = false;
         gift->state = BM::EquipmentState::Trading;
       },
       "d1251"},
      {"short of coins", [&] { gift->state = BM::EquipmentState::New; }, "d224"},
      {"without the VIP bonus", [&] { GiveQM(1000); }, "d1244"},
      {"confirmed",
       [&] {
         // The last obstacle goes, so this step expects the confirmation question instead of a
         // refusal.
         session->AddPlayerVipStats(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::SendGiftToFriend, -1, 1));
       },
       "d259"},
  };
  for (const auto& step : steps) {
    step.arrange();
    notices->notices.clear();
    view->ConfirmSendGift();
    EXPECT_EQ(LastNotice(), step.notice) << step.step;
  }
  // Pressing OK runs the confirmed path, and the selection that remains shows that the panel was
  // not closed.
  notices->okButton()->onClick.Invoke();
  EXPECT_EQ(view->currentEquipmentId, "gift") << "without a local character nothing is sent and the panel stays";
}

// The cell of `list` that shows row `row`, or null.
WalletCellView* RowShown(const platform::RecyclingListView& list, std::size_t row) {
  // `dataIndex` counts rows here, not slots. Null covers both a row without an active cell and a
  // cell of another type, so callers assert before they use it.
  for (const auto& active : list.ActiveCells())
    if (active.dataIndex == row) return dynamic_cast<WalletCellView*>(active.cell.get());
  return nullptr;
}

TEST_F(WalletViewTest, TheGridIsDrawnInRecycledRowsFromTheTemplateAndATapSelectsAndScrollsToTheCellsItem) {
  for (int i = 0; i < 26; ++i) vault->nfts.push_back(Item("n" + std::to_string(i)));
  view->ReloadUI();  // 26 items in 24 owned slots: 26 slots, 9 rows
  // 26 slots at three a row need nine rows, the last holding slots 24 and 25 and one place past
  // the end.
  ASSERT_EQ(view->GetNumberOfCells(), 9u);
  EXPECT_FLOAT_EQ(view->GetCellViewSize(0), 100);
  platform::RecyclingListView& list = *view->inventoryScroller;
  EXPECT_EQ(view->CurrentList(), &list);
  EXPECT_EQ(list.ActiveCells().size(), 6u) << "the rows in view and two ahead, not all nine";
  EXPECT_TRUE(view->ingredientScroller->ActiveCells().empty()) << "the other tabs' lists show nothing";

  // Position 1 is the end of the list: nine rows of 100 less the viewport of 300 put the offset at
  // 600.
  list.SetNormalizedPosition(1);
  EXPECT_FLOAT_EQ(view->nftNormalizedScrollPosition, 1) << "the tab keeps its list's position";
  WalletCellView* last = RowShown(list, 8);
  ASSERT_TRUE(last);
  // Row 8 starts at slot 8 * 3 = 24. The name spans the full row although slot 26 does not exist.
  EXPECT_EQ(last->gameObject().name(), "Cell 24 to 26");
  EXPECT_EQ(last->gameObject().parent(), &list.gameObject());
  ASSERT_EQ(last->rowCellViews.size(), 3u);
  WalletRowCellView* filled = last->rowCellViews[1].get();
  ASSERT_TRUE(filled && filled->itemUI);
  EXPECT_EQ(filled->dataIndex, 25);
  EXPECT_EQ(view->ShownSlotCell(25), filled);
  EXPECT_TRUE(filled->ShowsLockedSlot()) << "past the owned slots";
  EXPECT_FALSE(last->rowCellViews[2]->walletSlotData.has_value());
  // Active and parked cells together are all that the list has made, so an unchanged total proves
  // reuse.
  const std::size_t made = list.ActiveCells().size() + list.ParkedCount();
  EXPECT_EQ(made, 6u) << "cells that scrolled out were reused for the rows that came in";

  // Invoking the widget's own event with its cached item stands in for a tap and also tests that
  // the row's cells were wired to the window.
  filled->itemUI->OnClick.Invoke(filled->itemUI->Cache);
  EXPECT_EQ(view->currentEquipmentId, "n25");
  filled->itemUI->OnDoubleClick.Invoke(filled->itemUI->Cache, 0);
  EXPECT_EQ(LastNotice(), "d448") << "a locked slot with an item asks: take it out or buy the slot";

  // From the top, a tap on slot 15 (row 5, drawn ahead of the view) scrolls its row to the top.
  list.SetScrollPosition(0);
  // At the top the six active rows are 0 to 5, so slot 15 has a cell although its row is below the
  // viewport.
  WalletRowCellView* ahead = view->ShownSlotCell(15);
  ASSERT_TRUE(ahead);
  ahead->itemUI->OnClick.Invoke(ahead->itemUI->Cache);
  EXPECT_EQ(view->currentEquipmentId, "n15");
  Slide();
  // Row 5 * 100 = 500, which is under the largest offset of 600, so the row can reach the top.
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 500);
  // The cell is looked up again, since scrolling may have given `ahead` to another row.
  ASSERT_TRUE(view->ShownSlotCell(15));
  EXPECT_EQ(view->ShownSlotCell(15)->walletSlotData->Equipment->id, "n15");

  const std::size_t cellsMade = list.ActiveCells().size() + list.ParkedCount();
  // In mid-slide a 300 viewport can touch four rows of 100, and two more on each side make eight.
  EXPECT_LE(cellsMade, 8u) << "at most the rows in view and two ahead on each side";
  notices->notices.clear();
  view->OnTabChange(WalletView::TAB_PROTECTED_ITEMS);
  EXPECT_TRUE(list.ActiveCells().empty());
  EXPECT_FALSE(view->protectedItemsScroller->ActiveCells().empty());
  // The list was cleared just before the tab change, so the earlier locked-slot notice cannot be
  // mistaken for a new one.
  view->OnDoubleClickWalletCell(view->ShownSlotCell(0));
  EXPECT_TRUE(notices->notices.empty()) << "nothing on the protected tab";

  view->OnTabChange(WalletView::TAB_EQUIPMENT);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 500) << "back at the tab's kept position";
  // Leaving the tab parked its rows, and coming back takes them up again without making new ones.
  EXPECT_EQ(list.ActiveCells().size() + list.ParkedCount(), cellsMade) << "rows are reused";
  EXPECT_EQ(RowShown(list, 5)->gameObject().name(), "Cell 15 to 17");
}

}  // namespace wallet_view_test
