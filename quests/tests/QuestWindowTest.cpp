// The quest window's rows and panels over a real client quest manager and quest check: what a row
// shows for each kind of binding, the price a reroll is charged and shown, the daily list's order,
// claims and point steps, the login calendar, the achievement line and the tab dirty flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/model/BaseItem.h"
#include "data/model/GameConst.h"
#include "data/records/CharacterTitle.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/Achievement.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/LoginGiftUI.h"
#include "quests/ui/MainQuestPanel.h"
#include "quests/ui/QuestClaimRewards.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/testing/NullRewardPopUp.h"

namespace quest_window_test {

using namespace quest_test;
using BM::QuestCategory;
using BM::QuestState;

// What the panels sent and paid.
struct Sent {
  // One entry per sent action, in the order of sending. Tests mostly compare the whole vector, so
  // an extra or repeated request fails as surely as a missing one.
  std::vector<std::string> lines;
  std::vector<int32_t> paid;

  // The lambdas hold a pointer to this object, so it must stay in place and outlive any panel that
  // uses the actions. In the fixtures it is a member, set up before the panels are.
  QuestWindowActions Actions() {
    QuestWindowActions a;
    a.claim = [this](int32_t id, QuestCategory c) {
      lines.push_back("claim " + std::to_string(id) + " " + std::string(KDR::EnumName(c)));
    };
    // Ids are joined in request order: a daily request for 2 and 5 becomes "complete DailyQuest 2
    // 5", so a test can check the order as well as the set.
    a.completeQuests = [this](BM::CompleteQuestRequest r) {
      std::string line = "complete " + std::string(KDR::EnumName(r.QuestCategory));
      for (int32_t id : r.QuestWantToComplete) line += " " + std::to_string(id);
      lines.push_back(line);
    };
    // The PIN stands in quotes so that an empty one would still be visible as '' in the line.
    a.reroll = [this](int32_t id, QuestCategory c, const std::string& pin) {
      lines.push_back("reroll " + std::to_string(id) + " " + std::string(KDR::EnumName(c)) + " '" + pin + "'");
    };
    // The guard accepts and takes the path with the PIN.
    a.pay = [this](BaseView*, int32_t cost, std::function<void()> withPin, std::function<void()>, int) {
      // The cost is noted before withPin runs, so a price is on record even if the continuation
      // sends nothing.
      paid.push_back(cost);
      withPin();
    };
    // This value has to come back inside the reroll and unlock lines, which shows that the PIN
    // travelled from the wallet to the request.
    a.walletPassCode = [] { return std::string("1357"); };
    return a;
  }
};

// The hub with a server configuration and a clock the test sets.
struct SeasonHub : BM::InMemoryDataHub {
  // The clock stands still between assignments. A test that needs a known date sets it, and the
  // others get the moment of construction.
  platform::DateTime at = platform::DateTime::UtcNow();
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return serverConfig; }
  platform::DateTime CurrentTime() const override { return at; }
};

// Puts a real ClientQuestManager behind the rows and panels, with the server data in the in-memory
// hub of the base fixture. Tests change the manager's data, load a row or panel again and then
// read the widgets or the recorded actions.
class QuestWindow : public QuestRulesTest {
 protected:
  QuestWindow() {
    quests = platform::GameObject::Create("ClientQuestManager")->AddComponent<ClientQuestManager>();
    auto config = std::make_shared<BM::GameDataConfig>();
    // The three prices differ (4 daily, 1 achievement, 7 clan), so a row that took its price from
    // the wrong setting would show another number.
    config->RerollDailyQuestCostQM = kBase;
    config->RerollAchievementCostQM = 1;
    config->RerollClanDailyQuestCostQM = 7;
    hub->gameDataConfig = config;
  }

  static constexpr int32_t kBase = 4;

  // A row with every widget it draws into.
  DailyQuestUI* MakeRow(platform::GameObject* parent = nullptr) {
    // Rows that are to be compared by sibling index need a common parent. A row tested alone can
    // go without one.
    auto* go = parent ? platform::GameObject::Create("Row", parent) : platform::GameObject::Create("Row");
    auto* host = go->AddComponent<UIElementHost>();
    auto child = [&](const char* name) { return platform::GameObject::Create(name, go); };
    // The host finds a widget by its kind and element type together, so one type can serve several
    // kinds: Progress is both a text and a slider, and GoTo both an object and a button.
    host->AddText(child("Description")->AddComponent<platform::Text>(), UIElementType::Description);
    host->AddText(child("Progress")->AddComponent<platform::Text>(), UIElementType::Progress);
    host->AddText(child("Points")->AddComponent<platform::Text>(), UIElementType::AchievementQuestPoint);
    host->AddSlider(child("Bar")->AddComponent<platform::Slider>(), UIElementType::Progress);
    for (UIElementType t : {UIElementType::InProgress, UIElementType::Completed, UIElementType::Claim,
                            UIElementType::GoTo, UIElementType::AchievementQuestPoint})
      host->AddSceneObject(child("Object"), t);
    auto* reroll = child("Reroll")->AddComponent<TabButtonUI>();
    // The price text belongs to the button itself and is not registered with the host, which is
    // why RerollText reads it through the button.
    reroll->text = platform::GameObject::Create("Price", &reroll->gameObject())->AddComponent<platform::Text>();
    host->AddButtonUI(reroll, UIElementType::Reroll);
    host->AddButton(child("Go")->AddComponent<platform::Button>(), UIElementType::GoTo);
    auto* row = go->AddComponent<DailyQuestUI>();
    row->uiElementHost = host;
    return row;
  }
  static std::string Text(DailyQuestUI& row, UIElementType type) {
    // A text that was never registered gives "(none)", so the comparison fails with a readable
    // message instead of following a null pointer.
    platform::Text* t = row.GetUIElementHost()->FindText(type);
    return t ? t->text() : "(none)";
  }
  static bool Shown(DailyQuestUI& row, UIElementType type) {
    // A type with no registered object counts as not shown, just like an inactive one.
    platform::GameObject* o = row.GetUIElementHost()->FindSceneObject(type);
    return o && o->activeSelf();
  }
  static std::string RerollText(DailyQuestUI& row) {
    // A missing button and an inactive one both read as "hidden"; otherwise the result is the
    // price as drawn.
    TabButtonUI* b = row.GetUIElementHost()->FindButtonUI(UIElementType::Reroll);
    return b && b->gameObject().activeSelf() ? b->text->text() : "hidden";
  }

  // A kill quest of that category whose record asks for `require` kills (0: met already, as the
  // snapshot counts none).
  std::shared_ptr<BM::QuestData> Daily(int32_t id, int32_t require, QuestState state = QuestState::Inprogress,
                                       QuestCategory category = QuestCategory::DailyQuest) {
    // The quest goes into the registry and the record is returned, so a test can reach the quest
    // afterwards through QuestAt with the same id.
    auto quest = MakeQuest(id, QuestType::KillMobNumber, category);
    SingleLevel(*quest, QuestType::KillMobNumber);
    // The id behind the underscore keeps the names apart in the data, while the rows draw just
    // "Hunt".
    quest->SetName(0, "Hunt_" + std::to_string(id));
    auto record = std::make_shared<BM::QuestData>(Progress(id, require));
    // The state is set after Progress has built the record, so a rewarded quest can still ask for
    // zero kills.
    record->questState = state;
    return record;
  }

  ClientQuestManager* quests = nullptr;
  // The panels' actions point into this member, so it lives as long as the fixture does.
  Sent sent;
};

