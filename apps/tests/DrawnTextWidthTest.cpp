// Captions of windows as the renderer draws them: each line set at its own width, as wide as the
// widgets laid it out, so a word of wide letters is not drawn narrower than its neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "apps/tests/GalleryReview.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/Canvas.h"
#include "ui/BaseView.h"

namespace gallery_review_test {

namespace {

bool Within(const platform::GameObject* object, const platform::GameObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

struct DrawnCaption {
  const char* window;
  const char* caption;  // a line of wide letters the window shows
};
constexpr DrawnCaption kDrawnCaptions[] = {
    {"QuestView", "Common"},
    {"SocialView", "Community"},
};

}  // namespace

TEST_F(GalleryReview, AWindowsLinesAreDrawnAtTheWidthTheyWereLaidOut) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gdw"));
  for (const DrawnCaption& row : kDrawnCaptions) {
    SCOPED_TRACE(row.window);
    BaseView* view = OpenAs<BaseView>(row.window);
    ASSERT_NE(view, nullptr);
    Tick(20);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      std::string error;
      auto renderer = platform::FrameRenderer::CreateOffscreen(1080, 1920, &error);
      ASSERT_NE(renderer, nullptr) << error;
      renderer->Draw(client->engine);
      if (!renderer->textError().empty()) GTEST_SKIP() << renderer->textError();
      const platform::DrawList& list = renderer->drawList();
      int lines = 0;
      bool captionSeen = false;
      for (const platform::DrawnTextLine& line : renderer->stats().lines) {
        ASSERT_LT(line.item, list.items.size());
        const platform::DrawItem& item = list.items[line.item];
        if (!Within(item.source, view->gameObject())) continue;
        std::string text;
        for (uint32_t r = item.firstRun; r < item.firstRun + item.runCount; ++r) text += list.RunText(list.runs[r]);
        SCOPED_TRACE(text);
        ++lines;
        // Drawn as set, not narrowed ...
        EXPECT_EQ(line.drawn, line.natural);
        // ... and as wide as laid out, so a centred line sits in the middle (set text is whole pixels).
        EXPECT_NEAR(line.natural, item.bounds.width, 2.0f);
        if (text == row.caption) captionSeen = true;
      }
      EXPECT_GT(lines, 3);
      EXPECT_TRUE(captionSeen) << "the window draws \"" << row.caption << "\"";
    });
    InClient([&] { view->Close(); });
    Tick(5);
  }
}

}  // namespace gallery_review_test
