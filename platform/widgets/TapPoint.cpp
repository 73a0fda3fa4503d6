/*
 * Probes a grid of 25 points over the target's rectangle and returns the first whose front hit is
 * the target or a descendant of it.
 */
#include "platform/widgets/TapPoint.h"

#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

std::optional<Vector2> FindTapPoint(EventSystem& events, const GameObject& target) {
  const auto* rect = target.activeInHierarchy() ? target.GetComponent<RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  const auto corners = rect->GetWorldCorners();
  const Vector2 low{corners[0].x, corners[0].y};
  const Vector2 size{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  // The middle row is tried in full before the others: a 100 x 40 rectangle at the origin starts
  // with (50, 20), then (25, 20).
  for (float fy : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f})
    for (float fx : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
      const Vector2 at{low.x + size.x * fx, low.y + size.y * fy};
      const auto hits = events.RaycastAll(at);
      if (hits.empty()) continue;
      for (const GameObject* up = hits.front().gameObject.get(); up; up = up->parent())
        if (up == &target) return at;
    }
  return std::nullopt;
}

}  // namespace platform
