#pragma once
// The clan and building events. The clan replies' records (data/records/ClanResponses.h,
// ClanBuildingRecords.h) are events themselves and are raised as they arrived, whatever their
// code: each subscriber judges the code. The types below are the catalogue's own.
#include <cstdint>
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

// The clan's members (the reply's list, wrapped).
struct GetClanMemberResponse {
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>> characterBriefs = nullptr;

  GAME_RECORD(GetClanMemberResponse, void, GAME_FIELD(characterBriefs))
};

// The clan's pet purchases changed: the clan shop must reload.
struct ClanShopReloadResponse {
  GAME_RECORD(ClanShopReloadResponse, void)
};

namespace PlayerBehaviorRaise {

void RpcAcceptApplyClan(const KDR::DataModels::BaseModels::AcceptJoinClanDataResponse& reply);
void RpcUpgradeBuildingSuccess(const KDR::DataModels::BaseModels::BuildingResponse& reply);
void RpcRepairBuildingCallback(const KDR::DataModels::BaseModels::BuildingResponse& reply);
void TargetReceiveBlessingBuffResult(const KDR::DataModels::BaseModels::BuildingResponse& reply);
void RpcCancelApplyClan(const KDR::DataModels::BaseModels::CancelApplyClanDataResponse& reply);
void TargetClanPetStableResult(const KDR::DataModels::BaseModels::ClanPetStableResponse& reply);
void RpcOnClanQuestPointChange(const KDR::DataModels::BaseModels::ClanQuestPointResponse& reply);
void RpcClan(const KDR::DataModels::BaseModels::ClanResponse& reply);
void RpcGetClanData(const KDR::DataModels::BaseModels::ClanResponse& reply);
void RpcCreateBuildingCallback(const KDR::DataModels::BaseModels::CreateBuildingResponse& reply);
void RpcGetClanBuildingEquipmentResult(const KDR::DataModels::BaseModels::GetBuildingEquipmentResponse& reply);
void RpcGetClanBuildingEquipmentsResult(const KDR::DataModels::BaseModels::GetBuildingEquipmentResponse& reply);
void RpcGetClanMembers(platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>> members);
void RpcGetClanRecruitmentData(const KDR::DataModels::BaseModels::GetClanRecruitmentDataResponse& reply);
void RpcGetApplyClans(const KDR::DataModels::BaseModels::GetJoinClanDatasResponse& reply);
void RpcInitGetClanData(const KDR::DataModels::BaseModels::InitClanDataResponse& reply);
void RpcLeaderKickMember(const KDR::DataModels::BaseModels::KickClanMemberResponse& reply);
void RpcLeaveClan(const KDR::DataModels::BaseModels::LeaveClanResponse& reply);
void RpcRejectApplyClan(const KDR::DataModels::BaseModels::RejectJoinClanDataResponse& reply);

}  // namespace PlayerBehaviorRaise

namespace PlayerMapRaise {
// The change hook of the synchronised syncClanPurchasePet; only the local player's map raises.
void HookClanPurchasePet(int32_t oldValue, int32_t newValue, bool isLocalPlayer);
}  // namespace PlayerMapRaise
