#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace text_test {

using namespace platform;

using uitest::ModelWidth;

// Font size 20: each line 20 high, each character as wide as the face draws it (a digit 10.9).
TEST(TextMetricsTest, LinesWidthsAndWrapping) {
  struct Case {
    const char* text;
    float width;  // 0 = unbounded
    std::vector<std::string> lines;
    float widest;
  };
  const float all = ModelWidth("hello world", 20);
  const Case cases[] = {
      {"hello world", 0, {"hello world"}, all},
      {"hello world", 60, {"hello", "world"}, ModelWidth("world", 20)},
      {"hello world", all, {"hello world"}, all},
      {"0123456789", 33, {"012", "345", "678", "9"}, ModelWidth("012", 20)},
      {"a\n\nb", 0, {"a", "", "b"}, ModelWidth("b", 20)},
      {"one two  three", 75, {"one two", "three"}, ModelWidth("one two", 20)},
      {"trailing  ", 0, {"trailing"}, ModelWidth("trailing", 20)},
      {"", 0, {}, 0},
      {"h\xC3\xA9llo", 0, {"h\xC3\xA9llo"}, ModelWidth("h\xC3\xA9llo", 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto visible = TextMetrics::Decode(c.text);
    TextLayout l = TextMetrics::Layout(visible, TextSettings{20, 1, true, c.width});
    ASSERT_EQ(l.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(TextMetrics::Encode(visible.substr(static_cast<std::size_t>(l.lines[i].start),
                                                   static_cast<std::size_t>(l.lines[i].length))),
                c.lines[i]);
    EXPECT_FLOAT_EQ(l.width, c.widest);
    EXPECT_FLOAT_EQ(l.height, 20.0f * static_cast<float>(c.lines.size()));
  }
  // A hidden label (font size 0) measures nothing.
  TextLayout zero = TextMetrics::Layout(U"abc", TextSettings{0, 1, true, 10});
  EXPECT_EQ(zero.width, 0);
  EXPECT_EQ(zero.height, 0);
  // Malformed UTF-8 counts one replacement character per bad byte.
  EXPECT_EQ(TextMetrics::Decode("a\xFF\xC3"), std::u32string(U"a\uFFFD\uFFFD"));
}

TEST(TextMetricsTest, RichTextTagsAreRemovedAndLinksFound) {
  struct Case {
    const char* markup;
    const char* visible;
  };
  const Case cases[] = {
      {"<b>Hi</b> <color=#ff0000>there</color>", "Hi there"},
      {"<#00ff00>x</color><size=30>y</size>", "xy"},
      {"a < b and <unknown>tag</unknown>", "a < b and <unknown>tag</unknown>"},
      {"<noparse><b>bold</b></noparse>", "<b>bold</b>"},
      {"line<br>break", "line\nbreak"},
      {"<B>caps</B><I>it</I>", "capsit"},
      {"<color=\"red\">unclosed", "unclosed"},
      {"<>empty<", "<>empty<"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextMetrics::StripTags(c.markup), c.visible) << c.markup;

  ParsedRichText p = TextMetrics::ParseRichText(
      "Read <link=\"privacy\">Privacy</link> and <LINK=terms>Terms <b>of</b> use</link><link='open'>x");
  EXPECT_EQ(TextMetrics::Encode(p.visible), "Read Privacy and Terms of usex");
  ASSERT_EQ(p.links.size(), 3u);
  EXPECT_EQ(p.links[0].GetLinkID(), "privacy");
  EXPECT_EQ(p.links[0].firstCharacterIndex, 5);
  EXPECT_EQ(p.links[0].length, 7);
  EXPECT_EQ(p.links[1].GetLinkID(), "terms");
  EXPECT_EQ(p.links[1].GetLinkText(), "Terms of use");
  EXPECT_EQ(p.links[2].GetLinkID(), "open");  // runs to the end
  EXPECT_EQ(p.links[2].length, 1);
}

// The style tags a renderer draws with: each one's reach in the visible text, outer ones first, a
// close matching the innermost open tag of its name, and one left open running to the end.
TEST(TextMetricsTest, RichTextStylesKeepTheirReach) {
  struct Case {
    const char* markup;
    std::vector<RichTextStyle> styles;
  };
  const Case cases[] = {
      {"plain", {}},
      {"<b>Hi</b> <color=#ff0000>there</color>", {{"b", "", 0, 2}, {"color", "#ff0000", 3, 5}}},
      {"<color=red>a<color=#00ff00>b</color>c</color>", {{"color", "red", 0, 3}, {"color", "#00ff00", 1, 1}}},
      {"<size=40>big <i>and</b> slanted", {{"size", "40", 0, 15}, {"i", "", 4, 11}}},
      {"<#FFDE00>x</color><B>y</B>", {{"color", "#FFDE00", 0, 1}, {"b", "", 1, 1}}},
      {"<noparse><b>no</b></noparse>", {}},
      {"</b>stray", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const ParsedRichText p = TextMetrics::ParseRichText(c.markup);
    ASSERT_EQ(p.styles.size(), c.styles.size());
    for (std::size_t i = 0; i < c.styles.size(); ++i) {
      EXPECT_EQ(p.styles[i].tag, c.styles[i].tag) << i;
      EXPECT_EQ(p.styles[i].value, c.styles[i].value) << i;
      EXPECT_EQ(p.styles[i].start, c.styles[i].start) << i;
      EXPECT_EQ(p.styles[i].length, c.styles[i].length) << i;
    }
  }
}

TEST(TextMetricsTest, GeneratorMeasuresWithExplicitSettings) {
  TextGenerator gen;
  TextGenerationSettings s;
  s.fontSize = 20;
  s.generationExtents = {60, 0};
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth("hello world", s), ModelWidth("hello world", 20));
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight("hello world", s), 40);
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight("<b>hello</b> world", s), 40);
  // A <b> tag is measured in the bold face; the label's style sets the whole text bold.
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth("<b>hello</b> world", s),
                  ModelWidth("hello", 20, true) + ModelWidth(" world", 20));
  s.bold = true;
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth("hello world", s), ModelWidth("hello world", 20, true));
  s.bold = false;
  // Without rich text the tags are text, and take room.
  s.richText = false;
  EXPECT_GT(gen.GetPreferredHeight("<b>hello</b> world", s), 40);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight("hello world", s), 20);
  s.lineSpacing = 1.5f;
  ASSERT_TRUE(gen.Populate("a\nb", s));
  EXPECT_EQ(gen.lineCount(), 2);
  EXPECT_FLOAT_EQ(gen.layout().height, 60);
}

