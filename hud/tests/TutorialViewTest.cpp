// The tutorial overlay: touches released at once on auto-close, the pause and fade before it
// closes, and the focus marker's timing.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "hud/windows/TutorialView.h"

namespace tutorial_view_test {

// Builds a tutorial view with an overlay, a focus marker and a fade, then steps time with Frame
// and Run to check what is open, shown or touchable at each moment. The constructor ends by
// initialising and closing the view, so a test that needs it open calls Load first. The timing
// checks bracket an event between two moments, so a changed delay in the view may need new Run
// values here.
class TutorialViewTest : public hudtest::ViewTest {
 protected:
  TutorialViewTest() {
    view = platform::GameObject::Create("Tutorial")->AddComponent<TutorialView>();
    auto* root = &view->gameObject();
    overlay = platform::GameObject::Create("Overlay", root)->AddComponent<platform::Graphic>();
    view->overlays.emplace_back(overlay);
    view->focus = platform::GameObject::Create("Focus", root)->AddComponent<platform::RectTransform>();
    auto* tween = root->AddComponent<TweenUI>();
    tween->fadeGroup = root->AddComponent<platform::CanvasGroup>();
    tween->startAlpha = 1;
    tween->endAlpha = 0;
    // The auto-close test depends on this length, since its last Run(0.5f) has to cover the end of
    // the fade.
    tween->fadeDuration = 0.5f;
    view->tweenUI = tween;
    revive = AddButton(view, UIElementType::Revive);
    description = AddText(view, UIElementType::Description);
    Start(view);
  }
  bool FocusShown() const { return view->focus->gameObject().activeSelf(); }

  TutorialView* view = nullptr;
  platform::Graphic* overlay = nullptr;
  platform::Button* revive = nullptr;
  platform::Text* description = nullptr;
};

TEST_F(TutorialViewTest, StartsWithTheMarkerAndReviveHidden) {
  EXPECT_FALSE(FocusShown());
  EXPECT_FALSE(revive->gameObject().activeSelf());
  EXPECT_EQ(view->GetReviveButton(), revive);
  view->Load();
  view->SetDescription("Tap the chest");
  EXPECT_EQ(description->text(), "Tap the chest");
  view->ActiveOverlay(true);
  EXPECT_TRUE(overlay->raycastTarget());
  view->Close();
  EXPECT_FALSE(overlay->raycastTarget()) << "closing always releases the touches";
}

TEST_F(TutorialViewTest, AutoCloseReleasesTouchesAtOnceAndClosesAfterThePauseAndTheFade) {
  view->Load();
  view->ActiveOverlay(true);
  view->AutoClose();
  Frame();
  EXPECT_FALSE(overlay->raycastTarget());
  // The close has to fall between 3.2 s and 3.7 s after the frame above, pause and fade together.
  Run(3.2f);
  EXPECT_TRUE(view->IsOpen()) << "still shown while it fades";
  Run(0.5f);
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(TutorialViewTest, TheFocusMarkerAppearsAfterAPauseAndHidesUnlessLooping) {
  view->Load();
  view->focusRoutine = view->StartCoroutine(view->MoveFocusCO(100, 200, false));
  Run(0.2f);
  EXPECT_FALSE(FocusShown());
  // The marker is already in position while still hidden, so it does not jump once it appears.
  EXPECT_FLOAT_EQ(view->focus->transform().position().x, 100);
  Run(0.2f);
  EXPECT_TRUE(FocusShown());
  Run(1.0f);
  EXPECT_FALSE(FocusShown()) << "hidden 1.3 s after it started";

  view->focusRoutine = view->StartCoroutine(view->MoveFocusCO(5, 5, true));
  // Two seconds is well past the 1.4 s by which the marker without looping was gone.
  Run(2);
  EXPECT_TRUE(FocusShown()) << "a looping marker stays";
  view->HidenFocus();
  EXPECT_FALSE(FocusShown());
  view->HidenFocus();  // with no routine running it only hides the marker
  EXPECT_FALSE(FocusShown());
}

}  // namespace tutorial_view_test
