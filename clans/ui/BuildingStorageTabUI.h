#pragma once
// The clan storage tab's grids: how many slots of each grid the storage's cached parts open.
#include <cstdint>
#include <string>

#include "characters/ports/ICharacterItems.h"

class BuildingStorageTabUI {
 public:
  // The slot stat of the grid (InventorySlot, IngredientSlot) over the storage's cached parts, as
  // whole slots in 0..56; none while no parts are cached.
  static int32_t UsableSlots(const std::string& buildingId, ItemContainerKind grid);
};
