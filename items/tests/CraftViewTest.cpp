// The craft window's numbers and checks: the discounted cost, the craft button's gate order, the
// craft points of the ingredient cells, the level and progress labels, the default look items, and
// the double click on an event item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/INoticeManager.h"
#include "data/records/Dialog.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullNoticeManager.h"
#include "items/ui/CraftView.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/UIManager.h"

namespace CraftViewTest {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::RareType;
using BM::StatType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
using Gate = CraftView::CraftGate;

// Tests the craft view in two ways: its static rules with plain values, and a window built from
// real panels and driven by double clicks. CraftItem makes the items both use, all with item id 1
// unless a test changes it. CraftCells supplies item cells for the point count. CraftWindow
// prepares dialog data, the UI manager, the slot and the cells, in that order, and CraftNotices
// records what the player would be told, so a test can read the dialog number from the text.
EquipmentPtr CraftItem(const std::string& id, EquipmentType type, RareType rare = RareType::Common) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = 1;
  e->equipmentType = type;
  e->rareType = rare;
  return e;
}

// Appends, so the order of the calls is the order of the stats. The artifact in the point test
// depends on this, as its third stat is the one that counts.
void AddCraftStat(BM::Equipment& e, StatType type) {
  auto s = std::make_shared<BM::StatValue>();
  s->statType = type;
  s->value = 1;
  e.stats.push_back(s);
}

// Notices as "dialog text" lines, keeping the OK action of the last one.
class CraftNotices : public NullNoticeManager {
 public:
  std::vector<std::string> lines;
  std::function<void()> lastOk;
  // Stores the OK action without running it, so a notice by itself changes nothing in the window.
  // The other callback is dropped.
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()>) override {
    lines.push_back(message);
    lastOk = std::move(onClickOk);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  // The prefix keeps a toast apart from a dialog with the same text.
  void Toast(const std::string& message) override { lines.push_back("toast " + message); }
  void ShowMiddleNotice(const std::string&) override {}
};

TEST(CraftNumbers, TheCostLosesTheVipShareTruncated) {
  // What is left of the cost is cut to a whole number, not the discount. 7 at 0.3 leaves 4.9 and
  // pays 4, whereas cutting the discount of 2.1 to 2 would charge 5. Likewise 999 at 0.1 leaves
  // 899.1 and pays 899. The last row is close to the top of int32_t.
  struct Case {
    int32_t cost;
    float vip;
    int32_t paid;
  } cases[] = {{999, 0.1f, 899}, {1000, 0, 1000}, {7, 0.3f, 4}, {100, 1, 0}, {2000000000, 0.5f, 1000000000}};
  for (const Case& c : cases) {
    const BM::CurrencyData paid = CraftView::DiscountedCost(BM::CurrencyData(c.cost, BM::CurrencyID::Gold), c.vip);
    EXPECT_EQ(paid.value, c.paid) << c.cost << " at " << c.vip;
    // The discount changes the amount and must hand the currency through unchanged.
    EXPECT_EQ(paid.currencyId, static_cast<int32_t>(BM::CurrencyID::Gold));
  }
}

TEST(CraftNumbers, TheProgressLabelCountsWithinTheLevel) {
  // The label counts from the start of the current level. Crafts 0 to 4 fill the first level of 5,
  // and the fifth starts the next at 0 of 15. The level that starts at 80 needs 45, so 124 shows
  // 124 - 80 = 44. A negative count shows as 0.
  struct Case {
    int32_t craftNumber;
    const char* text;
  } cases[] = {{0, "0 / 5"}, {4, "4 / 5"}, {5, "0 / 15"}, {80, "0 / 45"}, {124, "44 / 45"}, {-3, "0 / 5"}};
  for (const Case& c : cases) EXPECT_EQ(CraftView::CraftStepText(c.craftNumber), c.text) << c.craftNumber;
}

