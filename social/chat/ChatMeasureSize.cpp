/*
 * Turns a row template into a measure style, hands it with the text to a measurer, and returns
 * either the capped, rounded size or the bare line count of that measurement.
 */
#include "social/chat/ChatMeasureSize.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Service.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMeasurer.h"

namespace {

platform::TextMeasureStyle ChatMeasureStyleOf(const platform::Text* textTemplate) {
  platform::TextMeasureStyle style;
  if (!textTemplate) return style;
  style.fontSize = textTemplate->fontSize();
  style.lineSpacing = textTemplate->lineSpacing();
  style.richText = textTemplate->supportRichText();
  return style;
}

}  // namespace

// The binding is looked up on each call, so a measurer bound later is picked up; the static
// fallback keeps the returned reference valid.
const platform::ITextMeasurer& ChatMeasureSize::Measurer() {
  static const platform::GeneratorTextMeasurer widgetsModel;
  const platform::ITextMeasurer* bound = platform::Service<platform::ITextMeasurer>::Get();
  return bound ? *bound : widgetsModel;
}

platform::Vector2 ChatMeasureSize::GetSize(const platform::Text* textTemplate, std::string_view content,
                                           float maxWidth) {
  const platform::TextMeasure m = Measurer().Measure(content, ChatMeasureStyleOf(textTemplate), maxWidth);
  // A maxWidth of zero or less means no cap: a measured 130.2 gives 120 under maxWidth 120, but
  // 131 under maxWidth 0.
  const float width = maxWidth > 0 ? std::min(m.width, maxWidth) : m.width;
  return platform::Vector2{std::ceil(width), std::ceil(m.height)};
}

int32_t ChatMeasureSize::GetLineCount(const platform::Text* textTemplate, std::string_view content, float maxWidth) {
  return Measurer().Measure(content, ChatMeasureStyleOf(textTemplate), maxWidth).lineCount;
}
