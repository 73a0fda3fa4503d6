// The automation window's tabs and drafts with fake list panels, a fake session and a notice
// window whose buttons the test presses: the beginner land's two tabs, the unsaved-changes guard
// on tab switch and close, one auto-sell request for both auto-sell drafts, and a draft that stays
// unsaved until the server's reply confirms it; and over a real server and client, drafts saved,
// refused and seen again after a new login.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationShortcutView.h"
#include "automation/AutomationV2View.h"
#include "automation/AutomationWindowBuilder.h"
#include "automation/MergeIngredientAutoPanel.h"
#include "automation/SettingAutoPanel.h"
#include "automation/SettingAutoSellEquipmentPanel.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "hud/widgets/NavigationPanel.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ClientConnectionService.h"
#include "ui/tests/WidgetsTestSupport.h"

namespace automation_window_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::RareType;
using Window = AutomationV2View;

// The fake keeps its draft state as one public flag, which a test sets to play an edit and reads
// to see what the window did with it. The counters show which path was taken, since discarding,
// loading and marking clean all leave the same flag value.
class DraftPanel : public IAutomationDraftPanel {
 public:
  explicit DraftPanel(std::vector<AutoType> kinds) : kinds_(std::move(kinds)) {}
  bool dirty = false;
  int discards = 0, loads = 0, selects = 0;
  std::vector<AutoType> updates;

  bool HasDirtyChanges() const override { return dirty; }
  // Every kind given to the constructor becomes an element with value 1, card -1 and Common. A
  // panel built without kinds drafts an empty list, which is how the test without elements gets
  // its case.
  AutomationCommands::ElementList BuildDraftElements() const override {
    AutomationCommands::ElementList out;
    for (AutoType kind : kinds_) out.push_back(std::make_shared<BM::AutoSettingElement>(kind, 1, -1, RareType::Common));
    return out;
  }
  void MarkDraftClean() override { dirty = false; }
  void MarkDraftDirty() override { dirty = true; }
  // Discarding also clears the flag, as the window's guard would otherwise find the same draft
  // unsaved again.
  void DiscardDraft() override {
    ++discards;
    dirty = false;
  }
  void SelectAllDraft() override {
    ++selects;
    dirty = true;
  }
  // Clearing all rows is an edit too, so it dirties the draft just as selecting all does.
  void DeselectAllDraft() override { dirty = true; }
  // Loading clears the flag. A test that finds the draft dirty after a reload therefore proves
  // that the window marked it dirty again afterwards.
  void LoadSettings() override {
    ++loads;
    dirty = false;
  }
  void OnSettingUpdated(const BM::AutoSettingElement& element) override { updates.push_back(element.autoType); }

 private:
  std::vector<AutoType> kinds_;
};

// The flag can change between two openings of the same window, which lets one test play a player
// who enters the beginner land.
class WindowPlayer : public NullLocalPlayer {
 public:
  bool beginner = false;
  bool IsInBeginnerLand() const override { return beginner; }
};

// The player is a member of the session, so the pointer handed out stays valid as long as the
// session does. The fixed token is what the navigation banner test expects back.
class WindowSession : public NullSession {
 public:
  WindowPlayer player;
  bool farming = false;
  ILocalPlayer* myCharacter() override { return &player; }
  bool IsRunningAutoFarm() const override { return farming; }
  std::string GetClientToken() const override { return "tok"; }
};

// The notice window: the last modal's text and its save (OK) and discard (third) buttons.
class WindowNotices : public NullUIManager, public INotificationView {
 public:
  std::vector<std::string> texts;
  // Both actions are empty until a modal with buttons arrives, so tests assert them before the
  // call. Calling one plays the press of that button.
  Action save, discard;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  // The id is turned into text, so a test can tell which dialog was asked for without any dialog
  // data: 1313 becomes "d1313".
  std::string GetDialog(int32_t dialogId) override { return "d" + std::to_string(dialogId); }
  bool IsOpen() const override { return false; }
  platform::Button* okButton() const override { return nullptr; }
  platform::Button* cancelButton() const override { return nullptr; }
  platform::GameObject* sceneObject() const override { return nullptr; }
  // A plain notice records its text only and leaves the stored buttons of an earlier modal
  // untouched.
  void LoadData(const std::string& message) override { texts.push_back(message); }
  // The cancel action in the middle is dropped, as no test here presses it. A new modal overwrites
  // the buttons of the last one.
  void LoadData(const std::string& message, Action ok, Action, Action third) override {
    texts.push_back(message);
    save = std::move(ok);
    discard = std::move(third);
  }
  void LoadData(platform::SpriteRef, const std::string&, bool, float) override {}

 protected:
  // The caller gets an untyped pointer, and with two base classes the address of the
  // INotificationView part can differ from that of the whole object. The static_cast picks that
  // part before the conversion to void*. A request for another view type gets null.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    return type == typeid(INotificationView) ? static_cast<INotificationView*>(this) : nullptr;
  }
};

