/*
 * Computes each UI rectangle's size and place on demand from its anchors, pivot and parent, and
 * keeps its Transform in step. Nothing is pushed when other code moves a Transform; Sync compares
 * the current place with the last written one and turns the difference into anchored_. So every
 * setter that changes the geometry syncs before it changes a field, then writes the new local
 * position or passes a size change down. SizeChanged and FollowParent call each other to carry a
 * new size through stretched descendants, and mark layouts on the way. Lookups of parents,
 * children and widget parts are cached against one global epoch.
 */
#include "platform/widgets/RectTransform.h"

#include <cmath>

#include <atomic>

#include "platform/engine/Debug.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutRebuilder.h"

namespace platform {

namespace {

// Starts at 1 so that a fresh cache (epoch 0) is never taken as valid.
std::atomic<std::uint64_t> gWidgetEpoch{1};

Vector2 XY(Vector3 v) { return {v.x, v.y}; }
// Each axis has its own factor, and factors outside 0..1 extrapolate.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

Vector3 TransformPoint(const Transform& t, Vector3 local) {
  return t.position() + Vector3::Scale(local, t.lossyScale());
}

// An axis with zero scale has no inverse; it yields 0 instead of an infinite or NaN coordinate.
Vector3 InverseTransformPoint(const Transform& t, Vector3 world) {
  Vector3 s = t.lossyScale();
  Vector3 d = world - t.position();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go || go->IsDestroyed()) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

bool RectTransform::Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The setters cast the result to void so that they can warn and leave in one statement.
bool RectTransform::Refuse(const char* what) {
  Debug::LogWarning(std::string("[RectTransform] ") + what + ": a value that is not finite was ignored");
  return false;
}

// A new or dying rectangle may be the answer another one has cached, or may turn a cached null
// into a real parent, so both ends of its life move the epoch on.
RectTransform::RectTransform() { NoteWidgetsChanged(); }
RectTransform::~RectTransform() { NoteWidgetsChanged(); }

// Relaxed order is enough: the counter is only compared for equality and publishes no other data.
void RectTransform::NoteWidgetsChanged() { gWidgetEpoch.fetch_add(1, std::memory_order_relaxed); }

// The cache is keyed by parent object and epoch, and a null answer is cached too. The pointer
// alone would not do: the same parent can gain or lose its rectangle.
RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  if (!p) return nullptr;
  std::uint64_t epoch = gWidgetEpoch.load(std::memory_order_relaxed);
  if (p == parentGo_ && parentEpoch_ == epoch) return parentRect_;
  parentGo_ = p;
  parentEpoch_ = epoch;
  parentRect_ = p->GetComponent<RectTransform>();
  return parentRect_;
}

// The cached lists hold only while the epoch and the exact sequence of component addresses match.
// The returned reference is refilled in place by a later call, so adding or removing components
// while iterating over it is not allowed.
const UIObjectParts& RectTransform::parts() const {
  const auto& comps = gameObject().components();
  std::uint64_t epoch = gWidgetEpoch.load(std::memory_order_relaxed);
  bool valid = partsEpoch_ == epoch && partsSnapshot_.size() == comps.size();
  for (std::size_t i = 0; valid && i < comps.size(); ++i) valid = partsSnapshot_[i] == comps[i].get();
  if (valid) return parts_;
  partsEpoch_ = epoch;
  partsSnapshot_.clear();
  parts_ = UIObjectParts{};
  // Controllers that are not self-sizing wait here and are appended last. Components in the order
  // group, fitter thus give controllers in the order fitter, group.
  std::vector<UIObjectParts::Entry<ILayoutController>> others;
  for (auto& up : comps) {
    Component* c = up.get();
    partsSnapshot_.push_back(c);
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.layoutElements.push_back({c, e});
    if (auto* l = dynamic_cast<ILayoutController*>(c)) {
      if (dynamic_cast<ILayoutSelfController*>(c))
        parts_.controllers.push_back({c, l});
      else
        others.push_back({c, l});
      if (dynamic_cast<ILayoutGroup*>(c)) parts_.groups.push_back({c, l});
    }
    if (auto* i = dynamic_cast<ILayoutIgnorer*>(c)) parts_.ignorers.push_back({c, i});
    if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c)) parts_.filters.push_back({c, f});
    if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) parts_.canvasGroups.push_back(g);
    // With several canvases on one object the first in component order is kept; the raycaster
    // below follows the same rule.
    if (auto* cv = dynamic_cast<Canvas*>(c); cv && !parts_.canvas) parts_.canvas = cv;
    if (auto* r = dynamic_cast<GraphicRaycaster*>(c); r && !parts_.raycaster) parts_.raycaster = r;
  }
  parts_.controllers.insert(parts_.controllers.end(), others.begin(), others.end());
  return parts_;
}

