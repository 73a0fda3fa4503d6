// The main HUD inside a booted UI: the layout wins over the game's wishes, layout groups close up
// once, the frame cadence, the land rules, the anchors, the counters, the skill row and the status
// rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IBuildingEquipmentCache.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Dialog.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"
#include "events/ClientWindows.h"
#include "hud/framework/HUDElement.h"
#include "hud/framework/HUDPanel.h"
#include "hud/framework/HUDSystem.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDMenu.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Sprite.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"
#include "ui/manager/BootSequence.h"
#include "ui/ports/IBlessingTower.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IItemUI.h"
#include "ui/ports/ISeasonWindows.h"
#include "ui/ports/ISocialWindow.h"
#include "ui/ports/IWorldMapWindow.h"
#include "ui/testing/NullBlessingTower.h"
#include "ui/testing/NullChatWindow.h"
#include "ui/testing/NullCraftWindow.h"
#include "ui/testing/NullItemUI.h"
#include "ui/testing/NullSeasonProgressWindow.h"
#include "ui/testing/NullSocialWindow.h"
#include "ui/testing/NullWorldMapWindow.h"
#include "ui/testing/UIFakes.h"
#include "ui/widgets/CurrencyUI.h"

namespace hud_view_test {

namespace BM = KDR::DataModels::BaseModels;
using Id = HUDElementId;
using S = HUDElementState;
using BM::LandType;
using BM::VipBonusType;

// An element that leaves its widget to the HUD view: the tests watch the widgets.
class StateOnly : public HUDElement {
 protected:
  // Left empty so that a state change does not switch the element's own object. The widget handed
  // to the view is then the one thing that can appear or vanish, and the tests can tell state and
  // widget apart.
  void ApplyVisibility() override {}
};

class CountingGroup : public platform::HorizontalLayoutGroup {
 public:
  int rebuilds = 0;
  void SetLayoutHorizontal() override {
    // Counts layout passes by their horizontal step, then lets the base class do the real layout.
    ++rebuilds;
    HorizontalLayoutGroup::SetLayoutHorizontal();
  }
};

class Slot : public platform::Component, public NullItemUI {
 public:
  std::shared_ptr<BM::Equipment> shown;
  int cleared = 0;
  // Filled by whoever owns the slot; the tests leave it to the HUD and trigger it through Tap.
  std::function<void(const std::shared_ptr<BM::Equipment>&)> onClick;
  void SetOnClick(std::function<void(const std::shared_ptr<BM::Equipment>&)> click) override {
    onClick = std::move(click);
  }
  // A tap on the slot, with the item it shows.
  void Tap() {
    // A tap before a handler is set does nothing. An empty slot passes a null item on to the
    // handler.
    if (onClick) onClick(shown);
  }
  void SetFocus(platform::Image*) override {}
  void LoadData(const std::shared_ptr<BM::Equipment>& item) override { shown = item; }
  // Drops the item but leaves the game object active, so a test that finds the slot's object
  // hidden knows the HUD did it.
  void ClearAndDeActive() override {
    shown = nullptr;
    ++cleared;
  }
};

class Player : public uitesting::FakeLocalPlayer {
 public:
  using FakeLocalPlayer::FakeLocalPlayer;
  std::map<VipBonusType, float> vip;
  bool beginner = false;
  std::string nextSkill;
  std::shared_ptr<BM::Equipment> artifact;
  // Switching sets, using the skill and reviving are recorded here and not in the shared log, so a
  // test can compare the whole list of requests. Using an item still goes to the log of the fakes,
  // which is why the potion test counts log lines.
  std::vector<std::string> requests;
  int32_t diamonds = 0, gold = 0;
  std::map<ItemContainer, std::vector<std::shared_ptr<BM::Equipment>>> containers;

  float GetTotalVipStatValue(VipBonusType bonus) const override {
    // A bonus that is not in the map is worth 0, so erasing an entry is how a test takes the bonus
    // away.
    auto it = vip.find(bonus);
    return it == vip.end() ? 0 : it->second;
  }
  bool IsInBeginnerLand() const override { return beginner; }
  std::string nextTimeUseSkill() const override { return nextSkill; }
  std::shared_ptr<BM::Equipment> GetWornEquipment(BM::EquipmentType type) const override {
    return type == BM::EquipmentType::Artifact ? artifact : nullptr;
  }
  int32_t GetCurrency(BM::CurrencyID id) const override {
    // Only diamonds and gold are backed by a field; the other currencies read 0.
    return id == BM::CurrencyID::Diamond ? diamonds : id == BM::CurrencyID::Gold ? gold : 0;
  }
  std::vector<std::shared_ptr<BM::Equipment>> GetContainerItems(ItemContainer c) const override {
    auto it = containers.find(c);
    return it == containers.end() ? std::vector<std::shared_ptr<BM::Equipment>>{} : it->second;
  }
  void RequestSwitchEquipmentSet(const std::string& setId, int32_t token) override {
    // The token is written into the text, so an expected "switch S0 77" checks the set and the
    // token of the session together.
    requests.push_back("switch " + setId + " " + std::to_string(token));
  }
  // The defaults permit the artifact skill. A test switches one of them off to reach the matching
  // refusal.
  bool canAttack = true, onPvp = true;
  float protection = 0;
  bool CanAttackPlayer() const override { return canAttack; }
  bool IsStandingOnPVP() const override { return onPvp; }
  float protectionTime() const override { return protection; }
  void RequestUseSkill(int32_t token) override { requests.push_back("skill " + std::to_string(token)); }
  void RequestRevive(bool far, int32_t token) override {
    requests.push_back(std::string(far ? "revive far " : "revive ") + std::to_string(token));
  }
};

class Session : public uitesting::FakeSession {
 public:
  using FakeSession::FakeSession;
  std::vector<std::shared_ptr<BM::EquipmentSetData>> sets;
  std::string activeSet;
  // The list is copied but its sets are shared, so a change a test makes to a set or to the list
  // is seen on the next call.
  std::vector<std::shared_ptr<BM::EquipmentSetData>> equipmentSetDatas() const override { return sets; }
  std::string activeEquipmentSetId() const override { return activeSet; }
};

class HUDViewTest : public platform::testing::DataFolderTest {
 protected:
  // Builds the scene without starting anything. A test adds the widgets that the HUD picks up at
  // start between this constructor and Boot(), for instance by registering them in the view's
  // host.
  HUDViewTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    env().SetVariable("LANGUAGE", "en");
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    data.languageIDs = {12};
    // Entry i reads "name i", so the number in a shown text tells which entry was picked. The
    // highest number expected below is 1404, which 1500 entries cover.
    for (int i = 0; i < 1500; ++i) {
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "name " + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    session.player = &player;
    fakes.Bind<ISession>(&session);
    // At() counts from this fixed moment, so cooldowns and end times do not depend on the
    // machine's clock.
    fakes.battle.now = platform::DateTime(2024, 3, 5, 12, 0, 0);
    main = platform::UIBuilder::CreateCanvas("Main");
    gate = platform::UIBuilder::CreateCanvas("Gate");
    login = platform::UIBuilder::CreateCanvas("Login");
    auto* rect = platform::UIBuilder::CreateRect("HUDView", &gate->gameObject(), platform::RectPlacement::Stretch());
    platform::GameObject& go = rect->gameObject();
    view = go.AddComponent<HUDView>();
    view->uiElementHost = go.AddComponent<UIElementHost>();
    view->FadeGroup = go.AddComponent<platform::CanvasGroup>();

    auto* panelObject = platform::GameObject::Create("Panel", &go);
    auto* panel = panelObject->AddComponent<HUDPanel>();
    panel->panelPosition = HUDPanelPosition::MiddleCenter;
    // These elements are objects of their own, apart from the widgets, and joined to them only by
    // id when a test or the view calls SetHUDElementActive. A test that needs the state of another
    // id must add it here.
    for (Id id : {Id::EquipmentGroup, Id::InventoryGroup, Id::SkillGroup, Id::FunctionGroup, Id::Currency_Diamond,
                  Id::Quest, Id::Announcement, Id::ExpandCamera, Id::HiddenName, Id::EquipmentSet1Skill,
                  Id::EquipmentSet2Skill, Id::EquipmentSet3Skill, Id::Merchandise}) {
      auto* element =
          platform::GameObject::Create(std::string(KDR::EnumName(id)), panelObject)->AddComponent<StateOnly>();
      element->elementId = id;
      elements[id] = element;
      panel->elements.emplace_back(element);
    }
    // The panel reaches the HUD system by way of the view; no test in this fixture registers it by
    // hand.
    view->hudPanels.emplace_back(panel);
  }
  void TearDown() override { engine_.Shutdown(); }

