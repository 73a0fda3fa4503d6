#pragma once
// How far each character advances in the packaged face (DejaVu Sans, regular and bold), built in so
// that the headless text model measures what the renderer draws on every machine, with no font file.
// Widths are in font units; a line of the face is kLineUnits high, so a character of a text whose
// lines are `fontSize` high advances units × fontSize / kLineUnits.
#include <cstdint>

namespace platform {

struct GlyphAdvances {
  static constexpr int kUnitsPerEm = 2048;
  // Ascender to descender: the renderer sets a text so that this is its line's height.
  static constexpr int kLineUnits = 2384;

  // The advance of `c`, of the bold face when `bold`. A character the table does not hold takes a
  // full em where it is a wide (East Asian or pictographic) one, else the face's average letter.
  static int Of(char32_t c, bool bold);
  // Its advance in a text whose lines are `fontSize` high.
  static float At(char32_t c, bool bold, float fontSize) {
    return static_cast<float>(Of(c, bold)) * fontSize / static_cast<float>(kLineUnits);
  }
  // The face's em in a text whose lines are `fontSize` high.
  static float EmAt(float fontSize) {
    return fontSize * static_cast<float>(kUnitsPerEm) / static_cast<float>(kLineUnits);
  }
};

}  // namespace platform
