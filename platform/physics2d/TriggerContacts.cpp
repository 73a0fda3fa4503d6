#include "platform/physics2d/TriggerContacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParallelFor.h"
#include "platform/physics2d/SceneColliders.h"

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
  const GameObject* object = nullptr;
  int id = 0;
  uint32_t rank = 0;  // place in instance id order
  bool trigger = false;
  int8_t stays = -1;  // a listener on its object handles stays; -1 until asked
};

struct Found {
  uint32_t low, high;  // ranks
};

SweptShape SweptShapeOf(Collider2D& c) {
  SweptShape s{&c, ShapeOf(c)};
  s.object = &c.gameObject();
  s.id = c.GetInstanceID();
  s.trigger = c.isTrigger;
  const float half = s.shape.circle ? s.shape.radius : s.shape.half.x;
  const float slack = (std::fabs(s.shape.centre.x) + half + 1.0f) * 1e-4f;
  s.minX = s.shape.centre.x - half - slack;
  s.maxX = s.shape.centre.x + half + slack;
  return s;
}

}  // namespace

// From how many colliders a step finds its shapes and overlapping pairs on several threads: a
// crowd's colliders lie all over memory, and each is a wait; below this, starting threads costs
// more than it saves.
constexpr std::size_t kThreadedShapes = 1024;

struct TriggerContacts::Scratch {
  std::vector<SweptShape> shapes;
  std::vector<uint32_t> byRank, bucketEnd, sortedHigh, fill;
  // What the walk through the pairs reads of each shape, by rank: a crowd's shapes fill far more
  // memory than this, and the pairs reach them in no order.
  std::vector<int> idByRank;
  std::vector<int8_t> staysByRank;
  std::vector<Found> found;
  std::vector<Contact> next;
  // Each block's share when threads take part, joined in block order afterwards.
  std::vector<std::vector<SweptShape>> shapeBlocks;
  std::vector<std::vector<Found>> foundBlocks;
};

namespace {

// Calls body(begin, end, part) on blocks of [0, count) on `threads` threads, `part` the block's own
// of `parts` (emptied first), then appends the parts to `out` in block order, so that the result
// is the one a single pass would make.
template <class T, class Body>
void InBlocks(std::size_t count, unsigned threads, std::vector<std::vector<T>>& parts, std::vector<T>& out,
              Body&& body) {
  if (threads <= 1) {
    body(std::size_t{0}, count, out);
    return;
  }
  const std::size_t blockSize = std::max<std::size_t>(64, count / (std::size_t{threads} * 8));
  const std::size_t blocks = (count + blockSize - 1) / blockSize;
  if (parts.size() < blocks) parts.resize(blocks);
  ParallelLoop::ParallelFor(
      count, threads,
      [&](std::size_t begin, std::size_t end) {
        std::vector<T>& part = parts[begin / blockSize];
        part.clear();
        body(begin, end, part);
      },
      blockSize);
  for (std::size_t b = 0; b < blocks; ++b) out.insert(out.end(), parts[b].begin(), parts[b].end());
}

}  // namespace

TriggerContacts::TriggerContacts() : scratch_(std::make_unique<Scratch>()) {}
TriggerContacts::~TriggerContacts() = default;

bool TriggerContacts::Overlaps(const Collider2D& a, const Collider2D& b) {
  return ShapesOverlap(ShapeOf(a), ShapeOf(b));
}

TriggerContacts::Listeners& TriggerContacts::ListenersOf(GameObject& object) {
  Listeners& entry = listeners_[object.GetInstanceID()];
  if (entry.seenStep == 0 || entry.version != object.componentsVersion()) {
    entry.all = object.GetComponents<ITriggerListener2D>();
    entry.version = object.componentsVersion();
    entry.staysStep = 0;
  }
  entry.seenStep = step_;
  return entry;
}

int8_t TriggerContacts::KnownStays(const GameObject& object) const {
  const auto it = listeners_.find(object.GetInstanceID());
  if (it == listeners_.end() || it->second.seenStep == 0 || it->second.version != object.componentsVersion()) return -1;
  const std::vector<ITriggerListener2D*>& all = it->second.all;
  return std::any_of(all.begin(), all.end(), [](const ITriggerListener2D* l) { return l->HandlesTriggerStay(); }) ? 1
                                                                                                                  : 0;
}

