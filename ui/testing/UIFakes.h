/*
 * Records what the UI asks of its providers as strings in one vector, in call order, so a test can
 * check the order across several providers. UIFakes owns that vector and the fakes, which refer to
 * it, and its constructor binds them under their interfaces. Queries are answered from public
 * fields or from optional function fields, which have a fallback while unset. Two links are left
 * to the test: the session hands out no player until `session.player` is set, and a FakeHudSystem
 * is created and given its log by the test.
 */
#pragma once
// Test implementations of the providers the UI calls, for the tests of the UI and of the windows
// built on it. Each fake writes what it was asked to one shared call log ("session.OnReload",
// "sound.Click", ...) and answers from plain fields the test sets. UIFakes binds them all in
// the running engine context for its lifetime; a test switches one off with Unbind<I>().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/ports/IDevice.h"
#include "core/ports/ISoundManager.h"
#include "core/testing/NullDevice.h"
#include "core/testing/NullSoundManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/AccountInfo.h"
#include "data/records/ArenaReplies.h"
#include "data/records/CharacterKinds.h"
#include "data/records/GameDataConfig.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullMmoApiManager.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/assets/UIAssetServices.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IAvatarVisualHost.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/IHud.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/ports/IWorldView.h"
#include "ui/testing/NullAssetManager.h"
#include "ui/testing/NullAvatarVisualHost.h"
#include "ui/testing/NullBadWordFilter.h"
#include "ui/testing/NullCharacterCamera.h"
#include "ui/testing/NullCharacterObjects.h"
#include "ui/testing/NullHud.h"
#include "ui/testing/NullNavigationManager.h"
#include "ui/testing/NullWorldPlacementController.h"
#include "ui/testing/NullWorldView.h"

namespace uitesting {

using CallLog = std::vector<std::string>;

// The session's character: what the views, the UI manager and the widgets read of it.
class FakeLocalPlayer : public NullLocalPlayer {
 public:
  // Keeps a reference to the log, so the log must outlive the player.
  explicit FakeLocalPlayer(CallLog& log) : log_(log) {}
  // The defaults describe a player who is fully loaded and active and stands outside the village;
  // a test changes just the flag it is about.
  bool initialized = true, inventory = true, map = true, body = true, inVillage = false, active = true;
  std::string name = "Hero", clan;
  double secondsPlayed = 0;
  int64_t token = 0;
  LandKind landKind = LandKind::Center;
  float hp = 100;
  platform::Vector2 at;
  std::string summonItem;
  std::function<bool()> insideVillage;
  std::function<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>(const std::string&)> items;

  // Shares `name` with characterName(), so both change together. The session's userName() reads
  // its own field: by default this one answers "Hero" and the session "bob".
  std::string userName() const override { return name; }
  bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData&, platform::Vector2) const override {
    // The village and the position are ignored; the hook alone decides. Calling an empty
    // std::function throws std::bad_function_call, so it is tested first, and an unset hook
    // answers false. IsInVillageZone() does not look here but at `inVillage`.
    return insideVillage && insideVillage();
  }
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetEquipment(const std::string& id) const override {
    return items ? items(id) : nullptr;
  }
  std::string characterName() const override { return name; }
  std::string clanId() const override { return clan; }
  // Both initialization queries read one flag, so a test can't have one true and the other false
  // without overriding a method.
  bool isInitialized() const override { return initialized; }
  bool isDataInitialized() const override { return initialized; }
  bool HasCharacterInventory() const override { return inventory; }
  bool HasCharacterMap() const override { return map; }
  bool HasBody() const override { return body; }
  double playTime() const override { return secondsPlayed; }
  bool IsInVillageZone() const override { return inVillage; }
  int64_t walletToken() const override { return token; }
  LandKind land() const override { return landKind; }
  float health() const override { return hp; }
  bool isActive() const override { return active; }
  platform::Vector2 position() const override { return at; }
  std::string GetSummonViking() const override { return summonItem; }
  void SetCraftNumber(int32_t value) override { log_.push_back("player.SetCraftNumber " + std::to_string(value)); }
  void RecomputeStats() override { log_.push_back("player.RecomputeStats"); }
  void RequestBeginnerQuestData(int32_t apiToken) override {
    log_.push_back("player.RequestBeginnerQuestData " + std::to_string(apiToken));
  }
  void RequestUseItem(const std::string& id, int32_t apiToken, const std::string& param) override {
    // The quotes keep an empty parameter visible: item "a1" with token 77 and no parameter is
    // logged as "player.RequestUseItem a1 77 ''".
    log_.push_back("player.RequestUseItem " + id + " " + std::to_string(apiToken) + " '" + param + "'");
  }
  void RequestGetClanBuildingEquipment(const std::string& id, int32_t apiToken) override {
    log_.push_back("player.RequestGetClanBuildingEquipment " + id + " " + std::to_string(apiToken));
  }
  void RequestReceiveBlessingBuff(const std::string& id, int32_t apiToken) override {
    log_.push_back("player.RequestReceiveBlessingBuff " + id + " " + std::to_string(apiToken));
  }
  void RequestRepairTrap(const std::string& id, int32_t apiToken) override {
    log_.push_back("request.RepairTrap " + id + " " + std::to_string(apiToken));
  }

