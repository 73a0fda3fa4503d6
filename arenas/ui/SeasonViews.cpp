/*
 * Drives two season windows: one shows the season's label and a countdown, the other a Daily and a
 * Season list behind tabs. New data or an opening sets a tab's dirty flag, and the tab completion
 * handler then either reloads that list or refreshes its visible cells. Daily entries are
 * filtered, sorted and grouped on the server clock plus a day offset, and a text signature of the
 * result decides whether the cells are reloaded. Both windows close the default view while loading
 * and normally bring it back when closed.
 */
#include "arenas/ui/SeasonViews.h"

#include <algorithm>
#include <utility>

#include "arenas/ui/SeasonTexts.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameEvent.h"
#include "data/static/DataHolder.h"
#include "hud/windows/HelpView.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/events/SeasonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

void ShowNode(const platform::Ref<platform::GameObject>& node, bool on) {
  if (platform::GameObject* go = node.get()) go->SetActive(on);
}

// The event list the client holds.
std::vector<std::shared_ptr<GameEventData>> LocalEvents() {
  const IEventManager* events = platform::Service<IEventManager>::Get();
  return events ? events->GetLocalGameEventDatas() : std::vector<std::shared_ptr<GameEventData>>{};
}

}  // namespace

// ---- the info window

void SeasonInfoView::OnSetSeasonId(int32_t seasonId) {
  // Season ids count from 0 while the shown number counts from 1, so id 0 reads as season 1.
  KDR::Scene::SceneUtils::SetText(title, SeasonTexts::SeasonLabel(seasonId + 1));
}

void SeasonInfoView::ShowCountdown() {
  KDR::Scene::SceneUtils::SetText(time, SeasonTexts::InfoCountdown(SeasonTexts::RemainingSeasonOnEventClock()));
}

// Without a host the references already set stay as they are; with one, both are replaced by what
// the lookup returns.
void SeasonInfoView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  time = host->FindText(UIElementType::Time);
  title = host->FindText(UIElementType::Title);
}

// Blanks the time and hides the previous season's text and reward before waiting for the base
// initialisation, so the template's own contents don't stay up meanwhile.
platform::Routine SeasonInfoView::OnInitialize() {
  KDR::Scene::SceneUtils::SetText(time, "");
  if (platform::Text* text = previousSeasonText.get()) text->gameObject().SetActive(false);
  ShowNode(rewardProviousSeason, false);
  co_yield BaseView::OnInitialize();
}

void SeasonInfoView::OnLoadDataUI(BaseViewParamRef param) {
  // Paired with LoadDefaultView in OnClosed; a change to one needs the other.
  CloseDefaultView();
  ShowCountdown();
  BaseView::OnLoadDataUI(std::move(param));
}

void SeasonInfoView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

// ---- the progress window

void SeasonProgressView::OnSetSeasonId(int32_t seasonId) {
  seasonNumber = seasonId + 1;
  KDR::Scene::SceneUtils::SetText(seasonID, SeasonTexts::SeasonLabel(seasonNumber));
}

std::string SeasonProgressView::SeasonCountdownText() const {
  return SeasonTexts::SeasonCountdown(SeasonTexts::RemainingSeason(),
                                      UIManager::GetDialog(SeasonTexts::kSeasonLabelDialog),
                                      UIManager::GetDialog(SeasonTexts::kDaysDialog));
}

platform::DateTime SeasonProgressView::GetServerNow() const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const platform::DateTime now = hub ? hub->ServerNow() : platform::DateTime::Now();
  // The offset moves the whole Daily tab: with 1, tomorrow's weekday and date range pick the
  // entries, and their states are judged at that moment too.
  return now.AddDays(dayOffset);
}

