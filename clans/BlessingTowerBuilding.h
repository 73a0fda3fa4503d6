#pragma once
// The blessing tower as the UI finds it on a building's object when the player walks into its
// area: the building's id (its user name). Its parts arrive in the building equipment cache when
// the server answers the request the UI then sends: the object carries no list of its own.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/ports/IBlessingTower.h"

class PlayerBehavior;

class BlessingTowerBuilding : public platform::Component, public IBlessingTower {
 public:
  platform::Ref<PlayerBehavior> building;

  std::string buildingId() const override;
  const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>* equipments() const override {
    return nullptr;
  }
};
