#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/SdlPainter.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/GlyphAdvances.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMetrics.h"

namespace glyph_advance_test {

using namespace platform;

using uitest::ModelWidth;

// The renderer's painter on a picture in memory, to set text in the face it draws.
class DrawnFont : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    painter_ = std::make_unique<SdlPainter>(renderer_);
    if (!painter_->fontError().empty()) GTEST_SKIP() << painter_->fontError();
  }
  void TearDown() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  float Drawn(const std::string& text, float size, bool bold = false) {
    return painter_->NaturalWidth(text, size, bold);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
};

// Set text is whole pixels wide and a letter's drawing may reach past its advance: a pixel and a
// half, or 2% of a long line.
float Tolerance(float width) { return std::max(1.5f, width * 0.02f); }

TEST_F(DrawnFont, TheModelMeasuresWordsAsTheFaceDrawsThem) {
  struct Case {
    const char* text;
    bool bold;
  };
  const Case words[] = {
      {"Common", false},
      {"Members", false},
      {"Me", false},
      {"Community", false},
      {"Redeem", false},
      {"Weapon", false},
      {"Change name", false},
      {"illicit little lilies", false},
      {"WWW mmm iii", false},
      {"Village quests", true},
      {"Members", true},
      {"\xC3\x89quipement am\xC3\xA9lior\xC3\xA9", false},                     // French accents
      {"\xC5\x92uvre, qu\xC3\xAAtes \xC2\xAB ma\xC3\xAEtre \xC2\xBB", false},  // ligature, guillemets
      {"12 345 / 67 890 \xE2\x80\x94 100%\xE2\x80\xA6", false},                // digits, dash, ellipsis
      {"\xC3\x89p\xC3\xA9\x65 l\xC3\xA9gendaire", true},
  };
  for (const float size : {14.0f, 18.0f, 23.5f, 32.0f, 48.0f}) {
    for (const Case& word : words) {
      SCOPED_TRACE(std::string(word.text) + " at " + std::to_string(size) + (word.bold ? " bold" : ""));
      const float model = ModelWidth(word.text, size, word.bold), drawn = Drawn(word.text, size, word.bold);
      EXPECT_NEAR(model, drawn, Tolerance(drawn));
    }
  }
}

TEST(GlyphAdvance, WideLettersTakeMoreRoomThanNarrowOnes) {
  EXPECT_GT(ModelWidth("mmmm", 20), 2 * ModelWidth("iiii", 20));
  EXPECT_GT(ModelWidth("WWWW", 20), ModelWidth("mmmm", 20));
  // The bold face is wider, by the label's style or a <b> tag alike.
  EXPECT_GT(ModelWidth("Members", 20, true), ModelWidth("Members", 20) + 1);
  const ParsedRichText tagged = TextMetrics::ParseRichText("<b>Members</b> Members");
  TextSettings settings{20, 1, false, 0};
  settings.styles = &tagged.styles;
  EXPECT_NEAR(TextMetrics::Layout(tagged.visible, settings).width,
              ModelWidth("Members", 20, true) + ModelWidth(" Members", 20), 1e-3f);
  // A character the table lacks still takes room: a full em where it is a wide one.
  EXPECT_NEAR(ModelWidth("\xE6\x97\xA5", 20), GlyphAdvances::EmAt(20), 1e-3f);
  EXPECT_GT(ModelWidth("\xD5\xA1", 20), 5);  // an Armenian letter
}

