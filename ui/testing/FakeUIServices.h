/*
 * Stands in for the subsystems behind UIServices, so UI code runs in a test without a session,
 * sound or world. FakeUIServices owns the log and the fakes, and its constructor points the
 * context's slots at them. Calls from the UI then either return a field the test set or append a
 * line to the log, whose order shows the order of the calls. A few fakes also run a callback,
 * which lets a test act in the middle of a UI sequence. The world camera and the pointer keep
 * plain state and log nothing.
 */
#pragma once
// Test implementations of the services the UI calls, for the tests of the UI and of the windows
// built on it. Each fake writes what it was asked to one shared call log ("session.OnReload",
// "sound.Click", ...) and answers from plain fields the test sets. FakeUIServices installs them all
// in the running engine context and removes them again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/services/IHudSystem.h"
#include "ui/services/UIServices.h"

namespace uitesting {

using CallLog = std::vector<std::string>;

class FakePlayerBehavior : public IPlayerBehavior {
 public:
  explicit FakePlayerBehavior(CallLog& log) : log_(log) {}
  // The defaults describe a character that is fully ready and outside the village; a test clears
  // one flag to reach a single not-ready case.
  bool initialized = true, inventory = true, map = true, body = true, inVillage = false;
  std::string name = "Hero", clan;
  double secondsPlayed = 0;

  bool isInitialized() const override { return initialized; }
  bool HasCharacterInventory() const override { return inventory; }
  bool HasCharacterMap() const override { return map; }
  bool HasBody() const override { return body; }
  std::string characterName() const override { return name; }
  std::string clanId() const override { return clan; }
  double playTime() const override { return secondsPlayed; }
  bool IsInVillageZone() const override { return inVillage; }
  void RequestBeginnerQuestData(int32_t apiToken) override {
    log_.push_back("player.RequestBeginnerQuestData " + std::to_string(apiToken));
  }
  void RecomputeStats() override { log_.push_back("player.RecomputeStats"); }

 private:
  CallLog& log_;
};

class FakeClientManager : public IClientManager {
 public:
  explicit FakeClientManager(CallLog& log) : log_(log) {}
  // Null until a test sets it, so the session starts without a character. FakeUIServices owns a
  // FakePlayerBehavior but does not connect it here.
  IPlayerBehavior* player = nullptr;
  std::string password = "secret", walletPin = "1234", user = "bob", server = "S1";
  bool clanData = false, registration = false, bot = false, connected = true;
  float rateUs = 600;
  int32_t apiToken = 77;
  std::vector<std::pair<int, std::function<void(const LoginInitProgressInfo*)>>> listeners;

  IPlayerBehavior* myCharacter() override { return player; }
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
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    listeners.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveLoginInitProgressListener(int id) override {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (it->first == id) {
        // The erase invalidates the iterator, so the loop must end here. Ids are unique, so
        // nothing is left to find, and an unknown id falls through without effect.
        listeners.erase(it);
        return;
      }
  }
  void Progress(const LoginInitProgressInfo& info) {
    // Iterates over a copy because a listener may add or remove listeners while it runs, which
    // would invalidate iterators into `listeners`. A listener removed during the round is
    // therefore still called in it, and one added waits for the next.
    auto copy = listeners;
    for (auto& l : copy) l.second(&info);
  }
  void StopLoginInitRoutine() override { log_.push_back("session.StopLoginInitRoutine"); }
  void OnReload() override {
    // Logged before the callback, so whatever the callback causes appears after "session.OnReload"
    // in the log.
    log_.push_back("session.OnReload");
    if (onReload) onReload();
  }
  void EndQuitClient() override { log_.push_back("session.EndQuitClient"); }
  std::function<void()> onReload;

 private:
  CallLog& log_;
  int lastId_ = 0;
};

class FakeBattleManager : public IBattleManager {
 public:
  explicit FakeBattleManager(CallLog& log) : log_(log) {}
  bool gameDataConfig = true, characterLoaded = false;
  // Read once when the fake is built; the clock then stands still until the test assigns a new
  // value, which keeps time-based checks repeatable.
  platform::DateTime now = platform::DateTime::UtcNow();
  int32_t offsetHours = 0, index = 1;