// One entry stands for one request, so the size of the list counts requests and not elements. The
// merge flag tells a merge save from an auto-sell save.
struct Sent {
  bool merge;
  std::vector<AutoType> kinds;
};

// The window is real; its three draft panels, the session and the notices are fakes owned by the
// fixture. The auto tab gets no panel here, so it never has a draft to guard.
class AutomationWindow : public ::testing::Test {
 protected:
  AutomationWindow() : scope_(engine_) {
    platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
    window_ = platform::GameObject::Create("AutomationV2View")->AddComponent<Window>();
    // The window only points to these panels. They are fixture members, so a test can dirty them
    // or read their counters directly.
    window_->autoSellEquipmentPanel = &equipment_;
    window_->autoSellIngredientPanel = &ingredient_;
    window_->mergeIngredientAutoPanel = &merge_;
    // The sender takes the place of the network: it notes the request and its kinds and gives no
    // reply. A test plays the server itself by calling OnAutomationSettingUpdated or
    // OnAutomationSettingFailed.
    window_->saveSender = [this](bool merge, const AutomationCommands::ElementList& elements) {
      Sent s{merge, {}};
      for (const auto& e : elements) s.kinds.push_back(e->autoType);
      sent_.push_back(s);
    };
  }
  // The state is set by hand to Ready, so that Load can run at once without an opening sequence.
  // Calling it again after a close opens the same window a second time.
  void Open() {
    window_->viewState = ViewState::Ready;
    window_->Load();
  }
  BM::AutoSettingElement Element(AutoType kind) { return BM::AutoSettingElement(kind, 1, -1, RareType::Common); }

  // With a manual clock time moves only through Tick, so the tests decide exactly how many frames
  // pass.
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  WindowSession session_;
  // Each binding is declared after the object it publishes, so it is released before that object
  // is destroyed. The same holds for the notices below.
  platform::ServiceBinding<ISession> sessionBinding_{&session_};
  WindowNotices notices_;
  platform::ServiceBinding<IUIManager> uiBinding_{&notices_};
  DraftPanel equipment_{{AutoType::AutoSellHelmet}};
  DraftPanel ingredient_{{AutoType::AutoSellIngredient}};
  DraftPanel merge_{{AutoType::AutoMergeIngredient, AutoType::MixIngredient, AutoType::MixRarity}};
  Window* window_ = nullptr;
  std::vector<Sent> sent_;
  platform::LogCapture log_;
};

// The first opening leaves the window on the merge tab, which a beginner may not see. The second
// opening must therefore not come back to the last tab but fall to the first one.
TEST_F(AutomationWindow, TheBeginnerLandShowsOnlyTheTwoAutoSellTabsAndOpensOnTheFirst) {
  Open();
  window_->ClickTab(Window::TAB_MERGE_INGREDIENT);
  ASSERT_EQ(window_->CurrentTab(), Window::TAB_MERGE_INGREDIENT);
  // No draft is dirty, so the window closes without asking and can be opened again.
  window_->OnClickClose();
  session_.player.beginner = true;
  Open();
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_SELL_EQUIPMENT);
  // Tabs 0 and 1 are the visible ones; the loop checks all others as hidden too, so a newly added
  // tab would also have to stay hidden here.
  for (int tab = 0; tab < Window::TabCount; ++tab) {
    EXPECT_EQ(window_->IsTabVisible(tab), tab < 2) << tab;
  }
  window_->ClickTab(Window::TAB_AUTO);
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_SELL_EQUIPMENT) << "a hidden tab is not reached";
}

// The marker starts 10 wide and 4 high at x 300, far from its final place, so the expected numbers
// cannot come from its initial layout.
TEST_F(AutomationWindow, OneFrameAfterOpeningTheTabMarkerIsTheFirstButtonLessFiveAndStaysSo) {
  widgetstest::TabBar bar = widgetstest::MakeTabBar(&window_->gameObject(), Window::TabCount);
  bar.tabs->Initialize();
  platform::RectTransform* marker =
      platform::UIBuilder::CreateRect("Marker", &window_->gameObject(), platform::RectPlacement::At({300, 0}, {10, 4}));
  bar.tabs->buttonTweenObj = marker;
  window_->tabsUI = bar.tabs;
  Open();
  // A single frame has to be enough for the width: 80 less 5 gives 75.
  engine_.Tick(0.02f);
  EXPECT_FLOAT_EQ(marker->sizeDelta().x, 75) << "the first button is 80 wide";
  // Ten more frames, 0.2 seconds in all, give the tab bar's own slide time to act on the marker.
  // Checking only after the first frame would miss a slide that widens it later.
  for (int i = 0; i < 10; ++i) engine_.Tick(0.02f);
  EXPECT_FLOAT_EQ(marker->sizeDelta().x, 75) << "the tab bar's slide no longer widens it";
  EXPECT_FLOAT_EQ(marker->sizeDelta().y, 40);
  EXPECT_FLOAT_EQ(marker->anchoredPosition().x, 0) << "it stands on the current tab";
}