TEST(CraftNumbers, OnlyBareHairFaceHairAndEyesAreDefaultLooks) {
  // Each bare look has its own item id, and the id counts only together with its type: 10 is a
  // default for face hair but not for eyes, and 0 is a default for hair but not for a weapon.
  struct Case {
    EquipmentType type;
    int32_t itemId;
    bool isDefault;
  } cases[] = {{EquipmentType::Hair, 0, true},  {EquipmentType::FaceHair, 10, true},
               {EquipmentType::Eye, 88, true},  {EquipmentType::Hair, 1, false},
               {EquipmentType::Eye, 10, false}, {EquipmentType::Weapons, 0, false}};
  for (const Case& c : cases) {
    auto e = CraftItem("x", c.type);
    e->itemId = c.itemId;
    EXPECT_EQ(EquipmentHelpers::IsDefault(*e), c.isDefault) << static_cast<int>(c.type) << "/" << c.itemId;
  }
}

TEST(CraftGates, TheButtonChecksInOrderAndTheFirstStopAnswers) {
  const auto weapon = CraftItem("w", EquipmentType::Weapons);
  auto lockedWeapon = CraftItem("lw", EquipmentType::Weapons);
  lockedWeapon->isLock = true;
  // Differs from the locked weapon in its type, and that changes the answer: the lock stops the
  // weapon and lets the body skin through.
  auto lockedSkin = CraftItem("ls", EquipmentType::Body);
  lockedSkin->isLock = true;
  auto limited = CraftItem("le", EquipmentType::Weapons);
  // The maker text is not empty, as in the crafted item below, but this one value still allows a
  // craft.
  limited->madeBy = CraftView::kLimitedEdition;
  auto crafted = CraftItem("cr", EquipmentType::Weapons);
  crafted->madeBy = "ann";
  // A craft that passes every check; each case changes what it names.
  const auto facts = [&](std::function<void(CraftView::CraftFacts&)> change) {
    CraftView::CraftFacts f;
    // 10 items of 40 leaves room. The row with a full bag uses 40 of 40, so the limit itself
    // already counts as full.
    f.slotCount = 1, f.inventoryCount = 10, f.finalInventorySlot = 40, f.item = weapon.get();
    f.enoughMoney = true, f.inFlight = false, f.displayLevel = 1, f.craftPoints = 1;
    // The base row passes nullptr; calling an empty std::function would throw.
    if (change) change(f);
    return f;
  };
  // Rows that break several facts at once fix the order of the checks. The full bag wins over the
  // locked weapon and the missing money, and the lock wins over the money. Missing points matter
  // from level 5 on, and then lead to a question instead of a refusal.
  struct Case {
    const char* what;
    // Holds a raw pointer to an item, so the items above must live as long as the rows do.
    CraftView::CraftFacts facts;
    Gate gate;
  } cases[] = {
      {"a valid craft", facts(nullptr), Gate::Confirm},
      {"an empty slot", facts([](auto& f) { f.slotCount = 0; }), Gate::Nothing},
      {"a full bag, before everything else",
       facts([&](auto& f) { f.inventoryCount = 40, f.item = lockedWeapon.get(), f.enoughMoney = false; }),
       Gate::InventoryFull},
      {"an item not found", facts([](auto& f) { f.item = nullptr; }), Gate::Nothing},
      {"an item crafted by someone", facts([&](auto& f) { f.item = crafted.get(); }), Gate::Nothing},
      {"a limited edition", facts([&](auto& f) { f.item = limited.get(); }), Gate::Confirm},
      {"a locked weapon, before the money", facts([&](auto& f) { f.item = lockedWeapon.get(), f.enoughMoney = false; }),
       Gate::Locked},
      {"a locked skin", facts([&](auto& f) { f.item = lockedSkin.get(); }), Gate::Confirm},
      {"too little money", facts([](auto& f) { f.enoughMoney = false; }), Gate::NoMoney},
      {"a craft in flight", facts([](auto& f) { f.inFlight = true; }), Gate::Nothing},
      {"level 5 without points", facts([](auto& f) { f.displayLevel = 5, f.craftPoints = 0; }), Gate::AskNoPoints},
      {"level 4 without points", facts([](auto& f) { f.displayLevel = 4, f.craftPoints = 0; }), Gate::Confirm},
      {"level 5 with a point", facts([](auto& f) { f.displayLevel = 5, f.craftPoints = 1; }), Gate::Confirm},
  };
  // Gate::Nothing is a silent stop: the empty slot, the unknown item, the crafted item and the
  // craft in flight all end there.
  for (const Case& c : cases) EXPECT_EQ(CraftView::CheckCraftGates(c.facts), c.gate) << c.what;
}

