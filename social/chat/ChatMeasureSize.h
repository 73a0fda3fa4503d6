#pragma once
// How wide and how many lines a chat text needs in a row template's text style, so a list can
// size its rows before it shows them. Measured by the context's text measurer (ITextMeasurer), or
// by the widgets' text model without one.
#include <cstdint>
#include <string_view>

#include "platform/engine/Vector.h"

namespace platform {
class ITextMeasurer;
class Text;
}  // namespace platform

class ChatMeasureSize {
 public:
  // Width capped at maxWidth and height, both rounded up to whole units.
  static platform::Vector2 GetSize(const platform::Text* textTemplate, std::string_view content, float maxWidth);
  static int32_t GetLineCount(const platform::Text* textTemplate, std::string_view content, float maxWidth);

 private:
  static const platform::ITextMeasurer& Measurer();
};
