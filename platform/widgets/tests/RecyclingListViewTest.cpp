// The recycling list: only the visible rows and the look-ahead have cells, a cell is bound only
// when it starts showing another row, and the scroll position, its normalised form and the jump to
// a row place the list where they say.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace RecyclingListViewTest {

class ListRow : public platform::Component {
 public:
  std::size_t shown = 0;
};

// Rows of the given sizes; counts the bindings.
class ListRows : public platform::IRecyclingListSource {
 public:
  std::vector<float> sizes;
  int binds = 0;
  std::size_t GetNumberOfCells() const override { return sizes.size(); }
  float GetCellViewSize(std::size_t i) const override { return sizes[i]; }
  void SetCellView(platform::Component& cell, std::size_t i) override {
    ++binds;
    static_cast<ListRow&>(cell).shown = i;
  }
};

class RecyclingList : public uitest::UITest {
 protected:
  RecyclingList() {
    list = root->AddComponent<platform::RecyclingListView>();
    list->source = &rows;
    list->viewportSize = 100;
    list->lookAhead = 2;
    list->makeCell = [this] {
      ++made;
      return platform::GameObject::Create("Row", root)->AddComponent<ListRow>();
    };
  }
  void Rows(std::size_t n, float size) { rows.sizes.assign(n, size); }
  // The rows the cells show, in order, checked against the cells' own binding.
  std::vector<std::size_t> Shown() const {
    std::vector<std::size_t> out;
    for (const auto& a : list->ActiveCells()) {
      out.push_back(a.dataIndex);
      EXPECT_EQ(static_cast<ListRow*>(a.cell.get())->shown, a.dataIndex);
    }
    return out;
  }
  static std::vector<std::size_t> Range(std::size_t from, std::size_t to) {
    std::vector<std::size_t> out;
    for (std::size_t i = from; i < to; ++i) out.push_back(i);
    return out;
  }

  ListRows rows;
  platform::RecyclingListView* list = nullptr;
  int made = 0;
};

TEST_F(RecyclingList, OnlyTheVisibleRowsAndTheLookAheadHaveCells) {
  Rows(1000, 10);
  list->ReloadData();
  EXPECT_EQ(Shown(), Range(0, 13));
  EXPECT_EQ(list->ContentSize(), 10000.0f);

  rows.binds = 0;
  list->SetScrollPosition(505);
  EXPECT_EQ(Shown(), Range(48, 63));
  EXPECT_EQ(rows.binds, 15) << "no row of the first screen stays";
  rows.binds = 0;
  list->SetScrollPosition(515);
  EXPECT_EQ(Shown(), Range(49, 64));
  EXPECT_EQ(rows.binds, 1) << "one row came in; the others keep their binding";
  for (float p = 0; p < 10000; p += 37) list->SetScrollPosition(p);
  EXPECT_LE(made, 16) << "cells are reused, not made per row";
}

TEST_F(RecyclingList, PositionsNormalisedPositionsAndJumps) {
  Rows(1000, 10);
  list->ReloadData();
  list->SetNormalizedPosition(1);
  EXPECT_EQ(list->ScrollPosition(), 9900.0f);
  EXPECT_EQ(list->NormalizedPosition(), 1.0f);
  EXPECT_EQ(Shown().back(), 999u);
  list->SetScrollPosition(-50);
  EXPECT_EQ(list->ScrollPosition(), 0.0f);
  list->JumpToDataIndex(500, 0.5f, 0.5f);
  EXPECT_EQ(list->ScrollPosition(), 4955.0f) << "the row's middle at the viewport's middle";
  list->JumpToDataIndex(5000);
  EXPECT_EQ(list->ScrollPosition(), 9900.0f) << "past the end: the last row, held in range";

  Rows(3, 10);
  list->ReloadData();
  EXPECT_EQ(list->ScrollPosition(), 0.0f) << "a shorter list keeps the position inside it";
  EXPECT_EQ(list->NormalizedPosition(), 0.0f) << "everything fits";
  EXPECT_EQ(Shown(), Range(0, 3));
}