TEST_F(QuestWindow, RowsShowTheirBindingsState) {
  struct Case {
    const char* what;
    int32_t require;
    QuestState state;
    DailyQuestState shown;
    const char* progress;
    bool claim;
    bool completed;
  };
  // Each case changes one thing from the one before it: asking for 0 instead of 3 makes the quest
  // claimable, and the Rewarded state then turns "0/0" into "1/1" and swaps the claim object for
  // the completed one.
  const Case cases[] = {
      {"in progress", 3, QuestState::Inprogress, DailyQuestState::InProgress, "0/3", false, false},
      {"claimable", 0, QuestState::Inprogress, DailyQuestState::Completed, "0/0", true, false},
      {"rewarded, asked for nothing", 0, QuestState::Rewarded, DailyQuestState::Rewarded, "1/1", false, true},
  };
  // Incremented before use, so the cases get quests 11, 12 and 13.
  int32_t id = 10;
  for (const Case& c : cases) {
    // A fresh row per case, as a row that is bound again to the same quest keeps part of what it
    // drew before.
    DailyQuestUI* row = MakeRow();
    auto record = Daily(++id, c.require, c.state);
    EXPECT_EQ(row->LoadQuestRandomReward(*QuestAt(id), *record, true), c.shown) << c.what;
    EXPECT_EQ(Text(*row, UIElementType::Progress), c.progress) << c.what;
    EXPECT_EQ(Shown(*row, UIElementType::Claim), c.claim) << c.what;
    EXPECT_EQ(Shown(*row, UIElementType::Completed), c.completed) << c.what;
    EXPECT_EQ(Text(*row, UIElementType::Description), "Hunt") << c.what << ": the name before its first '_'";
  }
  // Without the player's own progress the row never offers a claim.
  DailyQuestUI* row = MakeRow();
  // Same data as the claimable case above. The false passed as the last argument is what turns
  // Completed into InProgress.
  auto met = Daily(20, 0);
  EXPECT_EQ(row->LoadQuestRandomReward(*QuestAt(20), *met, false), DailyQuestState::InProgress);
  EXPECT_FALSE(Shown(*row, UIElementType::Claim));

  // An achievement's reward line counts only the points paid for certain.
  auto pack = [](int32_t min, int32_t max, BM::CurrencyID id) {
    // An amount is certain when min equals max, so the two numbers decide whether a pack may be
    // counted.
    auto p = std::make_shared<BM::RandomPack>();
    p->itemClass = BM::ItemClass::Currency;
    p->itemId = static_cast<int32_t>(id);
    p->minNumber = min;
    p->maxNumber = max;
    return p;
  };
  // The packs of exactly 2 and exactly 1 add up to 3. The pack of 1 to 5 is left out because its
  // amount varies, and the 9 gold because it is another currency.
  row->LoadRewardQuestPoint({pack(2, 2, BM::CurrencyID::AchievementQuestPoint),
                             pack(1, 5, BM::CurrencyID::AchievementQuestPoint), pack(9, 9, BM::CurrencyID::Gold),
                             pack(1, 1, BM::CurrencyID::AchievementQuestPoint)});
  EXPECT_EQ(Text(*row, UIElementType::AchievementQuestPoint), "3");
  EXPECT_TRUE(Shown(*row, UIElementType::AchievementQuestPoint));
  // An empty list must also hide the object that the previous call had switched on, since rows are
  // used again for other quests.
  row->LoadRewardQuestPoint({});
  EXPECT_FALSE(Shown(*row, UIElementType::AchievementQuestPoint));
}

TEST_F(QuestWindow, TheRerollPriceGrowsWithTheDaysRerollsAndTheNameRedrawsOnlyForAnotherQuest) {
  DailyQuestUI* row = MakeRow();
  auto record = Daily(30, 3);
  auto other = Daily(31, 3);
  // The same row and quest are bound three times, giving 4, 8 and 12. The price therefore has to
  // be redrawn on each binding, even though the name and the preview are not.
  for (int32_t count : {0, 1, 2}) {
    quests->SetDailyQuestRerollNumber(count);
    row->LoadQuestRandomReward(*QuestAt(30), *record, true);
    EXPECT_EQ(RerollText(*row), std::to_string(kBase * (count + 1))) << count << " rerolls today";
    // The number is checked next to the text because the payment guard needs a number, and the two
    // must agree.
    EXPECT_EQ(row->ShownRerollPrice(), kBase * (count + 1));
  }
  // Rebinding the same quest keeps what was drawn; another quest draws its own.
  row->GetUIElementHost()->FindText(UIElementType::Description)->SetText("kept");
  // 99 belongs to no level in this test. If the next binding worked out the preview again, it
  // would be overwritten.
  row->previewBoxIds = {99};
  row->LoadQuestRandomReward(*QuestAt(30), *record, true);
  EXPECT_EQ(Text(*row, UIElementType::Description), "kept");
  EXPECT_EQ(row->previewBoxIds, std::vector<int32_t>{99});
  // The boxes are set before quest 31 is first bound, because a row reads them at the moment its
  // quest changes.
  QuestAt(31)->levels.front()->boxIds = {5, 6};
  row->LoadQuestRandomReward(*QuestAt(31), *other, true);
  EXPECT_EQ(Text(*row, UIElementType::Description), "Hunt");
  EXPECT_EQ(row->previewBoxIds, (std::vector<int32_t>{5, 6}));
}

TEST_F(QuestWindow, SeasonTitlesOutsideTheTableGiveNoTitle) {
  // Four titles are named by their index, so the text "Title 2" further down tells which id was
  // looked up.
  for (int i = 0; i < 4; ++i) registry.AddData<BM::CharacterTitle>()->SetName(0, "Title " + std::to_string(i));
  struct Case {
    int32_t season;
    bool clan;
    int32_t id;
  };
  // Season 1 has a title for players but none for clans, and season 2 has both. Zero, negative,
  // too high and INT32_MAX seasons must give -1 and not an index into the table.
  const Case cases[] = {{1, false, 0},  {1, true, -1},  {2, false, 2},  {2, true, 1},
                        {3, false, -1}, {0, false, -1}, {-5, true, -1}, {INT32_MAX, false, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(DailyQuestUI::TitleIdForSeason(c.season, c.clan), c.id) << c.season << (c.clan ? " clan" : "");

  // A default achievement paying a title of a season beyond the table shows none and says so.
  auto box = registry.AddData<BM::Box>();
  // The pack carries no item id of its own. Which title is paid follows from the season that the
  // hub reports.
  auto title = std::make_shared<BM::RandomPack>();
  title->itemClass = BM::ItemClass::CharacterTitle;
  box->randomPacks = {title};
  auto quest = MakeQuest(60, QuestType::QuestScore, QuestCategory::Achivement);
  // For this kind of achievement the box hangs on the quest itself, not on a level.
  quest->boxId = box->id;
  DailyQuestUI* row = MakeRow();
  platform::Text* line = platform::GameObject::Create("Title")->AddComponent<platform::Text>();
  // MakeRow registers no title text, so this test adds its own and keeps the pointer for reading
  // it back.
  row->GetUIElementHost()->AddText(line, UIElementType::CharacterTitle);
  auto record = std::make_shared<BM::QuestData>(Progress(60, 1));
  auto season = std::make_shared<SeasonHub>();
  // Puts the season hub in place of the fixture's hub. The binding is declared after the hub, so
  // it is destroyed first, while the hub still exists.
  platform::ServiceBinding<BM::IDataHub> seasonBinding(season.get());
  // Season 2 without a clan maps to title id 2, which gives the line "+1 Title: Title 2".
  season->serverConfig->seasonId = 2;
  row->LoadQuest(*quest, *record);
  EXPECT_EQ(line->text(), "+1 Title: Title 2");
  // Capturing starts after the first load, so the message found below can come only from season
  // 90.
  platform::LogCapture log;
  season->serverConfig->seasonId = 90;
  // A second quest with its own id, so that the row sees a change of quest and has to work out the
  // title again.
  auto other = MakeQuest(61, QuestType::QuestScore, QuestCategory::Achivement);
  other->boxId = box->id;
  // Emptied first, because the text still holds the title of the valid season. An empty line
  // afterwards means that nothing was written.
  line->SetText("");
  row->LoadQuest(*other, *record);
  EXPECT_TRUE(log.Contains("CharacterTitle null. Season id out of range"));
  EXPECT_EQ(line->text(), "");
}

TEST_F(QuestWindow, ADelayedClaimFiresTheAnimationFirstAndClaimsAfterTheDelay) {
  DailyQuestUI* row = MakeRow();
  auto record = Daily(40, 0);
  row->LoadQuestRandomReward(*QuestAt(40), *record, true);
  std::vector<std::string> heard;
  // Both callbacks write to one list, so the order between animation and claim is checked along
  // with the fact that each was called.
  row->OnSceneClaim = [&] { heard.push_back("animation"); };
  row->OnClaim = [&](int32_t id) { heard.push_back("claim " + std::to_string(id)); };
  row->delayOnSceneClaim = 0.5f;
  // The animation callback runs inside this call. The claim is left for the engine's ticks to
  // deliver.
  row->OnClickClaim();
  EXPECT_EQ(heard, std::vector<std::string>{"animation"});
  // Four steps of 0.1 s stay under the 0.5 s delay, so the claim must still be waiting.
  for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
  EXPECT_EQ(heard.size(), 1u) << "0.4 s in";
  // Two more steps bring the time to 0.6 s. The extra step keeps the result independent of how
  // five float steps of 0.1 add up.
  for (int i = 0; i < 2; ++i) engine.Tick(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"animation", "claim 40"}));
}

