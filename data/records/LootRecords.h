#pragma once
// The other character of a loot or reward history entry, and the wire table entries of the reward,
// VIP, loot and market order family (whose other records live in CharacterRecords.h and
// OrderData.h).
#include <memory>

#include "data/records/CharacterRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// Names the other character of a history entry and carries its look. The snapshot of a live player
// object is taken in characters/ (CharacterHistoryCapture), which this layer cannot see.
struct CharacterHistoryContext {
  using Visuals = platform::List<std::shared_ptr<EquipmentVisual>>;

  platform::Str characterName = nullptr;
  Visuals equipments = nullptr;

  GAME_RECORD(CharacterHistoryContext, void, GAME_FIELD(characterName), GAME_FIELD(equipments))

  // The stored character's name and the look its brief shows; null for no record.
  static std::shared_ptr<CharacterHistoryContext> CaptureStored(const CharacterData* character);
  // A context of its own: later changes to either side leave the other as it was.
  std::shared_ptr<CharacterHistoryContext> Copy() const;
  // Fresh visuals for the present entries of `source`; a null source gives an empty list.
  static Visuals CopyEquipments(const Visuals& source);
};

// Daily and VIP rewards, VIP bonuses, history contexts, market orders and their pages, with their
// enumerations and the lists of equipment and currencies the calls carry. Idempotent.
void RegisterRewardAndOrderWireTypes();

}  // namespace KDR::DataModels::BaseModels
