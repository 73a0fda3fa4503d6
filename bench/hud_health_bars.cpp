// Cost of the per-frame redraw of 300 world health bars when no health changed, with the heap
// allocations per frame: the bars' own redraw (which skips what did not change) against a plain
// redraw that writes scale, text and colour every frame (the baseline).
#include "bench/BenchAllocations.h"
// (the counting allocator above must come first)
#include <memory>
#include <string>
#include <vector>

#include "core/ports/ICharacterHealth.h"
#include "core/testing/NullCharacterHealth.h"
#include "core/utils/Numeric.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "hud/widgets/HealthBar.h"
#include "net/ports/ICharacterBehavior.h"
#include "net/testing/NullCharacterBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/ports/IMarkerCharacter.h"
#include "ui/testing/NullMarkerCharacter.h"

namespace {

constexpr int kBars = 300;
constexpr float kFrame = 1.0f / 60.0f;

// The benchmarks change current directly between redraws; whatever is not overridden here comes
// from NullCharacterHealth.
class Health : public platform::Component, public NullCharacterHealth {
 public:
  int32_t current = 70, maximum = 100;
  int32_t GetValue() const override { return current; }
  int32_t GetMaxValue() const override { return maximum; }
};

// One component serves as both the marker character and the behavior. Its team "t1" differs from
// the "t2" of Local, so a comparison of the two teams finds them unequal.
class Mob : public platform::Component, public NullMarkerCharacter, public NullCharacterBehavior {
 public:
  std::string team = "t1";
  std::string clanId() const override { return {}; }
  std::string GetTeamId() const override { return team; }
  bool IsStandingOnFreeForAll() const override { return false; }
  bool IsInUndeadLand() const override { return false; }
  CharacterType characterType() const override { return CharacterType::Mob; }
  int32_t mobId() const override { return 1; }
  std::string landId() const override { return {}; }
  bool isActive() const override { return true; }
};

class Local : public platform::Component, public NullLocalPlayer {
 public:
  std::string GetTeamId() const override { return "t2"; }
};

// Holds a borrowed pointer, null until Scene sets it.
class Session : public NullSession {
 public:
  ILocalPlayer* player = nullptr;
  ILocalPlayer* myCharacter() override { return player; }
};

// Declaration order matters: the scope needs the engine, and the binding holds the session's
// address, so the session is built before the binding and destroyed after it. The two vectors run
// in parallel: bars[i] shows healths[i], which the plain redraw relies on.
struct Scene {
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
  Session session;
  platform::ServiceBinding<ISession> binding{&session};
  std::vector<HealthBar*> bars;
  std::vector<Health*> healths;

  Scene() {
    platform::Debug::SetConsoleOutput(false);
    // Set before the first bar is linked, so a look-up of the local player through the bound
    // session finds one from then on.
    session.player = platform::GameObject::Create("Me")->AddComponent<Local>();
    for (int i = 0; i < kBars; ++i) {
      platform::GameObject* character = platform::GameObject::Create("Mob");
      auto* mob = character->AddComponent<Mob>();
      auto* health = character->AddComponent<Health>();
      // Spreads the values over 1 to 100: bar 0 gets 1, bar 99 gets 100 and bar 100 starts again
      // at 1. No bar begins at zero health, and none exceeds the maximum of 100.
      health->current = 1 + i % 100;
      platform::GameObject* go = platform::GameObject::Create("HealthBar", character);
      auto* bar = go->AddComponent<HealthBar>();
      bar->bar = platform::GameObject::Create("Bar", go)->AddComponent<platform::SpriteRenderer>();
      bar->healthPercent = platform::GameObject::Create("Percent", go)->AddComponent<platform::Text>();
      bar->GetColorByClanId = go->AddComponent<GetColorByClanId>();
      // Linked only once the sprite, the text and the colour component are assigned, so the bar
      // has all its parts when it receives its character.
      bar->Link(health, mob);
      bars.push_back(bar);
      healths.push_back(health);
    }
    // One frame runs during setup, which keeps first-frame work out of the measured loops.
    engine.Tick(kFrame);
  }
};

void BM_HealthBarsUnchanged(benchmark::State& state) {
  Scene scene;
  bench_allocations::AllocationCounter count(state);
  for (auto _ : state) {
    // Calls the redraw directly instead of ticking the engine, so the time holds the bars' work
    // without the rest of a frame.
    for (HealthBar* bar : scene.bars) bar->RefreshDisplay();
  }
  state.counters["bars"] = kBars;
}
BENCHMARK(BM_HealthBarsUnchanged);

// The plain redraw: the same colour rule, and scale, colour and a newly formatted text written every
// frame.
void BM_HealthBarsPlainRedraw(benchmark::State& state) {
  Scene scene;
  bench_allocations::AllocationCounter count(state);
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.bars.size(); ++i) {
      HealthBar* bar = scene.bars[i];
      // A ratio of 0.5 gives an x scale of half of maxScale and the text "50.0%". The text is
      // formatted anew for every bar on every pass, even though the health stays the same.
      const float ratio = scene.healths[i]->GetRatio();
      bar->bar->transform().SetLocalScale(bar->bar->transform().localScale().WithX(ratio * bar->maxScale));
      bar->CheckColorMob();
      bar->healthPercent->SetText(KDR::Numeric::FormatText("{0:0.0}%", ratio * 100.0f));
    }
  }
  state.counters["bars"] = kBars;
}
BENCHMARK(BM_HealthBarsPlainRedraw);

// Every bar's health moves each frame: the redraw then writes scale and text.
void BM_HealthBarsAllChanging(benchmark::State& state) {
  Scene scene;
  int32_t step = 0;
  bench_allocations::AllocationCounter count(state);
  for (auto _ : state) {
    // Runs 1, 2, up to 49, then 0, so health moves between 20 and 69. Neighbouring passes always
    // differ, also at the wrap from 69 back to 20; a constant step would turn this into the
    // unchanged case.
    step = (step + 1) % 50;
    // This loop is inside the timed region, so the result includes 300 plain integer writes
    // besides the redraws.
    for (Health* health : scene.healths) health->current = 20 + step;
    for (HealthBar* bar : scene.bars) bar->RefreshDisplay();
  }
  state.counters["bars"] = kBars;
}
BENCHMARK(BM_HealthBarsAllChanging);

}  // namespace

BENCHMARK_MAIN();
