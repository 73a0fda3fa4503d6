// The reward history grows by appending: 1,201 rewards added one at a time, the time of an add
// while the list is short (about 10 entries) and while it is full (about 1,200), each beside a
// plain append of the same record's text to a file of the same run. Alike ratios: no growth with
// the list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/BenchDataFolder.h"
#include "platform/records/Json.h"
#include "session/AccountLocalSettings.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using Clock = std::chrono::steady_clock;

constexpr int kAdds = 1201;
constexpr int kWindow = 19;  // adds around each point; the first add, which makes the file, is left out

BM::NotifyData Notice(int i) {
  BM::NotifyData n;
  n.CurrencyID = BM::CurrencyID::Gold;
  n.IntParam = i;
  n.BoxSourceId = 1000 + i;
  return n;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Medians, so that a busy machine's stray slow add does not decide the figure.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_RewardHistoryAddOneAtATime(benchmark::State& state) {
  BenchDataFolder folder("bench_reward_history");
  const platform::DateTime now{2026, 3, 5, 14, 7, 9};
  const std::string plainPath = (folder.path / "plain.txt").string();
  std::vector<double> atShort, atFull, plainShort, plainFull;
  int runs = 0;
  for (auto _ : state) {
    AccountLocalSettings settings;
    settings.SetAccount("bench" + std::to_string(runs), "S1");
    std::filesystem::remove(plainPath);
    for (int i = 1; i <= kAdds; ++i) {
      const BM::NotifyData notice = Notice(i);
      auto t0 = Clock::now();
      settings.AddHistoryReward(notice, nullptr, now);
      auto t1 = Clock::now();
      // The baseline: the same record's text appended to a file, opened and closed each time.
      if (std::FILE* f = std::fopen(plainPath.c_str(), "ab")) {
        const std::string text = platform::ToJsonText(*settings.GetHistoryRewards().back()) + "\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
      }
      auto t2 = Clock::now();
      if (i >= 2 && i < 2 + kWindow) {
        atShort.push_back(Micros(t1 - t0));
        plainShort.push_back(Micros(t2 - t1));
      }
      if (i > kAdds - kWindow) {
        atFull.push_back(Micros(t1 - t0));
        plainFull.push_back(Micros(t2 - t1));
      }
    }
    benchmark::DoNotOptimize(settings.GetHistoryRewards().size());
    ++runs;
  }
  state.counters["us_per_add_at_10"] = Median(atShort);
  state.counters["us_per_add_at_1200"] = Median(atFull);
  state.counters["plain_append_us_at_10"] = Median(plainShort);
  state.counters["plain_append_us_at_1200"] = Median(plainFull);
  state.counters["ratio_at_10"] = Median(atShort) / Median(plainShort);
  state.counters["ratio_at_1200"] = Median(atFull) / Median(plainFull);
}
BENCHMARK(BM_RewardHistoryAddOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
