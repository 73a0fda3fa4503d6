#pragma once
// A provider of IBuildingSyncBehavior that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IBuildingSyncBehavior.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBuildingSyncBehavior : public IBuildingSyncBehavior {
 public:
  void OnUpdateStats(PlayerBehavior* playerBehavior) override {}
  void OnClientInitBody() override {}
};

#pragma GCC diagnostic pop
