// The season progress window as the client's scene builds it: the Daily list's cells show each
// event's state and open a reward pop-up of their own with the event's reward boxes; the Season list
// fills its own cells once its tab is selected, the tab bar's presses switch the lists and the help
// button leaves the window. Presses run the buttons' listeners: without a logged-in player the
// window's input gate is closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arenas/ui/SeasonViews.h"
#include "core/time/DataUtilsTime.h"
#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/ServerConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "hud/main/HUDView.h"
#include "hud/windows/SuggestionQuestPanel.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonUI.h"
#include "quests/events/TabSeasonEvent.h"
#include "quests/ui/BeginnerQuestView.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/ClientUIScene.h"

namespace client_ui_scene_events_test {

namespace BM = KDR::DataModels::BaseModels;

// The hub's rules (a box's packs, the sure ones drawn) on a fixed server clock.
class SceneClock : public BM::InMemoryDataHub {
 public:
  platform::DateTime now = platform::DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  std::shared_ptr<BM::ServerConfig> config = std::make_shared<BM::ServerConfig>();
  platform::DateTime ServerNow() const override { return now; }
  platform::DateTime CurrentTime() const override { return now; }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }
  // A pack drawn at its least (the test's packs are sure and of one number).
  platform::List<std::shared_ptr<BM::ItemPack>> GetItemPackFromRandomPacks(
      const platform::List<std::shared_ptr<BM::RandomPack>>& randomPacks) override {
    platform::List<std::shared_ptr<BM::ItemPack>> drawn{};
    for (const auto& random : randomPacks) {
      if (!random) continue;
      auto pack = std::make_shared<BM::ItemPack>();
      pack->itemClass = random->itemClass, pack->itemId = random->itemId, pack->number = random->minNumber;
      drawn.push_back(pack);
    }
    return drawn;
  }
};

class SceneEvents : public NullEventManager {
 public:
  std::vector<std::shared_ptr<GameEventData>> events;
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return events; }
};

std::shared_ptr<GameEventData> Event(const char* id, const char* startDay) {
  auto e = std::make_shared<GameEventData>();
  e->id = id;
  e->state = BM::GameEventState::Active;
  e->eventId = BM::GameEventId::TRex;
  e->startDay = startDay;
  return e;
}

// An event running today in one window; windows around noon are on the same day in every time zone
// the tests run in.
std::shared_ptr<GameEventData> Daily(const char* id, const char* start, const char* end) {
  auto e = Event(id, "2024-01-01T00:00:00.000Z");
  e->haveTime = true;
  auto window = std::make_shared<BM::GameEventTime>();
  window->timeStart = start, window->timeEnd = end;
  e->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  e->gameEventTimes.push_back(window);
  return e;
}

// The shown amounts of a cell's reward pop-up, in order.
std::vector<std::string> Amounts(const SeasonUI& cell) {
  std::vector<std::string> out;
  auto* popUp = dynamic_cast<RewardPopUpUI*>(cell.rewardPopUpUI.get());
  if (!popUp || !popUp->currencyElements) return out;
  for (ItemUI* item : popUp->currencyElements->Elements())
    if (auto* amount =
            item && item->gameObject().activeSelf() ? item->gameObject().GetComponent<CurrencyRewardUi>() : nullptr)
      out.push_back(amount->value ? amount->value->text() : "?");
  return out;
}

class SeasonProgressScene : public ::testing::Test {
 protected:
  SeasonProgressScene() {
    // Two events of the calendar, each with a reward box that surely gives 7 gold.
    auto box = data.AddData<BM::Box>();
    box->randomType = BM::RandomType::CheckBox;
    auto gold = std::make_shared<BM::RandomPack>();
    gold->itemClass = BM::ItemClass::Currency, gold->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
    gold->chance = 100, gold->minNumber = 7, gold->maxNumber = 7;
    box->randomPacks = {gold};
    for (const char* name : {"Rex Hunt", "Night Watch"}) {
      auto row = data.AddData<BM::GameEvent>();
      row->SetName(0, name);
      row->boxIds = platform::List<int32_t>(std::vector<int32_t>{box->id});
    }
    clock.config->startSeasonDate = "2024-01-01T00:00:00.000Z";
    clock.gameDataConfig = std::make_shared<BM::GameDataConfig>();  // box contents need a tuning record
    scene.AddGameWindows();
    view = platform::FindObjectOfType<SeasonProgressView>();
    if (!view) return;
    view->StartCoroutine(view->InitializeInternal(nullptr));
    engine.Tick(0.1f);
  }

