#pragma once
// Heap allocations per benchmark iteration: replaces the global operator new with a counting one and
// reports "allocs/call" next to the time. Include it from exactly one .cpp of a benchmark program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_allocations {
inline std::atomic<long long> gAllocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that they are one pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  bench_allocations::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench_allocations {

class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
  ~AllocationCounter() {
    state_.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - start_), benchmark::Counter::kAvgIterations);
  }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& state_;
  long long start_;
};

}  // namespace bench_allocations