// A daily panel with five rows, a claim button, a reward line and a scroll list. The constructor
// wires the widgets first and starts the panel last, so a test only has to call Hold and then
// LoadPanel.
class DailyPanelTest : public QuestWindow {
 protected:
  DailyPanelTest() {
    list = platform::GameObject::Create("List");
    panel = platform::GameObject::Create("DailyQuestPanel")->AddComponent<DailyQuestPanel>();
    panel->actions = sent.Actions();
    // The rows share one parent, so their sibling index is their place in the drawn list and can
    // be compared with the panel's own order.
    for (int i = 0; i < kRows; ++i) panel->dailyQuestUIs.emplace_back(MakeRow(list));
    auto* host = panel->gameObject().AddComponent<UIElementHost>();
    panel->uiElementHost = host;
    // Has to be registered before the two start calls below. After them the tests reach this
    // button as quickClaimButton.
    host->AddButton(platform::GameObject::Create("Claims")->AddComponent<platform::Button>(), UIElementType::Claim);
    host->AddSlider(platform::GameObject::Create("Line")->AddComponent<platform::Slider>(), UIElementType::RewardLine);
    scroll = platform::GameObject::Create("Scroll")->AddComponent<platform::ScrollRect>();
    panel->listDailyQuestScroll = scroll;
    panel->CachingUIElementType();
    // No owner view is passed: the recording pay action ignores that argument.
    panel->Initialize(nullptr);
  }
  void Hold(std::vector<std::shared_ptr<BM::QuestData>> records) {
    // Replaces the manager's list without touching the panel. The rows change at the next
    // LoadPanel.
    quests->SetDailyQuest(std::make_shared<ClientQuestManager::QuestList>(std::move(records)));
  }
  // Reads the panel's rows in their current order and skips inactive ones, so rows left without a
  // quest do not appear in the result.
  std::vector<int32_t> RowOrder() const {
    std::vector<int32_t> ids;
    for (const auto& r : panel->GetDailyQuestUIs())
      if (r->gameObject().activeSelf()) ids.push_back(r->QuestId());
    return ids;
  }

  static constexpr int kRows = 5;
  platform::GameObject* list = nullptr;
  DailyQuestPanel* panel = nullptr;
  platform::ScrollRect* scroll = nullptr;
};

TEST_F(DailyPanelTest, RowsSortByStateKeepingTiesAndOneQuickClaimCarriesEveryClaimableId) {
  // Two in progress, two claimable, one rewarded, listed mixed.
  Hold({Daily(1, 3), Daily(2, 0), Daily(3, 0, QuestState::Rewarded), Daily(4, 3), Daily(5, 0)});
  panel->LoadPanel(true);
  // Claimable quests come first (2, 5), then those in progress (1, 4), then the rewarded one (3).
  // Within a group the ids keep the order in which the manager listed them.
  EXPECT_EQ(RowOrder(), (std::vector<int32_t>{2, 5, 1, 4, 3}));
  // Sorting the panel's vector is not enough: the objects must be moved under their parent too, or
  // the screen would keep the old order.
  for (std::size_t i = 0; i < panel->GetDailyQuestUIs().size(); ++i)
    EXPECT_EQ(panel->GetDailyQuestUIs()[i]->transform().GetSiblingIndex(), static_cast<int>(i));
  EXPECT_TRUE(panel->quickClaimButton->gameObject().activeSelf());
  panel->quickClaimButton->Click();
  // One request carries both claimable ids in row order. Neither the quests in progress nor the
  // rewarded one is in it.
  EXPECT_EQ(sent.lines, std::vector<std::string>{"complete DailyQuest 2 5"});

  // Nothing claimable: the button goes.
  Hold({Daily(1, 3), Daily(4, 3)});
  // The button was visible after the first load, so this load has to switch it off and not merely
  // leave it alone.
  panel->LoadPanel(false);
  EXPECT_FALSE(panel->quickClaimButton->gameObject().activeSelf());
}

TEST_F(DailyPanelTest, MoreQuestsThanRowsBindOnlyTheRowsAndLogTheRest) {
  // The capture has to exist before LoadPanel, which is where the message is written.
  platform::LogCapture log;
  std::vector<std::shared_ptr<BM::QuestData>> records;
  // Seven quests meet five rows, so two are left over. That is the number the message must name.
  for (int32_t id = 1; id <= kRows + 2; ++id) records.push_back(Daily(id, 3));
  Hold(records);
  panel->LoadPanel(false);
  EXPECT_EQ(RowOrder().size(), static_cast<std::size_t>(kRows));
  EXPECT_TRUE(log.Contains("2 quests have no row"));
}

TEST_F(DailyPanelTest, TheGuardIsGivenThePriceTheRowShowsAndTheServerCharges) {
  // Set before the load, since a row works out its price while it is being bound: 4 * (2 + 1) =
  // 12.
  quests->SetDailyQuestRerollNumber(2);
  Hold({Daily(1, 3), Daily(2, 3)});
  panel->LoadPanel(false);
  EXPECT_EQ(RerollText(*panel->GetDailyQuestUIs()[0]), "12");
  // The click runs the whole chain at once: the guard records the cost and accepts, and the reroll
  // goes out with the PIN.
  panel->GetDailyQuestUIs()[0]->OnClickReroll();
  ASSERT_EQ(sent.paid.size(), 1u);
  // Checked against the same 12 that the row displays, so the player is never asked for a price
  // other than the one shown.
  EXPECT_EQ(sent.paid[0], kBase * 3) << "not the base price " << kBase;
  EXPECT_EQ(sent.lines, std::vector<std::string>{"reroll 1 DailyQuest '1357'"});
}

