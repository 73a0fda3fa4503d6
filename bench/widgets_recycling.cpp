// Cost of scrolling a 1,000-row recycling list one step per frame: the list binds only the rows
// that come into view; the baseline binds every shown row again each frame.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

namespace {

class BenchRow : public platform::Component {
 public:
  platform::Text* label = nullptr;
};

class BenchRows : public platform::IRecyclingListSource {
 public:
  std::vector<std::string> names;
  std::size_t GetNumberOfCells() const override { return names.size(); }
  float GetCellViewSize(std::size_t) const override { return 80; }
  void SetCellView(platform::Component& cell, std::size_t i) override {
    static_cast<BenchRow&>(cell).label->SetText(names[i]);
  }
};

struct RecyclingScene {
  platform::Engine engine{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope{engine};
  BenchRows rows;
  platform::RecyclingListView* list = nullptr;

  RecyclingScene() {
    platform::Debug::SetConsoleOutput(false);
    auto* canvas = platform::UIBuilder::CreateCanvas("Canvas");
    platform::GameObject* root = &canvas->gameObject();
    for (int i = 0; i < 1000; ++i) rows.names.push_back("Reward " + std::to_string(i));
    list = root->AddComponent<platform::RecyclingListView>();
    list->source = &rows;
    list->viewportSize = 1200;
    list->makeCell = [root] {
      auto* rect = platform::UIBuilder::CreateRect("Row", root);
      auto* row = rect->gameObject().AddComponent<BenchRow>();
      row->label = platform::UIBuilder::CreateText("Label", &rect->gameObject(), "");
      return row;
    };
    list->ReloadData();
  }
  // One frame's scroll: 23 units on, back to the top past the end.
  void Step(float& position) {
    position += 23;
    if (position > list->ScrollableSize()) position = 0;
    list->SetScrollPosition(position);
  }
};

void BM_RecyclingListScroll(benchmark::State& state) {
  RecyclingScene scene;
  float position = 0;
  for (auto _ : state) {
    scene.Step(position);
    benchmark::DoNotOptimize(scene.list->ActiveCells().data());
  }
}
BENCHMARK(BM_RecyclingListScroll);

// Baseline: the same scroll, with every shown row bound again each frame.
void BM_RecyclingListRebindEveryCell(benchmark::State& state) {
  RecyclingScene scene;
  float position = 0;
  for (auto _ : state) {
    scene.Step(position);
    scene.list->RefreshActiveCellViews();
    benchmark::DoNotOptimize(scene.list->ActiveCells().data());
  }
}
BENCHMARK(BM_RecyclingListRebindEveryCell);

}  // namespace

BENCHMARK_MAIN();
