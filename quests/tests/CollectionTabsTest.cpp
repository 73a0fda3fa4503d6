// The collection grid (its row count, at least 40 slots, rows filled and cleared, the tap actions,
// a reload from the top) and the title list (names from the title table, a row's tap action
// following its reuse).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/CharacterTitle.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/profile/CollectionTabContent.h"
#include "quests/profile/TitleTabContent.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullItemUI.h"

namespace collection_tabs_test {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

class SlotProbe : public platform::Component, public NullItemUI {
 public:
  EquipmentPtr shown;
  // Tells a slot that was cleared on purpose from one that was not touched; the item is null in
  // both cases.
  bool cleared = false;
  std::function<void(const EquipmentPtr&)> onClick;
  std::function<void(const EquipmentPtr&, int)> onDoubleClick;

  void SetFocus(platform::Image*) override {}
  void LoadData(const EquipmentPtr& e) override {
    shown = e;
    cleared = false;
  }
  void ClearAndDeActiveInfo() override {
    shown = nullptr;
    cleared = true;
  }
  void SetOnClick(std::function<void(const EquipmentPtr&)> f) override { onClick = std::move(f); }
  void SetOnDoubleClick(std::function<void(const EquipmentPtr&, int)> f) override { onDoubleClick = std::move(f); }
  // Adds a new probe and copies no state, so each slot of a cloned row starts without an item or
  // tap actions. Whatever a test finds there was set by the grid.
  static platform::Component* Copy(const platform::Component&, platform::GameObject& target, platform::CloneMap&) {
    return target.AddComponent<SlotProbe>();
  }
};
// The registration runs when the constant is initialised, before the tests, and cloned rows need
// it to receive their probes. The value itself is not read, hence the attribute.
[[maybe_unused]] const bool kSlotProbeCopies = platform::ComponentCopies::Register(typeid(SlotProbe), &SlotProbe::Copy);

platform::List<EquipmentPtr> Items(int n) {
  platform::List<EquipmentPtr> out{};
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<BM::Equipment>();
    // The id and the item id both follow the index, so an expected "item2" points at the third
    // item.
    e->id = "item" + std::to_string(i);
    e->itemId = i;
    out.push_back(e);
  }
  return out;
}

class CollectionTabsTest : public platform::testing::DataFolderTest {
 protected:
  CollectionTabContent* Grid() {
    auto* go = platform::GameObject::Create("Grid");
    auto* grid = go->AddComponent<CollectionTabContent>();
    grid->scroller = go->AddComponent<SocialListView>();
    // Less than the content of five rows, which is 600 high, so the grid has something to scroll.
    grid->scroller->viewportHeight = 360;
    auto* row = platform::GameObject::Create("Row", go);
    auto* cell = row->AddComponent<CollectionRowCellView>();
    for (int i = 0; i < 8; ++i)
      cell->cellViews.emplace_back(platform::GameObject::Create("Slot", row)->AddComponent<SlotProbe>());
    // The template is switched off; the rows on show are copies of it, made by the scroller.
    row->SetActive(false);
    grid->cellViewTemplate = cell;
    return grid;
  }
  // Searches the rows that exist at the moment, so it gives null for a data row outside the
  // visible range and its look-ahead.
  static CollectionRowCellView* RowAt(CollectionTabContent& grid, int dataIndex) {
    for (const auto& shown : grid.scroller->ShownRows())
      if (shown.dataIndex == dataIndex && shown.row) return shown.row->GetComponent<CollectionRowCellView>();
    return nullptr;
  }
  // The row must not be null and the index must lie within its eight slots. The cast gives null if
  // the slot holds another kind of component.
  static SlotProbe* SlotOf(CollectionRowCellView* row, int i) {
    return dynamic_cast<SlotProbe*>(row->cellViews[static_cast<std::size_t>(i)].get());
  }
};

TEST(CollectionRows, AtLeastFortySlotsThenWholeRows) {
  struct Case {
    int items, perRow, rows;
  };
  // With 8 a row, 0 to 40 items all give 40 / 8 = 5 rows; item 41 needs a sixth, and 81 items need
  // an eleventh. A width of 0 gives no rows, so it must not reach a division.
  const std::vector<Case> cases = {{0, 8, 5},   {3, 8, 5},   {39, 8, 5}, {40, 8, 5}, {41, 8, 6},
                                   {80, 8, 10}, {81, 8, 11}, {3, 6, 6},  {3, 0, 0}};
  for (const Case& c : cases) {
    // The grid is neither attached to an object nor initialised: the row count has to come from
    // the list and the row width alone.
    CollectionTabContent grid;
    grid.datas = Items(c.items);
    grid.numberCellsPerRow = c.perRow;
    EXPECT_EQ(grid.GetNumberOfCells(), c.rows) << c.items << " items, " << c.perRow << " a row";
  }
}