TEST_F(DailyPanelTest, ARerolledQuestThatIsClaimableAtRowThreeScrollsTheListToIt) {
  // Four claimable quests followed by one in progress are already in sorted order, which puts
  // quest 4 at index 3.
  Hold({Daily(1, 0), Daily(2, 0), Daily(3, 0), Daily(4, 0), Daily(5, 3)});
  panel->LoadPanel(false);
  int reloads = 0;
  // Only the row at index 3 gets a counter, so the test notices if the reply goes to a different
  // row.
  panel->GetDailyQuestUIs()[3]->OnReload = [&] { ++reloads; };
  BM::RerollQuestResponse reply;
  reply.CompleteQuestCategory = QuestCategory::DailyQuest;
  // Keeps id 4 and asks for nothing, so the replacement is claimable as soon as it arrives.
  reply.NewQuest = std::make_shared<BM::QuestData>(Progress(4, 0));
  panel->LogicRerollRespone(reply);
  EXPECT_EQ(reloads, 1) << "the row at index 3 is the rerolled one";
  // The tolerance is 1e-3 because the expected position is written with three decimals.
  EXPECT_NEAR(DailyQuestPanel::RowScrollPosition(3), 0.571f, 1e-3);
}

TEST_F(DailyPanelTest, PointStepsShowPaidClaimableAndLaterSteps) {
  auto pointQuest =
      MakeQuest(DailyQuestPanel::kDailyQuestPointQuestId, QuestType::DailyQuestPoint, QuestCategory::DailyQuestPoint);
  // The steps are the levels of a single quest, and the record's questLevel says which of them is
  // current.
  pointQuest->isMultiLevel = true;
  std::vector<UIElementHost*> steps;
  auto box = registry.AddData<BM::Box>();
  auto diamonds = std::make_shared<BM::RandomPack>();
  diamonds->itemClass = BM::ItemClass::Currency;
  diamonds->itemId = static_cast<int32_t>(BM::CurrencyID::Diamond);
  diamonds->minNumber = diamonds->maxNumber = 15;
  box->randomPacks = {diamonds};
  // Level and widget are added in the same pass, so index i means the same step in the quest data,
  // in the panel and in the steps vector.
  for (int i = 0; i < 5; ++i) {
    pointQuest->levels.push_back(std::make_shared<BM::QuestLevelData>());
    pointQuest->levels.back()->boxIds = {box->id};
    auto* step = platform::GameObject::Create("Step")->AddComponent<UIElementHost>();
    // The canvas group carries the fade. Its alpha is what separates a dim step from a lit one in
    // the checks below.
    step->AddCanvasGroup(step->gameObject().AddComponent<platform::CanvasGroup>(), UIElementType::Panel);
    for (UIElementType t : {UIElementType::Completed, UIElementType::CanBeClaim})
      step->AddSceneObject(platform::GameObject::Create("Mark"), t);
    panel->rewardLineUis.emplace_back(step);
    steps.push_back(step);
  }
  auto point = std::make_shared<BM::QuestData>(Progress(DailyQuestPanel::kDailyQuestPointQuestId, 20));
  // Step 0 now lies behind the player and step 1 is current. Step 1 asks for 20 points and the
  // statistic below says 59, so it can be claimed.
  point->questLevel = 1;
  quests->SetDailyQuestPoint(point);
  quests->SetDailyQuestPoint_Statistic(59);
  // The daily list is empty on purpose: the point line must be drawn even when no daily quest
  // exists.
  Hold({});
  panel->LoadPanel(false);
  const auto look = [&](int i) {
    UIElementHost& s = *steps[static_cast<std::size_t>(i)];
    const bool done = s.FindSceneObject(UIElementType::Completed)->activeSelf();
    const bool claim = s.FindSceneObject(UIElementType::CanBeClaim)->activeSelf();
    return std::string(done    ? "paid"
                       : claim ? "claimable"
                               : "dim") +
           "@" + std::to_string(s.FindFadeGroup(UIElementType::Panel)->alpha()).substr(0, 3);
  };
  EXPECT_EQ(look(0), "paid@1.0");
  EXPECT_EQ(look(1), "claimable@1.0");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(look(i), "dim@0.3") << "step " << i;
  // The line shows the raw points, 59, not the number of the step that has been reached.
  EXPECT_EQ(panel->uiElementHost->FindSlider(UIElementType::RewardLine)->value(), 59);
  // Any step's button claims the point quest; the server decides which step it pays.
  panel->OnClickRewardLine();
  EXPECT_EQ(sent.lines.back(), "claim 67 DailyQuestPoint");
}

// ---- the login calendar

class LoginCalendar : public QuestWindow {
 protected:
  LoginCalendar() {
    panel = platform::GameObject::Create("LoginGiftPanel")->AddComponent<LoginGiftPanel>();
    panel->actions = sent.Actions();
    // One cell per calendar day, so cell i stands for day i + 1. The cells exist before any data
    // does, and Calendar must run before Reload to give them some.
    for (int i = 0; i < LoginGiftPanel::kDays; ++i) panel->cells.emplace_back(MakeCell());
    scroll = platform::GameObject::Create("Scroll")->AddComponent<platform::ScrollRect>();
    panel->continuousLoginScroll = scroll;
  }
  // Builds a day cell with the widgets the panel draws into. The marks come in two sets, one for
  // the free line and one for the VIP line, with one object of each kind per set.
  LoginGiftUI* MakeCell() {
    auto* go = platform::GameObject::Create("Cell");
    auto* host = go->AddComponent<UIElementHost>();
    for (UIElementType t :
         {UIElementType::Claim, UIElementType::Progress, UIElementType::Time, UIElementType::UsedQMCoin})
      host->AddSceneObject(platform::GameObject::Create("Object", go), t);
    host->AddButton(platform::GameObject::Create("Unlock", go)->AddComponent<platform::Button>(),
                    UIElementType::Unlock);
    host->AddButton(platform::GameObject::Create("Shop", go)->AddComponent<platform::Button>(), UIElementType::QMCoin);
    auto* cell = go->AddComponent<LoginGiftUI>();
    cell->uiElementHost = host;
    // Both reward lines get separate objects, so a lock or glow on one line cannot be mistaken for
    // one on the other.
    for (LoginGiftRewardMarks* marks : {&cell->rewardsFree, &cell->rewardsPay}) {
      marks->rewarded.emplace_back(platform::GameObject::Create("Claimed", go));
      marks->locks.emplace_back(platform::GameObject::Create("Lock", go));
      marks->canClaims.emplace_back(platform::GameObject::Create("Glow", go));
    }
    return cell;
  }
  // Free and VIP login quests of `days` levels each (login-count days asking for `logins[i]`).
  void Calendar(int32_t days, std::vector<int32_t> logins = {}) {
    // 50 is the free line and 51 the VIP line. They get identical levels, since the panel refuses
    // to draw lines of unequal length.
    for (int32_t id : {50, 51}) {
      auto quest = MakeQuest(id, QuestType::ContinuosLogin, QuestCategory::ContinuousLogin);
      quest->isMultiLevel = true;
      // Whatever levels the quest started with are dropped, so that level d is exactly day d + 1.
      quest->levels.clear();
      for (int32_t d = 0; d < days; ++d) {
        auto level = std::make_shared<BM::QuestLevelData>();
        level->questType = QuestType::ContinuosLogin;
        // Days beyond the given list ask for their own number: with seven entries, index 6 takes
        // the seventh entry and index 7 asks for 8.
        level->maxNumber = d < static_cast<int32_t>(logins.size()) ? logins[static_cast<std::size_t>(d)] : d + 1;
        // Box ids follow the day, 100 for the first and 101 for the second, so a preview reveals
        // which level it was drawn from.
        level->boxIds = {100 + d};
        quest->levels.push_back(level);
      }
    }
    // The free record goes in first and the VIP record second. Tests that change the current day
    // rely on entry 0 being the free one.
    auto free = std::make_shared<BM::QuestData>(Progress(50, 1));
    auto vip = std::make_shared<BM::QuestData>(Progress(51, 1));
    quests->SetContinuousLoginQuestDatas(
        std::make_shared<ClientQuestManager::QuestList>(std::vector<std::shared_ptr<BM::QuestData>>{free, vip}));
  }
  // The index is zero-based: Cell(4) is the fifth day.
  LoginGiftUI& Cell(int day) { return *panel->cells[static_cast<std::size_t>(day)]; }
  static bool Unlock(LoginGiftUI& cell) {
    return cell.uiElementHost->FindButton(UIElementType::Unlock)->gameObject().activeSelf();
  }

