// Cost of one engine frame with many objects and many live routines.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
