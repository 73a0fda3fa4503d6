// The trigger contact step with a crowd of player-like objects (a trigger circle, a listener that
// hears starts and ends only, as the server's characters do, and a dozen other components), each
// beside the same objects spread so far apart that nothing touches, in the same run: what the
// crowd's touching pairs cost over finding and sorting the shapes. Every step each object moves a
// little, as walking players do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/BenchCrowd.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/TriggerContacts.h"

namespace {

class EdgeListener : public platform::Component, public platform::ITriggerListener2D {
 public:
  int64_t edges = 0;
  void OnTriggerEnter2D(platform::Collider2D&) override { ++edges; }
  void OnTriggerExit2D(platform::Collider2D&) override { ++edges; }
};

// Crowd: every object has about `neighbours` others within touching distance (circles of radius
// 0.5 touch within 1); spread: 10 units between neighbours.
void Run(benchmark::State& state, bool crowd) {
  platform::Debug::SetConsoleOutput(false);
  const int count = static_cast<int>(state.range(0));
  const double neighbours = 12;
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  auto* contacts = platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  const float radius = crowd ? static_cast<float>(std::sqrt(count / neighbours)) : 10.0f * std::sqrt(count * 1.0f);
  bench::BenchCrowd players(count, radius, 99);
  std::vector<EdgeListener*> listeners;
  for (platform::GameObject* go : players.objects()) listeners.push_back(go->AddComponent<EdgeListener>());
  contacts->Step();
  for (auto _ : state) {
    players.Walk();
    contacts->Step();
  }
  int64_t edges = 0;
  for (const EdgeListener* l : listeners) edges += l->edges;
  state.counters["pairs"] = static_cast<double>(contacts->ContactCount());
  state.counters["edges/step"] = static_cast<double>(edges) / static_cast<double>(state.iterations());
}

void BM_TriggerContactsCrowd(benchmark::State& state) { Run(state, true); }
void BM_TriggerContactsSpread(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_TriggerContactsSpread)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerContactsCrowd)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
