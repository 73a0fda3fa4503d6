#pragma once
// Hands out listed positions, going round the list again once every position has a slot.
#include <vector>

#include "core/utils/BaseAllocator.h"
#include "platform/engine/Vector.h"

class PositionAllocator : public BaseAllocator<platform::Vector2> {
 public:
  std::vector<platform::Vector2> positions;

  PositionAllocator() = default;
  explicit PositionAllocator(std::vector<platform::Vector2> positions_) : positions(std::move(positions_)) {}

 protected:
  // (0, 0) for an empty list.
  platform::Vector2 ProcessAcquired(int index) override {
    if (positions.empty()) return {};
    return positions[static_cast<std::size_t>(index) % positions.size()];
  }
  void ProcessRelease(int) override {}
};
