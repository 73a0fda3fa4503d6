// The tutorial overlay as the player's screen shows it: nothing of it stands on the screen until a
// driver points somewhere, and its focus marker shows where it is sent.
#include <gtest/gtest.h>

#include <string>

#include "apps/tests/GalleryReview.h"
#include "apps/tests/WindowChecks.h"
#include "hud/windows/TutorialView.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"

namespace tutorial_overlay_test {
namespace {

using gallery_review_test::GalleryReview;

// The shown pictures and plates of the overlay, by path.
std::string ShownPlates(TutorialView& view) {
  std::string shown;
  for (platform::Image* image : view.gameObject().GetComponentsInChildren<platform::Image>(false))
    if (image->gameObject().activeInHierarchy()) shown += "\n  " + window_checks::PathOf(image->gameObject());
  return shown;
}

TEST_F(GalleryReview, TheTutorialOverlayShowsNoPlateUntilItsFocusIsSentSomewhere) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("tut"));
  auto* view = OpenAs<TutorialView>("TutorialView");
  ASSERT_NE(view, nullptr) << "the gallery opens TutorialView";
  Tick(10);
  InClient([&] {
    ASSERT_NE(view->focus.get(), nullptr) << "the overlay has its focus marker";
    const std::string shown = ShownPlates(*view);
    EXPECT_TRUE(shown.empty()) << "shown before any focus:" << shown;
    view->focusRoutine = view->StartCoroutine(view->MoveFocusCO(300, 700, /*loop=*/true));
  });
  Tick(60);
  InClient([&] {
    platform::RectTransform* focus = view->focus.get();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->gameObject().activeInHierarchy()) << "the marker shows once sent";
    EXPECT_FLOAT_EQ(focus->transform().position().x, 300);
    EXPECT_FLOAT_EQ(focus->transform().position().y, 700);
    view->HidenFocus();
    EXPECT_FALSE(focus->gameObject().activeInHierarchy()) << "hidden again";
  });
}

}  // namespace
}  // namespace tutorial_overlay_test
