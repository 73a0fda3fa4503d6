#include "world/generation/SpatialBuckets.h"

#include <algorithm>
#include <cmath>

using platform::Vector2;

namespace {

// Shapes wider than this (in world units) go to the list every query reads: a land's zone areas
// cover the whole land and would otherwise sit in every bucket.
constexpr float kLargestIndexed = 64;
constexpr int64_t kMaxBuckets = int64_t{1} << 16;
constexpr float kFirstBucketSize = 8;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

SpatialBuckets::Box SpatialBuckets::Around(Vector2 c, float half, uint32_t index) {
  half += Margin(c.x, c.y, half);
  return {c.x - half, c.y - half, c.x + half, c.y + half, index};
}

void SpatialBuckets::Build(const std::vector<Box>& all, uint32_t count) {
  count_ = count;
  everywhere_.clear();
  offsets_.clear();
  entries_.clear();
  width_ = height_ = 0;

  std::vector<Box> boxes;
  boxes.reserve(all.size());
  for (const Box& box : all) {
    if (box.index >= count) continue;
    if (!Finite(box.x0) || !Finite(box.y0) || !Finite(box.x1) || !Finite(box.y1) || box.x1 - box.x0 > kLargestIndexed ||
        box.y1 - box.y0 > kLargestIndexed) {
      everywhere_.push_back(box.index);
      continue;
    }
    boxes.push_back(box);
  }
  if (boxes.empty()) return;

  float minX = boxes[0].x0, minY = boxes[0].y0, maxX = boxes[0].x1, maxY = boxes[0].y1;
  for (const Box& b : boxes) {
    minX = std::min(minX, b.x0);
    minY = std::min(minY, b.y0);
    maxX = std::max(maxX, b.x1);
    maxY = std::max(maxY, b.y1);
  }
  originX_ = minX;
  originY_ = minY;
  bucketSize_ = kFirstBucketSize;
  const double extentX = static_cast<double>(maxX) - minX, extentY = static_cast<double>(maxY) - minY;
  const auto span = [&](double extent) { return std::floor(extent / bucketSize_) + 1; };
  // Shapes spread far apart get coarser buckets rather than a grid without bound.
  while (span(extentX) * span(extentY) > static_cast<double>(kMaxBuckets)) bucketSize_ *= 2;
  width_ = static_cast<int64_t>(span(extentX));
  height_ = static_cast<int64_t>(span(extentY));

  offsets_.assign(static_cast<std::size_t>(width_ * height_) + 1, 0);
  for (const Box& b : boxes)
    for (int64_t y = BucketY(b.y0); y <= BucketY(b.y1); ++y)
      for (int64_t x = BucketX(b.x0); x <= BucketX(b.x1); ++x) ++offsets_[static_cast<std::size_t>(y * width_ + x) + 1];
  for (std::size_t i = 1; i < offsets_.size(); ++i) offsets_[i] += offsets_[i - 1];
  entries_.resize(offsets_.back());
  std::vector<uint32_t> fill(offsets_.begin(), offsets_.end() - 1);
  // Boxes are in list order, so every bucket's entries come out ascending.
  for (const Box& b : boxes)
    for (int64_t y = BucketY(b.y0); y <= BucketY(b.y1); ++y)
      for (int64_t x = BucketX(b.x0); x <= BucketX(b.x1); ++x)
        entries_[fill[static_cast<std::size_t>(y * width_ + x)]++] = b.index;
}

namespace {

// Clamped before the conversion, so a far coordinate cannot overflow it.
int64_t BucketOf(float v, float origin, float size, int64_t count) {
  const double b = std::floor((static_cast<double>(v) - origin) / size);
  if (!(b > 0)) return 0;
  if (b >= static_cast<double>(count - 1)) return count - 1;
  return static_cast<int64_t>(b);
}

}  // namespace

int64_t SpatialBuckets::BucketX(float x) const { return BucketOf(x, originX_, bucketSize_, width_); }
int64_t SpatialBuckets::BucketY(float y) const { return BucketOf(y, originY_, bucketSize_, height_); }