bool TriggerContacts::WantsStays(GameObject& object) {
  Listeners& entry = ListenersOf(object);
  if (entry.staysStep != step_) {
    entry.stays = std::any_of(entry.all.begin(), entry.all.end(),
                              [](const ITriggerListener2D* l) { return l->HandlesTriggerStay(); });
    entry.staysStep = step_;
  }
  return entry.stays;
}

template <class F>
void TriggerContacts::Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool staysOnly, F&& f) {
  // A copy: a listener may add or remove components while the others are told. One it removed, or
  // the object of either side it destroyed, is not told (nor told of) any more: once the object's
  // components changed, each listener left is looked for among them before it is told.
  GameObject& object = self.get()->gameObject();
  const std::vector<ITriggerListener2D*> listeners = ListenersOf(object).all;
  const uint64_t version = object.componentsVersion();
  for (ITriggerListener2D* listener : listeners) {
    Collider2D* o = other.get();
    if (!o || !self) return;
    if (object.componentsVersion() != version) {
      const std::vector<ITriggerListener2D*> now = object.GetComponents<ITriggerListener2D>();
      if (std::find(now.begin(), now.end(), listener) == now.end()) continue;
    }
    if (staysOnly && !listener->HandlesTriggerStay()) continue;
    f(*listener, *o);
  }
}

