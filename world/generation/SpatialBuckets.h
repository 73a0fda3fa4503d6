#pragma once
// A bucket grid over numbered shapes (a land's runtime areas, a path search's obstacles), so that a
// query looks at the few shapes near a point or a segment instead of all of them. It only narrows
// the candidates: the caller still decides with each shape's exact test, so answers are those of a
// plain scan as long as every shape's box holds everything its exact test can accept.
//
// Shapes too large for the grid, or whose box is not finite, sit in a list every query includes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Vector.h"

class SpatialBuckets {
 public:
  struct Box {
    float x0, y0, x1, y1;
    uint32_t index;
  };

  // `count` shapes numbered 0 .. count - 1; `boxes` in ascending index order (a shape without a
  // box is never a candidate, except to queries with coordinates that are not finite).
  void Build(const std::vector<Box>& boxes, uint32_t count);
  // A square box around a centre, widened by the margin the bucket arithmetic needs.
  static Box Around(platform::Vector2 centre, float half, uint32_t index);

  // Calls visit(i) with the positions in the numbering, ascending, of the areas that may hold the
  // point, until it returns true; answers whether it did. Allocates nothing.
  template <class Visit>
  bool ForEachAt(platform::Vector2 p, Visit&& visit) const;
  // The same for the areas that the straight move from a to b may touch; in no particular order
  // and possibly more than once.
  template <class Visit>
  bool ForEachAlong(platform::Vector2 a, platform::Vector2 b, Visit&& visit) const;

 private:
  // A margin that keeps float rounding in the bucket arithmetic from dropping an area that an exact
  // test would find right on a bucket edge.
  static float Margin(float a, float b, float c) {
    return 1e-3f + 1e-5f * std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
  }
  int64_t BucketX(float x) const;
  int64_t BucketY(float y) const;
  template <class Visit>
  bool ForEachIndex(Visit& visit) const {
    for (uint32_t i = 0; i < count_; ++i)
      if (visit(i)) return true;
    return false;
  }
  template <class Visit>
  bool ForEachIn(std::size_t bucket, Visit& visit) const {
    for (uint32_t k = offsets_[bucket]; k < offsets_[bucket + 1]; ++k)
      if (visit(entries_[k])) return true;
    return false;
  }

  uint32_t count_ = 0;
  float bucketSize_ = 8;
  float originX_ = 0, originY_ = 0;
  int64_t width_ = 0, height_ = 0;
  // Compressed rows: the areas of bucket i are entries_[offsets_[i] .. offsets_[i + 1]).
  std::vector<uint32_t> offsets_;
  std::vector<uint32_t> entries_;
  std::vector<uint32_t> everywhere_;
};

template <class Visit>
bool SpatialBuckets::ForEachAt(platform::Vector2 p, Visit&& visit) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return ForEachIndex(visit);
  const float m = Margin(p.x, p.y, 0);
  const bool inGrid = width_ > 0 && p.x >= originX_ - m && p.y >= originY_ - m &&
                      p.x <= originX_ + static_cast<float>(width_) * bucketSize_ + m &&
                      p.y <= originY_ + static_cast<float>(height_) * bucketSize_ + m;
  uint32_t k = 0, kEnd = 0;
  if (inGrid) {
    const auto bucket = static_cast<std::size_t>(BucketY(p.y) * width_ + BucketX(p.x));
    k = offsets_[bucket];
    kEnd = offsets_[bucket + 1];
  }
  // Both lists ascend and hold no area twice: merge them.
  std::size_t e = 0;
  while (k < kEnd || e < everywhere_.size()) {
    const bool takeBucket = e == everywhere_.size() || (k < kEnd && entries_[k] < everywhere_[e]);
    if (visit(takeBucket ? entries_[k++] : everywhere_[e++])) return true;
  }
  return false;
}

template <class Visit>
bool SpatialBuckets::ForEachAlong(platform::Vector2 a, platform::Vector2 b, Visit&& visit) const {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return ForEachIndex(visit);
  if (width_ == 0) {
    for (uint32_t i : everywhere_)
      if (visit(i)) return true;
    return false;
  }
  const float m = std::max(Margin(a.x, a.y, 0), Margin(b.x, b.y, 0));
  // A long segment would walk more buckets than there are shapes: testing every shape is cheaper.
  const double walked =
      (std::fabs(static_cast<double>(b.x) - a.x) + std::fabs(static_cast<double>(b.y) - a.y)) / bucketSize_ + 2;
  if (walked * 2 >= static_cast<double>(count_)) return ForEachIndex(visit);
  for (uint32_t i : everywhere_)
    if (visit(i)) return true;
  const float gridX1 = originX_ + static_cast<float>(width_) * bucketSize_;
  const float gridY1 = originY_ + static_cast<float>(height_) * bucketSize_;
  const float lowY = std::min(a.y, b.y) - m, highY = std::max(a.y, b.y) + m;
  if (highY < originY_ || lowY > gridY1) return false;
  const float dx = b.x - a.x, dy = b.y - a.y;
  for (int64_t row = BucketY(lowY); row <= BucketY(highY); ++row) {
    // The part of the move inside this row of buckets, widened by the margin.
    const float rowLow = originY_ + static_cast<float>(row) * bucketSize_ - m;
    const float rowHigh = rowLow + bucketSize_ + 2 * m;
    float t0 = 0, t1 = 1;
    if (std::fabs(dy) > 1e-12f) {
      const float ta = (rowLow - a.y) / dy, tb = (rowHigh - a.y) / dy;
      t0 = std::max(0.0f, std::min(ta, tb));
      t1 = std::min(1.0f, std::max(ta, tb));
      if (t0 > t1) continue;
    }
    const float xa = a.x + dx * t0, xb = a.x + dx * t1;
    const float x0 = std::min(xa, xb) - m, x1 = std::max(xa, xb) + m;
    if (x1 < originX_ || x0 > gridX1) continue;
    for (int64_t column = BucketX(x0); column <= BucketX(x1); ++column)
      if (ForEachIn(static_cast<std::size_t>(row * width_ + column), visit)) return true;
  }
  return false;
}
