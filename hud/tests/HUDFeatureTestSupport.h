/*
 * Sets up a real HUD view whose surroundings are in-memory fakes with public fields. A test sets
 * fields such as `hub.serverNow` or `player.landKind`, calls the view's parts, then reads the
 * widgets or what the fakes recorded. The view reaches the fakes through service bindings held by
 * the fixture, which are declared after the fakes so that these exist first and are destroyed
 * last. Optional pieces, such as the synchronised game data and the single widgets, are built by
 * the Make helpers in the tests that need them.
 */
#pragma once
// A HUD view on its own (no UI manager, no HUD system: widgets switch directly) with fakes for the
// providers its feature parts ask: the session and its local player, the data hub with both
// clocks, the notices, the ads, the event schedules and their time rules, the clan manager and the
// navigation. Dialog n reads "name n".
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IEventTimeExtension.h"
#include "data/ports/INoticeManager.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/WorldTypes.h"
#include "data/testing/NullClientClanManager.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullEventTimeExtension.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "hud/main/HUDView.h"
#include "net/GameSynDataBehavior.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/UIBuilder.h"
#include "session/ports/IAdManager.h"
#include "session/testing/NullAdManager.h"
#include "ui/BaseView.h"
#include "ui/ports/INavigationManager.h"
#include "ui/testing/NullNavigationManager.h"

namespace hudfeaturetest {

namespace BM = KDR::DataModels::BaseModels;

// DialogUI answers with this same function, so an expected text can be written by dialog id:
// Dlg(1101) is "name 1101".
inline std::string Dlg(int id) { return "name " + std::to_string(id); }

// The getters answer from the public fields, and the requests are recorded as text instead of
// being sent. The defaults describe a living player in the centre land with full permission to
// watch ads.
class Player : public NullLocalPlayer {
 public:
  // Holds the requests in call order, each with its token, so a test can check the kind, the
  // arguments and the order by comparing strings.
  std::vector<std::string> requests;
  float hp = 100, quitSeconds = 0;
  bool quitting = false, dead = false, canWatch = true, restricted = false, hitCooldown = false, autoMode = false,
       beginner = false, ship = false;
  int32_t arena = -1, state = 0, freeRevives = 0, maxRevives = 5;
  LandKind landKind = LandKind::Center;
  std::optional<BM::RuntimeZoneType> zone;
  std::map<BM::VipBonusType, float> vip;
  std::set<BM::RuntimeAreaType> areas;

  bool isInitialized() const override { return true; }
  float health() const override { return hp; }
  LandKind land() const override { return landKind; }
  bool IsInBeginnerLand() const override { return beginner; }
  bool IsInShipLand() const override { return ship; }
  // Follows `landKind`, whereas the beginner and ship lands are flags of their own. Changing
  // `landKind` leaves those two as they were.
  bool IsInUndeadLand() const override { return landKind == LandKind::Undead; }
  bool isQuiting() const override { return quitting; }
  float timeQuit() const override { return quitSeconds; }
  bool isDead() const override { return dead; }
  void SetIsDead(bool value) override { dead = value; }
  int32_t arenaId() const override { return arena; }
  int32_t characterState() const override { return state; }
  int32_t reviveClan() const override { return freeRevives; }
  int32_t ClientGetMaxReviveClan() const override { return maxRevives; }
  // Either the restricted zone or the hit cooldown overrules `canWatch`. With the defaults and
  // `hitCooldown` set to true the answer is false.
  bool CanWatchRealAd() const override { return canWatch && !restricted && !hitCooldown; }
  bool IsInAdRestrictedZone() const override { return restricted; }
  bool IsInWatchAdHitCooldown() const override { return hitCooldown; }
  bool IsAutoMode() const override { return autoMode; }
  bool IsStandingOn(BM::RuntimeAreaType type) const override { return areas.contains(type); }
  std::optional<BM::RuntimeZoneType> zoneType() const override { return zone; }
  float GetTotalVipStatValue(BM::VipBonusType bonus) const override {
    auto it = vip.find(bonus);
    // A bonus that the test did not set counts as 0.
    return it == vip.end() ? 0 : it->second;
  }

