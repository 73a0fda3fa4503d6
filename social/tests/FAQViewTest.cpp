// The help window's rows: folded and unfolded heights, the answer measured at the end of its first
// frame and kept, unfolding at once without touching the spacer or animated with the spacer taking
// up the difference, and an unfolding row that keeps its place on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMeasurer.h"
#include "social/help/FAQView.h"

namespace faq_view_test {

class AnswersUI : public hudtest::ViewsUI {
 public:
  // The texts are built from the dialog id, so each row has its own question and answer and no
  // dialog data has to be loaded.
  std::pair<std::string, std::string> GetFullDialog(int32_t id) override {
    return {"Question " + std::to_string(id), "The answer of " + std::to_string(id)};
  }
};

class FAQViewTest : public hudtest::ViewTest {
 protected:
  FAQViewTest() {
    for (int i = 0; i < 12; ++i) {
      auto page = std::make_shared<FAQDataSO>();
      // The ids run from 2000 to 2011 while the data indexes run from 0 to 11, so a mix-up of the
      // two would show. Index 3, for example, must carry 2003.
      page->dialogId = 2000 + i;
      holder.faqGeneral.push_back(page);
    }
  }
  // Builds the window with all its parts wired before Start and Load run. In these tests a
  // tweenType of 0 unfolds at once and 1 animates over half a second.
  FAQView* Make(int32_t tweenType) {
    auto* view = platform::GameObject::Create("FAQ")->AddComponent<FAQView>();
    view->fAQDataHolder = &holder;
    view->colapseSize = 100;
    view->tweenType = tweenType;
    view->tweenTimeCollapse = 0.5f;
    auto* listGo = platform::GameObject::Create("List", &view->gameObject());
    view->scroller = listGo->AddComponent<SocialListView>();
    view->scroller->viewportHeight = 600;
    auto* row = platform::GameObject::Create("Row", listGo);
    // The template is switched off because it is there to be copied; left active it would stand in
    // the list as a row of its own.
    row->SetActive(false);
    auto* cell = row->AddComponent<FAQCellView>();
    cell->layoutElement = row->AddComponent<platform::LayoutElement>();
    cell->questionText = platform::GameObject::Create("Q", row)->AddComponent<platform::Text>();
    auto* answer = platform::GameObject::Create("A", row);
    cell->answerTextTransform = answer->AddComponent<platform::RectTransform>();
    cell->answerText = answer->AddComponent<platform::Text>();
    cell->button = row->AddComponent<platform::Button>();
    view->cellTemplate = cell;
    view->padder = platform::GameObject::Create("Spacer", listGo)->AddComponent<platform::LayoutElement>();
    // A resting height other than zero, so that a test can tell a spacer put back to its old
    // height from one merely set to zero.
    view->padder->SetMinHeight(10);
    view->padder->gameObject().SetActive(false);
    Start(view);
    view->Load();
    // The answers are measured at the end of a frame, so without this one the tests would read
    // expandedCellSize before it has been filled in.
    Frame();
    return view;
  }
  // Finds a row by its data index among those now shown, and gives null for one scrolled out of
  // view. Tests ask again after a click, because the list may then show the index in another row
  // object.
  static FAQCellView* Row(FAQView& view, int32_t dataIndex) {
    for (const auto& r : view.scroller->ShownRows())
      if (r.dataIndex == dataIndex && r.row) return r.row->GetComponent<FAQCellView>();
    return nullptr;
  }

