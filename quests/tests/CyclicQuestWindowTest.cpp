// The cyclic quest window over a real client quest manager and quest check: the screen each pair of
// records chooses, the step panel of each step kind, the letter keys of a text step, the cool-down
// text and the one next-step request per expiry, the typed answer's cleaning, the diamond checks of
// skip and abandon, the NPC guides and the closed window's toast.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/model/BaseItem.h"
#include "data/records/Dialog.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientQuestManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "hud/tests/ActionNotices.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/QuestView.h"
#include "ui/UIManager.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/testing/NullNavigationManager.h"
#include "ui/testing/NullRewardPopUp.h"

namespace cyclic_quest_window_test {

using namespace quest_test;
using BM::CurrencyID;
using BM::QuestCategory;
using BM::QuestState;
using Screen = QuestView::Screen;

// The player that the window's diamond checks and item lookups see. It has nothing but what a test
// puts into its two public fields, and it reports itself initialized from the start.
class Player : public NullLocalPlayer {
 public:
  int32_t diamonds = 0;
  std::vector<std::shared_ptr<BM::Equipment>> items;
  // Looks the item up by id and returns null when it is not held. A second item made from the same
  // card is therefore not found unless it is added to `items` too.
  std::shared_ptr<BM::Equipment> GetEquipment(const std::string& id) const override {
    for (const auto& e : items)
      if (e->id.str() == id) return e;
    return nullptr;
  }
  bool isInitialized() const override { return true; }
  // Currencies other than diamonds read 0, so raising `diamonds` cannot satisfy a check on another
  // currency by accident.
  int32_t GetCurrency(CurrencyID id) const override { return id == CurrencyID::Diamond ? diamonds : 0; }
};

class Session : public NullSession {
 public:
  Player player;
  ILocalPlayer* myCharacter() override { return &player; }
};

// Writes down where the window wants to walk and moves nothing, so a guide's destination can be
// compared as text.
class Navigation : public NullNavigationManager {
 public:
  std::vector<std::string> walks;
  void SetHudView(BaseView*) override {}
  void Stop() override {}
  // The enumerator's own name is recorded, which is why the guide test expects words such as
  // "Shop" and "Clan". The second argument is dropped.
  void GoNPC(BM::NpcType npcType, const std::string&) override { walks.push_back(std::string(KDR::EnumName(npcType))); }
  void GoToFireCraft(const std::string&) override { walks.push_back("fire craft"); }
};

// Collects the quest ids of the toasts. It reports itself open at all times, and the load taking a
// plain string leaves no trace.
class Toasts : public BaseView, public IToastView {
 public:
  std::vector<int32_t> quests;
  bool IsOpen() const override { return true; }
  void Load(const std::string&) override {}
  void Load(const BM::NotifyData& notifyData, bool) override { quests.push_back(notifyData.IntParam); }
};

// The windows as the quest window's toast finds them.
class Windows : public NullUIManager {
 public:
  // Null until the fixture's constructor sets it; until then the toast lookup below returns null.
  Toasts* left = nullptr;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  // Turns a dialog number into "d" plus that number, so 224 reads "d224" and a test can name the
  // expected dialog without its wording.
  std::string GetDialog(int32_t id) override { return "d" + std::to_string(id); }

 protected:
  // The result travels as `void*`, so the cast to `IToastView*` must come first: `Toasts` has two
  // bases, and a raw `Toasts*` need not be the address of its `IToastView` part. Both the
  // requested type and the view name must match; other lookups get null.
  void* FindViewAs(std::type_index type, Cast, std::string_view name) override {
    if (type == typeid(IToastView) && left && name == "ToastViewLeft") return static_cast<IToastView*>(left);
    return nullptr;
  }
};

// Both a component and a reward pop-up, so it can be attached to the view's object and also be
// assigned as the view's final reward pop-up.
class BoxPreview : public platform::Component, public NullRewardPopUp {
 public:
  std::vector<int32_t> boxIds;
  void AppendEquipment(std::shared_ptr<BM::Equipment>) override {}
  BaseView* Process() override { return nullptr; }
  // Replaces the list instead of appending, so `boxIds` holds the boxes of the latest call.
  void DisplayBoxReward(const std::vector<int32_t>& boxes, bool, bool) override { boxIds = boxes; }
};

// One tab of the bag: what the window asks of it.
class BagList : public platform::Component, public IItemListUI {
 public:
  // Log of loads and updates in call order. The other methods leave no entry, so an empty log
  // means neither a reload nor an update.
  std::vector<std::string> calls;
  void Initialize(ItemCondition, std::function<void(BagEquipmentRef, int32_t)>,
                  std::function<void(BagEquipmentRef)>) override {}
  void LoadData(const BagEquipmentList& equipments) override {
    // Records the number of items, not which ones, so the tests can count reloads but not check
    // their contents.
    calls.push_back("load " + std::to_string(equipments.size()));
  }
  void SetUsableSlotCount(int32_t) override {}
  void Open() override {}
  void Close() override {}
  void ClearSlots() override {}
  void Reload() override {}
  // A null item is logged as "-" instead of being dereferenced, so an unwanted update with null
  // would show up in the log.
  void UpdateSlot(const BagEquipmentRef& e) override { calls.push_back("update " + (e ? e->id.str() : "-")); }
};

// Makes the load step and the per-frame update callable from the tests, which then decide exactly
// how many frames pass. It adds no behavior of its own.
struct OpenableQuestView : QuestView {
  using QuestView::OnLoadDataUI;
  using QuestView::OnUpdate;
};

// Wires one quest view to recording doubles. A test sets up the records with `Hold`, opens the
// window with `Open`, calls click handlers and frames by hand, then reads `sent` for outgoing
// requests and `notices` for what the user was shown.
class CyclicQuestWindow : public QuestRulesTest {
 protected:
  static constexpr int32_t kQuestId = 20;
  static constexpr int32_t kPointId = 365;  // the points of a Rare quest
  static constexpr int32_t kDuration = 600;