  bool HasGameDataConfig() const override { return gameDataConfig; }
  void ClearGameDataConfig() override {
    log_.push_back("battle.ClearGameDataConfig");
    // The flag changes as well as the log, so a later HasGameDataConfig answers false until the
    // test sets it again.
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

 private:
  CallLog& log_;
};

class FakeSoundManager : public ISoundManager {
 public:
  explicit FakeSoundManager(CallLog& log) : log_(log) {}
  float GetSoundValue() override { return 1; }
  void DeSpawnSound(KDR::Scene::SoundPool&) override {}
  // The int argument is dropped: PlayUISound("Click", 0) logs "sound.Click".
  void PlayUISound(const std::string& soundName, int) override { log_.push_back("sound." + soundName); }

 private:
  CallLog& log_;
};

class FakeNoticeManager : public INoticeManager {
 public:
  explicit FakeNoticeManager(CallLog& log) : log_(log) {}
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) override {
    // Records whether each callback was given but does not keep or run it: "Quit?" with just an ok
    // handler logs "notice Quit? +ok". A test that needs the click must supply another notice
    // manager.
    log_.push_back("notice " + message + (onClickOk ? " +ok" : "") + (onCancel ? " +cancel" : ""));
  }
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()>) override {
    log_.push_back("notice.error " + std::to_string(static_cast<int>(errorCode)));
  }
  void Toast(const std::string& message) override { log_.push_back("toast " + message); }

 private:
  CallLog& log_;
};

// A HUD system component for the UI manager's `hudSystem` slot.
class FakeHudSystem : public platform::Component, public IHudSystem {
 public:
  // Starts null because this component takes no log in a constructor; until the test sets it,
  // Write drops the entries, while onInitialize still runs.
  CallLog* log = nullptr;
  std::function<void()> onInitialize;
  void Initialize() override {
    Write("hud.Initialize");
    if (onInitialize) onInitialize();
  }
  void RegisterPanel(platform::Component& panel) override { Write("hud.RegisterPanel " + panel.gameObject().name()); }
  void NotifyInitialLayoutLoadComplete() override { Write("hud.NotifyInitialLayoutLoadComplete"); }

 private:
  void Write(std::string s) {
    if (log) log->push_back(std::move(s));
  }
};

class FakeBadWordFilter : public IBadWordFilter {
 public:
  FakeBadWordFilter(CallLog& log, std::function<void()> onLoad) : log_(log), onLoad_(std::move(onLoad)) {}
  void Load() override {
    log_.push_back("filter.Load");
    if (onLoad_) onLoad_();
  }
  // One word counts as bad, matched as a case-sensitive substring: "darned" is caught, "Darn" is
  // not.
  bool ContainsBadWord(const std::string& text) const override { return text.find("darn") != std::string::npos; }

 private:
  CallLog& log_;
  std::function<void()> onLoad_;
};

class FakeDevice : public IDevice {
 public:
  explicit FakeDevice(CallLog& log) : log_(log) {}
  ScreenOrientation screen = ScreenOrientation::Portrait;
  bool reachable = true;
  std::optional<std::string> DeviceUniqueIdentifier() const override { return "ui-test-device"; }
  ScreenOrientation orientation() const override { return screen; }
  bool IsNetworkReachable() const override { return reachable; }
  void SetNeverSleep() override { log_.push_back("device.SetNeverSleep"); }

 private:
  CallLog& log_;
};

class FakeWorldCamera : public IWorldCamera {
 public:
  float size = 0;
  void SetOrthographicSize(float s) override { size = s; }
};

// Pointer input the test scripts frame by frame.
class FakePointerInput : public IPointerInput {
 public:
  // Nothing resets these between frames, so a test that sets `down` for a tap must clear it before
  // the next frame or the press is reported again.
  bool down = false, up = false;
  platform::Vector2 at;
  bool GetPrimaryDown() const override { return down; }
  bool GetPrimaryUp() const override { return up; }
  platform::Vector2 position() const override { return at; }
};

class FakeWorldTapHandler : public IWorldTapHandler {
 public:
  explicit FakeWorldTapHandler(CallLog& log) : log_(log) {}
  bool placing = false;
  bool OnWorldTap(platform::Vector2, bool blockOther, bool blockBuilding) override {
    // The flags become suffixes and the point is left out: blocking other players alone logs
    // "world.Tap noPlayers". The tap is logged even when `placing` makes the result false.
    log_.push_back(std::string("world.Tap") + (blockOther ? " noPlayers" : "") + (blockBuilding ? " noBuildings" : ""));
    return !placing;
  }

