/*
 * Stands in for the surroundings of a client manager and records what it does to them. The player
 * and window fakes append text to one CallLog in the order of the calls, so a test can compare a
 * whole sequence across several windows. Queries such as IsOpen or currentPage leave no line, and
 * the session and the dot store keep their results in fields of their own. The fixture builds the
 * engine scope first, then the fakes, then binds them as services; Make adds the manager once all
 * this stands. Tests steer the fakes by writing to their public fields.
 */
#pragma once
// Fakes of what the client managers call (the player object, the session, the dot store and the
// windows) that write every call into one log, and a fixture that binds them in an engine context
// of its own with an empty static data registry and an in-memory data hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/GameDataConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "events/ClientWindows.h"
#include "events/ports/INotifyDotManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullNotifyDotManager.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace clientmgr_test {

using namespace KDR::DataModels::BaseModels;  // NOLINT: the record vocabulary

using CallLog = std::vector<std::string>;

// Requests are written down and go no further, so no reply follows by itself; a test raises the
// reply it wants. Tests compare these lines as literal text, so a changed format breaks them.
struct FakePlayer : NullLocalPlayer {
  explicit FakePlayer(CallLog& log) : calls(&log) {}
  // Not owned. The log has to outlive the player, which the member order of the fixture ensures.
  CallLog* calls;
  // Tests clear this to get a player without a user name.
  std::string name = "hero";
  bool beginnerLand = false;

  void Add(std::string c) { calls->push_back(std::move(c)); }
  std::string userName() const override { return name; }
  bool IsInBeginnerLand() const override { return beginnerLand; }
  void RequestInitGetMailDatas(const std::string& u, int32_t t) override {
    Add("InitGetMailDatas(" + u + "," + std::to_string(t) + ")");
  }
  // A bool is written as a word and the token comes first, as in GetOrAddQuestCyclic(77,false).
  void RequestGetOrAddQuestCyclic(int32_t t, bool init) override {
    Add("GetOrAddQuestCyclic(" + std::to_string(t) + "," + (init ? "true" : "false") + ")");
  }
  void RequestRefreshCyclicQuestPoint(int32_t t) override { Add("RefreshCyclicQuestPoint(" + std::to_string(t) + ")"); }
  void RequestLeaderboard(int32_t id) override { Add("Leaderboard(" + std::to_string(id) + ")"); }
  void RequestClaimLeaderboardReward(int32_t t, const std::string& id) override {
    Add("ClaimLeaderboardReward(" + std::to_string(t) + "," + id + ")");
  }
  void RequestAddFriend(const std::string& u, int32_t t) override {
    Add("AddFriend(" + u + "," + std::to_string(t) + ")");
  }
  void RequestRemoveFriend(const std::string& u, int32_t t) override {
    Add("RemoveFriend(" + u + "," + std::to_string(t) + ")");
  }
  void RequestAcceptFriend(const std::string& u, int32_t t) override {
    Add("AcceptFriend(" + u + "," + std::to_string(t) + ")");
  }
  void RequestRejectFriend(const std::string& u, int32_t t) override {
    Add("RejectFriend(" + u + "," + std::to_string(t) + ")");
  }
  void RequestGetFriendList(int32_t t) override { Add("GetFriendList(" + std::to_string(t) + ")"); }
  // The shop is written by its enumerator name, so the expected text does not depend on enum
  // numbers.
  void RequestGetShopData(int32_t t, ShopId s) override {
    Add("GetShopData(" + std::to_string(t) + "," + KDR::EnumName(s) + ")");
  }
  void RequestBuyBox(ShopId s, int32_t item, int32_t t, const std::string& pass) override {
    Add("BuyBox(" + KDR::EnumName(s) + "," + std::to_string(item) + "," + std::to_string(t) + "," + pass + ")");
  }
};