  void Frame(float dt = 1.0f / 60.0f) { engine_.Tick(dt); }
  void Run(float seconds) {
    // There is no allowance for float rounding, so the loop may run one frame more than expected.
    // Callers leave a margin, such as 1.3 s for a delay of 1.2 s.
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  // Call it once per test and stop if it returns false: system and manager are null before it, and
  // a HUD that has not finished starting would fail later checks for unrelated reasons.
  bool Boot() {
    platform::GameObject* go = platform::GameObject::Create("UIManager");
    // The object stays inactive while it is put together, so its components do not start before
    // the canvases, the registry and the HUD system are assigned. SetActive(true) below then
    // starts them with everything in place.
    go->SetActive(false);
    auto* hudObject = platform::GameObject::Create("HUDSystem", go);
    system = hudObject->AddComponent<HUDSystem>();
    system->registry = hudObject->AddComponent<HUDElementRegistry>();
    manager = go->AddComponent<UIManager>();
    manager->mainCanvas = main;
    manager->gateCanvas = gate;
    manager->loginCanvas = login;
    manager->hudSystem = system;
    // The boot sequence reads a clock that stands still, so its progress follows the frames and
    // not the speed of the machine.
    manager->Startup().SetClock([] { return 0.0; });
    go->SetActive(true);
    // The limit of 300 frames turns a boot that never completes into a false result and not an
    // endless loop.
    for (int i = 0; i < 300 && !manager->InitializedComplete(); ++i) Frame();
    Frame();
    Frame();
    return manager->InitializedComplete();
  }
  // A widget with a button (and its label and fill) in the view.
  TabButtonUI* MakeButton(const std::string& name, platform::GameObject* parent = nullptr) {
    auto* rect = platform::UIBuilder::CreateRect(name, parent ? parent : &view->gameObject());
    auto* button = rect->gameObject().AddComponent<TabButtonUI>();
    button->uiButton = rect->gameObject().AddComponent<platform::Button>();
    button->uiImage = platform::UIBuilder::CreateImage("Fill", &rect->gameObject());
    button->text = platform::UIBuilder::CreateText("Label", &rect->gameObject(), "");
    // The blocker works on the same Button that the tab button uses, so both act on one
    // interactable flag.
    button->blockInteractable = rect->gameObject().AddComponent<BlockInteractable>();
    button->blockInteractable->selectable = button->uiButton.get();
    return button;
  }
  platform::GameObject* MakeObject(const std::string& name, platform::GameObject* parent = nullptr) {
    return &platform::UIBuilder::CreateRect(name, parent ? parent : &view->gameObject())->gameObject();
  }
  std::string At(double seconds) const {
    // Negative seconds give a moment in the past. With the clock at 12:00:00, At(30) is 12:00:30
    // and At(-30) is 11:59:30, written in the text form that the game data uses for times.
    return KDR::DataModel::Utils::DataUtils::TimeToString(fakes.battle.now.AddSeconds(seconds));
  }
  // Compares whole lines, so an expected line must carry its arguments as well, such as the token
  // in "player.RequestUseItem b 77 ''".
  std::size_t Count(const std::string& line) const { return std::count(fakes.log.begin(), fakes.log.end(), line); }
  void AllowInLayout(std::initializer_list<Id> ids) {
    // Goes through the player's edit, the input that can overrule a hiding layout entry; a runtime
    // wish could not. It needs a booted system.
    for (Id id : ids) system->SetElementUserState(id, S::On);
  }

  // The fakes must stay above the player and the session: both take a reference to fakes.log in
  // their initialisers, and members are built in the order of declaration.
  uitesting::UIFakes fakes;
  Player player{fakes.log};
  Session session{fakes.log};
  platform::Canvas *main = nullptr, *gate = nullptr, *login = nullptr;
  HUDView* view = nullptr;
  HUDSystem* system = nullptr;
  UIManager* manager = nullptr;
  std::map<Id, StateOnly*> elements;
};

// ---- visibility

TEST_F(HUDViewTest, LayoutThatForbidsAnElementKeepsItHidden) {
  platform::GameObject* quest = MakeObject("QuestButton");
  platform::GameObject* diamonds = MakeObject("Diamonds");
  view->readouts.diamondElement.Parent = diamonds;
  ASSERT_TRUE(Boot());
  // The Normal layout has the quest button off: the game's wish does not show it.
  view->SetHUDElementActive(Id::Quest, quest, true);
  EXPECT_FALSE(quest->activeSelf());
  EXPECT_EQ(elements[Id::Quest]->CurrentState(), S::Off);
  // Once the player allows it, the wish shows it.
  system->SetElementUserState(Id::Quest, S::On);
  // The earlier wish was made while the layout refused it, so the test makes it again now that the
  // entry is On.
  view->SetHUDElementActive(Id::Quest, quest, true);
  EXPECT_TRUE(quest->activeSelf());
  EXPECT_EQ(elements[Id::Quest]->CurrentState(), S::On);
  view->SetHUDElementActive(Id::Quest, quest, false);
  EXPECT_FALSE(quest->activeSelf());
  EXPECT_EQ(elements[Id::Quest]->CurrentState(), S::Off);

  // The refresh shows the diamond counter only with diamonds and outside a match.
  player.diamonds = 3;
  // Called directly, so the check does not wait for the refresh frame. Three diamonds outside a
  // match show the counter, three inside a match hide it, and zero hides it even outside.
  view->readouts.DisplayCurrency(player.diamonds, view->readouts.diamondElement, Id::Currency_Diamond);
  EXPECT_TRUE(diamonds->activeSelf());
  view->isInMatch = true;
  view->readouts.DisplayCurrency(player.diamonds, view->readouts.diamondElement, Id::Currency_Diamond);
  EXPECT_FALSE(diamonds->activeSelf());
  view->isInMatch = false;
  view->readouts.DisplayCurrency(0, view->readouts.diamondElement, Id::Currency_Diamond);
  EXPECT_FALSE(diamonds->activeSelf());
}

TEST_F(HUDViewTest, WidgetInsideALayoutGroupSwitchesTheGroupsChildAndRebuildsOnce) {
  ASSERT_TRUE(Boot());
  auto* groupRect = platform::UIBuilder::CreateRect("Row", &view->gameObject());
  auto* group = groupRect->gameObject().AddComponent<CountingGroup>();
  // The tree is Row, Slot, Inner, Widget, with the layout group on Row. The group places its
  // direct children, so switching off Widget or Inner would leave the gap of Slot open; the target
  // has to be Slot.
  platform::GameObject* slot = MakeObject("Slot", &groupRect->gameObject());
  platform::GameObject* inner = MakeObject("Inner", slot);
  platform::GameObject* widget = MakeObject("Widget", inner);
  platform::GameObject* sibling = MakeObject("Sibling", &groupRect->gameObject());
  EXPECT_EQ(HUDView::ResolveLayoutVisibilityTarget(widget), slot);
  // A direct child of the group is its own target.
  EXPECT_EQ(HUDView::ResolveLayoutVisibilityTarget(sibling), sibling);
  EXPECT_EQ(HUDView::ResolveLayoutVisibilityTarget(&view->gameObject()), &view->gameObject());  // no group above

  // Building the row may already have caused layout passes, so the count starts over here.
  group->rebuilds = 0;
  // In the default layouts Merchandise has no entry, so the wish alone decides and the layout
  // cannot interfere with the count.
  view->SetHUDElementActive(Id::Merchandise, widget, false);
  EXPECT_FALSE(slot->activeSelf());
  // The widget keeps its own active flag; it vanishes only because Slot above it is off.
  EXPECT_TRUE(widget->activeSelf());
  // No frame has run since the call, so the rebuild happens inside it and is not put off.
  EXPECT_EQ(group->rebuilds, 1);
  view->SetHUDElementActive(Id::Merchandise, widget, false);  // already hidden: nothing
  EXPECT_EQ(group->rebuilds, 1);
  view->SetHUDElementActive(Id::Merchandise, widget, true);
  EXPECT_TRUE(slot->activeSelf());
  EXPECT_EQ(group->rebuilds, 2);
}

TEST_F(HUDViewTest, WithoutAHUDSystemWidgetsAreSwitchedDirectly) {
  platform::GameObject* widget = MakeObject("Widget");
  view->SetHUDElementActive(Id::Quest, widget, false);
  EXPECT_FALSE(widget->activeSelf());
  // The default layout would keep Quest hidden. That it shows proves that without a system no
  // layout is asked.
  view->SetHUDElementActive(Id::Quest, widget, true);
  EXPECT_TRUE(widget->activeSelf());
  view->SetHUDElementActive(Id::Quest, nullptr, true);  // a missing widget is skipped
}

// ---- cadence

TEST_F(HUDViewTest, ReadoutsOnEveryTenthFrameSchedulesOnEveryThirtiethBothOnPhaseEight) {
  auto* ping = platform::UIBuilder::CreateText("Ping", &view->gameObject(), "");
  // Registered before the boot, so the view finds its ping text in the host.
  view->Host()->AddText(ping, UIElementType::Ping);
  ASSERT_TRUE(Boot());
  std::vector<int> readoutFrames, scheduleFrames;
  view->onReadoutRefresh.Subscribe([&] { readoutFrames.push_back(platform::Time::frameCount()); });
  view->onScheduleRefresh.Subscribe([&] { scheduleFrames.push_back(platform::Time::frameCount()); });
  // The number of frames the boot took is not fixed, so the expectations are computed from the
  // current count and not written as constants.
  const int start = platform::Time::frameCount();
  for (int i = 0; i < 90; ++i) Frame();
  std::vector<int> expectedReadouts, expectedSchedules;
  // If start were 100, the readouts would fall on 108, 118 and so on to 188, and the schedules on
  // 128, 158 and 188. Schedule frames are readout frames too, since a remainder of 8 by 30 gives 8
  // by 10 as well.
  for (int f = start + 1; f <= start + 90; ++f) {
    if (f % 10 == 8) expectedReadouts.push_back(f);
    if (f % 30 == 8) expectedSchedules.push_back(f);
  }
  EXPECT_EQ(readoutFrames, expectedReadouts);
  EXPECT_EQ(scheduleFrames, expectedSchedules);
  // Guards the computed lists: 90 consecutive frames hold nine and three matches wherever they
  // start, so two empty lists cannot pass as equal.
  EXPECT_EQ(expectedReadouts.size(), 9u);
  EXPECT_EQ(expectedSchedules.size(), 3u);
  EXPECT_EQ(ping->text(), "0ms");

  // Without a ready player only the ping runs.
  player.initialized = false;
  // The text is wiped so that "0ms" below must have been written again. Ten frames are enough,
  // because one of them has the phase eight.
  ping->SetText("");
  readoutFrames.clear();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(readoutFrames.empty());
  EXPECT_EQ(ping->text(), "0ms");
}

// ---- land rules

TEST_F(HUDViewTest, BeginnerLandHidesTheFeatureButtonsAndTheLandRuleWinsForTheThirdSet) {
  view->questButtonUI = MakeButton("Quest");
  view->announcementButtonUI = MakeButton("Announcement");
  view->cameraZoomNormalButtonUI = MakeButton("Camera");
  view->hidenNameButtonUI = MakeButton("HiddenName");
  view->skills.buttonEquipmentSet1 = MakeButton("Set1");
  view->skills.buttonEquipmentSet2 = MakeButton("Set2");
  view->skills.buttonEquipmentSet3 = MakeButton("Set3");
  platform::GameObject* notify = MakeObject("Notify");
  view->Host()->AddSceneObject(notify, UIElementType::Notify);
  auto* merchandise =
      platform::UIBuilder::CreateRect("Merchandise", &view->gameObject())->gameObject().AddComponent<UIElementHost>();
  platform::GameObject* merchandiseParent = MakeObject("Parent", &merchandise->gameObject());
  merchandise->AddSceneObject(merchandiseParent, UIElementType::Parent);
  view->merchandiseUi = merchandise;
  ASSERT_TRUE(Boot());
  // With the layout allowing these elements, a hidden button below can be put down to the land
  // rule.
  AllowInLayout({Id::Quest, Id::Announcement, Id::ExpandCamera, Id::HiddenName, Id::EquipmentSet1Skill,
                 Id::EquipmentSet2Skill, Id::EquipmentSet3Skill, Id::Merchandise});
  const std::vector<platform::GameObject*> featureButtons = {&view->questButtonUI->gameObject(),
                                                             &view->announcementButtonUI->gameObject(),
                                                             &view->cameraZoomNormalButtonUI->gameObject(),
                                                             &view->hidenNameButtonUI->gameObject(),
                                                             &view->skills.buttonEquipmentSet1->gameObject(),
                                                             &view->skills.buttonEquipmentSet2->gameObject()};
  platform::GameObject* set3 = &view->skills.buttonEquipmentSet3->gameObject();
  // The third set needs this bonus to show at all; without it the beginner-land check would pass
  // for the wrong reason.
  player.vip[VipBonusType::EquipmentSet3] = 1;
  merchandiseParent->SetActive(true);

  // The event carries the land type, but the refreshes further down take no argument and have to
  // ask the player, so the field and the event are kept in step.
  player.beginner = true;
  view->OnLocalPlayerLandTypeChange(LandType::BeginnerLand);
  for (auto* b : featureButtons) EXPECT_FALSE(b->activeSelf()) << b->name();
  EXPECT_FALSE(set3->activeSelf());
  EXPECT_FALSE(notify->activeSelf());
  EXPECT_FALSE(merchandiseParent->activeSelf());
  // The 10-frame display of the third set keeps the land rule.
  for (int i = 0; i < 20; ++i) Frame();
  // Twenty frames hold two readout refreshes, so the periodic display had its chance to bring the
  // button back.
  EXPECT_FALSE(set3->activeSelf());
  // The explicit refresh is a further path to the same button and has to keep to the same rule.
  view->RefreshEquipmentSetRuntimeStates();
  EXPECT_FALSE(set3->activeSelf());

  player.beginner = false;
  view->OnLocalPlayerLandTypeChange(LandType::CenterLand);
  for (auto* b : featureButtons) EXPECT_TRUE(b->activeSelf()) << b->name();
  EXPECT_TRUE(set3->activeSelf());
  EXPECT_TRUE(notify->activeSelf());
  EXPECT_FALSE(merchandiseParent->activeSelf());                       // left to its own message
  EXPECT_EQ(Count("[HUD][View] LandType changed to CenterLand"), 0u);  // logged to the console, not the fakes

  // Without the bonus the third set stays hidden outside the beginner land too.
  player.vip.clear();
  view->OnLocalPlayerLandTypeChange(LandType::UndeadLand);
  EXPECT_FALSE(set3->activeSelf());
}

// ---- the revive buttons

// The scene registers the revive buttons under their roles; the death shows the plain one, whose
// tap hides them and asks the server to revive the character where it fell.
TEST_F(HUDViewTest, TheReviveButtonsComeFromTheHostAndTheDeathsButtonAsksForTheRevive) {
  // Each role is paired with a pointer to the member it should end up in, so one list serves both
  // to register the buttons and to check where the boot put them.
  const std::pair<UIElementType, platform::Ref<TabButtonUI> HUDReviveQuit::*> roles[] = {
      {UIElementType::Revive, &HUDReviveQuit::buttonRevive},
      {UIElementType::ReviveFar, &HUDReviveQuit::buttonReviveFar},
      {UIElementType::ReviveFarQM, &HUDReviveQuit::buttonReviveFarQM},
      {UIElementType::UnlockReviveFar, &HUDReviveQuit::buttonUnlockLimitReviveFar}};
  std::vector<TabButtonUI*> made;
  for (const auto& role : roles) {
    made.push_back(MakeButton(std::to_string(static_cast<int>(role.first))));
    // Hidden first, so that the button being active after OnDead is the work of the death.
    made.back()->gameObject().SetActive(false);
    view->Host()->AddButtonUI(made.back(), role.first);
  }
  ASSERT_TRUE(Boot());
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ((view->revive.*roles[i].second).get(), made[i]) << i;
  view->revive.OnDead();
  ASSERT_TRUE(made[0]->gameObject().activeSelf()) << "the death shows the revive button";
  // Drops whatever the boot may have requested, so the list below holds the tap's request and
  // nothing else.
  player.requests.clear();
  ASSERT_TRUE(made[0]->uiButton->Click());
  // The plain button sends the plain revive; a far one would read "revive far 77".
  EXPECT_EQ(player.requests, (std::vector<std::string>{"revive 77"}));
  EXPECT_FALSE(made[0]->gameObject().activeSelf()) << "one tap, one request";
}

// ---- the fire craft's button

// The craft button that a fire craft shows opens the craft window when tapped.
TEST_F(HUDViewTest, TheCraftButtonOpensTheCraftWindow) {
  // The window joins the real opening and closing of BaseView with a do-nothing craft port, so
  // IsOpen reflects what the UI manager did.
  struct CraftWindow : BaseView, NullCraftWindow {};
  // Placed under the gate canvas before the boot, so the UI manager can find the window when it
  // starts.
  auto* rect = platform::UIBuilder::CreateRect("CraftView", &gate->gameObject(), platform::RectPlacement::Stretch());
  auto* craft = rect->gameObject().AddComponent<CraftWindow>();
  craft->FadeGroup = rect->gameObject().AddComponent<platform::CanvasGroup>();
  view->craftButton = MakeButton("Craft");
  ASSERT_TRUE(Boot());
  ASSERT_FALSE(craft->IsOpen());
  // Takes the place of a fire craft showing the button; the tap is then made on an active button.
  view->craftButton->gameObject().SetActive(true);
  ASSERT_TRUE(view->craftButton->uiButton->Click());
  Run(0.5f);
  EXPECT_TRUE(craft->IsOpen());
}

// ---- anchors

TEST_F(HUDViewTest, ButtonGroupsSlideByTheEquipmentAndInventoryGroups) {
  auto makeAnchor = [this](const std::string& name, platform::Vector2 at) {
    auto* rect = platform::UIBuilder::CreateRect(name, &view->gameObject());
    // Positions are set before the boot because the view records them as the originals then, and
    // each later slide is measured from those and not from where the anchor is at the moment.
    rect->SetAnchoredPosition(at);
    return rect;
  };
  view->functionAnchor = makeAnchor("Function", {-300, 50});
  view->skillAnchor = makeAnchor("Skill", {300, 50});
  view->leftAnchor = makeAnchor("Left", {-500, 0});
  view->rightAnchor = makeAnchor("Right", {500, 0});
  ASSERT_TRUE(Boot());
  EXPECT_FLOAT_EQ(view->functionAnchorOriginal.x, -300);
  // Half a second gives the slides time to finish; a check made earlier would read a position on
  // the way.
  auto settle = [this] { Run(0.5f); };

  system->SetElementUserState(Id::EquipmentGroup, S::Off);
  settle();
  // Without the equipment group the two button groups move 145 outwards, each to its own side:
  // -300 - 145 = -445 and 300 + 145 = 445. The height stays at 50.
  EXPECT_EQ(view->functionAnchor->anchoredPosition(), (platform::Vector2{-445, 50}));
  EXPECT_EQ(view->skillAnchor->anchoredPosition(), (platform::Vector2{445, 50}));

  system->SetElementUserState(Id::EquipmentGroup, S::On);
  system->SetElementUserState(Id::InventoryGroup, S::Off);
  view->ReloadFunctionAndSkillGroups();
  settle();
  // With the equipment group back the x values return to the originals, and the missing inventory
  // group lets both groups drop by 160: 50 - 160 = -110.
  EXPECT_EQ(view->functionAnchor->anchoredPosition(), (platform::Vector2{-300, -110}));
  EXPECT_EQ(view->skillAnchor->anchoredPosition(), (platform::Vector2{300, -110}));

  system->SetElementUserState(Id::InventoryGroup, S::On);
  struct Rows {
    int count;
    float offset;
  };
  // Two extra rows lift the base by 320, and a negative count is treated as none. The height is
  // the original plus this offset, 370 and 50, while the x value is passed through unchanged.
  for (const Rows r : {Rows{2, 320}, Rows{-1, 0}}) {
    manager->activeInventoryExtraRowCount = r.count;
    EXPECT_FLOAT_EQ(view->GetHudBasementYOffset(), r.offset);
    EXPECT_EQ(view->GetSkillAnchorPosition(7), (platform::Vector2{7, 50 + r.offset}));
  }

  // A locked equipment group moves nothing.
  manager->activeInventoryExtraRowCount = 0;
  view->ReloadFunctionAndSkillGroups();
  settle();
  // Set on the element itself, which leaves the layout entry On, so the reload has to look at the
  // element's current state.
  elements[Id::EquipmentGroup]->SetState(S::Lock);
  // An arbitrary spot that no slide leads to: if the reload moved the anchor at all, it would
  // leave (1, 2).
  view->functionAnchor->SetAnchoredPosition({1, 2});
  view->ReloadFunctionAndSkillGroups();
  settle();
  EXPECT_EQ(view->functionAnchor->anchoredPosition(), (platform::Vector2{1, 2}));

  // Closing the HUD slides both side columns out and closes the menu.
  auto* menuObject = MakeObject("Menu");
  view->menuPanel = menuObject->AddComponent<HUDMenu>();
  menuObject->SetActive(false);
  view->OnClickMenu();
  EXPECT_TRUE(view->IsMenuPanelOpen());
  view->Close();
  settle();
  // Both columns move 260 away from their originals: -500 - 260 = -760 and 500 + 260 = 760.
  EXPECT_EQ(view->leftAnchor->anchoredPosition(), (platform::Vector2{-760, 0}));
  EXPECT_EQ(view->rightAnchor->anchoredPosition(), (platform::Vector2{760, 0}));
  EXPECT_FALSE(view->IsMenuPanelOpen());
  EXPECT_FALSE(menuObject->activeSelf());
  // Closing the HUD is also a minimise request, so the manager's mode changes along with it.
  EXPECT_TRUE(manager->IsMinimizeMode());
}

TEST_F(HUDViewTest, MinimizeRequestsApplyOnceAndNotWhilePlacing) {
  ASSERT_TRUE(Boot());
  ASSERT_EQ(system->CurrentSettingMode(), HUDLayoutSettingMode::Normal);
  fakes.world.placing = true;
  // The world reports that something is being placed, so the request is dropped and not kept for
  // later.
  view->OnClickMinimizeButton();
  EXPECT_FALSE(manager->IsMinimizeMode());
  fakes.world.placing = false;
  view->OnClickMinimizeButton();
  EXPECT_TRUE(manager->IsMinimizeMode());
  EXPECT_EQ(system->CurrentSettingMode(), HUDLayoutSettingMode::Minimize);
  system->EnterPlacementSettingMode();
  // A request made directly on the view is held back too while the system is in placement;
  // otherwise it would end the placement from outside.
  view->ApplyHUDLayoutSettingMode(0);
  EXPECT_EQ(system->CurrentSettingMode(), HUDLayoutSettingMode::Placement);
}

// ---- currency fly-in

TEST_F(HUDViewTest, FortyGoldFliesFifteenCoinsAndCountsFifteen) {
  HudCurrencyElement& gold = view->readouts.goldElement;
  gold.Parent = MakeObject("Gold");
  // Two texts share the counter: this one shows the real amount, the local one below counts along
  // with the coins. One of them is hidden while the other is in use.
  gold.CurrentValueText = platform::UIBuilder::CreateText("Value", gold.Parent.get(), "100");
  gold.ValueLocalText = platform::UIBuilder::CreateText("Local", gold.Parent.get(), "");
  gold.Icon = MakeObject("Icon", gold.Parent.get());
  gold.poolName = "GoldCoin";
  int made = 0;
  // The pool calls this factory when it has no free coin, so made tells how many coins were needed
  // at once.
  platform::ObjectPools::Current().CreatePool("GoldCoin", [&made] {
    ++made;
    // The coin carries the name of its pool, the same as in the counter, so that it can be handed
    // back there.
    auto* coin = platform::GameObject::Create("Coin")->AddComponent<CurrencyObject>();
    coin->poolName = "GoldCoin";
    return &coin->gameObject();
  });
  ASSERT_TRUE(Boot());
  std::vector<std::string> counted;
  view->IncreaseCurrency(100, 40, static_cast<int32_t>(BM::CurrencyID::Gold));
  // Forty gold does not mean forty coins: the flight is capped at fifteen. Step then holds the
  // number of coins still to land.
  EXPECT_EQ(made, 15);
  EXPECT_EQ(gold.Step, 15);
  EXPECT_FALSE(gold.CurrentValueText->gameObject().activeSelf());
  EXPECT_EQ(gold.ValueLocalText->text(), "100");
  // Stops as soon as the last coin has landed, and after 240 frames, 4 s at this rate, in case one
  // does not.
  for (int i = 0; i < 240 && gold.Step > 0; ++i) {
    Frame();
    const std::string now = gold.ValueLocalText->text();
    // Keeps a value only when it differs from the last one, so the list holds the steps the player
    // sees and not one entry per frame.
    if (counted.empty() || counted.back() != now) counted.push_back(now);
  }
  ASSERT_FALSE(counted.empty());
  // Each coin adds one, so the local count ends at 115 and not at 140; the real amount takes over
  // when its text returns.
  EXPECT_EQ(counted.back(), "115");
  // The full sixteen values also show that no two coins were counted in the same frame, as that
  // would skip a number.
  EXPECT_EQ(counted.size(), 16u);  // 100, then 101 to 115
  EXPECT_TRUE(gold.CurrentValueText->gameObject().activeSelf());
  EXPECT_FALSE(gold.ValueLocalText->gameObject().activeSelf());
  EXPECT_EQ(Count("sound.CoinCollect"), 15u);

  // The premium currency and unknown ids have no counter.
  view->IncreaseCurrency(5, 3, static_cast<int32_t>(BM::CurrencyID::QMCoin));
  view->IncreaseCurrency(5, 3, 99);
  // The total is still that of the gold flight, so these two calls made no coin.
  EXPECT_EQ(made, 15);
  // Without coins to fly the real amount stays shown.
  gold.poolName = "NoSuchPool";
  // The pool does not exist, so no coin can land and bring the real text back later. It therefore
  // must not be hidden in the first place.
  view->IncreaseCurrency(115, 3, static_cast<int32_t>(BM::CurrencyID::Gold));
  EXPECT_TRUE(gold.CurrentValueText->gameObject().activeSelf());
}

// ---- skill row

TEST_F(HUDViewTest, ArtifactCooldownTextFillAndReadyState) {
  HUDSkillButtons& skills = view->skills;
  skills.cooldownImage = platform::UIBuilder::CreateImage("Cooldown", &view->gameObject());
  skills.cooldownTime = platform::UIBuilder::CreateText("Time", &view->gameObject(), "");
  skills.artifactButton = platform::UIBuilder::CreateButton("Artifact", &view->gameObject());
  ASSERT_TRUE(Boot());
  player.artifact = std::make_shared<BM::Equipment>();
  // The full length of the cooldown in seconds, against which the remaining time is measured for
  // the fill.
  skills.localCooldown = 1000;
  struct Case {
    double left;
    const char* text;
    float fill;
  };
  // The text uses the two largest units without padding: 125 s is 2 minutes and 5 seconds, hence
  // "2m5". The fill is the time left over the length, 930 / 1000 = 0.93, and is capped at 1, as
  // 5400 / 1000 would give 5.4.
  const Case cases[] = {{930, "15m30", 0.93f}, {125, "2m5", 0.125f}, {42, "42", 0.042f}, {5400, "1h30", 1}};
  for (const Case& c : cases) {
    player.nextSkill = At(c.left);
    skills.DisplayCooldown();
    EXPECT_EQ(skills.cooldownTime->text(), c.text);
    EXPECT_NEAR(skills.cooldownImage->fillAmount(), c.fill, 1e-4f) << c.text;
    EXPECT_FALSE(skills.cooldownComplete);
  }
  skills.localCooldown = 0;  // length unknown: a full fill
  skills.DisplayCooldown();
  EXPECT_FLOAT_EQ(skills.cooldownImage->fillAmount(), 1);

  // An end time one second in the past means the cooldown is over.
  player.nextSkill = At(-1);
  skills.DisplayCooldown();
  EXPECT_TRUE(skills.cooldownComplete);
  EXPECT_TRUE(skills.artifactButton->interactable());
  EXPECT_FALSE(skills.cooldownTime->gameObject().activeSelf());
  EXPECT_EQ(skills.cooldownTime->text(), "");
  // Disabling the button by hand makes a second switch to ready visible. It stays disabled, so the
  // display enables it once on the change and does not override others on later refreshes.
  skills.artifactButton->SetInteractable(false);
  skills.DisplayCooldown();  // already ready: not again
  EXPECT_FALSE(skills.artifactButton->interactable());
}

TEST_F(HUDViewTest, ArtifactSkillUseIsCheckedBeforeItIsSent) {
  ASSERT_TRUE(Boot());
  HUDSkillButtons& skills = view->skills;
  // From here on the test clears one obstacle after another, in the order the checks are made: the
  // artifact, the right to attack, the PVP ground, the cooldown. The two refusals have their own
  // texts, 321 and 516, which show the check that answered.
  skills.OnClickUseSkill();  // no artifact worn: nothing
  player.artifact = std::make_shared<BM::Equipment>();
  player.canAttack = false;
  skills.OnClickUseSkill();
  EXPECT_EQ(Count("notice name 321"), 1u);
  player.canAttack = true;
  player.onPvp = false;
  skills.OnClickUseSkill();
  EXPECT_EQ(Count("notice name 516"), 1u);
  player.onPvp = true;
  player.nextSkill = At(30);  // still cooling down: the button is inert
  skills.OnClickUseSkill();
  // Covers all calls so far: none of the refused taps reached the server.
  EXPECT_TRUE(player.requests.empty());
  player.nextSkill.clear();
  skills.OnClickUseSkill();
  EXPECT_EQ(player.requests, (std::vector<std::string>{"skill 77"}));
}

TEST_F(HUDViewTest, EndProtectionButtonWhileProtectedOutsideTheBeginnerLand) {
  view->skills.endProtectionButton = MakeButton("EndProtection");
  ASSERT_TRUE(Boot());
  platform::GameObject* button = &view->skills.endProtectionButton->gameObject();
  struct Case {
    float protection;
    bool beginner, shown;
  };
  // Protection shows the button only outside the beginner land. The second case has the same 30 s
  // left as the first and differs in the land alone.
  for (const Case c : {Case{30, false, true}, Case{30, true, false}, Case{0, false, false}}) {
    player.protection = c.protection;
    player.beginner = c.beginner;
    view->skills.DisplayProtectionTime();
    EXPECT_EQ(button->activeSelf(), c.shown) << c.protection << " " << c.beginner;
  }
  view->skills.OnEndProtection();
  // A tap only opens a question with an ok button; the protection is not ended by the tap itself.
  EXPECT_EQ(Count("notice name 17 +ok"), 1u);
}

TEST_F(HUDViewTest, PotionShortcutTakesTheFirstPotion) {
  platform::GameObject* slotObject = MakeObject("Potion");
  auto* slot = slotObject->AddComponent<Slot>();
  // Assigned before the boot, so the HUD can attach its tap handler to the slot when it starts.
  view->skills.potionShortcut = slot;
  ASSERT_TRUE(Boot());
  auto item = [](int id, std::string uid) {
    auto e = std::make_shared<BM::Equipment>();
    e->itemId = id;
    e->id = std::move(uid);
    return e;
  };
  // Item 5 is no potion, as loading it alone shows further down, so it is passed over. The choice
  // goes by position in the list and not by the lowest id, which would pick 32.
  view->skills.LoadPotionShortcut({item(5, "a"), item(1853, "b"), item(32, "c")});
  ASSERT_TRUE(slot->shown);
  EXPECT_EQ(slot->shown->id, "b");
  EXPECT_TRUE(slotObject->activeSelf());
  // Auto-play drinks what the shortcut names; a tap on it drinks the same.
  const IHudWorld& hud = *view;
  EXPECT_EQ(hud.PotionShortcutItemId(), "b");
  slot->Tap();
  EXPECT_EQ(Count("player.RequestUseItem b 77 ''"), 1u);
  // Clearing the log lets the counts below start from zero, without the tap above.
  fakes.log.clear();
  view->skills.LoadPotionShortcut({item(5, "a")});
  EXPECT_FALSE(slot->shown);
  EXPECT_FALSE(slotObject->activeSelf());
  EXPECT_EQ(hud.PotionShortcutItemId(), "") << "no potion, nothing to drink";
  // The item handed in is used, not the one in the shortcut, which is empty by now.
  view->skills.OnRequestUsePotion(item(32, "c"));
  EXPECT_EQ(Count("player.RequestUseItem c 77 ''"), 1u);
  // A null item is ignored and sends nothing.
  view->skills.OnRequestUsePotion(nullptr);
  view->skills.OnRequestUsePotion(item(32, ""));
  // rfind with position 0 tests for a prefix, so this counts the use of any item; the single hit
  // is the request for "c" above.
  EXPECT_EQ(std::count_if(fakes.log.begin(), fakes.log.end(),
                          [](const std::string& l) { return l.rfind("player.RequestUseItem", 0) == 0; }),
            1);
}

// The revive buttons are the HUD's own: each sends its kind of revive; the server's clan revive
// timer reaches the far-revive button through the UI manager.
TEST_F(HUDViewTest, ReviveButtonsSendTheirKindAndTheTimerReachesTheFarOne) {
  auto* revive = MakeButton("Revive");
  auto* far = MakeButton("ReviveFar");
  // The fields are set directly here, without the host that the other revive test goes through.
  view->revive.buttonRevive = revive;
  view->revive.buttonReviveFar = far;
  ASSERT_TRUE(Boot());
  struct Case {
    TabButtonUI* button;
    std::string sent;
  };
  for (const Case& c : {Case{revive, "revive 77"}, Case{far, "revive far 77"}}) {
    player.requests.clear();
    // The buttons are shown by hand, since no death happens here, and each tap hides its button
    // again.
    c.button->gameObject().SetActive(true);
    ASSERT_TRUE(c.button->uiButton->Click());
    EXPECT_EQ(player.requests, std::vector<std::string>{c.sent});
    EXPECT_FALSE(c.button->gameObject().activeSelf()) << "hidden as it sends";
  }
  // Goes through the bound service, the way code outside the HUD reaches it, so the forwarding by
  // the UI manager is tested as well.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  ASSERT_NE(ui, nullptr);
  ui->DisplayTimeRegenReviveClan(149.7f, At(-30));
  // The seconds are cut and not rounded, so 149.7 reads 149.
  EXPECT_EQ(far->text->text(), "name 808 149s");
  // The time of the last added revive is kept as the text it arrived in.
  EXPECT_EQ(view->revive.lastAddRevive, At(-30));
}

class EquipmentSetSwitchTest : public HUDViewTest {
 protected:
  void SetUp() override {
    for (auto* b :
         {&view->skills.buttonEquipmentSet1, &view->skills.buttonEquipmentSet2, &view->skills.buttonEquipmentSet3})
      *b = MakeButton("Set");
    // A fatal failure in SetUp makes googletest skip the test body, so the tests below can rely on
    // a booted HUD.
    ASSERT_TRUE(Boot());
    for (const char* id : {"S0", "S1", "S2"}) {
      auto set = std::make_shared<BM::EquipmentSetData>();
      set->id = id;
      session.sets.push_back(set);
    }
    // Only S0 gets an item; S1 and S2 stay empty, which is the difference the switch test builds
    // on.
    auto entry = std::make_shared<BM::EquipmentInSet>();
    entry->id = "sword";
    session.sets[0]->equipmentInSets.push_back(entry);
    // The general bonus and the one for the third set are both granted, so a test takes away the
    // one it wants to miss.
    player.vip[VipBonusType::EquipmentSet] = 1;
    player.vip[VipBonusType::EquipmentSet3] = 1;
  }
  // Searches from the newest line back and accepts both kinds of message, those in the notice
  // window and those in the middle of the screen. The result is empty if there was none.
  std::string LastNotice() const {
    for (auto it = fakes.log.rbegin(); it != fakes.log.rend(); ++it)
      if (it->rfind("notice", 0) == 0 || it->rfind("middle", 0) == 0) return *it;
    return {};
  }
};

TEST_F(EquipmentSetSwitchTest, PendingDelayShowsOnAllThreeButtons) {
  view->skills.SetSwitchSetPendingTime(1.2f);
  EXPECT_FALSE(view->skills.equipmentSetCooldownComplete);
  // Pressed during the delay, a button answers with a message and sends nothing, as the empty
  // request list at the end confirms.
  view->skills.OnSwitchEquipmentSet(0);
  EXPECT_EQ(LastNotice(), "middle name 1340");
  view->skills.DisplayCooldownEquipmentSet();
  for (auto* b :
       {&view->skills.buttonEquipmentSet1, &view->skills.buttonEquipmentSet2, &view->skills.buttonEquipmentSet3}) {
    // The 1.2 s left are rounded up for the text, giving "2s", while the fill keeps the fraction:
    // 1.2 / 2 = 0.6.
    EXPECT_EQ((*b)->text->text(), "2s");
    EXPECT_NEAR((*b)->uiImage->fillAmount(), 0.6f, 1e-5f);
    EXPECT_FALSE((*b)->uiButton->interactable());
  }
  EXPECT_TRUE(session.player);
  Run(1.3f);  // the HUD counts the delay down itself
  // The delay has run out by itself in the frames above; this call draws the final state on the
  // buttons.
  view->skills.DisplayCooldownEquipmentSet();
  EXPECT_TRUE(view->skills.equipmentSetCooldownComplete);
  EXPECT_EQ(view->skills.buttonEquipmentSet2->text->text(), "");
  EXPECT_TRUE(view->skills.buttonEquipmentSet2->uiButton->interactable());
  EXPECT_TRUE(player.requests.empty());
}

TEST_F(EquipmentSetSwitchTest, MissingBonusesAskToBuyThemFirst) {
  player.vip.erase(VipBonusType::EquipmentSet3);
  // Index 2 is the third set. Its own bonus is missing while the general one is there, so the
  // specific message appears.
  view->skills.OnSwitchEquipmentSet(2);
  EXPECT_EQ(LastNotice(), "notice name 1331");
  player.vip.erase(VipBonusType::EquipmentSet);
  view->skills.OnSwitchEquipmentSet(2);  // the general bonus comes first
  // Now both bonuses are missing, and the general check answers before the one for the third set.
  EXPECT_EQ(LastNotice(), "notice name 1404 +ok");
  EXPECT_TRUE(player.requests.empty());
}

TEST_F(EquipmentSetSwitchTest, SwitchRequestsByTheSetsState) {
  view->skills.OnSwitchEquipmentSet(0);  // a set with items: switch
  EXPECT_EQ(player.requests, (std::vector<std::string>{"switch S0 77"}));
  // Marks S0 as worn, which would otherwise come with the server's answer to the request above.
  session.activeSet = "S0";
  view->skills.OnSwitchEquipmentSet(0);  // already worn and nothing to put on again
  EXPECT_EQ(player.requests.size(), 1u);

  view->skills.OnSwitchEquipmentSet(1);  // an empty set that is not worn: asked first
  EXPECT_EQ(LastNotice(), "notice name 1391 +ok +cancel");
  // The question alone sends nothing; the count is still that of the first switch.
  EXPECT_EQ(player.requests.size(), 1u);

  // Indexes the player cannot press, or that the server sent no set for, do nothing.
  session.sets.resize(1);
  view->skills.OnSwitchEquipmentSet(2);
  view->skills.OnSwitchEquipmentSet(3);
  view->skills.OnSwitchEquipmentSet(-1);
  EXPECT_EQ(player.requests.size(), 1u);
}

// ---- status rows

class StatusRowsTest : public HUDViewTest {
 protected:
  // The pools and holders are ready before the boot, and each icon knows the name of its pool, so
  // a removed icon can go back to where it came from. The tests see this in FreeCount.
  void SetUp() override {
    for (const char* pool :
         {HUDStatusIcons::kEffectPool, HUDStatusIcons::kBlessingEffectPool, HUDStatusIcons::kBuffPool})
      platform::ObjectPools::Current().CreatePool(pool, [name = std::string(pool)] {
        // The name is copied into the lambda because the pool calls it later, when the loop is
        // over.
        auto* icon = platform::GameObject::Create(name)->AddComponent<RectEffectStatusUi>();
        icon->poolName = name;
        icon->textTime = icon->gameObject().AddComponent<platform::Text>();
        return &icon->gameObject();
      });
    HUDStatusIcons& icons = view->statusIcons;
    icons.effectStatusHolder = MakeObject("Effects");
    icons.buffStatusHolder = MakeObject("Buffs");
    // Its presence is what allows the blessing pool to be used; one test below takes it away to
    // see the fallback.
    icons.blessingEffectStatusTemplate = MakeObject("BlessingTemplate");
    ASSERT_TRUE(Boot());
  }
  static std::shared_ptr<BM::Buff> MakeBuff(int32_t id, float seconds) {
    auto buff = std::make_shared<BM::Buff>();
    buff->buffId = id;
    // A buff brings its remaining seconds, an effect below the moment it ends. The two rows
    // therefore count down from different kinds of value.
    buff->remaninngTime = seconds;
    return buff;
  }
  std::shared_ptr<BM::Effect> MakeEffect(int32_t id, double seconds) {
    auto effect = std::make_shared<BM::Effect>();
    effect->effectId = id;
    // The end is a text relative to the fixed clock of the fakes, so this helper cannot be static
    // as MakeBuff is.
    effect->endTime = At(seconds);
    return effect;
  }
};

TEST_F(StatusRowsTest, SameBuffRefreshesItsIconAndRemovalGoesById) {
  HUDStatusIcons& icons = view->statusIcons;
  icons.OnAddBuff(MakeBuff(9, 30));
  // Buff 9 already has an icon, so the set reuses it and restarts its timer at 80 in place of 30.
  icons.OnSetBuff(MakeBuff(9, 80));
  ASSERT_EQ(icons.buffUIList.size(), 1u);
  EXPECT_DOUBLE_EQ(icons.buffUIList[0]->timer, 80);
  EXPECT_EQ(icons.buffUIList[0]->buffId, 9);

  icons.OnAddBuff(MakeBuff(4, 10));
  icons.RemoveBuff(12345);  // no icon of that id
  EXPECT_EQ(icons.buffUIList.size(), 2u);
  icons.RemoveBuff(9);
  ASSERT_EQ(icons.buffUIList.size(), 1u);
  EXPECT_EQ(icons.buffUIList[0]->buffId, 4);
  icons.ClearBuff();
  EXPECT_TRUE(icons.buffUIList.empty());
  // Two icons were ever made, one for buff 9 and one for buff 4, and both are back. The refresh of
  // buff 9 took no third.
  EXPECT_EQ(platform::ObjectPools::Current().Find(HUDStatusIcons::kBuffPool)->FreeCount(), 2u);
}

TEST_F(StatusRowsTest, DuplicateIconsOfOneBuffKeepTheLastOnly) {
  HUDStatusIcons& icons = view->statusIcons;
  // An older state left three icons of buff 7 behind.
  for (int i = 0; i < 3; ++i) {
    // The icons are added under ids 100 to 102 and renamed afterwards, because adding buff 7 three
    // times would merge them at once.
    icons.OnAddBuff(MakeBuff(100 + i, 10));
    icons.buffUIList.back()->buffId = 7;
  }
  RectEffectStatusUi* kept = icons.buffUIList.back().get();
  icons.OnAddBuff(MakeBuff(7, 60));
  ASSERT_EQ(icons.buffUIList.size(), 1u);
  // The surviving icon is the same object as before and not a new one; the other two went back to
  // the pool.
  EXPECT_EQ(icons.buffUIList[0].get(), kept);
  EXPECT_DOUBLE_EQ(kept->timer, 60);
  EXPECT_EQ(platform::ObjectPools::Current().Find(HUDStatusIcons::kBuffPool)->FreeCount(), 2u);
}

TEST_F(StatusRowsTest, EffectsAreNeverMergedAndEndedOnesLeaveOnTheirFirstFrame) {
  HUDStatusIcons& icons = view->statusIcons;
  icons.OnAddEffect(MakeEffect(5, 754));
  // Unlike buffs, a second effect with the same id and end gets an icon of its own.
  icons.OnAddEffect(MakeEffect(5, 754));
  // Ended two seconds ago, yet it is added like the others. It is the first frame that finds it
  // over and removes it.
  icons.OnAddEffect(MakeEffect(6, -2));
  ASSERT_EQ(icons.effectStatusUIList.size(), 3u);
  EXPECT_EQ(icons.effectStatusUIList[0]->poolName, HUDStatusIcons::kEffectPool);
  Frame();
  ASSERT_EQ(icons.effectStatusUIList.size(), 2u);
  // One frame has passed since 754 s, so about 753.98 s are left; cut to whole seconds, 753 is 12
  // minutes and 33 seconds.
  EXPECT_EQ(icons.effectStatusUIList[0]->textTime->text(), "12m33s");

  icons.OnAddEffect(MakeEffect(223305, 60));
  // This id is treated as a blessing and drawn from the pool of its own, which the icon's pool
  // name reveals.
  EXPECT_EQ(icons.effectStatusUIList.back()->poolName, HUDStatusIcons::kBlessingEffectPool);
  icons.blessingEffectStatusTemplate = nullptr;  // no blessing template: the plain icon and pool
  icons.OnAddEffect(MakeEffect(223305, 60));
  EXPECT_EQ(icons.effectStatusUIList.back()->poolName, HUDStatusIcons::kEffectPool);
  icons.ClearEffect();
  EXPECT_TRUE(icons.effectStatusUIList.empty());
}

TEST(RectEffectStatusUiText, MinutesUnderAnHourHoursFromIt) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Below an hour the text shows minutes and seconds, from 3600 s on hours and minutes, each
  // padded to two digits. Fractions are cut, so 3599.5 stays 59m59s and does not round up into the
  // hour.
  const Case cases[] = {{754, "12m34s"}, {5400, "01h30m"}, {3599.5, "59m59s"}, {3600, "01h00m"}, {0, "00m00s"}};
  // One string serves all cases, so WriteTime has to replace its content; appending would fail
  // from the second case on.
  std::string out;
  for (const Case& c : cases) {
    RectEffectStatusUi::WriteTime(out, c.seconds);
    EXPECT_EQ(out, c.text) << c.seconds;
  }
}

// ---- windows opened by the HUD's buttons and the menu's entries

class QuestWindow : public BaseView, public IDailyQuestsWindow {
 public:
  int32_t tab = -1, opened = 0;
  // Records each move apart from the current tab, so a test can tell a move to a tab from having
  // been there already.
  std::vector<int32_t> moves;
  bool CanLoadBeforePlayer() const override { return true; }
  // BaseView and the port both declare IsOpen; this override answers the port with the real state
  // of the window.
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void OnGetQuestData(BM::QuestCategory) override {}
  void MarkQuestDataDirty(BM::QuestCategory) override {}
  void MarkAllQuestDataDirty() override {}
  void ReloadCurrentTab() override {}
  void HandleResponse(const BM::RerollQuestResponse&) override {}
  void OnRerollQuestError(const BM::RerollQuestErrorResponse&) override {}
  void ReloadMainQuestPanel() override {}
  void ReloadLoginGiftPanel() override {}
  // The window opens on the tab it showed last: the daily one here.
  void OpenFromMenu() override {
    ++opened;
    // A tab other than 0, so the later move to the main tab can be seen.
    tab = 1;
  }
  int32_t TabIndex() const override { return tab; }
  void MoveToTab(int32_t to) override {
    moves.push_back(to);
    tab = to;
  }
};
class MailWindow : public BaseView, public IMailBoxWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  void ReloadUI(int32_t) override {}
  int32_t currentPage() const override { return 1; }
  void SetCurrentPage(int32_t) override {}
  bool IsDetailPanelOpen() const override { return false; }
  void UpdateDetailPanelWhenClaimSuccess(std::shared_ptr<BM::MailData>) override {}
};
class FriendWindow : public BaseView, public IFriendWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void ReloadTabs(const platform::List<BM::FriendEntry>&, const platform::List<BM::FriendEntry>&,
                  const platform::List<BM::FriendEntry>&) override {}
  void SwitchTab(int32_t) override {}
  void ActiveNotifyNewRequest(bool) override {}
};
class ChatWindow : public BaseView, public NullChatWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  void OnHaveNewClanChat(std::shared_ptr<ChatData>) override {}
  void RequestGetChatsCallback(const ChatLines&) override {}
  void OnHaveNewGlobalChat(std::shared_ptr<ChatData>, std::shared_ptr<CharacterBrief>) override {}
  void RequestGetGlobalChatCallBack(const ChatLines&) override {}
  void RequestGetGlobalChatCharacterBriefCallback(const platform::List<std::shared_ptr<CharacterBrief>>&) override {}
};

