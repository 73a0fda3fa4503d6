/*
 * Start collects the items, stacks them on the main button and toggles the menu once. Afterwards
 * ToggleMenu opens or closes it, and Reload closes gaps while it is open. CollectActive rebuilds
 * itemActive before each layout, and an item's index in that list gives its place through Slot.
 * Moves go through MoveTo, which replaces a move still running.
 */
#include "ui/widgets/ExpandableMain.h"

#include "platform/engine/GameObject.h"

using platform::Ref;
using platform::Tweens;
using platform::Vector2;

platform::RectTransform* ExpandableItem::RectTrans() {
  if (!rectTrans) rectTrans = GetComponent<platform::RectTransform>();
  return rectTrans.get();
}

void ExpandableMain::Start() {
  if (mainButton) mainButtonPosition = mainButton->anchoredPosition();
  menuItems.clear();
  itemsCount = parentItem ? parentItem->transform().childCount() : 0;
  for (int i = 0; i < itemsCount; ++i) {
    platform::Transform* child = parentItem->transform().GetChild(i);
    // A child without an ExpandableItem leaves a null entry, so loops over menuItems must check;
    // CollectActive drops these, so loops over itemActive need not.
    menuItems.emplace_back(child ? child->gameObject().GetComponent<ExpandableItem>() : nullptr);
  }
  ResetPositions();
  // Flips the authored state: with isExpanded false beforehand, the menu opens at start.
  ToggleMenu();
}

void ExpandableMain::ResetPositions() {
  for (auto& item : menuItems)
    if (item && item->RectTrans()) item->RectTrans()->SetAnchoredPosition(mainButtonPosition);
}

void ExpandableMain::MoveTo(ExpandableItem& item, Vector2 to, float duration, platform::Ease ease) {
  platform::RectTransform* rect = item.RectTrans();
  if (!rect) return;
  Tweens::Kill(rect);
  Tweens::AnchorPos(rect, to, duration).SetEase(ease);
}

void ExpandableMain::CollectActive(bool inHierarchy) {
  itemActive.clear();
  for (auto& item : menuItems)
    if (item && (inHierarchy ? item->gameObject().activeInHierarchy() : item->gameObject().activeSelf()))
      itemActive.push_back(item);
}

void ExpandableMain::ToggleMenu() {
  isExpanded = !isExpanded;
  if (!isExpanded) {
    // Goes through menuItems rather than itemActive, so that items deactivated since the opening
    // return to the button too.
    for (auto& item : menuItems)
      if (item) MoveTo(*item, mainButtonPosition, collapseDuration, collapseEase);
    return;
  }
  CollectActive(true);
  // Index 0 is skipped, because Slot(0) is the button's own position. With a spacing of (0, -80),
  // item 1 goes 80 below the button and item 2 goes 160 below.
  for (std::size_t k = 1; k < itemActive.size(); ++k) {
    ExpandableItem& item = *itemActive[k];
    MoveTo(item, Slot(static_cast<int>(k)), expandDuration, expandEase);
    if (platform::Image* img = item.img.get()) {
      // An earlier fade must end first, or it would go on changing the alpha that is set to 0
      // here.
      Tweens::Kill(img);
      platform::Color c = img->color();
      c.a = 0;
      img->SetColor(c);
      Tweens::Fade(img, fadeMaxValue, expandFadeDuration);
    }
  }
}

void ExpandableMain::Reload() {
  if (!isExpanded) return;
  CollectActive(false);
  for (std::size_t k = 1; k < itemActive.size(); ++k) {
    ExpandableItem& item = *itemActive[k];
    platform::RectTransform* rect = item.RectTrans();
    Vector2 to = Slot(static_cast<int>(k));
    // The limit is on the squared distance, so items within 0.00001 of their place are left alone.
    // The current position counts, so an item still in flight starts a new move from where it is.
    if (rect && (rect->anchoredPosition() - to).sqrMagnitude() >= 1e-10f) MoveTo(item, to, expandDuration, expandEase);
  }
}

void ExpandableMain::ForceReload() {
  if (isExpanded) {
    Reload();
    return;
  }
  CollectActive(true);
  for (std::size_t k = 0; k < itemActive.size(); ++k)
    MoveTo(*itemActive[k], Slot(static_cast<int>(k)), expandDuration, expandEase);
}
