#include "platform/widgets/LayoutRebuilder.h"

#include <algorithm>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

struct LayoutState {
  std::vector<Ref<RectTransform>> pending;
  // The roots of the running pass of RebuildPending not rebuilt yet, from `next` on.
  std::vector<Ref<RectTransform>> queued;
  std::size_t next = 0;
  // The roots being rebuilt now, outermost first.
  std::vector<RectTransform*> building;
};

// A layout whose rebuild keeps marking another root again (a controller that resizes an ancestor of
// a group that resizes it back) is carried over to the next frame after this many passes.
constexpr int kMaxPassesPerUpdate = 4;

int Depth(const RectTransform& rt) {
  int depth = 0;
  for (GameObject* g = rt.gameObject().parent(); g; g = g->parent()) ++depth;
  return depth;
}

bool StrictlyBelow(const RectTransform& rt, const RectTransform& root) {
  for (GameObject* g = rt.gameObject().parent(); g; g = g->parent())
    if (g == &root.gameObject()) return true;
  return false;
}

// Shallow roots first, so that a nested root rebuilt later sees its parent's final size.
std::vector<Ref<RectTransform>> ShallowFirst(std::vector<Ref<RectTransform>> roots) {
  std::vector<std::pair<int, Ref<RectTransform>>> order;
  for (auto& r : roots)
    if (RectTransform* rt = r.get()) order.emplace_back(Depth(*rt), r);
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Ref<RectTransform>> out;
  out.reserve(order.size());
  for (auto& [depth, r] : order) out.push_back(r);
  return out;
}

const ContextLocal<LayoutState>& State() {
  static const ContextLocal<LayoutState> s;
  return s;
}

template <class T>
bool AnyActive(const std::vector<UIObjectParts::Entry<T>>& entries) {
  for (auto& e : entries)
    if (e.component->isActiveAndEnabled()) return true;
  return false;
}

float Property(const RectTransform* rect, float (ILayoutElement::*prop)() const, float fallback) {
  if (!rect) return fallback;
  float best = fallback;
  int bestPriority = -1 << 30;
  for (auto& e : rect->parts().layoutElements) {
    if (!e.component->isActiveAndEnabled()) continue;
    int priority = e.as->layoutPriority();
    if (priority < bestPriority) continue;
    float v = (e.as->*prop)();
    if (v < 0) continue;
    if (priority > bestPriority) {
      best = v;
      bestPriority = priority;
    } else if (v > best) {
      best = v;
    }
  }
  return best;
}

void CalculatePass(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  const UIObjectParts& parts = rect->parts();
  if (!AnyActive(parts.layoutElements) && !AnyActive(parts.groups)) return;
  auto elements = parts.layoutElements;  // hooks may change the object
  std::vector<RectTransform*> children = rect->childRects();
  for (RectTransform* child : children) CalculatePass(child, horizontal);
  for (auto& e : elements)
    if (e.component->isActiveAndEnabled())
      horizontal ? e.as->CalculateLayoutInputHorizontal() : e.as->CalculateLayoutInputVertical();
}

void ControlPass(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  const UIObjectParts& parts = rect->parts();
  if (!AnyActive(parts.controllers)) return;
  auto controllers = parts.controllers;  // self-sizing ones come first
  for (auto& c : controllers)
    if (c.component->isActiveAndEnabled()) horizontal ? c.as->SetLayoutHorizontal() : c.as->SetLayoutVertical();
  std::vector<RectTransform*> children = rect->childRects();
  for (RectTransform* child : children) ControlPass(child, horizontal);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return Property(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = Property(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return Property(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || root->gameObject().IsDestroyed()) return;
  LayoutState& st = State().Get();
  const bool outer = st.building.empty();
  const std::size_t marksBefore = st.pending.size();
  st.building.push_back(root);
  {
    // A hook that throws does not leave the layout taken for ever being rebuilt.
    struct Building {
      LayoutState& st;
      ~Building() { st.building.pop_back(); }
    } building{st};
    CalculatePass(root, true);
    ControlPass(root, true);
    CalculatePass(root, false);
    ControlPass(root, false);
  }
  if (!outer) return;
  // A cell resized by this rebuild resizes a stretched group inside it, which is a root of its own
  // that the walk does not reach: it is laid out now as well.
  std::vector<Ref<RectTransform>> below;
  for (std::size_t i = marksBefore; i < st.pending.size();) {
    RectTransform* rt = st.pending[i].get();
    if (rt && StrictlyBelow(*rt, *root)) {
      below.push_back(st.pending[i]);
      st.pending.erase(st.pending.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (auto& r : ShallowFirst(std::move(below))) ForceRebuildLayoutImmediate(r.get());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || rect->gameObject().IsDestroyed()) return;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  LayoutState& st = State().Get(*e);
  RectTransform* root = rect;
  for (RectTransform* p = rect->parentRect(); p && AnyActive(p->parts().groups); p = p->parentRect()) root = p;
  if (root == rect && !AnyActive(rect->parts().controllers)) return;
  // A root being rebuilt is walked parents first, so what its own controllers resize below it is
  // reached by the walk; and a child that resizes its parent does not start it over.
  if (std::find(st.building.begin(), st.building.end(), root) != st.building.end()) return;
  for (auto& r : st.pending)
    if (r.get() == root) return;
  for (std::size_t i = st.next; i < st.queued.size(); ++i)
    if (st.queued[i].get() == root) return;
  st.pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
  LayoutState& st = State().Get();
  if (!st.building.empty() || !st.queued.empty()) return;
  // After a hook threw, the roots of the pass not reached yet wait for the next update.
  struct Pass {
    LayoutState& st;
    ~Pass() {
      for (std::size_t i = st.next; i < st.queued.size(); ++i)
        if (std::find(st.pending.begin(), st.pending.end(), st.queued[i]) == st.pending.end())
          st.pending.push_back(st.queued[i]);
      st.queued.clear();
      st.next = 0;
    }
  };
  for (int pass = 0; pass < kMaxPassesPerUpdate && !st.pending.empty(); ++pass) {
    Pass running{st};
    st.queued = ShallowFirst(std::move(st.pending));
    st.pending.clear();
    while (st.next < st.queued.size()) {
      Ref<RectTransform> root = st.queued[st.next++];
      ForceRebuildLayoutImmediate(root.get());
    }
  }
}

bool LayoutRebuilder::IsRebuilding() {
  Engine* e = Engine::CurrentOrNull();
  return e && !State().Get(*e).building.empty();
}

std::size_t LayoutRebuilder::PendingCount() {
  Engine* e = Engine::CurrentOrNull();
  return e ? State().Get(*e).pending.size() : 0;
}

}  // namespace platform
