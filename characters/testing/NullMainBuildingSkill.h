#pragma once
// A provider of IMainBuildingSkill that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IMainBuildingSkill.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMainBuildingSkill : public IMainBuildingSkill {
 public:
  void Add(int32_t value) override {}
  void Sub(int32_t value) override {}
};

#pragma GCC diagnostic pop
