#include "platform/physics2d/ContactFilter2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/AddressTable.h"
#include "platform/engine/ColliderList.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParallelFor.h"
#include "platform/physics2d/SceneColliders.h"
#include "platform/physics2d/TriggerContacts.h"

namespace platform {

namespace {

bool LayerIn(int32_t layer, int32_t mask) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(layer)) & 1u;
}

// The box a collider's shape covers; not finite for a shape this index does not know.
void BoundsOf(const Collider2D& collider, Vector2& min, Vector2& max) {
  const Vector2 centre = collider.WorldCenter();
  Vector2 half{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
    const float r = circle->WorldRadius();
    half = {r, r};
  } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
    half = box->WorldSize() * 0.5f;
  }
  min = centre - half;
  max = centre + half;
}

// A grid of the cells the shapes of the context's colliders cover, so that a query looks at the
// colliders near it instead of at all of them. The grid is exact at every query: colliders added
// since are placed, and a collider whose transform, a transform above it, or whose own shape changed
// since is placed again first (the engine lists those transforms). A destroyed collider stays in its
// cells, read as null, until the list is swept; then the whole index is built afresh. A collider
// that takes no part in queries (disabled, or on an inactive object: a player's ranges the server
// never turns on) is in no cell until it does; turning either on is listed as a move.
class ColliderIndex {
 public:
  static ColliderIndex& Current() {
    static const ContextLocal<ColliderIndex> perContext;
    ColliderIndex& index = perContext.Get();
    index.CheckList();
    return index;
  }

  const std::vector<Ref<Collider2D>>& colliders() const { return list_->colliders(); }

  // The places in the list of every collider whose cells and last placed bounds meet the box (a
  // wider set than the box itself holds), in the list's order. Null when the box is not a usable
  // one: ask every collider.
  const std::vector<uint32_t>* Near(Vector2 min, Vector2 max) {
    PlaceMoved();
    return NearOf(min, max, near_) ? &near_ : nullptr;
  }

  // The same into `out`, once the moved colliders are placed, for queries shared out among threads:
  // it reads the index only. False when the box is not a usable one.
  bool NearOf(Vector2 min, Vector2 max, std::vector<uint32_t>& out) const {
    const Cells box = CellsOf(min - Vector2{kPad, kPad}, max + Vector2{kPad, kPad});
    if (box.wide) return false;
    const int64_t count = (int64_t{box.x1} - box.x0 + 1) * (int64_t{box.y1} - box.y0 + 1);
    if (count > static_cast<int64_t>(cells_.size())) return false;
    // The bounds kept beside the places settle most candidates without reading the colliders,
    // which lie all over memory. Shapes on several cells come more than once: sorted out after.
    out.assign(wide_.begin(), wide_.end());
    const Bounds query = Padded(min, max);
    bool repeats = false;
    for (int32_t y = box.y0; y <= box.y1; ++y)
      for (int32_t x = box.x0; x <= box.x1; ++x) {
        auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) continue;
        const std::size_t before = out.size();
        for (uint32_t i : it->second)
          if (Meets(bounds_[i], query)) out.push_back(i);
        repeats = repeats || (before != 0 && out.size() != before);
      }
    if (repeats) {
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return true;
  }

  // Places again the colliders under every transform that changed since the last query.
  void PlaceMoved() {
    if (placed_.empty()) return PlaceAll();
    PlaceNew();
    movedNow_.clear();
    MovedTransforms::Of(Engine::Current()).TakeInto(movedNow_);
    if (movedNow_.size() < kThreadedPlacing) {
      for (Transform* t : movedNow_) PlaceSubtree(t->gameObject());
      return;
    }
    // A crowd moves every frame: its shapes are measured on threads, and only the few that
    // changed cells are moved in the grid here, in the order a single pass would take them.
    const std::size_t blockSize = 256;
    const std::size_t blocks = (movedNow_.size() + blockSize - 1) / blockSize;
    if (placings_.size() < blocks) placings_.resize(blocks);
    ParallelLoop::ParallelFor(
        movedNow_.size(), ParallelLoop::FrameThreads(),
        [&](std::size_t begin, std::size_t end) {
          std::vector<Placing>& part = placings_[begin / blockSize];
          part.clear();
          for (std::size_t m = begin; m < end; ++m)
            ForEachUnder(movedNow_[m]->gameObject(),
                         [&part](uint32_t i, const Collider2D& collider) { part.push_back(Measure(i, collider)); });
        },
        blockSize);
    for (std::size_t b = 0; b < blocks; ++b)
      for (const Placing& p : placings_[b]) Apply(p);
  }

