#pragma once
// The local player object's requests that the client managers send (the player object wraps each
// in its command and sends it only while connected). The player object comes later in the build
// order and implements this; tests use a fake that records the calls.
#include <cstdint>
#include <string>

#include "events/ClientManagerRecords.h"

class IPlayerRequests {
 public:
  virtual ~IPlayerRequests() = default;

  // The account's user name; empty before the character arrived.
  virtual std::string userName() const = 0;
  // Standing in the beginner land.
  virtual bool IsInBeginnerLand() const = 0;

  // Mail.
  virtual void RequestInitGetMailDatas(const std::string& username, int32_t apiToken) = 0;
  // Quests: a fresh cyclic quest list, and a fresh cyclic quest point.
  virtual void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) = 0;
  virtual void RequestRefreshCyclicQuestPoint(int32_t apiToken) = 0;
  // Leaderboards (the board request carries no token).
  virtual void RequestLeaderboard(int32_t gameEventConfigId) = 0;
  virtual void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) = 0;
  // Friends.
  virtual void RequestAddFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestRemoveFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestAcceptFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestRejectFriend(const std::string& targetUserId, int32_t apiToken) = 0;
  virtual void RequestGetFriendList(int32_t apiToken) = 0;
  // Shops. `passcode` is the wallet PIN the player entered: it goes to the server and nowhere else.
  virtual void RequestGetShopData(int32_t apiToken, ShopId shopId) = 0;
  virtual void RequestBuyBox(ShopId shopId, int32_t itemId, int32_t apiToken, const std::string& passcode) = 0;
};
