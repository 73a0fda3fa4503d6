#pragma once
// A provider of IBuildingSyncRoyalty that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IBuildingSyncRoyalty.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBuildingSyncRoyalty : public IBuildingSyncRoyalty {
 public:
  int32_t GetRoyalty() const override { return {}; }
  void SetRoyalty(int32_t value) override {}
};

#pragma GCC diagnostic pop
