#pragma once
// One entry of the player's reward history as the device keeps it: the notice, when it came
// ("dd-MM-yyyy | HH:mm:ss", local time) and the other character it names, when there is one.
#include <memory>

#include "data/records/LootRecords.h"
#include "data/records/NoticeRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct HistoryReward {
  NotifyData notifyData;
  platform::Str receiveTime = nullptr;
  std::shared_ptr<CharacterHistoryContext> characterContext;

  GAME_RECORD(HistoryReward, void, GAME_FIELD(notifyData), GAME_FIELD(receiveTime), GAME_FIELD(characterContext))
};

}  // namespace KDR::DataModels::BaseModels
