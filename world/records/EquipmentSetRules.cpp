/*
 * Decides whether a saved set can be put on again by testing its entries against the worn, stored
 * and collected items. One matching test serves all three lists, so a missing inventory or
 * collection counts as one that holds nothing.
 */
#include "world/records/EquipmentSetRules.h"

#include <algorithm>

namespace EquipmentSetRules {

using KDR::DataModels::BaseModels::EquipmentInSet;
using KDR::DataModels::BaseModels::EquipmentSetData;

bool ContainsEquipment(const EquipmentList* list, const EquipmentInSet* entry) {
  if (!list || !entry) return false;
  return std::any_of(list->begin(), list->end(), [entry](const auto& item) {
    return item && item->id == entry->id && item->equipmentType == entry->equipmentType &&
           item->IsEquipmentInEquipmentSet();
  });
}

bool CanReapply(const EquipmentSetData& set, const EquipmentList* equipped, const EquipmentList* inventory,
                const EquipmentList* collection) {
  if (set.equipmentInSets.IsNull() || !equipped) return false;
  bool changed = false;
  for (const auto& entry : set.equipmentInSets) {
    if (!entry || entry->id.IsNullOrEmpty()) return false;
    if (ContainsEquipment(equipped, entry.get())) continue;
    if (!ContainsEquipment(inventory, entry.get()) && !ContainsEquipment(collection, entry.get())) return false;
    changed = true;
  }
  const auto worn = std::count_if(equipped->begin(), equipped->end(),
                                  [](const auto& item) { return item && item->IsEquipmentInEquipmentSet(); });
  // Surplus worn items count as a difference too: with two entries, both worn, and a third
  // set-type item on, 3 is compared with 2 and the answer is true.
  return changed || static_cast<std::size_t>(worn) != set.equipmentInSets.size();
}

}  // namespace EquipmentSetRules