 private:
  CallLog& log_;
};

// The session: the player, the account and its progress listeners.
class FakeSession : public NullSession {
 public:
  explicit FakeSession(CallLog& log) : log_(log) {}
  // Not owned, and null until the test points it at a player, usually the fixture's own. Until
  // then myCharacter() returns null, as for a session without a character.
  ILocalPlayer* player = nullptr;
  std::string password = "secret", walletPin = "1234", user = "bob", server = "S1";
  bool clanData = false, registration = false, bot = false, connected = true;
  float rateUs = 600;
  int32_t apiToken = 77;
  // Id and callback of each listener still registered, in order of registration. It is public so
  // that a test can check that a view has removed its listener again.
  std::vector<std::pair<int, std::function<void(const LoginInitProgressInfo*)>>> listeners;
  // The account side.
  std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> account =
      std::make_shared<KDR::DataModels::BaseModels::AccountInfo>();
  AccountInfoState state = AccountInfoState::None;
  bool hasPin = false;
  std::string country = "US";

  // The loaded player objects by user name, and their clan ids.
  std::function<IChatSpeaker*(const std::string&)> loadedPlayer;
  std::function<std::optional<std::string>(const std::string&)> playerClanId;
  IChatSpeaker* GetLocalPlayerBehavior(const std::string& username) override {
    return loadedPlayer ? loadedPlayer(username) : nullptr;
  }

  ILocalPlayer* myCharacter() override { return player; }
  std::optional<std::string> GetPlayerClanId(const std::string& name) const override {
    // An unset hook answers nullopt. That is a different answer from an empty string, which a hook
    // may return as well.
    return playerClanId ? playerClanId(name) : std::nullopt;
  }
  void SetMyLandType(KDR::DataModels::BaseModels::LandType t) override {
    log_.push_back("session.land " + std::string(KDR::EnumName(t)));
  }
  void StopGoTo(const std::string& token) override { log_.push_back("session.StopGoTo " + token); }
  std::string GetPassword() const override { return password; }
  std::string walletPassCode() const override { return walletPin; }
  std::string userName() const override { return user; }
  std::string originalServer() const override { return server; }
  bool HasMyClanData() const override { return clanData; }
  int32_t GetApiToken() const override { return apiToken; }
  bool IsRegistration() const override { return registration; }
  bool IsBotSession() const override { return bot; }
  float rateUsTime() const override { return rateUs; }
  bool IsClientConnected() const override { return connected; }
  int AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener) override {
    // Ids start at 1 and only count up, so 0 is never handed out and a removed id does not come
    // back: after adding 1 and 2 and removing 1, the next listener gets 3.
    listeners.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveLoginInitProgressListener(int id) override {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (it->first == id) {
        // The erase invalidates `it`, so the method must return here and not go on with the loop.
        // An id that is not found changes nothing.
        listeners.erase(it);
        return;
      }
  }
  void Progress(const LoginInitProgressInfo& info) {
    // Works on a copy because a callback may add or remove listeners, which would invalidate an
    // iteration over the vector itself. A listener removed during the pass is therefore still
    // called in it, and one added waits for the next pass. The callbacks get a pointer to the
    // caller's `info`, so they must not keep it.
    auto copy = listeners;
    for (auto& l : copy) l.second(&info);
  }
  void StopLoginInitRoutine() override { log_.push_back("session.StopLoginInitRoutine"); }
  void OnReload() override {
    // Logged before the hook runs, so whatever the hook causes to be logged comes after this
    // entry.
    log_.push_back("session.OnReload");
    if (onReload) onReload();
  }
  void EndQuitClient() override { log_.push_back("session.EndQuitClient"); }
  std::function<void()> onReload;

  std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> myAccountInfo() const override { return account; }
  // Replaces the shared pointer, so a holder of the former account keeps the old object. A null
  // `info` is stored as it is, and `state` and `hasPin` do not follow the change.
  void SetMyAccountInfo(std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> info) override {
    log_.push_back("account.Set");
    account = std::move(info);
  }
  AccountInfoState accountInfoState() const override { return state; }
  // Leaves no log entry; a test checks the result in `state`.
  void SetAccountInfoState(AccountInfoState s) override { state = s; }
  bool isHaveDataWalletPassCode() const override { return hasPin; }
  std::string LoadRemoteConfigCountryFromCache() override { return country; }
  void SaveSettingCameraZoom(bool zoomIn) override {
    log_.push_back(std::string("account.SaveZoom ") + (zoomIn ? "in" : "out"));
  }

 private:
  CallLog& log_;
  int lastId_ = 0;
};