class SocialWindow : public BaseView, public NullSocialWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  void RefreshRewardState() override {}
};

class HUDWindowButtonsTest : public HUDViewTest {
 protected:
  template <class T>
  T* AddWindow(const char* name) {
    auto* rect = platform::UIBuilder::CreateRect(name, &gate->gameObject(), platform::RectPlacement::Stretch());
    // The window and its fade group are put on one object under the gate canvas, where the UI
    // manager looks for windows when it starts.
    T* window = rect->gameObject().AddComponent<T>();
    window->FadeGroup = rect->gameObject().AddComponent<platform::CanvasGroup>();
    return window;
  }
  // A menu entry of that kind with its button.
  platform::Button* AddMenuEntry(HUDMenu& menu, UIElementType type) {
    platform::GameObject* entry = MakeObject("Entry", &menu.gameObject());
    // The menu finds its entries by type in its own registry, so menu.ui must be set before this
    // is called.
    menu.ui->AddSceneObject(entry, type);
    return entry->AddComponent<platform::Button>();
  }
  // These initialisers run after the base fixture's constructor, so the gate canvas exists, and
  // before the test body, so the windows are there when it boots.
  QuestWindow* quests = AddWindow<QuestWindow>("DailyQuestsView");
  MailWindow* mail = AddWindow<MailWindow>("MailBoxView");
  FriendWindow* friends = AddWindow<FriendWindow>("FriendView");
  ChatWindow* chat = AddWindow<ChatWindow>("ChatView");
  SocialWindow* social = AddWindow<SocialWindow>("SocialView");
};

