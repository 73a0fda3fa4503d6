#pragma once
// The windows the client managers refresh, as the managers call them. The windows belong to the UI
// and the feature subsystems that come later in the build order; each implements its interface and
// the UI manager finds them by the interface they implement (events/ports/IUIManager.h).
#include <cstdint>
#include <memory>

#include "data/records/CharacterKinds.h"
#include "data/records/ChatRecords.h"
#include "events/ClientManagerRecords.h"
#include "events/IShopPanel.h"

// The quest window: main, daily, login and achievement tabs (`DailyQuestsView`).
class IDailyQuestsWindow {
 public:
  virtual ~IDailyQuestsWindow() = default;
  virtual bool IsOpen() const = 0;
  // Marks the category's tabs dirty and reloads the current tab when open.
  virtual void OnGetQuestData(KDR::DataModels::BaseModels::QuestCategory category) = 0;
  virtual void MarkQuestDataDirty(KDR::DataModels::BaseModels::QuestCategory category) = 0;
  virtual void MarkAllQuestDataDirty() = 0;
  virtual void ReloadCurrentTab() = 0;
  virtual void HandleResponse(const RerollQuestResponse& response) = 0;
  virtual void OnRerollQuestError(const RerollQuestErrorResponse& response) = 0;
  // The main quest panel's and the login-gift panel's reloads.
  virtual void ReloadMainQuestPanel() = 0;
  virtual void ReloadLoginGiftPanel() = 0;
  // The UI manager's quest refresh: whether the shown tab waits for a rebuild (the main tab never
  // does here: it rebuilds on every load anyway).
  virtual bool GetDirtyCurrentTab() const { return false; }
  // The VIP line was unlocked: the login tab is rebuilt and shown while the window is open.
  virtual void OnUnlockVip() {}
  // The HUD's and the menu's quest buttons.
  virtual void OpenFromMenu() {}
  // The tab shown (0 main, 1 daily, 2 login, 3 achievements; -1 without tabs), and a move to one.
  virtual int32_t TabIndex() const { return -1; }
  virtual void MoveToTab(int32_t tab) { (void)tab; }
};

// The cyclic (NPC) quest window (`QuestView`).
class ICyclicQuestWindow {
 public:
  virtual ~ICyclicQuestWindow() = default;
  virtual void OnNewQuestCallback() = 0;
  virtual void OnCompletedQuest() = 0;
  virtual void OnCompletedQuestPoint() = 0;
  virtual void OnRerollQuestError(const RerollQuestErrorResponse& response) = 0;
  virtual void OnAbandonQuestError(const AbandonQuestErrorResponse& response) = 0;
  // The local character's items, as its containers report them: the bag or the ingredients
  // reloaded, one bag item replaced, one ingredient replaced (open or not).
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual void OnPlayerInventoryChange() {}
  virtual void OnPlayerIngredientChange() {}
  virtual void OnPlayerEquipmentChange(const EquipmentPtr& equipment) { (void)equipment; }
  virtual void OnPlayerSetIngredient(const EquipmentPtr& equipment) { (void)equipment; }
};

// The beginner quest suggestion (`BeginnerQuestView`).
class IBeginnerQuestWindow {
 public:
  virtual ~IBeginnerQuestWindow() = default;
  // The current beginner quest; null when there is none.
  virtual void OnGetQuest(std::shared_ptr<KDR::DataModels::BaseModels::QuestData> questData) = 0;
  virtual void OnFinishBeginnerStep1() = 0;
};

// The clan window's quest panels (`ClanView`).
class IClanQuestWindow {
 public:
  virtual ~IClanQuestWindow() = default;
  virtual void UpdateClanQuestPanel() = 0;
  virtual void OnClaim(const ClaimQuestResponse& response) = 0;
  virtual void HandleRerollMyClanQuest(const RerollQuestResponse& response) = 0;
  virtual void ReloadOtherClanQuest() = 0;
  virtual void OnGetOtherClanQuestCallback() = 0;
  virtual void HandleRerollOtherUserClanQuest(const RerollOtherQuestResponse& response) = 0;
};

// The faction-war window (`FactionWarView`).
class IFactionWarWindow {
 public:
  virtual ~IFactionWarWindow() = default;
  virtual bool IsOpen() const = 0;
  virtual void OnTabChange(int32_t tab) = 0;
  virtual void OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse& response) = 0;
};

// The reward pop-up (`RewardView`).
class IRewardWindow {
 public:
  virtual ~IRewardWindow() = default;
  virtual void Show(const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>>& currencies,
                    const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
                    KDR::DataModels::BaseModels::BoxSourceType source) = 0;
};

// The mailbox (`MailBoxView`).
class IMailBoxWindow {
 public:
  virtual ~IMailBoxWindow() = default;
  virtual void ReloadUI(int32_t page) = 0;
  virtual int32_t currentPage() const = 0;
  virtual void SetCurrentPage(int32_t page) = 0;
  virtual bool IsDetailPanelOpen() const = 0;
  // Makes `mail` the shown mail and updates the detail panel's claim button.
  virtual void UpdateDetailPanelWhenClaimSuccess(std::shared_ptr<MailData> mail) = 0;
};

// The leaderboard window (`LeaderboardV2View`).
class ILeaderboardWindow {
 public:
  virtual ~ILeaderboardWindow() = default;
  virtual bool IsOpen() const = 0;
  virtual void OnLeaderboardDataReceived(const LeaderboardEventData& data) = 0;
  virtual void RefreshLeaderboardTabOrder(bool moveToFirstTab) = 0;
  virtual void UpdateClaimRewardBtnStatus() = 0;
  // The season counters changed.
  virtual void ReloadScoreValues() {}
  // Whether it has a tab for that game event configuration id, and selecting that tab.
  virtual bool IsExistLeaderboardByGameEventId(int32_t gameEventConfigId) const {
    (void)gameEventConfigId;
    return false;
  }
  virtual void OnOpenLeaderboardFromGameEvent(int32_t gameEventConfigId) { (void)gameEventConfigId; }
};

// The friends window (`FriendView`): tab 0 all friends, tab 1 requests received.
class IFriendWindow {
 public:
  virtual ~IFriendWindow() = default;
  virtual bool IsOpen() const = 0;
  // Reloads the all-friends, request and my-requests tabs (each only when it exists).
  virtual void ReloadTabs(const platform::List<KDR::DataModels::BaseModels::FriendEntry>& friends,
                          const platform::List<KDR::DataModels::BaseModels::FriendEntry>& incomingPending,
                          const platform::List<KDR::DataModels::BaseModels::FriendEntry>& outgoingPending) = 0;
  virtual void SwitchTab(int32_t tab) = 0;
  virtual void ActiveNotifyNewRequest(bool active) = 0;
  // The friend chat panel (`FriendChatPanel`): a line of a friend conversation, and a pair's last
  // lines, oldest first. A window without the panel ignores them.
  virtual void OnHaveNewFriendChat(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData) { (void)chatData; }
  virtual void OnGetFriendChatHistory(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ChatData>>& chatHistory) {
    (void)chatHistory;
  }
};

// The HUD's menu button dot and the dots of the HUD menu's entries.
class IHudMenuDots {
 public:
  virtual ~IHudMenuDots() = default;
  // The menu entry of the friends window (its UI element type).
  static constexpr int32_t kFriendElement = -1273337454;
  virtual void ActiveNewNotifyHUDMenu(bool active) = 0;
  virtual void ActiveNewNotify(int32_t elementType, bool active) = 0;
};

// One shop's panel (`ShopUI`): events/IShopPanel.h.
