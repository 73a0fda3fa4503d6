#pragma once
// The player object's clan building calls: the server's handling of the part upgrade, repair,
// destroy, village protection and its end, the blessing tower's buff and the part lists; and the
// client's bodies of their replies, which hand the records to the client clan manager
// (IClientClanManager).
//
// Every command takes its sender from the connection and checks on the hub: the sender's clan, its
// role (CanUpgrade for parts, CanDestroy for destroy and repair, CanSetProtect for protection),
// that the clan owns the building, the building's state and the clan's funds. A refusal changes
// nothing and answers with the reply the client expects, carrying the reason; an accepted change is
// answered once it is stored.
#include <cstdint>
#include <memory>

#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace BuildingCommands {

using Str = platform::Str;
using BuildingResponse = KDR::DataModels::BaseModels::BuildingResponse;
using GetBuildingEquipmentResponse = KDR::DataModels::BaseModels::GetBuildingEquipmentResponse;
using ClanResponse = KDR::DataModels::BaseModels::ClanResponse;

// Hours of protection a purchase gives.
inline constexpr double kProtectionHours = 24;

// Takes the cost's magnitude from the clan's own currency; false (nothing taken) when the clan
// cannot pay it or the currency is none of the clan's.
bool ChargeClan(KDR::DataModels::BaseModels::ClanData& clan, const KDR::DataModels::BaseModels::CurrencyData& cost);

// ---- server: the command bodies
void CmdUpgradeBuildingEquipment(PlayerBehavior& player, Str buildingId, Str partId, int32_t apiToken);
void CmdRepairBuilding(PlayerBehavior& player, Str buildingId, int32_t apiToken);
void CmdDestroyBuilding(PlayerBehavior& player, Str buildingId, int32_t apiToken);
void CmdProtectClan(PlayerBehavior& player, int32_t apiToken);
void CmdEndProtectClan(PlayerBehavior& player, int32_t apiToken);
void CmdReceiveBlessingBuff(PlayerBehavior& player, Str buildingId, int32_t apiToken);
void CmdGetClanBuildingEquipment(PlayerBehavior& player, int32_t apiToken, Str buildingId);
void CmdGetClanBuildingEquipments(PlayerBehavior& player, int32_t apiToken);

// ---- client: the reply bodies
void ReceiveUpgradeBuilding(PlayerBehavior& player, platform::RemoteClient* target, BuildingResponse response);
void ReceiveRepairBuilding(PlayerBehavior& player, platform::RemoteClient* target, BuildingResponse response);
void ReceiveBlessingBuff(PlayerBehavior& player, platform::RemoteClient* target, BuildingResponse response);
void ReceiveBuildingEquipment(PlayerBehavior& player, platform::RemoteClient* target,
                              GetBuildingEquipmentResponse response);
void ReceiveProtectClan(PlayerBehavior& player, platform::RemoteClient* target, bool success);
void ReceiveEndProtectClan(PlayerBehavior& player, platform::RemoteClient* target, bool success);
void ReceiveClanData(PlayerBehavior& player, platform::RemoteClient* target, std::shared_ptr<ClanResponse> response);

// Serves the calls above, once per process (ServeFeatureCalls; the folder's tests call it too).
void ServeBuildingCalls();

}  // namespace BuildingCommands
