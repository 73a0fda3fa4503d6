#pragma once
// The rule by which the player object finds the container of one of its items: the first container
// that holds it in the order inventory, worn equipment, ingredients, collection, titles (an item
// found in two containers resolves to the first).
#include <cstdint>

#include "core/utils/EnumNames.h"

GAME_ENUM(EquipmentContainerKind, int32_t, None = 0, Inventory = 1, Equipments = 2, Ingredient = 3, Collection = 4,
          Title = 5)

class EquipmentContainerRules {
 public:
  static constexpr EquipmentContainerKind Resolve(bool inInventory, bool inEquipments, bool inIngredient,
                                                  bool inCollection, bool inTitle) {
    if (inInventory) return EquipmentContainerKind::Inventory;
    if (inEquipments) return EquipmentContainerKind::Equipments;
    if (inIngredient) return EquipmentContainerKind::Ingredient;
    if (inCollection) return EquipmentContainerKind::Collection;
    if (inTitle) return EquipmentContainerKind::Title;
    return EquipmentContainerKind::None;
  }
};