TEST_F(HUDWindowButtonsTest, TheChatButtonAndTheMenusEntriesOpenTheirWindows) {
  platform::GameObject* menuObject = MakeObject("Menu");
  HUDMenu* menu = menuObject->AddComponent<HUDMenu>();
  menu->ui = menuObject->AddComponent<UIElementHost>();
  platform::Button* mailEntry = AddMenuEntry(*menu, UIElementType::Mail);
  platform::Button* friendEntry = AddMenuEntry(*menu, UIElementType::Friend);
  platform::Button* socialEntry = AddMenuEntry(*menu, UIElementType::Social);
  ASSERT_TRUE(Boot());
  // Shows that all four start closed; an open one would let the check below pass without its
  // click.
  ASSERT_FALSE(chat->IsOpen() || mail->IsOpen() || friends->IsOpen() || social->IsOpen());
  // The chat button's handler is called directly, while the other three go through the buttons of
  // the menu entries and so test their wiring too.
  const std::pair<std::function<void()>, BaseView*> clicks[] = {{[&] { view->shortcuts.OnClickChat(); }, chat},
                                                                {[&] { mailEntry->Click(); }, mail},
                                                                {[&] { friendEntry->Click(); }, friends},
                                                                {[&] { socialEntry->Click(); }, social}};
  for (const auto& [click, window] : clicks) {
    click();
    // Opening takes some frames, so the window is given 0.2 s before it is checked.
    Run(0.2f);
    EXPECT_TRUE(window->IsOpen()) << window->gameObject().name();
  }
}

