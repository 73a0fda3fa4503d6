/*
 * Writes a period's wall and CPU frame figures as one log line and reads such a line back into a
 * summary. The two format strings mirror each other field by field, so a change in wording, order
 * or number of fields has to be made in both, and in the argument lists of both calls.
 */
#include "platform/engine/FramePeriod.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace platform {

double ThreadCpuSeconds() {
  timespec t{};
  if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

namespace {

constexpr char kFormat[] =
    "Frames %llu in %.2f s: mean %.2f ms, p50 %.2f ms, p99 %.2f ms, max %.2f ms, over 16.6 ms %llu, CPU mean %.2f "
    "ms, p99 %.2f ms, max %.2f ms";
constexpr char kScan[] =
    "Frames %llu in %lf s: mean %lf ms, p50 %lf ms, p99 %lf ms, max %lf ms, over 16.6 ms %llu, CPU mean %lf ms, p99 "
    "%lf ms, max %lf ms%n";

}  // namespace

std::string FormatFramePeriod(const FramePeriodStats& stats, double periodSeconds) {
  const FrameStats& w = stats.wall;
  const FrameStats& c = stats.cpu;
  char text[320];
  const int n = std::snprintf(text, sizeof(text), kFormat, static_cast<unsigned long long>(w.frames), periodSeconds,
                              w.MeanSeconds() * 1000, w.PercentileSeconds(0.5) * 1000, w.PercentileSeconds(0.99) * 1000,
                              w.maxSeconds * 1000, static_cast<unsigned long long>(w.FramesOver(1.0 / 60)),
                              c.MeanSeconds() * 1000, c.PercentileSeconds(0.99) * 1000, c.maxSeconds * 1000);
  // snprintf returns the length it wanted, or a negative number on failure, so the clamp keeps the
  // result within 0 to 319 characters.
  return std::string(text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof(text)) - 1)));
}

std::optional<FramePeriodSummary> ParseFramePeriod(std::string_view text) {
  // sscanf wants a terminated string; a log line is short.
  const std::string line(text.substr(0, 512));
  FramePeriodSummary s;
  unsigned long long frames = 0, over = 0;
  // %n is not counted among the 10 conversions and is stored only once the closing " ms" has
  // matched, so a line cut off after its last number leaves this at -1 and is refused.
  int used = -1;
  if (std::sscanf(line.c_str(), kScan, &frames, &s.seconds, &s.meanMs, &s.p50Ms, &s.p99Ms, &s.maxMs, &over,
                  &s.cpuMeanMs, &s.cpuP99Ms, &s.cpuMaxMs, &used) != 10 ||
      used < 0)
    return std::nullopt;
  s.frames = frames;
  s.over = over;
  return s;
}

}  // namespace platform
