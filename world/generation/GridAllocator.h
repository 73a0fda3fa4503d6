#pragma once
// Hands out the cells of a row: slot i is the cell `cellSize` x i to the right of `startPosition`.
#include <cstdint>

#include "core/utils/BaseAllocator.h"
#include "platform/engine/Vector.h"

class GridAllocator : public BaseAllocator<platform::Vector2Int> {
 public:
  int32_t cellSize = 0;
  platform::Vector2Int startPosition;

  GridAllocator() = default;
  GridAllocator(int32_t cellSize_, platform::Vector2Int startPosition_)
      : cellSize(cellSize_), startPosition(startPosition_) {}

  platform::Vector2Int IndexToCenter(int index) const;
  // (cell.x - startPosition.x) / cellSize, truncating; y is ignored; 0 for a cell size of 0.
  int PosToIndex(platform::Vector2Int cell) const;
  void ReleaseAtPosition(platform::Vector2Int cell) { Release(PosToIndex(cell)); }

 protected:
  platform::Vector2Int ProcessAcquired(int index) override { return IndexToCenter(index); }
  void ProcessRelease(int) override {}
};
