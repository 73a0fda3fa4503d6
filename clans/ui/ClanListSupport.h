#pragma once
// What the clan panels share: a recycling list fed by a panel, with rows made 1000 units before
// and after the view, and buttons that run a method of a component while it lives.
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"

inline void BindClanList(platform::RecyclingListView* list, platform::IRecyclingListSource* source, float cellHeight) {
  if (!list) return;
  list->source = source;
  list->lookAhead = cellHeight > 0 ? static_cast<int>(std::ceil(1000 / cellHeight)) : 1;
}

inline void UnbindClanList(platform::RecyclingListView* list, const platform::IRecyclingListSource* source) {
  if (list && list->source == source) list->source = nullptr;
}

// The button's earlier listeners are removed; a press after `owner` is gone does nothing.
template <class T>
void BindClanButton(platform::Button* button, T* owner, void (T::*action)()) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self = platform::Ref<T>(owner), action] {
    if (T* o = self.get()) (o->*action)();
  });
}