TEST_F(HUDWindowButtonsTest, TheQuestButtonShowsTheMainTabAMomentAfterTheWindowOpens) {
  view->questButtonUI = MakeButton("Quest");
  ASSERT_TRUE(Boot());
  view->questButtonUI->uiButton->Click();
  EXPECT_EQ(quests->opened, 1);
  // Right after the click the window still shows the tab it opened with; the move to the main one
  // comes later.
  EXPECT_EQ(quests->tab, 1);
  Run(0.05f);
  EXPECT_TRUE(quests->moves.empty()) << "not before the delay";
  // Together with the 0.05 s before, 0.15 s have passed, so the delay lies between the two checks.
  Run(0.1f);
  EXPECT_EQ(quests->moves, std::vector<int32_t>{0});
  // A window already on another tab stays there.
  view->shortcuts.OnClickDailyQuest();
  // The player changes the tab while the delayed move is pending. When the delay ends, the window
  // is no longer on the tab it opened with, so the move is dropped.
  quests->tab = 2;
  Run(0.2f);
  EXPECT_EQ(quests->moves, std::vector<int32_t>{0});
}

// ---- the blessing tower's offer

class BlessingTower : public platform::Component, public NullBlessingTower {
 public:
  EquipmentRefList list;
  std::string buildingId() const override { return "tower-1"; }
  // Points into the tower itself, so the list can be filled after the tower is created and stays
  // valid as long as the tower does.
  const EquipmentRefList* equipments() const override { return &list; }
};

