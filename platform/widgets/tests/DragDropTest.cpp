#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/DragDrop.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"

namespace drag_drop_test {

using namespace platform;

// A 600 x 600 viewport at the screen centre (540, 960) holding a 1200 x 1200 picture that pans, with
// a button on the picture under the screen centre.
class DragDropTest : public uitest::UITest {
 protected:
  void SetUp() override {
    viewport = UIBuilder::CreateRect("Viewport", root, RectPlacement::At({}, {600, 600}));
    picture = UIBuilder::CreateImage("Map", &viewport->gameObject(), RectPlacement::At({}, {1200, 1200}));
    drag = picture->gameObject().AddComponent<DragDrop>();
    drag->SetClampArea({-300, -300}, {300, 300});
    marker = UIBuilder::CreateButton("Marker", &picture->gameObject(), RectPlacement::At({}, {100, 100}));
    marker->onClick.AddListener([this] { ++taps; });
    es = EventSystem::Instance();
    Frame();
  }
  Vector2 At() const { return picture->rectTransform()->anchoredPosition(); }

  RectTransform* viewport = nullptr;
  Image* picture = nullptr;
  DragDrop* drag = nullptr;
  Button* marker = nullptr;
  EventSystem* es = nullptr;
  int taps = 0;
};

TEST_F(DragDropTest, ADragPastTheThresholdPansAndAShorterOneIsATap) {
  ASSERT_NE(es, nullptr);
  drag->inertia = false;
  struct Case {
    const char* name;
    float speed;
    Vector2 travel;
    Vector2 moved;
    int taps;
  };
  const Case cases[] = {
      {"below the threshold: a tap on the marker", 1, {6, 0}, {0, 0}, 1},
      {"past it: the picture follows the pointer", 1, {100, -40}, {100, -40}, 0},
      {"half speed: half the travel", 0.5f, {100, 60}, {50, 30}, 0},
      {"speed 0 (zoom 1): it stays", 0, {200, 0}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drag->ResetPosition();
    drag->speed = c.speed;
    taps = 0;
    es->Drag({540, 960}, Vector2{540, 960} + c.travel, 8);
    Frame();
    uitest::ExpectVec(At(), c.moved, 0.01f);
    EXPECT_EQ(taps, c.taps);
  }
}

TEST_F(DragDropTest, ThePictureStaysInsideItsClamp) {
  drag->inertia = false;
  es->Drag({540, 960}, {540 + 500, 960 - 450}, 6);
  uitest::ExpectVec(At(), {300, -300});
  es->Drag({540, 960}, {540 - 900, 960}, 6);
  uitest::ExpectVec(At(), {-300, -300});

  // A picture narrower than its viewport has an inverted range: it holds the range's middle.
  drag->SetClampArea({40, -300}, {-40, 300});
  es->Drag({540, 960}, {740, 1000}, 6);
  uitest::ExpectVec(At(), {0, -260});
  // A range that is not a number is refused; the old one stays.
  drag->SetClampArea({std::nanf(""), 0}, {1, 1});
  EXPECT_FLOAT_EQ(drag->clampArea.xMin(), 40);
}

TEST_F(DragDropTest, AfterTheReleaseTheMovementSlowsDownAndStops) {
  // A fast flick: 40 pixels a frame at 60 frames a second.
  es->PointerDown({540, 960});
  for (int i = 1; i <= 5; ++i) {
    es->PointerMove({540.0f + 40.0f * static_cast<float>(i), 960});
    Frame();
  }
  es->PointerUp({740, 960});
  const float released = At().x;
  ASSERT_GT(drag->velocity().x, 0);
  float speedBefore = drag->velocity().x;
  Frame();
  EXPECT_GT(At().x, released);  // goes on moving
  EXPECT_LT(drag->velocity().x, speedBefore);
  for (int i = 0; i < 600 && drag->velocity() != Vector2::zero(); ++i) {
    speedBefore = drag->velocity().x;
    Frame();
    EXPECT_LE(drag->velocity().x, speedBefore);
  }
  EXPECT_EQ(drag->velocity(), Vector2::zero());
  EXPECT_LE(At().x, 300.0f);  // the clamp ends the glide at its edge at the latest
  const float stopped = At().x;
  Frame();
  EXPECT_FLOAT_EQ(At().x, stopped);

  // A new press stops the glide at once.
  drag->ResetPosition();
  drag->SetVelocity({500, 0});
  es->PointerDown({540, 960});
  EXPECT_EQ(drag->velocity(), Vector2::zero());
  es->PointerUp({540, 960});
}

TEST_F(DragDropTest, ResetReturnsToTheStartOpaqueAndHitTestable) {
  auto* group = picture->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.3f);
  group->SetBlocksRaycasts(false);
  picture->rectTransform()->SetAnchoredPosition({120, 80});
  drag->SetVelocity({300, 0});
  drag->ResetPosition();
  uitest::ExpectVec(At(), {0, 0});
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_EQ(drag->velocity(), Vector2::zero());
  Frame();
  uitest::ExpectVec(At(), {0, 0});

  // A start remembered after the layout placed the picture.
  picture->rectTransform()->SetAnchoredPosition({10, 20});
  drag->RememberStartPosition();
  picture->rectTransform()->SetAnchoredPosition({90, 90});
  drag->ResetPosition();
  uitest::ExpectVec(At(), {10, 20});
}

}  // namespace drag_drop_test
