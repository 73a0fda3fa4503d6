/*
 * Builds the scene in which a UIManager can boot and records what its views do there. AddView
 * places views on a canvas and connects them to the fixture's log and clock, StartManager wires
 * the canvases and clock into the manager, and Boot ticks the engine until start-up is complete.
 * Views and fakes share one log, so a test can check the order of events across them. Time in
 * clockMs stands still unless a view's cost or the test itself moves it, which makes time budgets
 * repeatable.
 */
#pragma once
// A game scene for the UI tests: a fresh engine context with an empty data folder and a settings
// password, the fake services, a main, a gate and a login canvas, views built on demand and a UI
// manager whose real-time clock is the fixture's `clockMs`.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "events/ClientWindows.h"
#include "platform/engine/Debug.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/BaseView.h"
#include "ui/IHelpPopup.h"
#include "ui/UIManager.h"
#include "ui/ViewParams.h"
#include "ui/WindowShell.h"
#include "ui/manager/BootSequence.h"
#include "ui/ports/IAccountIdentityWindow.h"
#include "ui/ports/IAnnouncementWindow.h"
#include "ui/ports/IArenaWindow.h"
#include "ui/ports/IArtifactWindow.h"
#include "ui/ports/IAssasinWindow.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IAutomationShortcutWindow.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/ports/IAvatarVisualHost.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/IBlessingTower.h"
#include "ui/ports/IBuildingListWindow.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IClanManagerWindow.h"
#include "ui/ports/IClanRecruitSettingPanel.h"
#include "ui/ports/IClanWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/ICosmeticShopWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IFAQWindow.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IHistoryRewardWindow.h"
#include "ui/ports/IHud.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemShopWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IJoystick.h"
#include "ui/ports/ILanguageLabel.h"
#include "ui/ports/ILoadingView.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/ports/IMarkerCharacter.h"
#include "ui/ports/IMarketPlaceWindow.h"
#include "ui/ports/IMergeIngredientWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/INoClanWindow.h"
#include "ui/ports/INpcClanWindow.h"
#include "ui/ports/IOtpWindow.h"
#include "ui/ports/IPackageSuggestWindow.h"
#include "ui/ports/IPinWindow.h"
#include "ui/ports/IRateUsWindow.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/IRoyalForceWindow.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "ui/ports/ISettingWindow.h"
#include "ui/ports/IShipLandWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/ports/ISurvivalBattleHudWindow.h"
#include "ui/ports/ISurvivalBattleWindow.h"
#include "ui/ports/ITeamBattleUI.h"
#include "ui/ports/ITeleportBackToCenterLandWindow.h"
#include "ui/ports/ITeleportWindow.h"
#include "ui/ports/ITooltipWindow.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/ports/IUndeadTeleportWindow.h"
#include "ui/ports/IUnlockJailWindow.h"
#include "ui/ports/IViewRender.h"
#include "ui/ports/IWalletWindow.h"
#include "ui/ports/IWidthAdjuster.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/ports/IWorldView.h"
#include "ui/testing/NullArenaWindow.h"
#include "ui/testing/NullChangeNameWindow.h"
#include "ui/testing/NullCharacterWindow.h"
#include "ui/testing/NullHudWindow.h"
#include "ui/testing/NullLoginWindow.h"
#include "ui/testing/UIFakes.h"

namespace uitest {

// A view that writes its lifecycle to the call log and may cost fake milliseconds or frames.
class RecordingView : public BaseView {
 public:
  // Both pointers are borrowed from the fixture and may be null: without a log entries are
  // dropped, without a clock the cost is ignored.
  uitesting::CallLog* log = nullptr;
  double* clock = nullptr;
  double initCost = 0;
  int initFrames = 0;
  // Off by default, so a view's initialization consists of nothing but the cost and frames set
  // here.
  bool runBaseInit = false;
  int cached = 0, updates = 0;
  // The frame in which initialization began; comparing it between views shows whether they started
  // together or were spread over frames.
  uint64_t initFrame = 0;

