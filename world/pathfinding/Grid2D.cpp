/*
 * Builds the lattice, maps world positions to nodes and shares grids through a per-context cache.
 * GetOrCreate looks for a matching key, moves a hit to the front, or makes a grid and evicts from
 * the back. The constructor decides whether the extent can be searched, and scratch memory is only
 * allocated when BeginSearch first runs. The cache lock guards the list alone; searching needs the
 * grid's own lock.
 */
#include "world/pathfinding/Grid2D.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "platform/engine/ContextLocal.h"

using platform::Vector2;

namespace Pathfinding {

namespace {

// Most recently used first.
struct GridCache {
  std::mutex lock;
  std::list<std::shared_ptr<Grid2D>> grids;
};

GridCache& Cache() {
  static const platform::ContextLocal<GridCache> cache;
  return cache.Get();
}

float SqrDistance(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude(); }

// Nodes along one axis, in single precision as every side computes it; checked before it is used.
double Count(float low, float high, float cellSize) {
  // Rounded up so a partial cell still gets a node: an extent of 10 with cells of 0.75 gives
  // 13.33, so 14 nodes.
  const float n = std::ceil((high - low) / cellSize);
  return n > 1 ? static_cast<double>(n) : 1.0;
}

}  // namespace

bool Grid2D::GridKey::Matches(const GridKey& o) const {
  // The limit is on the squared distance, so each corner may be off by just under 0.00001.
  if (SqrDistance(worldMin, o.worldMin) >= 1e-10f || SqrDistance(worldMax, o.worldMax) >= 1e-10f) return false;
  const float scale = std::max({std::fabs(cellSize), std::fabs(o.cellSize), 1e-30f});
  return std::fabs(cellSize - o.cellSize) < 1e-6f * scale;
}

Grid2D::Grid2D(Vector2 worldMin, Vector2 worldMax, float cellSize_)
    : origin(worldMin), cellSize(std::max(cellSize_, 0.001f)) {
  key_ = {worldMin, worldMax, cellSize};
  const double w = Count(worldMin.x, worldMax.x, cellSize), h = Count(worldMin.y, worldMax.y, cellSize);
  const bool finite = std::isfinite(worldMin.x) && std::isfinite(worldMin.y) && std::isfinite(worldMax.x) &&
                      std::isfinite(worldMax.y) && std::isfinite(cellSize) && std::isfinite(w) && std::isfinite(h);
  // Multiplied as doubles, so a huge extent cannot overflow before it is compared with the limit.
  usable_ = finite && w * h <= static_cast<double>(kMaxNodes);
  // An unusable grid keeps its default size of one node and so adds only 1 to the cache's node
  // total.
  if (usable_) {
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
  }
}

std::shared_ptr<Grid2D> Grid2D::GetOrCreate(Vector2 worldMin, Vector2 worldMax, float cellSize) {
  // Clamped as in the constructor; otherwise a request below 0.001 would never match the grid made
  // for it.
  const GridKey key{worldMin, worldMax, std::max(cellSize, 0.001f)};
  GridCache& cache = Cache();
  // Held from lookup to insertion, so two callers cannot both miss and store the same grid twice.
  std::lock_guard<std::mutex> hold(cache.lock);
  for (auto it = cache.grids.begin(); it != cache.grids.end(); ++it) {
    if ((*it)->key_.Matches(key)) {
      cache.grids.splice(cache.grids.begin(), cache.grids, it);
      return cache.grids.front();
    }
  }
  auto grid = std::make_shared<Grid2D>(worldMin, worldMax, cellSize);
  cache.grids.push_front(grid);
  // Least recently used out first; the newest always stays.
  int64_t nodes = 0;
  for (const auto& g : cache.grids) nodes += g->NodeCount();
  while (cache.grids.size() > 1 && (cache.grids.size() > kMaxCachedGrids || nodes > kMaxCachedNodes)) {
    nodes -= cache.grids.back()->NodeCount();
    cache.grids.pop_back();
  }
  return grid;
}

std::size_t Grid2D::CachedGridCount() {
  GridCache& cache = Cache();
  std::lock_guard<std::mutex> hold(cache.lock);
  return cache.grids.size();
}

Node Grid2D::operator()(int32_t x, int32_t y) const {
  Node node{x, y, CellCenter(x, y), true};
  if (InBounds(x, y) && !walkable_.empty()) node.walkable = walkable_[static_cast<std::size_t>(Index(x, y))] != 0;
  return node;
}

void Grid2D::WorldToCell(Vector2 p, int32_t& x, int32_t& y) const {
  const auto axis = [this](float v, float o, int32_t count) {
    const float c = std::floor((v - o) / cellSize);
    // Written as a negation so that NaN, which fails every comparison, also lands on 0.
    if (!(c > 0)) return 0;
    // Compared as a float before the cast, since converting a value beyond the int32_t range is
    // undefined. With 10 nodes, 14 becomes 9.
    if (c >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int32_t>(c);
  };
  x = axis(p.x, origin.x, width);
  y = axis(p.y, origin.y, height);
}

void Grid2D::BeginSearch() {
  const auto n = static_cast<std::size_t>(NodeCount());
  if (stamp_.size() != n) {
    g_.assign(n, 0);
    parent_.assign(n, 0);
    stamp_.assign(n, 0);
    search_ = 0;
  }
  // Stamps 2s and 2s + 1 must stay clear of every earlier search's.
  if (search_ >= (UINT32_MAX - 1) / 2) {
    // The last number before a restart is 2147483647, whose closed stamp is exactly UINT32_MAX.
    std::fill(stamp_.begin(), stamp_.end(), 0);
    search_ = 0;
  }
  // Numbers start at 1, so a zero stamp always means a node that no search has reached.
  ++search_;
}

}  // namespace Pathfinding
