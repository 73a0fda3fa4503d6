// A bag that holds more items than the character's usable slots (a reward the full bag may not
// lose): the bag strip and the bag lists give every held item a cell that takes a tap, past the
// usable slots too, and lock only the cells after the last item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ports/INoticeManager.h"
#include "data/records/Equipment.h"
#include "items/tests/ItemsTestSupport.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/InventorySlotUI.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/Service.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/testing/UIFakes.h"

namespace bag_overflow_cells_test {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

using itemstest::Item;

// The ids are the prefix and the position (i0, i1, ...), so a test can tell from a cell's id which
// item it got and, with another prefix, from which load.
std::vector<EquipmentPtr> Items(int n, const std::string& prefix = "i") {
  std::vector<EquipmentPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(Item(prefix + std::to_string(i)));
  return out;
}

class BagOverflowCells : public uitest::UITest {
 protected:
  BagOverflowCells() : notices(shown), binding(&notices) {}
  int Toasts() const {
    int n = 0;
    // rfind with start 0 can match only at the beginning of the line, so this counts the lines
    // that start with "toast".
    for (const std::string& line : shown) n += line.rfind("toast", 0) == 0;
    return n;
  }
  ItemUI* Cell(platform::GameObject* parent) {
    auto* rect = platform::UIBuilder::CreateRect("Cell", parent);
    platform::GameObject& go = rect->gameObject();
    auto* cell = go.AddComponent<ItemUI>();
    cell->fadeGroup = go.AddComponent<platform::CanvasGroup>();
    cell->canvasItemInfo =
        platform::UIBuilder::CreateRect("Info", &go)->gameObject().AddComponent<platform::CanvasGroup>();
    cell->iconLockSlot = &platform::UIBuilder::CreateRect("LockSlot", &go)->gameObject();
    return cell;
  }
  // A bag list as the bag panel drives it: `cells` cells built, `slots` of them usable.
  IngredientUI* List(int cells, int slots) {
    auto* rect = platform::UIBuilder::CreateRect("List", root);
    auto* list = rect->gameObject().AddComponent<IngredientUI>();
    list->numberSlotConfig = cells;
    // One cell is put in by hand. The tests count on the list to make the rest, up to
    // numberSlotConfig, and more when a load needs them.
    list->itemUIs.emplace_back(Cell(&rect->gameObject()));
    // A tap that delivers no item is recorded as an empty id, so it shows up in the comparison of
    // the tapped ids instead of being lost.
    list->Initialize(nullptr, nullptr, [this](BagEquipmentRef e) { tapped.push_back(e ? e->id.str() : ""); });
    list->SetUsableSlotCount(slots);
    return list;
  }
  InventoryView* Strip(int rows) {
    auto* rect = platform::UIBuilder::CreateRect("Inventory", root);
    auto* view = rect->gameObject().AddComponent<InventoryView>();
    for (int r = 0; r < rows; ++r) {
      auto* rowRect = platform::UIBuilder::CreateRect("Row" + std::to_string(r), &rect->gameObject());
      auto* row = rowRect->gameObject().AddComponent<InventorySlotUI>();
      // Eight cells a row, each with a partner at the same index in ItemUIsTween; 5 rows hold 40
      // items.
      for (int i = 0; i < 8; ++i) {
        row->ItemUIs.emplace_back(Cell(&rowRect->gameObject()));
        row->ItemUIsTween.emplace_back(Cell(&rowRect->gameObject()));
      }
      view->slots.emplace_back(row);
    }
    return view;
  }