  AnswersUI answers;
  platform::ServiceBinding<IUIManager> answersBinding{&answers};
  // A fixed advance for the letters makes the measured heights independent of fonts installed on
  // the machine.
  platform::FixedAdvanceTextMeasurer measurer{10, 20};
  platform::ServiceBinding<platform::ITextMeasurer> measurerBinding{&measurer};
  FAQDataHolder holder;
};

TEST_F(FAQViewTest, RowsAreMeasuredOnceAndUnfoldAtOnceWithoutTheSpacer) {
  FAQView* view = Make(0);
  ASSERT_EQ(view->GetNumberOfCells(), 12);
  EXPECT_EQ(view->_data[3].dialogId, 2003);
  FAQCellView* row = Row(*view, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->gameObject().name(), "Cell 1");
  const float measured = view->_data[1].expandedCellSize;
  EXPECT_GT(measured, 0) << "measured at the end of the first frame";
  EXPECT_FLOAT_EQ(measured, row->answerText->preferredHeight());
  EXPECT_FLOAT_EQ(row->answerTextTransform->sizeDelta().y, measured);
  EXPECT_FALSE(row->answerText->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(view->GetCellViewSize(1), 100);

  row->button->Click();
  EXPECT_TRUE(view->_data[1].isExpanded);
  // Folded height plus answer height: the row grows by exactly what was measured earlier, and the
  // second click below brings it back to 100.
  EXPECT_FLOAT_EQ(view->GetCellViewSize(1), 100 + measured);
  FAQCellView* shown = Row(*view, 1);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->answerText->gameObject().activeSelf());
  EXPECT_FALSE(view->padder->gameObject().activeSelf()) << "no animation, no spacer";
  EXPECT_FLOAT_EQ(view->padder->minHeight(), 10);
  shown->button->Click();
  EXPECT_FLOAT_EQ(view->GetCellViewSize(1), 100);

  // A row never measured counts as folded height even when marked open.
  view->_data[5].isExpanded = true;
  view->_data[5].expandedCellSize = -1;
  EXPECT_FLOAT_EQ(view->GetCellViewSize(5), 100);
}

TEST_F(FAQViewTest, AnAnimatedUnfoldingMovesTheSpacerAndRestoresItAtTheEnd) {
  FAQView* view = Make(1);
  FAQCellView* row = Row(*view, 2);
  ASSERT_NE(row, nullptr);
  const float measured = view->_data[2].expandedCellSize;
  row->button->Click();
  FAQCellView* shown = Row(*view, 2);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(view->padder->gameObject().activeSelf());
  EXPECT_FALSE(shown->answerText->gameObject().activeSelf()) << "hidden while it unfolds";
  // Half of the 0.5 seconds, so the row must be somewhere between its two heights. At each moment
  // row and spacer together make 110 plus the answer's height: the spacer starts with the answer's
  // height on top of its own 10 and gives it up as the row grows.
  Run(0.25f);
  const float rowHeight = shown->layoutElement->minHeight();
  EXPECT_GT(rowHeight, 100);
  EXPECT_LT(rowHeight, 100 + measured);
  EXPECT_NEAR(rowHeight + view->padder->minHeight(), 100 + 10 + measured, 1e-3f)
      << "the spacer gives back what the row takes";
  // Brings the total to 0.75 seconds, past the end of the animation, when the answer is shown and
  // the spacer is back at 10 and switched off.
  Run(0.5f);
  EXPECT_FLOAT_EQ(shown->layoutElement->minHeight(), 100 + measured);
  EXPECT_TRUE(shown->answerText->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(view->padder->minHeight(), 10);
  EXPECT_FALSE(view->padder->gameObject().activeSelf());
}

TEST_F(FAQViewTest, AnUnfoldingRowKeepsItsPlaceOnScreen) {
  FAQView* view = Make(0);
  // Scrolled to the middle so that row 8 is in view with rows above and below it. At the very top
  // an unchanged offset would prove little.
  view->scroller->SetNormalizedPosition(0.5f);
  // The row's top in the list minus the scroll offset is its place on screen. Both terms may
  // change when the row unfolds, but their difference may not.
  const float before = view->RowTop(8) - view->scroller->ScrollOffset();
  FAQCellView* row = Row(*view, 8);
  ASSERT_NE(row, nullptr);
  row->button->Click();
  EXPECT_NEAR(view->RowTop(8) - view->scroller->ScrollOffset(), before, 1e-3f);
}

}  // namespace faq_view_test
