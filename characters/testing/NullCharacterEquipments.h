#pragma once
// A provider of ICharacterEquipments that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterEquipments.h"
#include "characters/testing/NullCharacterItems.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterEquipments : public NullItemsOf<ICharacterEquipments> {
 public:
  std::vector<EquipmentPtr> GetEquippedItems() const override { return {}; }
  EquipmentPtr GetEquipped(KDR::DataModels::BaseModels::EquipmentType type) const override { return {}; }
  EquipmentPtr SkinHorseValid() const override { return nullptr; }
  std::vector<EquipmentPtr> CollectionsValidEmote() const override { return {}; }
  std::vector<EquipmentPtr> CollectionsValid() const override { return {}; }
  std::vector<EquipmentPtr> CollectionsValidPet() const override { return {}; }
};

#pragma GCC diagnostic pop