  LoginGiftPanel* panel = nullptr;
  platform::ScrollRect* scroll = nullptr;
};

TEST_F(LoginCalendar, OnlyTheDayOneLoginAheadOffersTheEarlyUnlock) {
  Calendar(31, {1, 2, 3, 4, 5, 6, 7});
  // With 5 logins, the cell at index 4 asks for 5 and is reached, index 5 asks for 6 and is one
  // ahead, and index 6 asks for 7 and is two ahead.
  quests->SetNumberLoginOnSeason_Statistic(5);
  panel->Reload();
  EXPECT_FALSE(Unlock(Cell(4))) << "the day asking for 5 logins is reached";
  EXPECT_TRUE(Unlock(Cell(5))) << "the day asking for 6 logins is the next";
  EXPECT_FALSE(Unlock(Cell(6))) << "the day asking for 7 logins is two away";
}

TEST_F(LoginCalendar, DaysBeyondTheDataAreLockedWithNoRewardAndNeverClaimable) {
  // Twenty levels fill the cells at index 0 to 19; the cells from index 20 on have no level to
  // read.
  Calendar(20);
  panel->Reload();
  for (int day = 0; day < LoginGiftPanel::kDays; ++day) {
    LoginGiftUI& cell = Cell(day);
    // The comparison below runs for each cell, so it proves both directions: days with data have a
    // quest and days without have none.
    const bool beyond = day >= 20;
    EXPECT_EQ(cell.quest == nullptr, beyond) << "day " << day + 1;
    if (!beyond) continue;
    EXPECT_TRUE(cell.rewardsFree.boxIds.empty()) << "day " << day + 1;
    EXPECT_TRUE(cell.rewardsFree.locks[0]->activeSelf()) << "day " << day + 1;
    EXPECT_FALSE(cell.rewardsFree.canClaims[0]->activeSelf()) << "day " << day + 1;
    EXPECT_FALSE(cell.uiElementHost->FindSceneObject(UIElementType::Claim)->activeSelf()) << "day " << day + 1;
    EXPECT_FALSE(Unlock(cell)) << "day " << day + 1;
  }
}

TEST_F(LoginCalendar, LinesOfDifferentLengthAreNotDrawn) {
  Calendar(31);
  // Shortens just the VIP line, which gives the 31 and 30 that the message must report.
  QuestAt(51)->levels.pop_back();
  platform::LogCapture log;
  panel->Reload();
  EXPECT_TRUE(log.Contains("Daily quest data invalid - Login Quest Data 31 - VIP Login Quest Data 30"));
  // This is the panel's first Reload, so a null quest in the first cell means that drawing stopped
  // before any cell was filled.
  EXPECT_EQ(Cell(0).quest, nullptr) << "no cell was drawn";
}

TEST_F(LoginCalendar, TheListScrollsToTheLastLoginDay) {
  EXPECT_NEAR(*LoginGiftPanel::ScrollTargetFor(10), 0.7f, 1e-5);
  // The function returns an optional: for an early day such as the second there is no target.
  EXPECT_FALSE(LoginGiftPanel::ScrollTargetFor(2));
  Calendar(31);
  (*quests->GetContinuousLoginQuestDatas())[0]->questLevel = 10;
  panel->Reload();
  // Level 10 of the free line gives index 9, the cell of day 10.
  EXPECT_EQ(panel->LastLoginUIIndex, 9) << "the list went to the day before the current one";
}

TEST_F(LoginCalendar, PointSlotsArePaidClaimableOrInProgress) {
  auto pointQuest = MakeQuest(LoginGiftPanel::kLoginQuestPointQuestId, QuestType::LoginPoint,
                              QuestCategory::ContinuousLoginQuestPoint);
  pointQuest->isMultiLevel = true;
  // Each target adds one level and one slot, so slot i always belongs to level i.
  for (int32_t target : {10, 20, 30, 40, 50}) {
    auto level = std::make_shared<BM::QuestLevelData>();
    level->maxNumber = target;
    pointQuest->levels.push_back(level);
    panel->questPointUis.emplace_back(platform::GameObject::Create("Slot")->AddComponent<RewardProgressUI>());
  }
  auto record = std::make_shared<BM::QuestData>(Progress(LoginGiftPanel::kLoginQuestPointQuestId, 20));
  // Slot 0 counts as paid because the record has moved past it. Slot 1 is the current one.
  record->questLevel = 1;
  quests->SetContinuousLoginQuestDataQuestPoint(record);
  // The points are passed in directly: 25 covers the current target of 20 but not 30, 40 or 50.
  panel->ReloadRewardLine(25);
  const std::vector<DailyQuestState> expected = {DailyQuestState::Rewarded, DailyQuestState::Completed,
                                                 DailyQuestState::InProgress, DailyQuestState::InProgress,
                                                 DailyQuestState::InProgress};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(panel->questPointUis[i]->state, expected[i]) << i;
}

// ---- the achievement line

TEST_F(QuestWindow, AchievementStepsAfterTheClaimableOneCountFromItsTarget) {
  auto pointQuest = MakeQuest(70, QuestType::AchievementQuestPoint, QuestCategory::AchievementQuestPoint);
  SingleLevel(*pointQuest, QuestType::KillMobNumber);
  // Brings the quest to five levels, one per step below. The entries share one level object, which
  // is enough because each call is given its own level with the target to test.
  for (int i = 1; i < 5; ++i) pointQuest->levels.push_back(pointQuest->levels.front());
  auto record = Progress(70, 0);  // the current step is met
  // Steps 0 and 1 are already paid and step 2 is the current one.
  record.questLevel = 2;
  const int32_t points = 35;
  // These two are passed to each call and carry the result of the claimable step on to the steps
  // after it. The loop must therefore go upwards through the steps.
  int32_t claimable = -1, require = -1;
  struct Step {
    int32_t target;
    DailyQuestState state;
    float value, max;
  };
  // Step 2 claimable (its check: 0 of 0); step 3 shows the points beyond step 2's requirement.
  const Step steps[] = {{10, DailyQuestState::Rewarded, 10, 10},
                        {20, DailyQuestState::Rewarded, 20, 20},
                        {30, DailyQuestState::Completed, 0, 0},
                        {40, DailyQuestState::InProgress, 35, 40},
                        {30, DailyQuestState::Completed, 35, 30}};
  for (int i = 0; i < 5; ++i) {
    auto* slot = platform::GameObject::Create("Slot")->AddComponent<RewardProgressUI>();
    slot->slider = platform::GameObject::Create("Bar")->AddComponent<platform::Slider>();
    BM::QuestLevelData level;
    level.maxNumber = steps[i].target;
    Achievement::UpdateAchievementQuestPointUI(*slot, i, record, level, points, claimable, require);
    EXPECT_EQ(slot->state, steps[i].state) << "step " << i;
    EXPECT_EQ(slot->slider->maxValue(), steps[i].max) << "step " << i;
  }
  // Step 4 is Completed as well, yet the index must still name step 2, the first that can be
  // claimed.
  EXPECT_EQ(claimable, 2);
}