  CyclicQuestWindow() {
    AddNumberedDialogs(registry, 1600);
    quests = platform::GameObject::Create("ClientQuestManager")->AddComponent<ClientQuestManager>();
    auto config = std::make_shared<BM::GameDataConfig>();
    config->questDuration = kDuration;
    config->skipCost = 5;
    config->abandonQuestCost = 50;
    hub->gameDataConfig = config;
    // Two quests work together: this one counts the steps done as a currency and carries the final
    // reward, while `cyclic` describes the single step at hand.
    auto point = MakeQuest(kPointId, QuestType::HaveCurrency, QuestCategory::CyclicQuestPoint);
    SingleLevel(*point, QuestType::HaveCurrency)->currencyRequire = CurrencyID::CyclicQuestPoint;
    cyclic = MakeQuest(kQuestId, QuestType::KillMobNumber, QuestCategory::CyclicQuest);
    cyclic->SetName(0, "Steps");
    cyclic->isMultiLevel = true;
    ui = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Must follow the creation of the quests above. Tests that register a quest or a card later
    // call it again before they open the window.
    ui->RefreshDataCaches();
    windows.left = platform::GameObject::Create("ToastViewLeft")->AddComponent<Toasts>();
    windowsBinding.emplace(&windows);  // after the UI manager's own binding
    view = MakeView();
  }

  // Builds the widgets in code, as children of the view's object, and assigns them to its fields.
  // Members that not every test needs, such as the bag, the progress slider and the final reward
  // pop-up, are assigned by the tests that use them.
  OpenableQuestView* MakeView() {
    auto* go = platform::GameObject::Create("QuestView");
    auto* v = go->AddComponent<OpenableQuestView>();
    const auto object = [&](const char* name) { return platform::GameObject::Create(name, go); };
    const auto button = [&](const char* name) { return object(name)->AddComponent<platform::Button>(); };
    const auto text = [&](const char* name) { return object(name)->AddComponent<platform::Text>(); };
    v->panelListQuest = object("List");
    // The position in this list is the rarity: a click on index 1 is what later sends "new Rare".
    for (int i = 0; i < 4; ++i) v->questButton.emplace_back(button("Rarity"));
    v->buttonAccept = button("Accept");
    v->panelQuestProgress = object("Progress");
    v->description = text("Description");
    v->progressText = text("ProgressText");
    v->questMobBossParent = object("MobPanel");
    v->questStatParent = object("StatPanel");
    v->questPlayerStatParent = object("PlayerStatPanel");
    v->questItemParent = object("ItemPanel");
    v->questTextParent = object("TextPanel");
    v->statMobBossValue = text("MobValue");
    v->statValue = text("StatValue");
    v->inputField = object("Input")->AddComponent<platform::InputField>();
    // Eight keys are two more than the six that "forward" needs, so there are spare ones whose
    // hiding can be checked.
    for (int i = 0; i < 8; ++i) {
      v->buttonsInput.emplace_back(button("Key"));
      v->textsInput.emplace_back(text("KeyText"));
    }
    v->buttonCompleteStep = button("CompleteStep");
    v->buttonCompleteQuest = button("CompleteQuest");
    v->buttonSkip = button("Skip");
    v->buttonAbandonQuest = button("Abandon");
    v->buttonGuide = button("Guide");
    v->skipCost = text("SkipCost");
    v->abandonCost = text("AbandonCost");
    v->skipCountDown = text("SkipCountDown");
    // Answers the map question with a fixed yes, so no test depends on a loaded map.
    v->mapReady = [] { return true; };
    // A fixed seed gives the same letter keys on each run.
    v->SeedLetterKeys(7);
    v->actions = Recorder();
    return v;
  }

