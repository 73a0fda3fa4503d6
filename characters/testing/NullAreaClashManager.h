#pragma once
// A provider of IAreaClashManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IAreaClashManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAreaClashManager : public IAreaClashManager {
 public:
  bool CanAttackAreaClash(const CharacterBehavior& attacker, const CharacterBehavior& target) const override {
    return {};
  }
};

#pragma GCC diagnostic pop