// The snapshot records every child, also those without a rectangle, so that its length can be
// compared with the child list. The result may therefore be shorter than the snapshot.
const std::vector<RectTransform*>& RectTransform::childRects() const {
  const auto& children = gameObject().children();
  std::uint64_t epoch = gWidgetEpoch.load(std::memory_order_relaxed);
  bool valid = childrenEpoch_ == epoch && childrenSnapshot_.size() == children.size();
  for (std::size_t i = 0; valid && i < children.size(); ++i) valid = childrenSnapshot_[i] == children[i].get();
  if (valid) return childRects_;
  childrenEpoch_ = epoch;
  childrenSnapshot_.clear();
  childRects_.clear();
  for (auto& ch : children) {
    childrenSnapshot_.push_back(ch.get());
    if (auto* rt = ch->GetComponent<RectTransform>()) childRects_.push_back(rt);
  }
  return childRects_;
}

// Computed afresh up the chain of parents, so it needs no Sync. With a parent 200 wide, anchors 0
// and 1 and a sizeDelta of -20, the width is 200 * 1 - 20 = 180. Without a parent rectangle only
// sizeDelta counts.
Vector2 RectTransform::size() const {
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->size();
  return Scale2(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point between the two anchors picked by this pivot, in the parent's local space. For a
// parent 200 wide with pivot 0.5, whose left edge is at -100, anchors 0 and 1 with pivot 0.5 give
// x = 0, and both anchors at 0 give -100.
Vector2 RectTransform::Reference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

// Reconciles two sources of change: a Transform moved by other code changes anchored_, while a
// moved reference point keeps anchored_ and rewrites the Transform. The first must be handled
// before lastRef_ is replaced, as the old place was relative to the old reference.
void RectTransform::Sync() const {
  Transform& t = transform();
  Transform* parent = t.parent();
  Vector2 local = XY(t.localPosition());
  // The first call adopts the Transform's place as it stands and writes nothing.
  if (!init_) {
    init_ = true;
    lastParent_ = parent;
    lastRef_ = Reference();
    anchored_ = local - lastRef_;
    lastLocal_ = local;
    return;
  }
  bool parentChanged = parent != lastParent_;
  Vector2 ref = Reference();
  // For example, with lastRef_ -100 and anchored_ 10 the last written x is -90; if other code sets
  // it to -50, anchored_ becomes 50.
  if (local != lastLocal_) {
    // Someone else moved the Transform; after a reparent that kept the world place, the new parent's
    // reference applies.
    anchored_ = local - (parentChanged ? ref : lastRef_);
    lastLocal_ = local;
  }
  lastParent_ = parent;
  if (ref != lastRef_) {
    lastRef_ = ref;
    WriteLocal();
  }
}

// World positions depend on every ancestor's local position, so the ancestors must be current too.
// Going upwards is fine, because a reference point depends on sizes, anchors and pivots and not on
// positions.
void RectTransform::SyncChain() const {
  for (const RectTransform* rt = this; rt; rt = rt->parentRect()) rt->Sync();
}

// Leaves z alone. lastLocal_ must be recorded with the write, or the next Sync would take it for a
// move by other code.
void RectTransform::WriteLocal() const {
  Transform& t = transform();
  Vector2 local = lastRef_ + anchored_;
  t.SetLocalPosition({local.x, local.y, t.localPosition().z});
  lastLocal_ = local;
}

void RectTransform::RepositionChildren(int axes) {
  for (auto& child : gameObject().children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->FollowParent(axes);
}

// Sync comes first, so the child stands at its new reference point before its own children are
// visited. The recursion ends at a child that is not stretched along a changed axis: parentAxes 3
// on a child stretched only horizontally passes on 1, and on an unstretched child nothing.
void RectTransform::FollowParent(int parentAxes) {
  Sync();
  // Along its stretched axes the rectangle takes the parent's new size, and its own layout (a group,
  // a fitter) must run again for it, as for a size set directly.
  if (int axes = parentAxes & StretchedAxes()) SizeChanged(axes);
}

// Callers must have synced before changing the anchor or pivot, since lastRef_ is overwritten here
// and a pending outside move could no longer be told apart.
void RectTransform::Reanchor() {
  lastRef_ = Reference();
  WriteLocal();
  SizeChanged(kBothAxes);
}

void RectTransform::SizeChanged(int axes) {
  RepositionChildren(axes);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, transform().localPosition().z};
}

// With sizeDelta 100, pivot 0.5 and anchoredPosition 0 the two offsets are -50 and 50.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Scale2(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Scale2(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetAnchorMin(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("anchorMin");
  // Any outside move has to be measured against the reference point of the old anchors, hence
  // before the change and even when the value turns out equal.
  Sync();
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Reanchor();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("anchorMax");
  Sync();
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Reanchor();
}

// Changes both anchors with a single Reanchor, so children and layout never see a state with only
// one of them moved.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (!Finite(min) || !Finite(max)) return (void)Refuse("anchors");
  Sync();
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Reanchor();
}

void RectTransform::SetPivot(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("pivot");
  Sync();
  if (v == pivot_) return;
  pivot_ = v;
  Reanchor();  // the children's reference points hang on this rectangle's pivot too
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("anchoredPosition");
  Sync();
  anchored_ = v;
  WriteLocal();
}