  std::vector<std::string> tapped;
  // The order matters: the fake writes to `shown` and the binding points at the fake, so members
  // are built in this order and destroyed in reverse, the binding first.
  uitesting::CallLog shown;
  uitesting::FakeNoticeManager notices;
  platform::ServiceBinding<INoticeManager> binding;
};

TEST_F(BagOverflowCells, ABagListGivesEveryHeldItemATappableCell) {
  struct Case {
    const char* name;
    int cells, slots, items;
  };
  // The third case holds 14 items against 10 built cells, so the list has to grow. The last leaves
  // the usable count at -1, as before any capacity is known.
  for (const Case& c : {Case{"within the slots", 40, 8, 5}, Case{"past the slots", 40, 8, 14},
                        Case{"past the cells built", 10, 8, 14}, Case{"no capacity set yet", 40, -1, 3}}) {
    SCOPED_TRACE(c.name);
    IngredientUI* list = List(c.cells, c.slots);
    tapped.clear();
    shown.clear();
    list->LoadData(BagEquipmentList(Items(c.items)));
    EXPECT_EQ(Toasts(), 0) << "showing what the bag holds is no attempt to add to it";
    ASSERT_GE(static_cast<int>(list->itemUIs.size()), c.items);
    for (int i = 0; i < static_cast<int>(list->itemUIs.size()); ++i) {
      ItemUI* cell = list->itemUIs[static_cast<size_t>(i)].get();
      ASSERT_NE(cell, nullptr);
      if (i < c.items) {
        ASSERT_FALSE(cell->Empty()) << "cell " << i;
        EXPECT_EQ(cell->Cache->id.str(), "i" + std::to_string(i));
        EXPECT_FALSE(cell->IsLockSlot()) << "cell " << i;
        EXPECT_TRUE(cell->fadeGroup->interactable()) << "cell " << i;
        // Tapping in cell order makes `tapped` list the ids in bag order, which the comparison
        // after the loop relies on.
        cell->OnClickEvent();
      } else {
        EXPECT_TRUE(cell->Empty()) << "cell " << i;
        // With 8 slots and 5 items, cells 5 to 7 are empty but open and those from 8 on are
        // locked; with 14 items the lock begins at cell 14. A slot count of -1 makes the condition
        // true for each index, so all the empty cells are locked.
        EXPECT_EQ(cell->IsLockSlot(), i >= c.slots) << "cell " << i;
      }
    }
    EXPECT_EQ(tapped, [&] {
      std::vector<std::string> ids;
      for (const auto& e : Items(c.items)) ids.push_back(e->id.str());
      return ids;
    }()) << "every held item takes its tap";
    EXPECT_EQ(list->GetEquipmentCount(), c.items);
  }
}

TEST_F(BagOverflowCells, AShorterBagAfterAnOverfullOneLocksTheCellsPastTheSlotsAgain) {
  IngredientUI* list = List(40, 8);
  // Twelve items open cells 8 to 11 although only 8 slots are usable; the shorter load that
  // follows must empty those cells and lock them again.
  list->LoadData(BagEquipmentList(Items(12)));
  list->LoadData(BagEquipmentList(Items(3, "s")));
  for (int i = 0; i < 16; ++i) {
    ItemUI* cell = list->itemUIs[static_cast<size_t>(i)].get();
    EXPECT_EQ(cell->Empty(), i >= 3) << i;
    EXPECT_EQ(cell->IsLockSlot(), i >= 8) << i;
  }
}

TEST_F(BagOverflowCells, TheBagStripShowsTheRowsForEveryHeldItem) {
  struct Case {
    const char* name;
    int rows, slots, items;
    int rowsShown, cellsFilled;
  };
  // Rows follow the larger need: 14 items at 8 a row take 2 rows although 8 slots fit in one, and
  // 20 items take 3. With only 2 rows built, 16 of the 20 items find a cell.
  for (const Case& c : {Case{"within the slots", 5, 8, 5, 1, 5}, Case{"past the slots", 5, 8, 14, 2, 14},
                        Case{"past the largest bag", 5, 16, 20, 3, 20}, Case{"past the rows built", 2, 8, 20, 2, 16}}) {
    SCOPED_TRACE(c.name);
    InventoryView* strip = Strip(c.rows);
    strip->LoadData(Items(c.items), c.slots);
    EXPECT_EQ(strip->activeRowCount, c.rowsShown);
    int filled = 0;
    for (ItemUI* cell : strip->GetVisibleItemUI()) {
      // The number of filled cells so far is also the number in the next expected id: the first
      // filled cell must hold i0, the next i1.
      const int index = filled;
      if (cell->Empty()) continue;
      EXPECT_EQ(cell->Cache->id.str(), "i" + std::to_string(index));
      EXPECT_FALSE(cell->IsLockSlot()) << "cell " << index << " holds an item";
      EXPECT_TRUE(cell->fadeGroup->interactable()) << "cell " << index;
      ++filled;
    }
    EXPECT_EQ(filled, c.cellsFilled);
    EXPECT_EQ(strip->HaveSlotFree(), c.items < c.slots) << "an overfull bag has no free cell for a flight";
    // Each case builds its own strip under the same root, so the finished one is switched off
    // before the next is made.
    strip->gameObject().SetActive(false);
  }
}

}  // namespace bag_overflow_cells_test