  // Builds the window's outgoing actions so that each request becomes one line in `sent`. The
  // lambdas capture the fixture, so the view must not call them after the fixture is gone.
  QuestWindowActions Recorder() {
    QuestWindowActions a;
    a.completeQuests = [this](BM::CompleteQuestRequest r) {
      std::string line = "claim " + std::string(KDR::EnumName(r.QuestCategory));
      for (int32_t id : r.QuestWantToComplete) line += " " + std::to_string(id);
      // The answer and the item id appear in the line only when set. A plain claim therefore reads
      // "claim CyclicQuestPoint 365", and an unexpected extra field would make the comparison
      // fail.
      if (!r.Anwser.IsNull()) line += " '" + r.Anwser.str() + "'";
      if (!r.EquipmentId.IsNull()) line += " item " + r.EquipmentId.str();
      sent.push_back(line);
    };
    a.reroll = [this](int32_t id, QuestCategory c, const std::string& pin) {
      sent.push_back("reroll " + std::to_string(id) + " " + std::string(KDR::EnumName(c)) + " '" + pin + "'");
    };
    a.newCyclicQuest = [this](BM::RareType r) { sent.push_back("new " + std::string(KDR::EnumName(r))); };
    a.getOrAddCyclicQuest = [this] { sent.push_back("next step"); };
    a.abandonQuest = [this] { sent.push_back("abandon"); };
    // A fixed pass code; the skip test expects it back, in quotes, at the end of the reroll line.
    a.walletPassCode = [] { return std::string("1357"); };
    return a;
  }

  // The cyclic record at level 0 of a quest whose level asks for `type`, its step handed out
  // `ageSeconds` ago, and the point record with `pointsDone` of two steps done.
  std::shared_ptr<BM::QuestLevelData> Hold(QuestType type, QuestState state = QuestState::Inprogress,
                                           bool stepOngoing = true, int32_t pointsDone = 0, int64_t ageSeconds = 0) {
    // A fresh level replaces the former one on each call, so changes made for an earlier case do
    // not leak into the next. It is returned so that a test can adjust it, for example its
    // equipment type, before opening the window.
    auto level = std::make_shared<BM::QuestLevelData>();
    level->questType = type;
    level->anwser = "forward";
    cyclic->levels = {level};
    auto record = std::make_shared<BM::QuestData>(Progress(kQuestId, 3));
    record->questState = state;
    record->questRareType = BM::RareType::Rare;
    record->requireText = "forward";
    // A step is under way while the received count is ahead of the completed one: 1 against 0.
    // With 1 against 1 it has been handed in and the next one is not out yet.
    record->receivedStep = 1;
    record->completedStep = stepOngoing ? 0 : 1;
    record->totalStep = 2;
    // The cool-down runs from this time. With a duration of 600 seconds, an age of 10 leaves 590
    // seconds, and an age of 1200 has expired.
    record->lastUpdate = KDR::DataModel::Utils::DataUtils::TimeToString(
        hub->CurrentTime() - platform::TimeSpan::FromSeconds(static_cast<double>(ageSeconds)));
    // Without a player object the check's snapshot counts no points, so a point record whose steps
    // are all done is one that asks for none.
    auto point = std::make_shared<BM::QuestData>(Progress(kPointId, pointsDone >= 2 ? 0 : 2));
    // The point record starts out in progress; a test that needs another state overwrites it
    // between this call and `Open`.
    point->questState = QuestState::Inprogress;
    quests->MockUpCyclicQuest(record, point, pointsDone);
    return level;
  }
  // Sets the state by hand and runs the load step directly, bypassing the usual way a window
  // opens. It can be repeated within a test to make the same view read new records.
  void Open() {
    view->viewState = ViewState::Open;
    view->OnLoadDataUI(nullptr);
  }
  // A null reference counts as hidden. What is read is the object's own active flag, not that of
  // its parents.
  static bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }

