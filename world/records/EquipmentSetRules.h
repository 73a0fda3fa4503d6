#pragma once
// Whether a saved equipment set can be put on again: all its items are still owned and the
// character does not already wear exactly that set.
#include <memory>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"

namespace EquipmentSetRules {

using EquipmentList = std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;

// The list holds an item with the entry's id and type, of a type that belongs in sets; false for a
// missing list or entry.
bool ContainsEquipment(const EquipmentList* list, const KDR::DataModels::BaseModels::EquipmentInSet* entry);

// False without an entry list or without the worn items, or when an entry is missing, has no id or
// is owned nowhere. Otherwise true when an entry must come from the inventory or the collection, or
// when the number of worn set-type items differs from the set's size.
bool CanReapply(const KDR::DataModels::BaseModels::EquipmentSetData& set, const EquipmentList* equipped,
                const EquipmentList* inventory, const EquipmentList* collection);

}  // namespace EquipmentSetRules
