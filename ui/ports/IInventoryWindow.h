#pragma once
#include "data/ports/RecordsForward.h"
// The inventory window (`InventoryView`): its part in the per-account options, the tween of an item
// leaving the player's containers and the shift of its anchor reference.
#include <memory>

class IInventoryWindow {
 public:
  virtual ~IInventoryWindow() = default;
  virtual void OnCharacterSet() = 0;
  virtual void SetDragDropEnabled(bool enabled) = 0;
  // The bag's capacity or contents changed: the slots are laid out again.
  virtual void ReloadSlot() {}
};

class IInventoryRemoval {
 public:
  virtual ~IInventoryRemoval() = default;
  virtual void UITweenRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};

class IAnchorShiftWindow {
 public:
  virtual ~IAnchorShiftWindow() = default;
  virtual void ChangePosAnchorRefUI(float offset) = 0;
};