TEST_F(HUDViewTest, TheBlessingOfferShowsTheStatIconAndThePriceOnTheButtonsTheSceneRegistered) {
  // Only Luck has an icon of its own, so any other stat has to fall back to the default one.
  auto db = std::make_shared<UIResourceDatabase>();
  db->defaultIcon = platform::Sprite::CreateEmpty("default", {1, 1});
  const platform::SpriteRef luck = platform::Sprite::CreateEmpty("luck", {1, 1});
  db->statIcons.Icons.push_back({"", BM::StatType::Luck, luck});
  // The database is global and would be seen by tests that run later; the last line of this test
  // takes it out again.
  UIRes::SetDB(db);
  fakes.battle.config = std::make_shared<BM::GameDataConfig>();
  fakes.battle.config->CostReceiveBlessingBuff = 35;
  // The scene registers the offer's icon and price, and the repair button with its time left.
  platform::Image* icon = platform::UIBuilder::CreateImage("BlessingIcon", &view->gameObject());
  platform::Text* cost = platform::UIBuilder::CreateText("BlessingCost", &view->gameObject(), "");
  view->Host()->AddImage(icon, UIElementType::BlessingBuff);
  view->Host()->AddText(cost, UIElementType::BlessingBuff);
  TabButtonUI* repair = MakeButton("Repair");
  platform::Text* left = platform::UIBuilder::CreateText("Left", &view->gameObject(), "");
  view->Host()->AddButtonUI(repair, UIElementType::TrapRepair);
  view->Host()->AddText(left, UIElementType::RepairTimeLeft);
  ASSERT_TRUE(Boot());
  // The view has found the repair widgets in its host during the boot, by their types.
  EXPECT_EQ(view->shortcuts.buttonTrapRepair.get(), repair);
  EXPECT_EQ(view->shortcuts.trapRepairTimeLeft.get(), left);

  // Entering the tower: the UI manager reads the part's stat and the HUD draws it.
  auto* tower = platform::GameObject::Create("Tower")->AddComponent<BlessingTower>();
  auto part = std::make_shared<BM::Equipment>();
  part->itemId = 2233;
  auto stat = std::make_shared<BM::StatValue>();
  stat->statType = BM::StatType::Luck;
  // The stat that decides the icon comes from the part listed by the tower, not from the tower
  // directly.
  part->stats = BM::StatValueList{stat};
  tower->list = EquipmentRefList{part};
  manager->OnEnterBlessingTower(tower);
  EXPECT_EQ(icon->sprite(), luck);
  EXPECT_EQ(cost->text(), "35");

  // A stat without an icon, one the game does not know, and the reset all show the default icon.
  IHudContextButtons& port = *view;
  // A known stat without an icon, a number outside the enum and the value of a reset.
  for (int32_t shown : {static_cast<int32_t>(BM::StatType::Damage), 99, -1}) {
    SCOPED_TRACE(shown);
    // Luck is shown again before each case, so the default icon must come from the call under test
    // and not from the case before.
    port.ShowBlessingStat(static_cast<int32_t>(BM::StatType::Luck));
    ASSERT_EQ(icon->sprite(), luck);
    port.ShowBlessingStat(shown);
    EXPECT_EQ(icon->sprite(), db->defaultIcon);
  }
  port.ShowBlessingStat(static_cast<int32_t>(BM::StatType::Luck));
  // The price is read when the button is drawn, so the new value shows up with the reset and needs
  // no other call.
  fakes.battle.config->CostReceiveBlessingBuff = 40;
  port.ResetBlessingButton();
  EXPECT_EQ(icon->sprite(), db->defaultIcon);
  EXPECT_EQ(cost->text(), "40");
  // Without a configuration the price keeps what it showed.
  fakes.battle.config.reset();
  port.ShowBlessingStat(static_cast<int32_t>(BM::StatType::Luck));
  EXPECT_EQ(icon->sprite(), luck);
  // With the configuration gone the icon still follows the stat, but there is no price to read, so
  // the old text stays.
  EXPECT_EQ(cost->text(), "40");
  UIRes::SetDB(nullptr);
}