// The flow runs from a clean switch through a refused one to both answers of the question. The
// requested tab is remembered while the question is open, and saving or discarding then finishes
// the switch.
TEST_F(AutomationWindow, ADirtyTabAsksAndStaysUntilSavedOrDiscardedACleanOneSwitchesAtOnce) {
  Open();
  window_->ClickTab(Window::TAB_SELL_INGREDIENT);
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_SELL_INGREDIENT);
  EXPECT_TRUE(notices_.texts.empty());

  // Enabling all goes through the panel of the current tab, which makes that draft dirty without
  // the test touching its flag.
  window_->OnClickEnableAllSetting();
  EXPECT_EQ(ingredient_.selects, 1) << "the current tab's panel";
  window_->ClickTab(Window::TAB_AUTO);
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_SELL_INGREDIENT);
  ASSERT_EQ(notices_.texts.size(), 1u);
  EXPECT_EQ(notices_.texts.back(), "d1313");
  ASSERT_TRUE(notices_.save);
  // Saving hands the draft to the sender and goes on to the tab that was clicked before. It does
  // not wait for a reply, as none comes in this fixture.
  notices_.save();
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_AUTO);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_FALSE(sent_[0].merge);
  EXPECT_EQ(sent_[0].kinds, std::vector<AutoType>{AutoType::AutoSellIngredient});

  window_->ClickTab(Window::TAB_MERGE_INGREDIENT);
  // Disabling all dirties the merge draft, so the next click has to ask again and replaces the
  // stored buttons.
  window_->OnClickDisableAllSetting();
  window_->ClickTab(Window::TAB_SELL_EQUIPMENT);
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_MERGE_INGREDIENT);
  ASSERT_TRUE(notices_.discard);
  notices_.discard();
  EXPECT_EQ(merge_.discards, 1);
  EXPECT_FALSE(merge_.dirty);
  EXPECT_EQ(window_->CurrentTab(), Window::TAB_SELL_EQUIPMENT);
  // The count is still 1 from the save above, so the discarded merge draft never reached the
  // sender.
  EXPECT_EQ(sent_.size(), 1u) << "a discard sends nothing";
}

// The two auto-sell drafts share a request and the merge draft has its own, so three dirty panels
// give two requests. In the shared one the equipment elements come before the ingredient ones.
TEST_F(AutomationWindow, ClosingWithBothAutoSellDraftsDirtySavesThemInOneRequest) {
  Open();
  equipment_.dirty = ingredient_.dirty = merge_.dirty = true;
  window_->OnClickClose();
  // Closing has to be held back until the question is answered; otherwise the drafts would be lost
  // before the player could choose.
  EXPECT_TRUE(window_->IsOpen()) << "asked first";
  ASSERT_TRUE(notices_.save);
  notices_.save();
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_FALSE(sent_[0].merge);
  EXPECT_EQ(sent_[0].kinds, (std::vector<AutoType>{AutoType::AutoSellHelmet, AutoType::AutoSellIngredient}));
  EXPECT_TRUE(sent_[1].merge);
  EXPECT_EQ(sent_[1].kinds.size(), 3u);
  EXPECT_FALSE(window_->IsOpen());
  // The window is shut by now, yet no draft was discarded: the server may still refuse, and the
  // edit must survive that.
  EXPECT_EQ(equipment_.discards + ingredient_.discards + merge_.discards, 0) << "sent drafts are not dropped";
}

// Sending alone does not clear a draft. The test plays a refusal and then a confirmation for the
// same panel, with a reply meant for another panel in between.
TEST_F(AutomationWindow, ASentDraftStaysUnsavedUntilTheServerConfirmsIt) {
  Open();
  // Refused: back to the client copy, still unsaved.
  equipment_.dirty = true;
  window_->OnClickSaveSetting();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_TRUE(equipment_.dirty) << "handed on is not stored";
  // The failure reloads the panel, which clears the fake's flag, and the window then has to mark
  // it dirty again. Without that second step the refused edit would pass as saved.
  window_->OnAutomationSettingFailed();
  EXPECT_GE(equipment_.loads, 1);
  EXPECT_TRUE(equipment_.dirty);
  // Stored: a reply of another panel's kind does not confirm it, its own does.
  window_->OnClickSaveSetting();
  // The reply is passed to the ingredient panel, whose kind it carries, and the equipment draft
  // goes on waiting for its own.
  window_->OnAutomationSettingUpdated(Element(AutoType::AutoSellIngredient));
  EXPECT_TRUE(equipment_.dirty);
  window_->OnAutomationSettingUpdated(Element(AutoType::AutoSellHelmet));
  EXPECT_FALSE(equipment_.dirty);
  EXPECT_EQ(equipment_.updates, std::vector<AutoType>{AutoType::AutoSellHelmet});
  EXPECT_EQ(ingredient_.updates, std::vector<AutoType>{AutoType::AutoSellIngredient});
}

