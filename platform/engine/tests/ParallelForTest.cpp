#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/ParallelFor.h"

namespace parallel_for_test {

// A thread pinned to the first `wanted` CPUs it may use counts those, not the machine's.
TEST(ParallelFor, CountsTheCpusTheThreadMayUse) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(::sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  const int available = CPU_COUNT(&allowed);
  EXPECT_EQ(ParallelLoop::AllowedCpus(), static_cast<unsigned>(available));
  EXPECT_LE(ParallelLoop::HardwareThreads(), static_cast<unsigned>(available));
  for (int wanted : {1, 2}) {
    if (wanted > available) continue;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < wanted; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &pinned), ++taken;
    unsigned counted = 0;
    // A thread of its own: the pin stays off the test's other threads.
    std::thread([&] {
      if (::sched_setaffinity(0, sizeof(pinned), &pinned) == 0) counted = ParallelLoop::AllowedCpus();
    }).join();
    EXPECT_EQ(counted, static_cast<unsigned>(wanted));
  }
}

TEST(ParallelFor, CoversEveryIndexOnceWithAnyThreadCount) {
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{40000}}) {
      std::vector<std::atomic<int>> hits(count);
      ParallelLoop::ParallelFor(count, threads, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
      });
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << threads << " " << count << " " << i;
    }
  }
}

TEST(ParallelFor, RethrowsAFailedBlockAfterEveryThreadStopped) {
  std::atomic<int> running{0};
  EXPECT_THROW(ParallelLoop::ParallelFor(
                   100000, 4,
                   [&](std::size_t begin, std::size_t) {
                     ++running;
                     if (begin == 8192) throw std::runtime_error("block failed");
                     --running;
                   },
                   1024),
               std::runtime_error);
  EXPECT_EQ(running.load(), 1);  // only the failed block never finished
}

// The helpers are shared: loops from several threads at once, and loops inside a block, must each
// still cover their own range once and end, whoever is busy with what.
TEST(ParallelFor, LoopsFromSeveralThreadsAndInsideBlocksEachCoverTheirRangeOnce) {
  constexpr std::size_t kCount = 20000;
  constexpr int kCallers = 6;
  std::vector<std::vector<std::atomic<int>>> hits(kCallers);
  for (auto& h : hits) h = std::vector<std::atomic<int>>(kCount);
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&, c] {
      for (int round = 0; round < 20; ++round)
        ParallelLoop::ParallelFor(
            kCount, 4,
            [&](std::size_t begin, std::size_t end) {
              for (std::size_t i = begin; i < end; ++i) hits[c][i].fetch_add(1);
            },
            256);
    });
  for (std::thread& t : callers) t.join();
  for (int c = 0; c < kCallers; ++c)
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(hits[c][i].load(), 20) << c << " " << i;

  std::vector<std::atomic<int>> inner(64 * 1000);
  ParallelLoop::ParallelFor(
      64, 0,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t outer = begin; outer < end; ++outer)
          ParallelLoop::ParallelFor(
              1000, 0,
              [&](std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i) inner[outer * 1000 + i].fetch_add(1);
              },
              64);
      },
      1);
  for (std::size_t i = 0; i < inner.size(); ++i) ASSERT_EQ(inner[i].load(), 1) << i;
}

// Start returns before any block has run to its end: here every block waits for the caller, which
// goes on and lets them through; Finish leaves every index covered once, whether the helpers or the
// caller itself took the blocks.
TEST(BackgroundLoop, RunsWhileItsCallerGoesOnAndFinishesEveryIndexOnce) {
  constexpr std::size_t kCount = 5000;
  std::vector<std::atomic<int>> hits(kCount);
  std::atomic<bool> open{false};
  ParallelLoop::BackgroundLoop loop;
  loop.Start(
      kCount, 4,
      [&](std::size_t begin, std::size_t end) {
        while (!open.load()) std::this_thread::yield();
        for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
      },
      64);
  EXPECT_TRUE(loop.running());
  for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(hits[i].load(), 0) << i;
  open = true;
  loop.Finish();
  EXPECT_FALSE(loop.running());
  for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(hits[i].load(), 1) << i;
}

TEST(BackgroundLoop, FinishRethrowsAFailedBlockAndAStartFinishesTheLoopBefore) {
  ParallelLoop::BackgroundLoop loop;
  // The blocks after a failed one still run: a connection whose sends fail takes no other's.
  std::vector<std::atomic<int>> ran(100);
  loop.Start(
      ran.size(), 2,
      [&](std::size_t begin, std::size_t end) {
        if (begin == 0 || begin == 50) throw std::runtime_error("block failed");
        for (std::size_t i = begin; i < end; ++i) ran[i].fetch_add(1);
      },
      10);
  EXPECT_THROW(loop.Finish(), std::runtime_error);
  for (std::size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i].load(), i < 10 || (i >= 50 && i < 60) ? 0 : 1) << i;
  loop.Finish();  // nothing left

  std::vector<std::atomic<int>> first(1000), second(1000);
  loop.Start(
      first.size(), 3,
      [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) first[i].fetch_add(1);
      },
      16);
  loop.Start(
      second.size(), 3,
      [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) second[i].fetch_add(1);
      },
      16);
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i].load(), 1) << i;
  {
    ParallelLoop::BackgroundLoop dropped;  // its destructor waits for it
    dropped.Start(
        second.size(), 3,
        [&](std::size_t b, std::size_t e) {
          for (std::size_t i = b; i < e; ++i) second[i].fetch_add(1);
        },
        16);
  }
  loop.Finish();
  for (std::size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i].load(), 2) << i;
}

TEST(BackgroundLoop, ItsHelpersTakePartInACallersLoopStartedMeanwhile) {
  if (ParallelLoop::HardwareThreads() < 2) GTEST_SKIP() << "one thread: a caller's loop runs on its caller alone";
  // Every helper is inside a long background loop of short blocks when a caller's loop of two blocks
  // starts, each of which waits for the other to have begun: its caller takes one, so the other
  // must be taken by a helper, between two of the background loop's blocks rather than after its last.
  constexpr std::size_t kBackground = 1'000'000;
  std::atomic<bool> callersLoopDone{false};
  std::atomic<std::size_t> backgroundRan{0};
  ParallelLoop::BackgroundLoop loop;
  loop.Start(
      kBackground, ParallelLoop::HardwareThreads(),
      [&](std::size_t begin, std::size_t end) {
        if (!callersLoopDone.load()) std::this_thread::yield();
        backgroundRan.fetch_add(end - begin);
      },
      1);
  while (backgroundRan.load() == 0) std::this_thread::yield();
  std::atomic<int> begun{0};
  std::atomic<std::size_t> backgroundLeftWhenBothBegan{0};
  std::atomic<bool> partnered{true};
  ParallelLoop::ParallelFor(
      2, 2,
      [&](std::size_t begin, std::size_t end) {
        if (end - begin == 2) return;  // one thread took both
        if (begun.fetch_add(1) == 1) backgroundLeftWhenBothBegan = kBackground - backgroundRan.load();
        // Bounded, so that a pool that never lends a helper fails here rather than hanging.
        for (int i = 0; begun.load() < 2; ++i) {
          if (i == 20'000) {
            partnered = false;
            return;
          }
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
      },
      1);
  callersLoopDone = true;
  loop.Finish();
  EXPECT_TRUE(partnered);
  EXPECT_GT(backgroundLeftWhenBothBegan.load(), 0u);
  EXPECT_EQ(backgroundRan.load(), kBackground);
}

}  // namespace parallel_for_test