struct FakeSession : NullSession {
  // Null means that there is no character. The fixture points this at its own player, and a test
  // may set it back to null.
  ILocalPlayer* character = nullptr;
  // A fixed value that shows up in the logged requests, which proves that the manager passed on
  // the session's token.
  int32_t token = 77;
  std::string pin;
  bool connected = true;
  std::vector<std::string> progress;

  ILocalPlayer* myCharacter() override { return character; }
  int32_t GetApiToken() const override { return token; }
  std::string walletPassCode() const override { return pin; }
  bool IsClientConnected() const override { return connected; }
  // Builds a string from the view, so the entry stays valid after the caller's text is gone.
  void AddLoadingProgress(std::string_view source) override { progress.emplace_back(source); }
};

// Refreshes are counted here rather than logged, so an exact comparison of the call log is not
// disturbed by them.
struct FakeDots : NullNotifyDotManager {
  explicit FakeDots(CallLog& log) : calls(&log) {}
  CallLog* calls;
  std::map<std::string, bool> states;
  int questRefreshes = 0;
  int mailRefreshes = 0;
  int allRefreshes = 0;
  // Keeps the last state for a key; earlier changes can't be seen afterwards.
  void SetState(const std::string& key, bool active) override { states[key] = active; }
  void RefreshQuestNotifications() override { ++questRefreshes; }
  void RefreshMailNotifications() override { ++mailRefreshes; }
  void RefreshAllNotifications() override { ++allRefreshes; }
  // A key that was never set reads as off, the same as one set to false. The lookup uses find, as
  // operator[] would insert the key and can't be used in a const method.
  bool On(const std::string& key) const {
    auto it = states.find(key);
    return it != states.end() && it->second;
  }
};

// A fake window writes each call as "Window.Method(args)" into the shared log.
struct FakeWindow {
  explicit FakeWindow(CallLog& log) : calls(&log) {}
  CallLog* calls;
  // Has an effect only in the fakes whose IsOpen returns it: daily quests, faction war,
  // leaderboard and friends.
  bool open = false;
  void Add(std::string c) { calls->push_back(std::move(c)); }
  static std::string Cat(QuestCategory c) { return KDR::EnumName(c); }
};

// FakeWindow brings the log and the constructor, the interface brings the methods a manager calls.
// Responses are logged by method name alone, without their content.
struct FakeDailyQuests : FakeWindow, IDailyQuestsWindow {
  using FakeWindow::FakeWindow;
  bool IsOpen() const override { return open; }
  void OnGetQuestData(QuestCategory c) override { Add("Daily.OnGetQuestData(" + Cat(c) + ")"); }
  void MarkQuestDataDirty(QuestCategory c) override { Add("Daily.MarkQuestDataDirty(" + Cat(c) + ")"); }
  void MarkAllQuestDataDirty() override { Add("Daily.MarkAllQuestDataDirty"); }
  void ReloadCurrentTab() override { Add("Daily.ReloadCurrentTab"); }
  void HandleResponse(const RerollQuestResponse&) override { Add("Daily.HandleResponse"); }
  void OnRerollQuestError(const RerollQuestErrorResponse&) override { Add("Daily.OnRerollQuestError"); }
  void ReloadMainQuestPanel() override { Add("Daily.ReloadMainQuestPanel"); }
  void ReloadLoginGiftPanel() override { Add("Daily.ReloadLoginGiftPanel"); }
};

struct FakeCyclicQuest : FakeWindow, ICyclicQuestWindow {
  using FakeWindow::FakeWindow;
  void OnNewQuestCallback() override { Add("Cyclic.OnNewQuestCallback"); }
  void OnCompletedQuest() override { Add("Cyclic.OnCompletedQuest"); }
  void OnCompletedQuestPoint() override { Add("Cyclic.OnCompletedQuestPoint"); }
  void OnRerollQuestError(const RerollQuestErrorResponse&) override { Add("Cyclic.OnRerollQuestError"); }
  void OnAbandonQuestError(const AbandonQuestErrorResponse&) override { Add("Cyclic.OnAbandonQuestError"); }
};

