/*
 * Answers membership, overlap and gap questions about a rectangle on the integer grid. Corner
 * arithmetic wraps in 32 bits, while the range helpers take 64-bit values so that a corner plus a
 * size cannot overflow. The constructor stores both corners for the _Cache methods; the other
 * methods work from Center and Size on every call, so a later change to those two fields reaches
 * only them.
 */
#include "world/generation/RectShape.h"

#include <cstdint>

#include "core/utils/Numeric.h"

using KDR::Numeric::WrapAdd;
using KDR::Numeric::WrapSub;
using platform::Vector2Int;

namespace {

// Half of a size, truncating toward zero (the sizes are never MinValue / -1).
int32_t Half(int32_t v) { return v / 2; }

bool InHalfOpen(int64_t p, int64_t lo, int64_t size) { return p >= lo && p < lo + size; }
bool InClosed(int64_t p, int64_t lo, int64_t size) { return p >= lo && p <= lo + size; }
// Strict on both sides, so ranges that merely touch do not overlap: [0, 3) and [3, 5) fail on 3 <
// 3.
bool RangesOverlap(int64_t aLo, int64_t aSize, int64_t bLo, int64_t bSize) {
  return aLo < bLo + bSize && bLo < aLo + aSize;
}

// Cells between [aLo, aLo + aSize) and [bLo, bLo + bSize); 0 when they overlap.
int32_t Gap(int64_t aLo, int64_t aSize, int64_t bLo, int64_t bSize) {
  const int64_t aHi = aLo + aSize, bHi = bLo + bSize;
  if (RangesOverlap(aLo, aSize, bLo, bSize)) return 0;
  // For [0, 3) and [5, 7), aHi is 3 and the gap is 5 - 3 = 2.
  return static_cast<int32_t>(aHi <= bLo ? bLo - aHi : aLo - bHi);
}

}  // namespace

RectShape::RectShape(Vector2Int center, Vector2Int size) : Center(center), Size(size) {
  MinPos_Cache = MinPos();
  MaxPos_Cache = {WrapAdd(MinPos_Cache.x, Size.x), WrapAdd(MinPos_Cache.y, Size.y)};
}

// Centre 0 with size 5 gives 0 - 2 = -2, and MaxPos gives 0 + 5 - 2 = 3.
Vector2Int RectShape::MinPos() const { return {WrapSub(Center.x, Half(Size.x)), WrapSub(Center.y, Half(Size.y))}; }

Vector2Int RectShape::MaxPos() const {
  return {WrapSub(WrapAdd(Center.x, Size.x), Half(Size.x)), WrapSub(WrapAdd(Center.y, Size.y), Half(Size.y))};
}

bool RectShape::Contains(int32_t x, int32_t y) const {
  if (Size.x == 0 || Size.y == 0) return false;
  const Vector2Int lo = MinPos();
  return InHalfOpen(x, lo.x, Size.x) && InHalfOpen(y, lo.y, Size.y);
}

bool RectShape::Contains_Cache(int32_t x, int32_t y) const {
  if (Size.x == 0 || Size.y == 0) return false;
  return x >= MinPos_Cache.x && x < MaxPos_Cache.x && y >= MinPos_Cache.y && y < MaxPos_Cache.y;
}

// A size of 0 still contains the centre itself, because both bounds are inclusive.
bool RectShape::Contains_IncludeBorder(int32_t x, int32_t y) const {
  const Vector2Int lo = MinPos();
  return InClosed(x, lo.x, Size.x) && InClosed(y, lo.y, Size.y);
}

bool RectShape::Contains_IncludeBorder_Cache(int32_t x, int32_t y) const {
  return x >= MinPos_Cache.x && x <= MaxPos_Cache.x && y >= MinPos_Cache.y && y <= MaxPos_Cache.y;
}

bool RectShape::IsOverlapRect(const RectShape& other) const {
  // RangesOverlap alone would accept an empty range lying inside another, such as [2, 2) in [0,
  // 5).
  if (Size.x <= 0 || Size.y <= 0 || other.Size.x <= 0 || other.Size.y <= 0) return false;
  const Vector2Int a = MinPos(), b = other.MinPos();
  return RangesOverlap(a.x, Size.x, b.x, other.Size.x) && RangesOverlap(a.y, Size.y, b.y, other.Size.y);
}

Vector2Int RectShape::BorderDistance(const RectShape& other) const {
  const Vector2Int a = MinPos(), b = other.MinPos();
  return {Gap(a.x, Size.x, b.x, other.Size.x), Gap(a.y, Size.y, b.y, other.Size.y)};
}
