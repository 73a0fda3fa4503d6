/*
 * Passes quest replies and the local player's progress changes on to the EventDispatcher, keeping
 * no state between calls.
 */
#include "events/QuestEvents.h"

#include "events/EventDispatcher.h"

namespace BM = KDR::DataModels::BaseModels;

namespace PlayerBehaviorRaise {

void RpcAbandonQuestError(const BM::AbandonQuestErrorResponse& reply) { EventDispatcher::Raise(reply); }
void RpcClaimQuest(const BM::ClaimQuestResponse& reply) { EventDispatcher::Raise(reply); }
void RpcSimpleQuestData(const BM::UpdateMultiQuestData& reply) {
  // Unlike the other replies, this one is raised inside a wrapper, so listeners must register for
  // EventDataUpdateMultiQuestCallback, not for the record itself.
  EventDispatcher::Raise(EventDataUpdateMultiQuestCallback{reply});
}
void RpcFinishBeginnerStep1(const BM::FinishBeginnerStep1Response& reply) { EventDispatcher::Raise(reply); }
void RpcGetQuest(const BM::GetQuestEvent& reply) { EventDispatcher::Raise(reply); }
void RpcNewCyclicQuestPoint(const BM::NewCyclicQuestPointReponse& reply) { EventDispatcher::Raise(reply); }
void RpcUpdateLoginPoint(const BM::OnLoginPointChange& reply) { EventDispatcher::Raise(reply); }
void RpcUpdateQuestScore(const BM::OnQuestScoreChange& reply) { EventDispatcher::Raise(reply); }
void RpcGetClanDailyQuestsResult(const BM::OtherClanDailyQuestDatas& reply) { EventDispatcher::Raise(reply); }
void RpcRerollOtherQuest(const BM::RerollOtherQuestResponse& reply) { EventDispatcher::Raise(reply); }
void RpcRerollQuestError(const BM::RerollQuestErrorResponse& reply) { EventDispatcher::Raise(reply); }
void RpcRerollQuest(const BM::RerollQuestResponse& reply) { EventDispatcher::Raise(reply); }

}  // namespace PlayerBehaviorRaise

namespace PlayerMapRaise {
void OnProgressChanged(int32_t oldValue, int32_t newValue, bool isLocalPlayer,
                       const std::function<void(int32_t, int32_t)>& reportToAnalytics) {
  if (!isLocalPlayer) return;
  // The event takes the new value first, the reverse of this function's parameters: a change from
  // 40 to 55 gives NewValue 55 and OldValue 40.
  EventDispatcher::Raise(ProgressChangedEvent{newValue, oldValue});
  // A call with 55 and 55 has raised the event but is not reported. The function is tested because
  // calling an empty std::function throws.
  if (oldValue != newValue && reportToAnalytics) reportToAnalytics(oldValue, newValue);
}
}  // namespace PlayerMapRaise
