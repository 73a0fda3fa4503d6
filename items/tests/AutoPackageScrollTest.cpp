// The automation package list: the glide goes to the last package whose first VIP stat has the
// type, arrives at that row's centre and flashes its box once asked; a cancel during the glide
// leaves the list where it is and flashes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/records/Item.h"
#include "data/records/ShopRecords.h"
#include "data/static/DataHolder.h"
#include "items/ui/AutoPackageScrollController.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace AutoPackageScrollTest {

namespace BM = KDR::DataModels::BaseModels;
using BM::VipBonusType;

// Ten rows of height 100 in a viewport of 300, filled through LoadData() as a shop would fill
// them, so both the row lookup and the scroll positions can be worked out by hand.
class PackageList : public uitest::UITest {
 protected:
  PackageList() {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    // Packages 0..9: the first stat of 3 and 7 is AutoMove; 5 has AutoMove only as its second stat.
    for (int i = 0; i < 10; ++i) {
      auto item = data.AddData<BM::Item>();
      item->id = i;
      const auto stat = [](VipBonusType t) {
        auto s = std::make_shared<BM::VipStat>();
        s->vipBonusType = t;
        return s;
      };
      if (i == 3 || i == 7) item->vipStats.push_back(stat(VipBonusType::AutoMove));
      // Item 5 carries AutoUseHp behind CraftCost. As only the first stat counts, a search for
      // AutoUseHp has to find nothing.
      if (i == 5) item->vipStats = {stat(VipBonusType::CraftCost), stat(VipBonusType::AutoUseHp)};
    }
    controller = root->AddComponent<AutoPackageScrollController>();
    list = platform::UIBuilder::CreateRect("List", root)->gameObject().AddComponent<platform::RecyclingListView>();
    list->viewportSize = 300;
    auto* cellObject = &platform::UIBuilder::CreateRect("Cell", root)->gameObject();
    auto* cell = cellObject->AddComponent<AutoPackageCellView>();
    cell->boxUI = cellObject->AddComponent<BoxUI>();
    cell->height = 100;
    cellObject->SetActive(false);
    controller->scroller = list;
    controller->cellTemplate = cell;
    BM::ShopData shop;
    for (int i = 0; i < 10; ++i) {
      auto entry = std::make_shared<BM::ShopItemData>();
      entry->itemId = i;
      shop.items.push_back(entry);
    }
    // No item 99 was added to the data above, so this entry must not become a row: 11 entries give
    // 10 rows.
    auto missing = std::make_shared<BM::ShopItemData>();
    missing->itemId = 99;
    shop.items.push_back(missing);
    controller->LoadData(shop, nullptr);
    // The list builds its cells in the late step of a frame, so ActiveCells() has something to
    // show only after this.
    Frame();
  }
  // Null when the row has no active cell, as happens to rows scrolled out of view; callers assert
  // the result before using it.
  AutoPackageCellView* CellOf(std::size_t index) {
    for (const auto& a : list->ActiveCells())
      if (a.dataIndex == index) return static_cast<AutoPackageCellView*>(a.cell.get());
    return nullptr;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  AutoPackageScrollController* controller = nullptr;
  platform::RecyclingListView* list = nullptr;
};

TEST_F(PackageList, TheLastPackageOfTheTypeByItsFirstStatIsFound) {
  EXPECT_EQ(controller->items.size(), 10u) << "an entry without a row is left out";
  // Rows 3 and 7 both match, and the later one wins.
  EXPECT_EQ(controller->TryGetDataIndex(VipBonusType::AutoMove), 7u);
  EXPECT_EQ(controller->TryGetDataIndex(VipBonusType::AutoUseHp), std::nullopt);
  EXPECT_FALSE(controller->ScrollToId(VipBonusType::AutoUseHp));
}

TEST_F(PackageList, TheGlideArrivesAtTheRowsCentreAndFlashesItOnce) {
  ASSERT_FALSE(list->ActiveCells().empty()) << "the list was built in the late step";
  ASSERT_TRUE(controller->ScrollToId(VipBonusType::AutoMove));
  // Asked while the glide is still under way, so the flash has to wait for the arrival.
  controller->HighlightTarget(0);
  Run(0.5f);
  EXPECT_TRUE(controller->jumpCompleted);
  // Row 7 starts at 7 * 100 = 700 and its centre is 50 further; taking off half the viewport, 150,
  // puts that centre in the middle at 600.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 700 + 50 - 150);
  Frame();
  ASSERT_TRUE(CellOf(7));
  EXPECT_EQ(CellOf(7)->HighlightCount(), 1);
  controller->HighlightTarget(0);
  Frame();
  EXPECT_EQ(CellOf(7)->HighlightCount(), 2) << "asked again after arrival: at once";
}

TEST_F(PackageList, ACancelDuringTheGlideStopsItWhereItIs) {
  ASSERT_TRUE(controller->ScrollToId(VipBonusType::AutoMove));
  controller->HighlightTarget(0);
  // About 6 frames, well short of the half second in which the test above sees the glide arrive.
  Run(0.1f);
  controller->CancelNavigation();
  const float stopped = list->ScrollPosition();
  Run(0.5f);
  EXPECT_EQ(list->ScrollPosition(), stopped);
  EXPECT_FALSE(controller->jumpCompleted);
  // 600 is the arrival position for row 7, so a smaller value shows that the cancel came before
  // the end.
  EXPECT_LT(stopped, 600.0f);
  for (const auto& a : list->ActiveCells())
    EXPECT_EQ(static_cast<AutoPackageCellView*>(a.cell.get())->HighlightCount(), 0);
}

}  // namespace AutoPackageScrollTest
