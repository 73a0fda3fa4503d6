#pragma once
// A provider of ICharacterWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICharacterWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterWindow : public ICharacterWindow {
 public:
  void LoadData(const std::vector<EquipmentPtr>& items) override { (void)items; }
  void Tween(const EquipmentPtr& equipment) override { (void)equipment; }
  void CheckEquipemtExist(const EquipmentPtr& equipment) override { (void)equipment; }
};

#pragma GCC diagnostic pop
