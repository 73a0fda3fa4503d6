// The frame cost of running many tweens at once, and the cost of starting one (with its first step).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Tween.h"

namespace {

// One frame with `range(0)` value tweens playing (long enough never to end during the run).
void BM_TweenFrame(benchmark::State& state) {
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (auto& v : values) platform::Tweens::Value(0, 1, 1e9f, [&v](float x) { v = x; }).SetEase(platform::Ease::OutQuad);
  engine.Tick(0.016f);
  for (auto _ : state) {
    engine.Tick(0.016f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine.Shutdown();
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100)->Arg(1000);

// Starting a short tween of a transform and letting it end, as a UI effect does.
void BM_TweenStartAndEnd(benchmark::State& state) {
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  platform::GameObject* go = platform::GameObject::Create("Target");
  engine.Tick(0.016f);
  for (auto _ : state) {
    platform::Tweens::Scale(&go->transform(), 2.0f, 0.01f);
    engine.Tick(0.016f);
  }
  engine.Shutdown();
}
BENCHMARK(BM_TweenStartAndEnd);

}  // namespace

BENCHMARK_MAIN();
