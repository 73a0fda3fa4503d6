#pragma once
// Small value types shared by the widgets: anchors of text and children, padding, axes.
#include <cstdint>

#include "platform/engine/Vector.h"

namespace platform {

enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Component `axis` (0 = x, 1 = y) of a vector, and a copy with it replaced.
inline float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline Vector2 WithAxis(Vector2 v, int axis, float value) {
  if (axis == 0)
    v.x = value;
  else
    v.y = value;
  return v;
}
inline Vector2 Scale2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace platform
