#include "platform/physics2d/ContactFilter2D.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/SceneColliders.h"
#include "platform/physics2d/TriggerContacts.h"

namespace platform {

namespace {

bool LayerIn(int32_t layer, int32_t mask) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(layer)) & 1u;
}

class SceneColliderList {
 public:
  static const std::vector<Ref<Collider2D>>& Current() {
    thread_local SceneColliderList list;
    const std::vector<Component*>& all = ObjectOps::CurrentComponents();
    const Engine* engine = &Engine::Current();
    const int newest = NewestId(all);
    if (engine != list.engine_ || all.size() != list.size_ || newest != list.newest_) {
      list.colliders_.clear();
      for (Component* component : all)
        if (auto* collider = dynamic_cast<Collider2D*>(component)) list.colliders_.emplace_back(collider);
      list.engine_ = engine;
      list.size_ = all.size();
      list.newest_ = newest;
    }
    return list.colliders_;
  }

 private:
  // Instance ids are never reused, so a component added where one was removed changes this.
  static int NewestId(const std::vector<Component*>& all) {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (*it) return (*it)->GetInstanceID();
    return 0;
  }

  const Engine* engine_ = nullptr;
  std::size_t size_ = 0;
  int newest_ = 0;
  std::vector<Ref<Collider2D>> colliders_;
};

template <class Hit>
int32_t Collect(const ContactFilter2D& filter, std::span<Collider2D*> results, const Collider2D* skip, Hit&& hit) {
  int32_t count = 0;
  if (results.empty()) return 0;
  for (const Ref<Collider2D>& listed : SceneColliders()) {
    Collider2D* collider = listed.get();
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

const std::vector<Ref<Collider2D>>& SceneColliders() { return SceneColliderList::Current(); }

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
