#pragma once
// The quest, progress and unlock events. The quest replies' records (data/records/QuestWireRecords.h)
// are events themselves and are raised as they arrived; the types below are the catalogue's own.
#include <cstdint>
#include <functional>

#include "data/records/QuestWireRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

// The changed quests of one category (the reply's record, wrapped).
struct EventDataUpdateMultiQuestCallback {
  KDR::DataModels::BaseModels::UpdateMultiQuestData data;

  GAME_RECORD(EventDataUpdateMultiQuestCallback, void, GAME_FIELD(data))
};

// A gated feature was unlocked. Nothing raises it yet; the unlock flow works from the progress.
struct FeatureUnlockedEvent {
  platform::Str FeatureId = nullptr;

  GAME_RECORD(FeatureUnlockedEvent, void, GAME_FIELD(FeatureId))
};

// The local player's progress score changed (also raised when the value stays the same).
struct ProgressChangedEvent {
  int32_t NewValue = 0;
  int32_t OldValue = 0;

  GAME_RECORD(ProgressChangedEvent, void, GAME_FIELD(NewValue), GAME_FIELD(OldValue))
};

namespace PlayerBehaviorRaise {

void RpcAbandonQuestError(const KDR::DataModels::BaseModels::AbandonQuestErrorResponse& reply);
void RpcClaimQuest(const KDR::DataModels::BaseModels::ClaimQuestResponse& reply);
void RpcSimpleQuestData(const KDR::DataModels::BaseModels::UpdateMultiQuestData& reply);
void RpcFinishBeginnerStep1(const KDR::DataModels::BaseModels::FinishBeginnerStep1Response& reply);
void RpcGetQuest(const KDR::DataModels::BaseModels::GetQuestEvent& reply);
void RpcNewCyclicQuestPoint(const KDR::DataModels::BaseModels::NewCyclicQuestPointReponse& reply);
void RpcUpdateLoginPoint(const KDR::DataModels::BaseModels::OnLoginPointChange& reply);
void RpcUpdateQuestScore(const KDR::DataModels::BaseModels::OnQuestScoreChange& reply);
void RpcGetClanDailyQuestsResult(const KDR::DataModels::BaseModels::OtherClanDailyQuestDatas& reply);
void RpcRerollOtherQuest(const KDR::DataModels::BaseModels::RerollOtherQuestResponse& reply);
void RpcRerollQuestError(const KDR::DataModels::BaseModels::RerollQuestErrorResponse& reply);
void RpcRerollQuest(const KDR::DataModels::BaseModels::RerollQuestResponse& reply);

}  // namespace PlayerBehaviorRaise

namespace PlayerMapRaise {
// The change hook of the synchronised progress value; only the local player's map raises. After
// the event, a change that differs is reported through `reportToAnalytics` (old, new).
void OnProgressChanged(int32_t oldValue, int32_t newValue, bool isLocalPlayer,
                       const std::function<void(int32_t, int32_t)>& reportToAnalytics);
}  // namespace PlayerMapRaise
