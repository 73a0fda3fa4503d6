// The season progress window's Daily tab with 200 events running today, each refresh working the
// list out from the event list again: an unchanged list only refreshes the visible cells, against
// the baseline that rebuilds the whole recycling list at every refresh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "arenas/ui/SeasonViews.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/events/SeasonUI.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Time stands still here, so an event stays in the same group from one refresh to the next and the
// list really is unchanged.
class BenchClock : public BM::NullDataHub {
 public:
  platform::DateTime now = platform::DateTime(2024, 3, 5, 11, 0, 0, 0, platform::DateTimeKind::Utc);
  platform::DateTime ServerNow() const override { return now; }
};

// Returns a copy of the vector whose pointers share the same records; both benchmarks pay for that
// copy alike.
class BenchEvents : public NullEventManager {
 public:
  std::vector<std::shared_ptr<GameEventData>> events;
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return events; }
};

// The start hour runs from 6 to 17 and repeats every 12 events, and each window lasts two hours.
// Against 11:00, event 0 (06:00 to 08:00) is over, event 4 (10:00 to 12:00) is running and event
// 11 (17:00 to 19:00) is still to come.
std::shared_ptr<GameEventData> DailyEvent(int i) {
  auto e = std::make_shared<GameEventData>();
  e->id = std::to_string(i);
  e->eventId = i % 2 ? BM::GameEventId::TRex : BM::GameEventId::Hunting;
  e->startDay = "2024-01-01T00:00:00.000Z";
  e->haveTime = true;
  auto window = std::make_shared<BM::GameEventTime>();
  window->dayOfWeek = -1;
  // Windows before, around and after the clock's 11:00: every group of the list is filled.
  const int hour = 6 + i % 12;
  // Pads to two digits, so 6 becomes "06". The latest end is 19, so no window crosses midnight.
  const auto two = [](int h) { return (h < 10 ? "0" : "") + std::to_string(h); };
  window->timeStart = two(hour) + ":00:00.000Z";
  window->timeEnd = two(hour + 2) + ":00:00.000Z";
  e->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  e->gameEventTimes.push_back(window);
  return e;
}

// Member order matters: the engine and its scope are made first and destroyed last, and the
// bindings come after the clock and events they point to, so they are released before them.
struct DailyScene {
  platform::Engine engine{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope{engine};
  BenchClock clock;
  BenchEvents events;
  platform::ServiceBinding<BM::IDataHub> clockBinding{&clock};
  platform::ServiceBinding<IEventManager> eventsBinding{&events};
  SeasonProgressView* view = nullptr;

  DailyScene() {
    platform::Debug::SetConsoleOutput(false);
    BM::DataHolder::CreateInstance(BM::GameDataTypes());
    // The events must be in place before the Refresh at the end of the constructor, which builds
    // the list from them.
    for (int i = 0; i < 200; ++i) events.events.push_back(DailyEvent(i));
    auto* canvas = platform::UIBuilder::CreateCanvas("Canvas");
    platform::GameObject* root = &canvas->gameObject();
    view = root->AddComponent<SeasonProgressView>();
    auto* tab = platform::GameObject::Create("TabDaily", root)->AddComponent<TabSeasonEvent>();
    auto* list = tab->gameObject().AddComponent<platform::RecyclingListView>();
    list->viewportSize = 1200;
    // The lambda holds a plain pointer to root, so root has to live as long as the list may ask
    // for cells.
    list->makeCell = [root] {
      return platform::UIBuilder::CreateRect("Cell", root)->gameObject().AddComponent<SeasonUI>();
    };
    tab->scroller = list;
    tab->tabType = TabSeasonEventType::Daily;
    tab->Init(clock.now);
    view->tabDaily = tab;
    // This first refresh fills the list outside the timed loop, so the unchanged benchmark starts
    // from a list that is already built.
    Refresh();
  }
  void Refresh() {
    // Raised again on each call, since the tab being opened is the one already showing.
    view->isDailyDirty = true;
    view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  }
};

void BM_DailyRefreshUnchanged(benchmark::State& state) {
  DailyScene scene;
  for (auto _ : state) {
    scene.Refresh();
    benchmark::DoNotOptimize(scene.view->eventTimesSorted.data());
  }
  // A total for the scene rather than a figure per iteration; the constructor's refresh falls
  // within it too.
  state.counters["reloads"] = scene.view->dailyReloads;
  state.counters["entries"] = static_cast<double>(scene.view->eventTimesSorted.size());
}
BENCHMARK(BM_DailyRefreshUnchanged);

// Baseline: the same refresh, with the whole list rebuilt every time.
void BM_DailyRefreshFullRebuild(benchmark::State& state) {
  DailyScene scene;
  for (auto _ : state) {
    // Forgetting the signature of the last list makes the next refresh see a change and rebuild,
    // though the events are the same. The clear is timed with the refresh.
    scene.view->dailyDataSignature.clear();
    scene.Refresh();
    benchmark::DoNotOptimize(scene.view->eventTimesSorted.data());
  }
  // Both benchmarks use the same scene, so this should match the entries of the unchanged run.
  state.counters["entries"] = static_cast<double>(scene.view->eventTimesSorted.size());
}
BENCHMARK(BM_DailyRefreshFullRebuild);

}  // namespace

BENCHMARK_MAIN();