struct FakeBeginner : FakeWindow, IBeginnerQuestWindow {
  using FakeWindow::FakeWindow;
  // Keeps the quest alive and within reach of a test after the call.
  std::shared_ptr<QuestData> last;
  void OnGetQuest(std::shared_ptr<QuestData> q) override {
    last = q;
    // A null quest and a quest with id -1 give different lines, null and -1, and tests rely on
    // telling them apart.
    Add("Beginner.OnGetQuest(" + std::string(q ? std::to_string(q->questId) : "null") + ")");
  }
  void OnFinishBeginnerStep1() override { Add("Beginner.OnFinishBeginnerStep1"); }
};

struct FakeClan : FakeWindow, IClanQuestWindow {
  using FakeWindow::FakeWindow;
  void UpdateClanQuestPanel() override { Add("Clan.UpdateClanQuestPanel"); }
  void OnClaim(const ClaimQuestResponse&) override { Add("Clan.OnClaim"); }
  void HandleRerollMyClanQuest(const RerollQuestResponse&) override { Add("Clan.HandleRerollMyClanQuest"); }
  void ReloadOtherClanQuest() override { Add("Clan.ReloadOtherClanQuest"); }
  void OnGetOtherClanQuestCallback() override { Add("Clan.OnGetOtherClanQuestCallback"); }
  void HandleRerollOtherUserClanQuest(const RerollOtherQuestResponse&) override {
    Add("Clan.HandleRerollOtherUserClanQuest");
  }
};

struct FakeFactionWar : FakeWindow, IFactionWarWindow {
  using FakeWindow::FakeWindow;
  bool IsOpen() const override { return open; }
  void OnTabChange(int32_t tab) override { Add("FactionWar.OnTabChange(" + std::to_string(tab) + ")"); }
  // The logged name is shorter than the method's: look for FactionWar.OnClaim.
  void OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse&) override { Add("FactionWar.OnClaim"); }
};

struct FakeReward : FakeWindow, IRewardWindow {
  using FakeWindow::FakeWindow;
  void Show(const platform::List<std::shared_ptr<CurrencyData>>& currencies,
            const platform::List<std::shared_ptr<Equipment>>& equipments, BoxSourceType source) override {
    // Sizes count null entries too: a currency list of one null and one Diamond is logged as 2.
    Add("Reward.Show(" + std::to_string(currencies.size()) + "," + std::to_string(equipments.size()) + "," +
        KDR::EnumName(source) + ")");
  }
};

struct FakeMailBox : FakeWindow, IMailBoxWindow {
  using FakeWindow::FakeWindow;
  // Shared between test and manager: a test sets it to say which page is showing, and
  // SetCurrentPage overwrites it, so a later currentPage returns the new value. ReloadUI leaves it
  // as it is.
  int32_t page = 1;
  // Closed by default, so a test that expects the detail panel to be updated has to set this
  // first.
  bool detailOpen = false;
  void ReloadUI(int32_t p) override { Add("MailBox.ReloadUI(" + std::to_string(p) + ")"); }
  int32_t currentPage() const override { return page; }
  void SetCurrentPage(int32_t p) override {
    page = p;
    Add("MailBox.SetCurrentPage(" + std::to_string(p) + ")");
  }
  bool IsDetailPanelOpen() const override { return detailOpen; }
  // Logged as MailBox.UpdateDetailPanel with the mail's id, not under the full method name.
  void UpdateDetailPanelWhenClaimSuccess(std::shared_ptr<MailData> mail) override {
    Add("MailBox.UpdateDetailPanel(" + std::string(mail ? mail->id : "null") + ")");
  }
};

