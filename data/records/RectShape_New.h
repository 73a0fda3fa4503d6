#pragma once
// An axis-aligned rectangle in world units, held as centre and full size, with its corners cached.
// Only the centre and the size travel on the wire; a reader rebuilds the corners.
#include "platform/engine/Vector.h"
#include "platform/replication/WireCodec.h"

struct RectShape_New {
 public:
  RectShape_New() = default;
  RectShape_New(platform::Vector2 center, platform::Vector2 size);

  platform::Vector2 Center() const { return center; }
  platform::Vector2 Size() const { return size; }
  // Either setter recomputes the corners.
  void SetCenter(platform::Vector2 c);
  void SetSize(platform::Vector2 s);
  // The corners, computed first when the cache is not valid.
  platform::Vector2 MinPos() const;
  platform::Vector2 MaxPos() const;
  bool IsCached() const { return isCached; }
  void RecalculateCache() const;

  // False when either size component is 0. With the border: min <= p <= max; without: min <= p < max.
  bool Contains(float x, float y, bool borderInclusive) const;
  bool Contains(platform::Vector2 p, bool borderInclusive) const { return Contains(p.x, p.y, borderInclusive); }
  // Touching edges do not overlap; a rectangle with a size component of 0 or less overlaps nothing.
  bool Overlaps(const RectShape_New& other) const;
  bool IsCompletelyInside(const RectShape_New& outer) const;
  // Per axis: the distance of the centres, or with `fromBorder` the gap between the rectangles.
  platform::Vector2 Distance(const RectShape_New& other, bool fromBorder) const;

  bool operator==(const RectShape_New& o) const { return center == o.center && size == o.size; }

 private:
  platform::Vector2 center;
  platform::Vector2 size;
  mutable platform::Vector2 minPosCache;
  mutable platform::Vector2 maxPosCache;
  mutable bool isCached = false;
};

// The hand-written wire pair of RectShape_New: centre then size, two Vector2 (16 bytes).
struct CustomReadWriteFunctions {
  static void WriteMyCollision(platform::NetworkWriter& writer, const RectShape_New& value);
  static RectShape_New ReadMyCollision(platform::NetworkReader& reader);
};

template <>
struct platform::WireCodec<RectShape_New> {
  static constexpr std::size_t kMinWireSize = 16;
  static void Write(NetworkWriter& w, const RectShape_New& v) { CustomReadWriteFunctions::WriteMyCollision(w, v); }
  static RectShape_New Read(NetworkReader& r) { return CustomReadWriteFunctions::ReadMyCollision(r); }
};
