/*
 * Measures a text without a label in two ways: by running the widgets' text generator, or by
 * counting fixed advances. The fixed way decodes the text, splits it at '\n', then wraps each
 * piece greedily while it keeps the widest line and the number of lines.
 */
#include "platform/widgets/TextMeasurer.h"

#include <algorithm>
#include <vector>

#include "platform/widgets/TextMetrics.h"

namespace platform {

TextMeasure GeneratorTextMeasurer::Measure(std::string_view content, const TextMeasureStyle& style,
                                           float maxWidth) const {
  TextGenerationSettings settings;
  settings.fontSize = style.fontSize;
  settings.lineSpacing = style.lineSpacing;
  settings.richText = style.richText;
  settings.bold = style.bold;
  // A width that is not above 0 means unbounded, so it becomes 0 here and wrapping is switched off
  // below.
  settings.generationExtents = Vector2{maxWidth > 0 ? maxWidth : 0, 0};
  settings.horizontalOverflow = maxWidth > 0 ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  TextGenerator generator;
  generator.Populate(content, settings);
  const TextLayout& layout = generator.layout();
  return TextMeasure{layout.width, layout.height, static_cast<int32_t>(layout.lines.size())};
}

namespace {

// UTF-16 units of each code point, so surrogate pairs count twice as the text widgets count them.
std::vector<int> FixedMeasurerUnits(std::u32string_view text) {
  std::vector<int> units;
  units.reserve(text.size());
  for (char32_t c : text) units.push_back(c > 0xFFFF ? 2 : 1);
  return units;
}

}  // namespace

TextMeasure FixedAdvanceTextMeasurer::Measure(std::string_view content, const TextMeasureStyle& style,
                                              float maxWidth) const {
  (void)style;
  const std::u32string text = TextMetrics::Decode(content);
  const std::vector<int> units = FixedMeasurerUnits(text);
  const bool wrap = maxWidth > 0;
  TextMeasure out;
  float widest = 0;
  int32_t lines = 0;
  const std::size_t n = text.size();
  std::size_t lineStart = 0;
  // The bound includes n so that a final '\n' opens one more empty line: "a\n" counts two.
  while (lineStart <= n) {
    // One hard line: [lineStart, hardEnd).
    std::size_t hardEnd = lineStart;
    while (hardEnd < n && text[hardEnd] != U'\n') ++hardEnd;
    std::size_t pos = lineStart;
    // Runs at least once, which gives an empty hard line its place in the count.
    do {
      float width = 0;
      std::size_t end = pos, lastBlank = std::u32string::npos;
      while (end < hardEnd) {
        const float next = width + static_cast<float>(units[end]) * advance;
        // The small margin absorbs rounding in the sum. The first character is accepted whatever
        // its width, or pos would never move on.
        if (wrap && next > maxWidth + 1e-4f && end > pos) break;
        if (text[end] == U' ') lastBlank = end;
        width = next;
        ++end;
      }
      std::size_t breakAt = end;
      // With advance 10 and width 50, "aaa bbb" overflows at the second b and breaks at the blank:
      // "aaa", then "bbb". A blank at pos itself does not count, as the line before it would be
      // empty.
      if (end < hardEnd && lastBlank != std::u32string::npos && lastBlank > pos) breakAt = lastBlank;
      // Trailing blanks of a broken line take no room.
      std::size_t visibleEnd = breakAt;
      if (breakAt < hardEnd)
        while (visibleEnd > pos && text[visibleEnd - 1] == U' ') --visibleEnd;
      float lineWidth = 0;
      for (std::size_t i = pos; i < visibleEnd; ++i) lineWidth += static_cast<float>(units[i]) * advance;
      widest = std::max(widest, lineWidth);
      ++lines;
      pos = breakAt;
      while (pos < hardEnd && text[pos] == U' ' && breakAt < hardEnd) ++pos;
    } while (pos < hardEnd);
    if (hardEnd >= n) break;
    lineStart = hardEnd + 1;
  }
  out.width = widest;
  // The loop counts one line even for empty content, which is reported as none.
  out.lineCount = content.empty() ? 0 : lines;
  out.height = static_cast<float>(out.lineCount) * lineHeight;
  return out;
}

}  // namespace platform
