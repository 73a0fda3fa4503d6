#pragma once
// A menu button whose items fly out in a line from it (each fading in) and fly back. The items are
// the children of `parentItem`, in child order; only items active in the hierarchy take a place in
// the line, so hiding one closes the gap.
#include <vector>

#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"

class ExpandableItem : public platform::Component {
 public:
  platform::Ref<platform::Image> img;
  // Its own rectangle, found on first use.
  platform::RectTransform* RectTrans();

 private:
  platform::Ref<platform::RectTransform> rectTrans;
};

class ExpandableMain : public platform::Component {
 public:
  platform::Ref<platform::GameObject> parentItem;
  platform::Vector2 spacing;
  float expandDuration = 0.3f;
  float collapseDuration = 0.3f;
  platform::Ease expandEase = platform::Ease::OutBack;
  platform::Ease collapseEase = platform::Ease::InBack;
  float expandFadeDuration = 0.3f;
  float collapseFadeDuration = 0.3f;  // kept with the authored component; items do not fade out
  float fadeMaxValue = 1;
  platform::Ref<platform::RectTransform> mainButton;
  bool isExpanded = false;
  std::vector<platform::Ref<ExpandableItem>> menuItems;
  platform::Vector2 mainButtonPosition;
  int itemsCount = 0;
  std::vector<platform::Ref<ExpandableItem>> itemActive;

  void ToggleMenu();
  void ResetPositions();
  void Reload();
  void ForceReload();

 protected:
  void Start() override;

 private:
  platform::Vector2 Slot(int k) const { return mainButtonPosition + spacing * static_cast<float>(k); }
  // Starts `item` towards `to`; a move still running is stopped first, so the last order wins.
  static void MoveTo(ExpandableItem& item, platform::Vector2 to, float duration, platform::Ease ease);
  void CollectActive(bool inHierarchy);
};