// Gives the point count real ItemUI cells to read, as the rule takes the cells and not a list of
// items.
class CraftCells : public uitest::UITest {
 protected:
  CraftCells() {
    for (int i = 0; i < 8; ++i) {
      auto* rect = platform::UIBuilder::CreateRect("Cell" + std::to_string(i), root);
      cells.push_back(rect->gameObject().AddComponent<ItemUI>());
    }
  }
  // Cells past the end of the list are set to null, so a short row does not inherit items from the
  // row before it.
  void Fill(const std::vector<EquipmentPtr>& items) {
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetEquipmentCache(i < items.size() ? items[i] : nullptr);
  }
  std::vector<ItemUI*> cells;
};

TEST_F(CraftCells, PointsCountRareIngredientsInTheCellsThatCount) {
  const auto epic = [](int i) { return CraftItem("e" + std::to_string(i), EquipmentType::Ingredient, RareType::Epic); };
  std::vector<EquipmentPtr> eightEpic;
  for (int i = 0; i < 8; ++i) eightEpic.push_back(epic(i));
  const auto weapon = CraftItem("w", EquipmentType::Weapons);
  auto artifact = CraftItem("a", EquipmentType::Artifact);
  // Damage comes last and is therefore the third stat, the one a tradeable artifact asks its
  // ingredients for.
  for (StatType t : {StatType::Health, StatType::Defense, StatType::Damage}) AddCraftStat(*artifact, t);
  auto speedLegend = CraftItem("sl", EquipmentType::Ingredient, RareType::Legendary);
  AddCraftStat(*speedLegend, StatType::Speed);
  auto damageLegend = CraftItem("dl", EquipmentType::Ingredient, RareType::Legendary);
  AddCraftStat(*damageLegend, StatType::Damage);
  // An Epic ingredient gives one point, a Legendary two, Common and Rare none. Below level 5 one
  // point is added even with an empty slot. In the row with both Legendary ingredients the
  // tradeable artifact takes the Damage one and skips the Speed one, so the sum is 2 and not 4.
  struct Case {
    const char* what;
    std::vector<EquipmentPtr> items;
    const BM::Equipment* slot;
    bool tradeable;
    int32_t level;
    int32_t points;
  } cases[] = {
      {"an untradeable item with 6 usable cells counts 6 of 8", eightEpic, weapon.get(), false, 5, 6},
      {"a tradeable item counts all cells", eightEpic, weapon.get(), true, 5, 8},
      {"below level 5 one point comes free", {}, weapon.get(), true, 4, 1},
      {"no slot item: only the free point", eightEpic, nullptr, true, 4, 1},
      {"no slot item at level 5", eightEpic, nullptr, true, 5, 0},
      {"Common and Rare give nothing",
       {CraftItem("c", EquipmentType::Ingredient), CraftItem("r", EquipmentType::Ingredient, RareType::Rare)},
       weapon.get(),
       true,
       6,
       0},
      {"Legendary gives two", {speedLegend}, weapon.get(), true, 6, 2},
      {"a tradeable artifact skips another stat", {speedLegend}, artifact.get(), true, 6, 0},
      {"a tradeable artifact takes its third stat", {damageLegend, speedLegend}, artifact.get(), true, 6, 2},
      {"an untradeable artifact counts every rarity", {speedLegend}, artifact.get(), false, 6, 2},
  };
  for (const Case& c : cases) {
    Fill(c.items);
    // The last argument is the number of usable cells. It limits the untradeable item to 6 of its
    // 8 filled cells, and the tradeable one ignores it.
    EXPECT_EQ(CraftView::CountCraftPoints(cells, c.slot, c.tradeable, c.level, 6), c.points) << c.what;
  }
}

