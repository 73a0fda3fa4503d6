#pragma once
// A provider of ICharacterVisual that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/ICharacterVisual.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterVisual : public ICharacterVisual {
 public:
  bool HasEquipment(KDR::DataModels::BaseModels::EquipmentType equipmentType) const override { return {}; }
  bool IsEquipmentHidden(KDR::DataModels::BaseModels::EquipmentType equipmentType) const override { return {}; }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>> EquipmentVisuals() const override {
    return {};
  }
  void ServerLookSourcesChanged() override {}
};

#pragma GCC diagnostic pop