  void RequestRevive(bool far, int32_t token) override {
    // With the session's default token a far revive is recorded as "revive far 7" and a near one
    // as "revive 7".
    requests.push_back(std::string(far ? "revive far " : "revive ") + std::to_string(token));
  }
  void RequestReviveFarWithQM(int32_t token, const std::string& pin) override {
    // The pin is recorded last, after the token, so a test can tell that both reached the request.
    requests.push_back("revive paid " + std::to_string(token) + " " + pin);
  }
  void RequestAddLimitReviveClan(int32_t token, const std::string& pin) override {
    requests.push_back("limit " + std::to_string(token) + " " + pin);
  }
  void RequestGetTimeReviveClan(int32_t token) override { requests.push_back("regen " + std::to_string(token)); }
  void RequestStartWatchAd(int32_t token) override { requests.push_back("ad " + std::to_string(token)); }
  void RequestStartQuit(int32_t token) override { requests.push_back("quit " + std::to_string(token)); }
  void RequestUseExpandCamera(int32_t token) override { requests.push_back("camera " + std::to_string(token)); }
};

// The first-visit flags of each account and server, as the session keeps them.
class Session : public NullSession {
 public:
  // Null stands for a session without a character. The fixture points it at its own player.
  Player* player = nullptr;
  int32_t token = 7;
  std::optional<int32_t> tickets;
  bool combat = false, loadingFlags = false;
  // The key into `firstVisits`. Changing it switches to another account's flags, while those of
  // the earlier one stay in the map.
  std::string account = "hero|S1";
  std::map<std::string, std::pair<bool, bool>> firstVisits;  // grey, white; absent: both true

  ILocalPlayer* myCharacter() override { return player; }
  int32_t GetApiToken() const override { return token; }
  std::optional<int32_t> myAdSkipNumber() const override { return tickets; }
  bool IsInCombatMode() const override { return combat; }
  bool isFirstOnGreyZone() const override { return Flags().first; }
  bool isFirstOnWhiteZone() const override { return Flags().second; }
  bool isLoadingIsFirstOnAnyZone() const override { return loadingFlags; }
  void SaveIsFirstOnGreyZone(bool v) override { Stored().first = v; }
  void SaveIsFirstOnWhiteZone(bool v) override { Stored().second = v; }

 private:
  // Reading does not create an entry, so the map shows which accounts have had a flag saved.
  std::pair<bool, bool> Flags() const {
    auto it = firstVisits.find(account);
    return it == firstVisits.end() ? std::pair{true, true} : it->second;
  }
  // A new account is first entered with both flags true, so that saving one leaves the other at
  // its default. Saving false for grey on a new account gives {false, true}.
  std::pair<bool, bool>& Stored() { return firstVisits.try_emplace(account, true, true).first->second; }
};

// Both clocks start at the same noon. A test that must tell which one the code reads has to move
// them apart first.
class Hub : public BM::NullDataHub {
 public:
  platform::DateTime now{platform::DateTime(2024, 3, 5, 12, 0, 0)};
  platform::DateTime serverNow{platform::DateTime(2024, 3, 5, 12, 0, 0)};
  // Callers get this same object as const, so a field edited through `config` during a test is
  // seen by later reads.
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  GameSynDataBehavior* syn = nullptr;
  // Empty means that no final war clock is available. It is independent of `finalWarServer`, so a
  // test of the war display sets both.
  std::optional<FinalWarClock> finalWar;
  bool finalWarServer = false, tournament = false, gameLogic = true;
  // Season 2 keeps the season 1 exceptions out of tests that do not ask for them.
  std::optional<int32_t> season = 2;

  platform::DateTime CurrentTime() const override { return now; }
  platform::DateTime ServerNow() const override { return serverNow; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  GameSynDataBehavior* GetGameSynDataBehavior() const override { return syn; }
  std::optional<FinalWarClock> GetFinalWarClock() const override { return finalWar; }
  bool IsFinalWar() const override { return finalWarServer; }
  bool IsTournament() const override { return tournament; }
  bool HasGameLogic() const override { return gameLogic; }
  std::optional<int32_t> GetServerSeason() const override { return season; }
};

class DialogUI : public NullUIManager {
 public:
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t dialogId) override { return Dlg(dialogId); }

 protected:
  // No other view is ever found, so code that looks for one takes its null path.
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }
};

// Keeps the messages in one list in call order. Toasts and middle notices get a prefix, while a
// plain Notify is stored bare, so the kind of notice can be read from the text.
class Notices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  std::function<void()> lastOk;
  void Notify(const std::string& message, std::function<void()> ok, std::function<void()>) override {
    shown.push_back(message);
    // Kept so that a test can press OK by calling it. Each Notify replaces the callback of the one
    // before, and the second callback is dropped.
    lastOk = std::move(ok);
  }
  // Error codes leave no trace in `shown`, so a test cannot check for them there.
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string& message) override { shown.push_back("toast " + message); }
  void ShowMiddleNotice(const std::string& text) override { shown.push_back("middle " + text); }
};

class Ads : public NullAdManager {
 public:
  float time = 0;
  bool loaded = false;
  void BeginInitialization() override {}
  float GetAdTime() const override { return time; }
  // Writes the field that GetAdTime reads, so a test can both set the time and see what the code
  // stored.
  void SetAdTime(float seconds) override { time = seconds; }
  // A loaded ad is not enough: the time must be above 0 as well, and it is 0 by default.
  bool HaveAd() const override { return loaded && time > 0; }
};

