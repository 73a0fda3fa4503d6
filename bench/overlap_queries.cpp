// The overlap query a targetless player makes every tenth of a second (a circle of radius 1.5
// round it), with a crowd of walking player-like objects (a trigger circle and a dozen other
// components each), beside the plain form of the same work in the same run: every collider of
// the scene tested one by one. Each step every object moves a little, as walking players do, and a
// sixth of them ask, as at 60 frames a second.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/BenchCrowd.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/SceneColliders.h"

namespace {

void Run(benchmark::State& state, bool indexed) {
  platform::Debug::SetConsoleOutput(false);
  const int count = static_cast<int>(state.range(0));
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  // The load bench's bots spread over a disc of about this radius.
  const float radius = 38;
  bench::BenchCrowd crowd(count, radius, 7);
  const std::vector<platform::GameObject*>& objects = crowd.objects();
  const platform::ContactFilter2D filter = platform::ContactFilter2D::TriggersIncluded();
  std::array<platform::Collider2D*, 16> found{};
  int64_t hits = 0;
  int asker = 0;
  for (auto _ : state) {
    crowd.Walk();
    for (int q = 0; q < count / 6; ++q, asker = (asker + 1) % count) {
      const platform::Vector2 at = objects[static_cast<std::size_t>(asker)]->transform().position();
      if (indexed) {
        hits += platform::OverlapCircleNonAlloc(at, 1.5f, filter, found);
        continue;
      }
      int32_t n = 0;
      for (const platform::Ref<platform::Collider2D>& listed : platform::SceneColliders()) {
        platform::Collider2D* c = listed.get();
        if (!c || c->gameObject().IsDestroyed() || !c->Participates() || !filter.Accepts(*c)) continue;
        if (!c->OverlapCircle(at, 1.5f)) continue;
        found[static_cast<std::size_t>(n++)] = c;
        if (static_cast<std::size_t>(n) == found.size()) break;
      }
      hits += n;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["hits/step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_OverlapQueriesScanningEveryCollider(benchmark::State& state) { Run(state, false); }
void BM_OverlapQueriesIndexed(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_OverlapQueriesScanningEveryCollider)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapQueriesIndexed)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