  ClientQuestManager* quests = nullptr;
  std::shared_ptr<BM::Quest> cyclic;
  UIManager* ui = nullptr;
  OpenableQuestView* view = nullptr;
  // The requests the window made, in order. Tests that compare a second phase clear it first.
  std::vector<std::string> sent;
  // Each double is declared before its binding. Members are built in declaration order and
  // destroyed in reverse, so a binding never outlives the object it points to.
  Session session;
  platform::ServiceBinding<ISession> sessionBinding{&session};
  hudtest::ActionNotices notices;
  platform::ServiceBinding<INoticeManager> noticeBinding{&notices};
  Navigation navigation;
  platform::ServiceBinding<INavigationManager> navigationBinding{&navigation};
  Windows windows;
  // Optional so that the constructor picks the moment of binding. A plain member would bind before
  // the constructor's body has created the UI manager.
  std::optional<platform::ServiceBinding<IUIManager>> windowsBinding;
};

TEST_F(CyclicQuestWindow, TheRecordsChooseTheScreen) {
  struct Case {
    const char* what;
    QuestState pointState;
    QuestState state;
    bool stepOngoing;
    int32_t pointsDone;
    Screen screen;
  };
  // The first three rows share the same step record, so the point record's state alone decides
  // between the rarity list and the step. The fourth and the last row differ only in the points
  // done, 2 or 1 of 2, which separates the finished quest from the wait for the next step.
  const Case cases[] = {
      {"no quest running", QuestState::None, QuestState::Inprogress, true, 0, Screen::RarityList},
      {"the final reward was claimed", QuestState::Rewarded, QuestState::Inprogress, true, 0, Screen::RarityList},
      {"a step is handed out", QuestState::Inprogress, QuestState::Inprogress, true, 0, Screen::Step},
      {"every step is done", QuestState::Inprogress, QuestState::Inprogress, false, 2, Screen::Completed},
      {"the step was paid", QuestState::Inprogress, QuestState::Rewarded, false, 1, Screen::Waiting},
      {"the step was handed in, the next not yet out", QuestState::Inprogress, QuestState::Inprogress, false, 1,
       Screen::Waiting},
  };
  for (const Case& c : cases) {
    Hold(QuestType::KillMobNumber, c.state, c.stepOngoing, c.pointsDone);
    // `Hold` has just reset this state to in progress, so it has to be set after that call and
    // before `Open` reads it.
    quests->GetCyclicQuestDataQuestPoint()->questState = c.pointState;
    Open();
    EXPECT_EQ(view->CurrentScreen(), c.screen) << c.what;
    EXPECT_EQ(Shown(view->panelListQuest), c.screen == Screen::RarityList) << c.what;
  }
}

TEST_F(CyclicQuestWindow, EachStepKindShowsItsPanelAlone) {
  // The panel each kind shows alone, by its index among the five (-1: none).
  const std::pair<QuestType, int> cases[] = {
      {QuestType::KillMobNumber, 0},    {QuestType::KillBossNumber, 0}, {QuestType::OpenChestNumber, 1},
      {QuestType::KillPlayerNumber, 1}, {QuestType::PlayerStat, 2},     {QuestType::HaveItem, 3},
      {QuestType::CraftItem, 3},        {QuestType::Text, 4},           {QuestType::JoinClan, -1},
  };
  // One view serves all kinds in turn, so a panel left active by the kind before would fail the
  // check. `JoinClan` has no panel but still counts as a step and shows the description.
  for (const auto& [type, panel] : cases) {
    Hold(type);
    Open();
    ASSERT_EQ(view->CurrentScreen(), Screen::Step) << KDR::EnumName(type);
    const platform::Ref<platform::GameObject> panels[] = {view->questMobBossParent, view->questStatParent,
                                                          view->questPlayerStatParent, view->questItemParent,
                                                          view->questTextParent};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(panels[i]), i == panel) << KDR::EnumName(type) << " panel " << i;
    EXPECT_EQ(view->description->text(), "Steps") << KDR::EnumName(type);
  }
  // The counter counts from the record's start value.
  Hold(QuestType::OpenChestNumber);
  // Nothing has been counted, so the current value is 0 and the required one 3. Measured from a
  // start of -2 they become 0 + 2 = 2 and 3 + 2 = 5, hence "2/5".
  quests->GetCyclicQuestData()->initialValue = -2;
  Open();
  EXPECT_EQ(view->statValue->text(), "2/5");
}

