/*
 * Boots a UI manager against fake services and checks first the boot itself, then what the running
 * manager does: finding, opening and closing views, changing language, watching the connection and
 * passing taps to the world. A test adds its views before it boots, because the boot collects and
 * initialises them. Views, HUD and services write to one shared call log, so a test can check the
 * order between them as well as the calls. Frames are stepped by hand with Frame, so a test
 * decides how far the manager gets between two checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UISceneTest.h"
#include "core/storage/LocalPrefKeys.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/manager/BootSequence.h"
#include "ui/manager/ViewRegistry.h"
#include "ui/testing/NullRateUsWindow.h"

namespace ui_manager_boot_test {

using namespace uitest;
using platform::LogCapture;

// Returns the names between the quotes of the step lines, in logged order: "[UIManager] Init step
// 'FrameSync' took 0.0 ms" gives "FrameSync". Without a closing quote, the rest of the line is
// taken.
std::vector<std::string> StepLines(const LogCapture& capture) {
  std::vector<std::string> steps;
  for (const std::string& line : capture.Texts()) {
    const std::string prefix = "[UIManager] Init step '";
    // With a start position of 0, rfind can match only at the very beginning, so a line that
    // merely contains the prefix further on is skipped.
    if (line.rfind(prefix, 0) == 0)
      steps.push_back(line.substr(prefix.size(), line.find('\'', prefix.size()) - prefix.size()));
  }
  return steps;
}

// Gives the position of the first equal entry. An entry that is not in the log gives log.size(),
// which is larger than the index of any entry that is.
std::size_t IndexOf(const uitesting::CallLog& log, const std::string& entry) {
  return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

class UIManagerBootTest : public UISceneTest {};

TEST_F(UIManagerBootTest, TheBootRunsItsLabelledStepsInOrder) {
  AddView<LoginView>("Login", login);
  AddView<RecordingView>("Shop");
  auto* hud = platform::GameObject::Create("Hud")->AddComponent<uitesting::FakeHudSystem>();
  hud->log = &fakes.log;
  std::map<std::string, std::string> labelAt;
  // The label is sampled inside the callbacks because it changes as the boot goes on; afterwards
  // only "Completed" can be read.
  hud->onInitialize = [&] { labelAt["hud"] = manager->InitializationStepLabel(); };
  fakes.onFilterLoad = [&] { labelAt["filter"] = manager->InitializationStepLabel(); };
  // Leaving this service unbound holds the boot in WaitCoreManagers until it is bound again below,
  // so the waiting state can be checked.
  fakes.Unbind<KDR::DataModels::BaseModels::IDataHub>();  // the core managers come later

  LogCapture capture;
  platform::GameObject* go = platform::GameObject::Create("UIManager");
  // The object stays inactive while the component is added and its fields are set, since
  // activation starts the boot. The label shows it: "NotStarted" before SetActive(true),
  // "FrameSync" right after it.
  go->SetActive(false);
  manager = go->AddComponent<UIManager>();
  EXPECT_EQ(manager->InitializationStepLabel(), "NotStarted");
  manager->gateCanvas = gate;
  manager->loginCanvas = login;
  manager->hudSystem = hud;
  // Step times come from the test's own clock, which is why the time expected for FrameSync below
  // is exactly 0.0 ms.
  manager->Startup().SetClock([this] { return clockMs; });
  go->SetActive(true);
  EXPECT_EQ(manager->InitializationStepLabel(), "FrameSync");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(manager->InitializationStepLabel(), "WaitCoreManagers");
  EXPECT_FALSE(manager->InitializedComplete());
  fakes.Bind<KDR::DataModels::BaseModels::IDataHub>(&fakes.battle);
  ASSERT_TRUE(Boot());

  // The whole list is compared, so an extra, missing or repeated step line fails too.
  EXPECT_EQ(StepLines(capture),
            (std::vector<std::string>{"FrameSync", "PrepareLoadingUI", "WaitCoreManagers", "CollectViews",
                                      "InitHudSystem", "InitializeViews", "RegisterAndFilters", "OpenCoreViews"}));
  EXPECT_TRUE(capture.Contains("[UIManager] Initialize completed in "));
  EXPECT_TRUE(capture.Contains("(views: 2/2)"));
  EXPECT_TRUE(capture.Contains("[UIManager] Init step 'FrameSync' took 0.0 ms"));
  EXPECT_EQ(labelAt["hud"], "InitHudSystem");
  // This label is seen during the filter load but is not in the list of step lines above: it is
  // set within the boot without an "Init step" line of its own.
  EXPECT_EQ(labelAt["filter"], "LoadBadWordFilter");
  EXPECT_EQ(manager->InitializationStepLabel(), "Completed");
  EXPECT_FALSE(manager->IsSleep());
  ASSERT_NE(manager->BadWordFilter(), nullptr);
  EXPECT_EQ(manager->ViewInitCompletedCount(), 2);
  EXPECT_EQ(manager->ViewInitTotalCount(), 2);
  // The HUD system starts before the views and hears of the first layout after the core views.
  EXPECT_LT(IndexOf(fakes.log, "hud.Initialize"), IndexOf(fakes.log, "init Login"));
  EXPECT_LT(IndexOf(fakes.log, "open Login"), IndexOf(fakes.log, "hud.NotifyInitialLayoutLoadComplete"));
  EXPECT_TRUE(Logged("device.SetNeverSleep"));
  EXPECT_FLOAT_EQ(fakes.camera.size, 11);
}

TEST_F(UIManagerBootTest, ViewInitialisationIsSpreadOverFramesByTheBudget) {
  std::vector<RecordingView*> views;
  for (int i = 0; i < 7; ++i) {
    views.push_back(AddView<RecordingView>("View" + std::to_string(i)));
    views.back()->initCost = 25;  // three views pass the 60 ms of a frame
  }
  ASSERT_TRUE(Boot());
  std::vector<uint64_t> frames;
  for (auto* v : views) frames.push_back(v->initFrame - views[0]->initFrame);
  // Frames are counted from the first view's. Two views use 50 ms, still under 60, so a third
  // starts and brings the total to 75, which ends the frame. Seven views therefore split into 3, 3
  // and 1.
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 0, 0, 1, 1, 1, 2}));
  for (auto* v : views) EXPECT_EQ(v->GetState(), ViewState::Ready);
}

TEST_F(UIManagerBootTest, CheapViewsStartInOneFrameAndTheBootWaitsForSlowOnes) {
  auto* quick = AddView<RecordingView>("Quick");
  auto* slow = AddView<RecordingView>("Slow");
  // Stretches this view's initialisation over several frames, so that the loop below can look at
  // the manager while one view is done and the other is not.
  slow->initFrames = 5;
  StartManager();
  // The limit of 200 frames ends the loop even if the slow view never becomes ready; Boot then has
  // to succeed for the test to go on.
  for (int i = 0; i < 200 && slow->GetState() != ViewState::Ready; ++i) {
    Frame();
    // A view is in state Open while it initialises and becomes Ready when done. During that time
    // the step must not advance and the word filter must not load.
    if (slow->GetState() == ViewState::Open) {
      EXPECT_EQ(manager->InitializationStepLabel(), "InitializeViews");
      EXPECT_EQ(manager->ViewInitCompletedCount(), 1);
      EXPECT_EQ(quick->GetState(), ViewState::Ready);
      EXPECT_FALSE(Logged("filter.Load"));
    }
  }
  ASSERT_TRUE(Boot());
  // Both views start in the same frame: a slow initialisation delays the end of the step, not the
  // start of the next view.
  EXPECT_EQ(quick->initFrame, slow->initFrame);
  EXPECT_GT(IndexOf(fakes.log, "filter.Load"), IndexOf(fakes.log, "close Slow"));
}

TEST_F(UIManagerBootTest, CoreViewsOpenWithTheLoginWindowFirst) {
  auto* hud = AddView<HUDView>("HUD");
  auto* character = AddView<CharacterView>("Character");
  auto* loginView = AddView<LoginView>("Login", login);
  auto* other = AddView<RecordingView>("Mail");
  ASSERT_TRUE(Boot());
  std::vector<std::string> opened;
  for (const auto& e : fakes.log)
    if (e.rfind("open ", 0) == 0) opened.push_back(e);
  // The views were added as HUD, Character, Login, Mail, so this order does not follow from the
  // order of collection. Mail is initialised as well but writes no "open" entry.
  EXPECT_EQ(opened, (std::vector<std::string>{"open Login", "open Character", "open HUD"}));
  EXPECT_TRUE(loginView->IsOpen());
  EXPECT_TRUE(character->IsOpen());
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_EQ(other->GetState(), ViewState::Ready);
  // With a login window present, the boot ends with the loading overlay still in its Connecting
  // state, waiting for that window to be ready.
  EXPECT_TRUE(manager->waitingForLoginViewReady());
  EXPECT_EQ(manager->currentLoadingState(), LoadingState::Connecting);
  EXPECT_TRUE(Logged("navigation.SetHudView"));
  // Open views are updated each frame; the others are not in the list.
  EXPECT_EQ(manager->UpdateViews().size(), 3u);
}

TEST_F(UIManagerBootTest, WithoutALoginWindowTheOverlayIsHidden) {
  // A boot without a single view must still complete; the view total is then 0, and the navigation
  // is told that there is no HUD view.
  ASSERT_TRUE(Boot());
  EXPECT_EQ(manager->ViewInitTotalCount(), 0);
  EXPECT_FALSE(manager->waitingForLoginViewReady());
  EXPECT_EQ(manager->currentLoadingState(), LoadingState::None);
  EXPECT_TRUE(Logged("navigation.SetHudView none"));
}

TEST_F(UIManagerBootTest, ASecondManagerDestroysItself) {
  ASSERT_TRUE(Boot());
  UIManager* first = manager;
  // The Ref turns false once its object is destroyed, where a plain pointer could not be tested
  // any more. The frame after AddComponent gives the destruction time to happen.
  platform::Ref<platform::GameObject> second(platform::GameObject::Create("Second"));
  second->AddComponent<UIManager>();
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(UIManager::instance(), first);
}

TEST_F(UIManagerBootTest, FindViewByTypeAndByTypeAndName) {
  auto* clanWar = AddView<ColosseumView>("ClanWarView");
  auto* colosseum = AddView<ColosseumView>("ColosseumView");
  auto* shop = AddView<RecordingView>("Shop");
  ASSERT_TRUE(Boot());

  EXPECT_EQ(manager->FindView<ColosseumView>("ClanWarView"), clanWar);
  EXPECT_EQ(manager->FindView<ColosseumView>("ColosseumView"), colosseum);
  // Without a name, the first added of two views of the same type is the answer.
  EXPECT_EQ(manager->FindView<ColosseumView>(), clanWar);
  EXPECT_EQ(manager->FindView<ColosseumView>("ShopView"), nullptr);
  EXPECT_EQ(manager->FindView<LoginView>(), nullptr);
  EXPECT_EQ(manager->Find<ColosseumView>("ColosseumView"), colosseum);

  // A base type misses the type cache, scans in collection order the first time and then keeps
  // its answer.
  EXPECT_EQ(manager->FindView<BaseView>(), clanWar);
  EXPECT_EQ(manager->FindView<RecordingView>("Shop"), shop);
  // The lookup above stored the view under the name "Shop". After the rename that key still
  // answers, while the new name is found as well, so one view can be reached under both.
  shop->gameObject().SetName("Renamed");
  EXPECT_EQ(manager->FindView<RecordingView>("Shop"), shop);  // the cached key
  EXPECT_EQ(manager->FindView<RecordingView>("Renamed"), shop);
  EXPECT_EQ(manager->FindView<RecordingView>(), shop);  // its own class
  EXPECT_EQ(manager->FindView<BaseView>(), clanWar);

  // By the interface a view implements, and its object name.
  EXPECT_EQ(manager->FindBaseViewWith<IArenaWindow>("ColosseumView"), colosseum);
  // As with lookup by type, leaving out the name gives the first view that implements the
  // interface.
  EXPECT_EQ(manager->FindBaseViewWith<IArenaWindow>(), clanWar);
  EXPECT_EQ(manager->FindViewWith<IArenaWindow>("ColosseumView"), static_cast<IArenaWindow*>(colosseum));
  EXPECT_EQ(manager->FindBaseViewWith<RecordingView>("Renamed"), shop);
  EXPECT_EQ(manager->FindViewWith<IArenaWindow>("Missing"), nullptr);
  EXPECT_EQ(ViewRegistry::TypeNameOf(*colosseum), "ColosseumView");

  // Opening through the manager.
  fakes.session.player = &fakes.player;
  EXPECT_EQ(manager->OpenView<ColosseumView>("ColosseumView"), colosseum);
  EXPECT_TRUE(colosseum->IsOpen());
  EXPECT_EQ(manager->OpenView<ColosseumView>("Nothing"), nullptr);
}

TEST_F(UIManagerBootTest, CloseAllViewAndTheBackView) {
  auto* hud = AddView<HUDView>("HUD");
  auto* mail = AddView<RecordingView>("Mail");
  auto* war = AddView<ColosseumView>("War");
  fakes.session.player = &fakes.player;
  ASSERT_TRUE(Boot());
  // The exemption is made for a type, not for one view, and counts only for CloseAllView(false).
  // That call also spares the HUD, a default view; CloseAllView(true) closes both.
  manager->Registry().KeepOpenOnCloseAll<ColosseumView>();
  mail->Load();
  war->Load();
  manager->CloseAllView(false);
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_TRUE(war->IsOpen());
  EXPECT_FALSE(mail->IsOpen());
  manager->CloseAllView(true);
  EXPECT_FALSE(hud->IsOpen());
  EXPECT_FALSE(war->IsOpen());

  EXPECT_FALSE(manager->HaveBackView());
  manager->BackView();  // nothing to go back to
  manager->SetBackView(mail);
  EXPECT_TRUE(manager->HaveBackView());
  // Going back opens the stored view and also forgets it, so a second BackView would have nothing
  // to open.
  manager->BackView();
  EXPECT_TRUE(mail->IsOpen());
  EXPECT_FALSE(manager->HaveBackView());

  manager->LoadDefaultView();
  // With the HUD minimised, closing the default views asks for layout 0. The log still holds the
  // entries from the boot on, so the last check covers the whole test.
  hud->minimize = true;
  manager->CloseDefaultView();
  EXPECT_TRUE(Logged("hud.layout 0"));
  EXPECT_FALSE(Logged("hud.layout 1"));
}

TEST_F(UIManagerBootTest, ALanguageChangeReachesEveryViewAndIsStored) {
  AddView<RecordingView>("A");
  AddView<RecordingView>("B");
  ASSERT_TRUE(Boot());
  // Drops the boot's entries so that the exact comparison below sees only the language calls, one
  // per view in the order they were added.
  fakes.log.clear();
  LogCapture capture;
  manager->SetLanguageID(3);
  EXPECT_EQ(fakes.log, (std::vector<std::string>{"language A", "language B"}));
  EXPECT_EQ(UIManager::GetLanguageID(), 3);
  EXPECT_EQ(manager->deviceSetting()->LanguageId(), 3);
  EXPECT_TRUE(capture.Contains("[Debug][ShopUI] Refreshed shop titles for language 3."));
}

TEST_F(UIManagerBootTest, TheFrameUpdateChecksReachabilityAndTheConnection) {
  ASSERT_TRUE(Boot());
  fakes.device.reachable = false;
  for (int i = 0; i < 130; ++i) Frame();  // a little over 2 s
  EXPECT_TRUE(Logged("session.EndQuitClient"));

  // Reachability is restored before the connection is dropped, so that the reload below comes from
  // the lost connection alone.
  fakes.device.reachable = true;
  fakes.battle.characterLoaded = true;
  fakes.session.connected = false;
  Frame();
  EXPECT_TRUE(Logged("session.OnReload"));
  EXPECT_FALSE(fakes.battle.characterLoaded);

  // The camera size follows the screen orientation within one frame, and the static default
  // changes along with it.
  fakes.device.screen = ScreenOrientation::LandscapeLeft;
  Frame();
  EXPECT_FLOAT_EQ(fakes.camera.size, 5);
  EXPECT_FLOAT_EQ(UIManager::orthographicSizeDefault(), 5);
}

TEST_F(UIManagerBootTest, WorldTaps) {
  auto* mail = AddView<RecordingView>("Mail");
  auto* hud = AddView<HUDView>("HUD");
  fakes.session.player = &fakes.player;
  ASSERT_TRUE(Boot());
  manager->LoadPlayerLocalSetting();
  // Plays one press and release and tells whether the world got a tap, with or without the
  // "noPlayers" mark. It runs frames + 1 steps of 0.1 s: 4 gives 0.5 s and 6 gives 0.7 s. The log
  // is cleared at the start only, so a caller can still inspect it afterwards.
  auto tap = [&](platform::Vector2 from, platform::Vector2 to, int frames) {
    fakes.log.clear();
    fakes.device.at = from;
    fakes.device.down = true;
    Frame(0.1f);
    fakes.device.down = false;
    for (int i = 1; i < frames; ++i) Frame(0.1f);
    fakes.device.at = to;
    fakes.device.up = true;
    Frame(0.1f);
    fakes.device.up = false;
    return std::any_of(fakes.log.begin(), fakes.log.end(),
                       [](const std::string& e) { return e.rfind("world.Tap", 0) == 0; });
  };
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_TRUE(tap({10, 10}, {10.2f, 10}, 1));
  EXPECT_FALSE(tap({10, 10}, {10.3f, 10}, 1));  // moved too far
  EXPECT_FALSE(tap({10, 10}, {10, 10}, 6));     // held too long
  EXPECT_TRUE(tap({10, 10}, {10, 10}, 4));      // 0.5 s still counts

  // A window that is not a default view takes the tap while it shows; open and showing nothing (as
  // the tooltip and the offers strip wait from the start, or a page of a closed window) it does not.
  platform::Image* panel = platform::UIBuilder::CreateImage("Panel", &mail->gameObject());
  platform::Text* note = platform::UIBuilder::CreateText("Note", &mail->gameObject(), "");
  mail->Load();
  EXPECT_FALSE(tap({1, 1}, {1, 1}, 1));
  // Each entry makes the window show nothing in a different way and can undo it. The loop checks
  // that the tap passes while hidden and is taken again once restored, so every case starts from
  // the same state.
  const struct {
    const char* name;
    std::function<void(bool)> hide;
  } unseen[] = {
      {"its panel hidden", [&](bool on) { panel->gameObject().SetActive(!on); }},
      {"its panel clear",
       [&](bool on) {
         panel->SetColor({1, 1, 1, on ? 0.0f : 1.0f});
       }},
      {"its panel without a picture", [&](bool on) { panel->SetDrawnEmpty(!on); }},
      {"faded out by its group", [&](bool on) { mail->FadeGroup->SetAlpha(on ? 0.0f : 1.0f); }},
      {"its object inactive", [&](bool on) { mail->gameObject().SetActive(!on); }},
  };
  for (const auto& c : unseen) {
    SCOPED_TRACE(c.name);
    c.hide(true);
    EXPECT_TRUE(tap({1, 1}, {1, 1}, 1));
    // A text with something to say shows it, an empty one does not.
    if (mail->gameObject().activeSelf() && mail->FadeGroup->alpha() > 0) {
      note->SetText("news");
      EXPECT_FALSE(tap({1, 1}, {1, 1}, 1));
      note->SetText("");
    }
    c.hide(false);
    EXPECT_FALSE(tap({1, 1}, {1, 1}, 1));
  }
  // Despite its name, this flag lets the tap through to the world although the window is showing.
  mail->isBlockManagerRayscast = true;
  EXPECT_TRUE(tap({1, 1}, {1, 1}, 1));
  // The HUD does not take taps by merely being open, but it does while its menu is open.
  hud->menuOpen = true;
  EXPECT_FALSE(tap({1, 1}, {1, 1}, 1));
  hud->menuOpen = false;

  manager->SetLastTimeClick();  // a window control was just clicked
  fakes.device.at = {1, 1};
  // Press and release fall in one frame of 0.05 s, closer to the click than the tap helper could
  // come, as its shortest run takes two frames of 0.1 s.
  fakes.device.down = true;
  fakes.device.up = true;
  fakes.log.clear();
  Frame(0.05f);
  EXPECT_FALSE(Logged("world.Tap"));
  fakes.device.down = fakes.device.up = false;

  // Blocking clicks on other players still sends the tap, only marked; blocking building clicks as
  // well stops it altogether.
  manager->playerSetting()->SetIsBlockOtherPlayerClick(true);
  EXPECT_TRUE(tap({1, 1}, {1, 1}, 1));
  EXPECT_TRUE(Logged("world.Tap noPlayers"));
  manager->playerSetting()->SetIsBlockBuildingClick(true);
  EXPECT_FALSE(tap({1, 1}, {1, 1}, 1));
  manager->ClearPlayerLocalSetting();
  EXPECT_FALSE(tap({1, 1}, {1, 1}, 1));
}

// Joins a logging view with the null rate-us window, so the test can add it like any other view
// and watch whether the manager opens it.
class RateUsView : public RecordingView, public NullRateUsWindow {
 public:
  bool RequiresPlayerForInput() const override { return false; }
};

class RatePromptTest : public UIManagerBootTest {
 protected:
  // Whether the prompt opened once the player stood in a village past the threshold.
  bool PromptOpens(bool rated) {
    // The rating is stored before the boot, so the manager starts with it already in place.
    if (rated) LocalPrefKeys::RateUs().Save(1);
    auto* rate = AddView<RateUsView>("RateUs");
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns bool.
    EXPECT_TRUE(Boot());
    fakes.session.player = &fakes.player;
    fakes.session.rateUs = 1;
    // Twenty frames of 0.1 s make 2 s of play, enough to pass the threshold of 1 set above. A
    // single frame in the village then suffices to open the prompt.
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_FALSE(rate->IsOpen());  // outside a village the counter only grows
    fakes.player.inVillage = true;
    Frame(0.1f);
    return rate->IsOpen();
  }
};

TEST_F(RatePromptTest, OpensAfterPlayInAVillage) { EXPECT_TRUE(PromptOpens(false)); }
TEST_F(RatePromptTest, NeverOpensOnceThePlayerRated) { EXPECT_FALSE(PromptOpens(true)); }

}  // namespace ui_manager_boot_test
