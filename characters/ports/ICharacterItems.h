#pragma once
// What the five item containers of a player object (`CharacterInventory`, `CharacterEquipments`,
// `CharacterIngredient`, `CharacterCollection`, `CharacterTitleEquipment`, items/) share: the items
// they hold, found by id, taken out or replaced. Each is a component beside the player object and
// says which of the five it is; a player object may lack any of them.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/records/Equipment.h"

// The container an item of each state belongs in.
enum class ItemContainerKind : int32_t { Inventory = 0, Equipment = 1, Ingredient = 2, Collection = 3, Title = 4 };

class ICharacterItems {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~ICharacterItems() = default;

  virtual ItemContainerKind ContainerKind() const = 0;
  // Every item, in the container's order.
  virtual std::vector<EquipmentPtr> GetEquipments() const { return {}; }
  // How many items it holds (the measure of a full bag).
  virtual int32_t ItemCount() const { return static_cast<int32_t>(GetEquipments().size()); }
  // The item with that id; null for none.
  virtual EquipmentPtr FindEquipment(std::string_view id) const {
    for (const EquipmentPtr& e : GetEquipments())
      if (e && std::string_view(e->id.str()) == id) return e;
    return nullptr;
  }
  // Server: takes the item with that id out; false when it holds none.
  virtual bool RemoveEquipment(std::string_view id) {
    (void)id;
    return false;
  }
  // Server: puts the item in, after the others (the inventory takes the kill loot whatever its
  // capacity, so nothing vanishes).
  virtual void AddEquipment(EquipmentPtr equipment) { (void)equipment; }
  // Replaces the stored copy of the item with the same id; false when it holds none.
  virtual bool ResetEquipment(EquipmentPtr equipment) {
    (void)equipment;
    return false;
  }
};
