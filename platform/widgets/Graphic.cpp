/*
 * Decides whether a pointer reaches a graphic, and passes changed size wishes on to the layout.
 * The target flag, active state and rectangle are tested first. Only then are the filters walked
 * from the object up through its ancestors, where one refusal ends the walk.
 */
#include "platform/widgets/Graphic.h"

#include <algorithm>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/LayoutRebuilder.h"

namespace platform {

Canvas* Graphic::canvas() const { return Canvas::Of(&gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!raycastTarget_ || !IsActive()) return false;
  RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
  return PassesRaycastFilters(&gameObject(), screenPoint);
}

namespace {

struct FilterWalk {
  Vector2 point;
  bool ignoreParentGroups = false;

  // Disabled components let the pointer through. Once a group asks to ignore its parents, groups
  // met later are skipped, but other filters are still asked. The group that asks is still tested
  // itself.
  bool Check(Component* c, ICanvasRaycastFilter* filter, bool isGroup) {
    if (!c->enabled()) return true;
    if (isGroup) {
      if (ignoreParentGroups) return true;
      if (static_cast<CanvasGroup*>(filter)->ignoreParentGroups()) ignoreParentGroups = true;
    }
    return filter->IsRaycastLocationValid(point);
  }
};

}  // namespace

bool Graphic::PassesRaycastFilters(const GameObject* go, Vector2 screenPoint) {
  FilterWalk walk{screenPoint};
  const GameObject* g = go;
  // UI objects through the kept parts of their rectangles; whatever lies above a plain object, by search.
  for (const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr; rt;) {
    const UIObjectParts& parts = rt->parts();
    for (auto& f : parts.filters) {
      bool isGroup =
          std::find(parts.canvasGroups.begin(), parts.canvasGroups.end(), f.component) != parts.canvasGroups.end();
      if (!walk.Check(f.component, f.as, isGroup)) return false;
    }
    // A canvas that sorts itself ends the walk.
    if (parts.canvas && parts.canvas->enabled() && parts.canvas->overrideSorting()) return true;
    // Keeps the starting point for the search below one level above the last rectangle, so no
    // object is asked twice.
    g = rt->gameObject().parent();
    rt = rt->parentRect();
  }
  for (; g; g = g->parent()) {
    // Noted rather than acted on at once, so that filters listed after the canvas on the same
    // object are still asked.
    bool lastLevel = false;
    for (auto& c : g->components()) {
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled() && canvas->overrideSorting())
        lastLevel = true;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (filter && !walk.Check(c.get(), filter, dynamic_cast<CanvasGroup*>(c.get()) != nullptr)) return false;
    }
    if (lastLevel) break;
  }
  return true;
}

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

}  // namespace platform
