#pragma once
// What the client managers ask of the session, the UI manager and the dot store (toasts go
// through IngameNotifyManager), one small interface each, installed per engine context by whoever
// implements them. A slot left empty means that part is not running (the batch client and tests
// have no windows): the managers skip what they would have asked of it. The installer keeps the
// object alive and empties the slot before the object goes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientWindows.h"
#include "events/IPlayerRequests.h"

// The session manager (`ClientManager`).
class IClientSession {
 public:
  virtual ~IClientSession() = default;
  // The local player object; null before a character was handed over and after a reload.
  virtual IPlayerRequests* myCharacter() = 0;
  virtual int32_t GetApiToken() const = 0;
  // The wallet PIN the player entered; empty when none.
  virtual std::string walletPassCode() const = 0;
  virtual bool IsClientConnected() const = 0;
  // One finished step of the login initialisation.
  virtual void AddLoadingProgress(std::string_view source) = 0;
  // The data hub's game tuning values; null until they arrived.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> gameDataConfig() const = 0;
};

// The UI manager as a locator of the managers' windows. A window that does not exist is null.
class IClientViews {
 public:
  virtual ~IClientViews() = default;
  virtual IDailyQuestsWindow* dailyQuestsView() = 0;
  virtual ICyclicQuestWindow* questView() = 0;
  virtual IBeginnerQuestWindow* beginnerQuestView() = 0;
  virtual IClanQuestWindow* clanView() = 0;
  virtual IFactionWarWindow* factionWarView() = 0;
  virtual IRewardWindow* rewardView() = 0;
  virtual IMailBoxWindow* mailBoxView() = 0;
  virtual ILeaderboardWindow* leaderboardView() = 0;
  virtual IFriendWindow* friendView() = 0;
  virtual IHudMenuDots* hudMenu() = 0;
  // The first registered panel of that shop.
  virtual IShopPanel* GetShopUI(ShopId shopId) = 0;
};

// The notification-dot store (`NotifyDotManager`).
class IClientDots {
 public:
  virtual ~IClientDots() = default;
  virtual void SetState(const std::string& key, bool active) = 0;
  virtual void RefreshQuestNotifications() = 0;
  virtual void RefreshMailNotifications() = 0;
  virtual void RefreshAllNotifications() = 0;
};

struct ClientManagerServices {
  IClientSession* session = nullptr;
  IClientViews* views = nullptr;
  IClientDots* dots = nullptr;

  // The running engine context's services.
  static ClientManagerServices& Current();

  // The local player object, or null without a session or character.
  static IPlayerRequests* LocalCharacter();
  // The request token; 0 without a session.
  static int32_t ApiToken();
  // The window a getter of IClientViews gives, or null without a UI manager.
  template <class W>
  static W* View(W* (IClientViews::*getter)()) {
    IClientViews* v = Current().views;
    return v ? (v->*getter)() : nullptr;
  }
  // Dot store calls that do nothing without one.
  static void SetDot(const std::string& key, bool active);
  static void RefreshQuestDots();
  static void RefreshMailDots();
  static void RefreshAllDots();
};
