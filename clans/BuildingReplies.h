#pragma once
// How the client clan manager shows the clan's building replies: refusals as notices (a repair on
// cooldown with the time left), accepted replies as the clan's diamonds, the cached parts and the
// building window's redraw; the protection replies close the window or show their notice; a clan
// update drops the window's building from the cache and closes the window.
#include <string>

#include "data/ports/RecordsForward.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"

class IBuildingWindow;

namespace BuildingReplies {

using BuildingResponse = KDR::DataModels::BaseModels::BuildingResponse;
using GetBuildingEquipmentResponse = KDR::DataModels::BaseModels::GetBuildingEquipmentResponse;
using ClanData = KDR::DataModels::BaseModels::ClanData;

inline constexpr int32_t kRepairCooldownDialog = 1458;
inline constexpr int32_t kProtectionFailedDialog = 442;

// The building window registered with the UI manager; null without one.
IBuildingWindow* FindBuildingWindow();

// `clanData`: the local clan's record, whose diamonds follow the reply; `window`: the building
// window (FindBuildingWindow); either may be null.
void HandleBuildingResponse(const BuildingResponse& response, ClanData* clanData, IBuildingWindow* window);
void HandleGetClanBuildingEquipments(const GetBuildingEquipmentResponse& response, IBuildingWindow* window);
void HandleProtectClan(bool success, IBuildingWindow* window);
// A clan reply of kind Update.
void HandleClanUpdate(IBuildingWindow* window);

// A blessing bought: the HUD folds its building and NPC buttons away and the effect plays at the
// local character.
void PlayBlessingReceived();

// Dialog 1458, a blank and the minutes and seconds left.
std::string RepairCooldownText(const std::string& dialog, int32_t seconds);

}  // namespace BuildingReplies
