#pragma once
// An axis-aligned rectangle of grid cells, held as centre and size with its corners cached. The
// corners use truncating division, so an odd size has one more cell above the centre than below.
#include "platform/engine/Vector.h"

struct RectShape {
  platform::Vector2Int Center;
  platform::Vector2Int Size;
  platform::Vector2Int MinPos_Cache;
  platform::Vector2Int MaxPos_Cache;

  RectShape() = default;
  RectShape(platform::Vector2Int center, platform::Vector2Int size);

  platform::Vector2Int MinPos() const;  // Center - Size / 2
  platform::Vector2Int MaxPos() const;  // Center + Size - Size / 2

  // Half-open: MinPos <= p < MinPos + Size; nothing when a size component is 0.
  bool Contains(int32_t x, int32_t y) const;
  bool Contains(platform::Vector2Int cell) const { return Contains(cell.x, cell.y); }
  bool Contains_Cache(int32_t x, int32_t y) const;
  bool Contains_Cache(platform::Vector2Int cell) const { return Contains_Cache(cell.x, cell.y); }
  // The far edge included: MinPos <= p <= MinPos + Size.
  bool Contains_IncludeBorder(int32_t x, int32_t y) const;
  bool Contains_IncludeBorder(platform::Vector2Int cell) const { return Contains_IncludeBorder(cell.x, cell.y); }
  bool Contains_IncludeBorder_Cache(int32_t x, int32_t y) const;
  bool Contains_IncludeBorder_Cache(platform::Vector2Int cell) const {
    return Contains_IncludeBorder_Cache(cell.x, cell.y);
  }

  // The half-open ranges overlap on both axes; a size component of 0 or less overlaps nothing.
  bool IsOverlapRect(const RectShape& other) const;
  // Per axis: 0 where the ranges overlap, else the number of cells between them.
  platform::Vector2Int BorderDistance(const RectShape& other) const;
};