 private:
  static constexpr float kCell = 4;          // a player's reach and more fit in a few cells
  static constexpr float kPad = 0.01f;       // rounding never drops a shape the exact test would keep
  static constexpr int64_t kMostCells = 64;  // a larger shape is asked about by every query
  static constexpr float kFarthest = 1e7f;   // beyond this, cell numbers would not hold
  // From this many moved transforms on, their shapes are measured on threads.
  static constexpr std::size_t kThreadedPlacing = 512;

  // A rectangle of cells, or `wide`: a shape too large, too far or not finite, asked every time.
  struct Cells {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool wide = false;
    bool operator==(const Cells&) const = default;
  };

  // A shape's box as last placed; for a box that is not a usable one, everywhere.
  struct Bounds {
    Vector2 min{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    Vector2 max{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  };

  // Widened by the pad and by a few units in the last place of its coordinates, so that the
  // rounding of the exact tests never drops a shape they would keep.
  static Bounds Padded(Vector2 min, Vector2 max) {
    const auto pad = [](float v) { return kPad + std::fabs(v) * 1e-5f; };
    return {{min.x - pad(min.x), min.y - pad(min.y)}, {max.x + pad(max.x), max.y + pad(max.y)}};
  }

  // False only when both are ordinary boxes apart; bounds not finite meet every box.
  static bool Meets(const Bounds& a, const Bounds& b) {
    return !(a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y);
  }

  static uint64_t Key(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }

  static Cells CellsOf(Vector2 min, Vector2 max) {
    Cells c;
    const bool usable = std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y) &&
                        min.x <= max.x && min.y <= max.y && std::fabs(min.x) < kFarthest &&
                        std::fabs(min.y) < kFarthest && std::fabs(max.x) < kFarthest && std::fabs(max.y) < kFarthest;
    if (!usable) {
      c.wide = true;
      return c;
    }
    c.x0 = static_cast<int32_t>(std::floor(min.x / kCell));
    c.y0 = static_cast<int32_t>(std::floor(min.y / kCell));
    c.x1 = static_cast<int32_t>(std::floor(max.x / kCell));
    c.y1 = static_cast<int32_t>(std::floor(max.y / kCell));
    c.wide = (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.y1} - c.y0 + 1) > kMostCells;
    return c;
  }

  // Takes in what the context's list gained since the last query; starts afresh when a sweep moved
  // its entries.
  void CheckList() {
    ColliderList& list = ColliderList::Of(Engine::Current());
    list.SweepIfGrown();
    list_ = &list;
    if (!listed_ || list.generation() != generation_) {
      generation_ = list.generation();
      listed_ = true;
      byObject_.Clear();
      nextOfObject_.clear();
      byObjectCount_ = 0;
      placed_.clear();  // placed again at the next query
      bounds_.clear();
      cells_.clear();
      wide_.clear();
    }
    const std::vector<Ref<Collider2D>>& all = list.colliders();
    nextOfObject_.resize(all.size(), kNoPlace);
    for (; byObjectCount_ < all.size(); ++byObjectCount_)
      if (Collider2D* collider = all[byObjectCount_].get())
        AddPlace(collider->gameObject(), static_cast<uint32_t>(byObjectCount_));
  }

  // Every collider placed afresh: the first query after the index started afresh. From then on the
  // engine lists what moves.
  void PlaceAll() {
    MovedTransforms& moved = MovedTransforms::Of(Engine::Current());
    moved.Track();
    movedNow_.clear();
    moved.TakeInto(movedNow_);
    PlaceNew();
  }

  // Places the colliders added since the last query.
  void PlaceNew() {
    const std::vector<Ref<Collider2D>>& all = colliders();
    auto i = static_cast<uint32_t>(placed_.size());
    placed_.resize(all.size());
    bounds_.resize(all.size());
    for (; i < all.size(); ++i)
      if (Collider2D* collider = all[i].get()) Place(i, *collider);
  }

