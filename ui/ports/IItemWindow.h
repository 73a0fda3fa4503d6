#pragma once
// The item window (`ItemView`). The UI manager finds and opens it by this interface; the local
// player's containers tell it of an item that changed or left, whether it is open or not.
#include <memory>

#include "data/ports/RecordsForward.h"

class IItemWindow {
 public:
  virtual ~IItemWindow() = default;
  // The item left the player: the window closes when it shows that item.
  virtual void OnRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
    (void)equipment;
  }
  // The item changed: the window shows it again when it is the one shown.
  virtual void ReloadIfViewing(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
    (void)equipment;
  }
};
