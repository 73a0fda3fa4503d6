#pragma once
// A provider of IInventoryRemoval that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IInventoryWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullInventoryRemoval : public IInventoryRemoval {
 public:
  void UITweenRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {}
};

#pragma GCC diagnostic pop
