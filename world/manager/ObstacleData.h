#pragma once
// The axis-aligned bounds of an arena obstacle, for keeping positions inside it. The padding is
// stored and never widens the bounds.
#include <cstdint>

#include "platform/engine/Vector.h"

class ObstacleData {
 public:
  float sizeX = 0, sizeY = 0, pading = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  int32_t id = 0;

  ObstacleData() = default;
  // The bounds around the centre's x and y (z is not used).
  ObstacleData(float sizeX_, float sizeY_, float pading_, platform::Vector3 center, int32_t id_)
      : sizeX(sizeX_), sizeY(sizeY_), pading(pading_) {
    CalculatorXY(center, id_);
  }

  void CalculatorXY(platform::Vector3 center, int32_t id_) {
    id = id_;
    minX = center.x - sizeX / 2;
    maxX = center.x + sizeX / 2;
    minY = center.y - sizeY / 2;
    maxY = center.y + sizeY / 2;
  }

  // x and y into the bounds; z unchanged.
  platform::Vector3 ClampInSide(platform::Vector3 p) const {
    const auto clamp = [](float v, float low, float high) { return v < low ? low : (v > high ? high : v); };
    return {clamp(p.x, minX, maxX), clamp(p.y, minY, maxY), p.z};
  }
};