// The data hub: its tuning values, the character-loaded flag and the server's clock.
class FakeDataHub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  explicit FakeDataHub(CallLog& log) : log_(log) {}
  // The flag and `config` are independent. By default HasGameDataConfig() is true while
  // GetGameDataConfig() returns null, so a test whose code reads tuning values has to install a
  // config too.
  bool gameDataConfig = true, characterLoaded = false;
  // The tuning values the readers get; null until a test installs some.
  std::shared_ptr<KDR::DataModels::BaseModels::GameDataConfig> config;
  // Read once, when the hub is built, and then standing still: CurrentTime() gives the same value
  // until the test assigns another, so time passes only when the test moves it.
  platform::DateTime now = platform::DateTime::UtcNow();
  int32_t offsetHours = 0, index = 1, seasonDays = 0;
  std::function<std::shared_ptr<const KDR::DataModels::BaseModels::VillageData>(const std::string&)> villages;
  std::function<std::string(const KDR::DataModels::BaseModels::VillageBuilding&)> mainBuildingId;

  std::shared_ptr<const KDR::DataModels::BaseModels::VillageData> GetVillageData(const std::string& id) const override {
    return villages ? villages(id) : nullptr;
  }
  std::string GetMainBuildingId(const KDR::DataModels::BaseModels::VillageBuilding& building) const override {
    // Without a hook the id is an empty string, whatever the building.
    return mainBuildingId ? mainBuildingId(building) : std::string();
  }

  bool HasGameDataConfig() const override { return gameDataConfig; }
  std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> GetGameDataConfig() const override {
    return config;
  }
  void ClearGameDataConfig() override {
    log_.push_back("battle.ClearGameDataConfig");
    // Lowers the flag only; an installed `config` stays and GetGameDataConfig() goes on returning
    // it.
    gameDataConfig = false;
  }
  bool IsCharacterLoaded() const override { return characterLoaded; }
  void SetCharacterLoaded(bool loaded) override {
    log_.push_back(std::string("battle.SetCharacterLoaded ") + (loaded ? "true" : "false"));
    characterLoaded = loaded;
  }
  platform::DateTime CurrentTime() const override { return now; }
  int32_t serverOffsetTime() const override { return offsetHours; }
  int32_t serverIndex() const override { return index; }
  int32_t GetSeasonDays() const override { return seasonDays; }

 private:
  CallLog& log_;
};

class FakeSoundManager : public NullSoundManager {
 public:
  explicit FakeSoundManager(CallLog& log) : log_(log) {}
  float GetSoundValue() override { return 1; }
  void DeSpawnSound(KDR::Scene::SoundPool&) override {}
  // The int argument is dropped, so the log shows which sound was asked for but not with what
  // number.
  void PlayUISound(const std::string& soundName, int) override { log_.push_back("sound." + soundName); }