// z is checked first and written only if x and y are finite as well, so a refused vector changes
// nothing.
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  if (!std::isfinite(v.z)) return (void)Refuse("anchoredPosition3D");
  SetAnchoredPosition({v.x, v.y});
  if (Finite({v.x, v.y})) transform().SetLocalPosition(transform().localPosition().WithZ(v.z));
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("sizeDelta");
  Sync();
  if (v == sizeDelta_) return;
  // Only the changed axes are passed on, so a child stretched along the other axis alone is not
  // resized. The rectangle's own local position stays, as its reference point does not depend on
  // its size.
  const int axes = (v.x != sizeDelta_.x ? 1 : 0) | (v.y != sizeDelta_.y ? 2 : 0);
  sizeDelta_ = v;
  SizeChanged(axes);
}

// Moves the lower-left corner and holds the upper-right one. From sizeDelta 100, pivot 0.5,
// position 0, setting -30 gives offset 20, size 80 and position 10; the upper offset is still 10 +
// 40 = 50. Both results are computed before either is stored, and offsetMin() has synced anchored_
// by then.
void RectTransform::SetOffsetMin(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("offsetMin");
  Vector2 offset = v - offsetMin();
  Vector2 newSize = sizeDelta_ - offset;
  Vector2 newPos = anchored_ + Scale2(offset, Vector2::one() - pivot_);
  SetSizeDelta(newSize);
  SetAnchoredPosition(newPos);
}

// The mirror case: the lower-left corner holds, so the position moves by the pivot's share of the
// offset.
void RectTransform::SetOffsetMax(Vector2 v) {
  if (!Finite(v)) return (void)Refuse("offsetMax");
  Vector2 offset = v - offsetMax();
  Vector2 newSize = sizeDelta_ + offset;
  Vector2 newPos = anchored_ + Scale2(offset, pivot_);
  SetSizeDelta(newSize);
  SetAnchoredPosition(newPos);
}

// Solves the size formula for sizeDelta: for a width of 150 in a parent 200 wide with anchors 0
// and 1, it becomes 150 - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  if (!std::isfinite(value)) return (void)Refuse("size");
  int a = static_cast<int>(axis);
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->size();
  Vector2 d = sizeDelta_;
  d = WithAxis(d, a, value - AxisOf(parentSize, a) * (AxisOf(anchorMax_, a) - AxisOf(anchorMin_, a)));
  SetSizeDelta(d);
}

// Both anchors collapse onto the edge first, which makes sizeDelta along that axis the size
// itself. For the right edge, inset 10, size 50 and pivot 0.5, the position is -10 - 25 = -35. The
// other axis keeps its anchors, size and position.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
  if (!std::isfinite(inset) || !std::isfinite(value)) return (void)Refuse("inset");
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchorValue = end ? 1.0f : 0.0f;
  Vector2 amin = WithAxis(anchorMin_, axis, anchorValue);
  Vector2 amax = WithAxis(anchorMax_, axis, anchorValue);
  SetAnchors(amin, amax);
  SetSizeDelta(WithAxis(sizeDelta_, axis, value));
  Vector2 pos = anchoredPosition();
  float p = AxisOf(pivot_, axis);
  pos = WithAxis(pos, axis, end ? -inset - value * (1 - p) : inset + value * p);
  SetAnchoredPosition(pos);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncChain();
  auto corners = GetLocalCorners();
  for (auto& c : corners) c = platform::TransformPoint(transform(), c);
  return corners;
}

// Two opposite corners suffice without rotation; min and max keep the width and height from
// turning negative under a mirrored scale.
Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
  SyncChain();
  return platform::TransformPoint(transform(), local);
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
  SyncChain();
  return platform::InverseTransformPoint(transform(), world);
}

// On failure `local` is left untouched.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
  SyncChain();
  Vector3 s = transform().lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  Vector3 p = transform().position();
  local = {(screenPoint.x - p.x) / s.x, (screenPoint.y - p.y) / s.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(this); }

// Every rectangle below a moved object hears this, but only the moved one has a new parent to take a
// stretched size from; the ones stretched below it follow through SizeChanged.
void RectTransform::OnTransformParentChanged() {
  // lastParent_ is refreshed only by Sync, so it still names the old parent here. A rectangle that
  // was never synced has no parent to compare with and goes on.
  if (init_ && transform().parent() == lastParent_) return;
  if (int axes = StretchedAxes()) SizeChanged(axes);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& local) {
  return rect && rect->ScreenPointToLocalPoint(screenPoint, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  return rect && rect->ContainsScreenPoint(screenPoint);
}

// Every program with widgets links this file, so their copy functions are in place before main.
bool RegisterWidgetCopies();
namespace {
[[maybe_unused]] const bool kWidgetCopiesRegistered = RegisterWidgetCopies();
}  // namespace

}  // namespace platform