TEST_F(QuestWindow, TheAchievementGuardIsGivenTheLevelsOwnRollCost) {
  auto quest = MakeQuest(80, QuestType::KillMobNumber, QuestCategory::Achivement);
  SingleLevel(*quest, QuestType::KillMobNumber);
  // The level's own cost of 9 differs from the configured 1, so the price on the row and in the
  // payment tells which of the two was used.
  quest->levels.front()->rollCost = std::make_shared<BM::CurrencyData>(9, BM::CurrencyID::QMCoin);
  auto record = std::make_shared<BM::QuestData>(Progress(80, 3));
  quests->SetAchievements(
      std::make_shared<ClientQuestManager::QuestList>(std::vector<std::shared_ptr<BM::QuestData>>{record}));
  auto* panel = platform::GameObject::Create("Achievement")->AddComponent<Achievement>();
  panel->actions = sent.Actions();
  panel->achievementUis.emplace_back(MakeRow());
  // Unlike the daily panel's fixture, this test hands over a real owner view.
  auto* owner = platform::GameObject::Create("Owner")->AddComponent<BaseView>();
  panel->Initialize(owner, false);
  panel->LoadAchievementPanel(false, false);
  DailyQuestUI& row = *panel->achievementUis[0];
  EXPECT_EQ(RerollText(row), "9");
  row.OnClickReroll();
  EXPECT_EQ(sent.paid, std::vector<int32_t>{9}) << "not the tuning value 1";
  EXPECT_EQ(sent.lines, std::vector<std::string>{"reroll 80 Achivement '1357'"});
  // Ranking achievements never appear in the list.
  auto ranking = MakeQuest(81, QuestType::EndSeasonTopPlayer, QuestCategory::Achivement);
  SingleLevel(*ranking, QuestType::EndSeasonTopPlayer);
  // Added to the very list the manager holds, so the next load sees quests 80 and 81 together and
  // has to drop 81 itself.
  quests->GetAchievements()->push_back(std::make_shared<BM::QuestData>(Progress(81, 1)));
  panel->LoadAchievementPanel(false, false);
  // Stops the test here if the size is wrong, since the next line reads the first element.
  ASSERT_EQ(panel->sortedAchievements.size(), 1u);
  EXPECT_EQ(panel->sortedAchievements[0].quest->id, 80);
}

TEST_F(QuestWindow, AClaimReplyPayingNothingShowsNothing) {
  // An empty reply must open no window and return false. Adding a single currency entry is enough
  // to turn the result to true.
  BM::ClaimQuestResponse reply;
  EXPECT_FALSE(QuestClaimRewards::Show(reply)) << "nothing paid";
  reply.CurrenciesReward.push_back(std::make_shared<BM::CurrencyData>(5, BM::CurrencyID::Gold));
  EXPECT_TRUE(QuestClaimRewards::Show(reply));
}

TEST_F(QuestWindow, TheVipUnlockIsOfferedOnlyWithoutTheBattlePass) {
  auto* panel = platform::GameObject::Create("LoginGiftPanel")->AddComponent<LoginGiftPanel>();
  panel->actions = sent.Actions();
  // The shared recorder has no VIP action, so it is added to the panel's own copy after the others
  // have been set.
  panel->actions.unlockVip = [this](const std::string& pin) { sent.lines.push_back("unlock vip '" + pin + "'"); };
  panel->haveBattlePass = true;
  panel->OnClickUnlockVip();
  // With the pass owned, the click must stop before the guard, so not even a payment question
  // comes up.
  EXPECT_TRUE(sent.paid.empty());
  panel->haveBattlePass = false;
  panel->OnClickUnlockVip();
  // The fixture overrides only the reroll prices, so the expected cost is the default of a freshly
  // built configuration.
  EXPECT_EQ(sent.paid, std::vector<int32_t>{BM::GameDataConfig().UnlockVipCost});
  EXPECT_EQ(sent.lines, std::vector<std::string>{"unlock vip '1357'"});
}

TEST_F(QuestWindow, TheMainQuestListsAndTheMaskOfTheCurrentQuest) {
  for (int32_t id : {1, 2, 3, 4, 5}) {
    auto quest = MakeQuest(id, QuestType::KillMobNumber, QuestCategory::Tutorial);
    SingleLevel(*quest, QuestType::KillMobNumber);
  }
  // Quest 5 exists but is not available, so it must be missing from the list of coming quests.
  QuestAt(5)->isAvailable = false;
  auto* panel = platform::GameObject::Create("MainQuestPanel")->AddComponent<MainQuestPanel>();
  panel->actions = sent.Actions();
  auto* host = panel->gameObject().AddComponent<UIElementHost>();
  panel->uiElementHost = host;
  host->AddButton(platform::GameObject::Create("Claim")->AddComponent<platform::Button>(), UIElementType::Claim);
  host->AddSceneObject(platform::GameObject::Create("Mask"), UIElementType::Overlay);
  // Runs after the button and the mask have been registered, as the tests then reach them as
  // claimQuestReward and currentQuestMask.
  panel->Init();
  const auto current = std::make_shared<BM::QuestData>(Progress(3, 0));
  quests->SetTutorial(current);
  // The manager holds the current quest twice, as the player's record and as the quest's
  // definition, and both must name the same quest.
  quests->SetTutorialQuestEditor(QuestAt(3));
  // With 1 completed, 3 current and 5 unavailable, quests 2 and 4 are what remains for the coming
  // list.
  quests->SetTutorialQuestIdsCompleted(std::make_shared<platform::List<int32_t>>(std::vector<int32_t>{1}));
  panel->ReloadData();
  std::vector<int32_t> coming;
  for (const auto& r : panel->questDatasNext) coming.push_back(r->questId);
  EXPECT_EQ(coming, (std::vector<int32_t>{2, 4})) << "in data order, the earlier quest 2 included";
  ASSERT_EQ(panel->questDatasCompleted.size(), 1u);
  // The manager stores just ids for completed quests, so the panel has to build a record for each
  // and mark it Rewarded.
  EXPECT_EQ(panel->questDatasCompleted[0]->questState, QuestState::Rewarded);
  EXPECT_FALSE(panel->currentQuestMask->activeSelf());
  EXPECT_TRUE(panel->claimQuestReward->gameObject().activeSelf()) << "met and in progress";
  panel->claimQuestReward->Click();
  // The button sends a completion request with a single id, not a claim.
  EXPECT_EQ(sent.lines, std::vector<std::string>{"complete Tutorial 3"});

  // A current quest already among the completed ones is masked whatever its record says.
  quests->GetTutorialQuestIdsCompleted()->push_back(3);
  // The record has not changed and still counts as met. The completed list alone brings up the
  // mask and removes the button.
  panel->ReloadData();
  EXPECT_TRUE(panel->currentQuestMask->activeSelf());
  EXPECT_FALSE(panel->claimQuestReward->gameObject().activeSelf());
  // A claim reply of another category leaves the area alone; the current quest's own masks it.
  quests->GetTutorialQuestIdsCompleted()->pop_back();
  // Restores the unmasked state, so that what follows depends on the replies alone.
  panel->ReloadData();
  BM::ClaimQuestResponse reply;
  reply.Data.CompleteQuestCategory = QuestCategory::DailyQuest;
  // The quest data stays the same for both replies; only the category changes between them.
  reply.Data.QuestDatas = {current};
  panel->HandleResponseClaimQuest(reply);
  EXPECT_FALSE(panel->currentQuestMask->activeSelf());
  reply.Data.CompleteQuestCategory = QuestCategory::Tutorial;
  panel->HandleResponseClaimQuest(reply);
  EXPECT_TRUE(panel->currentQuestMask->activeSelf());
}

