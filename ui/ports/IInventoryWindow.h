#pragma once
#include "data/ports/RecordsForward.h"
// The inventory window (`InventoryView`): its part in the per-account options, what the local
// player's containers tell it of their changes, the tween of an item leaving the player's containers
// and the shift of its anchor reference. Every call reaches it whether it is open or not.
#include <cstdint>
#include <memory>
#include <vector>

class IInventoryWindow {
 public:
  virtual ~IInventoryWindow() = default;
  virtual void OnCharacterSet() = 0;
  virtual void SetDragDropEnabled(bool enabled) = 0;
  // The bag's capacity or contents changed: the slots are laid out again.
  virtual void ReloadSlot() = 0;

  // ---- the local player's containers changed
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  // The bag's items in display order, with the slots the player may fill.
  virtual void LoadData(const std::vector<EquipmentPtr>& items, int32_t finalSlot) = 0;
  // The worn items changed: the window shows the bag again.
  virtual void Reload() = 0;
  // One bag item was replaced.
  virtual void UpdateItem(const EquipmentPtr& equipment) = 0;
  // An item arrived from another container, a looted one, a crafted one; a new ingredient.
  virtual void UITweenAddEquipment(const EquipmentPtr& equipment) = 0;
  virtual void RunAnimationLoot(const EquipmentPtr& equipment) = 0;
  virtual void CopyDataToAnimatonLayer() = 0;
  virtual void SpawnIngredientUI(const EquipmentPtr& equipment) = 0;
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
