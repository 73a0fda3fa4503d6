#pragma once
// A provider of ICharacterObjects that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICharacterObjects.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterObjects : public ICharacterObjects {
 public:
  bool OnWorldTap(platform::Vector2 screenPoint, bool blockOtherPlayerClick, bool blockBuildingClick) override {
    return {};
  }
  void DestroyAllCharacterObjects() override {}
};

#pragma GCC diagnostic pop