// ---- the window's dirty flags

class QuestTabs : public QuestWindow {
 protected:
  QuestTabs() {
    view = platform::GameObject::Create("DailyQuestsView")->AddComponent<DailyQuestsView>();
    daily = platform::GameObject::Create("Daily")->AddComponent<DailyQuestPanel>();
    daily->actions = sent.Actions();
    // One row is enough here: whether it holds a quest id shows whether the tab was rebuilt.
    daily->dailyQuestUIs.emplace_back(MakeRow());
    view->dailyQuest = daily;
    view->actions = sent.Actions();
  }
  DailyQuestsView* view = nullptr;
  DailyQuestPanel* daily = nullptr;
};

TEST_F(QuestTabs, ATabIsRebuiltOnlyWhenItsCategoryWasMarkedDirty) {
  quests->SetDailyQuest(
      std::make_shared<ClientQuestManager::QuestList>(std::vector<std::shared_ptr<BM::QuestData>>{Daily(1, 3)}));
  // Tab 1 is the daily tab. The first load binds the row without any mark having been set by the
  // test, and it leaves the flag cleared.
  view->LoadTab(1);
  EXPECT_FALSE(view->isDailyTabDirty);
  DailyQuestUI& row = *daily->GetDailyQuestUIs()[0];
  EXPECT_EQ(row.QuestId(), 1);
  row.Clear();  // a rebuild would bind it again
  view->LoadTab(1);
  EXPECT_EQ(row.QuestId(), -1) << "clean: not rebuilt";
  // None of these categories feeds the daily tab, so its flag has to stay clear through all three
  // marks.
  for (QuestCategory other : {QuestCategory::Achivement, QuestCategory::ContinuousLogin, QuestCategory::Tutorial})
    view->MarkQuestDataDirty(other);
  view->LoadTab(1);
  EXPECT_EQ(row.QuestId(), -1) << "another category's data";
  // Point data is a category of its own but is drawn on the daily tab, so it must mark that tab
  // too.
  view->MarkQuestDataDirty(QuestCategory::DailyQuestPoint);
  view->LoadTab(1);
  EXPECT_EQ(row.QuestId(), 1) << "rebuilt once marked";
  // The refresh query never answers for the main tab, which rebuilds on every load anyway.
  EXPECT_FALSE(view->GetDirtyCurrentTab(0));
  view->MarkAllQuestDataDirty();
  // Covers the three tabs that have a flag; the main tab, index 0, is left out.
  EXPECT_TRUE(view->GetDirtyCurrentTab(1) && view->GetDirtyCurrentTab(2) && view->GetDirtyCurrentTab(3));
}

TEST_F(QuestTabs, TheSeasonCountdownFollowsTheHubsClock) {
  auto* host = view->gameObject().AddComponent<UIElementHost>();
  view->uiElementHost = host;
  auto* season = platform::GameObject::Create("Season")->AddComponent<platform::Text>();
  host->AddText(season, UIElementType::SeasonTime);
  auto clock = std::make_shared<SeasonHub>();
  platform::ServiceBinding<BM::IDataHub> clockBinding(clock.get());
  // Against this end, the two clock settings below leave two hours and then one hour.
  clock->serverConfig->endSeasonDate = "2030-01-02T00:00:00Z";
  clock->at = platform::DateTime(2030, 1, 1, 22, 0, 0);
  view->WriteCountdowns();
  // A copy of the text, because the second call writes into the same widget.
  const std::string first = season->text();
  clock->at = platform::DateTime(2030, 1, 1, 23, 0, 0);
  view->WriteCountdowns();
  EXPECT_FALSE(first.empty());
  EXPECT_NE(season->text(), first) << "an hour later by the clock, no frame needed";
}

TEST_F(QuestTabs, AReplyForAnotherTabOnlyMarksItAndAClosedWindowIgnoresRerolls) {
  quests->SetDailyQuest(
      std::make_shared<ClientQuestManager::QuestList>(std::vector<std::shared_ptr<BM::QuestData>>{Daily(1, 3)}));
  auto* tabs = platform::GameObject::Create("Tabs")->AddComponent<TabsUI>();
  view->tabsUI = tabs;
  // The login tab is the one on screen, so a daily reply concerns a tab the player is not looking
  // at.
  tabs->current = static_cast<int32_t>(DailyQuestsView::DailyQuestTab::Login);
  // The flags are cleared by hand so that the one found set below can only come from the reply.
  view->isDailyTabDirty = view->isLoginTabDirty = view->isAchievementSeasonTabDirty = false;
  view->viewState = ViewState::Open;
  DailyQuestUI& row = *daily->GetDailyQuestUIs()[0];
  view->OnGetQuestData(QuestCategory::DailyQuest);
  EXPECT_TRUE(view->isDailyTabDirty);
  EXPECT_EQ(row.QuestId(), -1) << "the login tab is shown: nothing rebuilt";
  tabs->current = static_cast<int32_t>(DailyQuestsView::DailyQuestTab::DailyQuest);
  // Switching to the daily tab alone rebuilds nothing. This call finds the mark left by the reply,
  // binds the row and clears the flag.
  view->ReloadCurrentTab();
  EXPECT_EQ(row.QuestId(), 1);
  EXPECT_FALSE(view->isDailyTabDirty);

  // The daily tab is still the current one, so the window's state is the only thing left that can
  // hold back the reply.
  view->viewState = ViewState::Ready;
  row.Clear();
  BM::RerollQuestResponse reply;
  reply.CompleteQuestCategory = QuestCategory::DailyQuest;
  // The reply names the quest the row held before it was cleared. Handling it by rebuilding the
  // tab would bind id 1 again.
  reply.NewQuest = std::make_shared<BM::QuestData>(Progress(1, 3));
  view->HandleResponse(reply);
  EXPECT_EQ(row.QuestId(), -1) << "closed: the reroll reply changes nothing in the window";
}

// ---- reward previews

// The boxes a reward pop-up was asked to preview, and how.
class QuestPreviewPopUp : public platform::Component, public NullRewardPopUp {
 public:
  // Holds the boxes of the latest draw and is emptied by Clear, so an empty list can mean either
  // cleared or never drawn. The counters below tell the two apart.
  std::vector<int32_t> boxIds;
  int shown = 0, inits = 0, clears = 0;
  bool iconOnly = false;
  std::vector<int32_t> itemIds;
  std::vector<std::pair<int32_t, int32_t>> currencies;  // id, amount
  std::string slot;                                     // the random slot: "hidden" or "<rarity> <item id>"
  void ShowRandomIngredient(bool show, BM::RareType rareType, int32_t itemId) override {
    // Rarity and item id are joined into one text, such as "Epic 40", so a single comparison
    // covers both.
    slot = show ? std::string(KDR::EnumName(rareType)) + " " + std::to_string(itemId) : "hidden";
  }
  void DisplayReward(const EquipmentList* equipments, const CurrencyList* amounts) override {
    // Both lists are emptied first, and either argument may be null, so the result always
    // describes the latest call alone.
    itemIds.clear();
    currencies.clear();
    if (equipments)
      for (const auto& e : *equipments) itemIds.push_back(e->itemId);
    if (amounts)
      for (const auto& c : *amounts) currencies.emplace_back(c->currencyId, c->value);
  }
  void AppendEquipment(std::shared_ptr<BM::Equipment>) override {}
  BaseView* Process() override { return nullptr; }
  void Init() override { ++inits; }
  void Clear() override {
    // Counted separately from the draws and without resetting their number, so a test can still
    // see how often something was shown.
    ++clears;
    boxIds.clear();
  }
  void DisplayBoxReward(const std::vector<int32_t>& boxes, bool, bool showIconOptionBoxOnly) override {
    ++shown;
    boxIds = boxes;
    iconOnly = showIconOptionBoxOnly;
  }
};

