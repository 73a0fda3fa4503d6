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
  bool rebuilding = false;
};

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
  bool outer = !st.rebuilding;
  st.rebuilding = true;
  CalculatePass(root, true);
  ControlPass(root, true);
  CalculatePass(root, false);
  ControlPass(root, false);
  if (outer) st.rebuilding = false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || rect->gameObject().IsDestroyed()) return;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  LayoutState& st = State().Get(*e);
  if (st.rebuilding) return;
  RectTransform* root = rect;
  for (RectTransform* p = rect->parentRect(); p && AnyActive(p->parts().groups); p = p->parentRect()) root = p;
  if (root == rect && !AnyActive(rect->parts().controllers)) return;
  for (auto& r : st.pending)
    if (r.get() == root) return;
  st.pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
  LayoutState& st = State().Get();
  if (st.rebuilding || st.pending.empty()) return;
  auto pending = std::move(st.pending);
  st.pending.clear();
  // Shallow roots first, so that a nested root rebuilt later sees its parent's final size.
  std::vector<std::pair<int, RectTransform*>> order;
  for (auto& r : pending)
    if (RectTransform* rt = r.get()) {
      int depth = 0;
      for (GameObject* g = rt->gameObject().parent(); g; g = g->parent()) ++depth;
      order.emplace_back(depth, rt);
    }
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rt] : order) ForceRebuildLayoutImmediate(rt);
}

bool LayoutRebuilder::IsRebuilding() {
  Engine* e = Engine::CurrentOrNull();
  return e && State().Get(*e).rebuilding;
}

std::size_t LayoutRebuilder::PendingCount() {
  Engine* e = Engine::CurrentOrNull();
  return e ? State().Get(*e).pending.size() : 0;
}

}  // namespace platform
