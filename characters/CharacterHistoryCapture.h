#pragma once
// The snapshot of a live player character that goes with a loot history entry: who was looted, or
// who looted. The record itself, and the snapshot of a stored character, live in data/records.
#include <memory>

#include "data/records/LootRecords.h"

class PlayerBehavior;

struct CharacterHistoryCapture {
  // The character's name and a copy of what its look wears (an empty list without a look); null
  // for a missing character or one that is not of type Player (a clan building, the caravan).
  static std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext> Capture(const PlayerBehavior* character);
};
