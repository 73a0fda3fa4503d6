// Path requests on an 880-wide land (the lattice the world manager builds for it), at cell sizes 1
// and 0.5, with 0, 50 and 500 obstacles, between random reachable pairs and to a walled-in goal.
// One request is what the world manager does per call: a finder, its obstacles, the search.
// Counters: p50_ms and p99_ms of the requests, and the same requests with the obstacles tested by a
// plain scan instead of the bucket index (plain_p50_ms, plain_p99_ms, speedup_p50), measured in the
// same run. The plain scan is left out for 500 obstacles to a walled-in goal (minutes per request).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "world/pathfinding/LazyThetaStar.h"

namespace {

using Pathfinding::LazyThetaStar;
using Pathfinding::Obstacle;
using platform::Vector2;
using Clock = std::chrono::steady_clock;

// The world manager's lattice for a land of LandRadiusWithoutSea (440, 440).
const Vector2 kHalf(439.5f, 440);

std::vector<Obstacle> Obstacles(int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> at(-420, 420), size(1, 6);
  std::vector<Obstacle> out;
  for (int i = 0; i < count; ++i)
    out.push_back(i % 2 ? Obstacle::Circle({at(rng), at(rng)}, size(rng))
                        : Obstacle::Rect({at(rng), at(rng)}, {size(rng), size(rng)}));
  return out;
}

// A goal at (300, 300) inside a closed square of four walls.
void WallIn(std::vector<Obstacle>& obstacles) {
  obstacles.push_back(Obstacle::Rect({300, 310}, {11, 1}));
  obstacles.push_back(Obstacle::Rect({300, 290}, {11, 1}));
  obstacles.push_back(Obstacle::Rect({290, 300}, {1, 11}));
  obstacles.push_back(Obstacle::Rect({310, 300}, {1, 11}));
}

struct Request {
  Vector2 start, goal;
};

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

std::vector<double> Run(const std::vector<Request>& requests, const std::vector<Obstacle>& obstacles, float cellSize,
                        bool indexed, int& found) {
  std::vector<double> ms;
  found = 0;
  for (const Request& r : requests) {
    const auto begin = Clock::now();
    LazyThetaStar finder({0, 0}, kHalf, cellSize, 0.25f, false);
    finder.useObstacleIndex = indexed;
    finder.SetObstacles(obstacles);
    const auto path = finder.FindPath(r.start, r.goal, true, true);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    found += path ? 1 : 0;
    benchmark::DoNotOptimize(path);
  }
  return ms;
}

void BM_PathRequests(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);  // the step cap warns on every capped request
  platform::Engine engine({.name = "bench", .manualClock = true});
  platform::EngineScope scope(engine);
  const float cellSize = state.range(0) == 1 ? 1.0f : 0.5f;
  const int obstacleCount = static_cast<int>(state.range(1));
  const bool reachable = state.range(2) == 1;

  std::mt19937 rng(11);
  std::vector<Obstacle> obstacles = Obstacles(obstacleCount, rng);
  if (!reachable) WallIn(obstacles);
  std::uniform_real_distribution<float> at(-400, 400);
  std::vector<Request> requests;
  const int count = reachable ? 40 : 3;
  for (int i = 0; i < count; ++i)
    requests.push_back({{at(rng), at(rng)}, reachable ? Vector2(at(rng), at(rng)) : Vector2(300, 300)});

  // The first request makes the grid's scratch; every later one reuses it, as in play.
  int found = 0;
  Run({requests.front()}, obstacles, cellSize, true, found);
  std::vector<double> indexed, plain;
  for (auto _ : state) indexed = Run(requests, obstacles, cellSize, true, found);
  state.counters["p50_ms"] = Percentile(indexed, 0.5);
  state.counters["p99_ms"] = Percentile(indexed, 0.99);
  state.counters["found"] = found;
  if (reachable || obstacleCount < 500) {
    int plainFound = 0;
    plain = Run(requests, obstacles, cellSize, false, plainFound);
    state.counters["plain_p50_ms"] = Percentile(plain, 0.5);
    state.counters["plain_p99_ms"] = Percentile(plain, 0.99);
    state.counters["speedup_p50"] = Percentile(plain, 0.5) / Percentile(indexed, 0.5);
  }
}

}  // namespace

// Arguments: cell size (1 or 0 for 0.5), obstacles, reachable (1) or walled-in goal (0).
BENCHMARK(BM_PathRequests)->ArgsProduct({{1, 0}, {0, 50, 500}, {1, 0}})->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