// One schedule record per event id, every window opening and closing where the test says.
class Events : public NullEventManager, public BM::NullEventTimeExtension {
 public:
  // The window sits beside the record and not inside it. The time rules below look it up whenever
  // they are asked for a start or an end.
  struct Entry {
    std::shared_ptr<GameEventData> data;
    platform::DateTime start, end;
  };
  std::map<BM::GameEventId, Entry> entries;
  std::map<int32_t, Entry> arenas;
  // Set to false to act as if the schedules had not arrived yet. The lookups themselves do not
  // check it.
  bool local = true;

  // A running-day record with one window from `start` to `end`.
  Entry& Add(BM::GameEventId id, platform::DateTime start, platform::DateTime end) {
    // Adding an id again overwrites its record and window, so there is one schedule per event. The
    // returned reference stays valid while other ids are added, because map nodes do not move.
    Entry& e = entries[id];
    e.data = MakeData(id);
    e.start = start;
    e.end = end;
    return e;
  }
  // Static and separate from Add so that a test can fill `arenas` by hand with a record, a start
  // and an end.
  static std::shared_ptr<GameEventData> MakeData(BM::GameEventId id) {
    auto data = std::make_shared<GameEventData>();
    data->eventId = id;
    data->haveTime = true;
    data->state = BM::GameEventState::Active;
    // The time object stays blank. What matters is its address, by which Find gets from it back to
    // the window of its entry.
    auto time = std::make_shared<BM::GameEventTime>();
    data->gameEventTimes = {time};
    return data;
  }

  bool haveLocalData() const override { return local; }
  std::shared_ptr<GameEventData> GetNearestLocalGameEventData(GameEventId id) const override {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : it->second.data;
  }
  std::shared_ptr<GameEventData> GetLocalGameEventData(GameEventId id) const override {
    // The local and the nearest record are the same here, since there is one per event.
    return GetNearestLocalGameEventData(id);
  }
  std::shared_ptr<GameEventData> GetNewArenaGameEventData(int32_t arenaId) const override {
    auto it = arenas.find(arenaId);
    return it == arenas.end() ? nullptr : it->second.data;
  }
  // The day never rules an event out, so the record's state and the window decide.
  bool IsInActiveDay(const GameEventData&, platform::DateTime) const override { return true; }
  std::shared_ptr<BM::GameEventTime> GetNearestEventTime(const GameEventData& data, platform::DateTime) const override {
    return data.gameEventTimes.empty() ? nullptr : data.gameEventTimes.front();
  }

  // The date passed in is ignored: the answer is the exact moment given to the entry, not a time
  // of day applied to that date.
  platform::DateTime ServerStartTime(const BM::GameEventTime& time, platform::DateTime) const override {
    return Find(time).start;
  }
  platform::DateTime ServerEndTime(const BM::GameEventTime& time, platform::DateTime) const override {
    return Find(time).end;
  }
  platform::DateTime ServerStartDay(const BM::Arena&) const override { return {}; }
  platform::DateTime ServerEndDay(const BM::Arena&, platform::DateTime) const override { return {}; }
  platform::DateTime ServerEffectiveEndDay(const GameEventData&) const override {
    // The latest possible date, so no event is cut off by the end of its last day.
    return platform::DateTime::MaxValue();
  }

 private:
  // Matches by address, not by value: a copy of a time object finds nothing and gets the blank
  // entry, whose start and end are default dates. Each entry must have its `data` set, since it is
  // followed without a null check.
  const Entry& Find(const BM::GameEventTime& time) const {
    for (const auto& [id, e] : entries)
      if (!e.data->gameEventTimes.empty() && e.data->gameEventTimes.front().get() == &time) return e;
    for (const auto& [id, e] : arenas)
      if (!e.data->gameEventTimes.empty() && e.data->gameEventTimes.front().get() == &time) return e;
    // Static because a reference to it is returned and has to outlive the call.
    static const Entry none;
    return none;
  }
};

class Clans : public NullClientClanManager {
 public:
  bool village = true;
  bool IsLocalPlayerHaveClanVillage() const override { return village; }
};

class Navigation : public NullNavigationManager {
 public:
  int stops = 0;
  void SetHudView(BaseView*) override {}
  void Stop() override { ++stops; }
};