void TriggerContacts::Step() {
  ++step_;
  // Each shape is found once, and only pairs whose extents meet along x are tested: testing every
  // pair grows with the square of the colliders, and every player brings some. A shape at no
  // number (NaN) overlaps nothing.
  Scratch& scratch = *scratch_;
  std::vector<SweptShape>& shapes = scratch.shapes;
  shapes.clear();
  const std::vector<Ref<Collider2D>>& listed = SceneColliders();
  const unsigned threads = listed.size() >= kThreadedShapes ? ParallelLoop::FrameThreads() : 1;
  // Only reads: no listener is told before every pair is found. Whether an object's listeners
  // handle stays is asked here too, of those already known, so that the walk through the pairs
  // below need not wait for each listener in turn.
  InBlocks(listed.size(), threads, scratch.shapeBlocks, shapes,
           [&](std::size_t begin, std::size_t end, std::vector<SweptShape>& out) {
             for (std::size_t i = begin; i < end; ++i)
               if (Collider2D* c = listed[i].get(); c && !c->gameObject().IsDestroyed() && c->Participates())
                 if (SweptShape s = SweptShapeOf(*c); !std::isnan(s.minX) && !std::isnan(s.maxX)) {
                   s.stays = KnownStays(c->gameObject());
                   out.push_back(s);
                 }
           });
  // Pairs are wanted in key order. Ranking the shapes by id turns that into buckets by the lower
  // rank, each sorted alone: far cheaper than sorting a crowd's pairs together. The scene lists
  // colliders as they were made and ids rise as objects are made, so the list's order is usually
  // the ranks' already; only when it is not are the ids sorted.
  bool listedById = true;
  for (std::size_t i = 1; i < shapes.size() && listedById; ++i) listedById = shapes[i - 1].id < shapes[i].id;
  if (listedById) {
    for (uint32_t i = 0; i < shapes.size(); ++i) shapes[i].rank = i;
  } else {
    std::vector<std::pair<int, uint32_t>> ids(shapes.size());
    for (uint32_t i = 0; i < shapes.size(); ++i) ids[i] = {shapes[i].id, i};
    std::sort(ids.begin(), ids.end());
    for (uint32_t k = 0; k < ids.size(); ++k) shapes[ids[k].second].rank = k;
  }
  std::sort(shapes.begin(), shapes.end(), [](const SweptShape& l, const SweptShape& r) { return l.minX < r.minX; });
  std::vector<uint32_t>& byRank = scratch.byRank;
  byRank.resize(shapes.size());
  std::vector<int>& idByRank = scratch.idByRank;
  std::vector<int8_t>& staysByRank = scratch.staysByRank;
  idByRank.resize(shapes.size());
  staysByRank.resize(shapes.size());
  for (uint32_t i = 0; i < shapes.size(); ++i) {
    byRank[shapes[i].rank] = i;
    idByRank[shapes[i].rank] = shapes[i].id;
    staysByRank[shapes[i].rank] = shapes[i].stays;
  }

  std::vector<Found>& found = scratch.found;
  found.clear();
  InBlocks(shapes.size(), shapes.size() >= kThreadedShapes ? threads : 1, scratch.foundBlocks, found,
           [&shapes](std::size_t begin, std::size_t end, std::vector<Found>& out) {
             for (std::size_t i = begin; i < end; ++i) {
               const SweptShape& si = shapes[i];
               for (std::size_t j = i + 1; j < shapes.size() && shapes[j].minX <= si.maxX; ++j) {
                 const SweptShape& sj = shapes[j];
                 if (!si.trigger && !sj.trigger) continue;
                 if (si.object == sj.object) continue;
                 if (!ShapesOverlap(si.shape, sj.shape)) continue;
                 out.push_back(si.rank < sj.rank ? Found{si.rank, sj.rank} : Found{sj.rank, si.rank});
               }
             }
           });
  std::vector<uint32_t>& bucketEnd = scratch.bucketEnd;
  bucketEnd.assign(shapes.size() + 1, 0);
  for (const Found& f : found) ++bucketEnd[f.low + 1];
  for (std::size_t k = 1; k < bucketEnd.size(); ++k) bucketEnd[k] += bucketEnd[k - 1];
  std::vector<uint32_t>& sortedHigh = scratch.sortedHigh;
  sortedHigh.resize(found.size());
  {
    std::vector<uint32_t>& fill = scratch.fill;
    fill.assign(bucketEnd.begin(), bucketEnd.end() - 1);
    for (const Found& f : found) sortedHigh[fill[f.low]++] = f.high;
  }

  // Ends first, then starts and stays, each in key order; a listener may destroy objects, so
  // every collider is looked up again before it is told. Both lists are in key order, so one walk
  // through them sorts the pairs out. Stays are kept only for pairs of which a side handles them.
  // Asked only of shapes in a kept contact, once a step.
  const auto StaysWanted = [&](uint32_t rank) {
    int8_t& stays = staysByRank[rank];
    if (stays < 0) stays = WantsStays(shapes[byRank[rank]].collider->gameObject()) ? 1 : 0;
    return stays == 1;
  };
  std::vector<Contact>& next = scratch.next;
  next.clear();
  next.reserve(found.size());
  std::vector<Pair> ended, started, stayed;
  auto old = contacts_.begin();
  for (uint32_t low = 0; low < shapes.size(); ++low) {
    const auto first = sortedHigh.begin() + bucketEnd[low];
    const auto last = sortedHigh.begin() + bucketEnd[low + 1];
    if (first == last) continue;
    std::sort(first, last);
    const int lowId = idByRank[low];
    for (auto high = first; high != last; ++high) {
      const std::pair<int, int> key{lowId, idByRank[*high]};
      for (; old != contacts_.end() && old->key < key; ++old) ended.push_back(old->pair);
      if (old != contacts_.end() && old->key == key) {
        if (StaysWanted(low) || StaysWanted(*high)) stayed.push_back(old->pair);
        next.push_back(std::move(*old));
        ++old;
      } else {
        next.push_back(
            {key, {Ref<Collider2D>(shapes[byRank[low]].collider), Ref<Collider2D>(shapes[byRank[*high]].collider)}});
        started.push_back(next.back().pair);
      }
    }
  }
  for (; old != contacts_.end(); ++old) ended.push_back(old->pair);
  // The old list's entries (moved from, or ended and copied out) go before anyone is told.
  contacts_.swap(next);
  next.clear();

  // A listener may destroy this component too (its scene going away): telling stops there.
  const Ref<TriggerContacts> self(this);
  const auto tellAll = [this, &self](const std::vector<Pair>& pairs, bool staysOnly, auto call) {
    for (const Pair& p : pairs) {
      if (!self) return;
      if (!p.a || !p.b) continue;
      Tell(p.a, p.b, staysOnly, call);
      if (self && p.a && p.b) Tell(p.b, p.a, staysOnly, call);
    }
  };
  tellAll(ended, false, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerExit2D(o); });
  tellAll(started, false, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerEnter2D(o); });
  tellAll(stayed, true, [](ITriggerListener2D& l, Collider2D& o) { l.OnTriggerStay2D(o); });
  if (!self) return;

  // Objects not told or asked for a while are forgotten (their ids never come back); a sweep now
  // and then keeps that cheap.
  if (step_ % 64 == 0)
    std::erase_if(listeners_, [this](const auto& entry) { return entry.second.seenStep + 64 < step_; });
}

}  // namespace platform