  platform::Engine engine{platform::EngineOptions{"ui-scene-events", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  SceneClock clock;
  SceneEvents events;
  platform::ServiceBinding<BM::IDataHub> clockBinding{&clock};
  platform::ServiceBinding<IEventManager> eventsBinding{&events};
  ClientUIScene scene;
  SeasonProgressView* view = nullptr;
};

TEST_F(SeasonProgressScene, DailyCellsShowEachEventsStateAndTheirPresentBoxPreviewsTheRewardBoxesInItsOwnPopUp) {
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->tabDaily && view->tabDaily->scroller);
  events.events = {Daily("0", "11:00:00.000Z", "13:00:00.000Z"), Daily("1", "12:30:00.000Z", "13:30:00.000Z")};
  view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  const auto& cells = view->tabDaily->activeCells;
  ASSERT_EQ(cells.size(), 2u) << "one cell per entry (the spacer row is not one)";
  const auto groups = [](const SeasonUI& cell) {
    return std::vector<bool>{cell.beforeHost->gameObject().activeSelf(), cell.runningHost->gameObject().activeSelf(),
                             cell.overHost->gameObject().activeSelf()};
  };
  SeasonUI& running = *cells[0];
  SeasonUI& coming = *cells[1];
  EXPECT_EQ(groups(running), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(groups(coming), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(running.uiElementHost->FindText(UIElementType::Name)->text(), "Rex Hunt");
  EXPECT_EQ(coming.uiElementHost->FindText(UIElementType::Name)->text(), "Night Watch");
  // Within a frame each state's label is followed by its time: an hour left of the running one,
  // half an hour until the coming one starts.
  engine.Tick(0.1f);
  const auto stateTexts = [](UIElementHost& group) {
    return std::pair{group.FindText(UIElementType::Label)->text(), group.FindText(UIElementType::Time)->text()};
  };
  const auto [runningLabel, timeLeft] = stateTexts(*running.runningHost);
  const auto [comingLabel, timeToStart] = stateTexts(*coming.beforeHost);
  EXPECT_EQ(runningLabel, UIManager::GetDialog(554));
  EXPECT_EQ(comingLabel, UIManager::GetDialog(566));
  EXPECT_NE(timeLeft, "") << "the running event shows no time left";
  EXPECT_NE(timeToStart, "") << "the coming event shows no time until it starts";
  EXPECT_NE(timeLeft, timeToStart);
  ASSERT_NE(running.rewardPopUpUI.get(), nullptr);
  EXPECT_NE(running.rewardPopUpUI.get(), coming.rewardPopUpUI.get()) << "each cell has its own pop-up";
  ASSERT_NE(running.popupAnimator.get(), nullptr);
  EXPECT_FALSE(running.popupAnimator->gameObject().activeSelf()) << "hidden until the box is opened";

  platform::Button* present = running.uiElementHost->FindButton(UIElementType::Rewardted);
  ASSERT_NE(present, nullptr);
  present->onClick.Invoke();
  EXPECT_TRUE(running.IsOpenBox());
  EXPECT_TRUE(running.popupAnimator->gameObject().activeSelf());
  EXPECT_EQ(Amounts(running), std::vector<std::string>{"7"}) << "the event's box surely gives 7 gold";
  for (const std::string& shown : Amounts(coming)) EXPECT_EQ(shown, "") << "the other cell draws nothing";
  EXPECT_FALSE(coming.IsOpenBox());
  present->onClick.Invoke();
  EXPECT_FALSE(running.IsOpenBox()) << "a second press closes the box";

  // A reload hands the cells out again with their boxes closed.
  present->onClick.Invoke();
  events.events.push_back(Daily("1", "11:30:00.000Z", "12:45:00.000Z"));
  view->isDailyDirty = true;
  view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  ASSERT_EQ(cells.size(), 3u);
  for (const auto& cell : cells) EXPECT_FALSE(cell->IsOpenBox());
}

TEST_F(SeasonProgressScene, TheSeasonListFillsItsOwnCellsOnceItsTabIsSelectedAndTheTabButtonsSwitchTheLists) {
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->tabsUI && view->tabSeason && view->tabSeason->scroller && view->tabSeason->viewport);
  TabsUI& tabs = *view->tabsUI;
  ASSERT_EQ(tabs.buttons.size(), 2u);
  EXPECT_FALSE(view->tabSeason->gameObject().activeSelf()) << "the Daily tab comes first";

  auto later = Event("1", "2024-03-10T00:00:00.000Z");
  later->endDay = "2024-03-20T00:00:00.000Z";
  auto first = Event("0", "2024-02-01T00:00:00.000Z");
  first->endDay = "2024-03-31T00:00:00.000Z";
  view->CreateSeasonGameEventData(
      platform::List<std::shared_ptr<GameEventData>>(std::vector<std::shared_ptr<GameEventData>>{later, first}));
  EXPECT_TRUE(view->tabSeason->activeCells.empty()) << "not shown yet: nothing built";
  view->SelectSeasonTab();
  EXPECT_EQ(tabs.Current(), SeasonProgressView::TAB_SEASON);
  EXPECT_EQ(view->currentTab, SeasonProgressView::TAB_SEASON);
  EXPECT_TRUE(view->tabSeason->gameObject().activeSelf());
  EXPECT_FALSE(view->tabDaily->gameObject().activeSelf());
  const auto& cells = view->tabSeason->activeCells;
  ASSERT_EQ(cells.size(), 2u);
  const SeasonUI& shownFirst = *cells[0];
  ASSERT_TRUE(shownFirst.eventName && shownFirst.eventDay && shownFirst.eventCountdown && shownFirst.vfxGO);
  EXPECT_EQ(shownFirst.eventName->text(), "Rex Hunt") << "by start day";
  EXPECT_EQ(cells[1]->eventName->text(), "Night Watch");
  EXPECT_NE(shownFirst.eventDay->text().find(" 32"), std::string::npos) << shownFirst.eventDay->text();
  EXPECT_TRUE(shownFirst.vfxGO->activeSelf()) << "running on the server clock";
  EXPECT_FALSE(cells[1]->vfxGO->activeSelf()) << "not begun";
  EXPECT_EQ(shownFirst.viewport.get(), view->tabSeason->viewport.get());

  // Scrolling reaches the cells: a body out of the viewport is hidden, and shown again once back.
  platform::RectTransform* content = platform::RectTransform::Of(cells[0]->gameObject().parent());
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->gameObject().name(), "Content");
  platform::RecyclingListView& list = *view->tabSeason->scroller;
  ASSERT_GT(list.ScrollableSize(), 0.0f);
  const platform::Vector2 inPlace = content->anchoredPosition();
  content->SetAnchoredPosition({inPlace.x, inPlace.y + 100000});
  list.SetScrollPosition(list.ScrollableSize());
  for (const auto& cell : cells) EXPECT_FALSE(cell->targetObject->activeSelf()) << "out of view";
  content->SetAnchoredPosition(inPlace);
  list.SetScrollPosition(0);
  for (const auto& cell : cells) EXPECT_TRUE(cell->targetObject->activeSelf()) << "back in view";

  // The user's tab clicks load the other list, each completion once.
  const int32_t seasonReloads = view->seasonReloads;
  const auto press = [&tabs](int32_t tab) {
    tabs.buttons[static_cast<std::size_t>(tab)]->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  };
  press(SeasonProgressView::TAB_DAILY);
  EXPECT_EQ(view->currentTab, SeasonProgressView::TAB_DAILY);
  EXPECT_TRUE(view->tabDaily->gameObject().activeSelf());
  press(SeasonProgressView::TAB_SEASON);
  EXPECT_EQ(view->currentTab, SeasonProgressView::TAB_SEASON);
  EXPECT_EQ(view->seasonReloads, seasonReloads) << "a clean list only refreshes its visible cells";
  EXPECT_EQ(view->seasonRefreshes, 1);

  // The window's texts are the scene's.
  ASSERT_TRUE(view->seasonID && view->time && view->loading);
  view->OnSetSeasonId(4);
  EXPECT_NE(view->seasonID->text().find(" 5"), std::string::npos) << view->seasonID->text();

  // Its help button leaves the window for the help.
  platform::Button* help = nullptr;
  for (platform::Button* b : view->gameObject().GetComponentsInChildren<platform::Button>(true))
    if (b->gameObject().name() == std::string("Help")) help = b;
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(view->IsOpen());
  help->onClick.Invoke();
  EXPECT_FALSE(view->IsOpen());
}

// The game windows' scene, whatever window a test looks at.
using GameWindowsScene = SeasonProgressScene;

// The beginner quest window claims each quest of the line through its panel: without the panel
// and its quest button it would show and send nothing.
TEST_F(GameWindowsScene, TheBeginnerQuestWindowHoldsThePanelThatClaimsItsQuests) {
  auto* beginner = platform::FindObjectOfType<BeginnerQuestView>();
  ASSERT_NE(beginner, nullptr);
  SuggestionQuestPanel* panel = beginner->suggestionQuestPanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->btnQuest.get(), nullptr);
  EXPECT_NE(panel->btnQuest->uiButton.get(), nullptr);
  EXPECT_NE(panel->btnQuest->text.get(), nullptr) << "the quest's text and progress show on the button";
  EXPECT_TRUE(panel->rectPopup && panel->rectGlow);
  // Closed at the line's end, it leaves the screen.
  ASSERT_NE(panel->fadeGroup.get(), nullptr);
  panel->Init();
  EXPECT_GT(panel->fadeGroup->alpha(), 0.0f);
  panel->Close();
  EXPECT_EQ(panel->fadeGroup->alpha(), 0.0f);
  EXPECT_FALSE(panel->fadeGroup->blocksRaycasts());
}

// The HUD's revive buttons stand in its registry under their roles, hidden until the death: without
// them a fallen player could not come back.
TEST_F(GameWindowsScene, TheHudHoldsItsReviveButtonsHiddenUnderTheirRoles) {
  auto* hud = platform::FindObjectOfType<HUDView>(true);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->uiElementHost.get(), nullptr);
  for (const UIElementType role :
       {UIElementType::Revive, UIElementType::ReviveFar, UIElementType::ReviveFarQM, UIElementType::UnlockReviveFar}) {
    TabButtonUI* button = hud->uiElementHost->FindButtonUI(role);
    ASSERT_NE(button, nullptr) << static_cast<int>(role);
    EXPECT_NE(button->uiButton.get(), nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf()) << static_cast<int>(role);
  }
}

}  // namespace client_ui_scene_events_test
