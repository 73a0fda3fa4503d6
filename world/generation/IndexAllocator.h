#pragma once
// Hands out slot numbers themselves.
#include <cstdint>

#include "core/utils/BaseAllocator.h"

class IndexAllocator : public BaseAllocator<int32_t> {
 protected:
  int32_t ProcessAcquired(int index) override { return index; }
  void ProcessRelease(int) override {}
};