TEST_F(CollectionTabsTest, RowsShowTheirItemsAndClearTheRestAndTapsReachTheWindow) {
  CollectionTabContent* grid = Grid();
  std::vector<std::string> clicked, doubled;
  // The actions are given before any data, so the rows made by ReloadData can pass them on to
  // their slots.
  grid->OnInitialized([&](const EquipmentPtr& e) { clicked.push_back(e->id); },
                      [&](const EquipmentPtr& e, int) { doubled.push_back(e->id); });
  EXPECT_EQ(grid->scroller->source(), grid);
  EXPECT_FLOAT_EQ(grid->scroller->lookAheadBefore, 1000);
  grid->ReloadData(Items(3));
  ASSERT_EQ(grid->scroller->RowCount(), 5);
  // Five rows in 600 make each row 120 high.
  EXPECT_FLOAT_EQ(grid->scroller->ContentHeight(), 600);
  CollectionRowCellView* first = RowAt(*grid, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Cell 0 to 7");
  for (int i = 0; i < 8; ++i) {
    SlotProbe* slot = SlotOf(first, i);
    // Three items fill slots 0 to 2. Slots 3 to 7 must be cleared explicitly, since a reused row
    // could still show items from its earlier place.
    EXPECT_EQ(slot->shown != nullptr, i < 3) << i;
    EXPECT_EQ(slot->cleared, i >= 3) << i;
  }
  CollectionRowCellView* second = RowAt(*grid, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name(), "Cell 8 to 15");
  EXPECT_TRUE(SlotOf(second, 0)->cleared);

  SlotProbe* slot = SlotOf(first, 2);
  // Calls the handler with the slot's own item, as the real slot would on a tap; the id that comes
  // out shows that the action reached the window unchanged.
  slot->onClick(slot->shown);
  slot->onDoubleClick(slot->shown, 1);
  EXPECT_EQ(clicked, std::vector<std::string>{"item2"});
  EXPECT_EQ(doubled, std::vector<std::string>{"item2"});

  // Without a double-tap action the slots keep theirs; a reload with another list starts at the top.
  CollectionTabContent* other = Grid();
  other->OnInitialized([](const EquipmentPtr&) {}, nullptr);
  other->ReloadData(Items(81));
  EXPECT_FALSE(SlotOf(RowAt(*other, 0), 0)->onDoubleClick);
  // 81 items make 11 rows, 1320 high against a view of 360, so the offset really moves. Without
  // that the return to zero after the next reload would prove nothing.
  other->scroller->SetNormalizedPosition(1);
  EXPECT_GT(other->scroller->ScrollOffset(), 0);
  other->ReloadData(Items(41));
  EXPECT_FLOAT_EQ(other->scroller->ScrollOffset(), 0);
  ASSERT_EQ(other->scroller->RowCount(), 6);
}

TEST_F(CollectionTabsTest, TitleRowsNameTheirTitleAndHandTheirOwnItemOnATap) {
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  for (int i = 0; i < 2; ++i) data.AddData<BM::CharacterTitle>()->SetName(0, "Title " + std::to_string(i));
  // A name under another language index. The row must still read "Title 1" from language 0.
  data.GetData<BM::CharacterTitle>(1)->SetName(3, "elsewhere");

  auto* go = platform::GameObject::Create("Titles");
  auto* list = go->AddComponent<TitleTabContent>();
  list->scroller = go->AddComponent<SocialListView>();
  auto* row = platform::GameObject::Create("Row", go);
  row->SetActive(false);
  auto* host = row->AddComponent<UIElementHost>();
  auto* text = platform::GameObject::Create("Name", row)->AddComponent<platform::RichText>();
  auto* tab = platform::GameObject::Create("Tap", row)->AddComponent<TabButtonUI>();
  tab->uiButton = tab->gameObject().AddComponent<platform::Button>();
  // The text and the button share the type Title; the host keeps them as separate kinds, so the
  // two do not clash.
  host->AddRichText(text, UIElementType::Title);
  host->AddButtonUI(tab, UIElementType::Title);
  auto* cell = row->AddComponent<CollectionTitle_ItemUI>();
  cell->uiElementHost = host;
  // Lets the template look up its text and button through the host before it is handed to the list
  // for copying.
  cell->Initialized();
  ASSERT_EQ(cell->TitleText(), text);
  list->cellViewTemplate = cell;

  std::vector<int> tapped;
  list->OnInitialized([&](const EquipmentPtr& e) { tapped.push_back(e->itemId); });
  list->ReloadData(Items(2));
  ASSERT_EQ(list->scroller->ShownRows().size(), 2u);
  const auto& shown = list->scroller->ShownRows();
  auto* second = shown[1].row->GetComponent<CollectionTitle_ItemUI>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(shown[1].row->name(), "Cell 1");
  EXPECT_EQ(second->TitleText()->text(), "Title 1") << "language 0";
  // Goes through the button itself, so the link from the button to the row's action is tested as
  // well. The second row must report its own item, 1.
  second->tabButtonUI->uiButton->Click();
  EXPECT_EQ(tapped, std::vector<int>{1});

  // Bound again to a title without a record: the old name stays and the tap follows the new title.
  auto unknown = std::make_shared<BM::Equipment>();
  // No title record has the index 99, so the lookup of the name fails while the item stays valid
  // for the tap.
  unknown->itemId = 99;
  // Binding again must replace the old action and not add to it: one click adds the single entry
  // 99. If both actions ran, there would be a further entry.
  second->SetData([&](const EquipmentPtr& e) { tapped.push_back(e->itemId); }, unknown);
  EXPECT_EQ(second->TitleText()->text(), "Title 1");
  second->tabButtonUI->uiButton->Click();
  EXPECT_EQ(tapped, (std::vector<int>{1, 99}));
}

}  // namespace collection_tabs_test
