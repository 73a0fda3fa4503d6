#pragma once
// A circle or an axis-aligned rectangle that a walking path must keep clear of; a finder grows
// every obstacle by its agent's radius.
#include <cstdint>

#include "platform/engine/Vector.h"

namespace Pathfinding {

enum class ObstacleType : int32_t { Circle = 0, Rect = 1 };

struct Obstacle {
  ObstacleType type = ObstacleType::Circle;
  platform::Vector2 center;
  float radius = 0;               // circles
  platform::Vector2 halfExtents;  // rectangles

  platform::Vector2 Min() const { return center - halfExtents; }
  platform::Vector2 Max() const { return center + halfExtents; }

  static Obstacle Circle(platform::Vector2 center, float radius) { return {ObstacleType::Circle, center, radius, {}}; }
  static Obstacle Rect(platform::Vector2 center, platform::Vector2 halfExtents) {
    return {ObstacleType::Rect, center, 0, halfExtents};
  }
};

}  // namespace Pathfinding
