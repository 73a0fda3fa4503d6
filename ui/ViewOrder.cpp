/*
 * Reorders a canvas's children so that their sibling order follows their tiers. BringToFront
 * accepts a view only directly under a canvas and passes both to Arrange, which reads the tiers
 * through TierOf. SetTier only stores a tier, so it shows at the next Arrange.
 */
#include "ui/ViewOrder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "ui/BaseView.h"

namespace view_order {

namespace {

bool ComesToFront(ViewTier tier) { return tier >= ViewTier::Window; }

}  // namespace

void SetTier(platform::GameObject& window, ViewTier tier) {
  ViewTierMark* mark = window.GetComponent<ViewTierMark>();
  if (!mark) mark = window.AddComponent<ViewTierMark>();
  mark->tier = tier;
}

ViewTier TierOf(const platform::GameObject& window) {
  const ViewTierMark* mark = window.GetComponent<ViewTierMark>();
  return mark ? mark->tier : ViewTier::Window;
}

void Arrange(platform::Transform& canvas, const platform::Transform* opened) {
  struct Place {
    platform::Transform* child;
    int tier;
    bool last;  // the opened window, after the others of its tier
  };
  std::vector<Place> order;
  order.reserve(static_cast<std::size_t>(canvas.childCount()));
  for (int i = 0; i < canvas.childCount(); ++i) {
    platform::Transform* child = canvas.GetChild(i);
    const ViewTier tier = TierOf(child->gameObject());
    order.push_back({child, static_cast<int>(tier), child == opened && ComesToFront(tier)});
  }
  const auto before = [](const Place& a, const Place& b) {
    // False sorts before true: (3, false) < (3, true) < (4, false), so the opened window ends its
    // own tier.
    return std::pair{a.tier, a.last} < std::pair{b.tier, b.last};
  };
  if (std::is_sorted(order.begin(), order.end(), before)) return;
  // Stable, because children with equal pairs must keep their present order.
  std::stable_sort(order.begin(), order.end(), before);
  // Filling from index 0 upward means later moves do not shift children already placed.
  for (std::size_t i = 0; i < order.size(); ++i) order[i].child->SetSiblingIndex(static_cast<int>(i));
}

void BringToFront(BaseView& view) {
  platform::Transform* canvas = view.transform().parent();
  if (!canvas || !canvas->gameObject().GetComponent<platform::Canvas>()) return;
  Arrange(*canvas, &view.transform());
}

}  // namespace view_order