// With nothing sent, no reply can ever confirm the draft, so clearing its flag would claim a save
// that did not happen.
TEST_F(AutomationWindow, ADraftWithoutElementsSendsNothingAndStaysDirty) {
  DraftPanel empty{{}};
  window_->autoSellEquipmentPanel = &empty;
  Open();
  empty.dirty = true;
  window_->OnClickSaveSetting();
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(empty.dirty);
}

// Replies are routed by kind. GoldPreferMergeLevel belongs to none of the three panels, so it
// leaves exactly one log line and reaches no panel, while MixRarity goes to the merge panel.
TEST_F(AutomationWindow, AnUpdateOfAKindNoPanelShowsOnlyLogs) {
  Open();
  window_->OnAutomationSettingUpdated(Element(AutoType::GoldPreferMergeLevel));
  EXPECT_EQ(log_.Count("[AutomationV2View] Unhandled autoType: GoldPreferMergeLevel"), 1u);
  EXPECT_TRUE(equipment_.updates.empty() && ingredient_.updates.empty() && merge_.updates.empty());
  window_->OnAutomationSettingUpdated(Element(AutoType::MixRarity));
  EXPECT_EQ(merge_.updates, std::vector<AutoType>{AutoType::MixRarity});
}

// Opening picks the title, an update writes the distance, and a click passes the session's token
// to the subscribers, hides the banner and clears the distance text.
TEST_F(AutomationWindow, TheNavigationBannerTitlesByKindShowsMetresAndStopsWithTheToken) {
  auto* panel = platform::GameObject::Create("NavigationPanel")->AddComponent<NavigationPanel>();
  panel->parent = platform::GameObject::Create("Banner");
  panel->title = platform::GameObject::Create("Title")->AddComponent<platform::Text>();
  panel->distanceDisplay = platform::GameObject::Create("Distance")->AddComponent<platform::Text>();
  struct Case {
    int32_t kind;
    const char* title;
  };
  // The order of the cases matters. Kind 7 sets no title of its own, so it must show "d1098" left
  // by kind 0 before it; placed right after kind 1 it would show "d1356".
  for (const Case c : {Case{1, "d1356"}, Case{0, "d1098"}, Case{7, "d1098"}}) {
    SCOPED_TRACE(c.kind);
    panel->Open(c.kind);
    EXPECT_EQ(panel->title->text(), c.title) << "another kind keeps the title";
    EXPECT_TRUE(panel->parent->activeSelf());
  }
  panel->OnUpdate(12);
  EXPECT_EQ(panel->distanceDisplay->text(), "12 m");
  std::vector<std::string> stops;
  // The subscriber has to be in place before the click, because it collects the token that the
  // click raises.
  panel->onClickStop.Subscribe([&](const std::string& token) { stops.push_back(token); });
  panel->OnClick();
  EXPECT_EQ(stops, std::vector<std::string>{"tok"});
  EXPECT_FALSE(panel->parent->activeSelf());
  EXPECT_EQ(panel->distanceDisplay->text(), "");
}

// Loading shows the auto icon even though farming is already on. Only RefreshIcons reads the
// session, so a change of the farming state is not seen until it is called.
TEST_F(AutomationWindow, TheShortcutShowsTheGearsWhileFarmingAndNeverBothIcons) {
  auto* shortcut = platform::GameObject::Create("AutomationShortcutView")->AddComponent<AutomationShortcutView>();
  shortcut->iconAuto = platform::GameObject::Create("Automation");
  shortcut->iconGears = platform::GameObject::Create("Gears");
  session_.farming = true;
  shortcut->viewState = ViewState::Ready;
  shortcut->Load();
  EXPECT_TRUE(shortcut->iconAuto->activeSelf()) << "opened with the auto icon";
  EXPECT_FALSE(shortcut->iconGears->activeSelf());
  // Going from on to off checks both directions of the swap, and the inequality rules out both
  // icons showing as well as neither.
  for (const bool farming : {true, false}) {
    session_.farming = farming;
    shortcut->RefreshIcons();
    EXPECT_EQ(shortcut->iconGears->activeSelf(), farming);
    EXPECT_NE(shortcut->iconAuto->activeSelf(), shortcut->iconGears->activeSelf());
  }
}

