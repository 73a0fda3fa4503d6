/*
 * Keeps a rectangle's corners in step with its centre and size, and answers containment, overlap
 * and distance questions from them. The constructor and setters refresh the cache at once; a
 * default-built rectangle fills it on the first corner query. Reading from the wire goes through
 * the constructor, so the corners are ready.
 */
#include "data/records/RectShape_New.h"

#include <cmath>

using platform::Vector2;

RectShape_New::RectShape_New(Vector2 c, Vector2 s) : center(c), size(s) { RecalculateCache(); }

void RectShape_New::SetCenter(Vector2 c) {
  center = c;
  RecalculateCache();
}

void RectShape_New::SetSize(Vector2 s) {
  size = s;
  RecalculateCache();
}

void RectShape_New::RecalculateCache() const {
  // Centre (10, 4) and size (6, 2) give corners (7, 3) and (13, 5).
  minPosCache = center - size * 0.5f;
  maxPosCache = minPosCache + size;
  isCached = true;
}

Vector2 RectShape_New::MinPos() const {
  if (!isCached) RecalculateCache();
  return minPosCache;
}

Vector2 RectShape_New::MaxPos() const {
  if (!isCached) RecalculateCache();
  return maxPosCache;
}

bool RectShape_New::Contains(float x, float y, bool borderInclusive) const {
  if (size.x == 0 || size.y == 0) return false;
  const Vector2 lo = MinPos(), hi = MaxPos();
  if (borderInclusive) return x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
  // Leaving out the upper edge keeps a point shared by two adjoining rectangles from counting in
  // both.
  return x >= lo.x && x < hi.x && y >= lo.y && y < hi.y;
}

bool RectShape_New::Overlaps(const RectShape_New& other) const {
  if (size.x <= 0 || size.y <= 0 || other.size.x <= 0 || other.size.y <= 0) return false;
  const Vector2 lo = MinPos(), hi = MaxPos(), olo = other.MinPos(), ohi = other.MaxPos();
  return lo.x < ohi.x && lo.y < ohi.y && olo.x < hi.x && olo.y < hi.y;
}

bool RectShape_New::IsCompletelyInside(const RectShape_New& outer) const {
  const Vector2 lo = MinPos(), hi = MaxPos(), olo = outer.MinPos(), ohi = outer.MaxPos();
  // Shared edges still count as inside.
  return lo.x >= olo.x && lo.y >= olo.y && hi.x <= ohi.x && hi.y <= ohi.y;
}

Vector2 RectShape_New::Distance(const RectShape_New& other, bool fromBorder) const {
  if (!fromBorder) return {std::fabs(center.x - other.center.x), std::fabs(center.y - other.center.y)};
  // The result is never negative: spans 7 to 13 and 15 to 20 give 2, while touching or overlapping
  // spans give 0.
  auto gap = [](float lo, float hi, float olo, float ohi) {
    if (lo >= ohi) return lo - ohi;
    if (olo >= hi) return olo - hi;
    return 0.0f;
  };
  const Vector2 lo = MinPos(), hi = MaxPos(), olo = other.MinPos(), ohi = other.MaxPos();
  return {gap(lo.x, hi.x, olo.x, ohi.x), gap(lo.y, hi.y, olo.y, ohi.y)};
}

void CustomReadWriteFunctions::WriteMyCollision(platform::NetworkWriter& writer, const RectShape_New& value) {
  writer.Write(value.Center());
  writer.Write(value.Size());
}

RectShape_New CustomReadWriteFunctions::ReadMyCollision(platform::NetworkReader& reader) {
  // Must read in the order WriteMyCollision writes, since both values have the same type.
  const auto center = reader.Read<Vector2>();
  const auto size = reader.Read<Vector2>();
  return RectShape_New(center, size);
}
