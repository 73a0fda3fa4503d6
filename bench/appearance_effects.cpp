// Effects under load: cancelling homing projectiles by id (index against a scan of every mover),
// damage numbers taken from their pool and handed back (against making and destroying each), and a
// burst of requests for one sound whose clip is still loading (sources made, and the time).
#include <benchmark/benchmark.h>

#include <vector>

#include "appearance/AutoDestroy.h"
#include "appearance/SoundManager.h"
#include "appearance/movement/HommingMove.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/EffectPools.h"

namespace {

using KDRMovement::HommingMove;

constexpr int kMovers = 1000;
constexpr int kCancelsPerFrame = 100;

// 1,000 movers in flight; each frame 100 are cancelled and re-launched under new ids.
template <bool kIndexed>
void CancelHoming(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  std::vector<HommingMove*> movers;
  for (int i = 0; i < kMovers; ++i) {
    auto* m = platform::GameObject::Create("homing")->AddComponent<HommingMove>();
    m->Init({0, 0}, {10, 0}, 1e9f, 0, static_cast<uint32_t>(i), nullptr);
    movers.push_back(m);
  }
  uint32_t next = kMovers;
  uint32_t oldest = 0;
  for (auto _ : state) {
    for (int c = 0; c < kCancelsPerFrame; ++c, ++oldest) {
      HommingMove* found = nullptr;
      if constexpr (kIndexed) {
        found = HommingMove::FindFlying(oldest);
      } else {
        for (HommingMove* m : movers)  // the scan of every mover on the scene
          if (m->IsFlying() && m->ProjectileId() == oldest) {
            found = m;
            break;
          }
      }
      if (found) {
        found->Cancel();
        found->Init({0, 0}, {10, 0}, 1e9f, 0, next++, nullptr);
      }
    }
    engine.Tick(1.0f / 60.0f);
  }
  state.counters["cancels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCancelsPerFrame, benchmark::Counter::kIsRate);
}
void BM_HomingCancelIndexed(benchmark::State& state) { CancelHoming<true>(state); }
void BM_HomingCancelScan(benchmark::State& state) { CancelHoming<false>(state); }
BENCHMARK(BM_HomingCancelScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomingCancelIndexed)->Unit(benchmark::kMicrosecond);

platform::GameObject* MakeDamageNumber() {
  platform::GameObject* go = platform::GameObject::Create("PlayerHitEffect");
  go->SetActive(false);
  auto* a = go->AddComponent<AutoDestroy>();
  a->poolName = "PlayerHitEffect";
  a->delayTime = 0.5f;
  return go;
}

// 500 damage numbers a second at 60 frames a second, each living half a second.
template <bool kPooled>
void DamageNumbers(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  platform::Engine engine(platform::EngineOptions{"bench", true, -1});
  platform::EngineScope scope(engine);
  platform::EffectPools::Register("PlayerHitEffect", "PlayerHitEffect", &MakeDamageNumber);
  const float dt = 1.0f / 60.0f;
  float owed = 0;
  std::vector<std::pair<platform::GameObject*, float>> plain;  // made by hand, destroyed at expiry
  float now = 0;
  for (auto _ : state) {
    owed += 500 * dt;
    for (; owed >= 1; owed -= 1) {
      if constexpr (kPooled) {
        platform::EffectPools::Spawn("PlayerHitEffect", "PlayerHitEffect", {1, 1});
      } else {
        platform::GameObject* go = platform::GameObject::Create("PlayerHitEffect");
        go->AddComponent<AutoDestroy>()->delayTime = -1;
        plain.emplace_back(go, now + 0.5f);
      }
    }
    if constexpr (!kPooled) {
      std::size_t kept = 0;
      for (auto& [go, until] : plain) {
        if (until <= now) {
          platform::ObjectOps::Destroy(go);
        } else {
          plain[kept++] = {go, until};
        }
      }
      plain.resize(kept);
    }
    engine.Tick(dt);
    now += dt;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_DamageNumbersPooled(benchmark::State& state) { DamageNumbers<true>(state); }
void BM_DamageNumbersAllocated(benchmark::State& state) { DamageNumbers<false>(state); }
BENCHMARK(BM_DamageNumbersAllocated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DamageNumbersPooled)->Unit(benchmark::kMicrosecond);

// 100 requests for one sound in one frame before its clip has loaded; `capped` counts the requests
// still loading against the cap, the baseline counts only sources already playing.
void SoundBurst(benchmark::State& state, bool capped) {
  platform::Debug::SetConsoleOutput(false);
  double made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      platform::Engine engine(platform::EngineOptions{"bench", true, -1});
      platform::EngineScope scope(engine);
      auto* sound = platform::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
      auto clip = platform::AudioClip::Create("Hit", 1);
      sound->clipLoader = [clip](const std::string&) { return clip; };
      state.ResumeTiming();
      for (int i = 0; i < 100; ++i) sound->SpawnSound("Hit", 0, capped ? 1 : 1000, false);
      engine.Tick(1.0f / 60.0f);
      state.PauseTiming();
      made += sound->createdSources();
    }
    state.ResumeTiming();
  }
  state.counters["sources"] = made / static_cast<double>(state.iterations());
}
void BM_SoundBurstCapped(benchmark::State& state) { SoundBurst(state, true); }
void BM_SoundBurstUncounted(benchmark::State& state) { SoundBurst(state, false); }
BENCHMARK(BM_SoundBurstUncounted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundBurstCapped)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