 protected:
  // The frame and the log entry are taken before any cost or wait, so the log gives the order in
  // which views start, not finish. With initCost 5 and initFrames 2, the clock jumps by 5 at once
  // and the routine then yields twice.
  platform::Routine OnInitialize() override {
    initFrame = static_cast<uint64_t>(platform::Time::frameCount());
    Write("init " + gameObject().name());
    if (clock) *clock += initCost;
    for (int i = 0; i < initFrames; ++i) co_yield nullptr;
    // The base routine is yielded, not just called, so that it runs as part of this one.
    if (runBaseInit) co_yield BaseView::OnInitialize();
  }
  void CachingUIElementType() override { ++cached; }
  void OnLoadDataUI(BaseViewParamRef param) override {
    // The base goes first, so the entry is written once its work is done. The parameter is moved
    // into it and must not be read afterwards.
    BaseView::OnLoadDataUI(std::move(param));
    Write("open " + gameObject().name());
  }
  void OnUpdate() override { ++updates; }
  void OnClosed() override {
    BaseView::OnClosed();
    Write("close " + gameObject().name());
  }
  void ChangeLanguage() override {
    BaseView::ChangeLanguage();
    Write("language " + gameObject().name());
  }
  void Write(std::string s) {
    if (log) log->push_back(std::move(s));
  }
};

// Stand-ins for the core windows, known to the UI manager by the interfaces they implement.
class LoginView : public RecordingView, public NullLoginWindow {
 public:
  bool RequiresPlayerForInput() const override { return false; }
};
class CharacterView : public RecordingView, public NullCharacterWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
};
class HUDView : public RecordingView, public NullHudWindow {
 public:
  // Set in the constructor, so the view already counts as a default view when the manager first
  // meets it.
  HUDView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  bool minimize = false, menuOpen = false;
  bool IsMinimizeMode() const override { return minimize; }
  // Goes to the same log as the lifecycle entries, for example "hud.layout 2" for mode 2, so a
  // test can see whether layout came before or after opening.
  void ApplyLayoutMode(int mode) override { Write("hud.layout " + std::to_string(mode)); }
  bool IsMenuPanelOpen() const override { return menuOpen; }
};
class ChangeNameView : public RecordingView, public NullChangeNameWindow {};
class ColosseumView : public RecordingView, public NullArenaWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse&) override {}
};

class UISceneTest : public platform::testing::DataFolderTest {
 protected:
  UISceneTest() {
    // Both variables are set before a manager can exist, so its start-up already sees them.
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    env().SetVariable("LANGUAGE", "en");
    mainCanvas = platform::UIBuilder::CreateCanvas("Main");
    gate = platform::UIBuilder::CreateCanvas("Gate");
    login = platform::UIBuilder::CreateCanvas("Login");
  }
  // Shuts the engine down while the fixture's members are still alive. Views hold raw pointers to
  // the log and the clock, and a view that closes during shutdown may still write to them.
  void TearDown() override { engine_.Shutdown(); }

  template <class V>
  V* AddView(const std::string& name, platform::Canvas* canvas = nullptr) {
    // Without a canvas the view goes to the gate canvas. The log is connected only after the shell
    // is built, so anything a view writes while being created is not recorded.
    V* view = AddWindowShell<V>(*(canvas ? canvas : gate), name);
    // Lets the helper accept views that are not RecordingViews, which have no log or clock to
    // connect.
    if constexpr (std::is_base_of_v<RecordingView, V>) {
      view->log = &fakes.log;
      view->clock = &clockMs;
    }
    return view;
  }

  // The manager, set up before its first hook runs; the boot starts at once.
  UIManager* StartManager() {
    platform::GameObject* go = platform::GameObject::Create("UIManager");
    // On an active object the hooks could run as soon as the component is added, before the
    // canvases and the clock are in place.
    go->SetActive(false);
    manager = go->AddComponent<UIManager>();
    manager->mainCanvas = mainCanvas;
    manager->gateCanvas = gate;
    manager->loginCanvas = login;
    // Reads clockMs anew on each call, so a cost added by a view shows up at once. It captures the
    // fixture, which must outlive the manager.
    manager->Startup().SetClock([this] { return clockMs; });
    go->SetActive(true);
    return manager;
  }
  // Advances engine time only; clockMs is a separate clock and does not follow dt.
  void Frame(float dt = 1.0f / 60.0f) { engine_.Tick(dt); }
  // Ticks until the boot completes; false when it did not within `maxFrames`.
  bool Boot(int maxFrames = 300) {
    // Keeps a manager the test has already started, so a test can adjust it before booting.
    if (!manager) StartManager();
    // Completion is tested before each tick, so a finished manager costs no frame. The default of
    // 300 frames is 5 seconds of engine time at the default step.
    for (int i = 0; i < maxFrames && !manager->InitializedComplete(); ++i) Frame();
    return manager->InitializedComplete();
  }
  bool Logged(const std::string& entry) const {
    // Matches a whole entry, so "open Shop" does not find "open Shop2". It tells neither the
    // position nor how often the entry occurs.
    return std::find(fakes.log.begin(), fakes.log.end(), entry) != fakes.log.end();
  }

  uitesting::UIFakes fakes;
  double clockMs = 0;
  platform::Canvas* mainCanvas = nullptr;
  platform::Canvas* gate = nullptr;
  platform::Canvas* login = nullptr;
  // Null until StartManager runs; Boot relies on this to decide whether to start one.
  UIManager* manager = nullptr;
};

}  // namespace uitest
