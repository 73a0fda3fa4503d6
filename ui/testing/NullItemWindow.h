#pragma once
// A provider of IItemWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IItemWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullItemWindow : public IItemWindow {
 public:
  void OnRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void ReloadIfViewing(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override { (void)equipment; }
  void SetEquipmentId(const std::string& equipmentId) override { (void)equipmentId; }
  void UseItem() override {}
  void TrySell(const std::string& equipmentId) override { (void)equipmentId; }
  void Reload() override {}
  void ShakeLockIcon() override {}
};

#pragma GCC diagnostic pop