TEST_F(DrawnFont, AWrappedLineBreaksWhereTheDrawnTextWould) {
  struct Case {
    const char* text;
    float size, width;
  };
  const Case cases[] = {
      {"Members will redeem illicit lilies with a Weapon of the Community", 20, 150},
      {"mmm iii mmm iii mmm iii mmm iii", 24, 100},
      {"Illicit lilies fill little hills in Illinois", 18, 90},
      {"Change name, Redeem a code, Weapon and Member", 16, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::u32string visible = TextMetrics::Decode(c.text);
    const TextLayout layout = TextMetrics::Layout(visible, TextSettings{c.size, 1, true, c.width});
    ASSERT_GT(layout.lines.size(), 1u);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      const std::string shown = TextMetrics::Encode(
          visible.substr(static_cast<std::size_t>(line.start), static_cast<std::size_t>(line.length)));
      SCOPED_TRACE(shown);
      // Each line as drawn stays in the width ...
      EXPECT_LE(Drawn(shown, c.size), c.width + 1.5f);
      // ... and the next word would not have: the line took all it could.
      if (i + 1 == layout.lines.size()) continue;
      const TextLine& next = layout.lines[i + 1];
      std::u32string more =
          visible.substr(static_cast<std::size_t>(line.start), static_cast<std::size_t>(next.start - line.start));
      const std::u32string rest = visible.substr(static_cast<std::size_t>(next.start));
      more += rest.substr(0, std::min(rest.find(U' '), rest.size()));
      EXPECT_GT(Drawn(TextMetrics::Encode(more), c.size), c.width - 1.5f);
    }
  }
}

// A tap lands on the letter drawn under it: letters before it are as wide as the face draws them.
TEST(GlyphAdvance, ACharacterIsFoundWhereItIsDrawn) {
  const std::u32string text = U"iiiiMMMMiiii";
  const float size = 20;
  const TextLayout layout = TextMetrics::Layout(text, TextSettings{size, 1, false, 0});
  const Rect rect{0, 0, 400, size};
  const float i = GlyphAdvances::At(U'i', false, size), m = GlyphAdvances::At(U'M', false, size);
  struct Case {
    float x;
    int character;
  };
  const Case cases[] = {
      {0.5f * i, 0},
      {3.5f * i, 3},
      {4 * i + 0.5f * m, 4},
      {4 * i + 3.9f * m, 7},
      {4 * i + 4 * m + 0.5f * i, 8},
      {8 * i + 4 * m + 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(TextMetrics::CharacterAt(layout, rect, TextAnchor::LowerLeft, Vector2{c.x, size / 2}), c.character);
  }
}

class GlyphAdvanceLabel : public uitest::UITest {};

// A label's preferred width follows its face: bold when it is set bold.
TEST_F(GlyphAdvanceLabel, ABoldLabelPrefersTheBoldFacesWidth) {
  Text* label = UIBuilder::CreateText("Label", root, "Community");
  label->SetFontSize(20);
  const float regular = label->preferredWidth();
  EXPECT_NEAR(regular, ModelWidth("Community", 20), 1e-3f);
  label->SetFontStyle(FontStyle::Bold);
  EXPECT_NEAR(label->preferredWidth(), ModelWidth("Community", 20, true), 1e-3f);
  EXPECT_GT(label->preferredWidth(), regular);
}

// A line is drawn as wide as it is set; only one that is set far wider than the widgets laid it out
// (a size tag the model does not follow) is narrowed into its box.
TEST_F(GlyphAdvanceLabel, OnlyALineWiderThanItsBoxIsNarrowed) {
  Text* plain =
      UIBuilder::CreateText("Plain", root, "Members of the Community", RectPlacement::At({0, 200}, {600, 40}), 24);
  Text* sized = UIBuilder::CreateText("Sized", root, "<size=48>Members</size> of the Community",
                                      RectPlacement::At({0, -200}, {600, 60}), 24);
  std::string error;
  auto renderer = FrameRenderer::CreateOffscreen(1080, 1920, &error);
  if (!renderer) GTEST_SKIP() << error;
  Canvas::ForceUpdateCanvases();
  renderer->Draw(engine);
  if (!renderer->textError().empty()) GTEST_SKIP() << renderer->textError();
  int seen = 0;
  for (const DrawnTextLine& line : renderer->stats().lines) {
    const DrawItem& item = renderer->drawList().items[line.item];
    if (item.source == &plain->gameObject()) {
      ++seen;
      EXPECT_EQ(line.drawn, line.natural);
      EXPECT_NEAR(line.natural, item.bounds.width, 2.0f);
    } else if (item.source == &sized->gameObject()) {
      ++seen;
      EXPECT_GT(line.natural, item.bounds.width + 20);
      EXPECT_NEAR(line.drawn, item.bounds.width, 0.5f);
    }
  }
  EXPECT_EQ(seen, 2);
}

}  // namespace glyph_advance_test
