/*
 * Tests a window with a sell tab and a shop tab, in a scene where the two panels are fakes that
 * write to the log. Going back to the sell tab asks the item panel for the item it remembers, asks
 * the player whether it is still owned, and sets price, sell button and the manager's click
 * handler accordingly; the shop tab drops that handler. Panels, roles and player have to be wired
 * before a test loads the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "ui/manager/ClickStrategies.h"
#include "ui/tests/UISceneTest.h"
#include "ui/tests/WidgetsTestSupport.h"
#include "ui/widgets/ArtifactView.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using platform::UIBuilder;

namespace widgets_artifact_view_test {

// The remembered id is what the window asks for when the sell tab returns. Loading and clearing do
// not change it, so a test sets it by hand and it outlives ClearData.
class FakeItemPanel : public BaseView, public IArtifactItemPanel {
 public:
  uitesting::CallLog* log = nullptr;
  std::string remembered;
  void ClearData() override { log->push_back("item.ClearData"); }
  void LoadData(const std::shared_ptr<BM::Equipment>& e) override { log->push_back("item.LoadData " + e->id.str()); }
  std::string shownItemId() const override { return remembered; }
  void SellShardItem() override { log->push_back("item.SellShardItem"); }
  bool RequiresPlayerForInput() const override { return false; }
};

class FakeShopPanel : public BaseView, public IArtifactShopPanel {
 public:
  uitesting::CallLog* log = nullptr;
  void ReLoadBox() override { log->push_back("shop.ReLoadBox"); }
  void OnBuyBoxSuccess() override { log->push_back("shop.OnBuyBoxSuccess"); }
  bool RequiresPlayerForInput() const override { return false; }

 protected:
  void OnLoadDataUI(BaseViewParamRef) override { log->push_back("shop.open"); }
};

class ClickHandler : public platform::Component, public IPrioritisedClick {
 public:
  int32_t clickPriority() const override { return 0; }
};

// The session's character; each owned item is an epic helmet of card 0 that breaks down into 14
// shards (ItemPrices::GetShardCost).
class Inventory : public uitesting::FakeLocalPlayer {
 public:
  using FakeLocalPlayer::FakeLocalPlayer;
  std::set<std::string> owned;
  // Every call builds a new item, so a change made to the returned one is lost. An id that is not
  // in the set gives null, which is how a sold item looks.
  std::shared_ptr<BM::Equipment> GetEquipment(const std::string& id) const override {
    if (!owned.count(id)) return nullptr;
    auto e = std::make_shared<BM::Equipment>();
    e->id = id;
    e->itemId = 0;
    e->equipmentType = BM::EquipmentType::Helmet;
    e->rareType = BM::RareType::Epic;
    for (BM::StatType type : {BM::StatType::Wind, BM::StatType::Dodge}) {
      auto stat = std::make_shared<BM::StatValue>();
      stat->statType = type;
      stat->value = 20;
      e->stats.push_back(stat);
    }
    return e;
  }
};

class ArtifactViewTest : public uitest::UISceneTest {
 protected:
  // Parts are registered with the element host by role before the scene boots, and the window
  // takes them from there: its cost text is the one under the Cost role. The player is set after
  // boot and before a test opens the window.
  void SetUp() override {
    view = AddView<ArtifactView>("Artifact");
    GameObject& root = view->gameObject();
    UIElementHost* host = view->uiElementHost.get();
    help = GameObject::Create("Help", &root);
    host->AddSceneObject(help, UIElementType::Help);
    guide = AddTabButton("Guide", UIElementType::Guide);
    sell = AddTabButton("Sell", UIElementType::Sell);
    host->AddText(UIBuilder::CreateText("Cost", &root, ""), UIElementType::Cost);

    item = GameObject::Create("ItemView", &root)->AddComponent<FakeItemPanel>();
    item->log = &fakes.log;
    shop = GameObject::Create("ShopView", &root)->AddComponent<FakeShopPanel>();
    shop->log = &fakes.log;
    view->itemView = item;
    view->shopView = shop;
    view->artifactOnClickEquipment = GameObject::Create("Click", &root)->AddComponent<ClickHandler>();

    view->tabsUI = widgetstest::MakeTabBar(&root, 2).tabs;
    view->tween = root.AddComponent<TweenUI>();

    auto card = BM::DataHolder::Instance().AddData<BM::Card>();
    card->equipmentType = BM::EquipmentType::Helmet;
    card->isTradable = true;
    ASSERT_TRUE(Boot());
    fakes.session.player = &inventory;
  }
  TabButtonUI* AddTabButton(const std::string& name, UIElementType role) {
    TabButtonUI* tab = widgetstest::MakeTabButton(name, &view->gameObject());
    view->uiElementHost->AddButtonUI(tab, role);
    return tab;
  }
  void Open() {
    view->Load();
    ASSERT_TRUE(view->IsOpen());
    // Lines written while opening are dropped, so what a test finds later comes from its own
    // steps.
    fakes.log.clear();
  }
  std::string Cost() const { return view->costText->text(); }
  bool CanSell() const { return sell->uiButton->interactable(); }
  platform::Component* CurrentClickHandler() { return manager->GetCurrentLogicOnClickEquipment(); }

  ArtifactView* view = nullptr;
  GameObject* help = nullptr;
  TabButtonUI* guide = nullptr;
  TabButtonUI* sell = nullptr;
  FakeItemPanel* item = nullptr;
  FakeShopPanel* shop = nullptr;
  Inventory inventory{fakes.log};
};

TEST_F(ArtifactViewTest, OpensOnTheSellTabWithNoPrice) {
  ASSERT_EQ(view->costText.get(), view->uiElementHost->FindText(UIElementType::Cost));
  EXPECT_EQ(shop->GetState(), ViewState::Ready);  // initialised with the window, then closed
  // Shown on purpose, so that finding it hidden below proves that opening hid it.
  help->SetActive(true);
  view->Load();
  ASSERT_TRUE(view->IsOpen());
  EXPECT_TRUE(Logged("shop.ReLoadBox"));
  EXPECT_TRUE(Logged("item.ClearData"));
  EXPECT_EQ(Cost(), "--");
  EXPECT_FALSE(CanSell());
  EXPECT_FALSE(help->activeSelf());
  EXPECT_FALSE(guide->gameObject().activeSelf());
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_EQ(CurrentClickHandler(), view->artifactOnClickEquipment.get());

  sell->uiButton->Click();  // greyed out: nothing
  EXPECT_FALSE(Logged("item.SellShardItem"));
}

// Going to tab 1 clears the panel and drops the click handler. Coming back to tab 0 loads the
// remembered "sword-1" again because the player still owns it, with its price of 14 shards.
// Without the item in the set, the same way back ends at "--" with the button greyed out.
TEST_F(ArtifactViewTest, BackOnTheSellTabTheRememberedItemReturnsWhileOwned) {
  Open();
  item->remembered = "sword-1";
  inventory.owned = {"sword-1"};
  view->tabsUI->OnTabButtonClicked(1);
  EXPECT_EQ(CurrentClickHandler(), nullptr);
  EXPECT_TRUE(Logged("shop.open"));
  EXPECT_TRUE(Logged("item.ClearData"));

  fakes.log.clear();
  view->tabsUI->OnTabButtonClicked(0);
  EXPECT_TRUE(Logged("item.LoadData sword-1"));
  EXPECT_TRUE(CanSell());
  EXPECT_EQ(Cost(), "14");
  EXPECT_EQ(CurrentClickHandler(), view->artifactOnClickEquipment.get());
  sell->uiButton->Click();
  EXPECT_TRUE(Logged("item.SellShardItem"));

  // Sold meanwhile: nothing sellable is selected any more.
  inventory.owned.clear();
  view->tabsUI->OnTabButtonClicked(1);
  view->tabsUI->OnTabButtonClicked(0);
  EXPECT_EQ(Cost(), "--");
  EXPECT_FALSE(CanSell());
}

TEST_F(ArtifactViewTest, ReloadGreysOutAnItemNoLongerOwned) {
  Open();
  item->remembered = "ring-2";
  inventory.owned = {"ring-2"};
  view->OnTabChange(0);
  ASSERT_TRUE(CanSell());
  view->Reload();  // still owned: usable, but the price is asked again
  EXPECT_TRUE(CanSell());
  EXPECT_EQ(Cost(), "--");
  // The price is already "--" after the first reload, so it is the button that shows the loss of
  // the item.
  inventory.owned.clear();
  view->Reload();
  EXPECT_FALSE(CanSell());
}

TEST_F(ArtifactViewTest, ClosingDropsTheClickHandlerAndHidesTheWindow) {
  Open();
  // Open cleared the log, so the ClearData line below comes from closing. A click handler left
  // behind would keep item clicks going to a hidden window.
  view->Close();
  EXPECT_EQ(CurrentClickHandler(), nullptr);
  EXPECT_TRUE(Logged("item.ClearData"));
  EXPECT_FALSE(view->gameObject().activeSelf());

  view->ExchangeArtifactCallback(12);  // no notice manager in this scene: the shop still hears it
  EXPECT_TRUE(Logged("shop.OnBuyBoxSuccess"));
}

}  // namespace widgets_artifact_view_test
