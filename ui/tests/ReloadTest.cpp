/*
 * Covers the way back to the login window, the loading overlay, the routine that follows a login,
 * and the wait helpers for coroutines. The fakes, views and overlay write to one shared log, so a
 * test can compare the order of calls across objects. Tests with an overlay go through
 * BootWithOverlay(), and clear the log after booting if only later calls count. The after-login
 * tests change the fake session between frames to let the routine pass or hold its waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneTest.h"
#include "ui/KDRCoroutines.h"
#include "ui/testing/NullLoadingView.h"

namespace reload_test {

using namespace uitest;

class Overlay : public platform::Component, public NullLoadingView {
 public:
  uitesting::CallLog* log = nullptr;
  bool shown = false;
  // Kept as a flag and not logged, so switching the overlay adds no entries to the lists of
  // expected calls.
  void SetLoadingRootActive(bool active) override { shown = active; }
  void ShowBlockingStep(const std::string& label) override { log->push_back("overlay.step " + label); }
  void ShowProgress(const std::string& step, const std::string& summary, float progress01) override {
    // Written as a whole percentage with the rest cut off: 0.25 becomes 25.
    log->push_back("overlay.progress " + step + "|" + summary + "|" +
                   std::to_string(static_cast<int>(progress01 * 100)));
  }
};

// A view whose reload step writes to the log and may ask for another reload from inside it.
class ReloadingView : public RecordingView {
 public:
  bool reloadAgain = false;
  void OnManagerReload() override {
    Write("view.OnManagerReload " + gameObject().name());
    // Called after the log entry and before the base step, so the inner call arrives while the
    // outer reload is in the middle of its views.
    if (reloadAgain) uiManager->Reload();
    BaseView::OnManagerReload();
  }
};

class ReloadTest : public UISceneTest {
 protected:
  void SetUp() override {
    overlay = platform::GameObject::Create("Loading")->AddComponent<Overlay>();
    overlay->log = &fakes.log;
  }
  bool BootWithOverlay() {
    // The manager has to exist before its loading field can be set, and the field has to be set
    // before Boot(), which already shows the overlay.
    StartManager();
    manager->loading = &overlay->gameObject();
    return Boot();
  }
  Overlay* overlay = nullptr;
};

TEST_F(ReloadTest, TheReturnToTheLoginWindowRunsItsStepsInOrder) {
  auto* mail = AddView<ReloadingView>("Mail");
  fakes.session.player = &fakes.player;
  fakes.player.secondsPlayed = 125;
  ASSERT_TRUE(BootWithOverlay());
  // This and the next lines give the reload something to undo: settings, a back view, an open
  // window, a static subscriber, a disabled joystick and a loaded character. A check after the
  // reload would prove nothing if the state had been empty before.
  manager->LoadPlayerLocalSetting();
  manager->SetBackView(mail);
  mail->Load();
  int nameSubscriber = UIManager::OnFontSizeZero().Subscribe([](bool) {});
  (void)nameSubscriber;
  manager->EnableJoystick(false);
  fakes.battle.characterLoaded = true;
  fakes.log.clear();

  manager->Reload();
  // The order is part of the contract. The play time of 125 s is reported before the session is
  // reset, and the windows run their reload step and close before the characters are destroyed.
  // Unloading unused assets comes last, when the earlier steps have let go of theirs.
  const std::vector<std::string> expected = {
      "avatars.ReleaseAll",
      "session.StopLoginInitRoutine",
      "api.StopPlay bob_S1 125",
      "battle.ClearGameDataConfig",
      "battle.SetCharacterLoaded false",
      "session.OnReload",
      "placement.CleanupActivePlacement",
      "view.OnManagerReload Mail",
      "avatars.ReleaseInHierarchy Mail",
      "close Mail",
      "characters.DestroyAll",
      "navigation.Stop",
      "map.ResetMap",
      "assets.UnloadUnused",
  };
  EXPECT_EQ(fakes.log, expected);
  EXPECT_FALSE(manager->IsReloading());
  EXPECT_FALSE(manager->HaveBackView());
  EXPECT_FALSE(UIManager::OnFontSizeZero().HasSubscribers());
  EXPECT_EQ(manager->playerSetting(), nullptr);
  EXPECT_TRUE(manager->joystickEnabled());
  EXPECT_TRUE(manager->InitializedComplete());  // the manager stays initialised

  // Without a character no analytics event is sent.
  fakes.session.player = nullptr;
  fakes.log.clear();
  manager->Reload();
  // The rest of the reload still has to run with a null player.
  EXPECT_FALSE(Logged("api.StopPlay bob_S1 125"));
}

TEST_F(ReloadTest, AReloadFromInsideAReloadReturnsAtOnce) {
  auto* view = AddView<ReloadingView>("Mail");
  view->reloadAgain = true;
  ASSERT_TRUE(BootWithOverlay());
  fakes.log.clear();
  manager->Reload();
  // One entry although Reload() was called twice: the inner call returned without running the
  // steps. Otherwise the view would ask again in each round and the recursion would not end.
  EXPECT_EQ(std::count(fakes.log.begin(), fakes.log.end(), "session.OnReload"), 1);
  EXPECT_FALSE(manager->IsReloading());

  // A step that fails does not lock later reloads out.
  fakes.session.onReload = [] { throw std::runtime_error("broken session"); };
  // The exception reaches the caller, and the reloading mark is taken back on the way out.
  EXPECT_THROW(manager->Reload(), std::runtime_error);
  EXPECT_FALSE(manager->IsReloading());
}

TEST_F(ReloadTest, TheLoadingOverlay) {
  AddView<LoginView>("Login", login);
  ASSERT_TRUE(BootWithOverlay());
  // The overlay stays up after booting until the login window reports that it is ready.
  EXPECT_TRUE(overlay->shown);
  EXPECT_TRUE(Logged("overlay.step Preparing UI..."));
  EXPECT_TRUE(manager->waitingForLoginViewReady());

  fakes.log.clear();
  // The first report ends the wait. The state it carries chooses the label, as no text is given.
  manager->NotifyLoginViewReady(true, LoadingState::Routing, platform::Str(nullptr));
  EXPECT_EQ(fakes.log, std::vector<std::string>{"overlay.step Routing to server..."});
  EXPECT_EQ(manager->currentLoadingState(), LoadingState::Routing);
  manager->NotifyLoginViewReady(false, LoadingState::None, platform::Str(nullptr));  // the second report: nothing
  EXPECT_TRUE(overlay->shown);

  // A progress report changes the state by itself and passes its step, its count and its fraction
  // on to the overlay.
  fakes.session.Progress({"Character data", "", "2/14", 0.25f, false, false});
  EXPECT_EQ(manager->currentLoadingState(), LoadingState::LoginInitProgress);
  EXPECT_TRUE(Logged("overlay.progress Character data|2/14|25"));
  // The first flag marks the last report, which hides the overlay and puts the state back to None.
  fakes.session.Progress({"Done", "", "", 1, true, false});
  EXPECT_FALSE(overlay->shown);
  EXPECT_EQ(manager->currentLoadingState(), LoadingState::None);
  // A null report has to be accepted without a crash.
  manager->OnLoginInitProgressChanged(nullptr);

  manager->ShowBlockingLoading(LoadingState::Reconnecting);
  EXPECT_TRUE(Logged("overlay.step Reconnecting..."));
  manager->ResetLoadingProgressUi();
  EXPECT_TRUE(Logged("overlay.progress Idle||0"));
  manager->HideLoading();
  EXPECT_FALSE(overlay->shown);

  // The last entry is a value outside the named states. It has to give an empty label like None.
  const struct {
    LoadingState state;
    const char* label;
  } labels[] = {{LoadingState::None, ""},
                {LoadingState::Connecting, "Connecting to server..."},
                {LoadingState::Routing, "Routing to server..."},
                {LoadingState::Reconnecting, "Reconnecting..."},
                {LoadingState::LoginInitProgress, "Initializing..."},
                {static_cast<LoadingState>(9), ""}};
  for (const auto& l : labels) EXPECT_EQ(UIManager::GetLoadingStateLabel(l.state), l.label);
}

TEST_F(ReloadTest, WithoutAnOverlayViewTheRawObjectIsSwitched) {
  ASSERT_TRUE(Boot());
  platform::GameObject* raw = platform::GameObject::Create("RawLoading");
  // A plain object without a loading view: the manager falls back to switching the object itself
  // on and off.
  manager->loading = raw;
  manager->ShowBlockingLoading(LoadingState::Connecting);
  EXPECT_TRUE(raw->activeSelf());
  manager->HideLoading();
  EXPECT_FALSE(raw->activeSelf());
  manager->loading = nullptr;
  manager->SetGlobalLoadingActive(true);  // neither: nothing
}

class AfterLoginTest : public ReloadTest {
 protected:
  // Starts the routine and lets it run for frames * 0.05 s, so the default of 120 is 6 s and 40
  // frames are 2 s.
  void RunAfterLogin(int frames = 120) {
    manager->OnSetMyCharacter();
    for (int i = 0; i < frames; ++i) Frame(0.05f);
  }
};

TEST_F(AfterLoginTest, ANormalLoginLoadsTheOptionsAndClosesTheLoginWindow) {
  auto* loginView = AddView<LoginView>("Login", login);
  auto* rename = AddView<ChangeNameView>("ForceChangeNameView");
  ASSERT_TRUE(BootWithOverlay());
  fakes.battle.gameDataConfig = false;
  manager->OnSetMyCharacter();
  // The three blocks of 1 s open one gate at a time. The login window has to stay open while the
  // character is missing, then while the configuration is missing, and closes when both are there.
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_TRUE(loginView->IsOpen());  // no character yet
  fakes.session.player = &fakes.player;
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_TRUE(loginView->IsOpen());  // no game configuration yet
  fakes.battle.gameDataConfig = true;
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_FALSE(loginView->IsOpen());
  EXPECT_FALSE(rename->IsOpen());
  EXPECT_NE(manager->playerSetting(), nullptr);
  EXPECT_TRUE(Logged("player.RequestBeginnerQuestData 77"));
  EXPECT_TRUE(Logged("player.RecomputeStats"));
  EXPECT_FALSE(overlay->shown);
}

TEST_F(AfterLoginTest, ARegistrationWaitsForTheForcedRename) {
  auto* loginView = AddView<LoginView>("Login", login);
  auto* rename = AddView<ChangeNameView>("ForceChangeNameView");
  ASSERT_TRUE(BootWithOverlay());
  fakes.session.player = &fakes.player;
  fakes.session.registration = true;
  // The routine stops at the rename window. The quest request is missing because it comes after
  // that wait, not because the login failed.
  RunAfterLogin(40);
  EXPECT_TRUE(rename->IsOpen());
  EXPECT_TRUE(loginView->IsOpen());
  EXPECT_FALSE(Logged("player.RequestBeginnerQuestData 77"));
  rename->Close();
  // Two frames are enough for the routine to notice the closed window and run on to its end.
  Frame();
  Frame();
  EXPECT_TRUE(Logged("player.RequestBeginnerQuestData 77"));
  EXPECT_FALSE(loginView->IsOpen());
}

TEST_F(AfterLoginTest, ABotSessionOnlyClosesTheLoginWindow) {
  auto* loginView = AddView<LoginView>("Login", login);
  ASSERT_TRUE(BootWithOverlay());
  fakes.session.bot = true;
  fakes.session.player = &fakes.player;
  RunAfterLogin(40);
  EXPECT_FALSE(loginView->IsOpen());
  // The normal steps are skipped: no settings are loaded and no quest data is requested, although
  // a player is set.
  EXPECT_EQ(manager->playerSetting(), nullptr);
  EXPECT_FALSE(Logged("player.RequestBeginnerQuestData 77"));
}

TEST_F(AfterLoginTest, ACharacterThatVanishesEndsTheRoutineWithANotice) {
  AddView<LoginView>("Login", login);
  ASSERT_TRUE(BootWithOverlay());
  fakes.session.player = &fakes.player;
  manager->OnSetMyCharacter();
  // The player has to be present for the first wait and gone before the next step. 0.05 + 0.05 +
  // 0.25 = 0.35 s falls between the two; a change of that wait in the routine would need other
  // numbers here.
  Frame(0.05f);
  Frame(0.05f);
  Frame(0.25f);  // past the first wait
  fakes.session.player = nullptr;
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_TRUE(Logged("notice Set Character error. Character data null"));
  EXPECT_FALSE(Logged("player.RequestBeginnerQuestData 77"));
}

TEST(KDRCoroutinesTest, WaitsCountFramesAndTime) {
  // This test uses no fixture, so it makes its own engine. The clock is manual and moves by Tick()
  // alone, and the scope makes the engine current for creating objects and reading the time.
  platform::Engine engine({.name = "waits", .manualClock = true});
  platform::EngineScope scope(engine);
  auto* host = platform::GameObject::Create("Host")->AddComponent<platform::Component>();
  std::vector<std::string> log;
  // Runs the given wait to its end, then logs the name and frame number. The name is a by-value
  // parameter and lives in the coroutine. The log is reached through the lambda, so both the
  // lambda and the log have to outlive the routines.
  auto waiter = [&](platform::Routine wait, std::string name) -> platform::Routine {
    co_yield std::move(wait);
    log.push_back(name + " " + std::to_string(platform::Time::frameCount()));
  };
  const int start = platform::Time::frameCount();
  host->StartCoroutine(waiter(KDRCoroutines::WaitFor(0), "now"));
  host->StartCoroutine(waiter(KDRCoroutines::WaitForFrames(0), "frames0"));
  // A wait of zero ends inside StartCoroutine and costs no frame, so both entries carry the
  // starting frame number.
  EXPECT_EQ(log, (std::vector<std::string>{"now " + std::to_string(start), "frames0 " + std::to_string(start)}));
  log.clear();
  host->StartCoroutine(waiter(KDRCoroutines::WaitForFrames(3), "frames3"));
  host->StartCoroutine(waiter(KDRCoroutines::WaitFor(0.5f), "scaled"));
  host->StartCoroutine(waiter(KDRCoroutines::WaitForUnscaled(0.5f), "real"));
  engine.SetTimeScale(0.5f);
  // A tick of 0.2 s is 0.1 s of game time at half speed. Real time reaches 0.6 s after three
  // ticks, game time 0.5 s after five, and the sixth tick leaves room for rounding. In the shared
  // third frame the routine started earlier logs first.
  for (int i = 0; i < 6; ++i) engine.Tick(0.2f);
  // Three frames; 0.5 s of real time after three frames of 0.2 s; 0.5 s of game time at half speed
  // after five.
  EXPECT_EQ(log, (std::vector<std::string>{"frames3 " + std::to_string(start + 3), "real " + std::to_string(start + 3),
                                           "scaled " + std::to_string(start + 5)}));
  // Ends the engine while the log and the lambda still exist, since they are destroyed before the
  // engine at the end of the test.
  engine.Shutdown();
}

}  // namespace reload_test