// Server and client run side by side, each in its own context. Client objects are touched through
// InClient and the server's record through the server's context, while TickUntil moves the world
// along between the two.
class AutomationWindowLoopback : public ::testing::Test {
 protected:
  // The result of the callable is passed on, so a value can be read in the client's context and
  // asserted outside it.
  template <class F>
  auto InClient(F f) {
    return login_test::LogicWorld::In(*c->context, f);
  }
  // The steps build on each other: the server first, then the client and its login, and the window
  // last, as it needs a joined player. The login is checked with EXPECT_TRUE because ASSERT macros
  // return from the function and cannot be used in a constructor.
  AutomationWindowLoopback() {
    world.StartServer();
    c = &world.AddClient();
    EXPECT_TRUE(Join(BM::LoginType::Register));
    AutomationCommands::ServeAutomationCalls();
    InClient([&] {
      // The window gets an equipment and a merge panel but no ingredient panel, so a save sends at
      // most those two drafts.
      window = platform::GameObject::Create("AutomationV2View")->AddComponent<Window>();
      window->autoSellEquipmentPanel = &equipment;
      window->mergeIngredientAutoPanel = &merge;
      c->notices->automationWindow = window;
      window->viewState = ViewState::Ready;
      window->Load();
    });
  }
  // Only registering passes a password; the later login passes an empty one. Both end with the
  // same character, which the server tests read as "ann_s1".
  bool Join(BM::LoginType type) {
    world.Login(*c, "ann", type == BM::LoginType::Register ? "secret" : "", type);
    if (!world.JoinedAs(*c, "ann_s1")) return false;
    // Being joined is not enough: the requests for settings carry the API token, so the join
    // counts only once the token is no longer zero.
    if (!world.TickUntil([&] { return InClient([&] { return c->session->GetApiToken() != 0; }); })) return false;
    // The player and its PlayerAuto are fetched on every join. After a new login the fixture's
    // pointers thus refer to the new character object and not to the one that left.
    InClient([&] {
      player = login_test::LoginWorld::LocalPlayer(*c);
      autoPlay = player->gameObject().AddComponent<PlayerAuto>();
    });
    return true;
  }
  // Leaves, logs in again and asks for the stored settings.
  bool Relog() {
    InClient([&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    // The order of the conditions is the order of the steps: the client has dropped, the server
    // has no player online, and only then comes the login. Logging in earlier could meet the old
    // session still on the server. The first step that fails ends the chain.
    if (!world.Dropped(*c) || !world.TickUntil([&] { return world.serverNetwork->onlinePlayers.empty(); }) ||
        !Join(BM::LoginType::Login))
      return false;
    // Nothing is awaited here. The caller has to tick until the reply has filled the client's
    // data.
    InClient([&] { AutomationCommands::RequestGetAutomationSetting(*player, c->session->GetApiToken()); });
    return true;
  }
  // This reads the server's own record, so a client that merely believes its draft was saved
  // cannot satisfy it. A missing record or setting counts as not stored.
  bool Stored(AutoType kind) {
    return login_test::LogicWorld::In(*world.server, [&] {
      const auto record = world.hub->GetCharacterData("ann_s1");
      return record && record->automationSetting && record->automationSetting->IsEnabled(kind);
    });
  }
  // The panel turns clean only when the window has passed it a confirming reply, so this waits for
  // the whole round trip and returns false if it does not come in time.
  bool Settled(const DraftPanel& panel) {
    return world.TickUntil([&] { return InClient([&] { return !panel.dirty; }); }, 600);
  }

  platform::LogCapture log;
  login_test::LoginWorld world{"loopback"};
  login_test::Client* c = nullptr;
  PlayerBehavior* player = nullptr;
  PlayerAuto* autoPlay = nullptr;
  Window* window = nullptr;
  DraftPanel equipment{{AutoType::AutoSellBoot}};
  DraftPanel merge{{AutoType::AutoMergeIngredient, AutoType::MixIngredient, AutoType::MixRarity}};
};

// The same merge draft is refused first and stored later. Between the two attempts only the bonus
// in the server's record changes, so the refusal can be traced to that.
TEST_F(AutomationWindowLoopback, SavedDraftsAreStoredAndSeenAgainARefusedOneStaysUnsavedWithItsNotice) {
  // A new character stands in the beginner land: closing saves the merge draft all the same, and
  // without the merge bonus the server refuses it: its notice, the draft still unsaved.
  const auto closeAndSave = [&] {
    InClient([&] { window->OnClickClose(); });
    ASSERT_TRUE(InClient([&] { return static_cast<bool>(c->notices->lastOk); }));
    InClient([&] {
      // The action is moved out and the slot emptied before the call. A later close then has to
      // raise a new question, as the assertion above would fail on an empty slot instead of
      // pressing an old button.
      auto save = std::move(c->notices->lastOk);
      c->notices->lastOk = nullptr;
      save();
    });
  };
  InClient([&] { merge.dirty = true; });
  closeAndSave();
  // The question on closing is itself a notice, so the refusal is the second one. Waiting for just
  // one would end before the server has answered.
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return c->notices->notices.size() >= 2; }); }, 600));
  EXPECT_EQ(InClient([&] { return c->notices->notices.back(); }), "VipRequire");
  // The window has closed although the save failed, because closing does not wait for the reply.
  // The draft keeps its unsaved mark even while the window is shut.
  EXPECT_FALSE(InClient([&] { return window->IsOpen(); }));
  EXPECT_TRUE(InClient([&] { return merge.dirty; }));
  // The server's record is checked as well, since a notice alone would not prove that nothing was
  // written.
  EXPECT_FALSE(Stored(AutoType::AutoMergeIngredient));

  // With it, closing saves both drafts; each is clean once its reply came.
  login_test::LogicWorld::In(*world.server, [&] {
    // The bonus goes straight into the server's record, as it is the server that judges the write.
    world.hub->GetCharacterData("ann_s1")->playerVipStats.push_back(
        std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMerge, 1, 1));
  });
  InClient([&] {
    // The merge draft is still dirty from the refused save, so only the equipment draft has to be
    // marked before closing again.
    window->Load();
    equipment.dirty = true;
  });
  closeAndSave();
  EXPECT_TRUE(Settled(equipment));
  EXPECT_TRUE(Settled(merge));
  EXPECT_TRUE(Stored(AutoType::AutoSellBoot));
  EXPECT_TRUE(Stored(AutoType::AutoMergeIngredient));

  // A new login's snapshot holds them.
  ASSERT_TRUE(Relog());
  // The data may still be null while the reply is on its way, so each poll checks the pointer
  // first. Both values must come from the server, as the player component was created by the new
  // login.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return InClient([&] {
          const ClientAutomationData* data = autoPlay->ClientData();
          return data && data->IsEnabled(AutoType::AutoSellBoot) && data->IsEnabled(AutoType::AutoMergeIngredient);
        });
      },
      600));
}

