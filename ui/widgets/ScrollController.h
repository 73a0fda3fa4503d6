#pragma once
// Scrolls a vertical scroll view so that the row of a given id comes into view (centred by default)
// with a short eased animation. Rows are laid out downwards from the content's top, so their
// anchored y is 0 or negative. A new scroll replaces one still running.
#include <algorithm>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Tween.h"

// A row that a ScrollController can find by its id.
template <class T>
class IObjectId {
 public:
  virtual ~IObjectId() = default;
  virtual T Id() const = 0;
};

template <class T>
class ScrollController : public platform::Component {
 public:
  platform::Ref<platform::ScrollRect> scrollRect;
  platform::Ref<platform::RectTransform> content;
  float scrollDuration = 0.3f;
  platform::Ease scrollEase = platform::Ease::OutCubic;
  bool focusToCenter = true;

  void SetItems(const std::vector<IObjectId<T>*>& rows) {
    items.clear();
    for (IObjectId<T>* row : rows) items.push_back(Row{row, dynamic_cast<platform::Component*>(row), IsComponent(row)});
  }

  // The first row with that id, or null; null also while this object is hidden (nothing scrolls).
  IObjectId<T>* ScrollToId(const T& target) {
    if (!gameObject().activeInHierarchy()) return nullptr;
    for (const Row& row : items) {
      if (row.isComponent && !row.component) continue;  // the row's object is gone
      if (!row.row || !(row.row->Id() == target)) continue;
      if (platform::Component* c = row.component.get()) StartCoroutine(ScrollToItem(c));
      return row.row;
    }
    return nullptr;
  }

  platform::Routine ScrollToItem(platform::Ref<platform::Component> itemComponent) {
    co_yield nullptr;  // a freshly filled list has its layout one frame later
    platform::Component* item = itemComponent.get();
    platform::ScrollRect* scroll = scrollRect.get();
    if (!item || !scroll) co_return;
    platform::RectTransform* contentRect = content ? content.get() : scroll->content();
    platform::RectTransform* viewport = scroll->viewRect();
    platform::RectTransform* rowRect = item->gameObject().template GetComponent<platform::RectTransform>();
    if (!contentRect || !viewport || !rowRect) co_return;
    const float viewHeight = viewport->rect().height;
    const float scrollable = contentRect->rect().height - viewHeight;
    if (scrollable <= 0) co_return;
    const float offset = focusToCenter ? viewHeight / 2 - rowRect->rect().height / 2 : 0;
    const float fraction = std::clamp((-rowRect->anchoredPosition().y - offset) / scrollable, 0.0f, 1.0f);
    scrollTween_.Kill();
    scrollTween_ = platform::Tweens::To([scroll] { return scroll->verticalNormalizedPosition(); },
                                        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, 1 - fraction,
                                        scrollDuration)
                       .SetEase(scrollEase)
                       .SetLink(scroll);
  }

  const platform::Tween& scrollTween() const { return scrollTween_; }

 private:
  struct Row {
    IObjectId<T>* row;
    platform::Ref<platform::Component> component;
    bool isComponent;
  };
  static bool IsComponent(IObjectId<T>* row) { return dynamic_cast<platform::Component*>(row) != nullptr; }

  std::vector<Row> items;
  platform::Tween scrollTween_;
};
