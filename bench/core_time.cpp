// Timestamp text writing and reading, and duration texts, per call, with the heap allocations each
// call makes (counted by the replaced global operator new below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/time/DataUtilsDuration.h"
#include "core/time/DataUtilsTime.h"
#include "core/time/DateTimeFormat.h"
#include "core/utils/Numeric.h"

namespace {
// Running total of allocations made through the replaced operator new. It is never reset, so a
// reader takes the value twice and uses the difference, as AllocationCounter does around a
// benchmark's loop.
std::atomic<long long> gAllocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that they are one pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  // Relaxed order is enough, because only the number matters and no other data is handed between
  // threads through it.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failed allocation here, so a request for
  // zero bytes asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace KDR::DataModel::Utils::DataUtils;
using platform::DateTime;
using platform::DateTimeKind;

// Reports allocations per iteration next to the time.
class AllocationCounter {
 public:
  // The count starts here, so a benchmark builds its inputs first and this object last before the
  // loop.
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
  // Runs when the benchmark function returns, after the loop. kAvgIterations divides by the
  // iteration count: 3000 allocations over 1000 iterations are reported as 3.
  ~AllocationCounter() {
    state_.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  long long start_;
};

void BM_TimeToString_Utc(benchmark::State& state) {
  DateTime t(2024, 3, 5, 9, 7, 8, 250, DateTimeKind::Utc);
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(TimeToString(t));
}
BENCHMARK(BM_TimeToString_Utc);

void BM_TimeToString_Local(benchmark::State& state) {
  DateTime t(2024, 3, 5, 16, 7, 8, 250, DateTimeKind::Local);
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(TimeToString(t));
}
BENCHMARK(BM_TimeToString_Local);

void BM_AppendTimeString_Reused(benchmark::State& state) {
  DateTime t(2024, 3, 5, 9, 7, 8, 250, DateTimeKind::Utc);
  std::string out;
  // Reserved before counting starts, and clear() keeps the capacity. As long as the text fits in
  // 64 characters, the buffer itself adds no allocation inside the loop.
  out.reserve(64);
  AllocationCounter count(state);
  for (auto _ : state) {
    out.clear();
    AppendTimeString(out, t);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_AppendTimeString_Reused);

void BM_StringToTime_Canonical(benchmark::State& state) {
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(StringToTime("2024-03-05T09:07:08.250Z"));
}
BENCHMARK(BM_StringToTime_Canonical);

// Differs from the canonical input in three ways: a space in place of the T, no milliseconds, and
// a numeric offset in place of the Z.
void BM_StringToTime_Lenient(benchmark::State& state) {
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(StringToTime("2024-03-05 09:07:08+07:00"));
}
BENCHMARK(BM_StringToTime_Lenient);

void BM_StringToTime_Unreadable(benchmark::State& state) {
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(StringToTime("not a time at all"));
}
BENCHMARK(BM_StringToTime_Unreadable);

void BM_GeneralDateTimeText(benchmark::State& state) {
  DateTime t(2024, 3, 5, 16, 7, 8, 250, DateTimeKind::Local);
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(KDR::Time::ToText(t));
}
BENCHMARK(BM_GeneralDateTimeText);

void BM_ClockText(benchmark::State& state) {
  AllocationCounter count(state);
  // 93784.5 seconds are 1 day, 2 hours, 3 minutes and 4.5 seconds (86400 + 7200 + 180 + 4.5), so
  // no unit is zero.
  double seconds = 93784.5;
  for (auto _ : state) benchmark::DoNotOptimize(GetTimeFormatFromTotalSeconds(seconds, true, true));
}
BENCHMARK(BM_ClockText);

void BM_LargestUnitText(benchmark::State& state) {
  AllocationCounter count(state);
  // 183600 seconds are 2 days and 3 hours (172800 + 10800).
  for (auto _ : state) benchmark::DoNotOptimize(GetMaxTimeFormatFromTotalSeconds(183600));
}
BENCHMARK(BM_LargestUnitText);

void BM_RemainingTimeOfText(benchmark::State& state) {
  // Made once, before counting, so writing the text is not part of the figure. The time left
  // starts at five hours and shrinks by the run's own length.
  std::string when = TimeToString(DateTime::UtcNow().AddHours(5));
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(GetTimeFormatRemainFromNow(when, false, true));
}
BENCHMARK(BM_RemainingTimeOfText);

void BM_CompositeFormat(benchmark::State& state) {
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(KDR::Numeric::FormatText("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3));
}
BENCHMARK(BM_CompositeFormat);

}  // namespace

BENCHMARK_MAIN();
