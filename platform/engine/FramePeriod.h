#pragma once
// A period of the frame loop's frames twice over: in real time (the engine's FrameStats), and on
// the CPU of the thread that ran them (the frame's own work, without what other programs took of
// its core meanwhile); and the one log text both are reported in, with its reading back, so that
// what reads the log (the load benchmark) reads what the frame loop wrote.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/EngineForward.h"
#include "platform/engine/FrameStats.h"

namespace platform {

struct FramePeriodStats {
  FrameStats wall;
  FrameStats cpu;
};

// The frames Engine::Run ticked since the last call (of this or Engine::TakeFrameStats), on both
// clocks (Engine.cpp).
FramePeriodStats TakeFramePeriod(Engine& engine);

// The calling thread's time on the CPU so far, in seconds.
double ThreadCpuSeconds();

// One line (shown here on two):
//   Frames 60 in 1.00 s: mean 0.41 ms, p50 0.50 ms, p99 0.75 ms, max 0.93 ms, over 16.6 ms 0,
//   CPU mean 0.30 ms, p99 0.50 ms, max 0.61 ms
// Figures have two decimals; a percentile is its bucket's upper edge.
std::string FormatFramePeriod(const FramePeriodStats& stats, double periodSeconds);

struct FramePeriodSummary {
  uint64_t frames = 0;
  double seconds = 0;
  double meanMs = 0, p50Ms = 0, p99Ms = 0, maxMs = 0;
  uint64_t over = 0;  // frames over 16.6 ms
  double cpuMeanMs = 0, cpuP99Ms = 0, cpuMaxMs = 0;
};
// Reads the text FormatFramePeriod writes, from its "Frames"; nothing when it is not that text.
std::optional<FramePeriodSummary> ParseFramePeriod(std::string_view text);

}  // namespace platform
