#include "platform/engine/FrameStats.h"

#include <gtest/gtest.h>

namespace frame_stats_test {

using platform::FrameStats;

TEST(FrameStats, PercentilesCountsAndTheLongestFrame) {
  FrameStats stats;
  EXPECT_EQ(stats.PercentileSeconds(0.99), 0);
  // 98 frames of 1 ms, one of 10 ms, one of a second (past the histogram's last bucket).
  for (int i = 0; i < 98; ++i) stats.Record(0.001);
  stats.Record(0.010);
  stats.Record(1.0);
  EXPECT_EQ(stats.frames, 100u);
  EXPECT_NEAR(stats.MeanSeconds(), (0.098 + 0.010 + 1.0) / 100, 1e-12);
  EXPECT_EQ(stats.maxSeconds, 1.0);
  EXPECT_NEAR(stats.PercentileSeconds(0.5), 0.00125, 1e-9) << "the upper edge of the 1 ms bucket";
  EXPECT_NEAR(stats.PercentileSeconds(0.99), 0.01025, 1e-9);
  EXPECT_EQ(stats.PercentileSeconds(1.0), 1.0) << "within the longest frame";
  EXPECT_EQ(stats.FramesOver(1.0 / 60), 1u);
  EXPECT_EQ(stats.FramesOver(0.005), 2u);
  // Nonsense durations count as instant frames rather than corrupting the sums.
  stats.Record(-1);
  EXPECT_EQ(stats.frames, 101u);
  EXPECT_EQ(stats.histogram[0], 1u);
}

}  // namespace frame_stats_test