class TextWidgetTest : public uitest::UITest {};

TEST_F(TextWidgetTest, LabelsMeasureAtTheirWidth) {
  Text* t = UIBuilder::CreateText("t", root, "hello world", RectPlacement::At({}, {60, 20}), 20);
  EXPECT_FLOAT_EQ(t->preferredWidth(), ModelWidth("hello world", 20));
  EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
  EXPECT_EQ(t->lineCount(), 2);
  t->rectTransform()->SetSizeDelta({200, 20});
  EXPECT_FLOAT_EQ(t->preferredHeight(), 20);
  t->SetFontSize(-5);
  EXPECT_EQ(t->fontSize(), 0);
  EXPECT_EQ(t->preferredWidth(), 0);
  t->SetFontSize(20);
  t->SetText("<i>x</i>");
  EXPECT_EQ(t->text(), "<i>x</i>");
  EXPECT_EQ(t->GetParsedText(), "x");
  t->SetSupportRichText(false);
  EXPECT_EQ(t->GetParsedText(), "<i>x</i>");
  // The settings a label hands out measure as the label does.
  TextGenerator gen;
  t->SetSupportRichText(true);
  t->SetText("hello world");
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight(t->text(), t->GetGenerationSettings({60, 0})), 40);
}

TEST_F(TextWidgetTest, RichTextFindsTheLinkUnderAPoint) {
  // A 400 x 100 label at the screen centre: x 340..740, y 910..1010; lines 20 high.
  RichText* r =
      UIBuilder::CreateRichText("r", root, "<link=\"privacy\">Privacy</link> and <link=\"terms\">Terms</link>",
                                RectPlacement::At({}, {400, 100}), 20);
  EXPECT_EQ(r->GetParsedText(), "Privacy and Terms");
  EXPECT_EQ(r->linkCount(), 2);
  // A point a unit past the text `before` (its trailing blanks too) from the label's left edge.
  const auto after = [](const char* before) {
    return 340 + ModelWidth(std::string(before) + "x", 20) - ModelWidth("x", 20) + 1;
  };
  EXPECT_EQ(r->FindIntersectingLink({after(""), 1000}), 0);
  EXPECT_EQ(r->FindIntersectingLink({after("Privacy and "), 1000}), 1);
  EXPECT_EQ(r->FindIntersectingLink({after("Privacy an"), 1000}), -1);  // "and"
  EXPECT_EQ(r->FindIntersectingLink({after(""), 950}), -1);             // below the text
  EXPECT_EQ(r->FindIntersectingLink({335, 1000}), -1);                  // left of it
  EXPECT_EQ(r->FindIntersectingCharacter({after("Privacy and"), 1000}), 11);
  // Past the end of the line.
  EXPECT_EQ(r->FindIntersectingCharacter({after("Privacy and Terms"), 1000}), -1);

  // Centred text moves with its alignment; the single line is centred at y 960: 950..970.
  r->SetAlignment(TextAnchor::MiddleCenter);
  const float left = 340 + (400 - ModelWidth("Privacy and Terms", 20)) / 2;
  EXPECT_EQ(r->FindIntersectingLink({left + 1, 960}), 0);
  EXPECT_EQ(r->FindIntersectingLink({left - 1, 960}), -1);
  EXPECT_EQ(r->FindIntersectingLink({345, 1000}), -1);
}

}  // namespace text_test
