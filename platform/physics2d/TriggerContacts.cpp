#include "platform/physics2d/TriggerContacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

namespace platform {

namespace {

struct Shape {
  bool circle = false;
  Vector2 centre, half;  // half size of a box
  float radius = 0;
};

Shape ShapeOf(const Collider2D& c) {
  Shape s;
  s.centre = c.WorldCenter();
  if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
    s.circle = true;
    s.radius = circle->WorldRadius();
  } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
    s.half = box->WorldSize() * 0.5f;
  }
  return s;
}

bool BoxCircle(const Shape& box, const Shape& circle) {
  const float dx = std::max(std::fabs(circle.centre.x - box.centre.x) - box.half.x, 0.0f);
  const float dy = std::max(std::fabs(circle.centre.y - box.centre.y) - box.half.y, 0.0f);
  return dx * dx + dy * dy <= circle.radius * circle.radius;
}

// The listeners of each object told in one step, found again only when its components changed: an
// object in many contacts is told of each, and the search walks all of its components.
class TriggerListenersSeen {
 public:
  const std::vector<ITriggerListener2D*>& Of(GameObject& object) {
    Entry& entry = byObject_[object.GetInstanceID()];
    if (!entry.found || entry.version != object.componentsVersion()) {
      entry.listeners = object.GetComponents<ITriggerListener2D>();
      entry.version = object.componentsVersion();
      entry.found = true;
    }
    return entry.listeners;
  }

 private:
  struct Entry {
    bool found = false;
    uint64_t version = 0;
    std::vector<ITriggerListener2D*> listeners;
  };
  std::unordered_map<int, Entry> byObject_;
};

template <class F>
void Tell(TriggerListenersSeen& seen, Collider2D& self, Collider2D& other, F&& f) {
  // A copy: a listener may add or remove components while the others are told.
  const std::vector<ITriggerListener2D*> listeners = seen.Of(self.gameObject());
  for (ITriggerListener2D* listener : listeners) f(*listener, other);
}

bool ShapesOverlap(const Shape& sa, const Shape& sb) {
  if (sa.circle && sb.circle) {
    const float r = sa.radius + sb.radius;
    return (sa.centre - sb.centre).sqrMagnitude() <= r * r;
  }
  if (sa.circle) return BoxCircle(sb, sa);
  if (sb.circle) return BoxCircle(sa, sb);
  return std::fabs(sa.centre.x - sb.centre.x) <= sa.half.x + sb.half.x &&
         std::fabs(sa.centre.y - sb.centre.y) <= sa.half.y + sb.half.y;
}

// A collider's shape with its extent along x, a little wider than the shape so that rounding never
// drops a pair the shape test would keep.
struct SweptShape {
  Collider2D* collider = nullptr;
  Shape shape;
  float minX = 0, maxX = 0;
};

SweptShape SweptShapeOf(Collider2D& c) {
  SweptShape s{&c, ShapeOf(c)};
  const float half = s.shape.circle ? s.shape.radius : s.shape.half.x;
  const float slack = (std::fabs(s.shape.centre.x) + half + 1.0f) * 1e-4f;
  s.minX = s.shape.centre.x - half - slack;
  s.maxX = s.shape.centre.x + half + slack;
  return s;
}

}  // namespace

bool TriggerContacts::Overlaps(const Collider2D& a, const Collider2D& b) {
  return ShapesOverlap(ShapeOf(a), ShapeOf(b));
}

void TriggerContacts::Step() {
  // Each shape is found once, and only pairs whose extents meet along x are tested: testing every
  // pair grows with the square of the colliders, and every player brings some. A shape at no
  // number (NaN) overlaps nothing.
  std::vector<SweptShape> shapes;
  for (Collider2D* c : FindObjectsOfType<Collider2D>())
    if (c->Participates())
      if (SweptShape s = SweptShapeOf(*c); !std::isnan(s.minX) && !std::isnan(s.maxX)) shapes.push_back(s);
  std::sort(shapes.begin(), shapes.end(), [](const SweptShape& l, const SweptShape& r) { return l.minX < r.minX; });

  struct Found {
    std::pair<int, int> key;
    Collider2D *a, *b;
  };
  std::vector<Found> found;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size() && shapes[j].minX <= shapes[i].maxX; ++j) {
      Collider2D* a = shapes[i].collider;
      Collider2D* b = shapes[j].collider;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!ShapesOverlap(shapes[i].shape, shapes[j].shape)) continue;
      if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
      found.push_back({{a->GetInstanceID(), b->GetInstanceID()}, a, b});
    }
  std::sort(found.begin(), found.end(), [](const Found& l, const Found& r) { return l.key < r.key; });

  // Ends first, then starts and stays, each in key order; a listener may destroy objects, so
  // every collider is looked up again before it is told. Both lists are in key order, so one walk
  // through them sorts the pairs out.
  std::vector<Contact> next;
  next.reserve(found.size());
  std::vector<Pair> ended, started, stayed;
  auto old = contacts_.begin();
  for (const Found& f : found) {
    for (; old != contacts_.end() && old->key < f.key; ++old) ended.push_back(old->pair);
    if (old != contacts_.end() && old->key == f.key) {
      stayed.push_back(old->pair);
      next.push_back(std::move(*old));
      ++old;
    } else {
      next.push_back({f.key, {Ref<Collider2D>(f.a), Ref<Collider2D>(f.b)}});
      started.push_back(next.back().pair);
    }
  }
  for (; old != contacts_.end(); ++old) ended.push_back(old->pair);
  contacts_ = std::move(next);

  TriggerListenersSeen seen;
  for (const Pair& p : ended) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) continue;
    Tell(seen, *a, *b, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerExit2D(o); });
    if ((a = p.a.get()) && (b = p.b.get()))
      Tell(seen, *b, *a, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerExit2D(o); });
  }
  for (const Pair& p : started) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) continue;
    Tell(seen, *a, *b, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerEnter2D(o); });
    if ((a = p.a.get()) && (b = p.b.get()))
      Tell(seen, *b, *a, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerEnter2D(o); });
  }
  for (const Pair& p : stayed) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) continue;
    Tell(seen, *a, *b, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerStay2D(o); });
    if ((a = p.a.get()) && (b = p.b.get()))
      Tell(seen, *b, *a, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerStay2D(o); });
  }
}

}  // namespace platform
