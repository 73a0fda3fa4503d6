/*
 * Files frame times into buckets of 0.25 ms, so percentiles and counts over a limit come from
 * walking the histogram instead of keeping each time.
 */
#include "platform/engine/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameStats::Record(double seconds) {
  // Written as a negation so that NaN, which fails the comparison, becomes 0 as well.
  if (!(seconds >= 0)) seconds = 0;
  ++frames;
  totalSeconds += seconds;
  maxSeconds = std::max(maxSeconds, seconds);
  const double bucket = std::floor(seconds / kBucketSeconds);
  // The limit is tested on the double, before the cast, because casting a value too large for
  // size_t is undefined.
  ++histogram[bucket >= kBuckets - 1 ? kBuckets - 1 : static_cast<std::size_t>(bucket)];
}

double FrameStats::PercentileSeconds(double p) const {
  if (frames == 0) return 0;
  // With 60 frames, p = 0.99 gives ceil(59.4) = 60, the slowest frame, and p = 0.5 gives the 30th.
  const auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(frames)));
  uint64_t seen = 0;
  for (std::size_t i = 0; i < kBuckets; ++i) {
    seen += histogram[i];
    // The last bucket has no upper edge but the longest frame.
    if (seen >= std::max<uint64_t>(wanted, 1))
      return i + 1 == kBuckets ? maxSeconds : std::min(maxSeconds, static_cast<double>(i + 1) * kBucketSeconds);
  }
  return maxSeconds;
}

// For 1/60 s the first bucket counted is 67, which starts at 16.75 ms; bucket 66 starts below the
// limit and is left out.
uint64_t FrameStats::FramesOver(double seconds) const {
  uint64_t over = 0;
  for (std::size_t i = 0; i < kBuckets; ++i)
    if (static_cast<double>(i) * kBucketSeconds >= seconds) over += histogram[i];
  return over;
}

}  // namespace platform