// A real merge panel runs on a joined client, which gives it a session with bonuses and a loaded
// copy of the settings to draft from.
TEST_F(AutomationWindowLoopback, TheMergeTabDraftsItsThreeSwitchesAndUndoesThemWithoutTheBonus) {
  InClient([&] { AutomationCommands::RequestGetAutomationSetting(*player, c->session->GetApiToken()); });
  // The panel is built only after the settings have arrived, so its first load reads stored data.
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return autoPlay->ClientData() != nullptr; }); }, 600));
  // Only the three head switches are given; the rest of the layout is left out. Init comes before
  // LoadSetting, and both before any switch is moved.
  MergeIngredientAutoPanel* panel = InClient([&] {
    auto* made = platform::GameObject::Create("MergePanel")->AddComponent<MergeIngredientAutoPanel>();
    made->toggleOnOffAutoMerge = platform::GameObject::Create("Master")->AddComponent<platform::Toggle>();
    made->toggleMixIngredient = platform::GameObject::Create("Mix")->AddComponent<platform::Toggle>();
    made->toggleMixRarity = platform::GameObject::Create("MixRarity")->AddComponent<platform::Toggle>();
    made->Init();
    made->LoadSetting();
    return made;
  });
  // The draft is reduced to pairs of kind and value inside the client's context, so the
  // comparisons outside work on plain copies.
  const auto drafted = [&] {
    return InClient([&] {
      std::vector<std::pair<AutoType, float>> out;
      for (const auto& e : panel->BuildDraftElements()) out.emplace_back(e->autoType, e->value);
      return out;
    });
  };
  using Drafted = std::vector<std::pair<AutoType, float>>;
  EXPECT_EQ(drafted(),
            (Drafted{{AutoType::AutoMergeIngredient, 0}, {AutoType::MixIngredient, 0}, {AutoType::MixRarity, 0}}))
      << "a layout without rows drafts exactly the three head switches";

  // Without the merge bonus the player's switch is undone with its notice.
  struct Case {
    platform::Toggle* toggle;
    const char* notice;
  };
  // Each switch has its own notice, so the text also shows which of them was refused.
  for (const Case k :
       {Case{panel->toggleOnOffAutoMerge.get(), "d1035"}, Case{panel->toggleMixIngredient.get(), "d1030"}}) {
    SCOPED_TRACE(k.notice);
    // Setting the switch raises its change just as a player's press would. The panel finds no
    // merge bonus, puts the switch back and shows the notice.
    InClient([&] { k.toggle->SetIsOn(true); });
    EXPECT_FALSE(InClient([&] { return k.toggle->isOn(); }));
    EXPECT_EQ(InClient([&] { return c->notices->notices.back(); }), k.notice);
    // The undo moves the switch as well, but it must not count as an edit, or the window would ask
    // to save a draft in which nothing differs.
    EXPECT_FALSE(InClient([&] { return panel->HasDirtyChanges(); }));
  }
  // With it the switch stays and the draft is dirty.
  InClient([&] {
    // Only the client's list gets the bonus, which is enough here because the panel decides from
    // the client's side and nothing is sent.
    c->session->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMerge, 1, 1));
    panel->toggleMixRarity->SetIsOn(true);
  });
  EXPECT_TRUE(InClient([&] { return panel->HasDirtyChanges(); }));
  // MixRarity is the third element of the draft, after AutoMergeIngredient and MixIngredient, and
  // now carries 1 where it had 0 before.
  EXPECT_EQ(drafted()[2], std::make_pair(AutoType::MixRarity, 1.0f));
  // A stored value shown from the server raises no change.
  InClient([&] {
    // The draft is cleaned first, so a flag found afterwards could only come from the update
    // itself.
    panel->MarkDraftClean();
    panel->OnSettingUpdated(BM::AutoSettingElement(AutoType::MixIngredient, 1, -1, RareType::Common));
  });
  // The switch did move, so the clean flag below is not simply the result of an ignored update.
  EXPECT_TRUE(InClient([&] { return panel->toggleMixIngredient->isOn(); }));
  EXPECT_FALSE(InClient([&] { return panel->HasDirtyChanges(); }));
}

