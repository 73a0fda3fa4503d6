#pragma once
// The item window (`ItemView`). The UI manager finds and opens it by this interface; the local
// player's containers tell it of an item that changed or left, whether it is open or not.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

class IItemWindow {
 public:
  virtual ~IItemWindow() = default;
  // The item left the player: the window closes when it shows that item.
  virtual void OnRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The item changed: the window shows it again when it is the one shown.
  virtual void ReloadIfViewing(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // ---- reached by item cells, bag panels and the bag's drop zone
  // Shows the item and opens the window.
  virtual void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The item the next action works on, without showing it.
  virtual void SetEquipmentId(const std::string& equipmentId) = 0;
  // Uses, equips or takes off that item.
  virtual void UseItem() = 0;
  // Sells one of the player's items, with the window's own checks and confirmations.
  virtual void TrySell(const std::string& equipmentId) = 0;
  // Shows the stored item again.
  virtual void Reload() = 0;
  // Draws the eye to the lock icon (an action refused for a locked item).
  virtual void ShakeLockIcon() = 0;
};
