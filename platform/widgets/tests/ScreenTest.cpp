/*
 * Exercises the static Screen state (size, safe area, orientation) by setting a value and reading
 * it back through the matching getters. A change of resolution is also followed outwards, to the
 * canvases it resizes and to the safe area it clips. Refused values are checked from two sides:
 * the message in the log and the state that stays as it was.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace screen_test {

using namespace platform;

using ScreenTest = uitest::UITest;

TEST_F(ScreenTest, StartsAsThePortraitReferenceScreen) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_FLOAT_EQ(Screen::aspect(), 0.5625f);
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::Portrait);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, ANewResolutionReachesTheRootCanvasesOnly) {
  GameObject* nested = &UIBuilder::CreateRect("nested", root)->gameObject();
  auto* inner = nested->AddComponent<Canvas>();
  Screen::SetResolution(1536, 2048);
  EXPECT_EQ(canvas->screenSize(), (Vector2{1536, 2048}));
  // The canvas nested below root keeps the size it was made with.
  EXPECT_EQ(inner->screenSize(), Canvas::kDefaultScreenSize);

  LogCapture log;
  // The width of 0 gets the call refused, so the 1536 set above stays.
  Screen::SetResolution(0, 100);
  EXPECT_EQ(Screen::width(), 1536);
  EXPECT_TRUE(log.Contains("resolution below one pixel"));
}

// A window resized before the game's canvases exist: they cover the window as it is, so that what
// they draw (scaled from their screen to the window) lies where taps in window pixels hit it.
TEST_F(ScreenTest, ACanvasMadeAfterAResizeCoversTheScreenAsItIs) {
  Screen::SetResolution(540, 960);
  Canvas* late = UIBuilder::CreateCanvas("Late");
  EXPECT_EQ(late->screenSize(), (Vector2{540, 960}));
  EXPECT_EQ(UIBuilder::CreateCanvas("Own", Vector2{200, 100})->screenSize(), (Vector2{200, 100}))
      << "a size of its own is kept";
}

TEST_F(ScreenTest, TheSafeAreaStaysOnTheScreen) {
  Screen::SetSafeArea(Rect{-10, 80, 1200, 1700});
  // Each side is clipped by itself: x -10..1190 is cut to 0..1080, while y 80..1780 fits into 1920
  // and keeps its height of 1700.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1700}));
  Screen::SetResolution(1000, 1000);  // clipped again by a smaller screen
  // y 80..1780 now has to end at 1000, which leaves a height of 1000 - 80 = 920.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1000, 920}));

  LogCapture log;
  // x starts at 2000 on a screen 1000 wide, so clipping would leave nothing; the last good area is
  // kept instead.
  Screen::SetSafeArea(Rect{2000, 0, 10, 10});
  EXPECT_TRUE(log.Contains("safe area outside the screen"));
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1000, 920}));
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1000, 1000}));
}

TEST_F(ScreenTest, OrientationsGroupIntoPortraitAndLandscape) {
  Screen::SetOrientation(Screen::Orientation::LandscapeRight);
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::LandscapeRight);
  EXPECT_TRUE(Screen::IsLandscape(Screen::orientation()));
  EXPECT_FALSE(Screen::IsPortrait(Screen::orientation()));
  EXPECT_TRUE(Screen::IsPortrait(Screen::Orientation::PortraitUpsideDown));
  EXPECT_FALSE(Screen::IsPortrait(Screen::Orientation::Unknown));
  EXPECT_FALSE(Screen::IsLandscape(Screen::Orientation::AutoRotation));
}

}  // namespace screen_test
