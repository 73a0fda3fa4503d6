// The item cells, the bag panels, the scroller, the drag handle, the stat rows and the power
// number, driven headless frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/ui/DragDrop.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/InventorySlotUI.h"
#include "items/ui/ItemCraftOutputUI.h"
#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemInfoUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemUIScroll.h"
#include "items/ui/OnClickEquipment.h"
#include "items/ui/PowerAnimationUI.h"
#include "items/ui/PropertiesHolder.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/manager/ClickStrategies.h"
#include "ui/ports/IAvatarPreview.h"
#include "ui/testing/NullAvatarPreview.h"
#include "ui/testing/UIFakes.h"

namespace ItemWidgetsTest {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::StatType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Every test item starts from card number 1 and the Inventory state, so a test changes only the
// field it is about. A case that needs a different card, or needs the card to be absent, sets
// itemId afterwards; the trading case overrides state the same way.
EquipmentPtr Item(const std::string& id, EquipmentType type = EquipmentType::Weapons) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = 1;
  e->equipmentType = type;
  e->state = EquipmentState::Inventory;
  return e;
}

std::shared_ptr<BM::StatValue> Stat(StatType type, float value) {
  auto s = std::make_shared<BM::StatValue>();
  s->statType = type;
  s->value = value;
  return s;
}

class ItemWidgetsTest : public uitest::UITest {
 protected:
  // The fake writes into the log handed to it here and the binding holds the fake's address, so
  // the three members depend on each other in the order they are declared.
  ItemWidgetsTest() : notices(shown), binding(&notices) {}
  // Searching backwards from position 0 can only match at the start of the line, so a line counts
  // when it begins with "toast" and not when the word comes later. Each comparison adds 0 or 1 to
  // the sum.
  int Toasts() const {
    int n = 0;
    for (const std::string& line : shown) n += line.rfind("toast", 0) == 0;
    return n;
  }

  // A cell with its fade group, information layer and slot-lock marker.
  ItemUI* Cell(platform::GameObject* parent, const std::string& name = "Cell") {
    // The references a cell works with are wired by hand here. The fade group sits on the cell
    // itself, while the information layer and the lock marker are children, so hiding one of them
    // leaves the cell's own group alone.
    auto* rect = platform::UIBuilder::CreateRect(name, parent);
    platform::GameObject& go = rect->gameObject();
    auto* cell = go.AddComponent<ItemUI>();
    cell->fadeGroup = go.AddComponent<platform::CanvasGroup>();
    auto* info = platform::UIBuilder::CreateRect("Info", &go);
    cell->canvasItemInfo = info->gameObject().AddComponent<platform::CanvasGroup>();
    cell->iconLockSlot = &platform::UIBuilder::CreateRect("LockSlot", &go)->gameObject();
    return cell;
  }
  // The number of cells built and the capacity are separate arguments, so a test can have cells
  // left over beyond the capacity. The cells are in the list before OnInitialize runs, and the
  // capacity is set last, on a panel that already has them.
  IngredientUI* Panel(int cells, int slotNumber) {
    auto* rect = platform::UIBuilder::CreateRect("Panel", root);
    auto* panel = rect->gameObject().AddComponent<IngredientUI>();
    panel->numberSlotConfig = cells;
    for (int i = 0; i < cells; ++i) panel->itemUIs.emplace_back(Cell(&rect->gameObject()));
    panel->OnInitialize(nullptr, nullptr);
    panel->ForceSetNumberSlot(slotNumber);
    return panel;
  }
  // Ids run from prefix0 to prefix(n-1), so Items(4) gives i0 to i3. Another prefix keeps a second
  // load from sharing ids with the first.
  static std::vector<EquipmentPtr> Items(int n, const std::string& prefix = "i") {
    std::vector<EquipmentPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(Item(prefix + std::to_string(i)));
    return out;
  }

  // Keep this order: members are constructed from top to bottom, so the log exists before the fake
  // that writes to it, and the fake before its binding. Destruction runs in reverse, so the
  // binding goes first.
  uitesting::CallLog shown;
  uitesting::FakeNoticeManager notices;
  platform::ServiceBinding<INoticeManager> binding;
};

// ---- cells and panels

TEST_F(ItemWidgetsTest, AFullPanelRefusesWithTheCapacityToastOncePerItemBeyondIt) {
  // Twelve cells with a capacity of eight leave four cells empty, so the refusal of the ninth item
  // comes from the capacity and not from a lack of cells.
  IngredientUI* panel = Panel(12, 8);
  for (const auto& e : Items(8)) {
    EXPECT_TRUE(panel->AddIngredient(e));
  }
  EXPECT_FALSE(panel->AddIngredient(Item("ninth")));
  EXPECT_EQ(Toasts(), 1);
  EXPECT_EQ(panel->GetEquipmentCount(), 8);

  shown.clear();
  // Ten items against a capacity of eight leave l8 and l9 over, one toast for each. Two toasts and
  // not ten also show that the load replaced the eight items already held; had they stayed, no new
  // item would have found room.
  panel->Load(Items(10, "l"), false);
  EXPECT_EQ(Toasts(), 2);
  EXPECT_EQ(panel->GetEquipmentCount(), 8);
}

TEST_F(ItemWidgetsTest, WithoutCapacityTheFirstEmptyCellTakesTheItemButNoQueryCountsIt) {
  // Both -1 and 0 stand for a panel without a capacity. Adding still works and HaveEquipment looks
  // through the cells, but GetEquipmentCount stops at the capacity and so reports 0 with an item
  // present.
  for (int slots : {-1, 0}) {
    IngredientUI* panel = Panel(4, slots);
    panel->Clear();
    EXPECT_TRUE(panel->AddIngredient(Item("a")));
    EXPECT_EQ(Toasts(), 0);
    EXPECT_TRUE(panel->HaveEquipment("a"));
    EXPECT_EQ(panel->GetEquipmentCount(), 0) << slots;
  }
}

TEST_F(ItemWidgetsTest, AnOverfullBagShowsTheExtraItemsGreyedAndLocksTheCellsAfterThem) {
  struct Case {
    int items, slots, cells;
  };
  // With 12 items, 10 slots and 14 cells, cells 0 to 9 are normal, 10 and 11 hold the extra items,
  // and 12 and 13 are locked and empty. The second case has the same three zones at 16, 18 and 20.
  for (Case c : {Case{12, 10, 14}, Case{18, 16, 20}}) {
    IngredientUI* panel = Panel(c.cells, c.slots);
    panel->LoadOutOfRange(Items(c.items));
    for (int i = 0; i < c.cells; ++i) {
      ItemUI* cell = panel->itemUIs[static_cast<size_t>(i)].get();
      SCOPED_TRACE(std::to_string(c.items) + " items, cell " + std::to_string(i));
      if (i < c.slots) {
        EXPECT_TRUE(cell->fadeGroup->interactable());
        EXPECT_FALSE(cell->Empty());
      } else if (i < c.items) {
        // An extra item keeps its cell at full alpha and without the lock marker, so the player
        // still sees it. Only input is cut: the group neither interacts nor blocks raycasts.
        EXPECT_FALSE(cell->fadeGroup->interactable());
        EXPECT_FALSE(cell->fadeGroup->blocksRaycasts());
        EXPECT_FLOAT_EQ(cell->fadeGroup->alpha(), 1);
        EXPECT_FALSE(cell->IsLockSlot());
      } else {
        EXPECT_TRUE(cell->IsLockSlot());
        EXPECT_TRUE(cell->Empty());
      }
    }
    // Nothing here calls Open; LoadOutOfRange itself leaves the panel open.
    EXPECT_TRUE(panel->IsOpen());
  }
}

