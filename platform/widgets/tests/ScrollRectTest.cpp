#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"

namespace scroll_rect_test {

using namespace platform;

// A 300 x 400 view at the screen centre (y 760..1160) over content 1000 high, anchored to its top.
class ScrollRectTest : public uitest::UITest {
 protected:
  void SetUp() override {
    view = UIBuilder::CreateScrollView("list", root, RectPlacement::At({}, {300, 400}), 1000);
    scroll = view.scroll;
    scroll->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p); });
    Frame();
  }
  ScrollView view;
  ScrollRect* scroll = nullptr;
  std::vector<Vector2> changes;
};

TEST_F(ScrollRectTest, NormalisedPositionMapsTheHiddenLength) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);    // at the top
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);  // as wide as the view
  Rect cb = scroll->contentBounds();
  EXPECT_FLOAT_EQ(cb.yMin(), -800);
  EXPECT_FLOAT_EQ(cb.yMax(), 200);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 600);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 300);
  scroll->SetVerticalNormalizedPosition(std::nanf(""));
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 300);
  EXPECT_TRUE(changes.empty());  // reported by the frame
  Frame();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].y, 0.5f);
  Frame();
  EXPECT_EQ(changes.size(), 1u);

  // Content shorter than the view never scrolls.
  view.content->SetSizeDelta({0, 100});
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 0);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, ClampedDraggingStopsAtTheEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  EventSystem* es = EventSystem::Instance();
  es->Drag({540, 960}, {540, 760}, 4, 0);  // pulling down from the top: nothing to show above
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 0);
  es->Drag({540, 800}, {540, 1150}, 7, 0);  // pushing up: 300 of the 350 pixels after the threshold
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 300);
  es->Drag({540, 800}, {540, 1150}, 7, 0);
  es->Drag({540, 800}, {540, 1150}, 7, 0);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 600);  // the bottom
  es->Scroll({540, 960}, {0, -50});
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 600);
  es->Scroll({540, 960}, {0, 50});
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 550);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndStops) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVelocity({0, 600});
  Frame(0.1f);
  float y1 = view.content->anchoredPosition().y;
  EXPECT_GT(y1, 0);
  // The velocity decays by the rate per second: 600 × 0.135^0.1 after the first frame.
  EXPECT_NEAR(scroll->velocity().y, 600 * std::pow(0.135f, 0.1f), 1e-2);
  Frame(0.1f);
  EXPECT_GT(view.content->anchoredPosition().y, y1);
  scroll->StopMovement();
  float y2 = view.content->anchoredPosition().y;
  Frame(0.1f);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, y2);
}

TEST_F(ScrollRectTest, ElasticEdgesSpringBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  view.content->SetAnchoredPosition({0, -100});  // pulled 100 below the top
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
  EXPECT_NEAR(view.content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, ScrollbarsFollowAndDrive) {
  Image* track = UIBuilder::CreateImage("bar", root, RectPlacement::At({200, 0}, {20, 400}));
  RectTransform* handle =
      UIBuilder::CreateImage("handle", &track->gameObject(), RectPlacement::Stretch())->rectTransform();
  auto* bar = track->gameObject().AddComponent<Scrollbar>();
  bar->SetDirection(SliderDirection::BottomToTop);
  bar->SetHandleRect(handle);
  scroll->SetVerticalScrollbar(bar);
  scroll->SetVerticalNormalizedPosition(0.25f);
  Frame();
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_FLOAT_EQ(bar->size(), 0.4f);
  bar->SetValue(1);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 0);
  // A scroll view that goes away leaves the bar usable.
  DestroyImmediate(&scroll->gameObject());
  bar->SetValue(0);
  EXPECT_EQ(bar->value(), 0);
}

}  // namespace scroll_rect_test
