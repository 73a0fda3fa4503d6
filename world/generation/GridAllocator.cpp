#include "world/generation/GridAllocator.h"

#include "core/utils/Numeric.h"

platform::Vector2Int GridAllocator::IndexToCenter(int index) const {
  return {KDR::Numeric::WrapAdd(startPosition.x, KDR::Numeric::WrapMul(index, cellSize)), startPosition.y};
}

int GridAllocator::PosToIndex(platform::Vector2Int cell) const {
  if (cellSize == 0) return 0;
  // In 64 bits, so neither the difference nor MinValue / -1 can overflow; the result wraps.
  const int64_t offset = int64_t{cell.x} - startPosition.x;
  return KDR::Numeric::Wrap(offset / cellSize);
}
