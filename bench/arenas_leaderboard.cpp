// A leaderboard reply's ordering: the board cut at its top count with one entrant's rank, against a
// plain stable sort of the whole board (the baseline), for boards of 1,000 and 100,000 entries; and
// the leaderboard window's tab order for 200 events against a rebuild of every tab record with the
// keys worked out inside the comparison (the baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arenas/leaderboard/LeaderboardRanking.h"
#include "arenas/ui/LeaderboardV2View.h"

namespace {

// The scores come from a fixed seed through unsigned arithmetic that wraps at 32 bits, so both
// benchmarks of a size rank the same board on each run. Scores lie in 0 to 4999, which makes ties
// certain at 100,000 entries. The first step gives x = 87628868, so player_0 scores 3868.
std::vector<LeaderboardRanking::Entry> Board(int64_t n) {
  std::vector<LeaderboardRanking::Entry> board;
  board.reserve(static_cast<std::size_t>(n));
  uint32_t x = 12345;
  for (int64_t i = 0; i < n; ++i) {
    x = x * 1664525u + 1013904223u;
    board.emplace_back("player_" + std::to_string(i), static_cast<int32_t>(x % 5000));
  }
  return board;
}

void BM_FullSortBaseline(benchmark::State& state) {
  const auto board = Board(state.range(0));
  for (auto _ : state) {
    // The sort works in place, so each pass needs a fresh unsorted copy; the copy's cost counts
    // towards the baseline.
    auto copy = board;
    std::stable_sort(copy.begin(), copy.end(), LeaderboardRanking::RanksBefore);
    // The search has to come before the cut to 100, because player_7 may rank below it.
    const auto mine = std::find_if(copy.begin(), copy.end(), [](const auto& e) { return e.first == "player_7"; });
    copy.resize(std::min<std::size_t>(copy.size(), 100));
    benchmark::DoNotOptimize(mine);
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_RankTop100(benchmark::State& state) {
  const auto board = Board(state.range(0));
  for (auto _ : state) {
    auto standing = LeaderboardRanking::Rank(board, 100, "player_7");
    benchmark::DoNotOptimize(standing.top.data());
    benchmark::DoNotOptimize(standing.myRank);
  }
}

std::vector<std::shared_ptr<GameEventData>> Events(int64_t n) {
  std::vector<std::shared_ptr<GameEventData>> events;
  for (int64_t i = 0; i < n; ++i) {
    auto e = std::make_shared<GameEventData>();
    e->id = std::to_string(i);
    // Every third event is completed, from id 0 on: 67 of 200.
    e->state = i % 3 == 0 ? KDR::DataModels::BaseModels::GameEventState::Completed
                          : KDR::DataModels::BaseModels::GameEventState::InProgress;
    events.push_back(e);
  }
  return events;
}

// Needs a non-empty id, which std::to_string gives. Among ids 0 to 199 it picks 20.
bool Claimable(const GameEventData& e) { return e.id.str().back() == '7'; }

void BM_TabRebuildBaseline(benchmark::State& state) {
  const auto events = Events(state.range(0));
  for (auto _ : state) {
    std::vector<std::shared_ptr<GameEventData>> rebuilt;
    for (const auto& e : events) rebuilt.push_back(std::make_shared<GameEventData>(*e));
    std::stable_sort(rebuilt.begin(), rebuilt.end(), [](const auto& a, const auto& b) {
      // Claimable events come first, and within each half the completed ones come last: id 7 gives
      // 0, id 27 gives 1, id 8 gives 2 and id 9 gives 3. Equal keys keep their event order through
      // the stable sort.
      const auto key = [](const GameEventData& e) {
        return (Claimable(e) ? 0 : 2) + (e.state == KDR::DataModels::BaseModels::GameEventState::Completed ? 1 : 0);
      };
      return key(*a) < key(*b);
    });
    benchmark::DoNotOptimize(rebuilt.data());
  }
}

void BM_TabSort(benchmark::State& state) {
  const auto events = Events(state.range(0));
  for (auto _ : state) {
    // Takes the same predicate as the baseline's key, so both sides agree on which tabs are
    // claimable.
    auto sorted = LeaderboardV2View::SortTabs(events, &Claimable);
    benchmark::DoNotOptimize(sorted.data());
  }
}

}  // namespace

BENCHMARK(BM_TabRebuildBaseline)->Arg(200);
BENCHMARK(BM_TabSort)->Arg(200);
BENCHMARK(BM_FullSortBaseline)->Arg(1000)->Arg(100000);
BENCHMARK(BM_RankTop100)->Arg(1000)->Arg(100000);
BENCHMARK_MAIN();
