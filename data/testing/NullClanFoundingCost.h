#pragma once
// A provider of IClanFoundingCost that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IClanFoundingCost.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClanFoundingCost : public IClanFoundingCost {
 public:
  int32_t CreateClanCost() const override { return {}; }
};

#pragma GCC diagnostic pop
