/*
 * Hands clan and building replies on to the event bus, one function for each network call. The
 * functions keep no state and look at nothing inside a reply, so failures reach the subscribers
 * just as successes do. The record's type alone decides who hears it, and several calls share a
 * type.
 */
#include "events/ClanEvents.h"

#include "events/EventDispatcher.h"

namespace BM = KDR::DataModels::BaseModels;

namespace PlayerBehaviorRaise {

void RpcAcceptApplyClan(const BM::AcceptJoinClanDataResponse& reply) { EventDispatcher::Raise(reply); }
// This, the repair and the blessing calls raise the same BuildingResponse event, so a subscriber
// hears all three and must tell them apart by the record's contents.
void RpcUpgradeBuildingSuccess(const BM::BuildingResponse& reply) { EventDispatcher::Raise(reply); }
void RpcRepairBuildingCallback(const BM::BuildingResponse& reply) { EventDispatcher::Raise(reply); }
void TargetReceiveBlessingBuffResult(const BM::BuildingResponse& reply) { EventDispatcher::Raise(reply); }
void RpcCancelApplyClan(const BM::CancelApplyClanDataResponse& reply) { EventDispatcher::Raise(reply); }
void TargetClanPetStableResult(const BM::ClanPetStableResponse& reply) { EventDispatcher::Raise(reply); }
void RpcOnClanQuestPointChange(const BM::ClanQuestPointResponse& reply) { EventDispatcher::Raise(reply); }
void RpcClan(const BM::ClanResponse& reply) { EventDispatcher::Raise(reply); }
void RpcGetClanData(const BM::ClanResponse& reply) { EventDispatcher::Raise(reply); }
void RpcCreateBuildingCallback(const BM::CreateBuildingResponse& reply) { EventDispatcher::Raise(reply); }
void RpcGetClanBuildingEquipmentResult(const BM::GetBuildingEquipmentResponse& reply) { EventDispatcher::Raise(reply); }
void RpcGetClanBuildingEquipmentsResult(const BM::GetBuildingEquipmentResponse& reply) {
  EventDispatcher::Raise(reply);
}
// A bare list has no event type of its own, hence the wrapper. The list is not checked: a null one
// is raised as null.
void RpcGetClanMembers(platform::List<std::shared_ptr<BM::CharacterBrief>> members) {
  EventDispatcher::Raise(GetClanMemberResponse{std::move(members)});
}
void RpcGetClanRecruitmentData(const BM::GetClanRecruitmentDataResponse& reply) { EventDispatcher::Raise(reply); }
void RpcGetApplyClans(const BM::GetJoinClanDatasResponse& reply) { EventDispatcher::Raise(reply); }
void RpcInitGetClanData(const BM::InitClanDataResponse& reply) { EventDispatcher::Raise(reply); }
void RpcLeaderKickMember(const BM::KickClanMemberResponse& reply) { EventDispatcher::Raise(reply); }
void RpcLeaveClan(const BM::LeaveClanResponse& reply) { EventDispatcher::Raise(reply); }
void RpcRejectApplyClan(const BM::RejectJoinClanDataResponse& reply) { EventDispatcher::Raise(reply); }

}  // namespace PlayerBehaviorRaise

namespace PlayerMapRaise {
// Both amounts are ignored, so a change from 2 to 3 raises the same empty event as one from 3 to
// 2.
void HookClanPurchasePet(int32_t, int32_t, bool isLocalPlayer) {
  if (!isLocalPlayer) return;
  EventDispatcher::Raise(ClanShopReloadResponse{});
}
}  // namespace PlayerMapRaise
