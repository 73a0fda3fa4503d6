#pragma once
// Text labels. The measures follow the model of TextMetrics.h; preferred height wraps at the label's
// current width when wrapping is on.
//
// Text is the plain label; RichText keeps its markup as given and answers the visible text, its link
// tags and the link under a screen point.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/TextMetrics.h"

namespace platform {

enum class FontStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class TextGraphic : public Graphic, public ContentLayoutElement {
 public:
  const std::string& text() const { return text_; }
  // Copies `s`; an unchanged text changes nothing.
  void SetText(std::string_view s);
  float fontSize() const { return fontSize_; }
  // Negative sizes become 0 (a hidden label); a value that is not a number is ignored.
  void SetFontSize(float size);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    ++revision_;
    SetLayoutDirty();
  }
  // Bold, or bold and italic: set in the bold face, which is wider.
  bool bold() const;
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);

  // Counts the changes to what the label measures (its text, size, spacing, wrapping, style), so that
  // a follower refits only when it changed.
  uint64_t revision() const { return revision_; }
  // The text as shown: tags removed when rich text is on.
  std::string GetParsedText() const { return TextMetrics::Encode(Visible()); }
  // The layout at the label's current width.
  TextLayout CurrentLayout() const;
  int lineCount() const { return static_cast<int>(CurrentLayout().lines.size()); }
  // The model's settings of this label, wrapping at `width` when `wrap`.
  TextSettings Settings(bool wrap, float width) const;
  // Settings that measure like this label, with `extents` as the wrap box.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

  float preferredWidth() const override;
  float preferredHeight() const override;
  // The shown text with its links and style tags (none when rich text is off), kept until the text
  // or its settings change.
  const ParsedRichText& Parsed() const;

 protected:
  explicit TextGraphic(bool richText) : richText_(richText) {}
  const std::u32string& Visible() const;

 private:
  void Changed();

  std::string text_;
  float fontSize_ = 14;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  FontStyle fontStyle_ = FontStyle::Normal;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool richText_;
  uint64_t revision_ = 0;
  mutable bool parsedValid_ = false;
  mutable ParsedRichText parsed_;
};

class Text : public TextGraphic {
 public:
  Text() : TextGraphic(true) {}
};

class RichText : public TextGraphic {
 public:
  RichText() : TextGraphic(true) {}
  // The link tags in order of their first character.
  const std::vector<RichTextLink>& linkInfo() const { return Parsed().links; }
  int linkCount() const { return static_cast<int>(linkInfo().size()); }
  // The index of the link whose characters lie under `screenPoint`, or -1.
  int FindIntersectingLink(Vector2 screenPoint) const;
  // The visible character under `screenPoint`, or -1.
  int FindIntersectingCharacter(Vector2 screenPoint) const;
};

}  // namespace platform
