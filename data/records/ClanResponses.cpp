/*
 * Enters the clan and recruitment family in the wire table, each C++ type with the name it goes by
 * there. Records come first, then the enumerations, then the list types that the replies use as
 * fields.
 */
#include "data/records/ClanResponses.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterClanWireTypes() {
  // These five are entered as shared pointers, the form in which the replies and their lists hold
  // them. The replies from ClanResponse on are entered as values.
  RegisterWireType<std::shared_ptr<ClanData>>("KDR.DataModels.BaseModels.ClanData");
  RegisterWireType<std::shared_ptr<ClanRecruitment>>("KDR.DataModels.BaseModels.ClanRecruitment");
  RegisterWireType<std::shared_ptr<ClanRecruitCondition>>("KDR.DataModels.BaseModels.ClanRecruitCondition");
  RegisterWireType<std::shared_ptr<RequestJoinClanData>>("KDR.DataModels.BaseModels.RequestJoinClanData");
  RegisterWireType<std::shared_ptr<ClanSearchDataBrief>>("KDR.DataModels.BaseModels.ClanSearchDataBrief");
  RegisterWireType<ClanResponse>("ClanResponse");
  RegisterWireType<InitClanDataResponse>("InitClanDataResponse");
  // Leaving and kicking have replies with the same fields, but they are different types and so
  // have an entry each.
  RegisterWireType<LeaveClanResponse>("LeaveClanResponse");
  RegisterWireType<KickClanMemberResponse>("KickClanMemberResponse");
  RegisterWireType<GetClanRecruitmentDataResponse>("GetClanRecruitmentDataResponse");
  RegisterWireType<EditClanRecruitmentDataResponse>("EditClanRecruitmentDataResponse");
  RegisterWireType<GetJoinClanDatasResponse>("GetJoinClanDatasResponse");
  RegisterWireType<AcceptJoinClanDataResponse>("AcceptJoinClanDataResponse");
  RegisterWireType<RejectJoinClanDataResponse>("RejectJoinClanDataResponse");
  RegisterWireType<ClanSearchDataBriefResponse>("ClanSearchDataBriefResponse");
  RegisterWireType<CancelApplyClanDataResponse>("CancelApplyClanDataResponse");

  // Enumerations used as record fields have their own entries, apart from the records that hold
  // them.
  RegisterWireType<ClanResponseType>("ClanResponseType");
  RegisterWireType<ClanRecruitType>("KDR.DataModels.BaseModels.ClanRecruitType");
  RegisterWireType<ClanRecruitElement>("KDR.DataModels.BaseModels.ClanRecruitElement");
  RegisterWireType<ClanRecruitActionType>("ClanRecruitActionType");
  RegisterWireType<ClanSearchType>("ClanSearchType");

  RegisterWireType<platform::List<std::shared_ptr<ClanMember>>>("List<KDR.DataModels.BaseModels.ClanMember>");
  RegisterWireType<platform::List<std::shared_ptr<ClanRecruitCondition>>>(
      "List<KDR.DataModels.BaseModels.ClanRecruitCondition>");
  // The alias stands for a list of shared pointers; the name gives the element type without the
  // pointer.
  RegisterWireType<RequestJoinClanDataList>("List<KDR.DataModels.BaseModels.RequestJoinClanData>");
  RegisterWireType<ClanSearchDataBriefList>("List<KDR.DataModels.BaseModels.ClanSearchDataBrief>");
  RegisterWireType<platform::List<platform::Str>>("List<System.String>");
}

}  // namespace KDR::DataModels::BaseModels
