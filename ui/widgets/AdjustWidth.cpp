/*
 * Gives the target the width that CanvasWidth works out from the screen size and the canvas scale,
 * and keeps its height.
 */
#include "ui/widgets/AdjustWidth.h"

#include <cmath>

#include "platform/widgets/Canvas.h"

#include "platform/widgets/Screen.h"

using platform::Screen;

float AdjustWidth::CanvasWidth(float s) {
  // Written as a negation so that NaN gives 0 too, like zero, negative and infinite scales.
  if (!(s > 0) || !std::isfinite(s)) return 0;
  Screen::Orientation o = Screen::orientation();
  if (Screen::IsPortrait(o)) return static_cast<float>(Screen::width()) / s;
  if (Screen::IsLandscape(o)) return static_cast<float>(Screen::height()) / s;
  return 0;
}

void AdjustWidth::Adjust(platform::Canvas* canvas) {
  if (!canvas || !targetElement) return;
  platform::Vector2 size = targetElement->sizeDelta();
  size.x = CanvasWidth(canvas->scaleFactor());
  targetElement->SetSizeDelta(size);
}
