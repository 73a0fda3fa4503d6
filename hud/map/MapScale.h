#pragma once
// The world map picture's scale and pan speed: one unit is one world cell, and at zoom 1 the land
// without its sea, less 10 cells at each side, spans 860 units of the window.
#include <cstdint>
#include <optional>

#include "platform/engine/Vector.h"

struct MapScale {
  static constexpr float kMapWidth = 860.0f;
  static constexpr int32_t kBorderCells = 10;

  // 860 / (2R - 20) for the land's radius without sea R; none for R of 10 or less, where the
  // picture would have no width (or a negative one) to scale to.
  static std::optional<float> InitScale(int32_t radiusWithoutSea);
  // The drag speed at zoom v: (v - 1), divided by 0.95 above 0, clamped to [0, 0.5].
  static float GetZoomValue(float zoom);

  struct DragArea {
    platform::Vector2 min, max;
  };
  // The pan clamp for a viewport (W, H), the picture's unscaled size (w, h) and its scale s.
  static DragArea GetDragArea(platform::Vector2 viewport, platform::Vector2 picture, float scale);
};
