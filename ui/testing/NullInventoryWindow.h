#pragma once
// A provider of IInventoryWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IInventoryWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullInventoryWindow : public IInventoryWindow {
 public:
  void OnCharacterSet() override {}
  void SetDragDropEnabled(bool enabled) override {}
  void ReloadSlot() override {}
  void LoadData(const std::vector<EquipmentPtr>& items, int32_t finalSlot) override { (void)items, (void)finalSlot; }
  void Reload() override {}
  void UpdateItem(const EquipmentPtr& equipment) override { (void)equipment; }
  void UITweenAddEquipment(const EquipmentPtr& equipment) override { (void)equipment; }
  void RunAnimationLoot(const EquipmentPtr& equipment) override { (void)equipment; }
  void CopyDataToAnimatonLayer() override {}
  void SpawnIngredientUI(const EquipmentPtr& equipment) override { (void)equipment; }
};

#pragma GCC diagnostic pop