TEST_F(ItemWidgetsTest, LoweringTheCapacityBelowAFilledCellAsksForItsItemBack) {
  IngredientUI* panel = Panel(4, 4);
  std::vector<std::string> popped;
  // The callback only records the id and takes nothing out of the panel. That is why i3 is still
  // found at the end: the panel asks for the item back and leaves the removal to whoever listens.
  panel->PopEquipment = [&](const std::string& id) { popped.push_back(id); };
  panel->Load(Items(4), false);
  // Going from 4 to 2 puts cells 2 and 3 outside the capacity, so i2 and i3 are asked back in cell
  // order. The count drops to 2 at once, because it covers only cells inside the capacity.
  panel->SetNumberSlot(2);
  EXPECT_EQ(popped, (std::vector<std::string>{"i2", "i3"}));
  EXPECT_EQ(panel->GetEquipmentCount(), 2);
  EXPECT_TRUE(panel->HaveEquipment("i3"));
}

// Two lists stacked in one place (a bag's two tabs) start shown, neither opened: closing the one
// not chosen hides it, so that it does not cover the chosen one's items.
TEST_F(ItemWidgetsTest, ClosingAListNeverOpenedHidesIt) {
  IngredientUI* chosen = Panel(2, 2);
  IngredientUI* other = Panel(2, 2);
  // The Panel helper gives fade groups to the cells but not to the panel, and this test reads the
  // panel's own alpha, so each list gets one here.
  for (IngredientUI* panel : {chosen, other})
    panel->fadeGroup = panel->gameObject().AddComponent<platform::CanvasGroup>();
  chosen->Load(Items(1), true);
  other->Close();
  EXPECT_FLOAT_EQ(chosen->fadeGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(other->fadeGroup->alpha(), 0);
  EXPECT_FALSE(other->fadeGroup->blocksRaycasts());
  EXPECT_FALSE(other->IsOpen());
  // Hiding a list that was never opened must not stop it from being opened later, as happens when
  // the player changes tabs.
  other->Open();
  EXPECT_FLOAT_EQ(other->fadeGroup->alpha(), 1);
}

TEST_F(ItemWidgetsTest, ActiveAndDeActiveActOnlyFromTheirExactAlpha) {
  ItemUI* cell = Cell(root);
  struct Case {
    float alpha;
    bool activate;
    float after;
  };
  // Active acts only at alpha 0 and DeActive only at alpha 1. A cell caught halfway through a
  // fade, at 0.5, is left as it is by both calls, so neither can cut a running fade short.
  for (Case c : {Case{0.5f, true, 0.5f}, Case{0, true, 1}, Case{0.5f, false, 0.5f}, Case{1, false, 0}}) {
    cell->fadeGroup->SetAlpha(c.alpha);
    if (c.activate) {
      cell->Active();
    } else {
      cell->DeActive();
    }
    EXPECT_FLOAT_EQ(cell->fadeGroup->alpha(), c.after) << c.alpha << (c.activate ? " active" : " deactive");
  }
}

TEST_F(ItemWidgetsTest, ANullItemOrOneWithoutIdIsRefusedAndChangesNothing) {
  ItemUI* cell = Cell(root);
  // A valid item goes in first, so a refused load that wiped or replaced the cell's content would
  // show in the checks below.
  cell->LoadData(Item("kept"));
  auto noId = Item("");
  for (const EquipmentPtr& bad : {EquipmentPtr(), noId}) {
    // A fresh capture per round starts the count at zero. Each of the two load calls logs its
    // refusal once, which makes two per bad item.
    platform::LogCapture log;
    cell->LoadData(bad);
    cell->LoadDataWithCondition(bad);
    EXPECT_EQ(log.Count(ItemUI::kLoadRefusedLog), 2u);
    ASSERT_TRUE(cell->Cache);
    EXPECT_EQ(cell->Cache->id.str(), "kept");
  }
  // The panel has two free slots, so the refusal can only come from the missing id.
  IngredientUI* panel = Panel(2, 2);
  EXPECT_FALSE(panel->AddIngredient(noId));
  EXPECT_EQ(panel->GetEquipmentCount(), 0);
}

// What the HUD's potion shortcut and the worn-looks previews ask of a cell through its port.
TEST_F(ItemWidgetsTest, ThroughItsPortACellShowsALookPunchesItsScaleAndShowsItsDot) {
  ItemUI* cell = Cell(root);
  cell->level = platform::UIBuilder::CreateText("Level", &cell->gameObject(), "");
  cell->notifySceneObject = &platform::UIBuilder::CreateRect("Dot", &cell->gameObject())->gameObject();
  // The calls below go through the interface and the results are read from the cell itself, so the
  // test covers the same route that callers holding only the port use.
  IItemUI& port = *cell;

  auto look = std::make_shared<BM::EquipmentVisual>();
  look->itemId = 1;
  port.LoadVisual(look);
  // This compares pointers, not contents: the cell keeps the very look it was given.
  EXPECT_EQ(cell->VisualCache, look);
  EXPECT_EQ(cell->level->text(), "?") << "a look without an item has no level";
  EXPECT_FLOAT_EQ(cell->canvasItemInfo->alpha(), 1);
  {
    platform::LogCapture log;
    port.LoadVisual(nullptr);
    EXPECT_EQ(log.Count(ItemUI::kLoadRefusedLog), 1u);
    EXPECT_EQ(cell->VisualCache, look) << "a missing look changes nothing";
  }

  // Going on, off and on again checks both directions of the switch, whatever state the dot was
  // created in.
  for (bool on : {true, false, true}) {
    port.SetActiveNotify(on);
    EXPECT_EQ(cell->notifySceneObject->activeSelf(), on);
  }

  // The punch is a tween, so nothing is visible until frames pass. Six default frames cover the
  // 0.1 s shrink, and 18 more cover 0.3 s, after which the scale must be back at 1 and not stay
  // shrunken.
  port.TweenScale();
  for (int i = 0; i < 6; ++i) Frame();  // 0.1 s: down to 0.9
  EXPECT_NEAR(cell->transform().localScale().x, 0.9f, 1e-3f);
  for (int i = 0; i < 18; ++i) Frame();  // the pause and the way back
  EXPECT_NEAR(cell->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(ItemWidgetsTest, ACraftConditionKeepsRejectedItemsFromBeingPickedOnlyWhenTheCardExists) {
  // Without a card a rejected item is greyed by the condition but stays clickable.
  ItemUI* cell = Cell(root);
  cell->Condition = std::make_shared<CraftCondition>();
  cell->LoadDataWithCondition(Item("x"));
  EXPECT_TRUE(cell->fadeGroup->interactable());
  // This confirms that the condition really rejects the item. Without it, the cell might have
  // stayed clickable simply because the item was accepted.
  EXPECT_FALSE(cell->Condition->IsValid(cell->Cache));
}

TEST_F(ItemWidgetsTest, TheScrollerMovesOneRowPerSpacing) {
  auto* rect = platform::UIBuilder::CreateRect("Grid", root);
  auto* scroll = rect->gameObject().AddComponent<ItemUIScroll>();
  std::vector<platform::Ref<ItemUI>> cells;
  // Seventeen cells in eight columns fill two rows and start a third. Three rows are two steps
  // apart from top to bottom, so one step is 1/2, the spacing expected below.
  for (int i = 0; i < 17; ++i) cells.emplace_back(Cell(&rect->gameObject()));
  scroll->numberOfColumns = 8;
  scroll->Init(&cells);
  EXPECT_FLOAT_EQ(scroll->spacing, 0.5f);
  struct Case {
    int index;
    float position;
  };
  // Position 1 is the top and 0 the bottom. Index 0 is in row 0 and gives 1, index 9 in row 1
  // gives 1 - 0.5, and index 16 in row 2 gives 0. An index outside the list, 17 or -1, gives -1,
  // which is no scroll position and tells the caller there is no such cell.
  for (Case c : {Case{0, 1}, Case{9, 0.5f}, Case{16, 0}, Case{17, -1}, Case{-1, -1}})
    EXPECT_FLOAT_EQ(scroll->TargetPosition(c.index), c.position) << c.index;
  // Zero columns must not lead to a division by zero. The grid is then treated as a single column:
  // 17 rows, 16 steps, spacing 1/16. Init has to run again, since the spacing is worked out there.
  scroll->numberOfColumns = 0;
  scroll->Init(&cells);
  EXPECT_FLOAT_EQ(scroll->spacing, 1.0f / 16);
  // A missing list gives a spacing of 0 and replaces the value left from the previous Init.
  scroll->Init(nullptr);
  EXPECT_FLOAT_EQ(scroll->spacing, 0);
}

// ---- the drag handle

class DragDropTest : public ItemWidgetsTest {
 protected:
  // The id tells handles apart in the shared dragging id, so tests with two handles at once must
  // give them different ones.
  DragDrop* Handle(int32_t id = 1) {
    auto* rect = platform::UIBuilder::CreateRect("Handle" + std::to_string(id), root);
    rect->gameObject().AddComponent<platform::CanvasGroup>();
    auto* handle = rect->gameObject().AddComponent<DragDrop>();
    handle->id = id;
    return handle;
  }
  // The dragging id is static and outlives a test. The click test, for one, ends with handle 2
  // still dragging; without this reset the handles of the next test would be ignored as second
  // handles.
  void TearDown() override {
    DragDrop::SetDraggingId(DragDrop::kNone);
    ItemWidgetsTest::TearDown();
  }
};

TEST_F(DragDropTest, APressShorterThanThreeTenthsOfASecondIsAClick) {
  DragDrop* handle = Handle();
  int clicks = 0;
  handle->onClickAction.AddListener([&](int32_t, DragDrop*) { ++clicks; });
  platform::PointerEventData e;
  // The two times lie just either side of the 0.3 s limit. Moving the frame clock between press
  // and release is what makes the press last.
  for (float held : {0.29f, 0.31f}) {
    clicks = 0;
    handle->OnPointerDown(e);
    Frame(held);
    handle->OnPointerUp(e);
    EXPECT_EQ(clicks, held < 0.3f ? 1 : 0) << held;
    EXPECT_FALSE(handle->isMouseDown);
  }
  // While another handle drags, a short press is no click.
  DragDrop* other = Handle(2);
  // This drag is left running on purpose. The press that follows lasts no time at all and would be
  // a click on its own, so only the other handle's drag can suppress it.
  other->OnBeginDrag(e);
  clicks = 0;
  handle->OnPointerDown(e);
  handle->OnPointerUp(e);
  EXPECT_EQ(clicks, 0);
}

TEST_F(DragDropTest, AReleaseWithinTheSnapRangeSnapsAndOneBeyondItGoesHome) {
  auto* target = platform::UIBuilder::CreateRect("Target", root);
  target->SetAnchoredPosition({0, 0});
  struct Case {
    float distance;
    bool snaps;
  };
  // The range is inclusive: exactly 50 units from the target still snaps, and 50.5 does not.
  for (Case c : {Case{50, true}, Case{50.5f, false}}) {
    DragDrop* handle = Handle();
    handle->targetPosition = target;
    // Home lies far from both the target and the release point, so the final position shows
    // clearly whether the handle snapped, went home or stayed where it was dropped.
    handle->originalPosition = {300, 300};
    int drops = 0, fails = 0;
    handle->onDropAction.AddListener([&](int32_t, DragDrop*) { ++drops; });
    handle->onDropFailAction.AddListener([&](int32_t, DragDrop*) { ++fails; });
    platform::PointerEventData e;
    handle->OnBeginDrag(e);
    // The target is at the origin, so the x coordinate is the distance itself. The move comes
    // after OnBeginDrag and before OnEndDrag, where the distance is judged.
    handle->SetPos(c.distance, 0);
    handle->OnEndDrag(e);
    // The shared dragging id is freed whether the drop succeeded or failed; otherwise no other
    // handle could be dragged afterwards.
    EXPECT_EQ(DragDrop::DraggingId(), DragDrop::kNone);
    EXPECT_EQ(drops, c.snaps ? 1 : 0) << c.distance;
    EXPECT_EQ(fails, c.snaps ? 0 : 1) << c.distance;
    platform::Vector2 p = handle->rectArea->anchoredPosition();
    uitest::ExpectVec(p, c.snaps ? platform::Vector2{0, 0} : platform::Vector2{300, 300});
    // The next round builds a new handle with the same id, so this one is switched off first.
    handle->gameObject().SetActive(false);
  }
}

TEST_F(DragDropTest, TheHandleMovesByThePointerTimesSpeedOverTheCanvasScale) {
  canvas->SetScaleFactor(2);
  DragDrop* handle = Handle();
  handle->speed = 0.5f;
  handle->SetPos(0, 0);
  platform::PointerEventData e;
  handle->OnBeginDrag(e);
  // The pointer moved 100 units, times speed 0.5, divided by canvas scale 2, gives 25. The sign of
  // y is kept, hence -25.
  e.delta = {100, -100};
  handle->OnDrag(e);
  uitest::ExpectVec(handle->rectArea->anchoredPosition(), {25, -25});
  handle->isClampEnabled = true;
  // The same step again would lead to (50, -50). The clamp limits each axis by itself to 0 to 10,
  // which gives (10, 0).
  handle->clampArea = {0, 0, 10, 10};
  handle->OnDrag(e);
  uitest::ExpectVec(handle->rectArea->anchoredPosition(), {10, 0});
}

TEST_F(DragDropTest, ASecondHandleIsIgnoredWhileOneDragsAndItsDragStepsSendItHome) {
  DragDrop* first = Handle(1);
  DragDrop* second = Handle(2);
  second->originalPosition = {7, 7};
  std::vector<int32_t> begun;
  // Both handles report into one list, so a begin event from the ignored second handle would show
  // up as a second entry.
  for (DragDrop* h : {first, second})
    h->onBeginDragAction.AddListener([&](int32_t id, DragDrop*) { begun.push_back(id); });
  platform::PointerEventData e;
  first->OnBeginDrag(e);
  second->OnBeginDrag(e);
  // Listeners hear 0 as the id, whichever handle began.
  EXPECT_EQ(begun, std::vector<int32_t>{0});
  EXPECT_EQ(DragDrop::DraggingId(), 1);
  // The second handle is moved away from its home at (7, 7) first. Its drag step then returns it
  // there and does not carry it on to (60, 60), even though it was never allowed to begin a drag.
  second->SetPos(50, 50);
  e.delta = {10, 10};
  second->OnDrag(e);
  uitest::ExpectVec(second->rectArea->anchoredPosition(), {7, 7});
  // A handle that goes away mid-drag frees the drag.
  first->gameObject().SetActive(false);
  EXPECT_EQ(DragDrop::DraggingId(), DragDrop::kNone);
}

// ---- conditions and click strategies

TEST_F(ItemWidgetsTest, AnArtifactTakesIngredientsThatShareAStatOrRaiseTheCraftChance) {
  IngredientUI* craft = Panel(1, 1);
  auto artifact = Item("art", EquipmentType::Artifact);
  artifact->stats = {Stat(StatType::Damage, 5), Stat(StatType::Defense, 3)};
  IngredientArtifactCondition condition;
  condition.equipmentCraftView = craft;
  // The condition gets the panel's item by id through this function, and an unknown id gives null.
  // It returns the same artifact object the test holds, so changing its type further down changes
  // what the condition sees.
  condition.findTarget = [&](const std::string& id) { return id == "art" ? artifact : nullptr; };
  auto defense = Item("d", EquipmentType::Ingredient);
  defense->stats = {Stat(StatType::Defense, 1)};
  EXPECT_TRUE(condition.IsValid(defense)) << "an empty craft panel takes every ingredient";
  // From here on the condition has a target to compare with, one that carries Damage and Defense.
  craft->AddIngredient(artifact);

  struct Case {
    StatType stat;
    EquipmentType type;
    bool valid;
  };
  // Defense is shared with the artifact. CraftChance is not among its stats but is accepted
  // anyway, Health is neither of the two, and the weapon is refused for its type although its
  // Defense stat would match.
  for (Case c : {Case{StatType::Defense, EquipmentType::Ingredient, true},
                 Case{StatType::CraftChance, EquipmentType::Ingredient, true},
                 Case{StatType::Health, EquipmentType::Ingredient, false},
                 Case{StatType::Defense, EquipmentType::Weapons, false}}) {
    auto e = Item("e", c.type);
    e->stats = {Stat(c.stat, 1)};
    EXPECT_EQ(condition.IsValid(e), c.valid) << static_cast<int>(c.stat);
  }
  // A target that is no artifact takes any ingredient; a forge ingredient needs the forge's rule.
  artifact->equipmentType = EquipmentType::Weapons;
  // Health is the stat the artifact refused above, so accepting it now can only come from the
  // target's changed type.
  auto health = Item("h", EquipmentType::Ingredient);
  health->stats = {Stat(StatType::Health, 1)};
  EXPECT_TRUE(condition.IsValid(health));
  // Target and ingredient stay the same; the forge flag alone turns the answer around.
  condition.IsForgeCraft = true;
  EXPECT_FALSE(condition.IsValid(health));
}

TEST_F(ItemWidgetsTest, TheSimpleConditionsFollowTypeStateAndLock) {
  auto blueprint = Item("b", EquipmentType::Blueprint);
  CraftCondition forge;
  forge.IsForgeCraft = true;
  EXPECT_TRUE(forge.IsValid(blueprint));
  blueprint->isLock = true;
  EXPECT_FALSE(forge.IsValid(blueprint));
  // The lock is lifted before the maker is set, so the next refusal rests on the maker alone.
  blueprint->isLock = false;
  blueprint->madeBy = "someone";
  EXPECT_FALSE(forge.IsValid(blueprint));
  EXPECT_FALSE(CraftCondition().IsValid(Item("egg", EquipmentType::Egg)));
  EXPECT_TRUE(EventItemCondition().IsValid(Item("ev", EquipmentType::EventItem)));
  EXPECT_FALSE(EventItemCondition().IsValid(Item("w")));
  auto trading = Item("t");
  // The two wallet checks use items that differ in state: Trading is refused and Inventory, the
  // helper's default, is accepted.
  trading->state = EquipmentState::Trading;
  EXPECT_FALSE(WalletNFTCondition().IsValid(trading));
  EXPECT_TRUE(WalletNFTCondition().IsValid(Item("w")));
  // The condition turns away an item of type Artifact and accepts one of type Hair, so its name
  // must not be read as a filter that lets artifacts through.
  EXPECT_FALSE(ArtifactCondition().IsValid(Item("a", EquipmentType::Artifact)));
  EXPECT_TRUE(ArtifactCondition().IsValid(Item("hair", EquipmentType::Hair)));
  const ClanStorageCondition storage;
  const SendWalletCondition wallet;
  // The conditions are called through their common interface with an empty pointer, so each must
  // check for a missing item before reading any field of it.
  for (const IEquipmentCondition* c : std::initializer_list<const IEquipmentCondition*>{&forge, &storage, &wallet}) {
    EXPECT_FALSE(c->IsValid(EquipmentPtr())) << "no item is valid for any screen";
  }
}

TEST_F(ItemWidgetsTest, TheStrategyOfTheHighestPriorityActsAndTheLatestAmongEquals) {
  auto* go = &platform::UIBuilder::CreateRect("Strategies", root)->gameObject();
  struct Case {
    int first, second;
    int expected;  // 0 first, 1 second, -1 none
  };
  // At 0/0 the strategy added last wins, and at 1/0 and 0/1 the higher priority wins whichever was
  // added first. At -1/-2 nobody is chosen: a negative priority keeps a strategy out even when it
  // is the highest.
  for (Case c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{0, 1, 1}, Case{-1, -2, -1}}) {
    auto* a = go->AddComponent<OnClickEquipmentCharacter>();
    auto* b = go->AddComponent<OnClickEquipmentInventory>();
    a->priority = c.first;
    b->priority = c.second;
    // A new registry per case matters because the components of earlier cases stay on the same
    // object; a shared registry would let them compete.
    ClickStrategies registry;
    registry.Add(a);
    registry.Add(b);
    platform::Component* chosen = registry.GetCurrent();
    platform::Component* expected = c.expected == 0   ? a
                                    : c.expected == 1 ? static_cast<platform::Component*>(b)
                                                      : nullptr;
    EXPECT_EQ(chosen, expected) << c.first << "/" << c.second;
  }
}

TEST_F(ItemWidgetsTest, TheEnabledStrategiesAreKeptApartFromTheInstalledOnesAndTheResetEmptiesBoth) {
  auto* go = &platform::UIBuilder::CreateRect("Strategies", root)->gameObject();
  auto* a = go->AddComponent<OnClickEquipmentCharacter>();
  auto* b = go->AddComponent<OnClickEquipmentInventory>();
  ClickStrategies registry;
  // Enabling is a set operation: the second call for the same strategy adds nothing, so a single
  // Disable is enough to remove it.
  registry.Enable(a);
  registry.Enable(a);
  registry.Enable(b);
  EXPECT_EQ(registry.EnabledCount(), 2u) << "enabled twice, kept once";
  EXPECT_EQ(registry.GetCurrent(), nullptr) << "enabled is not installed";
  // Now b is in both lists. Disabling it removes it from the enabled one only, and GetCurrent,
  // which reads the installed list, still finds it.
  registry.Add(b);
  registry.Disable(b);
  EXPECT_FALSE(registry.IsEnabled(b));
  EXPECT_TRUE(registry.IsEnabled(a));
  EXPECT_EQ(registry.GetCurrent(), b) << "disabling leaves the installed list alone";
  registry.Clear();
  EXPECT_EQ(registry.EnabledCount(), 0u);
  EXPECT_EQ(registry.GetCurrent(), nullptr);
}

// ---- stat rows and the power number

TEST(StatTextTest, EachStatTypeHasItsOwnFormat) {
  struct Case {
    StatType type;
    float value;
    const char* text;
  };
  // From 100 up the decimals are cut off, so 100.7 gives "100", while 99.96 is below the limit,
  // keeps one decimal and rounds to "100.0". Defense has no decimals at any size and attack speed
  // has two. Whole numbers are floored, not truncated: Luck at -0.5 gives "-1" where truncation
  // would give 0.
  for (Case c :
       {Case{StatType::Dodge, 99.96f, "100.0"}, Case{StatType::Dodge, 100.7f, "100"},
        Case{StatType::Defense, 12.9f, "12"}, Case{StatType::Health, 999, "999"}, Case{StatType::Damage, 150.9f, "150"},
        Case{StatType::Damage, 12.34f, "12.3"}, Case{StatType::HitSpeed, 0.456f, "0.46"},
        Case{StatType::CraftChance, 5, "5.0%"}, Case{StatType::Luck, -0.5f, "-1"}})
    EXPECT_EQ(StatUI::GetText(c.type, c.value), c.text) << static_cast<int>(c.type) << " " << c.value;
}

TEST(StatTextTest, ItemStatLabelsCarryTheirSignsAndUnits) {
  struct Case {
    StatType type;
    float value;
    bool percent;
    const char* text;
  };
  // Times carry an "s" and no plus sign, and Radius has neither. The others shown get a plus, and
  // a percent sign when the flag is set. As with the plain format, 150 loses its decimal while
  // 99.5 and 3 keep one.
  for (Case c : {Case{StatType::CoolDown, 150, false, "150s"}, Case{StatType::CoolDown, 2.5f, false, "2.5s"},
                 Case{StatType::Duration, 99.5f, false, "99.5s"}, Case{StatType::Health, 150, true, "+150%"},
                 Case{StatType::Defense, 3, false, "+3.0"}, Case{StatType::Radius, 2, false, "2.0"}})
    EXPECT_EQ(StatUI::ItemStatLabel(c.type, c.value, c.percent), c.text) << static_cast<int>(c.type);
}

TEST_F(ItemWidgetsTest, AValueAtItsCapShowsTheCapInRed) {
  auto* rect = platform::UIBuilder::CreateRect("Row", root);
  auto* row = rect->gameObject().AddComponent<StatUI>();
  row->value = platform::UIBuilder::CreateText("Value", &rect->gameObject(), "");
  struct Case {
    StatType type;
    float value;
    const char* text;
  };
  // Reaching the cap is enough: Defense at 450 shows the value, a slash and the cap in red, while
  // 449 shows the bare number. Luck has no cap, so even a million stays plain and is written out
  // in digits, without an exponent.
  for (Case c :
       {Case{StatType::Defense, 450, "450/<color=#ff0000>450</color>"}, Case{StatType::Defense, 449, "449"},
        Case{StatType::Summon, 1800, "1800/<color=#ff0000>1800</color>"}, Case{StatType::Luck, 1e6f, "1000000"}}) {
    // The type has to be set before the value, since it selects both the number format and the cap
    // that SetValue applies.
    row->statType = c.type;
    row->SetValue(c.value);
    EXPECT_EQ(row->value->text(), c.text);
  }
  // An uncapped stat reports infinity and not 0, so comparing a finite value with the cap never
  // succeeds and needs no special case.
  EXPECT_TRUE(std::isinf(StatUI::GetMaxStatBase(StatType::Luck)));
  EXPECT_FLOAT_EQ(StatUI::GetMaxStatBase(StatType::Accuracy), 600);
  // With a null second argument the bonus to the cap is 0, which leaves the base cap in force.
  EXPECT_FLOAT_EQ(StatUI::GetMaxStatBonus(StatType::Defense, nullptr), 0);
}

TEST_F(ItemWidgetsTest, TheHolderWritesRowsOnlyOnChangeAndHidesASlowEnoughAttackSpeed) {
  auto* rect = platform::UIBuilder::CreateRect("Holder", root);
  auto* holder = rect->gameObject().AddComponent<StatUiHolder>();
  // Each row needs its own text object, because SetValue and DisplayStat write there and the
  // checks read it back.
  auto row = [&](StatType type) {
    auto* r = platform::UIBuilder::CreateRect("Row", &rect->gameObject());
    auto* s = r->gameObject().AddComponent<StatUI>();
    s->statType = type;
    s->value = platform::UIBuilder::CreateText("Value", &r->gameObject(), "");
    return s;
  };
  // The attack speed row is kept outside the list because it follows its own rule for hiding. The
  // rows are all in place before Init runs.
  holder->statUIs = {row(StatType::Health), row(StatType::Defense)};
  holder->hitSpeed = row(StatType::HitSpeed);
  holder->Init();

  // The item lists its stats as attack speed, Defense, Health, while the rows stand in a different
  // order. The right texts can therefore only come from matching by type, not by position.
  auto withHitSpeed = [](float hs, float defense) {
    auto e = Item("x");
    e->stats = {Stat(StatType::HitSpeed, hs), Stat(StatType::Defense, defense), Stat(StatType::Health, 10)};
    return std::vector<EquipmentPtr>{e};
  };
  // An attack speed of 0.5 hides its row and 0.25 shows it again, so a larger number here means a
  // slower attack. The second call also proves that the hiding is not permanent.
  holder->DisplayStat(withHitSpeed(0.5f, 3));
  EXPECT_FALSE(holder->hitSpeed->gameObject().activeSelf());
  EXPECT_EQ(holder->statUIs[1]->value->text(), "3");
  holder->DisplayStat(withHitSpeed(0.25f, 3));
  EXPECT_TRUE(holder->hitSpeed->gameObject().activeSelf());
  EXPECT_EQ(holder->hitSpeed->value->text(), "0.25");
  // A change below 0.0001 is not written.
  holder->statUIs[1]->value->SetText("untouched");
  // Defense moves from 3 to 3.00005, a change of 0.00005 and so under the limit. The marker text
  // put into the row just before would be overwritten by any write, even one of the same number.
  holder->DisplayStat(withHitSpeed(0.25f, 3.00005f));
  EXPECT_EQ(holder->statUIs[1]->value->text(), "untouched");
  // With no items the rows are hidden and the remembered value becomes NaN, which stands for
  // nothing shown. Keeping the old 3 there would make a later 3 look like no change.
  holder->DisplayStat(std::vector<EquipmentPtr>{});
  EXPECT_FALSE(holder->statUIs[0]->gameObject().activeSelf());
  EXPECT_TRUE(std::isnan(holder->lastStatValues[1]));
}

TEST_F(ItemWidgetsTest, ThePowerCountsToItsNewValueAndFlashesTheDifference) {
  auto* rect = platform::UIBuilder::CreateRect("Power", root);
  auto* power = rect->gameObject().AddComponent<PowerAnimationUI>();
  power->currentPowerText = platform::UIBuilder::CreateRichText("Power", &rect->gameObject(), "");
  power->powerDistance = platform::UIBuilder::CreateRichText("Distance", &rect->gameObject(), "");
  power->increaseCanvas =
      platform::UIBuilder::CreateRect("Max", &rect->gameObject())->gameObject().AddComponent<platform::CanvasGroup>();
  power->decreaseCanvas =
      platform::UIBuilder::CreateRect("Min", &rect->gameObject())->gameObject().AddComponent<platform::CanvasGroup>();
  power->OnInitialize();

  // The change of 0.04 is too small to see at one decimal, so no animation starts and the text
  // shows its final form right away.
  power->OnStartAnimation(1000, 1000.04f);
  EXPECT_FALSE(power->IsAnimating());
  EXPECT_EQ(power->currentPowerText->text(), "1000.0");
  EXPECT_FALSE(power->powerDistance->gameObject().activeSelf());

  // A drop of 10 shows the signed difference in red and lights the decrease group only; the two
  // groups must not be lit together.
  power->OnStartAnimation(1000, 990);
  EXPECT_TRUE(power->IsAnimating());
  EXPECT_EQ(power->powerDistance->text(), "-10.0");
  EXPECT_EQ(power->powerDistance->color().r, 1);
  EXPECT_EQ(power->powerDistance->color().g, 0);
  EXPECT_FLOAT_EQ(power->decreaseCanvas->alpha(), 1);
  EXPECT_FLOAT_EQ(power->increaseCanvas->alpha(), 0);
  // Halfway through, the test asks only for a value strictly between the two ends, so it does not
  // depend on the curve the count follows.
  Frame(0.5f);
  float midway = std::stof(power->currentPowerText->text());
  EXPECT_LT(midway, 1000);
  EXPECT_GT(midway, 990);
  // After 1.1 s in all the count has reached its end, but the difference is still on screen. It
  // goes only after a further wait, which is why IsAnimating is checked again after the next
  // frame, at 2.6 s.
  Frame(0.6f);
  EXPECT_EQ(power->currentPowerText->text(), "990.0");
  EXPECT_TRUE(power->powerDistance->gameObject().activeSelf());
  Frame(1.5f);
  EXPECT_FALSE(power->IsAnimating());
  EXPECT_FALSE(power->powerDistance->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(power->decreaseCanvas->alpha(), 0);
}

// ---- the information panel and its buttons

TEST_F(ItemWidgetsTest, ThePanelGrowsByHalfARowPerTwoStatsBeyondSixAndForADescription) {
  auto* rect = platform::UIBuilder::CreateRect("Info", root);
  auto* info = rect->gameObject().AddComponent<ItemInfoUI>();
  // The panel resizes this rectangle, which is its own here, so the height can be read from it
  // directly. The row height of 45 enters the sums below.
  info->scalePanel = rect;
  info->statUiSizeY = 45;
  // Ten rows are more than the eight stats need, so the returned count reflects the stats shown
  // and not the rows available.
  for (int i = 0; i < 10; ++i) {
    auto* r = platform::UIBuilder::CreateRect("Row", &rect->gameObject());
    info->statUIs.emplace_back(r->gameObject().AddComponent<StatUI>());
  }
  auto e = Item("s");
  for (StatType t : {StatType::Health, StatType::Damage, StatType::Speed, StatType::Defense, StatType::Critical,
                     StatType::Dodge, StatType::Accuracy, StatType::LifeSteal})
    e->stats.push_back(Stat(t, 1));
  // Eight rows are one pair beyond six, which adds 45 and a single margin of 10 to the base of
  // 610. The description adds 120, and the total is 785.
  EXPECT_EQ(info->DisplayStat(*e, true, false), 8);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 785);

  // A zero stat and a hidden type take no row; the rows after them move up.
  e->stats.insert(e->stats.begin(), Stat(StatType::Luck, 0));
  info->hiddenStatTypes = {StatType::Health};
  // Nine stats less the zero Luck and the hidden Health leave seven rows, and Damage moves into
  // row 0. The seventh row already starts a pair and adds 45 + 10; the last flag adds 60, for 725.
  EXPECT_EQ(info->DisplayStat(*e, false, true), 7);
  EXPECT_EQ(info->statUIs[0]->statType, StatType::Damage);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 610 + 45 + 10 + 60);

  struct Case {
    int rows;
    bool description;
    float height;
  };
  // Two rows with a description still fit in 610, and a third adds the full 120. Nine rows are
  // three beyond six, which counts as two pairs: 90, plus the margin of 10 once and not per pair.
  for (Case c : {Case{2, true, 610}, Case{3, true, 730}, Case{6, false, 610}, Case{9, false, 610 + 90 + 10}})
    EXPECT_FLOAT_EQ(info->PanelHeight(c.rows, c.description, false), c.height) << c.rows;
}

TEST_F(ItemWidgetsTest, ThePropertyRowShowsOnlyWhileOneOfItsIconsDoesAndThePanelClearsIt) {
  auto* panelRect = platform::UIBuilder::CreateRect("Info", root);
  auto* panel = panelRect->gameObject().AddComponent<ItemInfoUI>();
  auto* rowRect = platform::UIBuilder::CreateRect("Properties", &panelRect->gameObject());
  auto* row = rowRect->gameObject().AddComponent<PropertiesHolder>();
  // Only two of the icons are assigned; the rest stay null on purpose, to show that the row copes
  // with missing ones.
  row->resetOnEndSeason = &platform::UIBuilder::CreateRect("Season", &rowRect->gameObject())->gameObject();
  row->canCraft = &platform::UIBuilder::CreateRect("Craft", &rowRect->gameObject())->gameObject();
  rowRect->gameObject().SetActive(false);  // found among the panel's children even while hidden

  EquipmentPtr item = Item("p", EquipmentType::Cloth);
  auto card = std::make_shared<BM::Card>();
  card->isSeasonReset = true;
  row->LoadData(item.get(), card.get());
  EXPECT_TRUE(row->resetOnEndSeason->activeSelf());
  EXPECT_FALSE(row->canCraft->activeSelf()) << "an item without an empty maker text does not craft";
  EXPECT_TRUE(rowRect->gameObject().activeSelf());

  // The season flag was the only thing showing an icon, so clearing it hides the whole row and
  // leaves no empty strip behind.
  card->isSeasonReset = false;
  row->LoadData(item.get(), card.get());
  EXPECT_FALSE(rowRect->gameObject().activeSelf()) << "missing icons count as hidden";
  // The flag is set again before the call with a null card, so the icon can only have gone because
  // the card is missing.
  card->isSeasonReset = true;
  row->LoadData(item.get(), nullptr);
  EXPECT_FALSE(row->resetOnEndSeason->activeSelf()) << "without a card nothing is claimed";
  EXPECT_FALSE(PropertiesHolder::SetProperty(nullptr, true));

  // The row is filled once more, because otherwise everything would already be hidden and Clear
  // would have nothing to prove.
  row->LoadData(item.get(), card.get());
  ASSERT_TRUE(row->resetOnEndSeason->activeSelf());
  // The test never assigns propertiesHolder. The panel finds the row among its children, and the
  // next check confirms that it is this one.
  panel->Clear();
  EXPECT_EQ(panel->propertiesHolder.get(), row);
  EXPECT_FALSE(row->resetOnEndSeason->activeSelf());
  EXPECT_FALSE(rowRect->gameObject().activeSelf());
}

// An avatar host that records what the panel asked of it; it can be told to fail.
class RecordingAvatarPreview : public platform::Component, public NullAvatarPreview {
 public:
  // A null card is logged under a different word, so the expected "try" also proves that a card
  // was passed. When the show fails, showing keeps its old value, and it is then up to the caller
  // to ask for the static picture.
  bool TryShow(const std::shared_ptr<const BM::Card>& card) override {
    calls.push_back(card ? "try" : "try null");
    if (canShow) showing = true;
    return canShow;
  }
  void ShowStatic() override {
    calls.emplace_back("static");
    showing = false;
  }
  void Release() override {
    calls.emplace_back("release");
    showing = false;
  }
  std::vector<std::string> calls;
  bool canShow = true;
  bool showing = false;
};

TEST_F(ItemWidgetsTest, AnAvatarWithAVisualEffectPlaysInTheHostAndEveryOtherItemShowsTheStaticPicture) {
  // The catalog is bound over the registry, which the panel's language look-up would make later.
  BM::DataHolder::CreateInstance();
  records_test::InMemoryCardCatalog cards;
  // The three cards cover the rule from each side: 32 is an avatar with an effect, 33 lacks the
  // effect and 34 is not an avatar.
  const auto card = [&](int32_t id, EquipmentType type, bool effect) {
    auto c = std::make_shared<BM::Card>();
    c->id = id;
    c->equipmentType = type;
    c->haveVisualEffect = effect;
    cards.Add(c);
  };
  card(32, EquipmentType::Avatar, true);
  card(33, EquipmentType::Avatar, false);
  card(34, EquipmentType::Weapons, true);
  auto* rect = platform::UIBuilder::CreateRect("Info", root);
  auto* panel = rect->gameObject().AddComponent<ItemInfoUI>();
  auto* host = platform::UIBuilder::CreateRect("Frame", &rect->gameObject())
                   ->gameObject()
                   .AddComponent<RecordingAvatarPreview>();
  panel->avatarVisualHost = host;

  struct Case {
    const char* what;
    int32_t itemId;
    EquipmentType type;
    bool hostCanShow;
    std::vector<std::string> calls;
    bool showing;
  };
  // The host is tried only when the type and the effect both fit. If it then fails, the static
  // picture follows in the same load, so the frame never stays empty. Item 999 has no card in the
  // catalog and goes straight to the static picture.
  const Case cases[] = {
      {"an avatar with an effect", 32, EquipmentType::Avatar, true, {"try"}, true},
      {"the host cannot show it", 32, EquipmentType::Avatar, false, {"try", "static"}, false},
      {"an avatar without an effect", 33, EquipmentType::Avatar, true, {"static"}, false},
      {"another type with an effect", 34, EquipmentType::Weapons, true, {"static"}, false},
      {"no card", 999, EquipmentType::Avatar, true, {"static"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is emptied per case because panel and host are reused. That reuse also matters for
    // the second case: the first leaves the host showing, so showing turns false only through the
    // fallback to the static picture.
    host->calls.clear();
    host->canShow = c.hostCanShow;
    auto e = Item("a", c.type);
    e->itemId = c.itemId;
    panel->LoadData(e);
    EXPECT_EQ(host->calls, c.calls);
    EXPECT_EQ(host->showing, c.showing);
  }

  // Clearing, closing and disabling the panel each give the frame back.
  const struct {
    const char* what;
    std::function<void()> act;
  } releases[] = {{"clear", [&] { panel->Clear(); }},
                  {"close", [&] { panel->Close(); }},
                  {"disable", [&] { rect->gameObject().SetActive(false); }}};
  for (const auto& r : releases) {
    SCOPED_TRACE(r.what);
    // A previous round may have left the panel switched off, and each round needs an active one to
    // load into.
    rect->gameObject().SetActive(true);
    host->canShow = true;
    auto e = Item("a", EquipmentType::Avatar);
    e->itemId = 32;
    panel->LoadData(e);
    ASSERT_TRUE(host->showing);
    // Emptied after the load, so only the calls made by the release itself are judged.
    host->calls.clear();
    r.act();
    EXPECT_FALSE(host->showing);
    // An empty log would let the loop below pass without checking anything. More than one release
    // is fine, but no other call may appear among them.
    ASSERT_FALSE(host->calls.empty());
    for (const std::string& call : host->calls) EXPECT_EQ(call, "release");
  }

  // Without a host nothing is asked; a host that is no preview is ignored.
  panel->avatarVisualHost = rect;
  // The last release left the panel disabled. It is switched on before the log is emptied, so that
  // anything the switch itself causes is not counted.
  rect->gameObject().SetActive(true);
  host->calls.clear();
  auto e = Item("a", EquipmentType::Avatar);
  e->itemId = 32;
  panel->LoadData(e);
  panel->Clear();
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(ItemWidgetsTest, ButtonsOfAnItemWithoutCardAreHiddenNotLeftFromTheLastItem) {
  auto* rect = platform::UIBuilder::CreateRect("Buttons", root);
  auto* bar = rect->gameObject().AddComponent<ItemInfoButtonUI>();
  auto button = [&](const char* name) {
    return platform::UIBuilder::CreateRect(name, &rect->gameObject())->gameObject().AddComponent<TabButtonUI>();
  };
  bar->buttonUse = button("Use");
  bar->buttonSell = button("Sell");
  bar->buttonUpgrade = button("Upgrade");
  auto noCard = Item("n");
  // No card exists for this number, so the buttons have nothing to decide by and must be hidden.
  noCard->itemId = 123456;
  bar->SetButton(noCard.get());
  for (TabButtonUI* b : {bar->buttonUse.get(), bar->buttonSell.get(), bar->buttonUpgrade.get()})
    EXPECT_FALSE(ItemInfoButtonUI::IsShown(b));
  // A null item takes the same way out: the buttons are hidden and no field of the item is read.
  bar->SetButton(nullptr);
  EXPECT_FALSE(ItemInfoButtonUI::IsShown(bar->buttonUse.get()));
}

// ---- the bag rows

TEST_F(ItemWidgetsTest, ARowLocksItsCellsOnBothLayersAndSweepsWhatARefillDidNotTouch) {
  auto* rect = platform::UIBuilder::CreateRect("Row", root);
  auto* row = rect->gameObject().AddComponent<InventorySlotUI>();
  // Both layers get eight cells, because a row treats cell i of one and cell i of the other as a
  // pair.
  for (int i = 0; i < 8; ++i) {
    row->ItemUIs.emplace_back(Cell(&rect->gameObject()));
    row->ItemUIsTween.emplace_back(Cell(&rect->gameObject()));
  }
  struct Case {
    int unlock, lockedFrom;
  };
  // The number of unlocked cells is also the index of the first locked one: 3 leaves 0 to 2 open
  // and locks 3 to 7. Going from 0 to 8 checks that locks are lifted again and from 8 to 3 that
  // they return. The last case also sets up the steps below.
  for (Case c : {Case{0, 0}, Case{8, 8}, Case{3, 3}}) {
    row->SetLock(c.unlock);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(row->ItemUIs[static_cast<size_t>(i)]->IsLockSlot(), i >= c.lockedFrom) << c.unlock << " " << i;
      EXPECT_EQ(row->ItemUIsTween[static_cast<size_t>(i)]->IsLockSlot(), i >= c.lockedFrom);
    }
  }
  // The result is an index, not a count: 0 is the first free cell, and -1 means there is none.
  EXPECT_EQ(row->GetSlotFree(), 0);
  for (int i = 0; i < 3; ++i) row->ItemUIs[static_cast<size_t>(i)]->LoadData(Item("r" + std::to_string(i)));
  EXPECT_EQ(row->GetSlotFree(), -1) << "a locked empty cell is no free cell";
  // An item is placed in a locked cell, as happens when a bag holds more than its capacity. The
  // sweep must be able to tell such a cell from an open one.
  row->ItemUIs[5]->SetEquipmentCache(Item("locked"));
  // A refill goes in three steps: mark the cells as untouched, load the items that are still
  // there, then sweep. Cell 0 is loaded again and survives, while cell 1 is not and is emptied.
  // Passing false spares the locked cell 5, and passing true sweeps it too.
  row->SetAllItemUiIsChange();
  row->ItemUIs[0]->LoadData(Item("r0"));
  row->ClearSlotNotChange(false);
  EXPECT_FALSE(row->ItemUIs[0]->Empty());
  EXPECT_TRUE(row->ItemUIs[1]->Empty());
  EXPECT_FALSE(row->ItemUIs[5]->Empty());
  row->ClearSlotNotChange(true);
  EXPECT_TRUE(row->ItemUIs[5]->Empty());

  // A pending cell is reserved for an item on its way. It is passed over although it is still
  // empty, so the next free cell is 1 and two items cannot fly to the same place.
  row->ItemUIsTween[0]->slotPending = true;
  EXPECT_EQ(row->GetUITweenSlotFree(), 1);
}

TEST_F(ItemWidgetsTest, TheLevelBadgesScaleWithTheCellAndAShortAnimationLayerIsLeftAlone) {
  auto* rect = platform::UIBuilder::CreateRect("Row", root);
  auto* row = rect->gameObject().AddComponent<InventorySlotUI>();
  auto* badge = platform::UIBuilder::CreateRect("Badge", &rect->gameObject());
  row->rects.emplace_back(badge);
  // A cell of 230 gets a badge of 80, and the pivot (1, 0) is the badge's lower right corner.
  row->AdjustLevelCellSize({230, 230});
  uitest::ExpectVec(badge->sizeDelta(), {80, 80});
  uitest::ExpectVec(badge->pivot(), {1, 0});

  // Two cells face a single animation cell at first. The copy then does nothing at all, not even
  // for the pair that exists, so no index runs past the shorter list. Once the second animation
  // cell is added, the same call copies.
  row->ItemUIs.emplace_back(Cell(&rect->gameObject()));
  row->ItemUIs.emplace_back(Cell(&rect->gameObject()));
  row->ItemUIsTween.emplace_back(Cell(&rect->gameObject()));
  row->ItemUIs[0]->LoadData(Item("m"));
  row->CopyDataToView();
  EXPECT_TRUE(row->ItemUIsTween[0]->Empty());
  row->ItemUIsTween.emplace_back(Cell(&rect->gameObject()));
  row->CopyDataToView();
  ASSERT_FALSE(row->ItemUIsTween[0]->Empty());
  EXPECT_EQ(row->ItemUIsTween[0]->Cache->id.str(), "m");
}

TEST_F(ItemWidgetsTest, TheSwapButtonTogglesAndAnItemWithoutOutputsKeepsItsOwnIcon) {
  auto* rect = platform::UIBuilder::CreateRect("Output", root);
  auto* output = rect->gameObject().AddComponent<ItemCraftOutputUI>();
  output->objIcon = &platform::UIBuilder::CreateRect("Icon", &rect->gameObject())->gameObject();
  auto e = Item("o");
  // This number belongs to no item with craft outputs, so there is no other icon to change to.
  e->itemId = 424242;
  output->OnLoadDataUI(*e);
  EXPECT_FALSE(output->isDisplayCraftOutput);
  EXPECT_FALSE(output->DisplayCraftOutputIcon(*e));
  // The click flips the flag even though there is no output to show, and a second click flips it
  // back. The item's own icon is still active after both, so the cell does not end up blank.
  output->OnClickSwapDisplay(*e);
  EXPECT_TRUE(output->isDisplayCraftOutput);
  output->OnClickSwapDisplay(*e);
  EXPECT_FALSE(output->isDisplayCraftOutput);
  EXPECT_TRUE(output->objIcon->activeSelf());
}

}  // namespace ItemWidgetsTest
