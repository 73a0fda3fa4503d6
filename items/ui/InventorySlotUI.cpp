/*
 * Keeps two layers of cells, ItemUIs and ItemUIsTween, paired by index, and switches between them
 * on screen. Locking, resetting, enabling and disabling reach both layers, while change marks and
 * reloads concern the first alone. CopyDataToView brings the second layer into line with the
 * first. SetAllItemUiIsChange lowers the marks and ClearSlotNotChange empties cells still
 * unmarked, so cells to be kept have to be marked between the two calls.
 */
#include "items/ui/InventorySlotUI.h"

#include <algorithm>

void InventorySlotUI::Awake() {
  if (platform::CanvasGroup* g = TweenFadeGroup.get()) ItemUI::SetObject(&g->gameObject(), false);
}

void InventorySlotUI::SetLock(int32_t numberSlotUnlock) {
  lastSlotNumber = numberSlotUnlock;
  for (auto* layer : {&ItemUIs, &ItemUIsTween}) {
    for (size_t i = 0; i < layer->size(); ++i)
      if (ItemUI* c = (*layer)[i].get()) c->SetLockSlot(static_cast<int64_t>(i) >= numberSlotUnlock);
  }
}

void InventorySlotUI::Reset() {
  for (auto* layer : {&ItemUIs, &ItemUIsTween})
    for (auto& cell : *layer)
      if (ItemUI* c = cell.get()) c->Clear();
}

void InventorySlotUI::SetAllItemUiIsChange() {
  for (auto& cell : ItemUIs)
    if (ItemUI* c = cell.get()) c->isChange = false;
}

void InventorySlotUI::ClearSlotNotChange(bool clearLockedSlots) {
  for (auto& cell : ItemUIs) {
    ItemUI* c = cell.get();
    if (!c || c->isChange) continue;
    // Locked cells keep their content unless the caller asks for them too.
    if (c->isLockSlot && !clearLockedSlots) continue;
    c->ClearAndDeActiveInfo();
  }
}

void InventorySlotUI::Reload() {
  for (auto& cell : ItemUIs)
    if (ItemUI* c = cell.get()) c->Reload();
}

// Gives the index of the first empty, unlocked cell, or -1 when there is none.
int32_t InventorySlotUI::GetSlotFree() const {
  for (size_t i = 0; i < ItemUIs.size(); ++i) {
    ItemUI* c = ItemUIs[i].get();
    if (c && c->Empty() && !c->isLockSlot) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t InventorySlotUI::GetUITweenSlotFree() const {
  for (size_t i = 0; i < ItemUIsTween.size(); ++i) {
    ItemUI* t = ItemUIsTween[i].get();
    if (!t) continue;
    // The lock is read from the paired main cell. A tween cell past the end of the main layer has
    // no pair and is judged by its own state.
    if (i < ItemUIs.size()) {
      ItemUI* m = ItemUIs[i].get();
      if (m && m->isLockSlot) continue;
    }
    if (t->Empty() && !t->slotPending) return static_cast<int32_t>(i);
  }
  return -1;
}

void InventorySlotUI::CopyDataToView() {
  // The loop uses one index for both layers, so a shorter tween layer means nothing is copied.
  if (ItemUIsTween.empty() || ItemUIsTween.size() < ItemUIs.size() || ItemUIs.empty()) return;
  for (size_t i = 0; i < ItemUIs.size(); ++i) {
    ItemUI* m = ItemUIs[i].get();
    ItemUI* t = ItemUIsTween[i].get();
    if (!m || !t) continue;
    if (m->isLockSlot) {
      t->ClearAndDeActiveInfo();
      t->SetLockSlot(true);
    } else if (m->Cache) {
      t->LoadData(m->Cache);
    } else {
      t->ClearAndDeActiveInfo();
    }
  }
}

// The incoming layer is switched on before the other goes off, here and in DisableTweenFadeGroup,
// so at no step are both off.
void InventorySlotUI::EnableTweenFadeGroup() {
  if (platform::CanvasGroup* g = TweenFadeGroup.get()) ItemUI::SetObject(&g->gameObject(), true);
  ItemUI::SetObject(main.get(), false);
}

void InventorySlotUI::DisableTweenFadeGroup() {
  ItemUI::SetObject(main.get(), true);
  if (platform::CanvasGroup* g = TweenFadeGroup.get()) ItemUI::SetObject(&g->gameObject(), false);
}

void InventorySlotUI::SetEnable(int32_t number) {
  for (auto* layer : {&ItemUIs, &ItemUIsTween}) {
    // A negative number becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With 40 cells, -1 touches none and 50 touches all 40.
    size_t n = std::min<size_t>(static_cast<size_t>(std::max(0, number)), layer->size());
    for (size_t i = 0; i < n; ++i)
      if (ItemUI* c = (*layer)[i].get()) c->Enable();
  }
}

void InventorySlotUI::SetDisable(int32_t number) {
  for (auto* layer : {&ItemUIs, &ItemUIsTween}) {
    size_t n = std::min<size_t>(static_cast<size_t>(std::max(0, number)), layer->size());
    for (size_t i = 0; i < n; ++i)
      if (ItemUI* c = (*layer)[i].get()) c->Disable();
  }
}

void InventorySlotUI::AdjustLevelCellSize(platform::Vector2 cellSize) {
  // Refuses zero, negative and NaN sizes before the division below.
  if (!(originalCellSize > 0)) return;
  // Scales by width alone: with original sizes of 100 for the cell and 30 for the level, a new
  // width of 150 gives 45.
  float s = originalLevelCellSize * (cellSize.x / originalCellSize);
  for (auto& ref : rects) {
    platform::RectTransform* r = ref.get();
    if (!r) continue;
    platform::Vector2 size = r->sizeDelta();
    if (size.x == s && size.y == s) continue;
    r->SetSizeDelta({s, s});
    // Anchors and pivot share the lower right corner, so a zero offset keeps the rect there at any
    // size.
    r->SetAnchorMin({1, 0});
    r->SetAnchorMax({1, 0});
    r->SetPivot({1, 0});
    r->SetAnchoredPosition({0, 0});
  }
}
