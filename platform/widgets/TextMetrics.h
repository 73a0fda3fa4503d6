#pragma once
// The text model of the headless UI. Every character (code point) advances as far as the packaged
// face draws it at a line height of fontSize (GlyphAdvances.h; bold where the label or a <b> tag makes
// it bold, kerning aside), a line is fontSize × lineSpacing high, '\n' breaks a line, and with wrapping on a line breaks at the
// last space that keeps it within the width (trailing spaces of a broken line are dropped; a word
// longer than the width is broken between characters). A width of 0 or less means unbounded.
// A font size of 0 or less measures every line as empty. Rich-text tags take no room.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/widgets/WidgetTypes.h"

namespace platform {

enum class HorizontalWrapMode : std::int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : std::int32_t { Truncate = 0, Overflow = 1 };

struct TextLine {
  int start = 0;   // first character, in the visible text
  int length = 0;  // characters, trailing spaces of a broken line excluded
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<float> advances;  // of each visible character
  float lineHeight = 0;
  float width = 0;   // of the widest line
  float height = 0;  // lines × lineHeight
};

struct RichTextStyle;

struct TextSettings {
  float fontSize = 14;
  float lineSpacing = 1;
  bool wrap = true;
  float width = 0;  // the wrap width; 0 or less = unbounded
  bool bold = false;
  // The style tags of the text (ParsedRichText::styles): a "b" one sets its reach bold. Not owned.
  const std::vector<RichTextStyle>* styles = nullptr;
};

// A link tag of a rich text and the visible characters it covers.
struct RichTextLink {
  std::string id;
  int firstCharacterIndex = 0;
  int length = 0;
  std::string text;
  const std::string& GetLinkID() const { return id; }
  const std::string& GetLinkText() const { return text; }
};

// The reach of a style tag (b, i, color, size) in the visible text, with its value as written.
struct RichTextStyle {
  std::string tag;
  std::string value;
  int start = 0;
  int length = 0;
};

struct ParsedRichText {
  std::u32string visible;
  std::vector<RichTextLink> links;
  // In the order the tags opened, so an inner tag comes after the one around it; a tag left open
  // runs to the end of the text.
  std::vector<RichTextStyle> styles;
};

struct TextMetrics {
  // UTF-8 to code points; a malformed byte becomes U+FFFD.
  static std::u32string Decode(std::string_view utf8);
  static std::string Encode(std::u32string_view text);
  static int CodePointCount(std::string_view utf8) { return static_cast<int>(Decode(utf8).size()); }

  static TextLayout Layout(std::u32string_view visible, const TextSettings& settings);

  // Tags: b, i, u, s, color (also "#rrggbb"), size, link, mark, sup, sub, font, material, alpha, align,
  // style, sprite, quad, br (a line break) and noparse (its content is kept literally). Names are not
  // case-sensitive; anything else in angle brackets is text.
  static ParsedRichText ParseRichText(std::string_view markup);
  static std::string StripTags(std::string_view markup) { return Encode(ParseRichText(markup).visible); }

  // The visible character under `local` (a point in the label's own space) laid out in `rect` with
  // `alignment`; -1 when none.
  static int CharacterAt(const TextLayout& layout, Rect rect, TextAnchor alignment, Vector2 local);
};

// Measures texts with explicit settings, as code that sizes panels before a label shows the text.
struct TextGenerationSettings {
  float fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  bool bold = false;
  float scaleFactor = 1;
  Vector2 generationExtents;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool updateBounds = false;
  bool generateOutOfBounds = true;
  Vector2 pivot{0.5f, 0.5f};
};

class TextGenerator {
 public:
  // Width without wrapping; height wrapped at the extents' width when wrapping is on.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);
  // Lays the text out and keeps the result (lineCount, layout).
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  int lineCount() const { return static_cast<int>(layout_.lines.size()); }
  const TextLayout& layout() const { return layout_; }

 private:
  static TextLayout LayOut(std::string_view text, const TextGenerationSettings& s, bool wrap);
  TextLayout layout_;
};

}  // namespace platform
