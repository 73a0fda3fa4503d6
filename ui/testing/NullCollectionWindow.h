#pragma once
// A provider of ICollectionWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICollectionWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCollectionWindow : public ICollectionWindow {
 public:
  void Reload() override {}
  void SwitchTab(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnEquipmentChange(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnAddEquipmentToWalletCallback(const EquipmentPtr& equipment) override { (void)equipment; }
};

#pragma GCC diagnostic pop
