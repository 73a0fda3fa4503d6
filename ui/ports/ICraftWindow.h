#pragma once
// The craft window (`CraftView`): follows an item leaving the player's containers.
#include <memory>

namespace KDR::DataModels::BaseModels {
struct Equipment;
}

class ICraftWindow {
 public:
  virtual ~ICraftWindow() = default;
  virtual void OnRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};