TEST_F(RecyclingList, RowsOfTheirOwnSizesAndSpacing) {
  rows.sizes = {50, 10, 10, 200, 10};
  list->spacing = 5;
  list->lookAhead = 0;
  list->ReloadData();
  EXPECT_EQ(list->OffsetOf(3), 85.0f);
  EXPECT_EQ(list->ContentSize(), 300.0f);
  EXPECT_EQ(Shown(), Range(0, 4));
  list->SetScrollPosition(150);
  EXPECT_EQ(Shown(), Range(3, 4)) << "one tall row fills the viewport";
}

// A list that places its cells: a cell with a rectangle stands across the list at its row's place
// under the scroll position, as tall as its row; a reused cell moves to its new row.
TEST_F(RecyclingList, EachShownCellStandsAtItsRowsPlace) {
  list->makeCell = [this] {
    platform::GameObject* row = platform::GameObject::Create("Row", root);
    row->AddComponent<platform::RectTransform>();
    return row->AddComponent<ListRow>();
  };
  rows.sizes = {50, 10, 10, 200, 10};
  list->spacing = 5;
  list->lookAhead = 0;
  list->placeCells = true;
  list->ReloadData();
  const auto placed = [&] {
    std::vector<std::pair<float, float>> out;  // (top, height) of each shown cell
    for (const auto& a : list->ActiveCells()) {
      const auto* rect = platform::RectTransform::Of(a.cell->gameObject());
      out.emplace_back(rect->anchoredPosition().y, rect->sizeDelta().y);
    }
    return out;
  };
  EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{{0, 50}, {-55, 10}, {-70, 10}, {-85, 200}}));
  list->SetScrollPosition(150);
  EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{{65, 200}}));
}

TEST_F(RecyclingList, RefreshAndReloadBindTheShownCellsAgain) {
  Rows(20, 10);
  list->ReloadData();
  rows.binds = 0;
  list->RefreshActiveCellViews();
  EXPECT_EQ(rows.binds, 13);
  rows.sizes.clear();
  list->ReloadData();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(list->ParkedCount(), 13u);
  list->source = nullptr;
  list->ReloadData();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(RecyclingList, AScrollThatMovesTheListReportsItsNormalisedPositionOnce) {
  Rows(30, 10);  // 300 long in a viewport of 100: 200 to scroll
  list->ReloadData();
  std::vector<float> reported;
  list->onValueChanged.AddListener([&](float at) { reported.push_back(at); });
  list->SetScrollPosition(50);
  list->SetScrollPosition(50);   // no move
  list->SetScrollPosition(-10);  // held at the top
  list->SetScrollPosition(-10);  // still there
  list->SetNormalizedPosition(1);
  list->ReloadData();  // a reload is no scroll
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 0, 1}));
}

TEST_F(RecyclingList, ADragMovesTheRowsWithThePointerAndTheWheelByItsSensitivity) {
  Rows(30, 10);  // 200 to scroll
  list->ReloadData();
  int reports = 0;
  list->onValueChanged.AddListener([&](float) { ++reports; });
  platform::PointerEventData e;
  e.position = {500, 500};
  list->OnBeginDrag(e);
  EXPECT_TRUE(list->isDragging());
  struct Step {
    float pointerY, position;
  };
  for (Step s : {Step{560, 60}, Step{530, 30}, Step{2000, 200}, Step{-900, 0}}) {
    e.position = {500, s.pointerY};
    list->OnDrag(e);
    EXPECT_EQ(list->ScrollPosition(), s.position) << s.pointerY;
  }
  EXPECT_EQ(Shown(), Range(0, 13)) << "the cells follow the drag back to the top";
  list->OnEndDrag(e);
  e.position = {500, 600};
  list->OnDrag(e);
  EXPECT_EQ(list->ScrollPosition(), 0.0f) << "no drag after its end";
  e.button = platform::PointerButton::Right;
  list->OnBeginDrag(e);
  EXPECT_FALSE(list->isDragging()) << "only the left button drags";

  list->scrollSensitivity = 10;
  e.scrollDelta = {0, -3};
  list->OnScroll(e);
  EXPECT_EQ(list->ScrollPosition(), 30.0f) << "a notch down shows later rows";
  e.scrollDelta = {0, 1};
  list->OnScroll(e);
  EXPECT_EQ(list->ScrollPosition(), 20.0f);
  EXPECT_EQ(reports, 6);
}

}  // namespace RecyclingListViewTest
