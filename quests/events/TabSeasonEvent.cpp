/*
 * Feeds a recycling list with season cells, either the season's scheduled events or the day's
 * occurrences, beneath an empty spacer at row 0. Init makes the tab the list's source, and a
 * reload has the list ask for row count, heights and cells again. SetCellView fills each cell from
 * the entry one below its row number and notes it in activeCells. The refresh and scroll passes
 * then walk activeCells, so a cell has to be bound before they reach it.
 */
#include "quests/events/TabSeasonEvent.h"

#include <algorithm>
#include <utility>

#include "platform/widgets/CanvasGroup.h"

void TabSeasonEvent::Init(platform::DateTime now) {
  serverNow = now;
  if (platform::RecyclingListView* list = scroller.get()) {
    list->source = this;
    list->lookAhead = kLookAhead;
    // The cells' glow follows the viewport as the list scrolls; bound once per list.
    if (scrollBoundTo_.get() != list) {
      // The listener holds a handle and not a bare pointer, so a scroll that comes after the tab
      // is gone does nothing.
      scrollBoundTo_ = list;
      list->onValueChanged.AddListener([self = platform::Ref<TabSeasonEvent>(this)](float) {
        if (TabSeasonEvent* tab = self.get()) tab->OnScrollerScrolled();
      });
    }
  }
}

void TabSeasonEvent::ReloadData(std::vector<std::shared_ptr<EventTimeData>> datas) {
  eventTimeDatas = std::move(datas);
  ReloadData();
}

void TabSeasonEvent::ReloadData() {
  // Emptied before the list reloads, so that cells bound during the reload stay noted.
  activeCells.clear();
  if (platform::RecyclingListView* list = scroller.get()) list->ReloadData();
}

void TabSeasonEvent::RefreshVisibleCells() {
  for (const auto& ref : activeCells)
    if (SeasonUI* cell = ref.get()) cell->OnUpdate();
}

void TabSeasonEvent::OnScrollerScrolled() {
  for (const auto& ref : activeCells)
    if (SeasonUI* cell = ref.get()) cell->OnScrollerScrolled();
}

std::vector<int32_t> TabSeasonEvent::GetEventReward(const EventTimeData& event) {
  if (!event.eventData) return {};
  const auto config = SeasonUI::GetGameEventConfig(*event.eventData);
  return config ? std::vector<int32_t>(config->boxIds.begin(), config->boxIds.end()) : std::vector<int32_t>{};
}

// The spacer counts even without data: three entries give four rows, none gives one.
std::size_t TabSeasonEvent::GetNumberOfCells() const {
  switch (tabType) {
    case TabSeasonEventType::Season: return gameEventDatas.size() + 1;
    case TabSeasonEventType::Daily: return eventTimeDatas.size() + 1;
  }
  return 0;
}

float TabSeasonEvent::GetCellViewSize(std::size_t dataIndex) const {
  if (dataIndex == 0) return kSpacerHeight;
  switch (tabType) {
    case TabSeasonEventType::Season: return kSeasonRowHeight;
    case TabSeasonEventType::Daily: return kDailyRowHeight;
  }
  return 0;
}

void TabSeasonEvent::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  auto* season = dynamic_cast<SeasonUI*>(&cell);
  if (!season) return;
  // The spacer row shows nothing and takes no tap; a cell it leaves shows again for a real row.
  platform::CanvasGroup* shown = season->GetComponent<platform::CanvasGroup>();
  if (!shown) shown = season->gameObject().AddComponent<platform::CanvasGroup>();
  shown->SetAlpha(dataIndex == 0 ? 0.0f : 1.0f);
  shown->SetBlocksRaycasts(dataIndex != 0);
  shown->SetInteractable(dataIndex != 0);
  if (dataIndex == 0) {
    // The spacer never updates.
    season->SetEnabled(false);
    return;
  }
  // A recycled cell may have been the spacer before, which switched it off.
  season->SetEnabled(true);
  const std::size_t entry = dataIndex - 1;
  if (tabType == TabSeasonEventType::Daily) {
    if (entry >= eventTimeDatas.size() || !eventTimeDatas[entry]) return;
    const auto& event = eventTimeDatas[entry];
    season->Load(event, event->GetEventState(serverNow), GetEventReward(*event));
  } else {
    if (entry >= gameEventDatas.size()) return;
    // The last event has no follower and passes null: with three events, row 3 is entry 2 and
    // there is no entry 3.
    season->Load(gameEventDatas[entry], entry + 1 < gameEventDatas.size() ? gameEventDatas[entry + 1] : nullptr,
                 viewport.get());
  }
  const platform::Ref<SeasonUI> ref(season);
  // The list may bind the same cell again for another row; noting it twice would update it twice
  // in each pass.
  if (std::find(activeCells.begin(), activeCells.end(), ref) == activeCells.end()) activeCells.push_back(ref);
}