// A window with its slot, cells and texts, and dialogs that read "d<number>".
class CraftWindow : public uitest::UITest {
 protected:
  // The notice binding is made before anything of the UI exists, so every notice from the window
  // reaches the recorder.
  CraftWindow() : binding(&notices) {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    data.languageIDs = {12};
    // Dialogs are found by number in the order they are added, starting at 0, so entry 112 reads
    // "d112". The loop runs to 1499 to cover the numbers used below, 112 and 939 among them.
    for (int i = 0; i < 1500; ++i) {
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "d" + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    // Comes after the loop, so the refreshed caches see the dialogs.
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->RefreshDataCaches();
    auto* rect = platform::UIBuilder::CreateRect("Craft", root);
    view = rect->gameObject().AddComponent<CraftView>();
    // The view's parts are assigned by hand here and must be in place before a test calls into the
    // view. The slot is a panel with a single cell.
    view->equipmentCraftView = Panel("Slot", 1);
    view->ingredientCraftView = Panel("Cells", 12);
    view->notifyText = platform::UIBuilder::CreateText("Notify", &rect->gameObject(), "");
  }
  IngredientUI* Panel(const std::string& name, int cells) {
    auto* rect = platform::UIBuilder::CreateRect(name, root);
    auto* panel = rect->gameObject().AddComponent<IngredientUI>();
    for (int i = 0; i < cells; ++i) {
      auto* cell = platform::UIBuilder::CreateRect(name + std::to_string(i), &rect->gameObject());
      // The cells have to be in the list before OnInitialize runs below, which then finds the full
      // set.
      panel->itemUIs.emplace_back(cell->gameObject().AddComponent<ItemUI>());
    }
    panel->OnInitialize(nullptr, nullptr);
    return panel;
  }

  // Declared before the binding that points to it, so it is built first and destroyed last.
  CraftNotices notices;
  platform::ServiceBinding<INoticeManager> binding;
  CraftView* view = nullptr;
};

TEST_F(CraftWindow, TheLevelLabelIsItsDialogAndTheLevel) { EXPECT_EQ(view->LevelText(5), "d112 5"); }

TEST_F(CraftWindow, AnEventItemIsRefusedAndTheSlotKeepsItsItem) {
  // Goes straight to the slot panel and past the view's own checks, so the test starts from a
  // known item.
  view->equipmentCraftView->AddIngredient(CraftItem("sword", EquipmentType::Weapons));
  view->craftState = CraftView::CraftState::PreCraft;
  // The event item is refused with dialog 939 before anything moves, so neither the slot nor the
  // state may change.
  view->DoubleClick(CraftItem("egg", EquipmentType::EventItem), 0);
  EXPECT_EQ(notices.lines, (std::vector<std::string>{"d939"}));
  EXPECT_TRUE(view->equipmentCraftView->HaveEquipment("sword"));
  EXPECT_EQ(view->craftState, CraftView::CraftState::PreCraft);
}

TEST_F(CraftWindow, NothingMovesWhileACraftIsInFlight) {
  view->equipmentCraftView->AddIngredient(CraftItem("sword", EquipmentType::Weapons));
  // Set by hand; no craft was sent.
  view->craftState = CraftView::CraftState::Crafting;
  // The same click brought a notice in the test above. Here even that is absent, so the state is
  // checked before the type of the item.
  view->DoubleClick(CraftItem("egg", EquipmentType::EventItem), 0);
  // A new object with the id of the item in the slot: clicking the item that already lies there
  // must not take it out either.
  view->DoubleClick(CraftItem("sword", EquipmentType::Weapons), 0);
  EXPECT_TRUE(notices.lines.empty());
  EXPECT_TRUE(view->equipmentCraftView->HaveEquipment("sword"));
  EXPECT_EQ(view->craftState, CraftView::CraftState::Crafting);
}

}  // namespace CraftViewTest