 private:
  CallLog& log_;
};

class FakeNoticeManager : public NullNoticeManager {
 public:
  explicit FakeNoticeManager(CallLog& log) : log_(log) {}
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) override {
    // The suffixes tell only whether a callback was passed: "Quit?" with an OK handler and no
    // cancel handler gives "notice Quit? +ok". The callbacks are neither called nor kept, so a
    // test that needs the answer to a notice must override this.
    log_.push_back("notice " + message + (onClickOk ? " +ok" : "") + (onCancel ? " +cancel" : ""));
  }
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()>) override {
    // The code is logged as its number, and the callback is dropped without a call.
    log_.push_back("notice.error " + std::to_string(static_cast<int>(errorCode)));
  }
  void Toast(const std::string& message) override { log_.push_back("toast " + message); }
  void ShowMiddleNotice(const std::string& text) override { log_.push_back("middle " + text); }

 private:
  CallLog& log_;
};

// A HUD system component for the UI manager's `hudSystem` slot.
class FakeHudSystem : public platform::Component, public NullHud {
 public:
  // A pointer, not a reference as in the other fakes, so the component can be built without
  // arguments. While it is null, calls are dropped from the log but still have their other
  // effects, such as running `onInitialize`.
  CallLog* log = nullptr;
  std::function<void()> onInitialize;
  std::map<int32_t, int32_t> elementStates;
  void Initialize() override {
    Write("hud.Initialize");
    if (onInitialize) onInitialize();
  }
  void RegisterPanel(platform::Component& panel) override { Write("hud.RegisterPanel " + panel.gameObject().name()); }
  void NotifyInitialLayoutLoadComplete() override { Write("hud.NotifyInitialLayoutLoadComplete"); }
  bool TryGetElementState(int32_t id, int32_t& state) const override {
    auto it = elementStates.find(id);
    // An unknown id returns false and leaves `state` as the caller had it, so a caller must not
    // read it after a false.
    if (it == elementStates.end()) return false;
    state = it->second;
    return true;
  }

 private:
  void Write(std::string s) {
    if (log) log->push_back(std::move(s));
  }
};

class FakeBadWordFilter : public NullBadWordFilter {
 public:
  // The hook is fixed at construction and stands for the moment the word list has loaded; it runs
  // inside Load(), after the log entry.
  FakeBadWordFilter(CallLog& log, std::function<void()> onLoad) : log_(log), onLoad_(std::move(onLoad)) {}
  void Load() override {
    log_.push_back("filter.Load");
    if (onLoad_) onLoad_();
  }
  // One word stands for the whole list. The search is for a case-sensitive substring: "darning" is
  // detected, "Darn" is not.
  bool DetectContainsBadWord(std::string_view text) const override { return text.find("darn") != std::string::npos; }
  // Returns the text unchanged, even when DetectContainsBadWord() is true for it, so expected
  // texts need no masking.
  std::string FilterBadWords(std::string_view text) const override { return std::string(text); }

 private:
  CallLog& log_;
  std::function<void()> onLoad_;
};

// The device: screen, network and the pointer the test scripts frame by frame.
class FakeDevice : public NullDevice {
 public:
  explicit FakeDevice(CallLog& log) : log_(log) {}
  ScreenOrientation screen = ScreenOrientation::Portrait;
  bool reachable = true;
  // The fake never clears these, so a flag left set reads as a fresh press or release in each
  // further frame. A tap is one frame with `down`, then one with `down` cleared and `up` set.
  bool down = false, up = false;
  platform::Vector2 at;
  // A constant, so results that depend on the device id are the same on each machine.
  std::optional<std::string> DeviceUniqueIdentifier() const override { return "ui-test-device"; }
  ScreenOrientation orientation() const override { return screen; }
  bool IsNetworkReachable() const override { return reachable; }
  void SetNeverSleep() override { log_.push_back("device.SetNeverSleep"); }
  bool GetPrimaryDown() const override { return down; }
  bool GetPrimaryUp() const override { return up; }
  platform::Vector2 pointerPosition() const override { return at; }

 private:
  CallLog& log_;
};

