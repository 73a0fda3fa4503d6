// The event bus's raise and registration, and the widget registry's look-ups and unchanged-text
// writes, per call, with the heap allocations each call makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchAllocations.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/UIElementHost.h"

namespace {

using bench_allocations::AllocationCounter;

struct QuestClaimed {
  int questId = 0;
};

struct Subscriber {
  long long seen = 0;
  void OnQuest(QuestClaimed e) { seen += e.questId; }
};

// Members are built in this order and destroyed in reverse, so the scope refers to a live engine
// throughout. A benchmark creates its Context first, before it registers handlers or builds
// objects.
struct Context {
  platform::Engine engine{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope{engine};
  Context() { platform::Debug::SetConsoleOutput(false); }
};

void BM_Raise(benchmark::State& state) {
  Context ctx;
  // Sized once and not grown afterwards: each handler keeps the address of an element, which a
  // reallocation would leave dangling.
  std::vector<Subscriber> subscribers(static_cast<std::size_t>(state.range(0)));
  for (auto& s : subscribers) EventDispatcher::Register(GAME_EVENT_HANDLER(&s, &Subscriber::OnQuest));
  // Created after the registrations, so their allocations fall before the counter's lifetime.
  AllocationCounter count(state);
  for (auto _ : state) EventDispatcher::Raise(QuestClaimed{1});
  benchmark::DoNotOptimize(subscribers.front().seen);
}
BENCHMARK(BM_Raise)->Arg(1)->Arg(8)->Arg(64);

void BM_RegisterUnregister(benchmark::State& state) {
  Context ctx;
  // These sixteen stay registered throughout, so each timed pair works beside existing handlers
  // rather than on an empty list.
  std::vector<Subscriber> others(16);
  for (auto& s : others) EventDispatcher::Register(GAME_EVENT_HANDLER(&s, &Subscriber::OnQuest));
  Subscriber me;
  AllocationCounter count(state);
  for (auto _ : state) {
    EventDispatcher::Register(GAME_EVENT_HANDLER(&me, &Subscriber::OnQuest));
    // The handler is built anew from the same object and method, so removal depends on matching
    // those two, not on a kept handle.
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(&me, &Subscriber::OnQuest));
  }
}
BENCHMARK(BM_RegisterUnregister);

struct HostScene : Context {
  UIElementHost* host = nullptr;
  HostScene() {
    auto* canvas = platform::UIBuilder::CreateCanvas("Canvas");
    host = canvas->gameObject().AddComponent<UIElementHost>();
    for (int i = 0; i < 64; ++i) {
      std::string name(1, 'T');  // not "T" + text: GCC 12 misreads that form in optimised builds
      name += std::to_string(i);
      host->AddText(platform::UIBuilder::CreateText(name, &canvas->gameObject(), ""), UIElementType::Name, i);
    }
    host->BuildCacheIfNeeded();
  }
};

void BM_FindText(benchmark::State& state) {
  HostScene scene;
  int id = 0;
  AllocationCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.host->FindText(UIElementType::Name, id));
    // Wraps by mask: 63 + 1 = 64, and 64 & 63 = 0. This needs a power of two and must match the 64
    // texts HostScene adds.
    id = (id + 1) & 63;
  }
}
BENCHMARK(BM_FindText);

void BM_SetTextUI_Unchanged(benchmark::State& state) {
  HostScene scene;
  // The first write happens before counting, so every timed write repeats a text already set.
  scene.host->SetTextUI(UIElementType::Name, "Hero of the north");
  AllocationCounter count(state);
  for (auto _ : state) scene.host->SetTextUI(UIElementType::Name, "Hero of the north");
}
BENCHMARK(BM_SetTextUI_Unchanged);

}  // namespace

BENCHMARK_MAIN();