// Rebuilds the Season rows from the delivered list. A null list leaves them empty, and the tab is
// still marked dirty, so rows from an earlier delivery are dropped.
void SeasonProgressView::CreateSeasonGameEventData(const platform::List<std::shared_ptr<GameEventData>>& gameEvents) {
  seasonEvents.clear();
  const BM::DataHolder& data = BM::DataHolder::Instance();
  if (!gameEvents.IsNull())
    for (const auto& record : gameEvents) {
      if (!record || record->state == BM::GameEventState::Completed) continue;
      int32_t index = -1;
      // The record's id is text, while the static table is keyed by number. An id that doesn't
      // parse, or is negative, has no row to consult and is skipped.
      if (!BM::TryParseInt32(record->id.str(), index) || index < 0) continue;
      const auto row = data.GetData<BM::GameEvent>(index);
      if (row && row->displayOnProgress) seasonEvents.push_back(record);
    }
  platform::Debug::Log("Season event count " + std::to_string(seasonEvents.size()));
  // The sort is stable, so events that start at the same time keep the order they were delivered
  // in.
  std::stable_sort(seasonEvents.begin(), seasonEvents.end(), [](const auto& a, const auto& b) {
    return DataUtils::StringToTime(a->startDay.str()) < DataUtils::StringToTime(b->startDay.str());
  });
  if (TabSeasonEvent* tab = tabSeason.get()) tab->gameEventDatas = seasonEvents;
  // The cells are reloaded at once only if the Season tab is on show; otherwise the flag makes the
  // next switch to it do a full reload.
  isSeasonDirty = true;
  if (IsOpen() && currentTab == TAB_SEASON) OnTabChangeComplete(TAB_SEASON);
}

void SeasonProgressView::SelectSeasonTab() {
  // The tab bar's own change raises the completion that loads the tab.
  if (TabsUI* tabs = tabsUI.get()) return tabs->SetTab(TAB_SEASON);
  // Without a tab bar nothing raises the completion, so it is called directly.
  OnTabChangeComplete(TAB_SEASON);
}

void SeasonProgressView::OpenHelpView() {
  Close();
  if (UIManager* ui = UIManager::instance())
    if (HelpView* help = ui->FindView<HelpView>()) help->OnClickHelpSeason();
}

// The one place where a tab's content is brought up to date, reached from the tab bar, an opening,
// new season data and the Daily tick. A dirty tab goes through its reload path; a clean one only
// redraws its visible cells. An index other than these two is remembered but loads nothing.
void SeasonProgressView::OnTabChangeComplete(int32_t index) {
  currentTab = index;
  if (index == TAB_SEASON) {
    TabSeasonEvent* tab = tabSeason.get();
    if (isSeasonDirty) {
      ++seasonReloads;
      isSeasonDirty = false;
      if (tab) {
        tab->gameEventDatas = seasonEvents;
        tab->ReloadData();
      }
    } else {
      ++seasonRefreshes;
      if (tab) tab->RefreshVisibleCells();
    }
  } else if (index == TAB_DAILY) {
    if (isDailyDirty) {
      ReloadDaily();
      isDailyDirty = false;
    } else {
      ++dailyRefreshes;
      if (TabSeasonEvent* tab = tabDaily.get()) tab->RefreshVisibleCells();
    }
  }
}

// Works in three steps: pick the events that run today, turn their Custom windows into entries,
// then order the entries by state. An event without times, or outside its start and effective end,
// gives none.
std::vector<std::shared_ptr<EventTimeData>> SeasonProgressView::DailyEntries(
    const std::vector<std::shared_ptr<GameEventData>>& events, platform::DateTime now) const {
  std::vector<std::shared_ptr<EventTimeData>> candidates;
  const int todayOfWeek = now.DayOfWeek();
  for (const auto& record : events) {
    if (!record || !record->haveTime || record->gameEventTimes.IsNull()) continue;
    const platform::DateTime start = DataUtils::StringToTime(record->startDay.str());
    const platform::DateTime end = BM::EventTimes().ServerEffectiveEndDay(*record);
    if (now < start || end < now) continue;
    bool today = false;
    // One Custom window for today is enough to let the event in; a dayOfWeek of -1 matches any
    // day.
    for (const auto& window : record->gameEventTimes)
      if (window && window->timeType == BM::GameEventTimeType::Custom &&
          (window->dayOfWeek == -1 || window->dayOfWeek == todayOfWeek))
        today = true;
    if (!today) continue;
    // Each Custom window becomes its own entry, so an event with two of them can take up two
    // lines.
    for (const auto& window : record->gameEventTimes) {
      if (!window || window->timeType != BM::GameEventTimeType::Custom) continue;
      auto entry = std::make_shared<EventTimeData>(this);
      entry->name = KDR::EnumName(record->eventId);
      entry->eventData = record;
      entry->gameEventTime = window;
      candidates.push_back(std::move(entry));
    }
  }
  // Sorting by preparation time comes before the grouping, which walks this order once per state.
  // Within a group the entries therefore stay in order of preparation time.
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
    return a->GetStateTime(EventState::Preparation) < b->GetStateTime(EventState::Preparation);
  });
  std::vector<std::shared_ptr<EventTimeData>> out;
  bool bossPlaced = false;
  for (EventState group : {EventState::InProgress, EventState::Preparation, EventState::End})
    for (const auto& entry : candidates) {
      if (entry->GetEventState(now) != group) continue;
      // Only the first boss entry met is kept. As running is walked first, a boss with one running
      // and one coming window shows just the running one.
      if (entry->eventData->eventId == BM::GameEventId::SeasonEventBoss) {
        if (bossPlaced) continue;
        bossPlaced = true;
      }
      out.push_back(entry);
    }
  return out;
}

