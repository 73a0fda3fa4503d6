#pragma once
// A provider of IClanBuildingPlacement that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IClanBuildingPlacement.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClanBuildingPlacement : public IClanBuildingPlacement {
 public:
  std::shared_ptr<CharacterData> PlaceClanBuilding(ClanData& clan, int32_t cardId, int32_t x, int32_t y) override {
    return {};
  }
};

#pragma GCC diagnostic pop
