// The captcha window's capture, reset, reconnect, update and release, with its guide.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "hud/windows/CaptchaView.h"
#include "ui/assets/UIRes.h"

namespace captcha_view_test {

using hudtest::D;

// Builds a captcha window with its countdown, main group, guide overlay and guide panel, and
// starts it once they are registered with its host. The tests call the capture events, let time
// pass with Run, and read the text, the bar, the overlay's alpha and the panel's active state.
class CaptchaViewTest : public hudtest::ViewTest {
 protected:
  CaptchaViewTest() {
    auto db = std::make_shared<UIResourceDatabase>();
    // Comes out as FF8000 in the release notice: 1 gives FF, and 0.5 of 255 is 127.5, rounded to
    // 128, which is 80 in hex.
    db->highlightTextColor = {1, 0.5f, 0};
    UIRes::SetDB(db);
    view = platform::GameObject::Create("Captcha")->AddComponent<CaptchaView>();
    auto* root = &view->gameObject();
    countdown = root->AddComponent<TimeCountDown>();
    countdown->timeCountdown = platform::GameObject::Create("Time", root)->AddComponent<platform::Text>();
    countdown->progress = platform::GameObject::Create("Bar", root)->AddComponent<platform::Image>();
    countdown->progressShadow = platform::GameObject::Create("Shadow", root)->AddComponent<platform::Image>();
    view->timeCountDownComponent = countdown;
    main = platform::GameObject::Create("Main", root)->AddComponent<platform::CanvasGroup>();
    guide = platform::GameObject::Create("Guide", root)->AddComponent<platform::CanvasGroup>();
    HostOf(view)->AddCanvasGroup(main, UIElementType::Parent);
    HostOf(view)->AddCanvasGroup(guide, UIElementType::Guide);
    panel = AddObject(view, UIElementType::Panel);
    AddObject(view, UIElementType::Title);
    Start(view);
  }
  // The database is set through a static call, so it is taken away again before the next test.
  ~CaptchaViewTest() override { UIRes::SetDB(nullptr); }
  std::string Time() const { return countdown->timeCountdown->text(); }
  float Fill() const { return countdown->progress->fillAmount(); }

  CaptchaView* view = nullptr;
  TimeCountDown* countdown = nullptr;
  platform::CanvasGroup *main = nullptr, *guide = nullptr;
  platform::GameObject* panel = nullptr;
};

TEST_F(CaptchaViewTest, StartsIdleWithTheGuideHidden) {
  EXPECT_FALSE(view->IsCapturing());
  EXPECT_EQ(guide->alpha(), 0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CaptchaViewTest, ACaptureShowsTheWindowAndPlaysTheGuideOnce) {
  view->OnCaptchaCapture(120, false);
  EXPECT_TRUE(view->IsCapturing());
  EXPECT_FLOAT_EQ(view->maxDuration, 120);
  EXPECT_EQ(Time(), "120");
  EXPECT_FLOAT_EQ(Fill(), 1);
  Run(1);
  EXPECT_FLOAT_EQ(guide->alpha(), 1) << "the guide's overlay faded in";
  EXPECT_FALSE(panel->activeSelf());
  // One second has already run, so this reaches 5.2 seconds, just past the moment the overlay
  // gives way to the panel.
  Run(4.2f);
  EXPECT_TRUE(panel->activeSelf()) << "the guide panel after five seconds";
  EXPECT_EQ(guide->alpha(), 0);

  // A maze reset during the capture: the new limit and full bars, no second guide.
  view->OnCaptchaUpdate(40);
  Run(2);
  view->OnCaptchaCapture(90, true);
  EXPECT_FLOAT_EQ(view->maxDuration, 90);
  EXPECT_EQ(Time(), "90");
  EXPECT_FLOAT_EQ(Fill(), 1);
  Run(1);
  EXPECT_EQ(guide->alpha(), 0);
}

TEST_F(CaptchaViewTest, AnUpdateCountsDownFromTheWholeSecondsLeft) {
  view->OnCaptchaCapture(120, false);
  view->OnCaptchaUpdate(12.9f);
  // Rounding 12.9 would show 13. Less than one whole second runs here, so the text has not gone
  // down to 11 either.
  Run(0.3f);
  EXPECT_EQ(Time(), "12");
}

TEST_F(CaptchaViewTest, AReconnectWhileHiddenShowsTheTimeLeftAndTheGuide) {
  view->OnCaptchaReconnect(30, 120);
  EXPECT_TRUE(view->IsCapturing());
  EXPECT_EQ(Time(), "30");
  EXPECT_FLOAT_EQ(Fill(), 0.25f) << "the bars start at the share left";
  Run(5.2f);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(CaptchaViewTest, TheReleaseHidesTheWindowAndSaysWhatHappened) {
  struct Case {
    bool escaped;
    int32_t errors, left;
    std::vector<std::string> shown;
  };
  // An escape gives a toast, a failure with some left names both numbers in the highlight colour,
  // and a failure with none left shows nothing from this window.
  const Case cases[] = {
      {true, 0, 0, {"toast " + D(923)}},
      {false, 2, 1, {D(933) + "<color=#FF8000>2</color>" + D(934) + "<color=#FF8000>1</color>" + D(935)}},
      {false, 3, 0, {}},
  };
  for (const Case& c : cases) {
    notices.shown.clear();
    view->OnCaptchaCapture(60, false);
    // Six seconds bring the guide panel up, so the last check proves that the release hides it.
    Run(6);
    view->OnCaptchaRelease(c.escaped, c.errors, c.left);
    EXPECT_EQ(Notices(), c.shown) << c.errors;
    EXPECT_FALSE(view->IsCapturing());
    EXPECT_EQ(Time(), "---");
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(CaptchaViewTest, AReleaseDuringTheGuideStopsIt) {
  view->OnCaptchaCapture(60, false);
  Run(1);
  view->OnCaptchaRelease(true, 0, 0);
  // The panel would appear five seconds after the capture. One second has gone by, so six more
  // pass that moment.
  Run(6);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace captcha_view_test
