#pragma once
// The worn equipment of a player object (`CharacterEquipments`, items/), found beside the player
// object on its scene object, as the stat refresh reads it. A player object without one wears
// nothing.
#include <memory>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"

class ICharacterEquipments {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~ICharacterEquipments() = default;

  // Every worn item, in the container's order.
  virtual std::vector<EquipmentPtr> GetEquippedItems() const = 0;
  // The item worn in that slot; null for none.
  virtual EquipmentPtr GetEquipped(KDR::DataModels::BaseModels::EquipmentType type) const = 0;
  // The horse skin whose set is complete; null for none.
  virtual EquipmentPtr SkinHorseValid() const { return nullptr; }
  // The collections whose sets are complete: emotes, the general ones and the pets.
  virtual std::vector<EquipmentPtr> CollectionsValidEmote() const { return {}; }
  virtual std::vector<EquipmentPtr> CollectionsValid() const { return {}; }
  virtual std::vector<EquipmentPtr> CollectionsValidPet() const { return {}; }
};
