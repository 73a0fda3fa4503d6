#pragma once
// A provider of IMerchandiseSkill that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IMerchandiseSkill.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMerchandiseSkill : public IMerchandiseSkill {
 public:
  bool HasReachedDestination() const override { return {}; }
  void OnDead() override {}
  bool IsRunning() const override { return false; }
  void OnDestroyBuilding() override {}
  bool TryStartRun() override { return false; }
};

#pragma GCC diagnostic pop
