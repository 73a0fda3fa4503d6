/*
 * Searches the shared lattice best-first, ordering nodes by cost so far plus straight-line
 * distance to the goal. SetObstacles indexes the obstacles under a new bake id and, in full-bake
 * mode, marks blocked nodes in the grid. FindPath refreshes that index if the agent radius has
 * changed, checks the endpoints, then takes the grid's lock, bakes again if the grid holds another
 * id, and expands nodes. Once the goal's node is popped, Rebuild follows the parents back to the
 * start and PostSmooth drops points that can be skipped.
 */
#include "world/pathfinding/LazyThetaStar.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "world/pathfinding/MinHeap.h"

using platform::Vector2;

namespace Pathfinding {

namespace {

// Tells one obstacle set (with its agent radius) from every other, whichever finder made it, so a
// grid knows whether its bake is the one a search needs.
uint64_t NextBakeId() {
  // The first id handed out is 1, so a grid whose bakedFor_ is still 0 never passes for baked.
  static std::atomic<uint64_t> next{0};
  return ++next;
}

float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

// One Liang-Barsky step; false rejects the segment.
bool Clip(float p, float q, float& t0, float& t1) {
  // The segment runs parallel to this edge, so it either lies wholly on the inner side or misses
  // the box.
  if (std::fabs(p) < 1e-8f) return q >= 0;
  const float r = q / p;
  // A negative p means the segment enters across this edge and raises t0; a positive p means it
  // leaves and lowers t1. Going from x = 0 to 10 through a box from 4 to 6, entry gives -4 / -10 =
  // 0.4 and exit gives 6 / 10 = 0.6. The box is missed once entry would come after exit.
  if (p < 0) {
    if (r > t1) return false;
    if (r > t0) t0 = r;
  } else {
    if (r < t0) return false;
    if (r < t1) t1 = r;
  }
  return true;
}

}  // namespace

LazyThetaStar::LazyThetaStar(Vector2 center, Vector2 radius, float cellSize_, float agentRadius_, bool useBakeFull_)
    : cellSize(std::max(cellSize_, 0.001f)), agentRadius(agentRadius_), useBakeFull(useBakeFull_) {
  // Magnitudes keep the lower corner below the upper one when a radius component is negative.
  const Vector2 half(std::fabs(radius.x), std::fabs(radius.y));
  grid_ = Grid2D::GetOrCreate(center - half, center + half, cellSize);
}

// The edge counts as inside for both shapes, so an agent that just touches an obstacle is blocked.
bool LazyThetaStar::Inside(const Obstacle& o, Vector2 p) const {
  if (o.type == ObstacleType::Rect) {
    return o.center.x - o.halfExtents.x - agentRadius <= p.x && p.x <= o.center.x + o.halfExtents.x + agentRadius &&
           o.center.y - o.halfExtents.y - agentRadius <= p.y && p.y <= o.center.y + o.halfExtents.y + agentRadius;
  }
  const float r = o.radius + agentRadius;
  return (p - o.center).sqrMagnitude() <= r * r;
}

bool LazyThetaStar::Hits(const Obstacle& o, Vector2 a, Vector2 b) const {
  const Vector2 d = b - a;
  if (o.type == ObstacleType::Circle) {
    const float dd = d.sqrMagnitude();
    float t = 0;
    // Finds the point of the segment nearest the centre. From (0, 0) to (10, 0) with the centre at
    // (4, 3), t = 40 / 100 = 0.4, so the nearest point is (4, 0) at distance 3. A segment of
    // almost no length keeps t = 0 and is tested as the point a, which avoids dividing by zero.
    if (dd > 1e-8f) t = std::clamp(Vector2::Dot(o.center - a, d) / dd, 0.0f, 1.0f);
    const float r = o.radius + agentRadius;
    return (a + d * t - o.center).sqrMagnitude() <= r * r;
  }
  const Vector2 grow(agentRadius, agentRadius);
  // A grown rectangle keeps square corners, the same shape that Inside tests, so the point and
  // line checks agree.
  const Vector2 lo = o.Min() - grow, hi = o.Max() + grow;
  float t0 = 0, t1 = 1;
  // The four steps narrow one shared range from t0 to t1, so what is left after the last is the
  // part of the segment inside the box.
  return Clip(-d.x, a.x - lo.x, t0, t1) && Clip(d.x, hi.x - a.x, t0, t1) && Clip(-d.y, a.y - lo.y, t0, t1) &&
         Clip(d.y, hi.y - a.y, t0, t1);
}

void LazyThetaStar::Refresh() {
  // agentRadius is public and may change between searches; the index boxes depend on it, so a new
  // value forces a rebuild.
  if (indexed_ && indexedRadius_ == agentRadius) return;
  std::vector<SpatialBuckets::Box> boxes;
  boxes.reserve(obstacles_.size());
  for (uint32_t i = 0; i < obstacles_.size(); ++i) {
    const Obstacle& o = obstacles_[i];
    // A negative size still counts by its magnitude in the circle test, so the box uses that.
    const float half = o.type == ObstacleType::Circle ? std::fabs(o.radius + agentRadius)
                                                      : std::max(std::fabs(o.halfExtents.x + agentRadius),
                                                                 std::fabs(o.halfExtents.y + agentRadius));
    // The box is a square using the larger half extent, so it may cover more than a rectangle
    // does. That only adds candidates, which Inside or Hits then tests exactly. The stored number
    // is the obstacle's position in obstacles_.
    boxes.push_back(SpatialBuckets::Around(o.center, half, i));
  }
  index_.Build(boxes, static_cast<uint32_t>(obstacles_.size()));
  indexedRadius_ = agentRadius;
  indexed_ = true;
  // A new id makes earlier bakes stale, including this finder's own for the previous radius.
  bakeId_ = NextBakeId();
}

bool LazyThetaStar::PointInsideAnyExpanded(Vector2 p) const {
  // A const query cannot rebuild the index, so if the radius has changed since the last refresh it
  // tests every obstacle instead.
  if (!useObstacleIndex || !indexed_ || indexedRadius_ != agentRadius) {
    for (const Obstacle& o : obstacles_)
      if (Inside(o, p)) return true;
    return false;
  }
  return index_.ForEachAt(p, [&](uint32_t i) { return Inside(obstacles_[i], p); });
}

bool LazyThetaStar::LineOfSight(Vector2 a, Vector2 b) const {
  if (!useObstacleIndex || !indexed_ || indexedRadius_ != agentRadius) {
    for (const Obstacle& o : obstacles_)
      if (Hits(o, a, b)) return false;
    return true;
  }
  return !index_.ForEachAlong(a, b, [&](uint32_t i) { return Hits(obstacles_[i], a, b); });
}

void LazyThetaStar::SetObstacles(std::vector<Obstacle> obstacles) {
  obstacles_ = std::move(obstacles);
  // Forces the rebuild even when the radius is unchanged, since the index still describes the old
  // obstacles.
  indexed_ = false;
  Refresh();
  if (useBakeFull && grid_->Usable()) {
    // The grid may be shared, so its walkability must not change while another finder is searching
    // it.
    std::lock_guard<std::mutex> hold(grid_->lock_);
    Bake();
  }
}

// The caller must hold the grid's lock and have refreshed first, so that bakeId_ matches the
// obstacles and radius used here.
void LazyThetaStar::Bake() {
  Grid2D& g = *grid_;
  const auto n = static_cast<std::size_t>(g.NodeCount());
  // Starting from all walkable wipes the marks left by whichever finder baked the grid before.
  g.walkable_.assign(n, 1);
  // Each obstacle marks the nodes within its grown box that it holds: the same result as testing
  // every node against every obstacle.
  for (const Obstacle& o : obstacles_) {
    const float half = o.type == ObstacleType::Circle ? std::fabs(o.radius + agentRadius)
                                                      : std::max(std::fabs(o.halfExtents.x + agentRadius),
                                                                 std::fabs(o.halfExtents.y + agentRadius));
    // The whole grid is the fallback range, kept when an obstacle's centre or size is not finite
    // and gives no usable bounds.
    int32_t x0 = 0, y0 = 0, x1 = g.width - 1, y1 = g.height - 1;
    if (std::isfinite(half) && std::isfinite(o.center.x) && std::isfinite(o.center.y)) {
      // One node of slack on each side covers the rounding of the node positions.
      g.WorldToCell(o.center - Vector2(half, half), x0, y0);
      g.WorldToCell(o.center + Vector2(half, half), x1, y1);
      x0 = std::max(0, x0 - 1);
      y0 = std::max(0, y0 - 1);
      x1 = std::min(g.width - 1, x1 + 1);
      y1 = std::min(g.height - 1, y1 + 1);
    }
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        if (Inside(o, g.CellCenter(x, y))) g.walkable_[static_cast<std::size_t>(g.Index(x, y))] = 0;
  }
  g.bakedFor_ = bakeId_;
}

std::vector<Vector2> LazyThetaStar::Rebuild(int64_t goal) const {
  const Grid2D& g = *grid_;
  std::vector<Vector2> path;
  path.reserve(128);
  // No path can visit more nodes than the grid has, so the cap ends the walk even if the parents
  // formed a loop.
  const int64_t cap = g.NodeCount() + 1;
  int64_t at = goal;
  for (int64_t k = 0; k < cap; ++k) {
    // Undoes Index: with a width of 10, node 23 is x = 3, y = 2.
    path.push_back(g.CellCenter(static_cast<int32_t>(at % g.width), static_cast<int32_t>(at / g.width)));
    const int64_t parent = g.parent_[static_cast<std::size_t>(at)];
    // Only the start is its own parent, which marks the end of the walk back.
    if (parent == at) break;
    at = parent;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Vector2> LazyThetaStar::PostSmooth(const std::vector<Vector2>& path) const {
  if (path.size() <= 2) return path;
  std::vector<Vector2> out;
  const std::size_t last = path.size() - 1;
  std::size_t a = 0;
  for (;;) {
    out.push_back(path[a]);
    if (a == last) break;
    // The following point is accepted without a sight test, so the loop moves forward even when
    // nothing farther is visible.
    std::size_t next = a + 1;
    // Tries the farthest point first: from point 0 of a five-point path it tests 4, 3 and 2, then
    // settles for 1.
    for (std::size_t j = last; j >= a + 2; --j) {
      if (LineOfSight(path[a], path[j])) {
        next = j;
        break;
      }
    }
    a = next;
  }
  return out;
}

std::optional<std::vector<Vector2>> LazyThetaStar::FindPath(Vector2 start, Vector2 goal, bool ignoreInsideStart,
                                                            bool ignoreInsideEnd) {
  // Must come before the endpoint checks and the bake test, since both depend on the current
  // radius and bake id.
  Refresh();
  // The endpoint checks use the exact positions passed in, not the lattice nodes they map to.
  if (!ignoreInsideStart && PointInsideAnyExpanded(start)) return std::nullopt;
  if (!ignoreInsideEnd && PointInsideAnyExpanded(goal)) return std::nullopt;
  Grid2D& g = *grid_;
  if (!g.Usable()) {
    platform::Debug::LogWarning("LazyTheta*: the grid is too large to search");
    return std::nullopt;
  }

  std::lock_guard<std::mutex> hold(g.lock_);
  // Another finder may have baked this grid for its own obstacles since.
  if (useBakeFull && g.bakedFor_ != bakeId_) Bake();
  g.BeginSearch();
  const uint32_t open = 2 * g.search_, closed = open + 1;

  int32_t sx = 0, sy = 0, tx = 0, ty = 0;
  g.WorldToCell(start, sx, sy);
  g.WorldToCell(goal, tx, ty);
  const int64_t s = g.Index(sx, sy), t = g.Index(tx, ty);
  // Distances are measured to the goal's node, because that is where the path ends, not at the
  // exact goal position.
  const Vector2 goalPos = g.CellCenter(tx, ty);
  // The goal's node counts as walkable for this search alone (baked or not when the caller allows
  // a goal inside an obstacle); the baked grid is left as it is.
  const bool goalPassable = useBakeFull || ignoreInsideEnd;

  const auto at = [](std::vector<float>& v, int64_t i) -> float& { return v[static_cast<std::size_t>(i)]; };
  g.stamp_[static_cast<std::size_t>(s)] = open;
  at(g.g_, s) = 0;
  // Being its own parent marks the start as the root, both for Rebuild and for the parent test
  // during expansion.
  g.parent_[static_cast<std::size_t>(s)] = static_cast<int32_t>(s);

  MinHeap heap;
  heap.Push({Distance(g.CellCenter(sx, sy), goalPos), s});
  int64_t steps = 0;
  while (heap.Count() > 0) {
    // Every pop counts towards the cap, stale entries included.
    if (++steps > maxIterations) {
      platform::Debug::LogWarning("LazyTheta*: reached iteration cap");
      return std::nullopt;
    }
    const int64_t n = heap.Pop().node;
    uint32_t& nStamp = g.stamp_[static_cast<std::size_t>(n)];
    // A node is pushed again whenever its cost improves; the best entry comes up first and closes
    // it, and the rest are dropped here.
    if (nStamp == closed) continue;
    nStamp = closed;
    // The search ends when the goal is popped, not when it is first reached, since a cheaper route
    // may still turn up in between.
    if (n == t) {
      std::vector<Vector2> path = Rebuild(t);
      if (enablePostSmoothing) return PostSmooth(path);
      return path;
    }
    const auto nx = static_cast<int32_t>(n % g.width), ny = static_cast<int32_t>(n / g.width);
    const Vector2 nPos = g.CellCenter(nx, ny);
    const int64_t p = g.parent_[static_cast<std::size_t>(n)];
    const Vector2 pPos = g.CellCenter(static_cast<int32_t>(p % g.width), static_cast<int32_t>(p / g.width));
    const float nG = at(g.g_, n), pG = at(g.g_, p);
    g.Neighbors(nx, ny, [&](int32_t mx, int32_t my) {
      const int64_t m = g.Index(mx, my);
      uint32_t& mStamp = g.stamp_[static_cast<std::size_t>(m)];
      if (mStamp == closed) return;
      const Vector2 mPos = g.CellCenter(mx, my);
      const bool passable = (m == t && goalPassable) || (useBakeFull ? g.walkable_[static_cast<std::size_t>(m)] != 0
                                                                     : !PointInsideAnyExpanded(mPos));
      if (!passable) return;
      float cost;
      int64_t parent;
      // The start has no earlier node to link to, so its neighbours link straight to it. For other
      // nodes the link skips n when the parent sees m.
      if (p == n || !LineOfSight(pPos, mPos)) {
        cost = nG + Distance(nPos, mPos);
        parent = n;
      } else {
        // The direct line is never longer than going through n: with p at (0, 0), n at (1, 0) and
        // m at (2, 1), it costs 2.24 instead of 1 + 1.41 = 2.41.
        cost = pG + Distance(pPos, mPos);
        parent = p;
      }
      // A node not yet stamped by this search may hold a cost from an older one, so it counts as
      // infinitely far.
      const float known = mStamp == open ? at(g.g_, m) : std::numeric_limits<float>::infinity();
      // The small margin stops rounding noise from causing endless re-pushes of equal routes, and
      // the negated form also rejects a NaN cost.
      if (!(cost + 1e-5f < known)) return;
      mStamp = open;
      at(g.g_, m) = cost;
      g.parent_[static_cast<std::size_t>(m)] = static_cast<int32_t>(parent);
      heap.Push({cost + Distance(mPos, goalPos), m});
    });
  }
  // The open list ran dry, so every node reachable from the start was closed without meeting the
  // goal.
  return std::nullopt;
}

}  // namespace Pathfinding
