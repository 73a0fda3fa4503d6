// A label in a narrow column keeps each word whole: a name longer than its cell is set smaller
// (never below the legible size) instead of being broken between letters, its end cut off.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMetrics.h"
#include "platform/widgets/UIBuilder.h"
#include "uiscene/WindowLayout.h"

namespace label_word_fit_test {

using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// The first two cells have fixed widths and Score, at -1, takes what is left of the row: of the
// 1000 units the test gives, at most 1000 - 200 - 120 = 680.
constexpr Spot kRowSpots[] = {
    {.path = "Name", .role = Role::Label, .width = 200},
    {.path = "Role", .role = Role::Caption, .width = 120, .flow = window_layout::Flow::Beside},
    {.path = "Score", .role = Role::Value, .width = -1, .flow = window_layout::Flow::Beside},
};
constexpr Table kRow{.spots = kRowSpots, .padding = 0};

class LabelWordFit : public ::testing::Test {
 protected:
  LabelWordFit() {
    platform::Screen::SetResolution(1080, 1920);
    canvas = platform::UIBuilder::CreateCanvas("Canvas", platform::Vector2{1080, 1920});
    row = &platform::UIBuilder::CreateRect("Row", &canvas->gameObject(), platform::RectPlacement::Stretch())
               ->gameObject();
    // The child names must equal the paths in kRowSpots, by which the placer finds its parts.
    for (const char* name : {"Name", "Role", "Score"}) platform::UIBuilder::CreateText(name, row, "");
  }
  platform::Text* Part(const char* name) const {
    platform::Transform* t = row->transform().Find(name);
    return t ? t->gameObject().GetComponent<platform::Text>() : nullptr;
  }

  // The engine stands before the scope built from it because members initialise in declaration
  // order; the constructor body, which makes the canvas, runs after both.
  platform::Engine engine{platform::EngineOptions{"label-word-fit", true}};
  platform::EngineScope scope{engine};
  platform::Canvas* canvas = nullptr;
  platform::GameObject* row = nullptr;
};

TEST_F(LabelWordFit, ALongWordInANarrowCellIsSetSmallerAndStaysOnOneLine) {
  struct Case {
    const char* part;
    const char* text;
  };
  // The long word has only Name's 200 units to fit in. The last case puts a short word into the
  // label the first case filled, so a label placed before is placed again.
  const Case cases[] = {{"Name", "He2epartner"}, {"Role", "Member"}, {"Score", "1234567"}, {"Name", "Al"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + c.text);
    platform::Text* text = Part(c.part);
    ASSERT_NE(text, nullptr);
    text->SetText(c.text);
    window_layout::PlaceNow(*row, kRow, {1000, 96});
    engine.Tick(0.016f);
    platform::Canvas::ForceUpdateCanvases();
    const float width = text->rectTransform()->size().x;
    ASSERT_GT(width, 0);
    // Wraps the same text at the width just measured, with the label's own settings, so a word too
    // wide for its cell shows up as a second line.
    const platform::TextLayout laid =
        platform::TextMetrics::Layout(platform::TextMetrics::Decode(c.text), text->Settings(true, width));
    EXPECT_EQ(laid.lines.size(), 1u) << "the word is not broken (font " << text->fontSize() << ", cell " << width
                                     << ")";
    EXPECT_GE(text->fontSize(), window_layout::kLegibleTextSize);
  }
}

}  // namespace label_word_fit_test