struct FakeLeaderboard : FakeWindow, ILeaderboardWindow {
  using FakeWindow::FakeWindow;
  // A copy of the last data received, for checks that go beyond the config id in the log.
  LeaderboardEventData last;
  bool IsOpen() const override { return open; }
  void OnLeaderboardDataReceived(const LeaderboardEventData& d) override {
    last = d;
    Add("Leaderboard.OnLeaderboardDataReceived(" + std::to_string(d.GameEventConfigId) + ")");
  }
  void RefreshLeaderboardTabOrder(bool first) override {
    Add(std::string("Leaderboard.RefreshLeaderboardTabOrder(") + (first ? "true" : "false") + ")");
  }
  void UpdateClaimRewardBtnStatus() override { Add("Leaderboard.UpdateClaimRewardBtnStatus"); }
};

struct FakeFriends : FakeWindow, IFriendWindow {
  using FakeWindow::FakeWindow;
  bool IsOpen() const override { return open; }
  void ReloadTabs(const platform::List<FriendEntry>& f, const platform::List<FriendEntry>& in,
                  const platform::List<FriendEntry>& out) override {
    // Just the three sizes are logged, in parameter order; which entries are in the lists can't be
    // read from the line.
    Add("Friends.ReloadTabs(" + std::to_string(f.size()) + "," + std::to_string(in.size()) + "," +
        std::to_string(out.size()) + ")");
  }
  void SwitchTab(int32_t tab) override { Add("Friends.SwitchTab(" + std::to_string(tab) + ")"); }
  void ActiveNotifyNewRequest(bool a) override {
    Add(std::string("Friends.ActiveNotifyNewRequest(") + (a ? "true" : "false") + ")");
  }
};

struct FakeHud : FakeWindow, IHudMenuDots {
  using FakeWindow::FakeWindow;
  void ActiveNewNotifyHUDMenu(bool a) override {
    Add(std::string("Hud.ActiveNewNotifyHUDMenu(") + (a ? "true" : "false") + ")");
  }
  // The element is written as its plain number, followed by the state as a word.
  void ActiveNewNotify(int32_t element, bool a) override {
    Add("Hud.ActiveNewNotify(" + std::to_string(element) + "," + (a ? "true" : "false") + ")");
  }
};

struct FakeShopPanel : FakeWindow, IShopPanel {
  using FakeWindow::FakeWindow;
  std::shared_ptr<ShopData> last;
  void LoadData(std::shared_ptr<ShopData> d) override {
    last = d;
    Add("Shop.LoadData");
  }
  // A fixed 0, whatever shop the panel is used for. Which shop gets the panel is decided in
  // GetShopUI.
  int shopId() const override { return 0; }
  void ReloadBoxPanels() override {}
};

// The UI manager: every window exists unless switched off.
struct FakeViews : NullUIManager {
  // All windows get the same log, which is what makes the order of calls between two windows
  // visible.
  explicit FakeViews(CallLog& log)
      : daily(log),
        cyclic(log),
        beginner(log),
        clan(log),
        factionWar(log),
        reward(log),
        mailBox(log),
        leaderboard(log),
        friends(log),
        hud(log),
        shop(log) {}
  FakeDailyQuests daily;
  FakeCyclicQuest cyclic;
  FakeBeginner beginner;
  FakeClan clan;
  FakeFactionWar factionWar;
  FakeReward reward;
  FakeMailBox mailBox;
  FakeLeaderboard leaderboard;
  FakeFriends friends;
  FakeHud hud;
  FakeShopPanel shop;
  bool present = true;  // false: every window is missing
  // Just this one shop has a panel; asking for another id gives null even while the windows are
  // present.
  ShopId shopPanelOf = ShopId::Healer;

  IShopPanel* GetShopUI(ShopId id) override { return present && id == shopPanelOf ? &shop : nullptr; }
  // Builds the text from the id, so 12 gives "dialog 12" and no dialog data is needed.
  std::string GetDialog(int32_t dialogId) override { return "dialog " + std::to_string(dialogId); }

