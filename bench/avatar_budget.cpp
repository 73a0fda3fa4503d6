// The animated avatar budget under fast scroll churn: 200 registered visuals while rows leave,
// come back and change priority, each change followed by a budget pass. Beside it the plain form of
// the same pass over the same churn: sort every registered visual on every change, then walk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "quests/profile/AnimatedAvatarVisual.h"

namespace {

constexpr int kVisuals = 200;

// One scroll step: a row leaves and comes back (a new registration) and another row's priority
// changes; three budget passes.
void BM_AvatarBudgetChurn(benchmark::State& state) {
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  std::vector<AnimatedAvatarVisual*> visuals;
  for (int i = 0; i < kVisuals; ++i)
    visuals.push_back(platform::GameObject::Create("Visual")->AddComponent<AnimatedAvatarVisual>());
  std::int64_t step = 0;
  for (auto _ : state) {
    platform::GameObject& row = visuals[static_cast<std::size_t>(step % kVisuals)]->gameObject();
    row.SetActive(false);
    row.SetActive(true);
    visuals[static_cast<std::size_t>((step * 7) % kVisuals)]->SetPlaybackPriority(static_cast<int32_t>(step % 3));
    ++step;
  }
  benchmark::DoNotOptimize(AnimatedAvatarVisual::RegisteredVisuals().size());
  state.SetItemsProcessed(state.iterations() * 3);
  engine.Shutdown();
}
BENCHMARK(BM_AvatarBudgetChurn);

// The same churn over the same components, each change also paying the plain form's full sort of
// every registered visual (what the kept order saves).
void BM_AvatarBudgetChurnWithFullSort(benchmark::State& state) {
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  std::vector<AnimatedAvatarVisual*> visuals;
  for (int i = 0; i < kVisuals; ++i)
    visuals.push_back(platform::GameObject::Create("Visual")->AddComponent<AnimatedAvatarVisual>());
  std::vector<AnimatedAvatarVisual*> sorted = visuals;
  auto fullSort = [&sorted] {
    std::sort(sorted.begin(), sorted.end(), [](const AnimatedAvatarVisual* a, const AnimatedAvatarVisual* b) {
      if (a->playbackPriority != b->playbackPriority) return a->playbackPriority > b->playbackPriority;
      return a->RegistrationOrder() < b->RegistrationOrder();
    });
  };
  std::int64_t step = 0;
  for (auto _ : state) {
    platform::GameObject& row = visuals[static_cast<std::size_t>(step % kVisuals)]->gameObject();
    row.SetActive(false);
    fullSort();
    row.SetActive(true);
    fullSort();
    visuals[static_cast<std::size_t>((step * 7) % kVisuals)]->SetPlaybackPriority(static_cast<int32_t>(step % 3));
    fullSort();
    ++step;
  }
  benchmark::DoNotOptimize(sorted.data());
  state.SetItemsProcessed(state.iterations() * 3);
  engine.Shutdown();
}
BENCHMARK(BM_AvatarBudgetChurnWithFullSort);

struct PlainVisual {
  int32_t priority = 0;
  int32_t order = 0;
  bool requested = true;
  bool playing = false;
};

// The pass as first written: a full sort of every registered visual, then the walk.
void PlainPass(std::vector<PlainVisual*>& registered, int32_t budget) {
  std::sort(registered.begin(), registered.end(), [](const PlainVisual* a, const PlainVisual* b) {
    if (a->priority != b->priority) return a->priority > b->priority;
    return a->order < b->order;
  });
  int32_t playing = 0;
  for (PlainVisual* v : registered) {
    const bool may = v->requested && playing < budget;
    if (may) ++playing;
    v->playing = may;
  }
}

void BM_AvatarBudgetChurnPlainSort(benchmark::State& state) {
  std::vector<PlainVisual> visuals(kVisuals);
  std::vector<PlainVisual*> registered;
  int32_t nextOrder = 0;
  for (PlainVisual& v : visuals) {
    v.order = nextOrder++;
    registered.push_back(&v);
    PlainPass(registered, AnimatedAvatarVisual::DefaultMaxConcurrentPlaying);
  }
  std::int64_t step = 0;
  for (auto _ : state) {
    PlainVisual* row = &visuals[static_cast<std::size_t>(step % kVisuals)];
    std::erase(registered, row);
    PlainPass(registered, AnimatedAvatarVisual::DefaultMaxConcurrentPlaying);
    row->order = nextOrder++;
    registered.push_back(row);
    PlainPass(registered, AnimatedAvatarVisual::DefaultMaxConcurrentPlaying);
    visuals[static_cast<std::size_t>((step * 7) % kVisuals)].priority = static_cast<int32_t>(step % 3);
    PlainPass(registered, AnimatedAvatarVisual::DefaultMaxConcurrentPlaying);
    ++step;
  }
  benchmark::DoNotOptimize(registered.data());
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_AvatarBudgetChurnPlainSort);

}  // namespace

BENCHMARK_MAIN();
