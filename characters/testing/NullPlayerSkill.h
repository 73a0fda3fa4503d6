#pragma once
// A provider of IPlayerSkill that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IPlayerSkill.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPlayerSkill : public IPlayerSkill {
 public:
  void OnUpdateStats() override {}
};

#pragma GCC diagnostic pop