// The world camera: its size, and the follow and lock modes in the call log.
class FakeCharacterCamera : public NullCharacterCamera {
 public:
  explicit FakeCharacterCamera(CallLog& log) : log_(log) {}
  float size = 0;
  bool logModes = false;  // the follow and lock modes go to the call log
  void SetOrthographicSize(float s) override { size = s; }
  void FollowLocalPlayer(bool smooth, float followSize) override {
    // With `logModes` off the call leaves no trace at all, which spares tests about other things
    // the camera's entries. `size` is not touched in either case; only SetOrthographicSize()
    // changes it.
    if (!logModes) return;
    log_.push_back(std::string("camera.Follow") + (smooth ? "Smooth " : " ") +
                   std::to_string(static_cast<int>(followSize)));
  }
  void SetMode(FlowMode mode, platform::Vector2 p, float modeSize) override {
    if (!logModes) return;
    // The casts cut the fractions toward zero, which avoids the six decimals std::to_string prints
    // for a float: a position of (3.7, -2.4) with size 6.5 ends in " 3,-2 6". Differences below
    // one unit therefore don't show in the log.
    log_.push_back("camera." + std::string(KDR::EnumName(mode)) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)) + " " + std::to_string(static_cast<int>(modeSize)));
  }

 private:
  CallLog& log_;
};

class FakeCharacterObjects : public NullCharacterObjects {
 public:
  explicit FakeCharacterObjects(CallLog& log) : log_(log) {}
  // Separate from the flag of the same name in FakeWorldProviders: this one decides what
  // OnWorldTap() returns, that one what IsPlacing() returns. A test of a running placement may
  // need both.
  bool placing = false;
  bool OnWorldTap(platform::Vector2, bool blockOther, bool blockBuilding) override {
    // Only the two blocking flags are recorded, not the position: a tap with `blockOther` alone
    // gives "world.Tap noPlayers".
    log_.push_back(std::string("world.Tap") + (blockOther ? " noPlayers" : "") + (blockBuilding ? " noBuildings" : ""));
    return !placing;
  }
  void DestroyAllCharacterObjects() override { log_.push_back("characters.DestroyAll"); }

 private:
  CallLog& log_;
};

// One object plays six providers, and each interface is bound to it separately, so one can be
// unbound while the rest go on working. Should two of the bases declare the same virtual
// signature, a single override here would serve both. What is not overridden keeps the answer of
// its Null base; IsInView(), for example, stays true.
class FakeWorldProviders : public NullAvatarVisualHost,
                           public NullWorldPlacementController,
                           public NullMmoApiManager,
                           public NullNavigationManager,
                           public NullWorldView,
                           public NullAssetManager {
 public:
  explicit FakeWorldProviders(CallLog& log) : log_(log) {}
  bool placing = false;
  int arenaReplies = 0;  // the map's copies of the arena replies
  void ReleaseInHierarchy(platform::Transform& root) override {
    log_.push_back("avatars.ReleaseInHierarchy " + root.gameObject().name());
  }
  void ReleaseAll() override { log_.push_back("avatars.ReleaseAll"); }
  void CancelForOpenedView(BaseView&) override { log_.push_back("placement.CancelForOpenedView"); }
  void CleanupActivePlacement() override { log_.push_back("placement.CleanupActivePlacement"); }
  bool IsPlacing() const override { return placing; }
  // Refuses, so code that asks before sending a request sends none.
  bool CanRequest() const override { return false; }
  // None of the three callbacks is ever called: to the caller, the request simply stays pending.
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)>,
                       std::function<void(int, const std::string&)>, std::function<void()>) override {}
  void SendAnalyticsEvent(const std::string& eventName, const std::string& detail, double value) override {
    // The value loses its fraction: event "open" with detail "shop" and value 2.9 is logged as
    // "api.open shop 2".
    log_.push_back("api." + eventName + " " + detail + " " + std::to_string(static_cast<long long>(value)));
  }
  void SetHudView(BaseView* hud) override {
    // The view is not kept; the log shows only whether there was one, with " none" for null.
    log_.push_back(std::string("navigation.SetHudView") + (hud ? "" : " none"));
  }
  void Stop() override { log_.push_back("navigation.Stop"); }
  void ReloadMap() override { log_.push_back("map.ReloadMap"); }
  void ResetMap() override { log_.push_back("map.ResetMap"); }
  // Counted instead of logged, so arena replies don't disturb tests that compare the whole call
  // log. The content of the reply is ignored.
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse&) override { ++arenaReplies; }
  // Sprites come from the running asset manager, as without a bound loader.
  void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) override {
    AssetSpriteLoader().LoadSprite(name, std::move(onLoaded));
  }
  void UnloadUnusedAssets() override { log_.push_back("assets.UnloadUnused"); }

 private:
  CallLog& log_;
};

