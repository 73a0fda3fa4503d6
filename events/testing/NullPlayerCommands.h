/*
 * Swallows the player's requests: each body discards its arguments and returns, so no reply,
 * callback or state change follows. The class is a template over its base so that the same bodies
 * can sit under a plain commands fake or inside a wider player port such as the one
 * NullLocalPlayer fills. A test that wants to see a request overrides that method and records the
 * arguments itself.
 */
#pragma once
// A provider of IPlayerCommands that answers nothing, for tests: a fake derives from it and states only
// what its test needs. `Base` lets a fake of a wider port (ILocalPlayer) take these answers too.
#include "events/ports/IPlayerCommands.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// Base must declare each method below as virtual with the same signature. Because Base is a
// template parameter, the override checks run when the template is instantiated, so a mismatch
// shows up only where some fake uses it. Base also needs a default constructor that this class can
// reach, as its constructors are not passed on. Two instantiations are separate classes:
// NullPlayerCommandsOf<ILocalPlayer> does not derive from NullPlayerCommands.
template <class Base = IPlayerCommands>
class NullPlayerCommandsOf : public Base {
 public:
  // Completes without an answer, so code that waits for the configuration keeps waiting unless the
  // test supplies it by other means.
  void RequestWorldConfig() override {}
  void RequestGetGameDataConfig(int32_t apiToken) override { (void)apiToken; }
  void RequestGetServerTime() override {}
  void RequestGetServerOffsetTime() override {}
  // The list is borrowed for the length of the call. A recording fake should copy the vector, not
  // keep its address. The casts to void in the body mark the parameters as used and evaluate
  // nothing else.
  void RequestGetQuest(int32_t apiToken, const std::vector<KDR::DataModels::BaseModels::QuestCategory>& categories,
                       bool isInit) override {
    (void)apiToken, (void)categories, (void)isInit;
  }
  void RequestGetGameEventDatas() override {}
  // Takes no token, unlike most requests around it; a recording fake has only the name to tell
  // calls apart.
  void RequestGetMyPlayerInfoInit(const std::string& userName) override { (void)userName; }
  void RequestGetAccountInfo(int32_t apiToken) override { (void)apiToken; }
  void RequestGetEquipmentSets(int32_t apiToken) override { (void)apiToken; }
  void RequestSendIpAddress(const std::string& ip) override { (void)ip; }
  // The name and the region are both strings, so swapping them still compiles; a fake that checks
  // them should compare each by position.
  void RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken) override {
    (void)newName, (void)regionId, (void)apiToken;
  }
  void RequestInitGetMailDatas(const std::string& username, int32_t apiToken) override {
    (void)username, (void)apiToken;
  }
  void RequestBeginnerQuestData(int32_t apiToken) override { (void)apiToken; }
  void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) override { (void)apiToken, (void)isInit; }
  void RequestRefreshCyclicQuestPoint(int32_t apiToken) override { (void)apiToken; }
  void RequestLeaderboard(int32_t gameEventConfigId) override { (void)gameEventConfigId; }
  void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) override {
    (void)apiToken, (void)entryId;
  }
  // All four parameters are int32_t, so the compiler does not notice a changed order. A fake that
  // records them should keep token, arena, cost, requeue cost.
  void RequestRegisterNewArena(int32_t apiToken, int32_t arenaId, int32_t costIndex,
                               int32_t requeueCostIndex) override {
    (void)apiToken, (void)arenaId, (void)costIndex, (void)requeueCostIndex;
  }
  void RequestUnregisterNewArena(int32_t apiToken, int32_t arenaId) override { (void)apiToken, (void)arenaId; }
  // The friend requests take the user id first and the token last, the reverse of
  // RequestRegisterNewArena above.
  void RequestAddFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestRemoveFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestAcceptFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestRejectFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestGetFriendList(int32_t apiToken) override { (void)apiToken; }
  void RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count) override {
    (void)apiToken, (void)startIndex, (void)count;
  }
  // The pointer arrives by value, so the call holds its own share of the chat data and gives it up
  // on return. A fake that keeps the data can move the pointer into a field.
  void RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData,
                               int32_t apiToken) override {
    (void)chatData, (void)apiToken;
  }
  void RequestGetShopData(int32_t apiToken, KDR::DataModels::BaseModels::ShopId shopId) override {
    (void)apiToken, (void)shopId;
  }
  // The item id and the token are neighbouring int32_t values: passing them in the wrong order
  // compiles, and only a fake that checks them would show it.
  void RequestBuyBox(KDR::DataModels::BaseModels::ShopId shopId, int32_t itemId, int32_t apiToken,
                     const std::string& passcode) override {
    (void)shopId, (void)itemId, (void)apiToken, (void)passcode;
  }
  void RequestUnlockVip(int32_t apiToken, const std::string& walletPassCode) override {
    (void)apiToken, (void)walletPassCode;
  }
  // No login is counted, so repeated calls have the same effect as one: none.
  void RequestAddNumberLogin(int32_t apiToken, KDR::DataModels::BaseModels::QuestCategory questCategory,
                             const std::string& walletPassCode) override {
    (void)apiToken, (void)questCategory, (void)walletPassCode;
  }
  void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) override {
    (void)clanId, (void)sender, (void)apiToken;
  }
  void RequestLeaveClan(int32_t apiToken) override { (void)apiToken; }
  // Does not touch IsInJail, which in NullLocalPlayer is false from the start. A test of the
  // release has to hold that state in its own fake and change it here.
  void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours, int32_t expectedCost) override {
    (void)apiToken, (void)passcode, (void)hours, (void)expectedCost;
  }
  void RequestGetPlayerInfo(const std::string& userName, int32_t apiToken) override { (void)userName, (void)apiToken; }
  void RequestDeletePlayerData(int32_t apiToken) override { (void)apiToken; }
  // Overload of the request above with a pass code. A fake that overrides just one of the two
  // hides the other for calls through its own type: with only the one-argument form overridden, a
  // call with a token and a code on the fake does not compile, though it still works through the
  // port. A using-declaration for the name restores both.
  void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) override {
    (void)apiToken, (void)passCode;
  }
  void RequestUpdateCountry(int32_t apiToken, const std::string& countryName, const std::string& countryCode) override {
    (void)apiToken, (void)countryName, (void)countryCode;
  }
  void RequestRepairTrap(const std::string& trapId, int32_t apiToken) override { (void)trapId, (void)apiToken; }
  // The token sits between the two strings, so the item id and the parameter cannot be told apart
  // by type, only by position.
  void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) override {
    (void)equipmentId, (void)apiToken, (void)param;
  }
  void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestGetClanBuildingEquipments(int32_t apiToken) override { (void)apiToken; }
  void RequestGetClanData(const std::string& clanId, int32_t apiToken) override { (void)clanId, (void)apiToken; }
  // Building and part ids are both strings; keep their order when a fake records them.
  void RequestUpgradeBuildingEquipment(const std::string& buildingId, const std::string& partId,
                                       int32_t apiToken) override {
    (void)buildingId, (void)partId, (void)apiToken;
  }
  void RequestDestroyBuilding(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestRepairBuilding(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestProtectClan(int32_t apiToken) override { (void)apiToken; }
  void RequestEndProtectClan(int32_t apiToken) override { (void)apiToken; }
  // The verify requests carry no token, while the requests that start adding an email or a phone
  // do. Nothing pairs the two steps here, so a verify call without an earlier add is accepted in
  // silence.
  void RequestVerifyAddEmail(const std::string& email, const std::string& otp) override { (void)email, (void)otp; }
  void RequestVerifyRemoveEmail(const std::string& otp) override { (void)otp; }
  void RequestVerifyAddPhone(const std::string& otp) override { (void)otp; }
  void RequestVerifyRemovePhone(const std::string& otp) override { (void)otp; }
  void RequestAddPhone(int32_t apiToken, const std::string& phoneNumber) override { (void)apiToken, (void)phoneNumber; }
  void RequestRemovePhone(int32_t apiToken) override { (void)apiToken; }
  void RequestAddEmail(int32_t apiToken, const std::string& email) override { (void)apiToken, (void)email; }
  void RequestRemoveEmail() override {}
  // Passed by reference and not kept; a fake that inspects it later needs its own copy.
  void RequestIdentity(int32_t apiToken, const KDR::DataModels::BaseModels::IdentityInfo& identityInfo) override {
    (void)apiToken, (void)identityInfo;
  }
  // Starts no countdown: in NullLocalPlayer isQuiting stays false and timeQuit stays 0 afterwards.
  void RequestStartQuit(int32_t apiToken) override { (void)apiToken; }
  void RequestInputCode(const std::string& code, int32_t apiToken) override { (void)code, (void)apiToken; }
  void RequestUseSkill(int32_t apiToken) override { (void)apiToken; }
  void RequestEndProtection(int32_t apiToken) override { (void)apiToken; }
  void RequestSwitchEquipmentSet(const std::string& setId, int32_t apiToken) override { (void)setId, (void)apiToken; }
  // The flag comes before the token, and int converts to bool without an error: RequestRevive(42,
  // true) arrives as far = true and apiToken = 1.
  void RequestRevive(bool far, int32_t apiToken) override { (void)far, (void)apiToken; }
  void RequestReviveFarWithQM(int32_t apiToken, const std::string& passcode) override {
    (void)apiToken, (void)passcode;
  }
  void RequestAddLimitReviveClan(int32_t apiToken, const std::string& passcode) override {
    (void)apiToken, (void)passcode;
  }
  void RequestGetTimeReviveClan(int32_t apiToken) override { (void)apiToken; }
  void RequestStartWatchAd(int32_t apiToken) override { (void)apiToken; }
  void RequestUseExpandCamera(int32_t apiToken) override { (void)apiToken; }
  void RequestClaimDailyReward(int32_t apiToken, int32_t itemId) override { (void)apiToken, (void)itemId; }
  void RequestTeleportToCenterLand(int32_t apiToken) override { (void)apiToken; }
  // The position index is not checked against a range, so a negative or too large one passes
  // unnoticed. The player does not move either: the land and position queries of NullLocalPlayer
  // keep their fixed answers.
  void RequestTeleportToUndeadLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestTeleportToWarLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestBackToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestWarLandToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestSurvivalLandToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestTeleportShipLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestShipLandToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestMoveServer(const std::string& targetServer, bool useTicket) override {
    (void)targetServer, (void)useTicket;
  }
  // The one command here with a result. False goes with NullLocalPlayer's subscription, which
  // never calls its handler; a fake that returns true for a test of the list should also keep the
  // handler and call it.
  bool RequestTransferServerList(int32_t requestId) override {
    (void)requestId;
    return false;
  }
  void RequestGetAreaClashMapData(const std::string& eventKey) override { (void)eventKey; }
};

using NullPlayerCommands = NullPlayerCommandsOf<>;

#pragma GCC diagnostic pop
