// Every caption a window shows has at least the height of one line of its font, so no text is cut
// by its own box (a label squeezed into a row thinner than itself draws clipped or not at all).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/tests/GalleryReview.h"
#include "apps/tests/WindowChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "ui/BaseView.h"

namespace gallery_review_test {
namespace {

// Layouts round to whole units; a line a hair taller than its box still shows whole.
constexpr float kTolerance = 1.5f;

float GroupAlpha(const platform::GameObject& go) {
  float alpha = 1;
  for (const platform::GameObject* at = &go; at; at = at->parent())
    if (const auto* group = at->GetComponent<platform::CanvasGroup>()) {
      alpha *= group->alpha();
      if (group->ignoreParentGroups()) break;
    }
  return alpha;
}

// The middle of the box of `go` lies inside every mask above it: not a row scrolled out of its list.
bool WithinItsMasks(platform::GameObject& go) {
  const platform::Vector2 middle = platform::RectTransform::Of(go)->worldRect().center();
  for (const platform::GameObject* at = go.parent(); at; at = at->parent())
    if (at->GetComponent<platform::RectMask2D>() || at->GetComponent<platform::Mask>())
      if (const auto* mask = at->GetComponent<platform::RectTransform>()) {
        const platform::Rect r = mask->worldRect();
        if (middle.x < r.x || middle.x > r.xMax() || middle.y < r.y || middle.y > r.yMax()) return false;
      }
  return true;
}

// A text the player is meant to read: on, seen through its groups, saying something. Its own box
// may be thin or even turned inside out, which is what is looked for, so the box does not decide.
bool Shown(platform::TextGraphic& text) {
  platform::GameObject& go = text.gameObject();
  if (!go.activeInHierarchy() || !text.enabled() || text.color().a <= 0.01f || GroupAlpha(go) <= 0.01f) return false;
  if (text.GetParsedText().find_first_not_of(" \n\t") == std::string::npos) return false;
  return WithinItsMasks(go);
}

// The shown texts under `root` lower than one line of their font, one line each; `looked` counts
// the shown texts.
std::string CutTexts(BaseView& view, platform::GameObject& root, int& looked) {
  const float viewScale = view.transform().lossyScale().y;
  std::string lines;
  for (platform::TextGraphic* text : root.GetComponentsInChildren<platform::TextGraphic>(false)) {
    if (!Shown(*text)) continue;
    ++looked;
    const platform::RectTransform& box = *platform::RectTransform::Of(text->gameObject());
    // In the window's units, signed: a box whose edges crossed has less than no room.
    const float height = box.rect().height * (viewScale > 0 ? box.transform().lossyScale().y / viewScale : 1);
    const float line = text->CurrentLayout().lineHeight;
    if (height + kTolerance < line)
      lines += "\n  " + window_checks::PathOf(text->gameObject()) + " \"" + text->GetParsedText() + "\" is " +
               std::to_string(height) + " units high for a line of " + std::to_string(line);
  }
  return lines;
}

// Parts that show over their window later, faded in or switched on as they open, keeping the
// layout they were given with the window.
struct LaterPart {
  const char* window;
  const char* path;
};
constexpr LaterPart kLaterParts[] = {
    {"MyCharacterInfoView", "TabContents/Tab.Character/SkinItemView"},
    {"MyCharacterInfoView", "TabContents/Tab.Character/SkinInventory"},
};

}  // namespace

TEST_F(GalleryReview, EveryShownTextHasTheRoomOfOneLineOfItsFont) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gtr"));
  int looked = 0;
  ForEachOpenWindow([&](const app::GalleryWindow&, BaseView& view) {
    const std::string lines = CutTexts(view, view.gameObject(), looked);
    EXPECT_TRUE(lines.empty()) << lines;
  });
  EXPECT_GT(looked, 200) << "the windows show their texts";
}

TEST_F(GalleryReview, APartThatOpensOverItsWindowGivesItsTextsTheRoomOfALine) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gtl"));
  for (const LaterPart& row : kLaterParts) {
    SCOPED_TRACE(row.path);
    BaseView* view = OpenAs<BaseView>(row.window);
    ASSERT_NE(view, nullptr);
    Tick(20);
    InClient([&] {
      platform::Transform* found = view->transform().Find(row.path);
      ASSERT_NE(found, nullptr) << row.window << " has " << row.path;
      platform::GameObject& part = found->gameObject();
      // Open as the part opens itself: switched on, its fade group at full.
      part.SetActive(true);
      if (auto* group = part.GetComponent<platform::CanvasGroup>()) group->SetAlpha(1);
      platform::Canvas::ForceUpdateCanvases();
      int looked = 0;
      const std::string lines = CutTexts(*view, part, looked);
      EXPECT_GT(looked, 0) << "the part shows a text";
      EXPECT_TRUE(lines.empty()) << lines;
    });
    if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
      EXPECT_EQ(InClient([&] {
                  return platform::ScreenCapture::WritePng(
                      client->engine,
                      std::string(folder) + "/LaterPart-" + std::to_string(&row - kLaterParts) + ".png");
                }),
                "");
    }
  }
}

// A login day shows its login count as the day it is ("Day" and the figure), not as a bare figure
// over its rewards.
TEST_F(GalleryReview, ALoginDaysCountSaysItIsTheDay) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gtd"));
  DailyQuestsView* quests = OpenLoginCalendar();
  ASSERT_NE(quests, nullptr);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    LoginGiftPanel* calendar = quests->loginGift.get();
    ASSERT_NE(calendar, nullptr);
    int counts = 0;
    for (platform::TextGraphic* text : calendar->gameObject().GetComponentsInChildren<platform::TextGraphic>(false)) {
      platform::GameObject* mark = text->gameObject().parent();
      if (text->gameObject().name() != "Text" || !mark || mark->name() != "Time" || !Shown(*text)) continue;
      ++counts;
      SCOPED_TRACE(window_checks::PathOf(text->gameObject()));
      platform::Transform* label = mark->transform().Find("Label");
      ASSERT_NE(label, nullptr);
      auto* says = label->gameObject().GetComponent<platform::TextGraphic>();
      ASSERT_NE(says, nullptr);
      EXPECT_TRUE(Shown(*says)) << "the count has its caption";
      EXPECT_EQ(says->GetParsedText(), "Day");
      // The caption stands just before the figure, on its line.
      const platform::Rect caption = platform::RectTransform::Of(label->gameObject())->worldRect();
      const platform::Rect figure = platform::RectTransform::Of(text->gameObject())->worldRect();
      EXPECT_LE(caption.xMax(), figure.x + 1);
      EXPECT_NEAR(caption.center().y, figure.center().y, 1);
    }
    EXPECT_GT(counts, 0) << "the calendar shows its days' login counts";
  });
  // With GAME_LAYOUT_TEST_PICTURES=<folder>, the window as it showed, to look at.
  if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
    EXPECT_EQ(InClient([&] {
                return platform::ScreenCapture::WritePng(client->engine, std::string(folder) + "/LoginDays.png");
              }),
              "");
  }
}

}  // namespace gallery_review_test
