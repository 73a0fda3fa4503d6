/*
 * Registers the remote calls of PlayerBehavior and CharacterBehavior under their full signature
 * text, working from two constant tables. Each of the two Register functions puts the typed bodies
 * in first and then lets RegisterAll offer an UnservedCall stub for the rows of its table, so that
 * order decides which calls do real work. A stub checks side, class and payload and then drops the
 * call with a warning. The name lookups search the player table alone and refuse overloaded names.
 * IsServed looks a signature up in the shared RemoteProcedureCalls register and tells a body from
 * a stub by the handler's type.
 */
#include "characters/PlayerCallRegistry.h"

#include <stdexcept>
#include <string>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/RemoteCalls.h"

namespace PlayerCallRegistry {
namespace {

using platform::RemoteCallType;
using platform::RemoteProcedureCalls;

// clang-format off
constexpr PlayerCall kPlayerCalls[] = {
    {PlayerCallKind::Command, "CmdGetAccountInfo", "System.Void PlayerBehavior::CmdGetAccountInfo(System.Int32)"},
    {PlayerCallKind::Command, "CmdUpdateCountry", "System.Void PlayerBehavior::CmdUpdateCountry(System.Int32,System.String,System.String)"},
    {PlayerCallKind::Command, "CmdUpdatePublisher", "System.Void PlayerBehavior::CmdUpdatePublisher(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdCreatePassCode", "System.Void PlayerBehavior::CmdCreatePassCode(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdForgotWalletPassCode", "System.Void PlayerBehavior::CmdForgotWalletPassCode(System.Int32)"},
    {PlayerCallKind::Command, "CmdUpdatePassCode", "System.Void PlayerBehavior::CmdUpdatePassCode(System.Int32,System.String,System.String)"},
    {PlayerCallKind::Command, "CmdRemovePin", "System.Void PlayerBehavior::CmdRemovePin(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdAddEmail", "System.Void PlayerBehavior::CmdAddEmail(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdVerifyAddEmail", "System.Void PlayerBehavior::CmdVerifyAddEmail(System.String,System.String)"},
    {PlayerCallKind::Command, "CmdRemoveEmail", "System.Void PlayerBehavior::CmdRemoveEmail()"},
    {PlayerCallKind::Command, "CmdVerifyRemoveEmail", "System.Void PlayerBehavior::CmdVerifyRemoveEmail(System.String)"},
    {PlayerCallKind::Command, "CmdAddPhone", "System.Void PlayerBehavior::CmdAddPhone(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdVerifyAddPhone", "System.Void PlayerBehavior::CmdVerifyAddPhone(System.String)"},
    {PlayerCallKind::Command, "CmdRemovePhone", "System.Void PlayerBehavior::CmdRemovePhone(System.Int32)"},
    {PlayerCallKind::Command, "CmdVerifyRemovePhone", "System.Void PlayerBehavior::CmdVerifyRemovePhone(System.String)"},
    {PlayerCallKind::Command, "CmdIdentity", "System.Void PlayerBehavior::CmdIdentity(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdRegisterArena", "System.Void PlayerBehavior::CmdRegisterArena(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUnRegisterArena", "System.Void PlayerBehavior::CmdUnRegisterArena(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdRegisterNewArena", "System.Void PlayerBehavior::CmdRegisterNewArena(System.Int32,System.Int32,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUnregisterNewArena", "System.Void PlayerBehavior::CmdUnregisterNewArena(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdCreateAuction", "System.Void PlayerBehavior::CmdCreateAuction(System.String,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetAuctionDatas", "System.Void PlayerBehavior::CmdGetAuctionDatas(System.Int32)"},
    {PlayerCallKind::Command, "CmdCancelAuction", "System.Void PlayerBehavior::CmdCancelAuction(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetServerTime", "System.Void PlayerBehavior::CmdGetServerTime()"},
    {PlayerCallKind::Command, "CmdGetServerOffsetTime", "System.Void PlayerBehavior::CmdGetServerOffsetTime()"},
    {PlayerCallKind::Command, "CmdChangeName", "System.Void PlayerBehavior::CmdChangeName(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdLoadCharacterData", "System.Void PlayerBehavior::CmdLoadCharacterData(System.String,System.String,System.String,System.String,System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetGameDataConfig", "System.Void PlayerBehavior::CmdGetGameDataConfig(System.Int32)"},
    {PlayerCallKind::Command, "CmdRequestWorldConfig", "System.Void PlayerBehavior::CmdRequestWorldConfig()"},
    {PlayerCallKind::Command, "CmdTeleportToCenterLand", "System.Void PlayerBehavior::CmdTeleportToCenterLand(System.Int32)"},
    {PlayerCallKind::Command, "CmdTeleportToUndeadLand", "System.Void PlayerBehavior::CmdTeleportToUndeadLand(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdBackToCenterLand", "System.Void PlayerBehavior::CmdBackToCenterLand(System.Int32)"},
    {PlayerCallKind::Command, "CmdTeleportToWarLand", "System.Void PlayerBehavior::CmdTeleportToWarLand(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdWarLandToCenterLand", "System.Void PlayerBehavior::CmdWarLandToCenterLand(System.Int32)"},
    {PlayerCallKind::Command, "CmdTeleportToSurvivalLand", "System.Void PlayerBehavior::CmdTeleportToSurvivalLand(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdSurvivalLandToCenterLand", "System.Void PlayerBehavior::CmdSurvivalLandToCenterLand(System.Int32)"},
    {PlayerCallKind::Command, "CmdTeleportToShipLand", "System.Void PlayerBehavior::CmdTeleportToShipLand(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdShipLandToCenterLand", "System.Void PlayerBehavior::CmdShipLandToCenterLand(System.Int32)"},
    {PlayerCallKind::Command, "CmdHideEquipment", "System.Void PlayerBehavior::CmdHideEquipment(System.Boolean,KDR.DataModels.BaseModels.EquipmentType,System.Int32)"},
    {PlayerCallKind::Command, "CmdCheckAuto", "System.Void PlayerBehavior::CmdCheckAuto()"},
    {PlayerCallKind::Command, "CmdEndProtection", "System.Void PlayerBehavior::CmdEndProtection(System.Int32)"},
    {PlayerCallKind::Command, "CmdReviveFarWithQM", "System.Void PlayerBehavior::CmdReviveFarWithQM(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdRevive", "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetTimeReviveClan", "System.Void PlayerBehavior::CmdGetTimeReviveClan(System.Int32)"},
    {PlayerCallKind::Command, "CmdAddLimitReviveClan", "System.Void PlayerBehavior::CmdAddLimitReviveClan(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdGetOtherEquipments", "System.Void PlayerBehavior::CmdGetOtherEquipments(System.String)"},
    {PlayerCallKind::Command, "CmdClaimRequest", "System.Void PlayerBehavior::CmdClaimRequest(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUseSkill", "System.Void PlayerBehavior::CmdUseSkill(System.Int32)"},
    {PlayerCallKind::Command, "CmdUseTrap", "System.Void PlayerBehavior::CmdUseTrap(System.String,System.Int32,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUseItem", "System.Void PlayerBehavior::CmdUseItem(System.String,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdUnEquipItem", "System.Void PlayerBehavior::CmdUnEquipItem(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdSellItem", "System.Void PlayerBehavior::CmdSellItem(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdLockItem", "System.Void PlayerBehavior::CmdLockItem(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUnLockItem", "System.Void PlayerBehavior::CmdUnLockItem(System.String,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdSellShardItem", "System.Void PlayerBehavior::CmdSellShardItem(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpgradeItem", "System.Void PlayerBehavior::CmdUpgradeItem(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpgradeItemToLevel", "System.Void PlayerBehavior::CmdUpgradeItemToLevel(System.String,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpgradeMaxItem", "System.Void PlayerBehavior::CmdUpgradeMaxItem(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdMoveToWallet", "System.Void PlayerBehavior::CmdMoveToWallet(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdTakeFromWallet", "System.Void PlayerBehavior::CmdTakeFromWallet(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUnlockWalletInventorySlot", "System.Void PlayerBehavior::CmdUnlockWalletInventorySlot(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdUnlockWalletIngredientSlot", "System.Void PlayerBehavior::CmdUnlockWalletIngredientSlot(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdCreateOrder", "System.Void PlayerBehavior::CmdCreateOrder(System.String,System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdGetOrder", "System.Void PlayerBehavior::CmdGetOrder(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpdateOrderData", "System.Void PlayerBehavior::CmdUpdateOrderData(System.String,System.Boolean,System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdCompleteOrder", "System.Void PlayerBehavior::CmdCompleteOrder(System.String,System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdGetOrders", "System.Void PlayerBehavior::CmdGetOrders(System.Int32,System.Boolean,System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdUnlockVip", "System.Void PlayerBehavior::CmdUnlockVip(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdCraftItem", "System.Void PlayerBehavior::CmdCraftItem(System.String,System.Collections.Generic.List`1<System.String>,System.Int32)"},
    {PlayerCallKind::Command, "CmdCraftBlueprint", "System.Void PlayerBehavior::CmdCraftBlueprint(System.String,System.String,System.Collections.Generic.List`1<System.String>,System.Int32)"},
    {PlayerCallKind::Command, "CmdBuyBoxArtifact", "System.Void PlayerBehavior::CmdBuyBoxArtifact(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdClaimSocialReward", "System.Void PlayerBehavior::CmdClaimSocialReward(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdInputCode", "System.Void PlayerBehavior::CmdInputCode(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdBuyBoxArena", "System.Void PlayerBehavior::CmdBuyBoxArena(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdBuyBoxQMC", "System.Void PlayerBehavior::CmdBuyBoxQMC(System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdStartQuit", "System.Void PlayerBehavior::CmdStartQuit(System.Int32)"},
    {PlayerCallKind::Command, "CmdCancelQuit", "System.Void PlayerBehavior::CmdCancelQuit(System.Int32)"},
    {PlayerCallKind::Command, "CmdSendIpAddress", "System.Void PlayerBehavior::CmdSendIpAddress(System.String)"},
    {PlayerCallKind::Command, "CmdStartWatchAd", "System.Void PlayerBehavior::CmdStartWatchAd(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetPlayerInfo", "System.Void PlayerBehavior::CmdGetPlayerInfo(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetMyPlayerInfoInit", "System.Void PlayerBehavior::CmdGetMyPlayerInfoInit(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdRemoveDataResetSeason", "System.Void PlayerBehavior::CmdRemoveDataResetSeason(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetTopClan", "System.Void PlayerBehavior::CmdGetTopClan()"},
    {PlayerCallKind::Command, "CmdGetTopPlayer", "System.Void PlayerBehavior::CmdGetTopPlayer()"},
    {PlayerCallKind::Command, "CmdGetLeaderboard", "System.Void PlayerBehavior::CmdGetLeaderboard(System.Int32)"},
    {PlayerCallKind::Command, "CmdDeletePlayerData", "System.Void PlayerBehavior::CmdDeletePlayerData(System.Int32)"},
    {PlayerCallKind::Command, "CmdDeletePlayerData", "System.Void PlayerBehavior::CmdDeletePlayerData(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdClaimLeaderboardReward", "System.Void PlayerBehavior::CmdClaimLeaderboardReward(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdLockPlayer", "System.Void PlayerBehavior::CmdLockPlayer(System.Int32,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdLockJail", "System.Void PlayerBehavior::CmdLockJail(System.Int32,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUnlockJail", "System.Void PlayerBehavior::CmdUnlockJail(System.Int32,System.String,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetPlayerRole", "System.Void PlayerBehavior::CmdGetPlayerRole(System.Int32)"},
    {PlayerCallKind::Command, "CmdSetPlayerRole", "System.Void PlayerBehavior::CmdSetPlayerRole(System.Int32,System.String,KDR.DataModels.BaseModels.CharacterRole)"},
    {PlayerCallKind::Command, "CmdGetGlobalChatCharacterBrief", "System.Void PlayerBehavior::CmdGetGlobalChatCharacterBrief(System.Int32,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUseExpandCamera", "System.Void PlayerBehavior::CmdUseExpandCamera(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetProtectedItems", "System.Void PlayerBehavior::CmdGetProtectedItems(System.Int32)"},
    {PlayerCallKind::Command, "CmdOperateControl", "System.Void PlayerBehavior::CmdOperateControl(System.Int32,System.String,System.String)"},
    {PlayerCallKind::Command, "CmdResetAutoShieldCooldown", "System.Void PlayerBehavior::CmdResetAutoShieldCooldown(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetAutomationSetting", "System.Void PlayerBehavior::CmdGetAutomationSetting(System.Int32)"},
    {PlayerCallKind::Command, "CmdSetAutomationSetting", "System.Void PlayerBehavior::CmdSetAutomationSetting(System.Int32,KDR.DataModels.BaseModels.AutoType,System.Single,System.Int32,KDR.DataModels.BaseModels.RareType)"},
    {PlayerCallKind::Command, "CmdSaveAutoSellSettings", "System.Void PlayerBehavior::CmdSaveAutoSellSettings(System.Int32,KDR.DataModels.BaseModels.AutoSettingElement[])"},
    {PlayerCallKind::Command, "CmdSaveAutoMergeSettings", "System.Void PlayerBehavior::CmdSaveAutoMergeSettings(System.Int32,KDR.DataModels.BaseModels.AutoSettingElement[])"},
    {PlayerCallKind::Command, "CmdSetTargetFarm", "System.Void PlayerBehavior::CmdSetTargetFarm(System.Int32,Vector2)"},
    {PlayerCallKind::Command, "CmdSetTargetMove", "System.Void PlayerBehavior::CmdSetTargetMove(System.Int32,Vector2)"},
    {PlayerCallKind::Command, "CmdBatchSetAutomation", "System.Void PlayerBehavior::CmdBatchSetAutomation(System.Int32,KDR.DataModels.BaseModels.AutoType,System.Boolean,System.Int32[],KDR.DataModels.BaseModels.RareType[])"},
    {PlayerCallKind::Command, "CmdAutoMergeIngredient", "System.Void PlayerBehavior::CmdAutoMergeIngredient(System.Collections.Generic.List`1<System.String>,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetGetClanMembers", "System.Void PlayerBehavior::CmdGetGetClanMembers(System.String)"},
    {PlayerCallKind::Command, "CmdGetGetClanBuildings", "System.Void PlayerBehavior::CmdGetGetClanBuildings(System.String)"},
    {PlayerCallKind::Command, "CmdCreateBuilding", "System.Void PlayerBehavior::CmdCreateBuilding(System.Int32,System.String,System.Int32,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpgradeBuildingEquipment", "System.Void PlayerBehavior::CmdUpgradeBuildingEquipment(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdDestroyBuilding", "System.Void PlayerBehavior::CmdDestroyBuilding(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdRepairBuilding", "System.Void PlayerBehavior::CmdRepairBuilding(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdCreateClan", "System.Void PlayerBehavior::CmdCreateClan(System.String,KDR.DataModels.BaseModels.ClanRecruitment,System.Int32)"},
    {PlayerCallKind::Command, "CmdInviteClan", "System.Void PlayerBehavior::CmdInviteClan(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdJoinClan", "System.Void PlayerBehavior::CmdJoinClan(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdLeaveClan", "System.Void PlayerBehavior::CmdLeaveClan(System.Int32)"},
    {PlayerCallKind::Command, "CmdKickMember", "System.Void PlayerBehavior::CmdKickMember(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdPromote", "System.Void PlayerBehavior::CmdPromote(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdDemote", "System.Void PlayerBehavior::CmdDemote(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdProtectClan", "System.Void PlayerBehavior::CmdProtectClan(System.Int32)"},
    {PlayerCallKind::Command, "CmdEndProtectClan", "System.Void PlayerBehavior::CmdEndProtectClan(System.Int32)"},
    {PlayerCallKind::Command, "CmdChangeStoragePermission", "System.Void PlayerBehavior::CmdChangeStoragePermission(System.String,System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdMoveEquipmentToBuilding", "System.Void PlayerBehavior::CmdMoveEquipmentToBuilding(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdTakeEquipmentFromBuilding", "System.Void PlayerBehavior::CmdTakeEquipmentFromBuilding(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdMoveIngredientToBuilding", "System.Void PlayerBehavior::CmdMoveIngredientToBuilding(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdTakeIngredientFromBuilding", "System.Void PlayerBehavior::CmdTakeIngredientFromBuilding(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdLockItemOnStorage", "System.Void PlayerBehavior::CmdLockItemOnStorage(System.String,System.String,System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetClanPetStable", "System.Void PlayerBehavior::CmdGetClanPetStable(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdPutEggToClanPetStable", "System.Void PlayerBehavior::CmdPutEggToClanPetStable(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdFeedClanPetEgg", "System.Void PlayerBehavior::CmdFeedClanPetEgg(System.String,System.String,System.Collections.Generic.List`1<System.String>,System.Int32)"},
    {PlayerCallKind::Command, "CmdSpeedUpClanPetEgg", "System.Void PlayerBehavior::CmdSpeedUpClanPetEgg(System.String,System.String,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdHatchClanPetEgg", "System.Void PlayerBehavior::CmdHatchClanPetEgg(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdInitGetClanData", "System.Void PlayerBehavior::CmdInitGetClanData(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetClanData", "System.Void PlayerBehavior::CmdGetClanData(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdStartMerchandise", "System.Void PlayerBehavior::CmdStartMerchandise(System.String)"},
    {PlayerCallKind::Command, "CmdGetClanBuildingEquipment", "System.Void PlayerBehavior::CmdGetClanBuildingEquipment(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdReceiveBlessingBuff", "System.Void PlayerBehavior::CmdReceiveBlessingBuff(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetClanBuildingEquipments", "System.Void PlayerBehavior::CmdGetClanBuildingEquipments(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetGetClanRecruitmentData", "System.Void PlayerBehavior::CmdGetGetClanRecruitmentData(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpdateClanRecruitmentData", "System.Void PlayerBehavior::CmdUpdateClanRecruitmentData(System.String,KDR.DataModels.BaseModels.ClanRecruitment,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetJoinClanRequests", "System.Void PlayerBehavior::CmdGetJoinClanRequests(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdApplyClan", "System.Void PlayerBehavior::CmdApplyClan(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdAcceptApplyClan", "System.Void PlayerBehavior::CmdAcceptApplyClan(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdRejectApplyClan", "System.Void PlayerBehavior::CmdRejectApplyClan(System.String,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdSearchClan", "System.Void PlayerBehavior::CmdSearchClan(System.String,KDR.DataModels.BaseModels.ClanRecruitment,System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetMyApplyClan", "System.Void PlayerBehavior::CmdGetMyApplyClan(System.Int32)"},
    {PlayerCallKind::Command, "CmdCancelApplyClan", "System.Void PlayerBehavior::CmdCancelApplyClan(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetCosmeticSkinRollInfo", "System.Void PlayerBehavior::CmdGetCosmeticSkinRollInfo(System.Int32)"},
    {PlayerCallKind::Command, "CmdRollSkinCosmetic", "System.Void PlayerBehavior::CmdRollSkinCosmetic(System.String,System.Int32,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdChangeSkinCosmetic", "System.Void PlayerBehavior::CmdChangeSkinCosmetic(System.Int32,System.Int32,System.String,System.Int32,System.Int32,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdSaveEquipmentSet", "System.Void PlayerBehavior::CmdSaveEquipmentSet(System.Collections.Generic.List`1<System.String>,System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdSwitchEquipmentSet", "System.Void PlayerBehavior::CmdSwitchEquipmentSet(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetEquipmentSets", "System.Void PlayerBehavior::CmdGetEquipmentSets(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetGameEventDatas", "System.Void PlayerBehavior::CmdGetGameEventDatas()"},
    {PlayerCallKind::Command, "CmdGetAreaClashMapData", "System.Void PlayerBehavior::CmdGetAreaClashMapData(System.String)"},
    {PlayerCallKind::Command, "CmdAddFriend", "System.Void PlayerBehavior::CmdAddFriend(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdRemoveFriend", "System.Void PlayerBehavior::CmdRemoveFriend(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdAcceptFriend", "System.Void PlayerBehavior::CmdAcceptFriend(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdRejectFriend", "System.Void PlayerBehavior::CmdRejectFriend(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetFriendList", "System.Void PlayerBehavior::CmdGetFriendList(System.Int32)"},
    {PlayerCallKind::Command, "CmdSendGiftToFriend", "System.Void PlayerBehavior::CmdSendGiftToFriend(FriendSendGiftData,System.Int32)"},
    {PlayerCallKind::Command, "CmdInitGetMailDatas", "System.Void PlayerBehavior::CmdInitGetMailDatas(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetMails", "System.Void PlayerBehavior::CmdGetMails(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdUpdateStateMail", "System.Void PlayerBehavior::CmdUpdateStateMail(System.String,System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdClaimAllMail", "System.Void PlayerBehavior::CmdClaimAllMail(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdDeleteAllMail", "System.Void PlayerBehavior::CmdDeleteAllMail(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetFilteredOrders", "System.Void PlayerBehavior::CmdGetFilteredOrders(System.Int32,System.Int32,System.Boolean,System.Boolean,KDR.DataModels.BaseModels.MarketItemFilter,KDR.DataModels.BaseModels.MarketIngredientFilter,System.Int32)"},
    {PlayerCallKind::Command, "CmdOpenMarketOrders", "System.Void PlayerBehavior::CmdOpenMarketOrders(System.Int32,System.Boolean,System.Boolean,KDR.DataModels.BaseModels.MarketItemFilter,KDR.DataModels.BaseModels.MarketIngredientFilter,System.Int32)"},
    {PlayerCallKind::Command, "CmdMergeIngredient", "System.Void PlayerBehavior::CmdMergeIngredient(System.Collections.Generic.List`1<System.String>,System.Int32)"},
    {PlayerCallKind::Command, "CmdCompleteSetPosition_New", "System.Void PlayerBehavior::CmdCompleteSetPosition_New(System.Int32,TeleportData/TeleportMode,System.Single)"},
    {PlayerCallKind::Command, "CmdUpdateMeetNPCQuestProgress", "System.Void PlayerBehavior::CmdUpdateMeetNPCQuestProgress(KDR.DataModels.BaseModels.NpcType,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetBeginnerQuest", "System.Void PlayerBehavior::CmdGetBeginnerQuest(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetPlayerInfoSimple", "System.Void PlayerBehavior::CmdGetPlayerInfoSimple(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetQuest", "System.Void PlayerBehavior::CmdGetQuest(System.Int32,KDR.DataModels.BaseModels.QuestCategory[],System.Boolean)"},
    {PlayerCallKind::Command, "CmdGetOrAddQuestCyclic", "System.Void PlayerBehavior::CmdGetOrAddQuestCyclic(System.Int32,System.Boolean)"},
    {PlayerCallKind::Command, "CmdRefreshCyclicQuestPoint", "System.Void PlayerBehavior::CmdRefreshCyclicQuestPoint(System.Int32)"},
    {PlayerCallKind::Command, "CmdGetOtherClanDailyQuests", "System.Void PlayerBehavior::CmdGetOtherClanDailyQuests(System.Int32)"},
    {PlayerCallKind::Command, "CmdNewCyclicQuest", "System.Void PlayerBehavior::CmdNewCyclicQuest(KDR.DataModels.BaseModels.RareType,System.Int32)"},
    {PlayerCallKind::Command, "CmdAbandonQuest", "System.Void PlayerBehavior::CmdAbandonQuest(System.Int32)"},
    {PlayerCallKind::Command, "CmdCompleteQuests", "System.Void PlayerBehavior::CmdCompleteQuests(CompleteQuestRequest,System.Int32)"},
    {PlayerCallKind::Command, "CmdRerollOtherQuest", "System.Void PlayerBehavior::CmdRerollOtherQuest(System.Int32,KDR.DataModels.BaseModels.QuestCategory,System.String,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdRerollQuest", "System.Void PlayerBehavior::CmdRerollQuest(System.Int32,KDR.DataModels.BaseModels.QuestCategory,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdAddNumberLogin", "System.Void PlayerBehavior::CmdAddNumberLogin(System.Int32,KDR.DataModels.BaseModels.QuestCategory,System.String)"},
    {PlayerCallKind::Command, "CmdBuyBoxSuggestionQMCoin", "System.Void PlayerBehavior::CmdBuyBoxSuggestionQMCoin(System.Int32,System.String,System.String)"},
    {PlayerCallKind::Command, "CmdGetShopData", "System.Void PlayerBehavior::CmdGetShopData(System.Int32,KDR.DataModels.BaseModels.ShopId)"},
    {PlayerCallKind::Command, "CmdBuyBox", "System.Void PlayerBehavior::CmdBuyBox(KDR.DataModels.BaseModels.ShopId,System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdAddSkinToSet", "System.Void PlayerBehavior::CmdAddSkinToSet(System.String,System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdSwitchSkinSet", "System.Void PlayerBehavior::CmdSwitchSkinSet(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetSkinSets", "System.Void PlayerBehavior::CmdGetSkinSets(System.Int32)"},
    {PlayerCallKind::Command, "CmdLockSkinInSkinSets", "System.Void PlayerBehavior::CmdLockSkinInSkinSets(System.Int32,KDR.DataModels.BaseModels.EquipmentType,System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdBuySkinExchange", "System.Void PlayerBehavior::CmdBuySkinExchange(System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdBuyExchangeAndApplySkinSet", "System.Void PlayerBehavior::CmdBuyExchangeAndApplySkinSet(System.Int32,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdMoveServer", "System.Void PlayerBehavior::CmdMoveServer(System.String,System.Boolean,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetTransferServerList", "System.Void PlayerBehavior::CmdGetTransferServerList(System.Int32,System.Int32)"},
    {PlayerCallKind::Command, "CmdRepairTrap", "System.Void PlayerBehavior::CmdRepairTrap(System.String,System.Int32)"},
    {PlayerCallKind::Command, "CmdSendAnnouncement", "System.Void PlayerBehavior::CmdSendAnnouncement(ChatData,System.Int32)"},
    {PlayerCallKind::Command, "CmdGetRollCostSeasonEvent", "System.Void PlayerBehavior::CmdGetRollCostSeasonEvent(System.Int32)"},
    {PlayerCallKind::Command, "CmdRollSeasonEvent", "System.Void PlayerBehavior::CmdRollSeasonEvent(System.Int32,System.Int32,KDR.DataModels.BaseModels.SeasonEventType,System.Int32,System.String)"},
    {PlayerCallKind::Command, "CmdMergeSeasonEvent", "System.Void PlayerBehavior::CmdMergeSeasonEvent(System.Collections.Generic.List`1<System.String>,System.Int32,System.Int32,KDR.DataModels.BaseModels.SeasonEventType,System.String)"},
    {PlayerCallKind::Broadcast, "RpcAddHeal", "System.Void PlayerBehavior::RpcAddHeal(System.Int32)"},
    {PlayerCallKind::Broadcast, "RpcUseSkill", "System.Void PlayerBehavior::RpcUseSkill(Vector2,KDR.DataModels.BaseModels.Equipment)"},
    {PlayerCallKind::Targeted, "RpcGetAccountInfo", "System.Void PlayerBehavior::RpcGetAccountInfo(RemoteClient,KDR.DataModels.BaseModels.AccountInfo,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcUpdatePassCode", "System.Void PlayerBehavior::RpcUpdatePassCode(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcWrongPassCode", "System.Void PlayerBehavior::RpcWrongPassCode(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcForgotPassCode", "System.Void PlayerBehavior::RpcForgotPassCode(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcRemovePassCode", "System.Void PlayerBehavior::RpcRemovePassCode(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcAccountInfo", "System.Void PlayerBehavior::RpcAccountInfo(RemoteClient,KDR.DataModels.BaseModels.AccountInfoResponse)"},
    {PlayerCallKind::Targeted, "RpcIdentity", "System.Void PlayerBehavior::RpcIdentity(RemoteClient,System.Boolean,KDR.DataModels.BaseModels.AccountInfo)"},
    {PlayerCallKind::Targeted, "RpcOnArenaCountChange", "System.Void PlayerBehavior::RpcOnArenaCountChange(RemoteClient,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcRegisterArena", "System.Void PlayerBehavior::RpcRegisterArena(RemoteClient,KDR.DataModels.BaseModels.ArenaResponse)"},
    {PlayerCallKind::Targeted, "RpcArenaResponse", "System.Void PlayerBehavior::RpcArenaResponse(RemoteClient,KDR.DataModels.BaseModels.ArenaResponse)"},
    {PlayerCallKind::Targeted, "RpcOnDeathInTeamBattleArena", "System.Void PlayerBehavior::RpcOnDeathInTeamBattleArena(RemoteClient,System.Single)"},
    {PlayerCallKind::Targeted, "TargetRegisterNewArena", "System.Void PlayerBehavior::TargetRegisterNewArena(RemoteClient,System.Int32,KDR.DataModels.BaseModels.ErrorCode)"},
    {PlayerCallKind::Targeted, "TargetUnregisterNewArena", "System.Void PlayerBehavior::TargetUnregisterNewArena(RemoteClient,System.Int32,KDR.DataModels.BaseModels.ErrorCode)"},
    {PlayerCallKind::Targeted, "TargetOnNewArenaReconnect", "System.Void PlayerBehavior::TargetOnNewArenaReconnect(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetOnNewArenaRevive", "System.Void PlayerBehavior::TargetOnNewArenaRevive(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetOnNewArenaEndResult", "System.Void PlayerBehavior::TargetOnNewArenaEndResult(RemoteClient,System.Int32,System.Boolean,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.NewArenaTeamResult>)"},
    {PlayerCallKind::Targeted, "RpcCreateAuction", "System.Void PlayerBehavior::RpcCreateAuction(RemoteClient,KDR.DataModels.BaseModels.AuctionData)"},
    {PlayerCallKind::Targeted, "RpcGetAuctionDatas", "System.Void PlayerBehavior::RpcGetAuctionDatas(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.AuctionData>)"},
    {PlayerCallKind::Targeted, "RpcCancelAuction", "System.Void PlayerBehavior::RpcCancelAuction(RemoteClient,KDR.DataModels.BaseModels.AuctionData)"},
    {PlayerCallKind::Targeted, "TargetSyncApiToken", "System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcTrapExplosionVfx", "System.Void PlayerBehavior::RpcTrapExplosionVfx(RemoteClient,System.Int32,Vector3,System.Single,System.String)"},
    {PlayerCallKind::Targeted, "RpcGetServerTimeCallback", "System.Void PlayerBehavior::RpcGetServerTimeCallback(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "RpcGetServerOffsetTime", "System.Void PlayerBehavior::RpcGetServerOffsetTime(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcChangePlayernameCallback", "System.Void PlayerBehavior::RpcChangePlayernameCallback(RemoteClient,System.Boolean,System.String)"},
    {PlayerCallKind::Targeted, "RpcLoadCharacterData", "System.Void PlayerBehavior::RpcLoadCharacterData(RemoteClient,System.String,KDR.DataModels.BaseModels.LandType,Vector2,System.String[])"},
    {PlayerCallKind::Targeted, "RpcGetGameDataConfig", "System.Void PlayerBehavior::RpcGetGameDataConfig(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "TargetReceiveWorldConfig", "System.Void PlayerBehavior::TargetReceiveWorldConfig(WorldConfig)"},
    {PlayerCallKind::Targeted, "RpctTeleportToCenterLand", "System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpctTeleportToUndeadLand", "System.Void PlayerBehavior::RpctTeleportToUndeadLand(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcOnTeleportToUndeadLandFail", "System.Void PlayerBehavior::RpcOnTeleportToUndeadLandFail(RemoteClient,System.Single)"},
    {PlayerCallKind::Targeted, "RpcTeleportToWarLand", "System.Void PlayerBehavior::RpcTeleportToWarLand(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcTeleportToSurvivalLand", "System.Void PlayerBehavior::RpcTeleportToSurvivalLand(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcTeleportToShipLand", "System.Void PlayerBehavior::RpcTeleportToShipLand(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcGetTimeReviveClan", "System.Void PlayerBehavior::RpcGetTimeReviveClan(RemoteClient,System.Single,System.String)"},
    {PlayerCallKind::Targeted, "RpcUnlockMovement", "System.Void PlayerBehavior::RpcUnlockMovement(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcRevive", "System.Void PlayerBehavior::RpcRevive(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcReviveClanVillageWithQM", "System.Void PlayerBehavior::RpcReviveClanVillageWithQM(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcGetOtherEquipments", "System.Void PlayerBehavior::RpcGetOtherEquipments(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>)"},
    {PlayerCallKind::Targeted, "RpcHitMap", "System.Void PlayerBehavior::RpcHitMap(RemoteClient,Vector2Int,System.Int16)"},
    {PlayerCallKind::Targeted, "RpcVipData", "System.Void PlayerBehavior::RpcVipData(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.PlayerDailyReward>,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.PlayerVipStat>,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcDailyReward", "System.Void PlayerBehavior::RpcDailyReward(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.PlayerDailyReward>,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CurrencyData>)"},
    {PlayerCallKind::Targeted, "RpcPlayerVipStat", "System.Void PlayerBehavior::RpcPlayerVipStat(RemoteClient,KDR.DataModels.BaseModels.PlayerVipStat,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcAddLimitReviveClanWithQM", "System.Void PlayerBehavior::RpcAddLimitReviveClanWithQM(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetUseTrapResult", "System.Void PlayerBehavior::TargetUseTrapResult(RemoteClient,KDR.DataModels.BaseModels.TrapPlacementResult)"},
    {PlayerCallKind::Targeted, "SellItemQMCallback", "System.Void PlayerBehavior::SellItemQMCallback(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcTakeFromWallet", "System.Void PlayerBehavior::RpcTakeFromWallet(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcUnlockWalletInventorySlot", "System.Void PlayerBehavior::RpcUnlockWalletInventorySlot(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcUnlockWalletIngredientSlot", "System.Void PlayerBehavior::RpcUnlockWalletIngredientSlot(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcCreateOrder", "System.Void PlayerBehavior::RpcCreateOrder(RemoteClient,System.String,KDR.DataModels.BaseModels.OrderData,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcCreateOrderMaxValue", "System.Void PlayerBehavior::RpcCreateOrderMaxValue(RemoteClient,System.String,System.Int32,System.Int32,KDR.DataModels.BaseModels.OrderData)"},
    {PlayerCallKind::Targeted, "RpcGetOrder", "System.Void PlayerBehavior::RpcGetOrder(RemoteClient,KDR.DataModels.BaseModels.OrderData)"},
    {PlayerCallKind::Targeted, "RpcMissingWalletIdentity", "System.Void PlayerBehavior::RpcMissingWalletIdentity(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcUpdateOrder_1", "System.Void PlayerBehavior::RpcUpdateOrder_1(RemoteClient,KDR.DataModels.BaseModels.OrderData,System.Int32,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcCompleteOrder", "System.Void PlayerBehavior::RpcCompleteOrder(RemoteClient,System.Int32,KDR.DataModels.BaseModels.OrderData,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcNotifyToSeller", "System.Void PlayerBehavior::RpcNotifyToSeller(RemoteClient,KDR.DataModels.BaseModels.OrderData)"},
    {PlayerCallKind::Targeted, "RpcGetOrders", "System.Void PlayerBehavior::RpcGetOrders(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.OrderData>,System.Int32,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcUnlockVip", "System.Void PlayerBehavior::RpcUnlockVip(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "TargetCraftBlueprintSuccess", "System.Void PlayerBehavior::TargetCraftBlueprintSuccess(RemoteClient,System.String,System.Collections.Generic.List`1<System.String>,System.Collections.Generic.List`1<System.String>)"},
    {PlayerCallKind::Targeted, "TargetCraftBlueprintFail", "System.Void PlayerBehavior::TargetCraftBlueprintFail(RemoteClient)"},
    {PlayerCallKind::Targeted, "TargetCraftSuccess", "System.Void PlayerBehavior::TargetCraftSuccess(RemoteClient,System.String,System.Collections.Generic.List`1<System.String>,System.Collections.Generic.List`1<System.String>)"},
    {PlayerCallKind::Targeted, "TargetCraftFail", "System.Void PlayerBehavior::TargetCraftFail(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcMergeIngredient", "System.Void PlayerBehavior::RpcMergeIngredient(RemoteClient,System.Boolean,System.String)"},
    {PlayerCallKind::Targeted, "RpcSeasonEvent", "System.Void PlayerBehavior::RpcSeasonEvent(RemoteClient,KDR.DataModels.BaseModels.SeasonEventResponse,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcLoot", "System.Void PlayerBehavior::RpcLoot(RemoteClient,KDR.DataModels.BaseModels.CurrencyData[],System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>)"},
    {PlayerCallKind::Targeted, "RpcCombatLoot", "System.Void PlayerBehavior::RpcCombatLoot(RemoteClient,KDR.DataModels.BaseModels.CurrencyData[],System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>,KDR.DataModels.BaseModels.CharacterHistoryContext,KDR.DataModels.BaseModels.HistoryLogActionType)"},
    {PlayerCallKind::Targeted, "RpcLooted", "System.Void PlayerBehavior::RpcLooted(RemoteClient,KDR.DataModels.BaseModels.CurrencyData[],System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>)"},
    {PlayerCallKind::Targeted, "RpcClaimSocialReward", "System.Void PlayerBehavior::RpcClaimSocialReward(RemoteClient,System.Boolean,System.String,System.String[])"},
    {PlayerCallKind::Targeted, "RpcInputCode", "System.Void PlayerBehavior::RpcInputCode(RemoteClient,System.Boolean,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcBuyBoxQMC", "System.Void PlayerBehavior::RpcBuyBoxQMC(RemoteClient,System.Int32,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetApplyServerSafeQuitState", "System.Void PlayerBehavior::TargetApplyServerSafeQuitState(RemoteClient,System.Boolean,System.Single)"},
    {PlayerCallKind::Targeted, "RpcDisconnect", "System.Void PlayerBehavior::RpcDisconnect(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcStartWatchAd", "System.Void PlayerBehavior::RpcStartWatchAd(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "RpcHistoryCost", "System.Void PlayerBehavior::RpcHistoryCost(RemoteClient,KDR.DataModels.BaseModels.CurrencyData,KDR.DataModels.BaseModels.BoxSourceType)"},
    {PlayerCallKind::Targeted, "RpcHistoryReward", "System.Void PlayerBehavior::RpcHistoryReward(RemoteClient,NotifyData,KDR.DataModels.BaseModels.CharacterHistoryContext)"},
    {PlayerCallKind::Targeted, "RpcEndWatchAd", "System.Void PlayerBehavior::RpcEndWatchAd(RemoteClient,NotifyData)"},
    {PlayerCallKind::Targeted, "RpcGetPlayerInfo", "System.Void PlayerBehavior::RpcGetPlayerInfo(RemoteClient,System.String,System.String)"},
    {PlayerCallKind::Targeted, "RpcGetMyPlayerInfo", "System.Void PlayerBehavior::RpcGetMyPlayerInfo(RemoteClient,System.String,System.Int32,Vector3)"},
    {PlayerCallKind::Targeted, "RpcGetMyPlayerInfoInit", "System.Void PlayerBehavior::RpcGetMyPlayerInfoInit(RemoteClient,System.String,System.Int32,Vector3)"},
    {PlayerCallKind::Targeted, "RpcGetDataResetSeason", "System.Void PlayerBehavior::RpcGetDataResetSeason(RemoteClient,System.Boolean,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CurrencyData>)"},
    {PlayerCallKind::Targeted, "RpcGetTopClan", "System.Void PlayerBehavior::RpcGetTopClan(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.ClanDataBrief>,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcGetTopPlayer", "System.Void PlayerBehavior::RpcGetTopPlayer(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CharacterBrief>,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcGetLeaderboard", "System.Void PlayerBehavior::RpcGetLeaderboard(RemoteClient,System.Int32,KDR.DataModels.BaseModels.LeaderboardType,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CharacterBrief>,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.ClanDataBrief>,System.Boolean,KDR.DataModels.BaseModels.ErrorCode,System.Int32,KDR.DataModels.BaseModels.CharacterBrief,KDR.DataModels.BaseModels.ClanDataBrief)"},
    {PlayerCallKind::Targeted, "RpcDeletePlayerData", "System.Void PlayerBehavior::RpcDeletePlayerData(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcClaimLeaderboardRewardResponse", "System.Void PlayerBehavior::RpcClaimLeaderboardRewardResponse(RemoteClient,ServerLeaderBoardManager/ClaimLeaderboardRewardResponse)"},
    {PlayerCallKind::Targeted, "TargetRpcUpdateLeaderboardReward", "System.Void PlayerBehavior::TargetRpcUpdateLeaderboardReward(RemoteClient,KDR.DataModels.BaseModels.LeaderboardRewardEntry)"},
    {PlayerCallKind::Targeted, "RpcLockPlayer", "System.Void PlayerBehavior::RpcLockPlayer(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcOnLockJail", "System.Void PlayerBehavior::RpcOnLockJail(RemoteClient,System.String,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcUnlockJailRejected", "System.Void PlayerBehavior::RpcUnlockJailRejected(RemoteClient,JailUnlockRules/Rejection,System.Single,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcUnlockJail", "System.Void PlayerBehavior::RpcUnlockJail(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcGetPlayerRole", "System.Void PlayerBehavior::RpcGetPlayerRole(RemoteClient,KDR.DataModels.BaseModels.CharacterRole)"},
    {PlayerCallKind::Targeted, "RpcSetPlayerRole", "System.Void PlayerBehavior::RpcSetPlayerRole(RemoteClient,System.String,KDR.DataModels.BaseModels.CharacterRole)"},
    {PlayerCallKind::Targeted, "RpcDeleteAllMail", "System.Void PlayerBehavior::RpcDeleteAllMail(RemoteClient,DeleteAllMailDatasResponse)"},
    {PlayerCallKind::Targeted, "RpcGetGlobalChatCharacterBrief", "System.Void PlayerBehavior::RpcGetGlobalChatCharacterBrief(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CharacterBrief>)"},
    {PlayerCallKind::Targeted, "RpcUseExpandCamera", "System.Void PlayerBehavior::RpcUseExpandCamera(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcGetProtectedItems", "System.Void PlayerBehavior::RpcGetProtectedItems(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>)"},
    {PlayerCallKind::Targeted, "RpcForceDisableAuto", "System.Void PlayerBehavior::RpcForceDisableAuto(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcAutomationSettingSnapshot", "System.Void PlayerBehavior::RpcAutomationSettingSnapshot(RemoteClient,KDR.DataModels.BaseModels.AutomationSetting)"},
    {PlayerCallKind::Targeted, "RpcAutomationSettingUpdated", "System.Void PlayerBehavior::RpcAutomationSettingUpdated(RemoteClient,KDR.DataModels.BaseModels.AutoSettingElement,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcSetAutomationSettingFailed", "System.Void PlayerBehavior::RpcSetAutomationSettingFailed(RemoteClient,KDR.DataModels.BaseModels.ErrorCode,System.String)"},
    {PlayerCallKind::Targeted, "RpcTargetFarmUpdated", "System.Void PlayerBehavior::RpcTargetFarmUpdated(RemoteClient,Vector2,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcTargetMoveUpdated", "System.Void PlayerBehavior::RpcTargetMoveUpdated(RemoteClient,Vector2,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcAutoSellNotify", "System.Void PlayerBehavior::RpcAutoSellNotify(RemoteClient,NotifyData)"},
    {PlayerCallKind::Targeted, "TargetOnCaptchaCaptured", "System.Void PlayerBehavior::TargetOnCaptchaCaptured(System.Single)"},
    {PlayerCallKind::Targeted, "TargetOnCaptchaReconnect", "System.Void PlayerBehavior::TargetOnCaptchaReconnect(System.Single,System.Single)"},
    {PlayerCallKind::Targeted, "TargetOnCaptchaUpdate", "System.Void PlayerBehavior::TargetOnCaptchaUpdate(System.Single)"},
    {PlayerCallKind::Targeted, "TargetOnCaptchaResetMaze", "System.Void PlayerBehavior::TargetOnCaptchaResetMaze(System.Single)"},
    {PlayerCallKind::Targeted, "TargetOnCaptchaRelease", "System.Void PlayerBehavior::TargetOnCaptchaRelease(System.Boolean,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcGetClanMembers", "System.Void PlayerBehavior::RpcGetClanMembers(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CharacterBrief>)"},
    {PlayerCallKind::Targeted, "RpcGetClanBuildings", "System.Void PlayerBehavior::RpcGetClanBuildings(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CharacterBrief>)"},
    {PlayerCallKind::Targeted, "RpcCreateBuildingCallback", "System.Void PlayerBehavior::RpcCreateBuildingCallback(RemoteClient,KDR.DataModels.BaseModels.CreateBuildingResponse)"},
    {PlayerCallKind::Targeted, "RpcUpgradeBuildingSuccess", "System.Void PlayerBehavior::RpcUpgradeBuildingSuccess(RemoteClient,KDR.DataModels.BaseModels.BuildingResponse)"},
    {PlayerCallKind::Targeted, "RpcRepairBuildingCallback", "System.Void PlayerBehavior::RpcRepairBuildingCallback(RemoteClient,KDR.DataModels.BaseModels.BuildingResponse)"},
    {PlayerCallKind::Targeted, "RpcOnClanQuestPointChange", "System.Void PlayerBehavior::RpcOnClanQuestPointChange(RemoteClient,KDR.DataModels.BaseModels.ClanQuestPointResponse)"},
    {PlayerCallKind::Targeted, "RpcClan", "System.Void PlayerBehavior::RpcClan(RemoteClient,KDR.DataModels.BaseModels.ClanResponse)"},
    {PlayerCallKind::Targeted, "RpcInviteClan", "System.Void PlayerBehavior::RpcInviteClan(RemoteClient,System.String,System.String)"},
    {PlayerCallKind::Targeted, "RpcJoinClan", "System.Void PlayerBehavior::RpcJoinClan(RemoteClient,System.String,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcJoinClanSender", "System.Void PlayerBehavior::RpcJoinClanSender(RemoteClient,System.String,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcLeaveClan", "System.Void PlayerBehavior::RpcLeaveClan(RemoteClient,KDR.DataModels.BaseModels.LeaveClanResponse)"},
    {PlayerCallKind::Targeted, "RpcKickFromClan", "System.Void PlayerBehavior::RpcKickFromClan(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcLeaderKickMember", "System.Void PlayerBehavior::RpcLeaderKickMember(RemoteClient,KDR.DataModels.BaseModels.KickClanMemberResponse)"},
    {PlayerCallKind::Targeted, "RpcPromote", "System.Void PlayerBehavior::RpcPromote(RemoteClient,System.Boolean,System.String)"},
    {PlayerCallKind::Targeted, "RpcDemote", "System.Void PlayerBehavior::RpcDemote(RemoteClient,System.Boolean,System.String)"},
    {PlayerCallKind::Targeted, "RpcProtectClan", "System.Void PlayerBehavior::RpcProtectClan(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcEndProtectClan", "System.Void PlayerBehavior::RpcEndProtectClan(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcChangeStoragePermission", "System.Void PlayerBehavior::RpcChangeStoragePermission(RemoteClient,System.Boolean,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcLeaderChangeStoragePermissionCallback", "System.Void PlayerBehavior::RpcLeaderChangeStoragePermissionCallback(RemoteClient,System.Boolean,System.String,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcLockItemOnStorage", "System.Void PlayerBehavior::RpcLockItemOnStorage(RemoteClient,System.Boolean,System.String,System.String,System.Boolean)"},
    {PlayerCallKind::Targeted, "TargetClanPetStableResult", "System.Void PlayerBehavior::TargetClanPetStableResult(RemoteClient,KDR.DataModels.BaseModels.ClanPetStableResponse)"},
    {PlayerCallKind::Targeted, "RpcInitGetClanData", "System.Void PlayerBehavior::RpcInitGetClanData(RemoteClient,KDR.DataModels.BaseModels.InitClanDataResponse)"},
    {PlayerCallKind::Targeted, "RpcGetClanData", "System.Void PlayerBehavior::RpcGetClanData(RemoteClient,KDR.DataModels.BaseModels.ClanResponse)"},
    {PlayerCallKind::Targeted, "RpcStartMerchandise", "System.Void PlayerBehavior::RpcStartMerchandise(RemoteClient,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcSendPositionMerchandise", "System.Void PlayerBehavior::RpcSendPositionMerchandise(RemoteClient,Vector2)"},
    {PlayerCallKind::Targeted, "RpcOnFinishMerchandise", "System.Void PlayerBehavior::RpcOnFinishMerchandise(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcGetClanBuildingEquipmentResult", "System.Void PlayerBehavior::RpcGetClanBuildingEquipmentResult(RemoteClient,KDR.DataModels.BaseModels.GetBuildingEquipmentResponse)"},
    {PlayerCallKind::Targeted, "TargetReceiveBlessingBuffResult", "System.Void PlayerBehavior::TargetReceiveBlessingBuffResult(RemoteClient,KDR.DataModels.BaseModels.BuildingResponse)"},
    {PlayerCallKind::Targeted, "RpcGetClanBuildingEquipmentsResult", "System.Void PlayerBehavior::RpcGetClanBuildingEquipmentsResult(RemoteClient,KDR.DataModels.BaseModels.GetBuildingEquipmentResponse)"},
    {PlayerCallKind::Targeted, "RpcGetClanRecruitmentData", "System.Void PlayerBehavior::RpcGetClanRecruitmentData(RemoteClient,KDR.DataModels.BaseModels.GetClanRecruitmentDataResponse)"},
    {PlayerCallKind::Targeted, "RpcUpdateClanRecruitmentInfo", "System.Void PlayerBehavior::RpcUpdateClanRecruitmentInfo(RemoteClient,KDR.DataModels.BaseModels.EditClanRecruitmentDataResponse)"},
    {PlayerCallKind::Targeted, "RpcGetApplyClans", "System.Void PlayerBehavior::RpcGetApplyClans(RemoteClient,KDR.DataModels.BaseModels.GetJoinClanDatasResponse)"},
    {PlayerCallKind::Targeted, "RpcApplyClan", "System.Void PlayerBehavior::RpcApplyClan(RemoteClient,System.Int32,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.ClanSearchDataBrief>)"},
    {PlayerCallKind::Targeted, "RpcApplyClanToModerator", "System.Void PlayerBehavior::RpcApplyClanToModerator(RemoteClient)"},
    {PlayerCallKind::Targeted, "RpcUpdateApplyClanData", "System.Void PlayerBehavior::RpcUpdateApplyClanData(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.ClanSearchDataBrief>,KDR.DataModels.BaseModels.ClanRecruitActionType)"},
    {PlayerCallKind::Targeted, "RpcAcceptApplyClan", "System.Void PlayerBehavior::RpcAcceptApplyClan(RemoteClient,KDR.DataModels.BaseModels.AcceptJoinClanDataResponse)"},
    {PlayerCallKind::Targeted, "RpcRejectApplyClan", "System.Void PlayerBehavior::RpcRejectApplyClan(RemoteClient,KDR.DataModels.BaseModels.RejectJoinClanDataResponse)"},
    {PlayerCallKind::Targeted, "RpcSearchClan", "System.Void PlayerBehavior::RpcSearchClan(RemoteClient,KDR.DataModels.BaseModels.ClanSearchDataBriefResponse)"},
    {PlayerCallKind::Targeted, "RpcGetMyApplyClan", "System.Void PlayerBehavior::RpcGetMyApplyClan(RemoteClient,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.ClanSearchDataBrief>)"},
    {PlayerCallKind::Targeted, "RpcCancelApplyClan", "System.Void PlayerBehavior::RpcCancelApplyClan(RemoteClient,KDR.DataModels.BaseModels.CancelApplyClanDataResponse)"},
    {PlayerCallKind::Targeted, "RpcGetCosmeticSkinRollInfo", "System.Void PlayerBehavior::RpcGetCosmeticSkinRollInfo(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "RpcRollSkinCosmetic", "System.Void PlayerBehavior::RpcRollSkinCosmetic(RemoteClient,System.Int32,KDR.DataModels.BaseModels.EquipmentType,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetRpcChangeSkinCosmeticSuccess", "System.Void PlayerBehavior::TargetRpcChangeSkinCosmeticSuccess(RemoteClient,KDR.DataModels.BaseModels.Equipment,KDR.DataModels.BaseModels.SkinCosmeticSource,System.Int32,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetRpcActionCosmeticSkinFailure", "System.Void PlayerBehavior::TargetRpcActionCosmeticSkinFailure(RemoteClient,KDR.DataModels.BaseModels.ErrorCode)"},
    {PlayerCallKind::Targeted, "TargetSaveEquipmentSet", "System.Void PlayerBehavior::TargetSaveEquipmentSet(RemoteClient,System.String,System.String)"},
    {PlayerCallKind::Targeted, "TargetEquipmentSetSwitched", "System.Void PlayerBehavior::TargetEquipmentSetSwitched(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "TargetEquipmentSetSwitchedFailure", "System.Void PlayerBehavior::TargetEquipmentSetSwitchedFailure(RemoteClient,KDR.DataModels.BaseModels.NotifyType)"},
    {PlayerCallKind::Targeted, "TargetRpcGetEquipmentSets", "System.Void PlayerBehavior::TargetRpcGetEquipmentSets(RemoteClient,System.String,System.String)"},
    {PlayerCallKind::Targeted, "RpcGetGameEventDatasCallback", "System.Void PlayerBehavior::RpcGetGameEventDatasCallback(RemoteClient,System.Collections.Generic.List`1<GameEventData>)"},
    {PlayerCallKind::Targeted, "RpcGetAreaClashMapDataCallback", "System.Void PlayerBehavior::RpcGetAreaClashMapDataCallback(RemoteClient,System.String,System.Collections.Generic.List`1<KDR.DataModels.BaseModels.AreaClashMapData>)"},
    {PlayerCallKind::Targeted, "TargetFriendOperationResult", "System.Void PlayerBehavior::TargetFriendOperationResult(RemoteClient,ServerFriendManager/AddFriendResponse)"},
    {PlayerCallKind::Targeted, "TargetSendGiftToFriend", "System.Void PlayerBehavior::TargetSendGiftToFriend(RemoteClient,KDR.DataModels.BaseModels.ErrorCode)"},
    {PlayerCallKind::Targeted, "RpcInitGetMailDatas", "System.Void PlayerBehavior::RpcInitGetMailDatas(RemoteClient,InitMailDatasResponse)"},
    {PlayerCallKind::Targeted, "RpcCreateMail", "System.Void PlayerBehavior::RpcCreateMail(RemoteClient,CreateMailDataResponse)"},
    {PlayerCallKind::Targeted, "RpcGetMails", "System.Void PlayerBehavior::RpcGetMails(RemoteClient,System.Collections.Generic.List`1<MailData>)"},
    {PlayerCallKind::Targeted, "RpcUpdateStateMail", "System.Void PlayerBehavior::RpcUpdateStateMail(RemoteClient,UpdateMailDataResponse)"},
    {PlayerCallKind::Targeted, "RpcClaimAllMail", "System.Void PlayerBehavior::RpcClaimAllMail(RemoteClient,ClaimAllMailDatasResponse)"},
    {PlayerCallKind::Targeted, "RpcMarketAutomaticOrders", "System.Void PlayerBehavior::RpcMarketAutomaticOrders(RemoteClient,KDR.DataModels.BaseModels.MarketOrderPage)"},
    {PlayerCallKind::Targeted, "RpcGetFilteredOrders", "System.Void PlayerBehavior::RpcGetFilteredOrders(RemoteClient,KDR.DataModels.BaseModels.MarketOrderPage)"},
    {PlayerCallKind::Targeted, "TargetSetPosition_Internal", "System.Void PlayerBehavior::TargetSetPosition_Internal(TeleportData)"},
    {PlayerCallKind::Targeted, "TargetCompleteSetPosition_Internal", "System.Void PlayerBehavior::TargetCompleteSetPosition_Internal(TeleportData/TeleportMode,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcSimpleQuestData", "System.Void PlayerBehavior::RpcSimpleQuestData(RemoteClient,UpdateMultiQuestData)"},
    {PlayerCallKind::Targeted, "RpcGetPlayerInfoSimpleResult", "System.Void PlayerBehavior::RpcGetPlayerInfoSimpleResult(RemoteClient,PlayerInfoSimple)"},
    {PlayerCallKind::Targeted, "RpcGetQuest", "System.Void PlayerBehavior::RpcGetQuest(RemoteClient,GetQuestEvent)"},
    {PlayerCallKind::Targeted, "RpcGetClanDailyQuestsResult", "System.Void PlayerBehavior::RpcGetClanDailyQuestsResult(RemoteClient,OtherClanDailyQuestDatas)"},
    {PlayerCallKind::Targeted, "RpcNewCyclicQuestPoint", "System.Void PlayerBehavior::RpcNewCyclicQuestPoint(RemoteClient,NewCyclicQuestPointReponse)"},
    {PlayerCallKind::Targeted, "RpcFinishBeginnerStep1", "System.Void PlayerBehavior::RpcFinishBeginnerStep1(RemoteClient,FinishBeginnerStep1Response)"},
    {PlayerCallKind::Targeted, "RpcClaimQuest", "System.Void PlayerBehavior::RpcClaimQuest(RemoteClient,ClaimQuestResponse)"},
    {PlayerCallKind::Targeted, "RpcUpdateLoginPoint", "System.Void PlayerBehavior::RpcUpdateLoginPoint(RemoteClient,OnLoginPointChange)"},
    {PlayerCallKind::Targeted, "RpcUpdateQuestScore", "System.Void PlayerBehavior::RpcUpdateQuestScore(RemoteClient,OnQuestScoreChange)"},
    {PlayerCallKind::Targeted, "RpcRerollOtherQuest", "System.Void PlayerBehavior::RpcRerollOtherQuest(RemoteClient,RerollOtherQuestResponse)"},
    {PlayerCallKind::Targeted, "RpcRerollQuest", "System.Void PlayerBehavior::RpcRerollQuest(RemoteClient,RerollQuestResponse)"},
    {PlayerCallKind::Targeted, "RpcRerollQuestError", "System.Void PlayerBehavior::RpcRerollQuestError(RemoteClient,RerollQuestErrorResponse)"},
    {PlayerCallKind::Targeted, "RpcAbandonQuestError", "System.Void PlayerBehavior::RpcAbandonQuestError(RemoteClient,AbandonQuestErrorResponse)"},
    {PlayerCallKind::Targeted, "RpcBoxSuggestion", "System.Void PlayerBehavior::RpcBoxSuggestion(RemoteClient,KDR.DataModels.BaseModels.BoxSuggestion)"},
    {PlayerCallKind::Targeted, "RpcGetShopData", "System.Void PlayerBehavior::RpcGetShopData(RemoteClient,KDR.DataModels.BaseModels.ShopData)"},
    {PlayerCallKind::Targeted, "RpcBuyBoxFromShop", "System.Void PlayerBehavior::RpcBuyBoxFromShop(RemoteClient,KDR.DataModels.BaseModels.ShopId,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcVipStatPurchase", "System.Void PlayerBehavior::RpcVipStatPurchase(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetSkinAddedToSet", "System.Void PlayerBehavior::TargetSkinAddedToSet(RemoteClient,System.Int32,System.String)"},
    {PlayerCallKind::Targeted, "TargetSkinSetSwitched", "System.Void PlayerBehavior::TargetSkinSetSwitched(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetRpcGetSkinSets", "System.Void PlayerBehavior::TargetRpcGetSkinSets(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "TargetRpcLockSkinInSkinSets", "System.Void PlayerBehavior::TargetRpcLockSkinInSkinSets(RemoteClient,System.Boolean,System.Int32,KDR.DataModels.BaseModels.Equipment)"},
    {PlayerCallKind::Targeted, "TargetBuyExchangeAndApplySkinSetSuccess", "System.Void PlayerBehavior::TargetBuyExchangeAndApplySkinSetSuccess(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetBuyExchangeAndApplySkinSetFailed", "System.Void PlayerBehavior::TargetBuyExchangeAndApplySkinSetFailed(RemoteClient,KDR.DataModels.BaseModels.ErrorCode)"},
    {PlayerCallKind::Targeted, "TargetOnTransferServerCompleted", "System.Void PlayerBehavior::TargetOnTransferServerCompleted(RemoteClient)"},
    {PlayerCallKind::Targeted, "TargetOnTransferServerFailed", "System.Void PlayerBehavior::TargetOnTransferServerFailed(RemoteClient,System.String)"},
    {PlayerCallKind::Targeted, "TargetOnTransferServerFailed", "System.Void PlayerBehavior::TargetOnTransferServerFailed(RemoteClient,KDR.DataModels.BaseModels.ErrorCode)"},
    {PlayerCallKind::Targeted, "RpcTransferServer", "System.Void PlayerBehavior::RpcTransferServer(RemoteClient,System.Int32)"},
    {PlayerCallKind::Targeted, "TargetReceiveTransferServerList", "System.Void PlayerBehavior::TargetReceiveTransferServerList(RemoteClient,System.Int32,TransferServerListSnapshot)"},
    {PlayerCallKind::Targeted, "TargetRepairTrapResult", "System.Void PlayerBehavior::TargetRepairTrapResult(RemoteClient,KDR.DataModels.BaseModels.TrapRepairResult)"},
    {PlayerCallKind::Targeted, "RpcGetRollCostSeasonEvent", "System.Void PlayerBehavior::RpcGetRollCostSeasonEvent(RemoteClient,System.Int32,System.Int32)"},
};

// These rows are kept apart from the player table because their stubs check the target against
// CharacterBehavior. None of them is a Command, so RegisterAll passes false as the last argument
// of Register for each. The name lookups below do not search this table: PlayerSignature for
// RpcReward gives an empty view although the row exists here.
constexpr PlayerCall kCharacterCalls[] = {
    {PlayerCallKind::Broadcast, "RpcNormalAttackAoE", "System.Void CharacterBehavior::RpcNormalAttackAoE(Vector2,System.Single)"},
    {PlayerCallKind::Broadcast, "ClientRpcSpawnObject", "System.Void CharacterBehavior::ClientRpcSpawnObject(System.String,System.String,Vector2,System.Boolean)"},
    {PlayerCallKind::Broadcast, "ClientRpcSpawnMovementObject", "System.Void CharacterBehavior::ClientRpcSpawnMovementObject(System.String,Vector2,Vector2,System.Single,System.Double)"},
    {PlayerCallKind::Broadcast, "ClientRpcSpawnHommingMovementObject", "System.Void CharacterBehavior::ClientRpcSpawnHommingMovementObject(System.String,Vector2,Vector2,System.Single,System.UInt32,System.UInt32,System.Double)"},
    {PlayerCallKind::Broadcast, "ClientRpcCancelHommingMovementObject", "System.Void CharacterBehavior::ClientRpcCancelHommingMovementObject(System.UInt32)"},
    {PlayerCallKind::Broadcast, "ClientRpcSpawnMovementPredict", "System.Void CharacterBehavior::ClientRpcSpawnMovementPredict(System.String,System.String,System.String,Vector2,Vector2,System.Single,System.Single,System.Double)"},
    {PlayerCallKind::Broadcast, "ClientRpcSpawnRadiusObject", "System.Void CharacterBehavior::ClientRpcSpawnRadiusObject(System.String,System.String,Vector2,System.Single,System.Single)"},
    {PlayerCallKind::Broadcast, "ClientRpcHeal", "System.Void CharacterBehavior::ClientRpcHeal(Vector2,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcReward", "System.Void CharacterBehavior::RpcReward(RemoteClient,NotifyData)"},
    {PlayerCallKind::Targeted, "RpcDodge", "System.Void CharacterBehavior::RpcDodge(RemoteClient,Vector2,System.Boolean)"},
    {PlayerCallKind::Targeted, "RpcLifeSteal", "System.Void CharacterBehavior::RpcLifeSteal(RemoteClient,Vector2,System.Boolean,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcCounterAttack", "System.Void CharacterBehavior::RpcCounterAttack(RemoteClient,Vector2,System.Boolean,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcNormalDamage", "System.Void CharacterBehavior::RpcNormalDamage(RemoteClient,Vector2,System.Boolean,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcFuryDamage", "System.Void CharacterBehavior::RpcFuryDamage(RemoteClient,Vector2,System.Boolean,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcCriticalDamage", "System.Void CharacterBehavior::RpcCriticalDamage(RemoteClient,Vector2,System.Boolean,System.Int32)"},
    {PlayerCallKind::Targeted, "RpcCriticalBonusDamage", "System.Void CharacterBehavior::RpcCriticalBonusDamage(RemoteClient,Vector2,System.Boolean,System.Int32)"},
};
// clang-format on

RemoteCallType TypeOf(PlayerCallKind kind) {
  // Maps the table's own kind to the type that Register and CheckSide work with. There is no
  // default label, so a compiler with switch warnings on can point out a new PlayerCallKind that
  // has no case yet.
  switch (kind) {
    case PlayerCallKind::Command: return RemoteCallType::Command;
    // The row's kind decides, not the prefix of the method name. RpcRevive and RpcAddHeal both
    // start with Rpc, but the first is Targeted and becomes a TargetRpc, while the second is
    // Broadcast and becomes a ClientRpc.
    case PlayerCallKind::Targeted: return RemoteCallType::TargetRpc;
    case PlayerCallKind::Broadcast: return RemoteCallType::ClientRpc;
  }
  // Reached just for a value outside the named enumerators, for instance one made by a cast, since
  // each named kind has returned by now. The path still needs a result, as flowing off the end of
  // the function would be undefined behaviour.
  return RemoteCallType::Command;
}

// Reads a payload by the parameter types of its signature text, as far as they have a fixed
// primitive form here; false when a type past that point is a record this table cannot read.
// A payload too short for its parameters fails as a WireReadError, like any unreadable message.
bool ReadPrimitiveArguments(std::string_view signature, platform::NetworkReader& r) {
  // The first opening and the last closing bracket bound the parameter list. For
  // RpcHitMap(RemoteClient,Vector2Int,System.Int16) the text between them is
  // RemoteClient,Vector2Int,System.Int16. The types in the tables hold square and angle brackets
  // but no round ones, so the outer pair is the only pair.
  const auto open = signature.find('('), close = signature.rfind(')');
  // The order test guards the subtraction below: positions are unsigned, so a closing bracket
  // ahead of the opening one would wrap close - open - 1 to a huge length. Text without a usable
  // list counts as unreadable, and the stub then leaves out its test for leftover bytes.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
  // open + 1 steps over the bracket itself, and close - open - 1 is the number of characters
  // between the two. For CmdCheckAuto() close equals open + 1, so the length is 0, the loop is not
  // entered and the result is true; a payload with content is then reported as leftover bytes.
  std::string_view params = signature.substr(open + 1, close - open - 1);
  // Takes one type from the front on each turn and reads its value at once, so the reader moves
  // through the payload in parameter order. The values are thrown away; what counts is how far the
  // reader gets and whether a read fails.
  while (!params.empty()) {
    // A plain split at commas is enough for these signatures: the generic lists in the tables have
    // one type argument each, so no comma stands inside a type. A generic with two arguments would
    // be cut in the middle here.
    const auto comma = params.find(',');
    // When no comma is left, comma is npos and substr takes the rest of the text, so the last
    // parameter needs no branch of its own.
    const std::string_view type = params.substr(0, comma);
    // Drops the type just taken together with its comma. The npos case has to be caught, since
    // npos + 1 wraps to 0 and substr(0) would give the same text again without end; the empty view
    // ends the loop instead.
    params = comma == std::string_view::npos ? std::string_view() : params.substr(comma + 1);
    // Reading something for the connection would shift the values after it. The shortening of
    // params above has to come before this continue, or the loop would stay on the same parameter
    // for ever. In RpcRevive(RemoteClient) nothing else follows, so a payload for it must be
    // empty.
    if (type == "RemoteClient" || type == "PeerConnection") continue;  // never on the wire
    // Type names are compared in full, with their System prefix and without spaces, as the tables
    // write them. A Single goes through the same read as the integers because its value is not
    // used, just its place in the payload. Enumerations, lists, arrays and records match none of
    // the branches and end in the false at the bottom.
    if (type == "System.Int32" || type == "System.UInt32" || type == "System.Single")
      r.ReadUInt();
    else if (type == "System.Int16")
      r.ReadShort();
    else if (type == "System.Byte" || type == "System.Boolean")
      r.ReadByte();
    else if (type == "System.Double")
      r.ReadDouble();
    else if (type == "System.String")
      r.ReadString();
    else if (type == "Vector2" || type == "Vector2Int") {
      // A vector of two parts takes two reads. Vector2 holds floats and Vector2Int holds integers,
      // but both can share this branch, as the parts are skipped and not interpreted.
      r.ReadUInt();
      r.ReadUInt();
    } else if (type == "Vector3") {
      // Three parts, so three reads. For
      // RpcTrapExplosionVfx(RemoteClient,System.Int32,Vector3,System.Single,System.String) the
      // loop skips the client, makes one, three and one integer reads and then reads the string.
      r.ReadUInt();
      r.ReadUInt();
      r.ReadUInt();
    } else {
      // Stops at the first type without a known form: its length cannot be told, so the start of
      // the next value is unknown too. The reader is not wound back.
      // CmdGetShopData(System.Int32,KDR.DataModels.BaseModels.ShopId) has one integer consumed by
      // then, while CmdBuyBox starts with the ShopId and stops before it reads anything.
      return false;
    }
  }
  // True says that the whole parameter list was read, not that the payload ended there. The caller
  // has to compare what remains with 0 itself.
  return true;
}

// A call no feature of this build serves: checked like every call (side, class, payload), then
// dropped with a warning. A type of its own, so the table can tell it from a served body.
template <class C>
struct UnservedCall {
  // Made by TypeOf from the row's kind and handed to CheckSide each time the call arrives.
  RemoteCallType type;
  // An owned copy of the short name, because the log and error texts are put together from it with
  // + and CheckSide gets it too.
  std::string method;
  // A view that does not own its text. The handler stays in the call register after registration,
  // so the text has to live at least as long. The rows of the constexpr tables refer to string
  // literals, which last for the whole program; a signature built at run time must not end up
  // here.
  std::string_view signature;

  // The body that runs in place of a feature when an unserved call arrives. It is const and keeps
  // no state between arrivals, so one stub can answer for its signature again and again. The
  // client parameter has no name because the stub does not use it.
  void operator()(platform::NetworkBehaviour& target, platform::NetworkReader& payload, platform::RemoteClient*) const {
    // The side is tested before the target or the payload is touched, so a call on the wrong side
    // ends here and cannot raise a read error.
    if (!RemoteProcedureCalls::CheckSide(type, method)) return;
    // Casting the address rather than the reference gives null on a mismatch instead of throwing
    // std::bad_cast. A class derived from C passes as well. On a mismatch the payload is left
    // unread.
    if (!dynamic_cast<C*>(&target)) {
      // This is logged as an error, while a call that is merely unserved gets a warning further
      // down, so the two cases can be told apart in the log.
      platform::Debug::LogError("[PlayerCallRegistry] " + method +
                                " reached a component of another class; the call is dropped");
      return;
    }
    // Two outcomes pass this test: a payload read to its last byte, and a signature with a type
    // that ReadPrimitiveArguments does not know, where the && skips the length test because
    // leftover bytes are to be expected. With a fully readable signature, leftover bytes mean that
    // the sender and the table disagree about the parameters, and the call fails as one with too
    // short a payload does.
    if (ReadPrimitiveArguments(signature, payload) && payload.Remaining() != 0)
      throw platform::WireReadError("the arguments of " + method + " leave " + std::to_string(payload.Remaining()) +
                                    " bytes unread");
    // Reached after the checks, so the warning stands for a call that was well formed as far as it
    // could be read. The target and the values are not used, so the component stays as it was.
    platform::Debug::LogWarning("[PlayerCallRegistry] " + method + " is not served in this build; the call is dropped");
  }
};

// Builds the stub for one row and wraps it in the delegate type of the register. C is the class
// the stub checks its target against, and it also makes UnservedCall<PlayerBehavior> and
// UnservedCall<CharacterBehavior> two distinct types. IsServed asks for both by name, so stubs for
// a third class need a third test there.
template <class C>
platform::RemoteCallDelegate Unserved(RemoteCallType type, std::string_view method, std::string_view signature) {
  // Aggregate initialisation fills the members in the order of their declaration, so a reordering
  // of the struct has to be followed here. The name is copied into a string, while the signature
  // remains a view on the table's text.
  return UnservedCall<C>{type, std::string(method), signature};
}

// Offers a stub for the rows of one table. It has to run after the typed bodies are registered: a
// stub offered for a signature that already has a body changes nothing, and the registration
// functions count on that.
template <class C>
void RegisterAll(std::span<const PlayerCall> calls) {
  // Overloads need no special care here, as the key is the full signature and not the short name.
  // The two CmdDeletePlayerData rows differ in their parameter lists, System.Int32 against
  // System.Int32,System.String, and are offered a stub each.
  for (const PlayerCall& call : calls) {
    // A row without signature text has no key to register under. The name lookups treat such a row
    // in the same spirit: PlayerSignature gives an empty view for it and RequirePlayerSignature
    // throws.
    if (call.signature.empty()) continue;
    // Worked out once because it is used three times: as the type of the registration, inside the
    // stub for CheckSide, and for the flag at the end of the Register call.
    const RemoteCallType type = TypeOf(call.kind);
    // The last argument is true for a Command and false for the two Rpc kinds, so the row of
    // CmdRevive passes true and that of RpcRevive false. The signature goes in twice, once as the
    // key and once for the stub's own reading of the payload, and both have to be the same text.
    RemoteProcedureCalls::Register(type, call.signature, Unserved<C>(type, call.method, call.signature),
                                   type == RemoteCallType::Command);
  }
}

}  // namespace

// Gives a view of the whole player table without copying it. The array has static storage, so the
// span and the texts in it stay valid while the program runs. Calls with a body and calls without
// one are listed alike; IsServed tells them apart once registration has run.
std::span<const PlayerCall> PlayerBehaviorCalls() { return kPlayerCalls; }

namespace {
// Finds a row by its short method name and answers null both for an unknown name and for one that
// is used twice. It reads the constant table and not the call register, so it gives the same
// answer before and after RegisterPlayerBehaviorCalls.
const PlayerCall* FindPlayerCall(std::string_view method) {
  // Holds the match while the scan goes on. Returning at the first hit would hide a second row of
  // the same name and hand out one overload at random of the table order.
  const PlayerCall* found = nullptr;
  // A linear walk over hundreds of rows with a name comparison at each, which goes to the end
  // unless a second match turns up. A caller that needs the result often should keep it.
  for (const PlayerCall& call : kPlayerCalls) {
    // The whole name has to match, including case. RpcGetClanData does not match the row
    // RpcInitGetClanData, whereas CmdDeletePlayerData matches two rows.
    if (call.method != method) continue;
    // TargetOnTransferServerFailed is such a name, with one row that takes a string and one that
    // takes an ErrorCode. Code that wants one of these has to use the full signature text.
    if (found) return nullptr;  // overloaded: the name alone does not say which
    // Points at the row in the array, which stays in place. The loop has to go on taking its rows
    // by reference, because the address of a copy would dangle after the turn.
    found = &call;
  }
  // Null at this point means that no row had the name; otherwise exactly one did.
  return found;
}
}  // namespace

std::string_view PlayerSignature(std::string_view method) {
  const PlayerCall* call = FindPlayerCall(method);
  // An unknown name, an overloaded name and a row without signature text all end as an empty view,
  // so the caller cannot tell the three apart.
  return call ? call->signature : std::string_view();
}

// The strict form of PlayerSignature: the result is never empty, because the cases that would give
// an empty view throw instead. CmdDeletePlayerData makes it throw although the name is in the
// table, since it stands there twice.
std::string_view RequirePlayerSignature(std::string_view method) {
  const std::string_view signature = PlayerSignature(method);
  // Testing the text instead of the row covers the unknown, the overloaded and the signature-less
  // name in one condition. std::logic_error marks this as a mistake in the calling code: a
  // mistyped name shows at its first use rather than as a body registered under an empty key.
  if (signature.empty())
    throw std::logic_error("PlayerCallRegistry: no single call with a fixed signature is named " + std::string(method));
  // The view points to a string literal of the table and not to the argument, so it may be kept
  // after the caller's own string is gone.
  return signature;
}

// Gives the transport type of a player call by its short name. A name that FindPlayerCall cannot
// settle, because it is unknown or overloaded, counts as Command, so an answer of Command does not
// prove that the name is in the table. Ask PlayerSignature when that matters.
platform::RemoteCallType PlayerCallType(std::string_view method) {
  // The row is needed here, since the kind is stored there and cannot be read off the text.
  // SellItemQMCallback, for example, has neither an Rpc nor a Target prefix and is a Targeted
  // call.
  const PlayerCall* call = FindPlayerCall(method);
  // The fallback is chosen as a PlayerCallKind and then goes through TypeOf like the kind of a
  // real row, so the mapping to the transport type stays in one place.
  return TypeOf(call ? call->kind : PlayerCallKind::Command);
}
// The counterpart of PlayerBehaviorCalls for the other table, with a span that is valid for just
// as long. Code that looks for one of these calls by name has to walk this span, because
// FindPlayerCall knows the player table alone.
std::span<const PlayerCall> CharacterBehaviorCalls() { return kCharacterCalls; }

// Tells whether a signature has a real body behind it or is merely registered with a stub. The
// answer comes from the present state of the call register, so a signature nobody has registered
// yet gives false. The registration functions below therefore have to run first.
bool IsServed(std::string_view signature) {
  // Entries are looked up by a 16-bit id, the low half of the 32-bit hash of the signature: a hash
  // of 0x1234ABCD is looked up as 0xABCD. The register has to reduce its own keys in the same way,
  // or a call with a body would not be found here.
  const platform::RemoteCallEntry* entry =
      RemoteProcedureCalls::Find(static_cast<uint16_t>(platform::Fnv1a32(signature) & 0xFFFFu));
  // Half a hash leaves 65536 ids, so two signatures can meet on one of them; comparing the full
  // text keeps the entry of another call from answering for this one. The null test has to stand
  // first because the other two read through entry. An entry with an empty handler counts as
  // unserved.
  if (!entry || entry->signature != signature || !entry->invoke) return false;
  // target gives a non-null pointer when the stored callable has exactly the type asked for, so a
  // stub is recognised without being called. A typed body matches neither question and yields
  // true. Both stub types are asked for because this function answers for both tables.
  return !entry->invoke.target<UnservedCall<PlayerBehavior>>() &&
         !entry->invoke.target<UnservedCall<CharacterBehavior>>();
}

// Turns a quest id into a step number that counts from 1, with 0 for ids outside the chain. The
// ids leave out 309 while the steps have no gap, hence two ranges with different offsets.
int32_t BeginnerQuestStep(int32_t questId) {
  // The first four steps: 305 gives 1 and 308 gives 4.
  if (questId >= 305 && questId <= 308) return questId - 304;
  // The offset is one greater than above to make up for the id left out: 310 gives 5 and so
  // follows the 4 of 308. With 304 here, 310 would become 6 and step 5 would not exist. The
  // highest step is BEGINNER_QUEST_FINAL - 305, so a longer chain needs a change of that constant
  // and not of this line.
  if (questId >= 310 && questId <= BEGINNER_QUEST_FINAL) return questId - 305;
  // 309 ends here, as do ids below 305 and above BEGINNER_QUEST_FINAL. Real steps start at 1, so 0
  // cannot be mistaken for one of them.
  return 0;
}

// Fills the call register with the player's calls, once in the life of the process; later calls of
// this function return without doing anything. The work has two halves, first the typed bodies and
// then the stubs of RegisterAll. A new body belongs in the first half.
void RegisterPlayerBehaviorCalls() {
  // A function-local static is initialised once, and other threads that come here meanwhile wait
  // for it, so the lambda does not run twice at the same time. The functions called inside must
  // not come back to RegisterPlayerBehaviorCalls, because entering the initialisation of the same
  // static again is undefined behaviour.
  static const bool done = [] {
    // The calls this build serves go first with their typed bodies; registering them again below
    // changes nothing. The character-load calls too: a feature serving its calls at start-up may
    // come here before any player object exists.
    PlayerBehavior::RegisterLoadCalls();
    // The text has to equal its row in kPlayerCalls character for character, since it is the key.
    // With one letter different, the body would sit under a key of its own, the row's key would go
    // to a stub, and arriving calls would be dropped with a warning. The compiler does not notice
    // such a slip.
    RemoteProcedureCalls::RegisterTargetRpc(
        "System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)",
        &PlayerBehavior::UserCode_TargetSyncApiToken);
    // RemoteClient is the sole parameter and has no place in the payload, so this call arrives
    // without argument bytes. It still has to be written in the text, because leaving it out would
    // change the key.
    RemoteProcedureCalls::RegisterTargetRpc("System.Void PlayerBehavior::RpcUnlockMovement(RemoteClient)",
                                            &PlayerBehavior::UserCode_RpcUnlockMovement);
    // CmdRevive has a row and a key of its own, so a body for RpcRevive says nothing about the
    // command. IsServed has to be asked for each of them separately.
    RemoteProcedureCalls::RegisterTargetRpc("System.Void PlayerBehavior::RpcRevive(RemoteClient)",
                                            &PlayerBehavior::UserCode_RpcRevive);
    // The literal is split to keep the line short, and the compiler joins adjacent literals, so
    // the key reads KDR.DataModels without a gap. A space at the seam would change the key.
    // ReadPrimitiveArguments has no form for the list, so a stub could not have checked this
    // payload for leftover bytes.
    RemoteProcedureCalls::RegisterTargetRpc(
        "System.Void PlayerBehavior::RpcGetOtherEquipments(RemoteClient,System.Collections.Generic.List`1<KDR."
        "DataModels.BaseModels.Equipment>)",
        &PlayerBehavior::UserCode_RpcGetOtherEquipments);
    // Vector2Int must not be shortened to Vector2 here. The stub's reader treats the two alike,
    // but in the signature they are different text and so different keys.
    RemoteProcedureCalls::RegisterTargetRpc(
        "System.Void PlayerBehavior::RpcHitMap(RemoteClient,Vector2Int,System.Int16)",
        &PlayerBehavior::UserCode_RpcHitMap);
    // A Targeted call need not name a RemoteClient: here TeleportData is the sole parameter, and
    // the text has to follow the row in that as well. The kind is carried by the choice of
    // RegisterTargetRpc and not by the parameter list.
    RemoteProcedureCalls::RegisterTargetRpc("System.Void PlayerBehavior::TargetSetPosition_Internal(TeleportData)",
                                            &PlayerBehavior::UserCode_TargetSetPosition_Internal);
    // The row is a Command, so this goes through RegisterCommand, unlike its neighbours. The slash
    // in TeleportData/TeleportMode marks a nested type and belongs to the key; written with a dot
    // or a double colon it would hash to something else.
    RemoteProcedureCalls::RegisterCommand(
        "System.Void PlayerBehavior::CmdCompleteSetPosition_New(System.Int32,TeleportData/TeleportMode,System.Single)",
        &PlayerBehavior::UserCode_CmdCompleteSetPosition_New);
    // The names of this call and of the two before it look much alike, but their parameter lists
    // differ: one record, then an integer with a mode and a Single, and here a mode with a flag.
    // When one of them is changed, the text and the body on the same registration have to be
    // changed together.
    RemoteProcedureCalls::RegisterTargetRpc(
        "System.Void PlayerBehavior::TargetCompleteSetPosition_Internal(TeleportData/TeleportMode,System.Boolean)",
        &PlayerBehavior::UserCode_TargetCompleteSetPosition_Internal);
    // A later subsystem's Serve may come first (the data hub wakes before any player object is
    // made), so the character load's bodies are registered here too, not only by the object.
    PlayerBehavior::RegisterLoadCalls();
    // From here on PlayerBehavior registers whole groups of typed bodies by itself. They stand
    // ahead of RegisterAll for the same reason as the single registrations above: the stubs are
    // meant to find those signatures already taken.
    PlayerBehavior::RegisterAccountCalls();
    // Here rather than in the class: a feature that serves a call at start-up registers the table
    // before any player object exists, and the class's bodies must be in it by then.
    PlayerBehavior::RegisterLoadCalls();
    // The order among these groups is free as long as no signature is given a body in two of them.
    // What matters is that the whole run stays ahead of RegisterAll.
    PlayerBehavior::RegisterLoginCalls();
    PlayerBehavior::RegisterRenameCalls();
    PlayerBehavior::RegisterQuitCalls();
    PlayerBehavior::RegisterTransferCalls();
    PlayerBehavior::RegisterClientRoutineCalls();
    PlayerBehavior::RegisterAdCalls();
    PlayerBehavior::RegisterJailCalls();
    PlayerBehavior::RegisterCaptchaCalls();
    // A further group of bodies needs its own call in this run. Without it the rows in
    // kPlayerCalls are still registered, so nothing fails at start-up, but the calls are left to
    // the stubs and show up as warnings when they arrive.
    PlayerBehavior::RegisterNpcClanCalls();
    // Shorthands for the two registration functions used below. body is auto, so each function
    // pointer arrives with its exact type and the parameter types are not lost on the way. An
    // overloaded UserCode function could not be passed like this, since its bare address would be
    // ambiguous.
    const auto command = [](std::string_view signature, auto body) {
      // Inside the lambda the signature is an ordinary run-time value, so nothing compares its
      // parameter list with that of the body during compilation. Whoever adds a line below has to
      // compare the two by eye.
      RemoteProcedureCalls::RegisterCommand(signature, body);
    };
    // The same shorthand for Targeted calls. Broadcast calls have none and go through RegisterRpc
    // directly further down; passing one through targeted would register it with another type than
    // its row states.
    const auto targeted = [](std::string_view signature, auto body) {
      RemoteProcedureCalls::RegisterTargetRpc(signature, body);
    };
    // This command has one integer, whereas the commands that name the Undead, War, Survival and
    // Ship lands as their destination have two. With a second System.Int32 added for symmetry, the
    // text would be a key that no row has.
    command("System.Void PlayerBehavior::CmdTeleportToCenterLand(System.Int32)",
            &PlayerBehavior::UserCode_CmdTeleportToCenterLand);
    // The body goes in before the stubs, so a warning in the log that CmdTeleportToUndeadLand is
    // not served would point to a difference between this text and its row in kPlayerCalls.
    command("System.Void PlayerBehavior::CmdTeleportToUndeadLand(System.Int32,System.Int32)",
            &PlayerBehavior::UserCode_CmdTeleportToUndeadLand);
    // The name does not follow the pattern of CmdWarLandToCenterLand, CmdSurvivalLandToCenterLand
    // and CmdShipLandToCenterLand, so a search for that pattern misses it. Renaming it to fit
    // would change the key, and the row and the sender would have to change with it.
    command("System.Void PlayerBehavior::CmdBackToCenterLand(System.Int32)",
            &PlayerBehavior::UserCode_CmdBackToCenterLand);
    // War, Survival and Ship each have a command with two integers and one with a single integer.
    // The lists are easily mixed up when a pair is copied for a new land, and the body would then
    // be registered under a text that no row has.
    command("System.Void PlayerBehavior::CmdTeleportToWarLand(System.Int32,System.Int32)",
            &PlayerBehavior::UserCode_CmdTeleportToWarLand);
    command("System.Void PlayerBehavior::CmdWarLandToCenterLand(System.Int32)",
            &PlayerBehavior::UserCode_CmdWarLandToCenterLand);
    command("System.Void PlayerBehavior::CmdTeleportToSurvivalLand(System.Int32,System.Int32)",
            &PlayerBehavior::UserCode_CmdTeleportToSurvivalLand);
    command("System.Void PlayerBehavior::CmdSurvivalLandToCenterLand(System.Int32)",
            &PlayerBehavior::UserCode_CmdSurvivalLandToCenterLand);
    command("System.Void PlayerBehavior::CmdTeleportToShipLand(System.Int32,System.Int32)",
            &PlayerBehavior::UserCode_CmdTeleportToShipLand);
    // Another land takes a row in kPlayerCalls as well as a line here. With the line alone the
    // body is registered, but PlayerSignature does not know the name and PlayerBehaviorCalls does
    // not list it. With the row alone the call ends in a stub.
    command("System.Void PlayerBehavior::CmdShipLandToCenterLand(System.Int32)",
            &PlayerBehavior::UserCode_CmdShipLandToCenterLand);
    // Rpct with a t is the spelling in the row, both here and in RpctTeleportToUndeadLand, while
    // the calls for War, Survival and Ship start with Rpc. The spelling is part of the key, so it
    // cannot be evened out in this place alone.
    targeted("System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)",
             &PlayerBehavior::UserCode_RpctTeleportToCenterLand);
    targeted("System.Void PlayerBehavior::RpctTeleportToUndeadLand(RemoteClient)",
             &PlayerBehavior::UserCode_RpctTeleportToUndeadLand);
    // Unlike the teleport calls around it, this one carries a Single after the client, so its
    // payload is not empty. Body and text have to keep that parameter together.
    targeted("System.Void PlayerBehavior::RpcOnTeleportToUndeadLandFail(RemoteClient,System.Single)",
             &PlayerBehavior::UserCode_RpcOnTeleportToUndeadLandFail);
    // This call and the next two have RemoteClient as their sole parameter and differ in nothing
    // but the name. A body put under a neighbour's text would compile and then run for the wrong
    // land, so the name has to be compared on both lines of each registration.
    targeted("System.Void PlayerBehavior::RpcTeleportToWarLand(RemoteClient)",
             &PlayerBehavior::UserCode_RpcTeleportToWarLand);
    targeted("System.Void PlayerBehavior::RpcTeleportToSurvivalLand(RemoteClient)",
             &PlayerBehavior::UserCode_RpcTeleportToSurvivalLand);
    targeted("System.Void PlayerBehavior::RpcTeleportToShipLand(RemoteClient)",
             &PlayerBehavior::UserCode_RpcTeleportToShipLand);
    // The order of the types in the text, Single before String, is also the order in which
    // ReadPrimitiveArguments would walk the payload. Sender and receiver have to agree on it, as
    // the bytes themselves do not say which value comes first.
    targeted("System.Void PlayerBehavior::RpcGetTimeReviveClan(RemoteClient,System.Single,System.String)",
             &PlayerBehavior::UserCode_RpcGetTimeReviveClan);
    targeted("System.Void PlayerBehavior::RpcReviveClanVillageWithQM(RemoteClient,System.Int32)",
             &PlayerBehavior::UserCode_RpcReviveClanVillageWithQM);
    // This call and RpcReviveClanVillageWithQM above both take the client and one integer. Swapped
    // bodies would fit either text, and neither the compiler nor a length check of the payload
    // would show it.
    targeted("System.Void PlayerBehavior::RpcAddLimitReviveClanWithQM(RemoteClient,System.Int32)",
             &PlayerBehavior::UserCode_RpcAddLimitReviveClanWithQM);
    // RpcAddHeal and RpcUseSkill are the two Broadcast rows of the player table, and both get a
    // typed body here. They are registered through RegisterRpc, and their signatures name no
    // RemoteClient, since a broadcast has no single receiver to name.
    RemoteProcedureCalls::RegisterRpc("System.Void PlayerBehavior::RpcAddHeal(System.Int32)",
                                      &PlayerBehavior::UserCode_RpcAddHeal);
    // The Equipment record has no form in ReadPrimitiveArguments, so a stub would have read the
    // two parts of the Vector2 and stopped there. CmdUseSkill is a separate Command with one
    // integer and is not covered by this line.
    RemoteProcedureCalls::RegisterRpc(
        "System.Void PlayerBehavior::RpcUseSkill(Vector2,KDR.DataModels.BaseModels.Equipment)",
        &PlayerBehavior::UserCode_RpcUseSkill);
    // Closes the gaps left by the bodies above and has to remain the last registration in this
    // lambda. The stub offered for RpcRevive changes nothing, because its body is already there; a
    // row without a body receives its stub and from then on has an entry in the register, for
    // which IsServed answers false.
    RegisterAll<PlayerBehavior>(kPlayerCalls);
    // The value itself carries no meaning. The static needs an initialiser that yields something,
    // and that is what makes the lambda run exactly once.
    return true;
  }();
  (void)done;
}

// Does for CharacterBehavior what the function above does for the player, with a single group of
// typed bodies. The two are independent and can run in either order: neither calls the other, so a
// start-up that needs both sets of calls has to call both functions.
void RegisterCharacterBehaviorCalls() {
  // A separate static, so this set is registered once on its own account. If something inside
  // throws, the static stays uninitialised and the next call runs the lambda again from its start,
  // which means that the registrations in it must bear being repeated.
  static const bool done = [] {
    // Typed bodies come first here too, ahead of the stubs. A display call that has a row in
    // kCharacterCalls but no body from this group is left to its stub.
    CharacterBehavior::RegisterDisplayCalls();
    // The template argument has to go with the table. With PlayerBehavior here, the stubs would
    // refuse a target that is a CharacterBehavior but not a PlayerBehavior and would log it as a
    // component of another class. The array turns into a span with its length, so a new row needs
    // no count to be updated.
    RegisterAll<CharacterBehavior>(kCharacterCalls);
    return true;
  }();
  (void)done;
}

}  // namespace PlayerCallRegistry
