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
  virtual void RequestWorldConfig() = 0;
  virtual void RequestGetGameDataConfig(int32_t apiToken) = 0;
  virtual void RequestGetServerTime() = 0;
  virtual void RequestGetServerOffsetTime() = 0;
  // The initial requests of the log-in: quests of those categories, the game events, the player's
  // own profile, the account and the equipment sets.
  virtual void RequestGetQuest(int32_t apiToken,
                               const std::vector<KDR::DataModels::BaseModels::QuestCategory>& categories,
                               bool isInit) = 0;
  virtual void RequestGetGameEventDatas() = 0;
  virtual void RequestGetMyPlayerInfoInit(const std::string& userName) = 0;
  virtual void RequestGetAccountInfo(int32_t apiToken) = 0;
  virtual void RequestGetEquipmentSets(int32_t apiToken) = 0;
  // The device's public address once it is known (the server keeps the connection's own).
  virtual void RequestSendIpAddress(const std::string& ip) = 0;
  // A new character name; the server checks the name, the price and the token.
  virtual void RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken) = 0;

  // Mail.
  virtual void RequestInitGetMailDatas(const std::string& username, int32_t apiToken) = 0;
  // Quests: the beginner quests, a fresh cyclic quest list, and a fresh cyclic quest point.
  virtual void RequestBeginnerQuestData(int32_t apiToken) = 0;
  virtual void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) = 0;
  virtual void RequestRefreshCyclicQuestPoint(int32_t apiToken) = 0;
  // Leaderboards (the board request carries no token).
  virtual void RequestLeaderboard(int32_t gameEventConfigId) = 0;
  virtual void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) = 0;
  // Configured arenas: a cost index of -1 chooses none.
  virtual void RequestRegisterNewArena(int32_t apiToken, int32_t arenaId, int32_t costIndex,
                                       int32_t requeueCostIndex) = 0;
  virtual void RequestUnregisterNewArena(int32_t apiToken, int32_t arenaId) = 0;
  // Friends.
  virtual void RequestAddFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestRemoveFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestAcceptFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestRejectFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestGetFriendList(int32_t apiToken) = 0;
  // Chat: the briefs of the senders of world lines at positions startIndex .. startIndex + count - 1
  // of the world history, and an announcement line (it costs one of the player's announcements).
  virtual void RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count) = 0;
  virtual void RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData,
                                       int32_t apiToken) = 0;
  // Shops. `passcode` is the wallet PIN the player entered: it goes to the server and nowhere else.
  virtual void RequestGetShopData(int32_t apiToken, KDR::DataModels::BaseModels::ShopId shopId) = 0;
  virtual void RequestBuyBox(KDR::DataModels::BaseModels::ShopId shopId, int32_t itemId, int32_t apiToken,
                             const std::string& passcode) = 0;
  // The login calendar's paid unlocks: the premium line, and one more login day of a category
  // (`ContinuousLogin`). `walletPassCode` is the session's PIN, or empty.
  virtual void RequestUnlockVip(int32_t apiToken, const std::string& walletPassCode) = 0;
  virtual void RequestAddNumberLogin(int32_t apiToken, KDR::DataModels::BaseModels::QuestCategory questCategory,
                                     const std::string& walletPassCode) = 0;
  // Clans.
  virtual void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) = 0;
  virtual void RequestLeaveClan(int32_t apiToken) = 0;
  // Jail: buys off `hours` (1, or all that remain: 2147483647) at the price the player confirmed.
  virtual void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours,
                                 int32_t expectedCost) = 0;
  // A player's profile by user name (the own one carries the jail time left).
  virtual void RequestGetPlayerInfo(const std::string& userName, int32_t apiToken) = 0;
  // Deletes the account's data; with a wallet PIN the held pass code goes along.
  virtual void RequestDeletePlayerData(int32_t apiToken) = 0;
  virtual void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) = 0;
  // The country of the remote configuration, kept with the account.
  virtual void RequestUpdateCountry(int32_t apiToken, const std::string& countryName,
                                    const std::string& countryCode) = 0;
  // Items, traps and clan buildings.
  virtual void RequestRepairTrap(const std::string& trapId, int32_t apiToken) = 0;
  virtual void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) = 0;
  virtual void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) = 0;
  virtual void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) = 0;
  virtual void RequestGetClanBuildingEquipments(int32_t apiToken) = 0;
  // The local clan's record (answered by RpcGetClanData).
  virtual void RequestGetClanData(const std::string& clanId, int32_t apiToken) = 0;
  virtual void RequestUpgradeBuildingEquipment(const std::string& buildingId, const std::string& partId,
                                               int32_t apiToken) = 0;
  virtual void RequestDestroyBuilding(const std::string& buildingId, int32_t apiToken) = 0;
  virtual void RequestRepairBuilding(const std::string& buildingId, int32_t apiToken) = 0;
  // The clan village's protection, bought or ended early.
  virtual void RequestProtectClan(int32_t apiToken) = 0;
  virtual void RequestEndProtectClan(int32_t apiToken) = 0;
  // The one-time code that confirms a pending e-mail or phone change (`email`: the address the
  // server holds as waiting).
  virtual void RequestVerifyAddEmail(const std::string& email, const std::string& otp) = 0;
  virtual void RequestVerifyRemoveEmail(const std::string& otp) = 0;
  virtual void RequestVerifyAddPhone(const std::string& otp) = 0;
  virtual void RequestVerifyRemovePhone(const std::string& otp) = 0;
  // The account form's changes: a phone number or e-mail to confirm, their removal, the owner's
  // identity, and the safe quit back to the login screen.
  virtual void RequestAddPhone(int32_t apiToken, const std::string& phoneNumber) = 0;
  virtual void RequestRemovePhone(int32_t apiToken) = 0;
  virtual void RequestAddEmail(int32_t apiToken, const std::string& email) = 0;
  virtual void RequestRemoveEmail() = 0;
  virtual void RequestIdentity(int32_t apiToken, const KDR::DataModels::BaseModels::IdentityInfo& identityInfo) = 0;
  virtual void RequestStartQuit(int32_t apiToken) = 0;
  // A gift code to redeem.
  virtual void RequestInputCode(const std::string& code, int32_t apiToken) = 0;

  // The HUD's skill row: the worn artifact's skill, the end of new-player protection, a saved
  // equipment set.
  virtual void RequestUseSkill(int32_t apiToken) = 0;
  virtual void RequestEndProtection(int32_t apiToken) = 0;
  virtual void RequestSwitchEquipmentSet(const std::string& setId, int32_t apiToken) = 0;

  // The HUD's death, ad and quit controls: a revive on the spot or in the clan village (`far`), a
  // paid far revive and a paid raise of the free far-revive limit (`passcode` as for the shops), the
  // time until the next free far revive, a rewarded ad or ad skip, the safe quit and the wider
  // camera. The server decides each again.
  virtual void RequestRevive(bool far, int32_t apiToken) = 0;
  virtual void RequestReviveFarWithQM(int32_t apiToken, const std::string& passcode) = 0;
  virtual void RequestAddLimitReviveClan(int32_t apiToken, const std::string& passcode) = 0;
  virtual void RequestGetTimeReviveClan(int32_t apiToken) = 0;
  virtual void RequestStartWatchAd(int32_t apiToken) = 0;
  virtual void RequestUseExpandCamera(int32_t apiToken) = 0;

  // The VIP daily reward of that VIP item; -1 claims every ready one.
  virtual void RequestClaimDailyReward(int32_t apiToken, int32_t itemId) = 0;

  // Trips between the lands; the server decides whether each is allowed. `posIndex` picks the
  // landing place.
  virtual void RequestTeleportToCenterLand(int32_t apiToken) = 0;
  virtual void RequestTeleportToUndeadLand(int32_t apiToken, int32_t posIndex) = 0;
  virtual void RequestTeleportToWarLand(int32_t apiToken, int32_t posIndex) = 0;
  virtual void RequestTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex) = 0;
  virtual void RequestBackToCenterLand(int32_t apiToken) = 0;
  virtual void RequestWarLandToCenterLand(int32_t apiToken) = 0;
  virtual void RequestSurvivalLandToCenterLand(int32_t apiToken) = 0;
  virtual void RequestTeleportShipLand(int32_t apiToken, int32_t posIndex) = 0;
  virtual void RequestShipLandToCenterLand(int32_t apiToken) = 0;

  // The move to another game server (the token is added by the player object).
  virtual void RequestMoveServer(const std::string& targetServer, bool useTicket) = 0;
  // The destinations of a move; false when nothing was sent (not connected, not the local player,
  // no session).
  virtual bool RequestTransferServerList(int32_t requestId) = 0;
  // The buildings of the running area clash of that key ("season:event").
  virtual void RequestGetAreaClashMapData(const std::string& eventKey) = 0;
};
