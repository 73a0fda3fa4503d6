/*
 * Checks a list that scrolls to a row by its id, and a dragged item that looks for what lies
 * beneath it. Build makes rows of a known height, gives them to the controller and starts at the
 * top; the tests read the normalized position, where 1 is the top and 0 the bottom. ScrollToId
 * returns the row at once, and the frames run afterwards carry out the movement. The drag tests
 * stack two images at the screen's centre and ask the upper one for the slot or click handler
 * below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/widgets/DragDropBase.h"
#include "ui/widgets/ScrollController.h"

using platform::GameObject;
using platform::UIBuilder;

namespace widgets_scroll_controller_test {

// Carries the id the controller searches by. It dies with its object, which the test on destroyed
// rows relies on.
class Row : public platform::Component, public IObjectId<int> {
 public:
  int id = 0;
  int Id() const override { return id; }
};

class ScrollControllerTest : public uitest::UITest {
 protected:
  // A 300-high viewport over `rows` rows of 50 laid out downwards from the content's top.
  void Build(int rows) {
    view = UIBuilder::CreateScrollView("List", root, platform::RectPlacement::At({0, 0}, {200, 300}), rows * 50.0f);
    view.scroll->movementType = platform::ScrollRect::MovementType::Clamped;
    view.scroll->horizontal = false;
    std::vector<IObjectId<int>*> items;
    for (int i = 0; i < rows; ++i) {
      // Anchor and pivot at the content's top centre make -50 * i the row's upper edge, so row 10
      // begins 500 below the top.
      platform::RectPlacement place{{0, -50.0f * i}, {200, 50}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
      auto* rect = UIBuilder::CreateRect("Row", &view.content->gameObject(), place);
      Row* row = rect->gameObject().AddComponent<Row>();
      // Ids start at 100, so an id mixed up with an index would not find a row.
      row->id = 100 + i;
      items.push_back(row);
    }
    controller = view.scroll->gameObject().AddComponent<ScrollController<int>>();
    controller->scrollRect = view.scroll;
    controller->content = view.content;
    controller->SetItems(items);
    view.scroll->SetVerticalNormalizedPosition(1);
    Frame();
  }
  float Position() const { return view.scroll->verticalNormalizedPosition(); }
  // 40 frames of 0.02 s make 0.8 s, well over the 0.3 s a scroll takes after its first frame.
  void Settle() {
    for (int i = 0; i < 40; ++i) Frame(0.02f);
  }

  platform::ScrollView view;
  ScrollController<int>* controller = nullptr;
};

TEST_F(ScrollControllerTest, ScrollsTheRowIntoTheMiddleWithClampedEnds) {
  Build(20);  // scrollable height 700
  // The position is 1 - offset / 700, kept within 0..1. Row 110 starts at 500; centring takes off
  // 150 - 25 = 125, which gives 1 - 375 / 700, about 0.464, against about 0.286 at the viewport's
  // top. Row 119 would need 950 - 125 = 825, more than 700, so it ends at 0; row 100 would need
  // -125, so it stays at 1.
  struct Case {
    int id;
    bool centre;
    float position;
  } cases[] = {
      {100, true, 1},                         // the first row: fraction 0, the top
      {119, true, 0},                         // the last row: the bottom
      {110, true, 1 - (500 - 125) / 700.0f},  // centred: half the viewport less half the row
      {110, false, 1 - 500 / 700.0f},         // its top at the viewport's top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    controller->focusToCenter = c.centre;
    IObjectId<int>* row = controller->ScrollToId(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Id(), c.id);
    Settle();
    EXPECT_NEAR(Position(), c.position, 1e-3f);
  }
}

TEST_F(ScrollControllerTest, TheEasedScrollTakesItsDuration) {
  Build(20);
  controller->ScrollToId(119);
  Frame(0.02f);  // the routine's wait for the layout
  // Half of the 0.3 s scroll. OutCubic gives 1 - 0.5^3 = 0.875 at this point, so the position is
  // about 0.125.
  Frame(0.15f);
  EXPECT_NEAR(Position(), 1 - platform::EaseValue(platform::Ease::OutCubic, 0.5f), 1e-3f);
  Frame(0.15f);
  EXPECT_NEAR(Position(), 0, 1e-4f);
}

TEST_F(ScrollControllerTest, ASecondScrollReplacesTheFirst) {
  Build(20);
  controller->ScrollToId(119);
  // No frame has run yet, so this replaces a scroll that is still waiting for the layout; the
  // second half of the test replaces one that is already moving.
  controller->ScrollToId(110);
  Settle();
  // 375 is row 110's centred offset, 500 - 125, so rows are centred unless focusToCenter is
  // changed.
  EXPECT_NEAR(Position(), 1 - 375 / 700.0f, 1e-3f);

  controller->ScrollToId(119);
  Frame(0.02f);
  Frame(0.1f);
  controller->ScrollToId(100);  // mid-way
  Settle();
  EXPECT_NEAR(Position(), 1, 1e-4f);
}

TEST_F(ScrollControllerTest, UnknownIdsShortListsAndHiddenListsNeverScroll) {
  Build(20);
  EXPECT_EQ(controller->ScrollToId(999), nullptr);
  Settle();
  EXPECT_NEAR(Position(), 1, 1e-4f);

  controller->gameObject().SetActive(false);
  // Row 110 exists, yet a hidden list returns null, and showing it again must not start a scroll
  // left over from this call.
  EXPECT_EQ(controller->ScrollToId(110), nullptr);
  controller->gameObject().SetActive(true);
  Settle();
  EXPECT_NEAR(Position(), 1, 1e-4f);
}

TEST_F(ScrollControllerTest, AListShorterThanItsViewportStaysPut) {
  Build(4);  // 200 high in a 300 viewport
  const float before = Position();
  // The row is still found and returned; only the movement is left out, as there is nothing to
  // scroll.
  EXPECT_NE(controller->ScrollToId(103), nullptr);
  Settle();
  EXPECT_FLOAT_EQ(Position(), before);
  EXPECT_FALSE(controller->scrollTween());
}

TEST_F(ScrollControllerTest, DestroyedRowsAreSkipped) {
  Build(20);
  // SetItems is not called again after row 10 (id 110) is destroyed, so the search itself has to
  // recognise the dead row. Finding 111 shows that it goes on past it.
  platform::DestroyImmediate(&view.content->GetComponentsInChildren<Row>()[10]->gameObject());
  EXPECT_EQ(controller->ScrollToId(110), nullptr);
  EXPECT_NE(controller->ScrollToId(111), nullptr);
}

// ---- drag and drop

class Slot : public platform::Component {};

class ClickCounter : public platform::Component, public platform::IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(platform::PointerEventData&) override { ++clicks; }
};

class DragDropTest : public uitest::UITest {
 protected:
  void SetUp() override {
    raycaster = root->GetComponent<platform::GraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    target = UIBuilder::CreateImage("Slot", root, platform::RectPlacement::At({0, 0}, {100, 100}));
    slot = target->gameObject().AddComponent<Slot>();
    counter = target->gameObject().AddComponent<ClickCounter>();
    // A later sibling at the same centre, so it lies over the target.
    platform::Image* dragged = UIBuilder::CreateImage("Dragged", root, platform::RectPlacement::At({0, 0}, {80, 80}));
    dragged->gameObject().AddComponent<Slot>();  // an item slot itself: never its own target
    drag = dragged->gameObject().AddComponent<DragDropBase<Slot>>();
    drag->raycaster = raycaster;
    Frame();
  }
  // Sets just the position; the other fields keep their defaults.
  platform::PointerEventData At(platform::Vector2 screen) {
    platform::PointerEventData e;
    e.position = screen;
    return e;
  }

  platform::GraphicRaycaster* raycaster = nullptr;
  platform::Image* target = nullptr;
  Slot* slot = nullptr;
  ClickCounter* counter = nullptr;
  DragDropBase<Slot>* drag = nullptr;
};

TEST_F(DragDropTest, TheTargetUnderTheDraggedItemIsFound) {
  const platform::Vector2 centre{540, 960};
  // Confirms that both slots are on the canvas; otherwise finding `slot` would not show that the
  // dragged item's own Slot is passed over.
  ASSERT_GE(raycaster->canvas()->gameObject().GetComponentsInChildren<Slot>().size(), 2u);
  EXPECT_EQ(drag->Get(At(centre)), slot);
  EXPECT_EQ(drag->Get(At({10, 10})), nullptr);  // empty space

  std::vector<Slot*> heard;
  drag->TriggerEventGetTarget(slot);  // no listener: nothing
  drag->OnGetTarget.AddListener([&](Slot* s) { heard.push_back(s); });
  drag->TriggerEventGetTarget(drag->Get(At(centre)));
  EXPECT_EQ(heard, (std::vector<Slot*>{slot}));
}

TEST_F(DragDropTest, AClickOnTheItemReachesTheWidgetBeneath) {
  platform::PointerEventData e = At({540, 960});
  // The return value tells whether a handler was found beneath; the member pointer names the
  // method to call on it.
  EXPECT_TRUE(
      drag->ForwardClickToLowerUI<platform::IPointerClickHandler>(e, &platform::IPointerClickHandler::OnPointerClick));
  EXPECT_EQ(counter->clicks, 1);
  platform::PointerEventData miss = At({10, 10});
  EXPECT_FALSE(drag->ForwardClickToLowerUI<platform::IPointerClickHandler>(
      miss, &platform::IPointerClickHandler::OnPointerClick));
  EXPECT_EQ(counter->clicks, 1);

  // Without a raycaster nothing is found, even at the point that gave a hit before.
  drag->raycaster = nullptr;
  EXPECT_EQ(drag->Get(e), nullptr);
}

}  // namespace widgets_scroll_controller_test
