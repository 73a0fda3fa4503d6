#pragma once
// A position of the bag grid: row and cell; -1 in either marks none.
#include <cstdint>

class TweenSlotTarget {
 public:
  static constexpr int32_t FULL_SLOT = -1;
  int32_t inventoryIndex = FULL_SLOT;
  int32_t slotIndex = FULL_SLOT;

  TweenSlotTarget() = default;
  TweenSlotTarget(int32_t row, int32_t slot) : inventoryIndex(row), slotIndex(slot) {}
  bool IsFullSlot() const { return inventoryIndex == FULL_SLOT || slotIndex == FULL_SLOT; }
};
