// The cost of one check of the login attempt limiter with 100,000 tracked keys, all of them
// locked (so none may be pruned: the worst case), while fresh keys keep arriving: a failure of a
// new key and a lock question. Beside the plain form of the same work: a map of entries that,
// once it holds 4096 or more, scans itself for stale entries at every new key.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "platform/records/DateTime.h"
#include "session/OtpAttemptLimiter.h"

namespace {

using platform::DateTime;

constexpr int kTracked = 100'000;

DateTime T0() { return DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc); }

// The limiter as a plain map, purging on every new key past the threshold.
class PlainLimiter {
 public:
  // A locked key, put in place without the purge (filling through RegisterFailure would itself cost
  // O(n^2) before the measure starts).
  void Seed(const std::string& key, DateTime now, int lockSeconds) {
    entries_.emplace(key, OtpAttemptLimiter::Entry{0, now, now.AddSeconds(lockSeconds), 900});
  }
  bool IsLocked(const std::string& key, DateTime now) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.LockedUntil > now;
  }
  bool RegisterFailure(const std::string& key, DateTime now, int maxFailures, int windowSeconds, int lockSeconds) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      if (entries_.size() >= OtpAttemptLimiter::PurgeThreshold) Purge(now);
      it = entries_.emplace(key, OtpAttemptLimiter::Entry{0, now, DateTime(), windowSeconds}).first;
    }
    OtpAttemptLimiter::Entry& e = it->second;
    if (e.LockedUntil > now) return true;
    if ((now - e.WindowStart).TotalSeconds() > windowSeconds) e.Failures = 0, e.WindowStart = now;
    if (++e.Failures >= maxFailures) {
      e.Failures = 0;
      e.WindowStart = now;
      e.LockedUntil = now.AddSeconds(lockSeconds);
      return true;
    }
    return false;
  }

 private:
  void Purge(DateTime now) {
    std::vector<std::string> stale;
    for (const auto& [key, e] : entries_)
      if (!(e.LockedUntil > now) && (now - e.WindowStart).TotalSeconds() > e.WindowSeconds) stale.push_back(key);
    for (const auto& key : stale) entries_.erase(key);
  }
  std::map<std::string, OtpAttemptLimiter::Entry> entries_;
};

void Fill(OtpAttemptLimiter& limiter) {
  for (int i = 0; i < kTracked; ++i) limiter.RegisterFailure("tracked:" + std::to_string(i), T0(), 1, 900, 900);
}

void Fill(PlainLimiter& limiter) {
  for (int i = 0; i < kTracked; ++i) limiter.Seed("tracked:" + std::to_string(i), T0(), 900);
}

void BM_LimiterCheck_100kKeys(benchmark::State& state) {
  OtpAttemptLimiter limiter;
  Fill(limiter);
  int64_t n = 0;
  for (auto _ : state) {
    const std::string key = "fresh:" + std::to_string(n++);
    benchmark::DoNotOptimize(limiter.RegisterFailure(key, T0().AddSeconds(1), 5, 900, 900));
    benchmark::DoNotOptimize(limiter.IsLocked(key, T0().AddSeconds(1)));
  }
  state.counters["tracked"] = static_cast<double>(limiter.Count());
}
BENCHMARK(BM_LimiterCheck_100kKeys)->Unit(benchmark::kMicrosecond);

void BM_LimiterCheck_Baseline_PurgeEveryNewKey(benchmark::State& state) {
  PlainLimiter limiter;
  Fill(limiter);
  int64_t n = 0;
  for (auto _ : state) {
    const std::string key = "fresh:" + std::to_string(n++);
    benchmark::DoNotOptimize(limiter.RegisterFailure(key, T0().AddSeconds(1), 5, 900, 900));
    benchmark::DoNotOptimize(limiter.IsLocked(key, T0().AddSeconds(1)));
  }
}
BENCHMARK(BM_LimiterCheck_Baseline_PurgeEveryNewKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
