#pragma once
// Sizing a text before a label shows it, behind one interface so that lists can size their rows
// without a label and tests can measure with fixed numbers. The running context's measurer is
// `Service<ITextMeasurer>`; without one, callers measure with the text model of the widgets.
#include <cstdint>
#include <string_view>

namespace platform {

struct TextMeasureStyle {
  float fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  bool bold = false;
};

struct TextMeasure {
  float width = 0;   // of the widest line
  float height = 0;  // lines x line height
  int32_t lineCount = 0;
};

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Lays `content` out in a box `maxWidth` wide (0 or less: unbounded) and unbounded in height.
  virtual TextMeasure Measure(std::string_view content, const TextMeasureStyle& style, float maxWidth) const = 0;
};

// The widgets' own text model (TextGenerator).
class GeneratorTextMeasurer : public ITextMeasurer {
 public:
  TextMeasure Measure(std::string_view content, const TextMeasureStyle& style, float maxWidth) const override;
};

// Fixed numbers: every UTF-16 unit advances `advance`, a line is `lineHeight` high, lines break
// greedily at the last blank that keeps them within the width (a longer word is broken between
// units), '\n' breaks a line. Tags are not read: callers strip them first.
class FixedAdvanceTextMeasurer : public ITextMeasurer {
 public:
  float advance = 10;
  float lineHeight = 20;

  FixedAdvanceTextMeasurer() = default;
  FixedAdvanceTextMeasurer(float advancePerUnit, float heightPerLine)
      : advance(advancePerUnit), lineHeight(heightPerLine) {}
  TextMeasure Measure(std::string_view content, const TextMeasureStyle& style, float maxWidth) const override;
};

}  // namespace platform
