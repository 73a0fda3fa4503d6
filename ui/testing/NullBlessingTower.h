#pragma once
// A provider of IBlessingTower that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IBlessingTower.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBlessingTower : public IBlessingTower {
 public:
  std::string buildingId() const override { return {}; }
  const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>* equipments() const override {
    return {};
  }
};

#pragma GCC diagnostic pop
