#pragma once
// A provider of ICraftWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICraftWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCraftWindow : public ICraftWindow {
 public:
  void OnRemoveEquipment(const EquipmentPtr& equipment) override {}
  void TryReload(const EquipmentPtr& equipment) override { (void)equipment; }
  void UpdateItem(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnSetEquipment(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnSetIngredient(const EquipmentPtr& equipment) override { (void)equipment; }
  void CraftSuccess(const std::string& equipmentId, const std::vector<std::string>& ingredientCraftSuccess,
                    const std::vector<std::string>& ingredientCraftFail) override {
    (void)equipmentId, (void)ingredientCraftSuccess, (void)ingredientCraftFail;
  }
  void CraftFail() override {}
};

#pragma GCC diagnostic pop
