/*
 * Combines the group settings that apply to an object by walking from it to its ancestors.
 * WalkGroups hands enabled groups to a visitor: alpha multiplies them, while the two switches end
 * the walk at the first group that is off. With no groups, the results are 1 and true.
 */
#include "platform/widgets/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Calls `visit` on each enabled group from `go` upwards, stopping after one that ignores its parents
// or when `visit` answers false.
template <class F>
bool VisitLevel(const std::vector<CanvasGroup*>& groups, F& visit, bool& stop) {
  for (CanvasGroup* group : groups) {
    if (!group->enabled()) continue;
    if (!visit(*group)) return false;
    // The loop carries on, so other groups on the same object still count; the walk ends after
    // this level.
    if (group->ignoreParentGroups()) stop = true;
  }
  return true;
}

template <class F>
void WalkGroups(const GameObject* go, F visit) {
  const GameObject* g = go;
  for (const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr; rt;) {
    bool stop = false;
    if (!VisitLevel(rt->parts().canvasGroups, visit, stop) || stop) return;
    g = rt->gameObject().parent();
    rt = rt->parentRect();
  }
  for (; g; g = g->parent()) {
    bool stop = false;
    if (!VisitLevel(g->GetComponents<CanvasGroup>(), visit, stop) || stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) {
  // std::clamp would let a NaN through, and it would spread into the products of EffectiveAlpha.
  if (std::isnan(a)) return;
  alpha_ = std::clamp(a, 0.0f, 1.0f);
}

bool CanvasGroup::IsRaycastLocationValid(Vector2) const { return blocksRaycasts_; }

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1;
  WalkGroups(go, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
  bool on = true;
  WalkGroups(go, [&](const CanvasGroup& g) { return on = g.interactable(); });
  return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
  bool on = true;
  WalkGroups(go, [&](const CanvasGroup& g) { return on = g.blocksRaycasts(); });
  return on;
}

}  // namespace platform
