#pragma once
// The worn equipment of a player object (`CharacterEquipments`, items/), found beside the player
// object on its scene object, as the stat refresh reads it. A player object without one wears
// nothing.
#include <memory>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "data/model/ModelEnums.h"

class ICharacterEquipments : public virtual ICharacterItems {
 public:
  ~ICharacterEquipments() override = default;
  ItemContainerKind ContainerKind() const final { return ItemContainerKind::Equipment; }

  // Every worn item, in the container's order (its dictionary order).
  virtual std::vector<EquipmentPtr> GetEquippedItems() const = 0;
  std::vector<EquipmentPtr> GetEquipments() const override { return GetEquippedItems(); }
  // The item worn in that slot; null for none.
  virtual EquipmentPtr GetEquipped(KDR::DataModels::BaseModels::EquipmentType type) const = 0;
  // The horse skin whose set is complete; null for none.
  virtual EquipmentPtr SkinHorseValid() const = 0;
  // The collections whose sets are complete: emotes, the general ones and the pets.
  virtual std::vector<EquipmentPtr> CollectionsValidEmote() const = 0;
  virtual std::vector<EquipmentPtr> CollectionsValid() const = 0;
  virtual std::vector<EquipmentPtr> CollectionsValidPet() const = 0;
};