 private:
  CallLog& log_;
};

// One object plays seven subsystems, so their calls share one log reference; the prefix of each
// entry ("map.", "navigation.", "assets.") tells which interface was used.
class FakeWorldServices : public IAvatarVisuals,
                          public IWorldPlacement,
                          public IGameApi,
                          public ICharacterObjects,
                          public INavigation,
                          public IMapManager,
                          public IAssetManager {
 public:
  explicit FakeWorldServices(CallLog& log) : log_(log) {}
  void ReleaseInHierarchy(platform::Transform& root) override {
    log_.push_back("avatars.ReleaseInHierarchy " + root.gameObject().name());
  }
  void ReleaseAll() override { log_.push_back("avatars.ReleaseAll"); }
  void CancelForOpenedView(BaseView&) override { log_.push_back("placement.CancelForOpenedView"); }
  void CleanupActivePlacement() override { log_.push_back("placement.CleanupActivePlacement"); }
  void SendAnalyticsEvent(const std::string& eventName, const std::string& detail, double value) override {
    // The cast drops the fraction to keep the text short and stable: 2.9 logs as 2, where
    // to_string on the double would give "2.900000".
    log_.push_back("api." + eventName + " " + detail + " " + std::to_string(static_cast<long long>(value)));
  }
  void DestroyAllCharacterObjects() override { log_.push_back("characters.DestroyAll"); }
  void SetHudView(BaseView* hud) override {
    log_.push_back(std::string("navigation.SetHudView") + (hud ? "" : " none"));
  }
  void Stop() override { log_.push_back("navigation.Stop"); }
  void ReloadMap() override { log_.push_back("map.ReloadMap"); }
  void ResetMap() override { log_.push_back("map.ResetMap"); }
  void UnloadUnusedAssets() override { log_.push_back("assets.UnloadUnused"); }

 private:
  CallLog& log_;
};

// Every fake above, installed in the running context for the fixture's life.
struct FakeUIServices {
  // Must stay the first member: the fakes below bind to it when built, and as members are
  // destroyed in reverse order it outlives them.
  CallLog log;
  FakePlayerBehavior player{log};
  FakeClientManager session{log};
  FakeBattleManager battle{log};
  FakeSoundManager sound{log};
  FakeNoticeManager notices{log};
  FakeDevice device{log};
  FakeWorldCamera camera;
  FakePointerInput pointer;
  FakeWorldTapHandler worldTap{log};
  FakeWorldServices world{log};
  std::function<void()> onFilterLoad;

  FakeUIServices() {
    UIServices& s = UIServices::Current();
    s.clientManager = &session;
    s.battleManager = &battle;
    s.soundManager = &sound;
    s.notices = &notices;
    s.device = &device;
    s.worldCamera = &camera;
    s.pointer = &pointer;
    s.worldTap = &worldTap;
    // The same object goes into seven slots, each converted to its own interface. A test can
    // replace one slot without disturbing the others.
    s.avatars = &world;
    s.placement = &world;
    s.gameApi = &world;
    s.characters = &world;
    s.navigation = &world;
    s.map = &world;
    s.assets = &world;
    // The filter made here refers to this fixture and its log, so it must not be loaded after the
    // fixture is gone.
    s.badWordFilterFactory = [this] {
      return std::make_unique<FakeBadWordFilter>(log, [this] {
        // Looked up when the filter loads, not when it is made, so a test may set onFilterLoad at
        // any time before that. The check matters because calling an empty std::function throws.
        if (onFilterLoad) onFilterLoad();
      });
    };
  }
  // Runs before the members are destroyed, so the slots and the factory are emptied while the
  // fakes still exist.
  ~FakeUIServices() { UIServices::Current() = UIServices{}; }
  // A copy would share the slots without owning what they point to, and its destructor would clear
  // them too early.
  FakeUIServices(const FakeUIServices&) = delete;
  FakeUIServices& operator=(const FakeUIServices&) = delete;
};

}  // namespace uitesting
