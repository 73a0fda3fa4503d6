#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/engine/ParallelFor.h"

namespace parallel_for_test {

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

}  // namespace parallel_for_test
