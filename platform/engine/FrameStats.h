#pragma once
// How long frames took, gathered by the frame loop and read by whoever reports it (the server's
// frame-time log): a count, a sum, the longest, and a histogram fine enough for percentiles.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

struct FrameStats {
  static constexpr double kBucketSeconds = 0.00025;
  // The last bucket holds every frame from its start on.
  static constexpr std::size_t kBuckets = 400;

  uint64_t frames = 0;
  double totalSeconds = 0;
  double maxSeconds = 0;
  std::array<uint32_t, kBuckets> histogram{};

  void Record(double seconds);
  double MeanSeconds() const { return frames ? totalSeconds / static_cast<double>(frames) : 0; }
  // The upper edge of the bucket holding the p-th fraction of frames (0 <= p <= 1), within the
  // longest frame; 0 without frames.
  double PercentileSeconds(double p) const;
  // Frames that took longer than `seconds`, to a bucket's precision.
  uint64_t FramesOver(double seconds) const;
};

}  // namespace platform
