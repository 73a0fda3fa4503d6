#pragma once
#include "data/ports/RecordsForward.h"
// The craft window (`CraftView`): follows an item leaving the player's containers.
#include <memory>

class ICraftWindow {
 public:
  virtual ~ICraftWindow() = default;
  virtual void OnRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};
