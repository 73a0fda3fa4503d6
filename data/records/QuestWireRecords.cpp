/*
 * Registers the quest family's C++ types under their wire names in one call: first the records,
 * then the enumerations, then the list types. The names are literals written by hand, so renaming
 * a C++ type leaves its wire name as it was.
 */
#include "data/records/QuestWireRecords.h"

#include "data/records/Quest.h"
#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterQuestWireTypes() {
  // Registered as a shared pointer, the form in which the lists and records hold a quest, though
  // the wire name is that of the class alone.
  RegisterWireType<std::shared_ptr<QuestData>>("KDR.DataModels.BaseModels.QuestData");
  RegisterWireType<GetQuestDataResponse>("GetQuestDataResponse");
  RegisterWireType<GetQuestEvent>("GetQuestEvent");
  RegisterWireType<UpdateMultiQuestData>("UpdateMultiQuestData");
  RegisterWireType<GetClanDailyQuestDataResponse>("GetClanDailyQuestDataResponse");
  RegisterWireType<OtherClanDailyQuestDatas>("OtherClanDailyQuestDatas");
  RegisterWireType<NewCyclicQuestPointReponse>("NewCyclicQuestPointReponse");
  RegisterWireType<CompleteQuestRequest>("CompleteQuestRequest");
  RegisterWireType<FinishBeginnerStep1Response>("FinishBeginnerStep1Response");
  RegisterWireType<ClaimQuestResponse>("ClaimQuestResponse");
  RegisterWireType<OnLoginPointChange>("OnLoginPointChange");
  RegisterWireType<OnQuestScoreChange>("OnQuestScoreChange");
  RegisterWireType<RerollQuestResponse>("RerollQuestResponse");
  RegisterWireType<RerollOtherQuestResponse>("RerollOtherQuestResponse");
  RegisterWireType<RerollQuestErrorResponse>("RerollQuestErrorResponse");
  RegisterWireType<AbandonQuestErrorResponse>("AbandonQuestErrorResponse");

  // Enumerations carry the full namespace, while the message records above go by their bare names.
  RegisterWireType<QuestCategory>("KDR.DataModels.BaseModels.QuestCategory");
  RegisterWireType<QuestState>("KDR.DataModels.BaseModels.QuestState");
  RegisterWireType<NpcType>("KDR.DataModels.BaseModels.NpcType");

  // A list is a wire type of its own, apart from its element. Two name forms occur: "List<...>"
  // and, for StatValueList and the QuestCategory list, a trailing "[]". Each entry has to keep its
  // own form.
  RegisterWireType<QuestDataList>("List<KDR.DataModels.BaseModels.QuestData>");
  RegisterWireType<StatValueList>("KDR.DataModels.BaseModels.StatValue[]");
  RegisterWireType<platform::List<GetQuestDataResponse>>("List<GetQuestDataResponse>");
  RegisterWireType<platform::List<GetClanDailyQuestDataResponse>>("List<GetClanDailyQuestDataResponse>");
  RegisterWireType<platform::List<int32_t>>("List<System.Int32>");
  RegisterWireType<platform::List<QuestCategory>>("KDR.DataModels.BaseModels.QuestCategory[]");
}

}  // namespace KDR::DataModels::BaseModels
