#pragma once
// One entry of the player's reward history; the list is stored under user + server + "HistoryReward"
// (LocalPrefKeys::HistoryRewards). The notice and the character context are records of the layers
// that send them, so the entry is written once here over them:
//
//   using HistoryReward = BasicHistoryReward<NotifyData, CharacterHistoryContext>;
#include <memory>
#include <utility>

#include "platform/records/Fields.h"

template <class Notify, class CharacterContext>
class BasicHistoryReward {
 public:
  Notify notifyData{};
  platform::Str receiveTime;
  std::shared_ptr<CharacterContext> characterContext;  // a copy of the given context, or null

  BasicHistoryReward() = default;
  BasicHistoryReward(Notify notify, platform::Str time, const CharacterContext* context)
      : notifyData(std::move(notify)),
        receiveTime(std::move(time)),
        characterContext(context ? std::make_shared<CharacterContext>(*context) : nullptr) {}

  GAME_RECORD(BasicHistoryReward, void, GAME_FIELD(notifyData), GAME_FIELD(receiveTime), GAME_FIELD(characterContext))
};