// Puts a view under a canvas and links the session to the player. Widget fields are left for each
// test to fill, which keeps the unused parts of the HUD out of the way.
class HUDFeatureTest : public platform::testing::DataFolderTest {
 protected:
  HUDFeatureTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    env().SetVariable("LANGUAGE", "en");
    session.player = &player;
    auto* rect = platform::UIBuilder::CreateCanvas("Main");
    platform::GameObject& go =
        platform::UIBuilder::CreateRect("HUDView", &rect->gameObject(), platform::RectPlacement::Stretch())
            ->gameObject();
    view = go.AddComponent<HUDView>();
    view->uiElementHost = go.AddComponent<UIElementHost>();
  }
  // TearDown runs before the fixture's members are destroyed, so whatever runs during the shutdown
  // still finds the fakes and their bindings.
  void TearDown() override { engine_.Shutdown(); }

  void Frame(float dt = 1.0f / 60.0f) { engine_.Tick(dt); }
  void Run(float seconds, float dt = 1.0f / 60.0f) {
    // Runs whole frames until `seconds` is covered: Run(0.3f, 0.25f) takes two, at t = 0 and t =
    // 0.25. The small margin prevents an extra frame when the summed steps land just below the
    // target through rounding. `dt` must be positive or the loop does not end.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  platform::GameObject* MakeObject(const std::string& name, platform::GameObject* parent = nullptr) {
    // Without a parent the object goes directly under the view.
    return &platform::UIBuilder::CreateRect(name, parent ? parent : &view->gameObject())->gameObject();
  }
  platform::Text* MakeText(const std::string& name, platform::GameObject* parent) {
    return platform::UIBuilder::CreateText(name, parent, "");
  }
  TabButtonUI* MakeButton(const std::string& name) {
    auto* rect = platform::UIBuilder::CreateRect(name, &view->gameObject());
    auto* button = rect->gameObject().AddComponent<TabButtonUI>();
    button->uiButton = rect->gameObject().AddComponent<platform::Button>();
    button->uiImage = platform::UIBuilder::CreateImage("Fill", &rect->gameObject());
    button->text = platform::UIBuilder::CreateText("Label", &rect->gameObject(), "");
    button->blockInteractable = rect->gameObject().AddComponent<BlockInteractable>();
    // The blocker acts on a selectable, so it is pointed at the button added above. The button
    // must therefore exist before this line.
    button->blockInteractable->selectable = button->uiButton.get();
    return button;
  }
  // An event widget: its object and its two texts.
  HudEventElement MakeEventElement(const std::string& name) {
    HudEventElement element;
    element.parent = MakeObject(name);
    // Both texts are children of the widget's object, so switching that object off hides them and
    // copying it brings them along.
    element.textTop = MakeText("Top", element.parent.get());
    element.textBottom = MakeText("Bottom", element.parent.get());
    return element;
  }
  // A host with a Parent object, Time and Position texts and a Progress image.
  UIElementHost* MakeHost(const std::string& name) {
    platform::GameObject* root = MakeObject(name);
    auto* host = root->AddComponent<UIElementHost>();
    // Parent is a child of the host's own object and holds the texts and the image. Tests of
    // visibility look at its active flag, while the host itself stays active.
    platform::GameObject* parent = MakeObject("Parent", root);
    host->AddSceneObject(parent, UIElementType::Parent);
    host->AddText(MakeText("Time", parent), UIElementType::Time);
    host->AddText(MakeText("Position", parent), UIElementType::Position);
    host->AddImage(platform::UIBuilder::CreateImage("Progress", parent), UIElementType::Progress);
    return host;
  }
  GameSynDataBehavior* MakeSyn() {
    // Created as an object of its own, outside the view. Until this runs the hub returns null for
    // it, so tests of synchronised values call it first.
    syn = platform::GameObject::Create("GameSynData")->AddComponent<GameSynDataBehavior>();
    hub.syn = syn;
    return syn;
  }

  // Members are destroyed in reverse order, so each binding further down goes before the fake it
  // points to. Moving a fake below its binding would break that.
  Player player;
  Session session;
  Hub hub;
  DialogUI ui;
  Notices notices;
  Ads ads;
  Events events;
  Clans clans;
  Navigation navigation;
  platform::ServiceBinding<ISession> sessionBinding{&session};
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  platform::ServiceBinding<IUIManager> uiBinding{&ui};
  platform::ServiceBinding<INoticeManager> noticeBinding{&notices};
  platform::ServiceBinding<IAdManager> adBinding{&ads};
  platform::ServiceBinding<IEventManager> eventBinding{&events};
  // The same object also answers the time rules, because the windows are stored next to the
  // records that the event manager hands out.
  platform::ServiceBinding<BM::IEventTimeExtension> timeBinding{&events};
  platform::ServiceBinding<IClientClanManager> clanBinding{&clans};
  platform::ServiceBinding<INavigationManager> navigationBinding{&navigation};
  HUDView* view = nullptr;
  GameSynDataBehavior* syn = nullptr;
};

}  // namespace hudfeaturetest
