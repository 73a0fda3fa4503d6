// The vault window over the session's vault record: the grid of each tab (owned, empty and locked
// slots, the protected items' own count), the rows' cells, the action's text for a vault or a bag
// item, the listing fee's text, the market panel's two closings and a refused price that reopens the
// listing at the allowed maximum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/WalletData.h"
#include "market/WalletView.h"
#include "market/tests/MarketWindowParts.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "ui/UIElementHost.h"

namespace wallet_view_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

class VaultWindow : public WalletView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
};

std::shared_ptr<BM::Equipment> Item(const std::string& id, EquipmentType type = EquipmentType::Helmet) {
  auto item = std::make_shared<BM::Equipment>();
  item->id = id;
  item->itemId = 7;
  item->equipmentType = type;
  return item;
}

class WalletViewTest : public platform::testing::DataFolderTest {
 protected:
  WalletViewTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "wallet-view-test-password");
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
    view->panelMarket->SetAnchoredPosition({10, 20});
    platform::Routine init = view->InitializeInternal(nullptr);
    market_test::RunToEnd(init);
  }
  // Locked and filled counts of the grid.
  struct Grid {
    std::size_t slots = 0, items = 0, locked = 0;
    bool operator==(const Grid&) const = default;
  };
  Grid Counted() const {
    Grid grid;
    for (const auto& slot : view->_data.slots()) {
      ++grid.slots;
      if (slot.Equipment) ++grid.items;
      if (!slot.Unlock) ++grid.locked;
    }
    return grid;
  }

  ClientManager* session = nullptr;
  std::shared_ptr<BM::WalletData> vault;
  VaultWindow* view = nullptr;
  platform::Text* price = nullptr;
  platform::Text* warning = nullptr;
  platform::InputField* field = nullptr;
};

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
    if (step.tab == WalletView::TAB_EQUIPMENT) view->ReloadUI();
    EXPECT_EQ(Counted(), step.grid) << step.tab;
  }
  // Thirty items in 24 owned slots: 30 slots, the last 6 locked and filled.
  for (int i = 5; i < 30; ++i) vault->nfts.push_back(Item("n" + std::to_string(i)));
  view->OnTabChange(WalletView::TAB_EQUIPMENT);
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
  row->SetData(view->_data.slots(), 27);
  EXPECT_EQ(cells[2]->dataIndex, 29);
  EXPECT_TRUE(cells[2]->objectLockMini->activeSelf());
  EXPECT_TRUE(cells[2]->ShowsLockedSlot());
  row->SetData(view->_data.slots(), 29);
  EXPECT_EQ(cells[1]->walletSlotData, nullptr);
  EXPECT_TRUE(cells[1]->objectLockFull->activeSelf());
}

TEST_F(WalletViewTest, TheActionReadsTakeOutForAVaultItemAndPutInOtherwise) {
  vault->nfts.push_back(Item("in-vault"));
  view->ReloadUI();
  view->OnClickItemOnWallet(Item("in-vault"));
  EXPECT_EQ(view->currentEquipmentId, "in-vault");
  EXPECT_EQ(view->pushToWalletText->text(), MarketFilterPanel::DialogText(WalletView::TakeOutDialog));
  view->OnClickItemOnWallet(Item("elsewhere"));
  EXPECT_EQ(view->currentEquipmentId, "in-vault") << "an item not in the vault is not selected";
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
  EXPECT_TRUE(view->panelMarketIsOpen);
  EXPECT_EQ(view->panelMarket->anchoredPosition().y, 20);
  EXPECT_EQ(warning->text(), WalletView::FeeWarningText());
  EXPECT_EQ(price->text(), "1");
  view->OnClickMarketButton();
  EXPECT_FALSE(view->panelMarketIsOpen);
  EXPECT_EQ(view->panelMarket->anchoredPosition().y, 20 + 450);
  view->OnClickMarketButton();
  view->CancelPriceUI();
  EXPECT_FALSE(view->panelMarketIsOpen);
  EXPECT_EQ(view->panelMarket->anchoredPosition().y, 20 + 400);
}

TEST_F(WalletViewTest, ARefusedPriceReopensTheListingAtTheAllowedMaximum) {
  vault->nfts.push_back(Item("sword"));
  view->CreateOderFailCallback(900, 1, "sword");
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(view->currentEquipmentId, "sword");
  EXPECT_TRUE(view->panelMarketIsOpen);
  EXPECT_EQ(field->text(), "900");
}

}  // namespace wallet_view_test
