#pragma once
#include "data/ports/RecordsForward.h"
// The clan building window (`BuildingView`) and its information panel: follows an item leaving the
// player's containers.
#include <memory>

class IBuildingWindow {
 public:
  virtual ~IBuildingWindow() = default;
  virtual void OnPlayerEquipmentRemoved(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};