  // Each live collider of the object and of every object under it, with its place in the list.
  template <class Visit>
  void ForEachUnder(const GameObject& object, Visit&& visit) const {
    if (const FirstPlace* places = byObject_.Find(&object))
      for (uint32_t i = places->first; i != kNoPlace; i = nextOfObject_[i])
        if (const Collider2D* collider = colliders()[i].get()) visit(i, *collider);
    for (const std::unique_ptr<GameObject>& child : object.children()) ForEachUnder(*child, visit);
  }

  void PlaceSubtree(const GameObject& object) {
    ForEachUnder(object, [this](uint32_t i, const Collider2D& collider) { Place(i, collider); });
  }

  void AddPlace(const GameObject& object, uint32_t i) {
    FirstPlace& places = byObject_[&object];
    nextOfObject_[i] = places.first;
    places.first = i;
  }

  // Where a collider is to be placed: its cells and bounds as of now.
  struct Placing {
    uint32_t i = 0;
    bool participates = false;
    Cells cells;  // none, for one that takes no part
    Bounds bounds;
  };

  // Reads the collider only, so that a crowd's are measured on threads.
  static Placing Measure(uint32_t i, const Collider2D& collider) {
    Placing p;
    p.i = i;
    p.participates = collider.Participates();
    if (p.participates) {
      Vector2 min, max;
      BoundsOf(collider, min, max);
      p.cells = CellsOf(min - Vector2{kPad, kPad}, max + Vector2{kPad, kPad});
      // Not finite (or a shape this index does not know): kept as everywhere, like a wide one.
      p.bounds = p.cells.wide ? Bounds{} : Bounds{min, max};
    }
    return p;
  }

  void Place(uint32_t i, const Collider2D& collider) { Apply(Measure(i, collider)); }

  void Apply(const Placing& p) {
    const uint32_t i = p.i;
    if (p.participates) bounds_[i] = p.bounds;
    const Cells& now = p.cells;
    Cells& was = placed_[i];
    if (now == was) return;
    Remove(i, was);
    was = now;
    if (now.wide) {
      wide_.insert(std::lower_bound(wide_.begin(), wide_.end(), i), i);
      return;
    }
    for (int32_t y = now.y0; y <= now.y1; ++y)
      for (int32_t x = now.x0; x <= now.x1; ++x) {
        std::vector<uint32_t>& ids = cells_[Key(x, y)];
        ids.insert(std::lower_bound(ids.begin(), ids.end(), i), i);
      }
  }

  void Remove(uint32_t i, const Cells& was) {
    if (was.wide) {
      if (auto it = std::lower_bound(wide_.begin(), wide_.end(), i); it != wide_.end() && *it == i) wide_.erase(it);
      return;
    }
    for (int32_t y = was.y0; y <= was.y1; ++y)
      for (int32_t x = was.x0; x <= was.x1; ++x) {
        auto cell = cells_.find(Key(x, y));
        if (cell == cells_.end()) continue;
        std::vector<uint32_t>& ids = cell->second;
        if (auto at = std::lower_bound(ids.begin(), ids.end(), i); at != ids.end() && *at == i) ids.erase(at);
        if (ids.empty()) cells_.erase(cell);
      }
  }

  ColliderList* list_ = nullptr;  // the context's, which outlives this
  bool listed_ = false;
  uint64_t generation_ = 0;
  // Each object's colliders by place in the list, looked up at every query after the object moved;
  // the places of one object are chained through `nextOfObject_`.
  static constexpr uint32_t kNoPlace = ~uint32_t{0};
  struct FirstPlace {
    uint32_t first = kNoPlace;
  };
  AddressTable<GameObject, FirstPlace> byObject_;
  std::vector<uint32_t> nextOfObject_;                         // by place in the list
  std::size_t byObjectCount_ = 0;                              // the list's entries taken in
  std::vector<Cells> placed_;                                  // by place in the list
  std::vector<Bounds> bounds_;                                 // by place in the list
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;  // each sorted
  std::vector<uint32_t> wide_;                                 // sorted
  std::vector<uint32_t> near_;
  std::vector<Transform*> movedNow_;
  std::vector<std::vector<Placing>> placings_;  // by block of the moved transforms
};