// Every fake above, bound in the running context for the fixture's life.
struct UIFakes {
  // Must stay the first member: members are built in declaration order and destroyed in reverse,
  // so the log exists before the fakes take their reference to it and outlives them.
  CallLog log;
  FakeLocalPlayer player{log};
  FakeSession session{log};
  FakeDataHub battle{log};
  FakeSoundManager sound{log};
  FakeNoticeManager notices{log};
  FakeDevice device{log};
  FakeCharacterCamera camera{log};
  FakeCharacterObjects worldTap{log};
  FakeWorldProviders world{log};
  // The lambda looks up `onFilterLoad` when Load() runs, not now. A test can therefore set the
  // hook after the fixture is built, and it does no harm that the field is declared, and so
  // constructed, after the filter.
  FakeBadWordFilter filter{log, [this] {
                             if (onFilterLoad) onFilterLoad();
                           }};
  std::function<void()> onFilterLoad;

  UIFakes() {
    // The interface is spelled out because it selects the slot: deduced from the argument, it
    // would be FakeSession, for which the tuple has no element, and the call would not compile.
    // `player` has no binding of its own, as it is reached through the session.
    Bind<ISession>(&session);
    Bind<KDR::DataModels::BaseModels::IDataHub>(&battle);
    Bind<ISoundManager>(&sound);
    Bind<INoticeManager>(&notices);
    Bind<IDevice>(&device);
    Bind<ICharacterCamera>(&camera);
    Bind<ICharacterObjects>(&worldTap);
    Bind<IAvatarVisualHost>(&world);
    Bind<IWorldPlacementController>(&world);
    Bind<IMmoApiManager>(&world);
    Bind<INavigationManager>(&world);
    Bind<IWorldView>(&world);
    Bind<IAssetManager>(&world);
    Bind<IBadWordFilter>(&filter);
  }
  // A copy would be tied to the original, since the fakes refer to its log, the filter's lambda
  // holds its `this` and the bindings point at its members. Deleting the copy operations also
  // rules out moves.
  UIFakes(const UIFakes&) = delete;
  UIFakes& operator=(const UIFakes&) = delete;

  // Makes `provider` the context's I (null: none) until the fixture goes or it is bound again.
  template <class I>
  void Bind(I* provider) {
    // The old binding is gone before a new one is made, so two for the same interface never
    // overlap, and with a null provider this reset is the whole effect. std::get by type needs the
    // interface exactly once in the tuple; one that isn't listed fails to compile.
    std::get<std::optional<platform::ServiceBinding<I>>>(bindings_).reset();
    if (provider) std::get<std::optional<platform::ServiceBinding<I>>>(bindings_).emplace(provider);
  }
  // That part is not running.
  template <class I>
  void Unbind() {
    // The fake itself lives on with its fields, so a test can bring the part back by passing it to
    // Bind<I>() again.
    Bind<I>(nullptr);
  }

 private:
  template <class... I>
  using Bindings = std::tuple<std::optional<platform::ServiceBinding<I>>...>;
  // Has to stay the last data member: it is destroyed first, while the fakes that the bindings
  // point at still exist. A new provider needs its interface here as well as a Bind() call in the
  // constructor.
  Bindings<ISession, KDR::DataModels::BaseModels::IDataHub, ISoundManager, INoticeManager, IDevice, ICharacterCamera,
           ICharacterObjects, IAvatarVisualHost, IWorldPlacementController, IMmoApiManager, INavigationManager,
           IWorldView, IAssetManager, IBadWordFilter>
      bindings_;
};

}  // namespace uitesting
