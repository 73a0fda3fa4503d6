// The buttons of the client's windows whose handlers the scene or the window itself binds: each is
// pressed as the pointer would press it, and what the player sees change shows it reached its handler.
// A press whose effect needs a running session or a selected order only shows that it is bound.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "clans/ui/BuildingForgeTabUI.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/BuildingView.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanView.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "items/ui/ItemView.h"
#include "market/MarketPlaceView.h"
#include "market/WalletView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/ui/DailyQuestUI.h"
#include "session/GiftcodeView.h"
#include "session/OTPView.h"
#include "session/PinView.h"
#include "social/mail/MailBoxView.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/HoldButton.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUIScene.h"

namespace client_ui_scene_buttons_test {

namespace BM = KDR::DataModels::BaseModels;

// A card of the registry with that name (the table grows with unavailable cards up to it).
void NameCard(BM::DataHolder& data, int32_t id, const std::string& name) {
  while (data.GetDataCount<BM::Card>() <= id) data.AddData<BM::Card>()->isAvailable = false;
  // The loop has left the count above `id`: an empty table asked for card 12 now holds thirteen,
  // indices 0 to 12. A later call with a smaller id adds nothing and just turns on and names the
  // card already there, as when the forge test names 502 and then 7.
  auto card = data.GetData<BM::Card>(id);
  card->isAvailable = true;
  card->SetName(0, name);
}

using Check = std::function<::testing::AssertionResult(BaseView&)>;
using Arrange = std::function<void(BaseView&)>;

::testing::AssertionResult Closed(BaseView& view) {
  // The signature is that of Check, so the table's rows can name this function directly as their
  // effect.
  if (!view.IsOpen()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window is still open";
}

// An unset reference counts as hidden. The object's own switch is read, not its parents', so the
// answer does not depend on the panel around it being active.
bool Shown(const platform::Ref<platform::GameObject>& object) { return object && object->activeSelf(); }

::testing::AssertionResult PanelOpenOnFace(BaseView& view, bool gift) {
  // The cast is unchecked: this may be called for WalletView rows only.
  auto& wallet = static_cast<WalletView&>(view);
  if (!wallet.panelMarketIsOpen) return ::testing::AssertionFailure() << "the market panel stays closed";
  // Exactly one confirmation may show. With `gift` false the market's must be shown and the
  // friend's hidden, with `gift` true the reverse; both shown or both hidden fails either way.
  if (Shown(wallet.buttonConfirmMarket) == gift || Shown(wallet.buttonConfirmFriend) != gift)
    return ::testing::AssertionFailure() << "the panel shows the wrong confirmation";
  return ::testing::AssertionSuccess();
}

// The code windows empty a code too short to send.
template <typename View>
Arrange TypeShortCode() {
  // The text goes straight to the window's input handler, past the input field. Two characters are
  // short for both windows, whose codes have six places and four.
  return [](BaseView& view) { static_cast<View&>(view).OnChangeInputOTP("12"); };
}

// View must offer otpCode() and a `boxes` member with Empty(), as OTPView and PinView do. An
// emptied code is compared with what the boxes call empty, since the code is padded and so is not
// an empty string.
template <typename View>
Check CodeEmptied() {
  return [](BaseView& view) -> ::testing::AssertionResult {
    const auto& window = static_cast<View&>(view);
    if (window.otpCode() == window.boxes.Empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the code is still " << window.otpCode();
  };
}

// The page is captured by value, because the returned check is kept in the table long after this
// call has ended.
Check OnMailPage(int32_t page) {
  return [page](BaseView& view) -> ::testing::AssertionResult {
    const int32_t shown = static_cast<MailBoxView&>(view).currentPageIndex;
    if (shown == page) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the mail box is on page " << shown;
  };
}

// The button is found by its role in the window's host, not by its object name. Null comes back
// both when no such button is listed and when it has no label, so callers test the result.
platform::Text* PushLabel(BaseView& view) {
  TabButtonUI* push = view.uiElementHost->FindButtonUI(UIElementType::Push);
  return push ? push->text.get() : nullptr;
}

// One press: the window and the button by their object names, what to prepare and what to look for
// afterwards. A row without an effect ends at the binding check, so its arrange step would not run
// either.
struct PressCase {
  const char* window;
  const char* button;
  Arrange arrange;  // may be empty
  Check effect;     // empty: the press needs more state than the scene alone gives
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PressCase. It makes a failing row print as its window and button instead of raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.window << ' ' << c.button; }

// The rows hold std::function objects and are built at start-up, in order of definition within the
// file. The table therefore has to stay above the INSTANTIATE_TEST_SUITE_P that reads it.
const PressCase pressCases[] = {
    {"ClanManagerView", "NextRecruitType",
     [](BaseView& view) {
       auto recruitment = std::make_shared<BM::ClanRecruitment>();
       // A known starting type makes the expected one definite: one press must lead from Auto to
       // Permission.
       recruitment->recruitType = BM::ClanRecruitType::Auto;
       static_cast<ClanManagerView&>(view).createClanPanel->OnLoadDataUI(recruitment);
     },
     [](BaseView& view) {
       const auto type = static_cast<ClanManagerView&>(view).createClanPanel->recruitType();
       if (type == BM::ClanRecruitType::Permission) return ::testing::AssertionSuccess();
       return ::testing::AssertionFailure() << "the founding form's recruit type stays " << KDR::EnumName(type);
     }},
    {"ClanManagerView", "NextPage",
     [](BaseView& view) {
       ClanSearchPanel* search = static_cast<ClanManagerView&>(view).searchClanPanel.get();
       // Three pages leave room to move: from page 1 a single step lands on 2, which neither
       // staying put nor jumping to the last page would give.
       search->maxPageCount = 3;
       search->currentPageIndex = 1;
     },
     [](BaseView& view) {
       const int32_t page = static_cast<ClanManagerView&>(view).searchClanPanel->currentPageIndex;
       if (page == 2) return ::testing::AssertionSuccess();
       return ::testing::AssertionFailure() << "the search stands on page " << page;
     }},
    {"ClanManagerView", "PrevPage",
     [](BaseView& view) {
       ClanSearchPanel* search = static_cast<ClanManagerView&>(view).searchClanPanel.get();
       search->maxPageCount = 3;
       // Starting on the last page, one step back gives 2, so a press that stayed put or went to
       // the first page would fail.
       search->currentPageIndex = 3;
     },
     [](BaseView& view) {
       const int32_t page = static_cast<ClanManagerView&>(view).searchClanPanel->currentPageIndex;
       if (page == 2) return ::testing::AssertionSuccess();
       return ::testing::AssertionFailure() << "the search stands on page " << page;
     }},
    {"PackagePurchaseView", "Purchase", {}, Closed},  // no offer to buy: the window closes
    {"WalletView", "Market", {}, [](BaseView& view) { return PanelOpenOnFace(view, false); }},
    {"WalletView", "Friend",
     [](BaseView& view) { static_cast<WalletView&>(view).SetTargetSendGift("friend", "Friend"); },
     [](BaseView& view) { return PanelOpenOnFace(view, true); }},
    {"WalletView", "Cancel", [](BaseView& view) { static_cast<WalletView&>(view).OnClickMarketButton(); },
     [](BaseView& view) {
       auto& wallet = static_cast<WalletView&>(view);
       // Both the window's flag and the confirmation button are checked, so a panel that is marked
       // closed but still shows its button fails. The panel was opened beforehand through the
       // window's own market handler.
       if (wallet.panelMarketIsOpen || Shown(wallet.buttonConfirmMarket))
         return ::testing::AssertionFailure() << "the market panel stays open";
       return ::testing::AssertionSuccess();
     }},
    {"WalletView", "GoToMarket", {}, Closed},
    {"WalletView", "Push",
     [](BaseView& view) {
       // A marker text makes a rewrite visible whatever words the handler puts there, so the check
       // needs no knowledge of the wording or the language. With no label the marker is skipped
       // and the effect then fails on the null.
       if (platform::Text* label = PushLabel(view)) label->SetText("unchanged");
     },
     [](BaseView& view) {
       const platform::Text* label = PushLabel(view);
       if (label && label->text() != "unchanged") return ::testing::AssertionSuccess();
       return ::testing::AssertionFailure() << "the move button's label was not rewritten";
     }},
    {"HelpView", "FAQ", {}, Closed},
    {"GiftcodeView", "Submit", [](BaseView& view) { static_cast<GiftcodeView&>(view).inputField->SetText("spring"); },
     [](BaseView& view) {
       // The cooldown serves as the sign that a code was sent. It can be compared exactly because
       // no engine tick runs between the press and this check.
       const float cooldown = static_cast<GiftcodeView&>(view).cooldown;
       if (cooldown == GiftcodeView::kCooldownSeconds) return ::testing::AssertionSuccess();
       return ::testing::AssertionFailure() << "no code went out (cooldown " << cooldown << ")";
     }},
    {"OTPView", "Submit", TypeShortCode<OTPView>(), CodeEmptied<OTPView>()},
    {"OTPView", "Close", {}, Closed},  // without a notice to confirm it
    {"PinView", "Submit", TypeShortCode<PinView>(), CodeEmptied<PinView>()},
    {"ItemView", "HidenVisual",
     [](BaseView& view) { static_cast<ItemView&>(view).equipmentCache = std::make_shared<BM::Equipment>(); }, Closed},
    {"ItemView", "UseItem", {}, {}},
    {"ItemView", "Sell", {}, {}},
    {"ItemView", "LockItem", {}, {}},
    {"MailBoxView", "NextPage", [](BaseView& view) { static_cast<MailBoxView&>(view).maxPageCount = 3; },
     OnMailPage(2)},
    {"MailBoxView", "PreviousPage",
     [](BaseView& view) {
       // Going back needs a page to go back to, so this row sets the current page as well, while
       // the NextPage row sets just the page count and starts from the page the window opens on.
       auto& mail = static_cast<MailBoxView&>(view);
       mail.maxPageCount = 3;
       mail.currentPageIndex = 3;
     },
     OnMailPage(2)},
    {"ChangeNameView", "Rename", {}, {}},
    {"ChangePassView", "Change", {}, {}},
    {"TeleportView", "CenterLand", {}, {}},
    {"TeleportView", "Close", {}, Closed},
    {"AutomationShortcutView", "Auto", {}, {}},
    {"WalletView", "ConfirmMarket", {}, {}},
    {"WalletView", "ConfirmFriend", {}, {}},
    {"WalletView", "Lock", {}, {}},
    {"MarketPlaceView", "MyOrders", {}, {}},
    {"MarketPlaceView", "PreviousPage", {}, {}},
    {"MarketPlaceView", "NextPage", {}, {}},
    {"MarketPlaceView", "PreviousOrder", {}, {}},
    {"MarketPlaceView", "NextOrder", {}, {}},
    {"MarketPlaceView", "Buy", {}, {}},
    {"MarketPlaceView", "Cancel", {}, {}},
    {"MarketPlaceView", "Change", {}, {}},
};

// Gives each test a fresh engine, data holder, hub and complete client scene. The windows exist
// after SetUp but are not initialised; a test calls OpenWindow for those it needs, while the tests
// of quest rows and shop cells work on the scene as built.
class ClientUISceneButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = std::make_shared<BM::GameDataConfig>();
    config->canCheckMarket = true;  // the vault's way to the market leads there
    // The hub gets its config before the windows are added, so that it is already there for
    // whatever reads it while they are built or opened.
    hub.gameDataConfig = config;
    scene.AddLoginWindow();
    scene.AddGameWindows();
  }

  // The scene's window of that name, initialised as the UI manager initialises it; a window that
  // stands as a page inside another (the settings' password change) when no window of its own has
  // the name.
  BaseView* OpenWindow(const std::string& name) {
    BaseView* found = nullptr;
    // `true` takes in inactive objects too, so a window that is hidden at the start is still
    // found.
    for (BaseView* view : scene.gate->gameObject().GetComponentsInChildren<BaseView>(true)) {
      // Panels inside other windows may carry the same name.
      if (view->gameObject().name() != name) continue;
      // The first match is kept until one directly under the gate replaces it, so a window of its
      // own wins over a nested page of the same name in whichever order they come. A nested page
      // is returned only when there is no such window.
      if (!found || view->gameObject().parent() == &scene.gate->gameObject()) found = view;
    }
    // Callers have to assert on the result: null means that no view in the scene has the name.
    if (!found) return nullptr;
    found->StartCoroutine(found->InitializeInternal(nullptr));
    // One frame is run so that the initialisation coroutine and the window's first update can
    // proceed before the test looks at anything.
    engine.Tick(0.1f);
    return found;
  }

  // The order of these members matters: each is built after those above it and destroyed before
  // them. The scene stands last, so it is torn down while the hub, its binding and the engine
  // still exist.
  platform::Engine engine{platform::EngineOptions{"ui-scene-buttons", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  BM::InMemoryDataHub hub;
  // Takes the hub's address, so it has to be declared after the hub and goes away before it.
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  ClientUIScene scene;
};

// Adds the row as a test parameter to the common fixture, so table cases and the plain tests below
// share the same scene set-up.
class ClientUISceneButtonPress : public ClientUISceneButtons, public ::testing::WithParamInterface<PressCase> {};

// Each case in a scene of its own, so that no press leaves a panel open for the next one.
TEST_P(ClientUISceneButtonPress, ReachesItsHandler) {
  const PressCase& c = GetParam();
  BaseView* view = OpenWindow(c.window);
  ASSERT_NE(view, nullptr) << "no such window";
  // The search is by name below the window, so a row needs no path to its button.
  platform::GameObject* object = view->gameObject().FindInChildren(c.button);
  ASSERT_NE(object, nullptr) << "no such button";
  auto* button = object->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  // An expectation rather than an assertion: an unbound button is reported and the press still
  // runs, so the failure also shows the missing effect.
  EXPECT_TRUE(button->onClick.HasListeners()) << "nothing is bound to it";
  if (!c.effect) return;
  if (c.arrange) c.arrange(*view);
  // The click event is raised directly, so the row is about the binding and the handler, not about
  // whether the button is active or interactable at that moment.
  button->onClick.Invoke();
  // No tick comes between press and check, so the effect has to be what the handler did at once,
  // not something that appears with the next frame.
  EXPECT_TRUE(c.effect(*view));
}

INSTANTIATE_TEST_SUITE_P(Windows, ClientUISceneButtonPress, ::testing::ValuesIn(pressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                           // GoogleTest wants these suffixes unique and made of letters, digits
                           // and underscores, hence the underscore as joint, as in
                           // WalletView_Market. Two rows with the same window and button would
                           // clash, and a name with a space or a dash would be refused.
                           return std::string(info.param.window) + "_" + info.param.button;
                         });

// The clan window shows what it holds: its name and figures, and only the current tab's panel; a
// tap on a tab's button moves to that tab's panel.
TEST_F(ClientUISceneButtons, TheClanWindowShowsItsFiguresAndTheCurrentTabsPanel) {
  // The cast gives null both for a window that was not found and for one of another type, so the
  // single assertion below covers both.
  auto* clan = dynamic_cast<ClanView*>(OpenWindow("ClanView"));
  ASSERT_NE(clan, nullptr);
  clan->clanName = "Wolves";
  clan->clanLevel = "3";
  clan->memberCount = "2";
  clan->score = "120";
  // The fields are set by hand in place of loaded clan data. The widgets take them over during a
  // frame, so the tick has to come between setting and reading.
  engine.Tick(0.1f);
  platform::GameObject* name = clan->gameObject().FindInChildren("ClanName");
  platform::GameObject* figures = clan->gameObject().FindInChildren("Figures");
  ASSERT_TRUE(name && figures);
  EXPECT_EQ(name->GetComponent<platform::Text>()->text(), "Wolves");
  // A missing part yields "(none)", so the comparison fails with a readable text instead of
  // dereferencing null.
  const auto figure = [&](const char* part) {
    platform::GameObject* go = figures->FindInChildren(part);
    return go ? go->GetComponent<platform::Text>()->text() : std::string("(none)");
  };
  EXPECT_EQ(figure("Level"), "3");
  // The count is searched for rather than compared, so the figure may carry more text around it;
  // the same holds for the score.
  EXPECT_NE(figure("Members").find('2'), std::string::npos) << figure("Members");
  EXPECT_NE(figure("Score").find("120"), std::string::npos) << figure("Score");
  // A tab's panel is judged by its canvas group, not by its active state. Both conditions count: a
  // panel that is transparent but still blocks raycasts would swallow taps, and one that is
  // visible but blocks none could not be used.
  const auto shown = [&](platform::Component* panel) {
    auto* group = panel->GetComponent<platform::CanvasGroup>();
    return group && group->alpha() > 0 && group->blocksRaycasts();
  };
  ASSERT_TRUE(clan->memberPanel && clan->clanQuestPanel && clan->clanRecruitmentPanel);
  EXPECT_TRUE(shown(clan->memberPanel.get()));
  EXPECT_FALSE(shown(clan->clanQuestPanel.get()));
  EXPECT_FALSE(shown(clan->clanRecruitmentPanel.get()));
  platform::GameObject* questsTab = clan->gameObject().FindInChildren("TabQuests");
  ASSERT_NE(questsTab, nullptr);
  questsTab->GetComponent<platform::Button>()->onClick.Invoke();
  // The tab's panels are switched by the frame after the tap, so they are read after a tick.
  engine.Tick(0.1f);
  EXPECT_EQ(clan->CurrentTab(), ClanView::TAB_QUEST);
  EXPECT_FALSE(shown(clan->memberPanel.get()));
  EXPECT_TRUE(shown(clan->clanQuestPanel.get()));
}

// The clan manager shows the current tab's panel, and the picked clan's detail over it with the
// one of apply and cancel that fits the player's applications; its back button leaves the detail.
TEST_F(ClientUISceneButtons, TheClanManagerShowsItsTabsAndThePickedClansDetailWithApplyOrCancel) {
  auto* manager = dynamic_cast<ClanManagerView*>(OpenWindow("ClanManagerView"));
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->createClanPanel && manager->searchClanPanel && manager->requestApplyPanel);
  const auto shown = [&](platform::Component* panel) {
    auto* group = panel->GetComponent<platform::CanvasGroup>();
    return group && group->alpha() > 0 && group->blocksRaycasts();
  };
  // Refuses a button that is missing or hidden, so ASSERT_TRUE(press(...)) also proves that the
  // button was on screen. It runs a frame after the click, so callers can check the panels
  // straight away.
  const auto press = [&](const char* name) {
    platform::GameObject* object = manager->gameObject().FindInChildren(name);
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    // `object` can be used here without a test of its own, because a non-null button implies that
    // the object was found.
    if (!button || !object->activeInHierarchy()) return false;
    button->onClick.Invoke();
    engine.Tick(0.1f);
    return true;
  };
  // Active in the hierarchy means that the parents are active too; a name that is not found counts
  // as not active.
  const auto active = [&](const char* name) {
    platform::GameObject* object = manager->gameObject().FindInChildren(name);
    return object && object->activeInHierarchy();
  };
  engine.Tick(0.1f);
  EXPECT_TRUE(shown(manager->createClanPanel.get())) << "the founding tab first";
  EXPECT_FALSE(shown(manager->searchClanPanel.get()));
  EXPECT_FALSE(active("Detail"));
  ASSERT_TRUE(press("TabSearch"));
  EXPECT_EQ(manager->currentTab, ClanManagerView::TAB_SEARCH);
  EXPECT_TRUE(shown(manager->searchClanPanel.get()));
  EXPECT_FALSE(shown(manager->createClanPanel.get()));
  ASSERT_TRUE(press("TabApplications"));
  EXPECT_EQ(manager->currentTab, ClanManagerView::TAB_REQUEST_APPLY);
  EXPECT_TRUE(shown(manager->requestApplyPanel.get()));

  // A clan picked in a list: its detail over the panels.
  auto wolves = std::make_shared<BM::ClanSearchDataBrief>();
  wolves->clanName = "Wolves";
  manager->OnClickClanDetailPanel(wolves);
  engine.Tick(0.1f);
  ASSERT_TRUE(active("Detail"));
  // The name is looked up below Detail, since other parts of the window may have an object called
  // ClanName. It is compared with the manager's own text, so the test does not depend on how the
  // manager words it.
  EXPECT_EQ(manager->gameObject()
                .FindInChildren("Detail")
                ->FindInChildren("ClanName")
                ->GetComponent<platform::Text>()
                ->text(),
            manager->clanNameText);
  EXPECT_FALSE(shown(manager->requestApplyPanel.get())) << "the detail stands over the panels";
  // Without a character neither button shows; then as the window decides for a player without a
  // clan, who has applied or not.
  EXPECT_FALSE(active("Apply") || active("CancelApply"));
  for (const bool applied : {false, true}) {
    // The two flags are set directly in place of the window's decision, which needs a character.
    // First pass: Apply shown and CancelApply hidden; second pass: the reverse.
    manager->applyButtonShown = !applied;
    manager->cancelButtonShown = applied;
    engine.Tick(0.1f);
    EXPECT_EQ(active("Apply"), !applied) << applied;
    EXPECT_EQ(active("CancelApply"), applied) << applied;
    // Picks whichever of the two is on screen in this pass, so that after both passes each has
    // been seen to be bound.
    platform::GameObject* button = manager->gameObject().FindInChildren(applied ? "CancelApply" : "Apply");
    EXPECT_TRUE(button->GetComponent<platform::Button>()->onClick.HasListeners());
  }
  ASSERT_TRUE(press("CloseDetail"));
  EXPECT_FALSE(manager->detailShown);
  EXPECT_FALSE(active("Detail"));
  // The applications tab was current before the detail opened, and closing the detail brings that
  // panel back without another tap on a tab.
  EXPECT_TRUE(shown(manager->requestApplyPanel.get()));
}

// The building window's general tab shows the buttons its state offers: repair, destroy, the one
// of protect and end protection, an upgrade on each open part that may be upgraded; the tab bar
// shows once the building offers two tabs.
TEST_F(ClientUISceneButtons, TheBuildingWindowShowsTheActionsItsGeneralTabOffers) {
  auto* building = dynamic_cast<BuildingView*>(OpenWindow("BuildingView"));
  ASSERT_NE(building, nullptr);
  BuildingInfoUI* info = building->buildingInfoUI.get();
  ASSERT_TRUE(info && info->generalUI);
  BuildingGeneralTabUI& tab = *info->generalUI.get();
  // Looks up an exact path from the window's root, not a bare name, because names such as Upgrade
  // occur once in each part's row.
  const auto active = [&](const std::string& path) {
    platform::Transform* found = building->transform().Find(path);
    return found && found->gameObject().activeInHierarchy();
  };
  const auto bound = [&](const std::string& path) {
    platform::Transform* found = building->transform().Find(path);
    auto* button = found ? found->gameObject().GetComponent<platform::Button>() : nullptr;
    return button && button->onClick.HasListeners();
  };
  engine.Tick(0.1f);
  EXPECT_FALSE(active("Controls/General")) << "nothing loaded";
  EXPECT_FALSE(active("Controls/TabBar/TabGeneral")) << "one tab: no bar";

  // From here the test writes the tab's state itself, as loaded building data would; the widgets
  // follow at the next tick.
  tab.shown = true;
  tab.repairShown = true;
  tab.destroyShown = false;
  tab.protection = {.protect = true, .endProtection = false, .cost = 5};
  // Starts from default rows, which are closed. Just the first two are filled in below, so Part2
  // is expected to stay hidden.
  tab.rows.assign(BuildingGeneralTabUI::kDefaultRows, {});
  NameCard(data, 901, "Wall");
  // A part's level counts from 1 on the screen, and its upgrade names its price.
  tab.rows[0] = {.open = true, .partId = "wall", .itemId = 901, .level = 2, .upgradeShown = true, .upgradeCost = 250};
  tab.rows[1] = {.open = true, .partId = "gate", .upgradeShown = false};
  // With storage visible the building offers two tabs, which is what brings up the tab bar that
  // was absent above.
  info->tabVisible[BuildingInfoUI::TAB_STORAGE] = true;
  engine.Tick(0.1f);
  ASSERT_TRUE(active("Controls/General"));
  const struct {
    const char* path;
    bool shown;
  } expected[] = {
      {"Controls/General/Repair", true},
      {"Controls/General/Destroy", false},
      {"Controls/General/Protect", true},
      {"Controls/General/EndProtection", false},
      {"Controls/General/Parts/Part0/Upgrade", true},
      {"Controls/General/Parts/Part1/Upgrade", false},
      {"Controls/General/Parts/Part1", true},
      {"Controls/General/Parts/Part2", false},
      {"Controls/TabBar/TabGeneral", true},
      {"Controls/TabBar/TabStorage", true},
      {"Controls/TabBar/TabPetStable", false},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(active(e.path), e.shown) << e.path;
    // A shown entry must be bound, with one exception: Part1 itself is a row and not a button. The
    // suffix test does not exempt "Part1/Upgrade", which passes because it is expected hidden.
    EXPECT_TRUE(bound(e.path) || !e.shown || std::string(e.path).ends_with("Part1")) << e.path << " is bound";
  }
  // The row holds level 2 and the label reads 3, one higher. The name comes from card 901, and the
  // word for level is fetched as the window fetches it, so the test holds in any language.
  EXPECT_EQ(building->transform()
                .Find("Controls/General/Parts/Part0/Name")
                ->gameObject()
                .GetComponent<platform::Text>()
                ->text(),
            "Wall " + UIManager::GetDialog(caption::kLevel) + " 3")
      << "the part's card and level, not its id";
  EXPECT_EQ(building->transform()
                .Find("Controls/General/Parts/Part0/Upgrade")
                ->gameObject()
                .GetComponentInChildren<platform::Text>(true)
                ->text(),
            UIManager::GetDialog(caption::kUpgrade) + " 250");
  // Swaps the two protection flags and turns destroy on, to show that the buttons follow the state
  // in both directions and are not merely set once.
  tab.protection = {.protect = false, .endProtection = true, .cost = 5};
  tab.destroyShown = true;
  engine.Tick(0.1f);
  EXPECT_FALSE(active("Controls/General/Protect"));
  EXPECT_TRUE(active("Controls/General/EndProtection"));
  EXPECT_TRUE(active("Controls/General/Destroy"));
}

// The pet stable tab: a button a slot and the actions the tab's state offers; a tap on an egg's slot
// selects it and Care opens its feeding.
TEST_F(ClientUISceneButtons, TheBuildingWindowsPetStableTabShowsItsSlotsAndTheActionsItsStateOffers) {
  auto* building = dynamic_cast<BuildingView*>(OpenWindow("BuildingView"));
  ASSERT_NE(building, nullptr);
  BuildingInfoUI* info = building->buildingInfoUI.get();
  ASSERT_TRUE(info && info->petStableUI);
  BuildingPetStableTabUI& tab = *info->petStableUI.get();
  // Paths are taken below the stable's own controls, so "Care" means Controls/PetStable/Care.
  const auto active = [&](const std::string& path) {
    platform::Transform* found = building->transform().Find("Controls/PetStable/" + path);
    return found && found->gameObject().activeInHierarchy();
  };
  // Unlike the clan manager's helper this runs no tick, so a field read right after it shows what
  // the handler itself changed, while the widgets need a tick first. A fatal assertion in here
  // ends the lambda, not the test.
  const auto press = [&](const std::string& path) {
    platform::Transform* found = building->transform().Find("Controls/PetStable/" + path);
    auto* button = found ? found->gameObject().GetComponent<platform::Button>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke();
  };
  engine.Tick(0.1f);
  EXPECT_FALSE(active("Slots")) << "the tab is not shown";

  auto egg = std::make_shared<BM::Equipment>();
  egg->id = platform::Str("egg-1");
  egg->equipmentType = BM::EquipmentType::Egg;
  tab.shown = true;
  // Slot0 is empty and Slot1 holds an egg that cannot hatch yet. Both get a button, Slot2 has no
  // entry and stays hidden, and GetPet is not offered.
  tab.slots = {{}, {.item = egg, .canHatch = false, .ownerName = ""}};
  tab.pointedEggs = {egg};
  tab.speedUpButtonShown = true;
  engine.Tick(0.1f);
  const struct {
    const char* path;
    bool shown;
  } before[] = {{"Slots/Slot0", true}, {"Slots/Slot1", true}, {"Slots/Slot2", false}, {"PutEgg", true},
                {"Care", false},       {"Feed", false},       {"SpeedUp", true},      {"GetPet", false}};
  // Care is still hidden at this point because no egg has been selected, though one lies in a
  // slot.
  for (const auto& e : before) EXPECT_EQ(active(e.path), e.shown) << e.path;
  // The egg was given a type but no item id, and its slot is labelled with the dialog word for an
  // egg.
  EXPECT_EQ(building->transform()
                .Find("Controls/PetStable/Slots/Slot1")
                ->gameObject()
                .GetComponentInChildren<platform::Text>(true)
                ->text(),
            UIManager::GetDialog(caption::kEgg));

  press("Slots/Slot1");
  EXPECT_EQ(tab.selectedEgg, egg) << "the slot's tap selects its egg";
  // The selection is already in the tab's state, but Care appears with the next frame.
  engine.Tick(0.1f);
  EXPECT_TRUE(active("Care"));
  press("Care");
  EXPECT_TRUE(tab.feedPanelShown);
  engine.Tick(0.1f);
  // With the feeding open, Care gives way to AddIngredient, and Feed waits until there is
  // something to feed.
  EXPECT_TRUE(active("AddIngredient"));
  EXPECT_FALSE(active("Feed")) << "nothing to feed yet";
  EXPECT_FALSE(active("Care"));
}

// The storage tab: the clan's items and the player's of the chosen bag tab; a tap on a stored item
// shows it with Take and Lock.
TEST_F(ClientUISceneButtons, TheBuildingWindowsStorageTabShowsBothSidesItemsAndTheShownItemsActions) {
  auto* building = dynamic_cast<BuildingView*>(OpenWindow("BuildingView"));
  ASSERT_NE(building, nullptr);
  BuildingInfoUI* info = building->buildingInfoUI.get();
  ASSERT_TRUE(info && info->storageUI);
  BuildingStorageTabUI& tab = *info->storageUI.get();
  const auto find = [&](const std::string& path) { return building->transform().Find("Controls/Storage/" + path); };
  const auto active = [&](const std::string& path) {
    return find(path) && find(path)->gameObject().activeInHierarchy();
  };
  engine.Tick(0.1f);
  EXPECT_FALSE(active("Stored")) << "the tab is not shown";

  // Makes an item whose id follows from its item id, such as "item-11", so that no two in this
  // test are mistaken for each other.
  const auto item = [](int32_t itemId) {
    auto made = std::make_shared<BM::Equipment>();
    made->id = platform::Str("item-" + std::to_string(itemId));
    made->itemId = itemId;
    return made;
  };
  // Card 12 alone gets a name, and item 12 is the second stored one, so Item1 must read "Sword".
  // The other items have no named card, yet their slots are still expected to show.
  NameCard(data, 12, "Sword");
  tab.shown = true;
  // Two stored items, one stored ingredient and one item of the player's: the two bag tabs differ
  // in their counts, so a list taken from the wrong side shows up below.
  tab.storageInventory.items = {item(11), item(12)};
  tab.storageIngredient.items = {item(21)};
  tab.playerInventory = {item(31)};
  engine.Tick(0.1f);
  const struct {
    const char* path;
    bool shown;
  } expected[] = {{"Stored/Item0", true}, {"Stored/Item1", true}, {"Stored/Item2", false}, {"Mine/Item0", true},
                  {"Mine/Item1", false},  {"Take", false},        {"Lock", false},         {"Items", true}};
  // Take and Lock stay hidden because no stored item has been tapped.
  for (const auto& e : expected) EXPECT_EQ(active(e.path), e.shown) << e.path;
  EXPECT_EQ(find("Stored/Item1")->gameObject().GetComponentInChildren<platform::Text>(true)->text(), "Sword");

  // The current bag tab decides both lists at once. On the ingredients' side one is stored and the
  // player has none, so Stored/Item1 and Mine/Item0 must both disappear.
  tab.tabIndex = BuildingStorageTabUI::kIngredientTab;
  engine.Tick(0.1f);
  EXPECT_TRUE(active("Stored/Item0"));
  EXPECT_FALSE(active("Stored/Item1")) << "the ingredients' side shows one";
  EXPECT_FALSE(active("Mine/Item0")) << "the player has no ingredient";
  for (const char* path : {"Items", "Ingredients", "Stored/Item0", "Mine/Item0", "Take", "Lock"}) {
    // The binding is checked whether or not the button shows: Take, Lock and Mine/Item0 are hidden
    // at this point and still need their listeners.
    auto* button = find(path) ? find(path)->gameObject().GetComponent<platform::Button>() : nullptr;
    EXPECT_TRUE(button && button->onClick.HasListeners()) << path << " is bound";
  }
}

// The forge tab: its outputs to pick, then the craft page with the bag's ingredients, the chance,
// the cost and the craft; Back returns to the picker.
TEST_F(ClientUISceneButtons, TheBuildingWindowsForgeTabShowsItsPickerThenItsCraftPage) {
  auto* building = dynamic_cast<BuildingView*>(OpenWindow("BuildingView"));
  ASSERT_NE(building, nullptr);
  BuildingInfoUI* info = building->buildingInfoUI.get();
  ASSERT_TRUE(info && info->forgeUI);
  BuildingForgeTabUI& tab = *info->forgeUI.get();
  const auto find = [&](const std::string& path) { return building->transform().Find("Controls/Forge/" + path); };
  const auto active = [&](const std::string& path) {
    return find(path) && find(path)->gameObject().activeInHierarchy();
  };
  // Of the two outputs below just 502 gets a name. It stands second in the list, so Output1 must
  // read "Axe".
  NameCard(data, 502, "Axe");
  NameCard(data, 7, "Herb");
  tab.shown = true;
  tab.outputEntries = {501, 502};
  engine.Tick(0.1f);
  // The picker shows without the test having set pickerShown, so it is the state a tab starts in.
  // Two entries fill Output0 and Output1 and leave Output2 hidden.
  EXPECT_TRUE(active("Outputs/Output1"));
  EXPECT_FALSE(active("Outputs/Output2"));
  EXPECT_FALSE(active("Craft"));
  ASSERT_NE(find("Outputs/Output1"), nullptr);
  EXPECT_EQ(find("Outputs/Output1")->gameObject().GetComponentInChildren<platform::Text>(true)->text(), "Axe");

  auto herb = std::make_shared<BM::Equipment>();
  herb->id = platform::Str("herb");
  herb->itemId = 7;
  // Both flags are flipped by hand, as if an output had been picked; the picker and the craft page
  // are separate flags and have to be changed together.
  tab.pickerShown = false;
  tab.craftPageShown = true;
  tab.playerIngredient = {herb};
  // The same herb lies in the player's bag and in a craft slot, and this is what adds the word for
  // "placed" in brackets to its label in the bag.
  tab.ingredientSlots = {herb};
  tab.successChanceText = "40%";
  tab.craftButtonEnabled = true;
  engine.Tick(0.1f);
  EXPECT_FALSE(active("Outputs"));
  EXPECT_TRUE(active("Ingredients/Item0"));
  EXPECT_EQ(find("Ingredients/Item0")->gameObject().GetComponentInChildren<platform::Text>(true)->text(),
            "Herb (" + UIManager::GetDialog(caption::kPlaced) + ")");
  EXPECT_EQ(find("Chance")->gameObject().GetComponent<platform::Text>()->text(), "40%");
  EXPECT_TRUE(active("Craft"));
  find("Back")->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  // Read without a tick, since Back changes the two flags within its handler.
  EXPECT_TRUE(tab.pickerShown);
  EXPECT_FALSE(tab.craftPageShown);
}

// Looks at what the market window has after initialisation: references to the texts of both order
// panels, and input fields that are already listened to. No order is selected, so the texts'
// contents are not examined.
TEST_F(ClientUISceneButtons, TheMarketFindsTheOrderPanelsPartsAndItsPageField) {
  auto* market = static_cast<MarketPlaceView*>(OpenWindow("MarketPlaceView"));
  ASSERT_NE(market, nullptr);
  for (const auto* text :
       {market->sellBy.get(), market->buyPrice.get(), market->orderId.get(), market->orderLastUpdate.get(),
        market->myBuyPrice.get(), market->myOrderId.get(), market->myOrderLastUpdate.get()})
    EXPECT_NE(text, nullptr);
  ASSERT_NE(market->newPrice.get(), nullptr);
  // The price field is bound to its value-changed event and so answers while the player types. The
  // page field is bound to end-edit and answers once the entry is finished, so a half-typed page
  // number leads nowhere.
  EXPECT_TRUE(market->newPrice->onValueChanged.HasListeners());
  ASSERT_NE(market->currentPageText.get(), nullptr);
  EXPECT_TRUE(market->currentPageText->onEndEdit.HasListeners());
  // Both order panels start closed.
  EXPECT_FALSE(market->itemInfoUiOther->activeSelf());
  // The panel's own switch is read, so the result does not depend on whether the objects above it
  // are active.
  EXPECT_FALSE(market->itemViewMyOrder->activeSelf());
}

TEST_F(ClientUISceneButtons, TheItemsUpgradeButtonUpgradesOnATapAndAllTheWayOnALongPress) {
  BaseView* view = OpenWindow("ItemView");
  ASSERT_NE(view, nullptr);
  platform::GameObject* upgrade = view->gameObject().FindInChildren("Upgrade");
  ASSERT_NE(upgrade, nullptr);
  auto* hold = upgrade->GetComponent<HoldButton>();
  ASSERT_NE(hold, nullptr);
  // The two gestures are not timed here; the test shows which events carry handlers. That is
  // enough to tell a tap's upgrade from the long press's.
  EXPECT_TRUE(hold->onClick.HasListeners());
  EXPECT_TRUE(hold->onLongPress.HasListeners());
  // The hold tells a tap from a long press; the button's own click would run on both.
  EXPECT_FALSE(upgrade->GetComponent<platform::Button>()->onClick.HasListeners());
}

// What is typed into a code window shows in its boxes, padded for the digits still to come.
TEST_F(ClientUISceneButtons, TheCodeWindowsTakeWhatIsTyped) {
  auto* otp = static_cast<OTPView*>(OpenWindow("OTPView"));
  // Both code windows are open in one scene, so the test also shows that neither takes what is
  // typed into the other.
  auto* pin = static_cast<PinView*>(OpenWindow("PinView"));
  ASSERT_NE(otp, nullptr);
  ASSERT_NE(pin, nullptr);
  otp->inputOTPCode->SetText("123");
  pin->inputCode->SetText("12");
  // The one-time code has six places and the PIN four: "123" is padded to "123---" and "12" to
  // "12--". No tick is needed, because setting the text raises the field's change at once.
  EXPECT_EQ(otp->otpCode(), "123---");
  EXPECT_EQ(pin->otpCode(), "12--");
  ASSERT_FALSE(otp->boxes.otpNumbers.empty());
  // The first box holds the first character typed, so the boxes fill from the front.
  EXPECT_EQ(otp->boxes.otpNumbers[0]->text(), "1");
}

// Without a character to pay for it, a typed name leaves the rename button greyed out.
TEST_F(ClientUISceneButtons, TheRenameButtonFollowsTheNameTyped) {
  auto* rename = static_cast<ChangeNameView*>(OpenWindow("ChangeNameView"));
  ASSERT_NE(rename, nullptr);
  ASSERT_NE(rename->changeNameInputField.get(), nullptr);
  ASSERT_NE(rename->buttonChangeName.get(), nullptr);
  platform::Button* button = rename->buttonChangeName->uiButton.get();
  // The button has to start enabled, or finding it disabled after the typing would prove nothing.
  ASSERT_TRUE(button->interactable());
  rename->changeNameInputField->SetText("Newname");
  EXPECT_FALSE(button->interactable());
}

// Every quest row of the scene hands its quest to its owner's claim and reroll.
TEST_F(ClientUISceneButtons, EachQuestRowsClaimAndRerollReachTheirOwner) {
  // Collected over the whole scene, inactive rows included and without opening any window, so the
  // rows' buttons must be bound as soon as the scene is built.
  const std::vector<DailyQuestUI*> rows = scene.gate->gameObject().GetComponentsInChildren<DailyQuestUI>(true);
  // Without this an empty list would skip the loop and the test would pass having checked nothing.
  ASSERT_FALSE(rows.empty());
  for (DailyQuestUI* row : rows) {
    SCOPED_TRACE(row->gameObject().name());
    row->questId = 7;
    // Minus one stands for "not called", so a button that never reaches its callback fails against
    // the expected 7. Two variables keep a claim from passing for a reroll.
    int32_t claimed = -1, rerolled = -1;
    row->OnClaim = [&claimed](int32_t id) { claimed = id; };
    row->OnReroll = [&rerolled](int32_t id) { rerolled = id; };
    for (const char* name : {"Claim", "Reroll"}) {
      platform::GameObject* button = row->gameObject().FindInChildren(name);
      ASSERT_NE(button, nullptr) << name;
      button->GetComponent<platform::Button>()->onClick.Invoke();
    }
    EXPECT_EQ(claimed, 7);
    EXPECT_EQ(rerolled, 7);
    // The callbacks refer to locals of this pass while the row lives on, so they are cleared
    // before those locals go out of scope.
    row->OnClaim = nullptr;
    row->OnReroll = nullptr;
  }
}

// A shop cell's buy button raises the buy of its kind with the cell's item, and so does a copy's
// (the shops copy their cells from a template).
TEST_F(ClientUISceneButtons, EachShopCellsBuyButtonRaisesItsBuy) {
  const std::vector<BoxUI*> cells = scene.gate->gameObject().GetComponentsInChildren<BoxUI>(true);
  ASSERT_FALSE(cells.empty());
  // Records whether a cell paying with the QM coin came up, so that the second kind of buy cannot
  // drop out of the test unnoticed.
  bool sawQMCoinCell = false;
  // Presses a cell's buy button once and returns how often each of the two events came, normal
  // first. A plain cell should give {1, 0}; a cell that raised both would give {1, 1} and fail.
  const auto pressBuy = [](BoxUI& cell) {
    int normal = 0, qm = 0;
    // Counts the buy only when the event names this very cell. A copy that still announced the
    // cell it was copied from would count 0.
    cell.OnClickBuyBoxNormal.AddListener([&normal, &cell](BoxUI* box, int32_t) { normal += box == &cell; });
    cell.OnClickBuyBoxQM.AddListener([&qm](int32_t) { ++qm; });
    cell.buttonBuy->onClick.Invoke();
    // The listeners hold references to the counters of this call and have to go before it returns.
    // The call clears whatever else was listening on these events too, so the cells serve no other
    // purpose after this.
    cell.OnClickBuyBoxNormal.RemoveAllListeners();
    cell.OnClickBuyBoxQM.RemoveAllListeners();
    return std::pair{normal, qm};
  };
  for (BoxUI* cell : cells) {
    SCOPED_TRACE(cell->gameObject().name());
    ASSERT_NE(cell->buttonBuy.get(), nullptr);
    sawQMCoinCell |= cell->buysWithQMCoin;
    const auto expected = cell->buysWithQMCoin ? std::pair{0, 1} : std::pair{1, 0};
    EXPECT_EQ(pressBuy(*cell), expected);
    // The list of cells was gathered before the loop, so copies added under the same parent are
    // not visited in their turn.
    auto* copy = platform::Instantiate(cell, cell->gameObject().parent());
    ASSERT_NE(copy, nullptr);
    // The copy's reference must lead to its own button. If it still pointed at the original's, the
    // press below would act on the original cell and say nothing about the copy.
    ASSERT_NE(copy->buttonBuy.get(), cell->buttonBuy.get());
    EXPECT_EQ(pressBuy(*copy), expected) << "the copy";
  }
  EXPECT_TRUE(sawQMCoinCell);
}

}  // namespace client_ui_scene_buttons_test
