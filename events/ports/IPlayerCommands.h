#pragma once
// The player object's request wrappers (`PlayerBehavior`, characters/): each wraps its command and
// sends it only while connected; `apiToken` is the session's request token. The local player
// object (ILocalPlayer) offers them. Every wrapper defaults to sending nothing.
#include <cstdint>
#include <string>

#include "events/ClientManagerRecords.h"

class IPlayerCommands {
 public:
  virtual ~IPlayerCommands() = default;

  // Mail.
  virtual void RequestInitGetMailDatas(const std::string& username, int32_t apiToken) {
    (void)username, (void)apiToken;
  }
  // Quests: a fresh cyclic quest list, and a fresh cyclic quest point.
  virtual void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) { (void)apiToken, (void)isInit; }
  virtual void RequestRefreshCyclicQuestPoint(int32_t apiToken) { (void)apiToken; }
  // Leaderboards (the board request carries no token).
  virtual void RequestLeaderboard(int32_t gameEventConfigId) { (void)gameEventConfigId; }
  virtual void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) {
    (void)apiToken, (void)entryId;
  }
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
  // Shops. `passcode` is the wallet PIN the player entered: it goes to the server and nowhere else.
  virtual void RequestGetShopData(int32_t apiToken, ShopId shopId) { (void)apiToken, (void)shopId; }
  virtual void RequestBuyBox(ShopId shopId, int32_t itemId, int32_t apiToken, const std::string& passcode) {
    (void)shopId, (void)itemId, (void)apiToken, (void)passcode;
  }
  // Items and clan buildings.
  virtual void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) {
    (void)equipmentId, (void)apiToken, (void)param;
  }
  virtual void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) {
    (void)buildingId, (void)apiToken;
  }
  virtual void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) {
    (void)buildingId, (void)apiToken;
  }
};