TEST_F(QuestWindow, ARowsPreviewIsDrawnOnlyWhenItsQuestChanges) {
  DailyQuestUI* row = MakeRow();
  auto* preview = row->gameObject().AddComponent<QuestPreviewPopUp>();
  // Attached before the first load, because the boxes are drawn while the row is being bound.
  row->rewardPopUpUI = preview;
  auto record = Daily(30, 3);
  QuestAt(30)->levels.front()->boxIds = {5, 6};
  row->LoadQuestRandomReward(*QuestAt(30), *record, true);
  EXPECT_EQ(preview->boxIds, (std::vector<int32_t>{5, 6}));
  EXPECT_TRUE(preview->iconOnly) << "option boxes by their icon in a row";
  row->LoadQuestRandomReward(*QuestAt(30), *record, true);
  // The count stays at 1 although the row was loaded twice; the boxes alone could not show this,
  // as both draws would give the same ids.
  EXPECT_EQ(preview->shown, 1) << "the same quest again draws nothing";
  // Clearing the row has to pass on to its pop-up, or the old boxes would stay visible on an empty
  // row.
  row->Clear();
  EXPECT_TRUE(preview->boxIds.empty());
}

TEST_F(QuestWindow, ADefaultAchievementPreviewsItsBoxesTopRewardWithoutEventMounts) {
  AddCard(3, BM::EquipmentType::Weapons);
  AddCard(980, BM::EquipmentType::Horse);  // an event horse
  auto box = registry.AddData<BM::Box>();
  box->randomType = BM::RandomType::CheckBox;
  // Each pack has a chance of 100 and a fixed amount, so the top reward shown depends on what the
  // packs are and not on luck.
  const auto pack = [](BM::ItemClass kind, int32_t id, int32_t number) {
    auto p = std::make_shared<BM::RandomPack>();
    p->itemClass = kind;
    p->itemId = id;
    p->chance = 100;
    p->minNumber = p->maxNumber = number;
    return p;
  };
  box->randomPacks = {pack(BM::ItemClass::Currency, static_cast<int32_t>(BM::CurrencyID::Gold), 50),
                      pack(BM::ItemClass::Card, 3, 1), pack(BM::ItemClass::Card, 980, 1)};
  auto quest = MakeQuest(50, QuestType::EndSeasonTopPlayer, QuestCategory::Achivement);
  quest->boxId = box->id;
  DailyQuestUI* row = MakeRow();
  auto* preview = row->gameObject().AddComponent<QuestPreviewPopUp>();
  row->rewardPopUpUI = preview;
  auto record = std::make_shared<BM::QuestData>(Progress(50, 1));
  row->LoadQuest(*quest, *record);
  // Of the two cards in the box, only the weapon is listed. The gold arrives separately through
  // the currency list.
  EXPECT_EQ(preview->itemIds, std::vector<int32_t>{3}) << "the event horse is left out";
  EXPECT_EQ(preview->currencies,
            (std::vector<std::pair<int32_t, int32_t>>{{static_cast<int32_t>(BM::CurrencyID::Gold), 50}}));
  // The row still remembers the box as a whole, although the pop-up was given its contents.
  EXPECT_EQ(row->previewBoxIds, std::vector<int32_t>{box->id});
}

// One or two ingredients in a top reward fill the random slot with the first of them, Epic, or
// Legendary for a top-three box; none, or three, hide it.
TEST_F(QuestWindow, ATopRewardsIngredientsFillItsRandomSlot) {
  AddCard(3, BM::EquipmentType::Weapons);
  for (int32_t id : {40, 41, 42}) AddCard(id, BM::EquipmentType::Ingredient);
  while (registry.GetDataCount<BM::Box>() <= ::GameConst::BOX_PLAYER_TOP1) registry.AddData<BM::Box>();
  const auto fill = [](BM::Box& box, const std::vector<int32_t>& cards) {
    box.randomType = BM::RandomType::CheckBox;
    // The packs are replaced, not added to, so nothing that was in the box before can affect the
    // case.
    box.randomPacks = {};
    for (int32_t id : cards) {
      auto p = std::make_shared<BM::RandomPack>();
      p->itemClass = BM::ItemClass::Card;
      p->itemId = id;
      p->chance = 100;
      p->minNumber = p->maxNumber = 1;
      box.randomPacks.push_back(p);
    }
  };
  // {40, 3} shows that a weapon does not count as an ingredient. {41, 40} shows that the first in
  // box order wins and not the lowest id. The last case uses the top box and so gives Legendary.
  const struct {
    std::vector<int32_t> cards;
    bool topThree;
    const char* slot;
  } cases[] = {
      {{3}, false, "hidden"},          {{40, 3}, false, "Epic 40"},  {{41, 40}, false, "Epic 41"},
      {{40, 41, 42}, false, "hidden"}, {{42}, true, "Legendary 42"},
  };
  int32_t questId = 60;
  for (const auto& c : cases) {
    // The rarity depends on which box it is, so the top-three case must take the existing box with
    // that id. The others get a new one.
    std::shared_ptr<BM::Box> box =
        c.topThree ? registry.GetData<BM::Box>(::GameConst::BOX_PLAYER_TOP1) : registry.AddData<BM::Box>();
    ASSERT_TRUE(box);
    fill(*box, c.cards);
    auto quest = MakeQuest(questId, QuestType::EndSeasonTopPlayer, QuestCategory::Achivement);
    quest->boxId = box->id;
    DailyQuestUI* row = MakeRow();
    auto* preview = row->gameObject().AddComponent<QuestPreviewPopUp>();
    row->rewardPopUpUI = preview;
    // The quest above was made with the same id. The increment after use gives the next case a
    // fresh quest.
    auto record = std::make_shared<BM::QuestData>(Progress(questId++, 1));
    row->LoadQuest(*quest, *record);
    EXPECT_EQ(preview->slot, c.slot) << c.cards.size() << " cards, first " << c.cards.front();
  }
}

TEST_F(LoginCalendar, EachDayPreviewsItsFirstBoxesAndADayBeyondTheDataNone) {
  std::vector<std::pair<QuestPreviewPopUp*, QuestPreviewPopUp*>> previews;
  // Index 0 has a level and index 25 does not, since the calendar below has 20 days.
  for (int day : {0, 25}) {
    LoginGiftUI& cell = Cell(day);
    // Both pop-ups sit on the same cell object, and the pointers kept here tell the free one from
    // the VIP one.
    auto* free = cell.gameObject().AddComponent<QuestPreviewPopUp>();
    auto* vip = cell.gameObject().AddComponent<QuestPreviewPopUp>();
    cell.rewardsFree.popUp = free;
    cell.rewardsPay.popUp = vip;
    previews.emplace_back(free, vip);
  }
  Calendar(20);
  panel->Reload();
  // Box 100 belongs to the first day, and the two lines share their box ids, so both pop-ups must
  // show it.
  EXPECT_EQ(previews[0].first->boxIds, std::vector<int32_t>{100});
  EXPECT_EQ(previews[0].second->boxIds, std::vector<int32_t>{100});
  // The calendar shows option boxes in full, whereas a quest row asks for their icon alone.
  EXPECT_FALSE(previews[0].first->iconOnly);
  EXPECT_EQ(previews[1].first->shown + previews[1].second->shown, 0) << "day 26 has no level";
  // Nothing is drawn for the missing day, but its pop-up must still be cleared, so that a cell
  // cannot keep a preview from an earlier load.
  EXPECT_GE(previews[1].first->clears, 1);
}

}  // namespace quest_window_test
