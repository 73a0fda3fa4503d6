// Cost of laying out a 1,000-row vertical list in a scroll view, and of a pointer hit test over it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/UIBuilder.h"

namespace {

// Builds a scroll view of buttons under its own engine and times two operations on it. The
// constructor lays the list out once, so neither benchmark pays for the first layout inside its
// loop. BM_LayoutRebuild then changes the spacing and forces a rebuild on each pass, while
// BM_HitTest leaves the scene alone and casts the same point again and again.
struct ListScene {
  // Members are built in this order and destroyed in reverse: the engine must exist before the
  // scope that refers to it, and both before the constructor body creates objects.
  platform::Engine engine{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope{engine};
  platform::ScrollView view;
  // Borrowed from the content object, not owned here.
  platform::VerticalLayoutGroup* group = nullptr;

  explicit ListScene(int rows) {
    platform::Debug::SetConsoleOutput(false);
    auto* canvas = platform::UIBuilder::CreateCanvas("Canvas");
    view = platform::UIBuilder::CreateScrollView("List", &canvas->gameObject(),
                                                 platform::RectPlacement::At({}, {600, 1200}), 0);
    group = view.content->gameObject().AddComponent<platform::VerticalLayoutGroup>();
    group->SetSpacing(4);
    group->SetPadding(platform::RectOffset{8, 8, 8, 8});
    // Rows keep their preferred height of 80 instead of being stretched to fill spare room.
    group->SetChildForceExpandHeight(false);
    auto* fitter = view.content->gameObject().AddComponent<platform::ContentSizeFitter>();
    fitter->SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) {
      auto* row =
          platform::UIBuilder::CreateButton("Row" + std::to_string(i), &view.content->gameObject(),
                                            platform::RectPlacement::At({}, {600, 80}), "Item " + std::to_string(i));
      row->gameObject().AddComponent<platform::LayoutElement>()->SetPreferredHeight(80);
    }
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(view.content);
  }
};

void BM_LayoutRebuild(benchmark::State& state) {
  ListScene scene(static_cast<int>(state.range(0)));
  float spacing = 4;
  for (auto _ : state) {
    // Starts from the constructor's 4, so the first pass already sets 5, the next 4, and so on;
    // setting an equal value might leave nothing to lay out.
    spacing = spacing == 4 ? 5 : 4;  // a real change each time
    scene.group->SetSpacing(spacing);
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(scene.view.content);
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LayoutRebuild)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  ListScene scene(static_cast<int>(state.range(0)));
  // Fetched once the scene exists and used only while it lives.
  platform::EventSystem* es = platform::EventSystem::Instance();
  std::size_t hits = 0;
  for (auto _ : state) {
    auto results = es->RaycastAll(platform::Vector2{540, 1000});
    hits += results.size();
    benchmark::DoNotOptimize(results);
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
  // Averaged over the iterations: 3,000 hits in 1,000 passes shows as 3. A zero would reveal that
  // the point misses the list and the timing means little.
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitTest)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
