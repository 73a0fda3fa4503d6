// Cost of one engine frame with many objects and many live routines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class Spinner : public platform::Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1.0f; }
};

platform::Routine Ticker(int* counter) {
  for (;;) {
    ++*counter;
    co_yield nullptr;
  }
}

platform::Routine Sleeper() {
  for (;;) co_yield platform::WaitForSeconds{0.5f};
}

void BM_Frame(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  const int objects = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  std::vector<Spinner*> spinners;
  for (int i = 0; i < objects; ++i) spinners.push_back(platform::GameObject::Create("obj")->AddComponent<Spinner>());
  int counter = 0;
  for (int i = 0; i < routines; ++i) {
    auto* owner = spinners[static_cast<std::size_t>(i) % spinners.size()];
    owner->StartCoroutine(i % 2 ? Ticker(&counter) : Sleeper());
  }
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  state.counters["objects"] = objects;
  state.counters["routines"] = routines;
}
BENCHMARK(BM_Frame)->Args({1000, 0})->Args({1000, 1000})->Args({10000, 10000})->Unit(benchmark::kMicrosecond);

// A component with no per-frame work of its own, as most of a player's are.
class Quiet : public platform::Component {};
// The baseline's: per-frame hooks that do nothing, so the engine calls each every frame.
class EmptyHooks : public platform::Component {
 protected:
  void Update() override {}
  void LateUpdate() override {}
};

// Objects of one busy and seven quiet components, beside the baseline in the same run: the same
// objects with every component called each frame (range(1) = 1).
void BM_FrameMostlyQuiet(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  const int objects = static_cast<int>(state.range(0));
  const bool baseline = state.range(1) == 1;
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  for (int i = 0; i < objects; ++i) {
    platform::GameObject* go = platform::GameObject::Create("obj");
    go->AddComponent<Spinner>();
    for (int k = 0; k < 7; ++k) {
      if (baseline)
        go->AddComponent<EmptyHooks>();
      else
        go->AddComponent<Quiet>();
    }
  }
  engine.Tick(1.0f / 60.0f);
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  state.counters["components"] = objects * 8;
  state.SetLabel(baseline ? "baseline: every component called" : "quiet components skipped");
}
BENCHMARK(BM_FrameMostlyQuiet)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({20000, 1})
    ->Args({20000, 0})
    ->Unit(benchmark::kMicrosecond);

// A server's frame walks thousands of players whose components lie all over memory, and the rest
// of the frame has pushed them out of the cache by the next walk. Here each object comes between
// blocks of other memory, and before each frame a buffer larger than the cache is read through
// (not timed). Beside it in the same run the plain form of the same calls (range(1) = 1): the busy
// components' work called from a list of them, with nothing of the engine's own.
class Walker : public platform::Component {
 public:
  float distance = 0;
  void Step() { distance += 0.5f; }

 protected:
  void Update() override { Step(); }
};

void BM_FrameOutOfCache(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  const int objects = static_cast<int>(state.range(0));
  const bool plain = state.range(1) == 1;
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  std::vector<Walker*> walkers;
  std::vector<std::unique_ptr<char[]>> between;
  for (int i = 0; i < objects; ++i) {
    between.push_back(std::make_unique<char[]>(4096));
    platform::GameObject* go = platform::GameObject::Create("obj");
    walkers.push_back(go->AddComponent<Walker>());
    for (int k = 0; k < 7; ++k) go->AddComponent<Quiet>();
  }
  engine.Tick(1.0f / 60.0f);
  std::vector<uint64_t> evict(64u << 20 >> 3, 1);
  uint64_t sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < evict.size(); i += 8) sum += evict[i];
    state.ResumeTiming();
    if (plain)
      for (Walker* w : walkers) w->Step();
    else
      engine.Tick(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["objects"] = objects;
  state.SetLabel(plain ? "baseline: the busy components called from a plain list" : "the engine's walk");
}
BENCHMARK(BM_FrameOutOfCache)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
