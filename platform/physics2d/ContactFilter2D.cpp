#include "platform/physics2d/ContactFilter2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics2d/TriggerContacts.h"

namespace platform {

namespace {

bool LayerIn(int32_t layer, int32_t mask) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(layer)) & 1u;
}

// Walks the context's live components without copying the list.
template <class Hit>
int32_t Collect(const ContactFilter2D& filter, std::span<Collider2D*> results, const Collider2D* skip, Hit&& hit) {
  int32_t count = 0;
  if (results.empty()) return 0;
  for (Component* component : ObjectOps::CurrentComponents()) {
    auto* collider = dynamic_cast<Collider2D*>(component);
    if (!collider || collider == skip || collider->gameObject().IsDestroyed() || !collider->Participates() ||
        !filter.Accepts(*collider))
      continue;
    if (!hit(*collider)) continue;
    results[static_cast<std::size_t>(count++)] = collider;
    if (static_cast<std::size_t>(count) == results.size()) break;
  }
  return count;
}

}  // namespace

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
  if (collider.isTrigger && !useTriggers) return false;
  return !useLayerMask || LayerIn(collider.layer, layerMask);
}

int32_t GetLayerCollisionMask(int32_t layer) { return layer < 0 || layer > 31 ? 0 : Physics2D::AllLayers; }

int32_t OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results) {
  return Collect(filter, results, &collider,
                 [&](const Collider2D& other) { return TriggerContacts::Overlaps(collider, other); });
}

int32_t OverlapCircleNonAlloc(Vector2 center, float radius, const ContactFilter2D& filter,
                              std::span<Collider2D*> results) {
  return Collect(filter, results, nullptr, [&](const Collider2D& c) { return c.OverlapCircle(center, radius); });
}

}  // namespace platform
