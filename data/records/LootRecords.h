#pragma once
// The other character of a loot or reward history entry, and the wire table entries of the reward,
// VIP, loot and market order family (whose other records live in CharacterRecords.h and
// OrderData.h).
#include <memory>

#include "data/records/CharacterRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// Names the other character of a history entry and carries its look.
struct CharacterHistoryContext {
  platform::Str characterName = nullptr;
  platform::List<std::shared_ptr<EquipmentVisual>> equipments = nullptr;

  GAME_RECORD(CharacterHistoryContext, void, GAME_FIELD(characterName), GAME_FIELD(equipments))
};

// Daily and VIP rewards, VIP bonuses, history contexts, market orders and their pages, with their
// enumerations and the lists of equipment and currencies the calls carry. Idempotent.
void RegisterRewardAndOrderWireTypes();

}  // namespace KDR::DataModels::BaseModels