TEST_F(HUDViewTest, TheAutoPlayBannerFollowsTheNavigationCallsAndItsStopReachesTheHudsStopEvent) {
  auto* banner = platform::GameObject::Create("NavigationPanel")->AddComponent<NavigationPanel>();
  banner->parent = platform::GameObject::Create("Banner");
  banner->distanceDisplay = platform::GameObject::Create("Distance")->AddComponent<platform::Text>();
  // The view works on the banner directly, without a booted UI, so the frame loop plays no part in
  // this test.
  view->SetNavigationPanel(banner);
  std::vector<std::string> stops;
  // The listener is attached to the view and the tap made on the banner, so the single stop below
  // has passed from one to the other.
  view->OnClickNavigationStop().Subscribe([&](const std::string& token) { stops.push_back(token); });
  view->OpenNavigationPanel(NavigationPanel::AutoFarmKind);
  view->SetNavigationDistance(12);
  EXPECT_TRUE(banner->parent->activeSelf());
  EXPECT_EQ(banner->distanceDisplay->text(), "12 m");
  banner->OnClick();
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_FALSE(banner->parent->activeSelf());
  view->OpenNavigationPanel(NavigationPanel::AutoMoveKind);
  view->CloseNavigationPanel();
  EXPECT_FALSE(banner->parent->activeSelf());
  // Minus one stands for no navigation; closing resets the kind as well as hiding the banner.
  EXPECT_EQ(view->navigationKind, -1);
}