// The window comes from the builder with its real panels, and one run covers three ways of
// storing: a slider that sends by itself, a saved toggle, and a merge draft the server turns down.
TEST_F(AutomationWindowLoopback, TheBuiltWindowsPanelsStoreTheirChoicesAndARefusedSaveStaysUnsaved) {
  // The radius needs auto-move on both sides; the merge bonus only on the client, so the server
  // refuses the merge draft.
  login_test::LogicWorld::In(*world.server, [&] {
    world.hub->GetCharacterData("ann_s1")->playerVipStats.push_back(
        std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMove, 1, 1));
  });
  AutomationV2View* built = InClient([&] {
    // The client gets the same bonus as the server above. Either side alone would not do, as the
    // panel checks its own list and the server checks its record.
    c->session->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMove, 1, 1));
    AutomationV2View* made = AutomationWindowBuilder::Build(nullptr, AutomationWindowLayout{});
    // The panels are set up before the window asks for the stored settings.
    made->InitializePanels();
    c->notices->automationWindow = made;
    // The window asks for the stored settings itself.
    made->InitSetting();
    return made;
  });
  // The window must not be loaded before the reply has filled the client's copy, since its panels
  // show what that copy holds.
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return autoPlay->ClientData() != nullptr; }); }, 600));
  InClient([&] {
    built->viewState = ViewState::Ready;
    built->Load();
  });
  // A new character stands in the beginner land: the two auto-sell tabs' buttons only.
  EXPECT_EQ(InClient([&] {
              std::vector<bool> shown;
              for (const auto& button : built->tabButtons) shown.push_back(button->activeSelf());
              return shown;
            }),
            (std::vector<bool>{true, true, false, false, false}));
  // The window knows its panels only by their draft interface. The cast gets the concrete type
  // back, which the test needs to reach the toggles, and gives null if the builder had put in
  // another type.
  auto* equipmentTab =
      InClient([&] { return dynamic_cast<SettingAutoSellEquipmentPanel*>(built->autoSellEquipmentPanel); });
  ASSERT_NE(equipmentTab, nullptr);

  // The radius slider, sent half a second after the move.
  InClient([&] {
    // The auto tab is hidden in the beginner land, so the test switches the panel's object on by
    // hand. The settings are loaded before the slider moves, so that the load cannot overwrite the
    // 7.
    built->settingAutoPanel->gameObject().SetActive(true);
    built->settingAutoPanel->LoadSetting();
    built->settingAutoPanel->sliderUiDistanceFarm->SetValue(7);
  });
  // No save button is pressed for the radius. The test polls the server's record until the delayed
  // send has arrived; 7 differs from the default of 5, so the value must come from the slider.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return login_test::LogicWorld::In(*world.server, [&] {
          const auto record = world.hub->GetCharacterData("ann_s1");
          return record && record->automationSetting && record->automationSetting->GetValue(AutoType::FarmRadius) == 7;
        });
      },
      600));

  // An auto-sell toggle saved from tab 0: clean once its reply came.
  InClient([&] { equipmentTab->togglePoiton->ToggleOf(RareType::Rare)->toggle->SetIsOn(true); });
  // The dirty state is asserted before saving, as the wait for a clean panel below would otherwise
  // succeed at once without any save.
  ASSERT_TRUE(InClient([&] { return equipmentTab->HasDirtyChanges(); }));
  InClient([&] { built->OnClickSaveSetting(); });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return !equipmentTab->HasDirtyChanges(); }); }, 600));
  // The panel turned clean, so the write was confirmed and the record holds a setting; it is read
  // here without further checks. The lookup needs the whole key: the kind, the potion's item id
  // and the rarity.
  EXPECT_TRUE(login_test::LogicWorld::In(*world.server, [&] {
    const auto record = world.hub->GetCharacterData("ann_s1");
    return record->automationSetting->IsEnabled(AutoType::AutoSellBuffItem, SettingAutoSellEquipmentPanel::PotionItemId,
                                                RareType::Rare);
  }));

  // The merge draft saved on close is refused: its notice, the draft still unsaved.
  auto* mergeTab = InClient([&] { return dynamic_cast<MergeIngredientAutoPanel*>(built->mergeIngredientAutoPanel); });
  ASSERT_NE(mergeTab, nullptr);
  InClient([&] {
    // The server's VIP sync has replaced the client's list by now.
    c->session->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMerge, 1, 1));
    // The panel is loaded again after the bonus was added, and then the switch is set. With the
    // bonus on the client it stays on, so the draft reaches the server and is refused there.
    mergeTab->LoadSetting();
    mergeTab->toggleOnOffAutoMerge->SetIsOn(true);
  });
  // On failure the last notice and the client's value for the bonus are printed, which tells a
  // switch that was undone from one that never raised a change.
  ASSERT_TRUE(InClient([&] { return mergeTab->HasDirtyChanges(); }))
      << InClient([&] { return c->notices->notices.empty() ? std::string() : c->notices->notices.back(); })
      << InClient([&] { return c->session->GetVipStatValue(BM::VipBonusType::AutoMerge); });
  // Earlier steps may have left notices, so the count is taken just before closing. The question
  // and the refusal then make it grow by two.
  const std::size_t before = InClient([&] { return c->notices->notices.size(); });
  InClient([&] { built->OnClickClose(); });
  ASSERT_TRUE(InClient([&] { return static_cast<bool>(c->notices->lastOk); }));
  InClient([&] {
    auto save = std::move(c->notices->lastOk);
    c->notices->lastOk = nullptr;
    save();
  });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return c->notices->notices.size() >= before + 2; }); }, 600));
  EXPECT_EQ(InClient([&] { return c->notices->notices.back(); }), "VipRequire");
  EXPECT_TRUE(InClient([&] { return mergeTab->HasDirtyChanges(); }));
  // The client held the bonus and the server did not, so this shows that the server's own record
  // decides.
  EXPECT_FALSE(Stored(AutoType::AutoMergeIngredient));

  // A new login's snapshot holds what was stored.
  ASSERT_TRUE(Relog());
  // Only the radius and the potion toggle are expected after the login. They are read from the new
  // player's data, which starts without a copy and is filled by the server's reply.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return InClient([&] {
          const ClientAutomationData* data = autoPlay->ClientData();
          return data && data->GetValue(AutoType::FarmRadius) == 7 &&
                 data->IsEnabled(AutoType::AutoSellBuffItem, SettingAutoSellEquipmentPanel::PotionItemId,
                                 RareType::Rare);
        });
      },
      600));
}