TEST_F(CyclicQuestWindow, LetterKeysOfferEveryLetterOfTheAnswer) {
  std::mt19937 random(11);
  const auto keys = QuestView::BuildLetterKeys("cab", random);
  // Six is a minimum, reached here by adding three other letters to A, B and C. An answer with
  // more distinct letters gets more keys: "Bright Day" below has nine, B R I G H T D A Y, and its
  // space gets no key.
  ASSERT_EQ(keys.size(), 6u);
  const std::set<std::string> distinct(keys.begin(), keys.end());
  EXPECT_EQ(distinct.size(), 6u) << "three letters of the answer and three others";
  for (const char* letter : {"A", "B", "C"}) EXPECT_EQ(distinct.count(letter), 1u) << letter;

  // The shipped text quest: seven letters of which six differ, all of them offered.
  const auto shipped = QuestView::BuildLetterKeys("forward", random);
  EXPECT_EQ(std::set<std::string>(shipped.begin(), shipped.end()),
            (std::set<std::string>{"F", "O", "R", "W", "A", "D"}));
  // More distinct letters than six keys: every one is still offered.
  EXPECT_EQ(QuestView::BuildLetterKeys("Bright Day", random).size(), 9u);

  // Two generators with one seed start in the same state, so equal results show that the keys
  // depend on nothing but the answer and the generator.
  std::mt19937 a(3), b(3);
  EXPECT_EQ(QuestView::BuildLetterKeys("cab", a), QuestView::BuildLetterKeys("cab", b)) << "seeded: the same keys";

  // The window lays them out and a key appends its letter.
  Hold(QuestType::Text);
  Open();
  // The answer is "forward" from `Hold`, which has six distinct letters because R occurs twice.
  EXPECT_EQ(view->LetterKeys().size(), 6u);
  view->buttonsInput[0]->onClick.Invoke();
  view->buttonsInput[1]->onClick.Invoke();
  EXPECT_EQ(view->inputField->text(), view->LetterKeys()[0] + view->LetterKeys()[1]);
  // Index 6 is the first button beyond the six letters.
  EXPECT_FALSE(view->buttonsInput[6]->gameObject().activeSelf()) << "keys past the letters are hidden";
  view->RemoveLastChar();
  EXPECT_EQ(view->inputField->text(), view->LetterKeys()[0]);
}

// The answer is checked in the window before anything is sent: an empty or wrong one makes no
// request, and a correct one goes out in lower case.
TEST_F(CyclicQuestWindow, TheTypedAnswerIsCleanedAndAnEmptyOneIsRefusedLocally) {
  Hold(QuestType::Text);
  Open();
  view->OnClickCompleteStep();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(notices.Last(), "error " + std::to_string(static_cast<int>(BM::ErrorCode::AnswerMismatch)));
  // Mixed case on purpose: the record requires "forward", so the text must be lowered both to
  // match and to appear that way in the request.
  view->inputField->SetText("ForWARD");
  view->OnClickCompleteStep();
  EXPECT_EQ(sent, std::vector<std::string>{"claim CyclicQuest 20 'forward'"});
  view->inputField->SetText("backward");
  view->OnClickCompleteStep();
  EXPECT_EQ(sent.size(), 1u) << "a wrong answer is not sent";
}

TEST_F(CyclicQuestWindow, TheCooldownReadsInPlainHoursMinutesAndSeconds) {
  // The parts are not padded with zeros: 3600 + 300 + 3 seconds read 1:5:3, not 01:05:03.
  EXPECT_EQ(QuestView::CooldownText("d290", platform::TimeSpan::FromSeconds(3600 + 5 * 60 + 3)), "d290 1:5:3");
  EXPECT_EQ(QuestView::CooldownText("d290", platform::TimeSpan::FromSeconds(26 * 3600)), "d290 26:0:0")
      << "a day is not dropped";
  // A waiting step shows it in the description and keeps the button unusable.
  Hold(QuestType::KillMobNumber, QuestState::Rewarded, false, 1, 10);
  Open();
  view->OnUpdate();
  // Ten of 600 seconds have passed, so about 9 minutes 50 seconds remain. `rfind` with position 0
  // tests for a prefix; the seconds are left out so that a moving clock does not break the check.
  EXPECT_EQ(view->description->text().rfind("d290 0:9:", 0), 0u) << view->description->text();
  EXPECT_FALSE(view->buttonCompleteStep->interactable());
  EXPECT_TRUE(sent.empty());
}

