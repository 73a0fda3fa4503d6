#pragma once
// A provider of IBuildingBodyHook that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IBuildingBodyHook.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBuildingBodyHook : public IBuildingBodyHook {
 public:
  void OnBuildingBodyLoaded(CharacterBody& body) override {}
};

#pragma GCC diagnostic pop