// The built window fades with its own group: shut, nothing of it is drawn over the game.
TEST(AutomationWindowBuilt, AClosedWindowIsHidden) {
  // This test needs neither a session nor notices, so it sets up its own engine and enters its
  // scope before building the window.
  platform::Engine engine{{.name = "client", .manualClock = true}};
  platform::EngineScope scope(engine);
  AutomationV2View* window = AutomationWindowBuilder::Build(nullptr, AutomationWindowLayout{});
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->FadeGroup, nullptr);
  // The built window is put into the open state by hand, so that Close acts on an open window
  // without an opening sequence first.
  window->viewState = ViewState::Open;
  window->Close();
  // The exact comparison with 0 is intended: even a faint remainder would leave the window drawn
  // over the game.
  EXPECT_EQ(platform::CanvasGroup::EffectiveAlpha(&window->gameObject()), 0.0f);
}

// The options seen here are 1, 5 and 10. A stored 3 is 2 away from both 1 and 5, so the lower one
// wins; 7 is nearer to 5 and 8 nearer to 10. Values beyond the ends, such as 0 and 12, take the
// end option.
TEST(MergeLevelOptions, AStoredLevelShowsTheNearestOptionTheLowerOnATie) {
  struct Case {
    float stored;
    int32_t shown;
  };
  // Fractions are compared as they are and not rounded first: 3.5 is 2.5 from 1 and 1.5 from 5, so
  // it shows 5, while 2.5 shows 1.
  for (const Case c :
       {Case{3, 1}, Case{4, 5}, Case{7, 5}, Case{8, 10}, Case{12, 10}, Case{0, 1}, Case{2.5f, 1}, Case{3.5f, 5}}) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(MergeIngredientAutoPanel::LevelOfStoredValue(c.stored), c.shown);
  }
}

}  // namespace automation_window_test