TEST_F(CyclicQuestWindow, AnExpiredCooldownSendsOneRequestUntilTheReplyArrives) {
  // The step was handed out 1200 seconds ago, twice the duration, so the wait is already over when
  // the window opens.
  Hold(QuestType::KillMobNumber, QuestState::Rewarded, false, 1, 2 * kDuration);
  Open();
  ASSERT_EQ(view->CurrentScreen(), Screen::Waiting);
  // Thirty frames see the same expired cool-down, yet one request goes out; without a guard the
  // window would ask again on each frame.
  for (int frame = 0; frame < 30; ++frame) view->OnUpdate();
  EXPECT_EQ(sent, std::vector<std::string>{"next step"});
  // The reply chooses the screen again; a later expiry sends again.
  view->OnNewQuestCallback();
  // The recorder delivers no new step, so the records still describe an expired wait. After the
  // callback the first frame may ask again, which makes the second request.
  view->OnUpdate();
  EXPECT_EQ(sent.size(), 2u);
  // A closed window never asks.
  view->viewState = ViewState::Ready;
  // Calling the callback once more allows a new request, so the closed state is what holds it back
  // in the frames that follow.
  view->OnNewQuestCallback();
  for (int frame = 0; frame < 5; ++frame) view->OnUpdate();
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(CyclicQuestWindow, SkipAndAbandonNeedTheDiamondsTheyShow) {
  Hold(QuestType::KillMobNumber);
  Open();
  // A young Rare step: skipCost x (rarity + 1); abandon: abandonQuestCost x (rarity + 1).
  EXPECT_EQ(view->skipCost->text(), "10");
  // Rare has the value 1, so the factor is 2: skipping costs 5 x 2 = 10 and abandoning 50 x 2 =
  // 100. The balances below sit one under and exactly at these prices.
  EXPECT_EQ(view->abandonCost->text(), "100");
  session.player.diamonds = 9;
  view->OnClickSkip();
  EXPECT_EQ(notices.Last(), "d224");
  session.player.diamonds = 10;
  view->OnClickSkip();
  // The whole list is compared, so this also shows that the attempt with 9 diamonds sent nothing.
  EXPECT_EQ(sent, std::vector<std::string>{"reroll 20 CyclicQuest '1357'"});

  sent.clear();
  session.player.diamonds = 99;
  view->OnClickAbandon();
  EXPECT_EQ(notices.Last(), "d224");
  EXPECT_TRUE(sent.empty());
  session.player.diamonds = 100;
  view->OnClickAbandon();
  EXPECT_EQ(notices.Last(), "d300");
  EXPECT_TRUE(sent.empty()) << "only the confirmation sends";
  // Answers the confirmation with yes; the request is sent from that answer, not from the click on
  // the button.
  ASSERT_TRUE(notices.Answer(true));
  EXPECT_EQ(sent, std::vector<std::string>{"abandon"});

  // A quest that cannot be rerolled: nothing, not even a notice.
  cyclic->canReroll = false;
  // The count is compared because the last notice would still be the earlier one. The player holds
  // 100 diamonds, so the price is not what stops the skip.
  const std::size_t shown = notices.shown.size();
  view->OnClickSkip();
  EXPECT_EQ(notices.shown.size(), shown);
}

// The quest id alone picks the dialog and the destination, since the cases are otherwise built
// alike. Ids 0 and 1 share a guide, and 5 has none.
TEST_F(CyclicQuestWindow, TextStepGuidesWalkToTheirNpcByQuestId) {
  struct Case {
    int32_t questId;
    const char* dialog;
    const char* walk;
  };
  const Case cases[] = {{0, "d523", "Shop"},  {1, "d523", "Shop"},      {4, "d524", "Assasin"},
                        {8, "d525", "Merge"}, {12, "d526", "Artifact"}, {13, "d527", "ChangeName"},
                        {16, "d533", "Clan"}, {5, nullptr, nullptr}};
  for (const Case& c : cases) {
    auto quest = MakeQuest(c.questId, QuestType::Text, QuestCategory::CyclicQuest);
    quest->isMultiLevel = true;
    auto level = std::make_shared<BM::QuestLevelData>();
    level->questType = QuestType::Text;
    quest->levels = {level};
    // The quest was registered after the fixture's own refresh, so the caches must be rebuilt
    // before the window looks it up.
    ui->RefreshDataCaches();
    auto record = std::make_shared<BM::QuestData>(Progress(c.questId, 1));
    record->receivedStep = 1;
    record->lastUpdate = KDR::DataModel::Utils::DataUtils::TimeToString(hub->CurrentTime());
    auto point = std::make_shared<BM::QuestData>(Progress(kPointId, 2));
    quests->MockUpCyclicQuest(record, point, 0);
    Open();
    ASSERT_EQ(view->CurrentScreen(), Screen::Step) << c.questId;
    view->viewState = ViewState::Open;
    const std::size_t before = notices.shown.size();
    navigation.walks.clear();
    view->OnCLickGuide();
    // Without a guide there is no notice to answer, so the case ends after checking that none was
    // added.
    if (!c.dialog) {
      EXPECT_EQ(notices.shown.size(), before) << "quest " << c.questId << " has no guide";
      continue;
    }
    EXPECT_EQ(notices.Last(), c.dialog) << c.questId;
    EXPECT_TRUE(navigation.walks.empty()) << "the walk waits for the OK";
    ASSERT_TRUE(notices.Answer(true));
    EXPECT_EQ(navigation.walks, std::vector<std::string>{c.walk}) << c.questId;
  }
}

TEST_F(CyclicQuestWindow, AcceptNeedsARarityAndTheClosedWindowToastsOncePerStep) {
  Open();
  view->OnClickAccept();
  EXPECT_TRUE(sent.empty()) << "no rarity chosen";
  view->OnButtonQuestClick(1);
  EXPECT_TRUE(view->buttonAccept->interactable());
  view->OnClickAccept();
  EXPECT_EQ(sent, std::vector<std::string>{"new Rare"});
  // Going back to the normal button drops the chosen rarity, and the accept button locks again.
  view->OnButtonQuestNormal();
  EXPECT_FALSE(view->buttonAccept->interactable());

  // A kill step met while the window is closed is toasted once; a text step never.
  Hold(QuestType::KillMobNumber);
  // Requiring 0 makes the step count as met without any kill, so the toast is due on the first
  // frame.
  quests->GetCyclicQuestData()->requireValue = 0;
  view->viewState = ViewState::Ready;
  for (int frame = 0; frame < 3; ++frame) view->OnUpdate();
  EXPECT_EQ(windows.left->quests, std::vector<int32_t>{kQuestId});
  // The next step arrives while the window stays closed: its own toast, once.
  quests->GetCyclicQuestData()->receivedStep = 2;
  quests->GetCyclicQuestData()->completedStep = 1;
  for (int frame = 0; frame < 3; ++frame) view->OnUpdate();
  EXPECT_EQ(windows.left->quests, (std::vector<int32_t>{kQuestId, kQuestId}));
  Hold(QuestType::Text);
  // Cleared by hand so that a toast already marked as shown cannot be what keeps this one back.
  view->isNotificationted = false;
  view->OnUpdate();
  EXPECT_EQ(windows.left->quests.size(), 2u) << "never for a text step";
}

TEST_F(CyclicQuestWindow, TheFinalRewardIsPreviewedAndClaimedOnlyOnceEveryStepIsDone) {
  auto* preview = view->gameObject().AddComponent<BoxPreview>();
  view->finalRewardPopUp = preview;
  // The previewed boxes come from the point quest's level, not from the step's quest.
  QuestAt(kPointId)->levels.front()->boxIds = {9, 10};
  Hold(QuestType::KillMobNumber, QuestState::Inprogress, false, 1);
  Open();
  view->OnClickFinalReward();
  EXPECT_EQ(preview->boxIds, (std::vector<int32_t>{9, 10}));
  view->OnClickCompleteQuest();
  EXPECT_TRUE(sent.empty()) << "a step is still to do";
  Hold(QuestType::KillMobNumber, QuestState::Inprogress, false, 2);
  Open();
  ASSERT_EQ(view->CurrentScreen(), Screen::Completed);
  view->OnClickCompleteQuest();
  // The final claim names the point quest, 365, and its category, whereas a step claim names quest
  // 20.
  EXPECT_EQ(sent, std::vector<std::string>{"claim CyclicQuestPoint 365"});
}

TEST_F(CyclicQuestWindow, AnIngredientIsHandedInAfterItsConfirmationAnyOtherItemAtOnce) {
  cyclic->questType = QuestType::HaveItem;
  struct Case {
    BM::EquipmentType type;
    bool asks;
  };
  for (const Case& c : {Case{BM::EquipmentType::Ingredient, true}, Case{BM::EquipmentType::Weapons, false}}) {
    sent.clear();
    auto card = registry.AddData<BM::Card>();
    card->equipmentType = c.type;
    ui->RefreshDataCaches();
    auto item = Item(card->id, c.type);
    session.player.items = {item};
    // The level must ask for the same equipment type as the card, or the item would not fit the
    // step.
    Hold(QuestType::HaveItem)->equipmentType = c.type;
    Open();
    view->OnClickCompleteStep();
    EXPECT_TRUE(sent.empty()) << "an empty slot sends nothing";
    // A new item of the same card and type that is not in the player's list, so its not being held
    // is the reason it is refused.
    view->MoveEquipmentToQuest(Item(card->id, c.type), 0);
    EXPECT_EQ(view->SlotItem(), nullptr) << "an item the player does not hold is not placed";
    view->MoveEquipmentToQuest(item, 0);
    ASSERT_EQ(view->SlotItem(), item);
    view->OnClickCompleteStep();
    const std::string claim = "claim CyclicQuest 20 item " + item->id.str();
    // For an ingredient the click merely opens the confirmation, and the claim follows the yes.
    // Both cases then end in the same single claim.
    if (c.asks) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(notices.Last(), "d573");
      ASSERT_TRUE(notices.Answer(true));
    }
    EXPECT_EQ(sent, std::vector<std::string>{claim}) << KDR::EnumName(c.type);
  }
}