// An entry of event 12 in arena 3 adds "12|3|", its state's number and ";". Order counts as well:
// the same entries in another order give another signature and so a full reload.
std::string SeasonProgressView::DailySignature(const std::vector<std::shared_ptr<EventTimeData>>& entries,
                                               platform::DateTime now) {
  if (entries.empty()) return "empty";
  std::string signature;
  for (const auto& entry : entries) {
    const bool known = entry && entry->eventData;
    signature += known ? entry->eventData->id.str() : "-1";
    signature += '|';
    signature += known ? std::to_string(entry->eventData->arenaId) : "-1";
    signature += '|';
    signature += known ? std::to_string(static_cast<int32_t>(entry->GetEventState(now))) : "-1";
    signature += ';';
  }
  return signature;
}

// Rebuilds the entries from the events held locally, then compares signatures. A single moment is
// used for picking the entries, for the signature and for the tab's clock, so they can't disagree
// about a state at a boundary.
void SeasonProgressView::ReloadDaily() {
  const platform::DateTime now = GetServerNow();
  eventTimesSorted = DailyEntries(LocalEvents(), now);
  // The notice comes each time the rebuild finds nothing, even if the list was already empty.
  if (eventTimesSorted.empty()) Notify(kNoDailyEventDialog, false);
  const std::string signature = DailySignature(eventTimesSorted, now);
  TabSeasonEvent* tab = tabDaily.get();
  if (tab) tab->SetServerNow(now);
  if (signature == dailyDataSignature) {
    ++dailyRefreshes;
    if (tab) tab->RefreshVisibleCells();
    return;
  }
  dailyDataSignature = signature;
  ++dailyReloads;
  if (tab) tab->ReloadData(eventTimesSorted);
}

// Builds the cell in code: the hosts file each child under its UIElementType. The three state
// groups start inactive, and only the timed ones get a Time text.
SeasonUI* SeasonProgressView::MakeDailyCell(platform::GameObject& parent) {
  using platform::UIBuilder;
  platform::GameObject& go = UIBuilder::CreateRect("DailyCell", &parent)->gameObject();
  auto* host = go.AddComponent<UIElementHost>();
  host->AddImage(UIBuilder::CreateImage("Panel", &go), UIElementType::Panel);
  host->AddImage(UIBuilder::CreateImage("Icon", &go), UIElementType::Icon);
  host->AddText(UIBuilder::CreateText("Name", &go, ""), UIElementType::Name);
  host->AddButton(UIBuilder::CreateButton("Present", &go), UIElementType::Rewardted);
  const auto group = [&go](const char* name, bool timed) {
    platform::GameObject& node = UIBuilder::CreateRect(name, &go)->gameObject();
    auto* h = node.AddComponent<UIElementHost>();
    h->AddText(UIBuilder::CreateText("Label", &node, ""), UIElementType::Label);
    if (timed) h->AddText(UIBuilder::CreateText("Time", &node, ""), UIElementType::Time);
    node.SetActive(false);
    return h;
  };
  auto* cell = go.AddComponent<SeasonUI>();
  cell->uiElementHost = host;
  cell->beforeHost = group("Before", true);
  cell->runningHost = group("Running", true);
  cell->overHost = group("Over", false);
  // Runs last, once the cell has its own host and all three group hosts.
  cell->Prepare();
  return cell;
}

