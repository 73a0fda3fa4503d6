/*
 * Tests two widgets: a bag that switches between an inventory list and an ingredient list, and a
 * shop box that shows one item. For the bag, both fake lists write to one log under their own
 * tags, so the order of loading one list and closing the other can be compared line by line. The
 * box is built from real parts and checked by what they show, by the events it raises and by what
 * its decorators are told.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "ui/TweenUI.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"
#include "ui/tests/UISceneTest.h"
#include "ui/tests/WidgetsTestSupport.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/BoxUI.h"

using KDR::DataModels::BaseModels::CurrencyData;
using KDR::DataModels::BaseModels::CurrencyID;
using KDR::DataModels::BaseModels::Equipment;
using KDR::DataModels::BaseModels::Item;
using KDR::DataModels::BaseModels::LanguageItem;
using KDR::DataModels::BaseModels::RareType;
using platform::GameObject;
using platform::UIBuilder;

namespace widgets_bag_ui_test {

class FakeItemList : public platform::Component, public IItemListUI {
 public:
  uitesting::CallLog* log = nullptr;
  std::string tag;
  bool open = false;
  ItemCondition condition;
  std::function<void(BagEquipmentRef)> click;

  // The second argument is ignored. The click handler is kept so that a test can see whether the
  // bag passed one; an empty function counts as false.
  void Initialize(ItemCondition c, std::function<void(BagEquipmentRef, int32_t)>,
                  std::function<void(BagEquipmentRef)> k) override {
    condition = std::move(c);
    click = std::move(k);
    Write("Initialize");
  }
  void LoadData(const BagEquipmentList& equipments) override {
    open = true;
    Write("LoadData " + std::to_string(equipments.size()));
  }
  void SetUsableSlotCount(int32_t count) override { Write("Slots " + std::to_string(count)); }
  void Open() override {
    open = true;
    Write("Open");
  }
  void Close() override {
    open = false;
    Write("Close");
  }
  void ClearSlots() override { Write("ClearSlots"); }
  void Reload() override { Write("Reload"); }
  void UpdateSlot(const BagEquipmentRef& e) override { Write("UpdateSlot " + std::to_string(e ? e->itemId : -1)); }

 private:
  void Write(const std::string& s) {
    if (log) log->push_back(tag + "." + s);
  }
};

class FakeBagSource : public IGetBagEquipment {
 public:
  BagEquipmentList inventory, ingredients;
  BagEquipmentList GetInventory() override { return inventory; }
  BagEquipmentList GetIngredient() override { return ingredients; }
};

class FakeWidgetPlayer : public NullLocalPlayer {
 public:
  int32_t inventorySlots = 40, ingredientSlots = 60;
  // Empty means that the count cannot be had at all, which is not the same as 0, none bought: the
  // pet box locks on the first and sells on the second.
  std::optional<int32_t> purchased;
  int32_t GetFinalInventorySlot() const override { return inventorySlots; }
  int32_t GetFinalIngredientSlot() const override { return ingredientSlots; }
  std::optional<int32_t> clanPurchasePet() const override { return purchased; }
  std::shared_ptr<Equipment> GetEquipment(const std::string&) const override { return nullptr; }
  void RequestJoinClan(const std::string&, const std::string&, int32_t) override {}
  void RequestLeaveClan(int32_t) override {}
};

class BagUITest : public uitest::UISceneTest {
 protected:
  // The bag's object stays inactive until its lists and tabs are assigned, so code that runs on
  // activation finds them. The sources hold 2 and 3 items; the different sizes make "LoadData 2"
  // and "LoadData 3" tell which source was read.
  void SetUp() override {
    ASSERT_TRUE(Boot());
    GameObject* go = GameObject::Create("Bag", &mainCanvas->gameObject());
    go->SetActive(false);
    bag = go->AddComponent<BagUI>();
    inventory = MakeList("inv");
    ingredient = MakeList("ing");
    bag->inventoryUI = inventory;
    bag->ingredientUI = ingredient;
    tabs = widgetstest::MakeTabBar(go, 2).tabs;
    bag->tabsUI = tabs;
    go->SetActive(true);
    source.inventory = {std::make_shared<Equipment>(), std::make_shared<Equipment>()};
    source.ingredients = {std::make_shared<Equipment>(), std::make_shared<Equipment>(), std::make_shared<Equipment>()};
  }
  FakeItemList* MakeList(const std::string& tag) {
    GameObject* go = GameObject::Create(tag, &bag->gameObject());
    go->SetActive(false);
    auto* list = go->AddComponent<FakeItemList>();
    list->log = &fakes.log;
    list->tag = tag;
    return list;
  }
  void Init() {
    BagUIParams params;
    params.Manager = manager;
    params.GetBagEquipment = &source;
    params.ClickInventory = [](BagEquipmentRef) {};
    bag->InitializeInternal(params);
  }
  // Returns the two lists' lines but empties the whole log, so lines of other kinds are gone
  // afterwards too. A second call in a row gives nothing.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    for (const std::string& s : fakes.log)
      if (s.rfind("inv.", 0) == 0 || s.rfind("ing.", 0) == 0) out.push_back(s);
    fakes.log.clear();
    return out;
  }

  BagUI* bag = nullptr;
  TabsUI* tabs = nullptr;
  FakeItemList* inventory = nullptr;
  FakeItemList* ingredient = nullptr;
  FakeBagSource source;
};

using Calls = std::vector<std::string>;

// The source holds two items, yet the first load has 0: initialisation opens the inventory tab
// empty, and the items come with a later load or tab change.
TEST_F(BagUITest, InitialisationShowsBothListsAndOpensAnEmptyInventory) {
  Init();
  EXPECT_TRUE(inventory->gameObject().activeSelf());
  EXPECT_TRUE(ingredient->gameObject().activeSelf());
  EXPECT_TRUE(inventory->click);
  EXPECT_FALSE(ingredient->click);
  EXPECT_EQ(TakeCalls(), (Calls{"inv.Initialize", "ing.Initialize", "inv.LoadData 0"}));
  EXPECT_TRUE(bag->IsInventoryTab());
}

TEST_F(BagUITest, OpeningOnTheIngredientTabLoadsItThroughTheTabEvent) {
  Init();
  TakeCalls();
  // A focus that is not null is needed here, to show that loading the bag clears it.
  manager->SetIconFocus(manager);
  FakeWidgetPlayer player;
  // Slot counts go to both lists first. Moving to the ingredient tab then raises the tab event,
  // and its handler loads the 3 ingredients and closes the inventory, so the list is loaded once.
  bag->OnLoadDataUI(player, BagUI::TAB_INGREDIENT);
  EXPECT_EQ(TakeCalls(), (Calls{"inv.Slots 40", "ing.Slots 60", "ing.LoadData 3", "inv.Close"}));
  EXPECT_EQ(manager->IconFocus(), nullptr);
  EXPECT_FALSE(bag->IsInventoryTab());

  bag->Reload(true);
  EXPECT_EQ(TakeCalls(), (Calls{"inv.LoadData 2", "ing.Close"}));
}

// Forcing a list moves the tab bar without raising its event. If the event fired, its handler
// would load the list a second time; the count of 0 and the single LoadData line rule that out.
TEST_F(BagUITest, ForcedInventoryLoadSwitchesTheTabLookSilently) {
  Init();
  bag->OnLoadDataUI(10, 10, BagUI::TAB_INGREDIENT);
  TakeCalls();
  int tabEvents = 0;
  tabs->OnTabChange.AddListener([&](int) { ++tabEvents; });
  bag->LoadInventory(source.inventory, true);
  EXPECT_EQ(tabEvents, 0);
  EXPECT_EQ(tabs->Current(), BagUI::TAB_INVENTORY);
  EXPECT_EQ(TakeCalls(), (Calls{"inv.LoadData 2", "inv.Open", "ing.Close"}));

  // The same in the other direction: one slot is updated, the ingredient list is opened and not
  // reloaded, and the other list closes.
  bag->OnSetIngredient(nullptr, source.ingredients[0], true);
  EXPECT_EQ(tabs->Current(), BagUI::TAB_INGREDIENT);
  EXPECT_EQ(tabEvents, 0);
  EXPECT_EQ(TakeCalls(), (Calls{"ing.UpdateSlot -1", "ing.Open", "inv.Close"}));
}

TEST_F(BagUITest, MissingPartsMakeTheBagIgnoreCalls) {
  bag->OnTabChange(1);  // before initialisation: no manager, no source
  EXPECT_TRUE(TakeCalls().empty());
  Init();
  TakeCalls();
  // One missing list is enough to stop the whole bag: the inventory is not loaded either, and the
  // request for tab 1 leaves the bar on 0.
  bag->ingredientUI = nullptr;
  bag->OnLoadDataUI(10, 10, 1);
  bag->OnTabChange(0);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(tabs->Current(), 0);
}

// A second listener on the tab bar would double both lines, so the second initialisation must not
// add one.
TEST_F(BagUITest, InitialisingTwiceLoadsOncePerTabChange) {
  Init();
  Init();
  TakeCalls();
  tabs->SetTab(1);
  EXPECT_EQ(TakeCalls(), (Calls{"ing.LoadData 3", "inv.Close"}));
}

// ---- shop boxes

class RecordingDecorator : public platform::Component, public IBoxUIDecorator {
 public:
  std::vector<std::string> calls;
  void OnBoxUILoaded(BoxUI&, const BoxItemRef& item) override { calls.push_back("loaded " + std::to_string(item->id)); }
  void OnBoxUIUpdate(BoxUI&, const BoxItemRef& item) override { calls.push_back("update " + std::to_string(item->id)); }
  void OnBoxUIDestroyed() override { calls.push_back("destroyed"); }
};

class BoxUITest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot());
    auto db = std::make_shared<UIResourceDatabase>();
    // Three colours, told apart by their red part. Rare takes the second, a rarity past the end
    // takes the last, and a negative one gives a clear colour.
    db->rarityColors = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}};
    db->defaultIcon = defaultIcon;
    db->currencyIcons.Icons = {{"Gold", CurrencyID::Gold, goldIcon}};
    UIRes::SetDB(db);
    GameObject* assets = GameObject::Create("Assets");
    assets->SetActive(false);
    assets->AddComponent<AssetManager>()->sprites["Lucky Box"] = boxIcon;
    assets->SetActive(true);

    box = Make();
    fakes.session.player = &player;
  }
  // The resource table is static and would outlive this scene, so it is taken away before the
  // scene comes down.
  void TearDown() override {
    UIRes::SetDB(nullptr);
    UISceneTest::TearDown();
  }
  BoxUI* Make() {
    GameObject* go = GameObject::Create("Box", &mainCanvas->gameObject());
    go->SetActive(false);
    BoxUI* b = go->AddComponent<BoxUI>();
    b->background = UIBuilder::CreateImage("Background", go);
    b->icon = UIBuilder::CreateImage("Icon", go);
    b->price = UIBuilder::CreateText("Price", go, "");
    b->title = UIBuilder::CreateText("Title", go, "");
    b->description = UIBuilder::CreateText("Description", go, "");
    b->iconCost = UIBuilder::CreateImage("CostIcon", go);
    b->buttonBuy = widgetstest::MakeTabButton("Buy", go)->uiButton;
    go->SetActive(true);
    return b;
  }
  static BoxItemRef MakeItem(int id, const char* name, const char* description, int price) {
    auto item = std::make_shared<Item>();
    item->id = id;
    auto texts = std::make_shared<LanguageItem>();
    texts->Name = name;
    texts->Description = description;
    item->languageItem = {texts};
    item->cost = {std::make_shared<CurrencyData>(price, CurrencyID::Gold)};
    return item;
  }

  platform::SpriteRef defaultIcon = std::make_shared<platform::Sprite>();
  platform::SpriteRef goldIcon = std::make_shared<platform::Sprite>();
  platform::SpriteRef boxIcon = std::make_shared<platform::Sprite>();
  FakeWidgetPlayer player;
  BoxUI* box = nullptr;
};

TEST_F(BoxUITest, LoadShowsNamePriceIconAndRarityColour) {
  box->Load(MakeItem(7, "Lucky Box", "Opens lucky", 12500), RareType::Rare);
  EXPECT_EQ(box->ItemId(), 7);
  EXPECT_EQ(box->title->text(), "Lucky Box");
  EXPECT_EQ(box->description->text(), "Opens lucky");
  EXPECT_EQ(box->price->text(), UIManager::Bignumber(12500));
  EXPECT_EQ(box->iconCost->sprite(), goldIcon);
  EXPECT_EQ(box->icon->sprite(), boxIcon);
  // The box's rarity picks the colour, not the item's id.
  EXPECT_EQ(box->background->color(), (platform::Color{0.2f, 0, 0, 1}));

  box->Load(MakeItem(8, "Unknown Box", "", 9999), RareType::Legendary);  // beyond the table: the last colour
  EXPECT_EQ(box->background->color(), (platform::Color{0.3f, 0, 0, 1}));
  EXPECT_EQ(box->price->text(), "9999");
  EXPECT_EQ(box->icon->sprite(), boxIcon);                                // no sprite of that name: the picture stays
  box->Load(MakeItem(9, "Lucky Box", "", 1), static_cast<RareType>(-5));  // a number from the wire
  EXPECT_EQ(box->background->color(), platform::Color::clear());
}

// An empty description leaves the old text in place, so a cell that is given another item has to
// be cleared first. Clearing also sets the id to -1 and brings back the default icon.
TEST_F(BoxUITest, ReusedCellKeepsAnOldDescriptionUnlessCleared) {
  box->Load(MakeItem(1, "A", "Described", 1));
  box->Load(MakeItem(2, "B", "", 1));
  EXPECT_EQ(box->description->text(), "Described");

  box->ClearForReuse();
  EXPECT_EQ(box->ItemId(), -1);
  EXPECT_EQ(box->title->text(), "");
  EXPECT_EQ(box->icon->sprite(), defaultIcon);
  box->Load(MakeItem(2, "B", "", 1));
  EXPECT_EQ(box->description->text(), "");
}

TEST_F(BoxUITest, BuyEventsCarryTheItemAfterTheSound) {
  std::vector<std::string> heard;
  box->OnClickBuyBoxNormal.AddListener(
      [&](BoxUI* b, int id) { heard.push_back((b == box ? "normal " : "other ") + std::to_string(id)); });
  box->OnClickBuyBoxQM.AddListener([&](int id) { heard.push_back("qm " + std::to_string(id)); });
  // A click on an empty box still raises the event, with the id -1, so a listener has to expect
  // that value.
  box->OnClick();  // no item yet
  box->Load(MakeItem(5, "A", "", 1));
  box->OnClick();
  box->OnClickBuyBoxQMCoin();
  EXPECT_EQ(heard, (std::vector<std::string>{"normal -1", "normal 5", "qm 5"}));
  EXPECT_TRUE(Logged("sound.UpgradeItem"));
}

// A decorator on the box's own object is found when an item is loaded. One that registers later is
// told of the loaded item at once and need not wait for the next load; registering it again or
// passing null changes nothing, so the list has 2 entries. Unregistering tells it "destroyed".
TEST_F(BoxUITest, DecoratorsAreFoundOnceAndToldOnce) {
  auto* found = box->gameObject().AddComponent<RecordingDecorator>();
  box->Reload();  // no item: nothing
  box->Load(MakeItem(3, "A", "", 1));
  EXPECT_EQ(found->calls, (std::vector<std::string>{"loaded 3"}));

  auto* late = GameObject::Create("Other")->AddComponent<RecordingDecorator>();
  box->RegisterDecorator(late);
  box->RegisterDecorator(late);
  box->RegisterDecorator(nullptr);
  EXPECT_EQ(late->calls, (std::vector<std::string>{"loaded 3"}));
  EXPECT_EQ(box->GetDecorators().size(), 2u);

  box->Reload();
  EXPECT_EQ(found->calls, (std::vector<std::string>{"loaded 3", "update 3"}));
  box->UnregisterDecorator(late);
  EXPECT_EQ(late->calls.back(), "destroyed");
  platform::DestroyImmediate(found);  // a destroyed decorator is never called
  box->Reload();
  EXPECT_TRUE(box->GetDecorators().empty());
}

TEST_F(BoxUITest, HighlightFlashesForPointFourSeconds) {
  box->hightlight = UIBuilder::CreateImage("Glow", &box->gameObject());
  box->hightlight->SetColor({1, 1, 1, 0});
  box->HightLight();
  Frame(0.1f);
  EXPECT_NEAR(box->hightlight->color().a, 0.5f, 1e-3f);
  Frame(0.1f);
  EXPECT_NEAR(box->hightlight->color().a, 1.0f, 1e-3f);
  Frame(0.1f);
  EXPECT_NEAR(box->hightlight->color().a, 0.5f, 1e-3f);
  Frame(0.1f);
  EXPECT_NEAR(box->hightlight->color().a, 0.0f, 1e-3f);
}

// Item 89 sells once: a count of 0 or below leaves it open, 1 or more locks it, and a missing
// count locks it as well. Item 12 ignores the count. The lowest int is written as a subtraction
// because 2147483648 does not fit a 32-bit int before the minus sign is applied.
TEST_F(BoxUITest, PetCollectionBoxSellsOutOnceTheClanBoughtIt) {
  auto* lock = GameObject::Create("Lock", &box->gameObject());
  auto* stock = box->gameObject().AddComponent<BoxUIStockable>();
  stock->objLock = lock;
  stock->txtSoldOut = UIBuilder::CreateText("SoldOut", lock, "");
  struct Case {
    const char* name;
    int itemId;
    std::optional<int32_t> bought;
    bool locked, buyable;
  } cases[] = {
      {"not bought", 89, 0, false, true},
      {"bought", 89, 1, true, false},
      {"count past the limit", 89, 5, true, false},
      {"negative count from the wire", 89, -2147483647 - 1, false, true},
      {"no map component", 89, std::nullopt, true, false},
      {"another box", 12, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.purchased = c.bought;
    box->ClearForReuse();
    box->Load(MakeItem(c.itemId, "Pets", "", 1));
    EXPECT_EQ(lock->activeSelf(), c.locked);
    EXPECT_EQ(box->buttonBuy->interactable(), c.buyable);
  }
  player.purchased = 0;
  box->Reload();  // the replicated count changed back
  EXPECT_FALSE(lock->activeSelf());
}

}  // namespace widgets_bag_ui_test
