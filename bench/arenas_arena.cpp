// The scheduled arena: a client joining an arena with 500 queued entries (one notice per entry,
// each with a copy of the queue) beside one copy of the queue; and one matchmaking pass over 500
// queued players' scores where only the last two are close enough, beside sorting the scores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr int kQueued = 500;

class JoiningArena : public ArenaBehavior {
 public:
  void Join() { OnStartClient(); }
};

struct QueuedArena {
  QueuedArena() {
    platform::Debug::SetConsoleOutput(false);
    arena = platform::GameObject::Create("Arena")->AddComponent<JoiningArena>();
    arena->arenaId = 0;
    for (int i = 0; i < kQueued; ++i) {
      auto brief = std::make_shared<BM::CharacterBrief>();
      brief->id = "player_" + std::to_string(i);
      brief->characterName = "Unknown";
      arena->registerPlayers.Add(brief);
    }
    arena->onNotice = [this](const BM::ArenaResponse& r) { notices += r.PlayerBehaviors.size(); };
  }
  platform::Engine engine{platform::EngineOptions{"bench", true}};
  platform::EngineScope scope{engine};
  JoiningArena* arena = nullptr;
  std::size_t notices = 0;
};

void BM_ClientJoinsWithQueuedEntries(benchmark::State& state) {
  QueuedArena queued;
  for (auto _ : state) queued.arena->Join();
  benchmark::DoNotOptimize(queued.notices);
  state.counters["entries"] = kQueued;
}
BENCHMARK(BM_ClientJoinsWithQueuedEntries);

void BM_OneCopyOfTheQueueBaseline(benchmark::State& state) {
  QueuedArena queued;
  for (auto _ : state) {
    std::vector<ArenaBehavior::BriefPtr> copy(queued.arena->registerPlayers.begin(),
                                              queued.arena->registerPlayers.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["entries"] = kQueued;
}
BENCHMARK(BM_OneCopyOfTheQueueBaseline);

std::vector<int32_t> SpreadScores() {
  std::vector<int32_t> scores;
  for (int i = 0; i < kQueued; ++i) scores.push_back(i * 100);
  scores.back() = scores[kQueued - 2] + 3;  // the only pair within the window
  return scores;
}

void BM_MatchmakingPass(benchmark::State& state) {
  const std::vector<int32_t> scores = SpreadScores();
  for (auto _ : state) benchmark::DoNotOptimize(ArenaBehavior::PairWithinWindow(scores, 5));
  state.counters["queued"] = kQueued;
}
BENCHMARK(BM_MatchmakingPass);

void BM_SortScoresBaseline(benchmark::State& state) {
  const std::vector<int32_t> scores = SpreadScores();
  for (auto _ : state) {
    std::vector<int32_t> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  state.counters["queued"] = kQueued;
}
BENCHMARK(BM_SortScoresBaseline);

}  // namespace

BENCHMARK_MAIN();