// The items of the character change while the window shows an item step: the bag's matching tab
// is reloaded and the slot emptied, a replaced item is updated in place, and a replaced ingredient
// reloads the ingredient tab only while the window is open.
TEST_F(CyclicQuestWindow, TheBagFollowsTheCharactersItems) {
  auto* bagObject = platform::GameObject::Create("Bag", &view->gameObject());
  BagUI* bag = bagObject->AddComponent<BagUI>();
  BagList* inventory = platform::GameObject::Create("Inventory", bagObject)->AddComponent<BagList>();
  BagList* ingredients = platform::GameObject::Create("Ingredients", bagObject)->AddComponent<BagList>();
  bag->inventoryUI = inventory;
  bag->ingredientUI = ingredients;
  view->bagUI = bag;
  auto sword = std::make_shared<BM::Equipment>();
  sword->id = "sword-1";
  session.player.items = {sword};
  cyclic->questType = QuestType::HaveItem;
  Hold(QuestType::HaveItem);
  Open();
  // Needed before each item change, because a reload empties the slot. `ASSERT_EQ` requires a
  // function returning void, and a failure leaves this lambda but not the test.
  const auto placeSword = [&] {
    view->MoveEquipmentToQuest(sword, 0);
    ASSERT_EQ(view->SlotItem(), sword);
  };
  // Returns the log and empties it in one step, so each check sees just the calls made since the
  // previous one.
  const auto take = [](BagList* list) { return std::exchange(list->calls, {}); };
  // Discards whatever opening the window logged in either tab.
  take(inventory);
  take(ingredients);

  placeSword();
  view->OnPlayerInventoryChange();
  EXPECT_EQ(take(inventory).size(), 1u);
  EXPECT_TRUE(take(ingredients).empty());
  EXPECT_EQ(view->SlotItem(), nullptr);

  placeSword();
  view->OnPlayerIngredientChange();
  EXPECT_TRUE(take(inventory).empty());
  EXPECT_EQ(take(ingredients).size(), 1u);
  EXPECT_EQ(view->SlotItem(), nullptr);

  view->OnPlayerEquipmentChange(sword);
  EXPECT_EQ(take(inventory), std::vector<std::string>{"update sword-1"});
  // A null item is ignored: no update and no reload.
  view->OnPlayerEquipmentChange(nullptr);
  EXPECT_TRUE(take(inventory).empty());

  view->OnPlayerSetIngredient(sword);
  EXPECT_EQ(take(ingredients).size(), 1u);
  view->viewState = ViewState::Ready;
  view->OnPlayerSetIngredient(sword);
  EXPECT_TRUE(take(ingredients).empty()) << "closed: nothing to redraw";
}

