#pragma once
// A blessing tower's networked object (buildings, clans/), as its area reports it.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"
#include "platform/records/Nullable.h"

class IBlessingTower {
 public:
  virtual ~IBlessingTower() = default;
  virtual std::string buildingId() const = 0;  // its user name
  // Null when its equipment list has not arrived.
  virtual const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>* equipments() const = 0;
};
