/*
 * Turns a clicked cell's index into a scroll position for its row; Init has to run again when the
 * cell list changes.
 */
#include "items/ui/ItemUIScroll.h"

#include <algorithm>
#include <cmath>

#include "items/ui/ItemWidgetServices.h"

void ItemUIScroll::Init(const std::vector<platform::Ref<ItemUI>>* list) {
  // Old listeners come off first because their lambdas hold a raw this; OnDestroy reaches this
  // loop through Init(nullptr).
  for (auto& [cell, id] : subscriptions_)
    if (ItemUI* c = cell.get()) c->OnClickIndex.RemoveListener(id);
  subscriptions_.clear();
  if (platform::ScrollRect* s = scrollRect.get()) s->SetVerticalNormalizedPosition(1);
  if (!list) {
    itemUIs.clear();
    spacing = 0;
    return;
  }
  itemUIs = *list;
  int32_t columns = std::max<int32_t>(1, numberOfColumns);
  int32_t count = static_cast<int32_t>(itemUIs.size());
  int32_t rows = (count + columns - 1) / columns;
  // Position 1 is the top row and 0 the last: 20 cells in 8 columns make 3 rows, so one row is
  // 0.5. A single row gives 0.
  spacing = rows >= 2 ? 1.0f / static_cast<float>(rows - 1) : 0.0f;
  for (auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (!c) continue;
    auto id = c->OnClickIndex.AddListener([this](int32_t index) { ScrollToSelectedIndex(index); });
    subscriptions_.emplace_back(cell, id);
  }
}

float ItemUIScroll::TargetPosition(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(itemUIs.size())) return -1;
  int32_t row = index / std::max<int32_t>(1, numberOfColumns);
  return std::clamp(1.0f - spacing * static_cast<float>(row), 0.0f, 1.0f);
}

void ItemUIScroll::ScrollToSelectedIndex(int32_t index) {
  platform::ScrollRect* s = scrollRect.get();
  float target = TargetPosition(index);
  if (!s || target < 0) return;
  s->SetVerticalNormalizedPosition(target);
  if (ItemUI* cell = itemUIs[static_cast<size_t>(index)].get()) ItemWidgetServices::SetIconFocus(cell);
}