// The step reward marker stands at the end of the progress bar's filled part.
TEST_F(CyclicQuestWindow, TheStepRewardMarkerFollowsTheFilledBar) {
  auto* bar = platform::UIBuilder::CreateRect("Bar", &view->gameObject());
  bar->SetSizeDelta({200, 20});
  auto* slider = bar->gameObject().AddComponent<platform::Slider>();
  auto* fill = platform::UIBuilder::CreateRect("Fill", &bar->gameObject(), platform::RectPlacement::Stretch());
  slider->SetFillRect(fill);
  // On a stretched rectangle the size delta is added to the width given by the anchors, so the
  // fill stays wider than 0 even when the slider is at 0.
  fill->SetSizeDelta({30, 0});  // a filled part whatever the value
  view->progressSlider = slider;
  auto* marker = platform::UIBuilder::CreateRect("StepReward", &view->gameObject());
  // The start x of -7 cannot be a fill width, so the check on x passes only if the window moved
  // the marker. The y of 3 has to survive that move.
  marker->SetAnchoredPosition({-7, 3});
  view->stepReward = &marker->gameObject();

  for (const int32_t done : {0, 1}) {
    Hold(QuestType::KillMobNumber, QuestState::Inprogress, true, done);
    Open();
    EXPECT_FLOAT_EQ(marker->anchoredPosition().x, fill->rect().width) << done;
    EXPECT_FLOAT_EQ(marker->anchoredPosition().y, 3) << done;
  }
  // Rules out an empty success in which the marker and the fill width are both 0.
  EXPECT_GT(fill->rect().width, 0);
}

}  // namespace cyclic_quest_window_test