// The colliders a query looks at: `near`'s places in `all` for a usable box, else every one.
template <class Visit>
void ForEachOf(const std::vector<Ref<Collider2D>>& all, const std::vector<uint32_t>* near, Visit&& visit) {
  if (near) {
    for (uint32_t i : *near)
      if (!visit(all[i].get())) return;
    return;
  }
  for (const Ref<Collider2D>& listed : all)
    if (!visit(listed.get())) return;
}

template <class Hit>
int32_t CollectFrom(const std::vector<Ref<Collider2D>>& all, const std::vector<uint32_t>* near,
                    const ContactFilter2D& filter, std::span<Collider2D*> results, const Collider2D* skip, Hit&& hit) {
  int32_t count = 0;
  if (results.empty()) return 0;
  ForEachOf(all, near, [&](Collider2D* collider) {
    if (!collider || collider == skip || collider->gameObject().IsDestroyed() || !collider->Participates() ||
        !filter.Accepts(*collider))
      return true;
    if (!hit(*collider)) return true;
    results[static_cast<std::size_t>(count++)] = collider;
    return static_cast<std::size_t>(count) < results.size();
  });
  return count;
}

template <class Hit>
int32_t Collect(Vector2 min, Vector2 max, const ContactFilter2D& filter, std::span<Collider2D*> results,
                const Collider2D* skip, Hit&& hit) {
  if (results.empty()) return 0;
  ColliderIndex& index = ColliderIndex::Current();
  const std::vector<uint32_t>* near = index.Near(min, max);
  return CollectFrom(index.colliders(), near, filter, results, skip, std::forward<Hit>(hit));
}

}  // namespace

const std::vector<Ref<Collider2D>>& SceneColliders() { return ColliderIndex::Current().colliders(); }

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
  if (collider.isTrigger && !useTriggers) return false;
  return !useLayerMask || LayerIn(collider.layer, layerMask);
}

int32_t GetLayerCollisionMask(int32_t layer) { return layer < 0 || layer > 31 ? 0 : Physics2D::AllLayers; }

int32_t OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results) {
  Vector2 min, max;
  BoundsOf(collider, min, max);
  return Collect(min, max, filter, results, &collider,
                 [&](const Collider2D& other) { return TriggerContacts::Overlaps(collider, other); });
}

int32_t OverlapCircleNonAlloc(Vector2 center, float radius, const ContactFilter2D& filter,
                              std::span<Collider2D*> results) {
  const Vector2 reach{radius, radius};
  return Collect(center - reach, center + reach, filter, results, nullptr,
                 [&](const Collider2D& c) { return c.OverlapCircle(center, radius); });
}

void OverlapCirclesNonAlloc(std::span<const CircleQuery> queries, const ContactFilter2D& filter,
                            std::span<Collider2D*> results, std::span<int32_t> counts, unsigned threads,
                            const KeepFound& keep) {
  const std::size_t n = std::min(queries.size(), counts.size());
  if (n == 0) return;
  const std::size_t perQuery = results.size() / queries.size();
  ColliderIndex& index = ColliderIndex::Current();
  index.PlaceMoved();
  const std::vector<Ref<Collider2D>>& all = index.colliders();
  // A query costs a few microseconds: blocks of a few dozen keep the threads' start worth it.
  constexpr std::size_t kBlock = 32;
  ParallelLoop::ParallelFor(
      n, n > kBlock ? threads : 1,
      [&](std::size_t begin, std::size_t end) {
        std::vector<uint32_t> near;
        for (std::size_t q = begin; q < end; ++q) {
          const Vector2 center = queries[q].center;
          const float radius = queries[q].radius;
          const Vector2 reach{radius, radius};
          const bool usable = index.NearOf(center - reach, center + reach, near);
          counts[q] = CollectFrom(
              all, usable ? &near : nullptr, filter, results.subspan(q * perQuery, perQuery), nullptr,
              [&](const Collider2D& c) { return c.OverlapCircle(center, radius) && (!keep || keep(q, c)); });
        }
      },
      kBlock);
}

}  // namespace platform
