#pragma once
// A provider of IWidthAdjuster that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IWidthAdjuster.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullWidthAdjuster : public IWidthAdjuster {
 public:
  void Init(platform::Canvas* mainCanvas) override {}
  void Adjust(platform::Canvas* mainCanvas) override {}
};

#pragma GCC diagnostic pop
