#pragma once
// What a client announces after the server gave or took something, and the kinds that travel with
// it. NotifyData is nine 32-bit numbers inline (36 bytes), with no presence flag.
//
// Sender is the UI manager's notice sender kind; it sits here, below the UI, so the wire record can
// carry it (the UI manager names it as UIManager::Sender).
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/CharacterKinds.h"
#include "platform/records/Fields.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(Sender, int32_t, None = 0, RewardedAd = 1, NPCQuest = 2, NPCArtifact = 3, Market = 4, EventBoss1 = 5,
          System = 6, AutoMerge = 7)

GAME_ENUM(NotifyType, int32_t, None = 0, Notify = 1, Confirm = 2, ToastView = 3, ArenaToastView = 4, QuestCompleted = 5,
          AddItem = 6, SoldItem = 7, AddCurrency = 8, VikingComming = 9, AddTitle = 10, MiddleNotify = 11)

GAME_ENUM(HistoryLogActionType, int32_t, None = 0, Add = 1, Lost = 2)

struct NotifyData {
  ::KDR::DataModels::BaseModels::Sender Sender = ::KDR::DataModels::BaseModels::Sender::None;
  BoxSourceType Source = BoxSourceType::None;
  ::KDR::DataModels::BaseModels::RareType RareType = ::KDR::DataModels::BaseModels::RareType::Common;
  ::KDR::DataModels::BaseModels::CurrencyID CurrencyID = static_cast<::KDR::DataModels::BaseModels::CurrencyID>(0);
  ::KDR::DataModels::BaseModels::NotifyType NotifyType = ::KDR::DataModels::BaseModels::NotifyType::None;
  StatType NotifyStateType = StatType::Health;
  int32_t IntParam = 0;
  int32_t BoxSourceId = 0;
  HistoryLogActionType ActionType = HistoryLogActionType::None;

  GAME_RECORD(NotifyData, void, GAME_FIELD(Sender), GAME_FIELD(Source), GAME_FIELD(RareType), GAME_FIELD(CurrencyID),
              GAME_FIELD(NotifyType), GAME_FIELD(NotifyStateType), GAME_FIELD(IntParam), GAME_FIELD(BoxSourceId),
              GAME_FIELD(ActionType))
};

// NotifyData and its four enumerations into the wire table. Idempotent.
void RegisterNoticeWireTypes();

}  // namespace KDR::DataModels::BaseModels
