#pragma once
// The player object's request wrappers (`PlayerBehavior`, characters/): each wraps its command and
// sends it only while connected; `apiToken` is the session's request token. The local player
// object (ILocalPlayer) offers them. Every wrapper defaults to sending nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/QuestReciveCondition.h"
#include "data/records/ShopRecords.h"

namespace KDR::DataModels::BaseModels {
struct ChatData;
struct IdentityInfo;
}  // namespace KDR::DataModels::BaseModels

class IPlayerCommands {
 public:
  virtual ~IPlayerCommands() = default;

  // The character's configuration at log-in: the world layout and the game tuning values (both
  // sent while the client is active, connected or not), the server's clock and its time-zone
  // offset (only while connected).
  virtual void RequestWorldConfig() {}
  virtual void RequestGetGameDataConfig(int32_t apiToken) { (void)apiToken; }
  virtual void RequestGetServerTime() {}
  virtual void RequestGetServerOffsetTime() {}
  // The initial requests of the log-in: quests of those categories, the game events, the player's
  // own profile, the account and the equipment sets.
  virtual void RequestGetQuest(int32_t apiToken,
                               const std::vector<KDR::DataModels::BaseModels::QuestCategory>& categories, bool isInit) {
    (void)apiToken, (void)categories, (void)isInit;
  }
  virtual void RequestGetGameEventDatas() {}
  virtual void RequestGetMyPlayerInfoInit(const std::string& userName) { (void)userName; }
  virtual void RequestGetAccountInfo(int32_t apiToken) { (void)apiToken; }
  virtual void RequestGetEquipmentSets(int32_t apiToken) { (void)apiToken; }
  // The device's public address once it is known (the server keeps the connection's own).
  virtual void RequestSendIpAddress(const std::string& ip) { (void)ip; }
  // A new character name; the server checks the name, the price and the token.
  virtual void RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken) {
    (void)newName, (void)regionId, (void)apiToken;
  }

  // Mail.
  virtual void RequestInitGetMailDatas(const std::string& username, int32_t apiToken) {
    (void)username, (void)apiToken;
  }
  // Quests: the beginner quests, a fresh cyclic quest list, and a fresh cyclic quest point.
  virtual void RequestBeginnerQuestData(int32_t apiToken) { (void)apiToken; }
  virtual void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) { (void)apiToken, (void)isInit; }
  virtual void RequestRefreshCyclicQuestPoint(int32_t apiToken) { (void)apiToken; }
  // Leaderboards (the board request carries no token).
  virtual void RequestLeaderboard(int32_t gameEventConfigId) { (void)gameEventConfigId; }
  virtual void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) {
    (void)apiToken, (void)entryId;
  }
  // Configured arenas: a cost index of -1 chooses none.
  virtual void RequestRegisterNewArena(int32_t apiToken, int32_t arenaId, int32_t costIndex, int32_t requeueCostIndex) {
    (void)apiToken, (void)arenaId, (void)costIndex, (void)requeueCostIndex;
  }
  virtual void RequestUnregisterNewArena(int32_t apiToken, int32_t arenaId) { (void)apiToken, (void)arenaId; }
  // Friends.
  virtual void RequestAddFriend(const std::string& targetUserId, int32_t apiToken) {
    (void)targetUserId, (void)apiToken;
  }
  virtual void RequestRemoveFriend(const std::string& targetUserId, int32_t apiToken) {
    (void)targetUserId, (void)apiToken;
  }
  virtual void RequestAcceptFriend(const std::string& targetUserId, int32_t apiToken) {
    (void)targetUserId, (void)apiToken;
  }
  virtual void RequestRejectFriend(const std::string& targetUserId, int32_t apiToken) {
    (void)targetUserId, (void)apiToken;
  }
  virtual void RequestGetFriendList(int32_t apiToken) { (void)apiToken; }
  // Chat: the briefs of the senders of world lines at positions startIndex .. startIndex + count - 1
  // of the world history, and an announcement line (it costs one of the player's announcements).
  virtual void RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count) {
    (void)apiToken, (void)startIndex, (void)count;
  }
  virtual void RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData,
                                       int32_t apiToken) {
    (void)chatData, (void)apiToken;
  }
  // Shops. `passcode` is the wallet PIN the player entered: it goes to the server and nowhere else.
  virtual void RequestGetShopData(int32_t apiToken, KDR::DataModels::BaseModels::ShopId shopId) {
    (void)apiToken, (void)shopId;
  }
  virtual void RequestBuyBox(KDR::DataModels::BaseModels::ShopId shopId, int32_t itemId, int32_t apiToken,
                             const std::string& passcode) {
    (void)shopId, (void)itemId, (void)apiToken, (void)passcode;
  }
  // The login calendar's paid unlocks: the premium line, and one more login day of a category
  // (`ContinuousLogin`). `walletPassCode` is the session's PIN, or empty.
  virtual void RequestUnlockVip(int32_t apiToken, const std::string& walletPassCode) {
    (void)apiToken, (void)walletPassCode;
  }
  virtual void RequestAddNumberLogin(int32_t apiToken, KDR::DataModels::BaseModels::QuestCategory questCategory,
                                     const std::string& walletPassCode) {
    (void)apiToken, (void)questCategory, (void)walletPassCode;
  }
  // Clans.
  virtual void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) {
    (void)clanId, (void)sender, (void)apiToken;
  }
  virtual void RequestLeaveClan(int32_t apiToken) { (void)apiToken; }
  // Jail: buys off `hours` (1, or all that remain: 2147483647) at the price the player confirmed.
  virtual void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours, int32_t expectedCost) {
    (void)apiToken, (void)passcode, (void)hours, (void)expectedCost;
  }
  // A player's profile by user name (the own one carries the jail time left).
  virtual void RequestGetPlayerInfo(const std::string& userName, int32_t apiToken) { (void)userName, (void)apiToken; }
  // Deletes the account's data; with a wallet PIN the held pass code goes along.
  virtual void RequestDeletePlayerData(int32_t apiToken) { (void)apiToken; }
  virtual void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) {
    (void)apiToken, (void)passCode;
  }
  // Items, traps and clan buildings.
  virtual void RequestRepairTrap(const std::string& trapId, int32_t apiToken) { (void)trapId, (void)apiToken; }
  virtual void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) {
    (void)equipmentId, (void)apiToken, (void)param;
  }
  virtual void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) {
    (void)buildingId, (void)apiToken;
  }
  virtual void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) {
    (void)buildingId, (void)apiToken;
  }
  virtual void RequestGetClanBuildingEquipments(int32_t apiToken) { (void)apiToken; }
  // The local clan's record (answered by RpcGetClanData).
  virtual void RequestGetClanData(const std::string& clanId, int32_t apiToken) { (void)clanId, (void)apiToken; }
  virtual void RequestUpgradeBuildingEquipment(const std::string& buildingId, const std::string& partId,
                                               int32_t apiToken) {
    (void)buildingId, (void)partId, (void)apiToken;
  }
  virtual void RequestDestroyBuilding(const std::string& buildingId, int32_t apiToken) {
    (void)buildingId, (void)apiToken;
  }
  virtual void RequestRepairBuilding(const std::string& buildingId, int32_t apiToken) {
    (void)buildingId, (void)apiToken;
  }
  // The clan village's protection, bought or ended early.
  virtual void RequestProtectClan(int32_t apiToken) { (void)apiToken; }
  virtual void RequestEndProtectClan(int32_t apiToken) { (void)apiToken; }
  // The one-time code that confirms a pending e-mail or phone change (`email`: the address the
  // server holds as waiting).
  virtual void RequestVerifyAddEmail(const std::string& email, const std::string& otp) { (void)email, (void)otp; }
  virtual void RequestVerifyRemoveEmail(const std::string& otp) { (void)otp; }
  virtual void RequestVerifyAddPhone(const std::string& otp) { (void)otp; }
  virtual void RequestVerifyRemovePhone(const std::string& otp) { (void)otp; }
  // The account form's changes: a phone number or e-mail to confirm, their removal, the owner's
  // identity, and the safe quit back to the login screen.
  virtual void RequestAddPhone(int32_t apiToken, const std::string& phoneNumber) { (void)apiToken, (void)phoneNumber; }
  virtual void RequestRemovePhone(int32_t apiToken) { (void)apiToken; }
  virtual void RequestAddEmail(int32_t apiToken, const std::string& email) { (void)apiToken, (void)email; }
  virtual void RequestRemoveEmail() {}
  virtual void RequestIdentity(int32_t apiToken, const KDR::DataModels::BaseModels::IdentityInfo& identityInfo) {
    (void)apiToken, (void)identityInfo;
  }
  virtual void RequestStartQuit(int32_t apiToken) { (void)apiToken; }
  // A gift code to redeem.
  virtual void RequestInputCode(const std::string& code, int32_t apiToken) { (void)code, (void)apiToken; }

  // The HUD's skill row: the worn artifact's skill, the end of new-player protection, a saved
  // equipment set.
  virtual void RequestUseSkill(int32_t apiToken) { (void)apiToken; }
  virtual void RequestEndProtection(int32_t apiToken) { (void)apiToken; }
  virtual void RequestSwitchEquipmentSet(const std::string& setId, int32_t apiToken) { (void)setId, (void)apiToken; }

  // The HUD's death, ad and quit controls: a revive on the spot or in the clan village (`far`), a
  // paid far revive and a paid raise of the free far-revive limit (`passcode` as for the shops), the
  // time until the next free far revive, a rewarded ad or ad skip, the safe quit and the wider
  // camera. The server decides each again.
  virtual void RequestRevive(bool far, int32_t apiToken) { (void)far, (void)apiToken; }
  virtual void RequestReviveFarWithQM(int32_t apiToken, const std::string& passcode) { (void)apiToken, (void)passcode; }
  virtual void RequestAddLimitReviveClan(int32_t apiToken, const std::string& passcode) {
    (void)apiToken, (void)passcode;
  }
  virtual void RequestGetTimeReviveClan(int32_t apiToken) { (void)apiToken; }
  virtual void RequestStartWatchAd(int32_t apiToken) { (void)apiToken; }
  virtual void RequestUseExpandCamera(int32_t apiToken) { (void)apiToken; }

  // The VIP daily reward of that VIP item; -1 claims every ready one.
  virtual void RequestClaimDailyReward(int32_t apiToken, int32_t itemId) { (void)apiToken, (void)itemId; }

  // Trips between the lands; the server decides whether each is allowed. `posIndex` picks the
  // landing place.
  virtual void RequestTeleportToCenterLand(int32_t apiToken) { (void)apiToken; }
  virtual void RequestTeleportToUndeadLand(int32_t apiToken, int32_t posIndex) { (void)apiToken, (void)posIndex; }
  virtual void RequestTeleportToWarLand(int32_t apiToken, int32_t posIndex) { (void)apiToken, (void)posIndex; }
  virtual void RequestTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex) { (void)apiToken, (void)posIndex; }
  virtual void RequestBackToCenterLand(int32_t apiToken) { (void)apiToken; }
  virtual void RequestWarLandToCenterLand(int32_t apiToken) { (void)apiToken; }
  virtual void RequestSurvivalLandToCenterLand(int32_t apiToken) { (void)apiToken; }
  virtual void RequestTeleportShipLand(int32_t apiToken, int32_t posIndex) { (void)apiToken, (void)posIndex; }
  virtual void RequestShipLandToCenterLand(int32_t apiToken) { (void)apiToken; }

  // The move to another game server (the token is added by the player object).
  virtual void RequestMoveServer(const std::string& targetServer, bool useTicket) {
    (void)targetServer, (void)useTicket;
  }
  // The destinations of a move; false when nothing was sent (not connected, not the local player,
  // no session).
  virtual bool RequestTransferServerList(int32_t requestId) {
    (void)requestId;
    return false;
  }
  // The buildings of the running area clash of that key ("season:event").
  virtual void RequestGetAreaClashMapData(const std::string& eventKey) { (void)eventKey; }
};
