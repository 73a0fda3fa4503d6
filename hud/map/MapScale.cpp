/*
 * Holds the arithmetic of the map picture, each result worked out from the arguments and the
 * constants alone.
 */
#include "hud/map/MapScale.h"

#include <algorithm>

std::optional<float> MapScale::InitScale(int32_t radiusWithoutSea) {
  if (radiusWithoutSea <= kBorderCells) return std::nullopt;
  // A radius of 225 gives a span of 450 - 20 = 430 and so a scale of 2.
  const float span = 2.0f * static_cast<float>(radiusWithoutSea) - 2.0f * static_cast<float>(kBorderCells);
  return kMapWidth / span;
}

// Zoom 1.19 gives 0.19 / 0.95 = 0.2. Zoom 1 or less gives 0, and from about 1.475 the result stays
// at 0.5.
float MapScale::GetZoomValue(float zoom) {
  float a = zoom - 1.0f;
  if (a > 0) a /= 0.95f;
  return std::clamp(a, 0.0f, 0.5f);
}

MapScale::DragArea MapScale::GetDragArea(platform::Vector2 viewport, platform::Vector2 picture, float scale) {
  // The extra margin grows with the scale: 0 at scale 1 and 50 at scale 2, where an 860 wide
  // picture in an 860 wide viewport pans from -480 to 480.
  const float g = (scale - 1.0f) * 50.0f;
  DragArea area;
  area.min = {(viewport.x - scale * picture.x) / 2 - g, (viewport.y - scale * picture.y) / 2 - g};
  area.max = {(scale * picture.x - viewport.x) / 2 + g, (scale * picture.y - viewport.y) / 2 + g};
  return area;
}
