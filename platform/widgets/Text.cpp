/*
 * Holds what a label measures and hands it to TextMetrics. Setters that change the text, size,
 * spacing, wrapping or markup go through Changed, which drops the cached parse; the next reader
 * parses again, and the layout is computed anew on each request. Hit tests run the same way:
 * screen point, local point, character, link.
 */
#include "platform/widgets/Text.h"

#include <cmath>

namespace platform {

void TextGraphic::Changed() {
  // The parse is put off until Parsed is called, so several changes in a row cost one parse.
  parsedValid_ = false;
  ++revision_;
  SetLayoutDirty();
}

void TextGraphic::SetText(std::string_view s) {
  if (s == text_) return;
  text_.assign(s.data(), s.size());
  Changed();
}

void TextGraphic::SetFontSize(float size) {
  if (std::isnan(size)) return;
  size = size < 0 ? 0 : size;
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void TextGraphic::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}

void TextGraphic::SetHorizontalOverflow(HorizontalWrapMode m) {
  if (m == horizontalOverflow_) return;
  horizontalOverflow_ = m;
  Changed();
}

void TextGraphic::SetSupportRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}

const ParsedRichText& TextGraphic::Parsed() const {
  if (!parsedValid_) {
    if (richText_) {
      parsed_ = TextMetrics::ParseRichText(text_);
    } else {
      // Without rich text the tags stay visible as typed; links and styles must be emptied, since
      // an earlier parse may have left some.
      parsed_.visible = TextMetrics::Decode(text_);
      parsed_.links.clear();
      parsed_.styles.clear();
    }
    parsedValid_ = true;
  }
  return parsed_;
}

const std::u32string& TextGraphic::Visible() const { return Parsed().visible; }

TextGenerationSettings TextGraphic::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.bold = bold();
  s.generationExtents = extents;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.textAnchor = alignment_;
  if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
  return s;
}

bool TextGraphic::bold() const { return fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic; }

TextSettings TextGraphic::Settings(bool wrap, float width) const {
  TextSettings s;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.wrap = wrap;
  s.width = width;
  s.bold = bold();
  // Points into the label's own cache, so settings kept past a change of text would see the styles
  // of a later parse.
  s.styles = &Parsed().styles;
  return s;
}

TextLayout TextGraphic::CurrentLayout() const {
  RectTransform* rt = rectTransform();
  // A label with no rectangle passes width 0, which Layout treats as no wrapping.
  return TextMetrics::Layout(Visible(),
                             Settings(horizontalOverflow_ == HorizontalWrapMode::Wrap, rt ? rt->size().x : 0));
}

// Laid out without wrapping, so the answer does not depend on the width the label has now; the
// height below does.
float TextGraphic::preferredWidth() const { return TextMetrics::Layout(Visible(), Settings(false, 0)).width; }

float TextGraphic::preferredHeight() const { return CurrentLayout().height; }

int RichText::FindIntersectingCharacter(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  Vector2 local;
  if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local)) return -1;
  return TextMetrics::CharacterAt(CurrentLayout(), rt->rect(), alignment(), local);
}

int RichText::FindIntersectingLink(Vector2 screenPoint) const {
  int ch = FindIntersectingCharacter(screenPoint);
  // Tested before the links, since -1 means no character lies there.
  if (ch < 0) return -1;
  const auto& links = linkInfo();
  // The innermost of nested links: the one that starts last.
  for (std::size_t i = links.size(); i-- > 0;)
    if (ch >= links[i].firstCharacterIndex && ch < links[i].firstCharacterIndex + links[i].length)
      return static_cast<int>(i);
  return -1;
}

}  // namespace platform