void SeasonProgressView::MakeDailyList(TabSeasonEvent& tab) {
  auto* list = tab.gameObject().AddComponent<platform::RecyclingListView>();
  list->viewportSize = kDailyViewportHeight;
  // The cells live under the tab that owns the list.
  platform::GameObject* content = &tab.gameObject();
  // The raw pointer is held by a list that is a component of this same object.
  list->makeCell = [content] { return MakeDailyCell(*content); };
  tab.scroller = list;
}

void SeasonProgressView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  time = host->FindText(UIElementType::Time);
  seasonID = host->FindText(UIElementType::Title);
  loading = host->FindSceneObject(UIElementType::Loading);
}

platform::Routine SeasonProgressView::OnInitialize() {
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    // The listener holds a Ref and resolves it at each call, so a tab change that finds no view is
    // ignored.
    tabs->OnTabChangeCompleted.AddListener([self = platform::Ref<SeasonProgressView>(this)](int index) {
      if (SeasonProgressView* v = self.get()) v->OnTabChangeComplete(index);
    });
  }
  const platform::DateTime now = GetServerNow();
  if (TabSeasonEvent* tab = tabDaily.get()) {
    tab->tabType = TabSeasonEventType::Daily;
    // A list supplied by the scene is kept; one is made only when missing, and before Init runs.
    if (!tab->scroller) MakeDailyList(*tab);
    tab->Init(now);
  }
  if (TabSeasonEvent* tab = tabSeason.get()) {
    tab->tabType = TabSeasonEventType::Season;
    tab->Init(now);
  }
  KDR::Scene::SceneUtils::SetText(time, "");
  ShowNode(loading, false);
  co_yield BaseView::OnInitialize();
}

void SeasonProgressView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  if (TabSeasonEvent* tab = tabDaily.get()) tab->SetServerNow(GetServerNow());
  KDR::Scene::SceneUtils::SetText(time, SeasonCountdownText());
  KDR::Scene::SceneUtils::SetText(seasonID, SeasonTexts::SeasonLabel(seasonNumber));
  // Both flags are set, so each opening reloads the current tab now and the other one when it is
  // first switched to.
  isDailyDirty = isSeasonDirty = true;
  OnTabChangeComplete(currentTab);
  ShowNode(loading, false);
  CloseDefaultView();
}

// The countdown text is written on every update, while the Daily work below is held to one pass
// per interval and runs only with that tab open.
void SeasonProgressView::OnUpdate() {
  KDR::Scene::SceneUtils::SetText(time, SeasonCountdownText());
  if (!IsOpen() || currentTab != TAB_DAILY) return;
  // Unscaled time keeps the interval in real seconds, whatever the game's time scale is.
  const double now = platform::Time::unscaledTime();
  if (now < nextDailyUpdateTime) return;
  nextDailyUpdateTime = now + DAILY_UPDATE_INTERVAL;
  const platform::DateTime clock = GetServerNow();
  if (TabSeasonEvent* tab = tabDaily.get()) tab->SetServerNow(clock);
  bool changed = false;
  for (const auto& entry : eventTimesSorted) {
    const EventState state = entry->GetEventState(clock);
    if ((state == EventState::Preparation || state == EventState::InProgress) && entry->GetStateTime(state) < 0) {
      entry->SetNewState(state == EventState::InProgress ? EventState::Preparation : EventState::End);
      changed = true;
    }
  }
  // A changed state may move an entry to another group, so the list goes through the dirty path
  // and is rebuilt; otherwise redrawing the visible cells is enough.
  if (changed) {
    isDailyDirty = true;
    OnTabChangeComplete(TAB_DAILY);
  } else {
    ++dailyRefreshes;
    if (TabSeasonEvent* tab = tabDaily.get()) tab->RefreshVisibleCells();
  }
}

void SeasonProgressView::OnClosed() {
  StopAllCoroutines();
  BaseView::OnClosed();
  // isNavigate holds for one closing: it keeps the default view from loading and is then reset, so
  // the next closing restores that view as usual.
  if (!isNavigate)
    LoadDefaultView();
  else
    isNavigate = false;
}
