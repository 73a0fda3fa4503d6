// The loading overlay's two modes and its percentage, with every widget set and with none.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/LoadingView.h"

namespace loading_view_test {

// The fixture gives the view a full set of texts, containers and a progress panel, and the cases
// switch it between progress and blocking mode and read the widgets back. The last case uses a
// view of its own with nothing set.
class LoadingViewTest : public platform::testing::DataFolderTest {
 protected:
  LoadingViewTest() {
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Loading");
    platform::GameObject* root = &canvas->gameObject();
    view = root->AddComponent<LoadingView>();
    // The texts start with old content, so a mode that forgets to write or clear one of them is
    // noticed.
    view->loadingStepText = platform::UIBuilder::CreateText("Step", root, "old step");
    view->loadingSummaryText = platform::UIBuilder::CreateText("Summary", root, "old summary");
    view->loadingPercentText = platform::UIBuilder::CreateText("Percent", root, "7%");
    view->loadingSummaryContainer = platform::GameObject::Create("SummaryBox", root);
    view->loadingPercentContainer = platform::GameObject::Create("PercentBox", root);
    view->panelProgress = platform::GameObject::Create("Progress", root);
  }
  bool Shown(const platform::Ref<platform::GameObject>& object) const { return object->activeSelf(); }

  LoadingView* view = nullptr;
};

TEST(LoadingViewPercent, ClampsAndRoundsHalvesToEven) {
  // 0.125 is 12.5 percent and goes down to the even 12, while 0.375 is 37.5 percent and goes up to
  // 38. Values beyond either end are clamped.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1.2f, "100%"}, {-0.5f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {1.0f, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(LoadingView::PercentText(c.value), c.text) << c.value;
}

TEST_F(LoadingViewTest, BlockingModeShowsOneLabelAndHidesTheProgress) {
  // Progress mode comes first so that the blocking mode below has visible parts to hide and texts
  // to clear.
  view->SetProgress(platform::Str("Connecting"), platform::Str("1/3"), 0.4f);
  EXPECT_TRUE(Shown(view->panelProgress) && Shown(view->loadingSummaryContainer) &&
              Shown(view->loadingPercentContainer));
  EXPECT_EQ(view->loadingStepText->text(), "Connecting");
  EXPECT_EQ(view->loadingSummaryText->text(), "1/3");
  EXPECT_EQ(view->loadingPercentText->text(), "40%");

  // A null label is shown as an empty text.
  view->SetBlockingState(platform::Str(nullptr));
  EXPECT_EQ(view->loadingStepText->text(), "");
  EXPECT_EQ(view->loadingSummaryText->text(), "");
  EXPECT_EQ(view->loadingPercentText->text(), "");
  EXPECT_FALSE(Shown(view->panelProgress));
  EXPECT_FALSE(Shown(view->loadingSummaryContainer));
  EXPECT_FALSE(Shown(view->loadingPercentContainer));

  // The UI manager's calls reach the same modes.
  ILoadingView& asSeen = *view;
  // The panel was hidden by the blocking mode, so this also shows that progress mode brings it
  // back. 0.995 is 99.5 percent and rounds to 100.
  asSeen.ShowProgress("Loading", "", 0.995f);
  EXPECT_EQ(view->loadingPercentText->text(), "100%");
  EXPECT_TRUE(Shown(view->panelProgress));
  asSeen.ShowBlockingStep("Logging in");
  EXPECT_EQ(view->loadingStepText->text(), "Logging in");
  EXPECT_FALSE(Shown(view->panelProgress));
}

TEST_F(LoadingViewTest, TheOverlayIsItsOwnObjectWhenNoRootIsSetAndMissingWidgetsAreSkipped) {
  platform::GameObject* bare = platform::GameObject::Create("Bare");
  auto* overlay = bare->AddComponent<LoadingView>();
  // With no root set, the view switches the object it sits on.
  overlay->SetLoadingActive(false);
  EXPECT_FALSE(bare->activeSelf());
  overlay->SetLoadingActive(true);
  EXPECT_TRUE(bare->activeSelf());
  // These calls have no expectations of their own: the case passes if they return with every
  // widget unset, a null configuration and a fraction of 2.
  overlay->SetBlockingState(platform::Str("x"));
  overlay->SetProgress(platform::Str(nullptr), platform::Str(nullptr), 2);
  overlay->OnGetGameDataConfig(nullptr);
}

}  // namespace loading_view_test
