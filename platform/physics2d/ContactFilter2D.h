#pragma once
// Overlap queries that write into a caller's buffer instead of returning a new vector, for code that
// asks every frame (sensing ranges, area hits), with the filter that picks which colliders count.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/engine/Physics2D.h"
#include "platform/engine/Vector.h"

namespace platform {

// Which colliders a query counts. Solid colliders always count when their layer passes; triggers
// only with `useTriggers`. Without `useLayerMask` every layer passes.
struct ContactFilter2D {
  bool useTriggers = false;
  bool useLayerMask = false;
  int32_t layerMask = Physics2D::AllLayers;

  // Triggers counted, every other test off.
  static ContactFilter2D TriggersIncluded() { return {true, false, Physics2D::AllLayers}; }
  ContactFilter2D WithLayerMask(int32_t mask) const {
    ContactFilter2D f = *this;
    f.useLayerMask = true;
    f.layerMask = mask;
    return f;
  }
  bool Accepts(const Collider2D& collider) const;
};

// The layers a collider of `layer` collides with. No collision matrix is set up in this engine, so
// every layer collides with every other; a layer outside 0..31 collides with none.
int32_t GetLayerCollisionMask(int32_t layer);

// The participating colliders, other than `collider` itself, whose shapes overlap `collider`'s, in
// creation order. At most `results.size()` are written; the count written is returned, so a count
// equal to the buffer's size means there may be more. Allocates nothing.
int32_t OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results);
// The same for a circle at `center` (edges touching count).
int32_t OverlapCircleNonAlloc(Vector2 center, float radius, const ContactFilter2D& filter,
                              std::span<Collider2D*> results);

struct CircleQuery {
  Vector2 center;
  float radius = 0;
};
// Many circles at once, each found as OverlapCircleNonAlloc finds it, shared out among up to
// `threads` threads (0: all of them) while the caller waits: the colliders are read on those
// threads, so nothing may run beside it that changes them. Query q writes at most
// results.size() / queries.size() colliders, from results[q * that], and its count to counts[q].
// A `keep`, when given, is asked on those threads of each collider a query finds (with the query's
// number) and must only read; those it turns away are not written and take no room.
using KeepFound = std::function<bool(std::size_t query, const Collider2D& found)>;
void OverlapCirclesNonAlloc(std::span<const CircleQuery> queries, const ContactFilter2D& filter,
                            std::span<Collider2D*> results, std::span<int32_t> counts, unsigned threads,
                            const KeepFound& keep = {});

}  // namespace platform