// ---- the event widgets' taps, the copied ones included, and the season boss's icon

class SeasonWindow : public BaseView, public NullSeasonProgressWindow {
 public:
  int opened = 0, seasonTabs = 0;
  bool CanLoadBeforePlayer() const override { return true; }
  void OnSetSeasonId(int32_t) override {}
  void CreateSeasonGameEventData(const platform::List<std::shared_ptr<GameEventData>>&) override {}
  void SelectSeasonTab() override { ++seasonTabs; }
  std::string SeasonCountdownText() const override { return {}; }

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override {
    // The parameter is moved on to the base class and must not be read after this line. The
    // counter rises with each opening, which IsOpen could not show.
    BaseView::OnLoadDataUI(std::move(param));
    ++opened;
  }
};
class MapWindow : public BaseView, public NullWorldMapWindow {
 public:
  int opened = 0;
  bool CanLoadBeforePlayer() const override { return true; }
  // Left empty, since the tests ask only whether the map was opened and not what it draws.
  void RefreshAreaClashMap() override {}

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override {
    BaseView::OnLoadDataUI(std::move(param));
    ++opened;
  }
};

class HUDEventButtonsTest : public HUDWindowButtonsTest {
 protected:
  // An event widget as the scene lays it out: its object holds a registry with its tap button under
  // Gold, a title and a time.
  TabButtonUI* MakeEventWidget(HudEventElement& element, const std::string& name) {
    element.parent = MakeObject(name, column);
    // The registry sits on the widget's own object and not on the view, so a copy of the widget
    // brings a registry along with it.
    auto* host = element.parent->AddComponent<UIElementHost>();
    element.textTop = platform::UIBuilder::CreateText("Title", element.parent.get(), name);
    element.textBottom = platform::UIBuilder::CreateText("Time", element.parent.get(), "");
    TabButtonUI* button = MakeButton("Go", element.parent.get());
    host->AddButtonUI(button, UIElementType::Gold);
    return button;
  }
  // Returns through two ways: the field of the view receives the host, and the reference parameter
  // the button to tap.
  UIElementHost* MakeEventHost(platform::Ref<UIElementHost>& field, UIElementType buttonType, TabButtonUI*& button) {
    platform::GameObject* object = MakeObject("Host");
    field = object->AddComponent<UIElementHost>();
    button = MakeButton("Go", object);
    field->AddButtonUI(button, buttonType);
    return field.get();
  }
  // The button's tap as it reaches its listeners (the HUD may be hidden behind the window opened last).
  void Tap(TabButtonUI* button) {
    ASSERT_TRUE(button && button->uiButton);
    // Invokes the listeners themselves, so it does not matter whether the button could be clicked
    // at the moment.
    button->uiButton->onClick.Invoke();
    Run(0.2f);
  }
  void CloseAll() {
    // The windows are closed and given time to finish, so the next tap opens them anew and its
    // opening is counted.
    for (BaseView* window : {static_cast<BaseView*>(season), static_cast<BaseView*>(map)}) window->Close();
    Run(0.5f);
  }

  platform::GameObject* column = MakeObject("Events");
  SeasonWindow* season = AddWindow<SeasonWindow>("SeasonProgressView");
  MapWindow* map = AddWindow<MapWindow>("WorldMapView");
};

TEST_F(HUDEventButtonsTest, EachEventWidgetAnswersItsOwnTapAndTheVikingRushCopyOpensTheMap) {
  // Only the clan-raid, area-clash and village-protection widgets are made by the test; the
  // viking-rush one has to come out of the boot.
  TabButtonUI* raid = MakeEventWidget(view->clanRaidEventElement, "ClanRaid");
  TabButtonUI* clash = MakeEventWidget(view->areaClashEventElement, "AreaClash");
  TabButtonUI* protection = MakeEventWidget(view->villageProtectionEventElement, "VillageProtection");
  TabButtonUI* trex = nullptr;
  MakeEventHost(view->redTRexUi, UIElementType::Trex, trex);
  TabButtonUI* position = MakeButton("Position");
  view->Host()->AddButtonUI(position, UIElementType::Position);
  ASSERT_TRUE(Boot());

  // The viking-rush widget was copied from the clan-raid one, with a registry of its own.
  HudEventElement& viking = view->vikingRushEventElement;
  ASSERT_TRUE(viking.parent);
  auto* vikingHost = viking.parent->GetComponent<UIElementHost>();
  ASSERT_NE(vikingHost, nullptr);
  TabButtonUI* vikingButton = vikingHost->FindButtonUI(UIElementType::Gold);
  ASSERT_NE(vikingButton, nullptr);
  // A copy that kept a reference to the raid's button would make both widgets react to one tap.
  EXPECT_NE(vikingButton, raid);
  // The button also has to sit under the copied widget, so it moves and hides with it.
  EXPECT_EQ(&vikingButton->gameObject().transform().parent()->gameObject(), viking.parent.get());
  EXPECT_EQ(vikingButton->uiButton->onClick.GetRuntimeListenerCount(), 1);  // its own, not a copy of the raid's

  struct Case {
    const char* name;
    TabButtonUI* button;
    int seasonOpens, seasonTabs, mapOpens;
  };
  // The numbers are openings caused by one tap. Clan raid and village protection both open the
  // season window, but only the raid also selects the season tab.
  const Case cases[] = {
      {"clan raid: the season window on its season tab", raid, 1, 1, 0},
      {"viking rush copy: the world map", vikingButton, 0, 0, 1},
      {"area clash: the world map", clash, 0, 0, 1},
      {"village protection: the season window", protection, 1, 0, 0},
      {"an event host: the season window", trex, 1, 0, 0},
      {"the map position, in the centre land: the world map", position, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    // The counters run on over all cases, so each case compares with the values from just before
    // its tap.
    const int seasonBefore = season->opened, tabsBefore = season->seasonTabs, mapBefore = map->opened;
    Tap(c.button);
    EXPECT_EQ(season->opened - seasonBefore, c.seasonOpens);
    EXPECT_EQ(season->seasonTabs - tabsBefore, c.seasonTabs);
    EXPECT_EQ(map->opened - mapBefore, c.mapOpens);
  }

  // The map position asks for an initialised character with its map, in the centre land.
  for (const auto& change :
       std::initializer_list<std::function<void()>>{[&] { player.landKind = LandKind::War; },
                                                    [&] { player.map = false; }, [&] { player.initialized = false; }}) {
    // Everything is set right first and then one condition broken, so each pass tests that
    // condition alone: the land, the map or the initialised character.
    player.landKind = LandKind::Center;
    player.map = player.initialized = true;
    change();
    CloseAll();
    const int mapBefore = map->opened;
    Tap(position);
    EXPECT_EQ(map->opened, mapBefore);
  }

  // The final-war copy's buttons reach the clan-raid handler of this HUD.
  player.initialized = true;
  CloseAll();
  ASSERT_TRUE(view->schedule.onClickClanRaidEvent);
  const int tabsBefore = season->seasonTabs;
  // Calls the handler that the view gave to the schedule, without a widget in between. An
  // additional season tab shows that it acts as the clan-raid tap does.
  view->schedule.onClickClanRaidEvent();
  EXPECT_EQ(season->seasonTabs, tabsBefore + 1);
}

class SeasonBossNames : public NullEventManager {
 public:
  std::string SeasonBossName(BM::SeasonEventType type) const override {
    // Only FullMoon has a boss here, so the other event types lead to no icon.
    return type == BM::SeasonEventType::FullMoon ? "Moonlit Warden" : "";
  }
};

TEST_F(HUDViewTest, TheSeasonBossIconFollowsTheConfigurationsSeasonEvent) {
  SeasonBossNames names;
  platform::ServiceBinding<IEventManager> namesBinding{&names};
  auto* assets = platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
  const platform::SpriteRef warden = platform::Sprite::CreateEmpty("Moonlit Warden Icon", {4, 4});
  // The icon is looked up by the boss's name followed by " Icon", so the key has to match the name
  // above to the letter.
  assets->sprites["Moonlit Warden Icon"] = warden;
  platform::GameObject* hostObject = MakeObject("SeasonBoss");
  view->seasonBossEventUi = hostObject->AddComponent<UIElementHost>();
  platform::Image* icon = platform::UIBuilder::CreateImage("Icon", hostObject);
  view->seasonBossEventUi->AddImage(icon, UIElementType::Icon);
  const platform::SpriteRef before = platform::Sprite::CreateEmpty("Before", {4, 4});
  // A sprite of its own marks the image, so the test can tell an untouched icon from one that was
  // replaced.
  icon->SetSprite(before);

  auto config = std::make_shared<BM::GameDataConfig>();
  config->seasonEventType = BM::SeasonEventType::Gate;  // no season boss
  view->OnGetGameDataConfig(config);
  // Neither an event without a boss nor a missing configuration clears the icon; it keeps what it
  // had.
  view->OnGetGameDataConfig(nullptr);
  EXPECT_EQ(icon->sprite(), before);
  config->seasonEventType = BM::SeasonEventType::FullMoon;
  view->OnGetGameDataConfig(config);
  EXPECT_EQ(icon->sprite(), warden);
}

}  // namespace hud_view_test