  // The fake window that stands for that interface; null when there is none.
  void* Lookup(std::type_index type) {
    if (!present) return nullptr;
    // The cast to the interface must come before the conversion to void*. These fakes have two
    // bases, so the interface part need not share the address of the whole object, and a caller
    // that turns the void* back into the interface would otherwise get a wrong pointer. A new
    // window needs a line of the same form.
    if (type == typeid(IDailyQuestsWindow)) return static_cast<IDailyQuestsWindow*>(&daily);
    if (type == typeid(ICyclicQuestWindow)) return static_cast<ICyclicQuestWindow*>(&cyclic);
    if (type == typeid(IBeginnerQuestWindow)) return static_cast<IBeginnerQuestWindow*>(&beginner);
    if (type == typeid(IClanQuestWindow)) return static_cast<IClanQuestWindow*>(&clan);
    if (type == typeid(IFactionWarWindow)) return static_cast<IFactionWarWindow*>(&factionWar);
    if (type == typeid(IRewardWindow)) return static_cast<IRewardWindow*>(&reward);
    if (type == typeid(IMailBoxWindow)) return static_cast<IMailBoxWindow*>(&mailBox);
    if (type == typeid(ILeaderboardWindow)) return static_cast<ILeaderboardWindow*>(&leaderboard);
    if (type == typeid(IFriendWindow)) return static_cast<IFriendWindow*>(&friends);
    if (type == typeid(IHudMenuDots)) return static_cast<IHudMenuDots*>(&hud);
    // An interface without a fake looks to a manager like a window that is missing.
    return nullptr;
  }

 protected:
  // The type alone decides; the cast helper and the name are not used.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override { return Lookup(type); }
};

// An engine context with the fakes bound: a session with a character, the dot store, the windows
// and a data hub. Tests switch parts off by unbinding them.
class ClientManagerFixture : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the engine and its scope are in place before the
  // body creates the registry and binds the services.
  ClientManagerFixture()
      : engine_(platform::EngineOptions{"client-managers", true, -1}),
        scope_(engine_),
        player(calls),
        dots(calls),
        views(calls) {
    DataHolder::CreateInstance();
    session.character = &player;
    sessionBinding.emplace(&session);
    dotsBinding.emplace(&dots);
    viewsBinding.emplace(&views);
  }

  // Takes away the UI manager itself. Setting views.present to false is the milder case: the
  // manager is there, but its windows are null.
  void Headless() { viewsBinding.reset(); }
  // One frame of a sixtieth of a second, short enough not to matter to limits counted in seconds.
  void Tick() { engine_.Tick(1.0f / 60.0f); }
  // A manager on a scene object of its own, its first frame run.
  template <class M>
  M* Make(const std::string& name) {
    // The scene object owns the component, so the pointer must not be deleted. Lines logged during
    // the first frame stay in the log; a test that wants a clean start clears it.
    M* m = platform::GameObject::Create(name)->AddComponent<M>();
    Tick();
    return m;
  }
  // Matches the whole line, arguments included; part of a name finds nothing.
  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  // The order of these members matters at teardown, which runs in reverse: bindings are released
  // while the fakes still exist, the fakes go before the log they point to, and the scope and
  // engine go last.
  platform::Engine engine_;
  platform::EngineScope scope_;
  CallLog calls;
  FakePlayer player;
  FakeSession session;
  FakeDots dots;
  FakeViews views;
  // The tuning values the session's hub holds (GameDataConfig through hub.gameDataConfig).
  InMemoryDataHub hub;
  // Optional, so that a test can unbind one service early with reset while the others stay bound.
  std::optional<platform::ServiceBinding<ISession>> sessionBinding;
  std::optional<platform::ServiceBinding<INotifyDotManager>> dotsBinding;
  std::optional<platform::ServiceBinding<IUIManager>> viewsBinding;
};

}  // namespace clientmgr_test
