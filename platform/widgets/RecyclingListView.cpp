/*
 * Shows a long list with only as many cells as the view needs, reusing those that scroll out.
 * ReloadData measures the rows into a table of offsets, which the position limits, jumps and the
 * choice of visible rows are read from. Drags, the wheel and jumps all end in SetScrollPosition,
 * which clamps the position and calls Layout to park, bind and place cells. The table is not
 * measured again until the next ReloadData.
 */
#include "platform/widgets/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Never negative, which the clamps to 0..ScrollableSize() rely on.
float RecyclingListView::ScrollableSize() const { return std::max(0.0f, ContentSize() - viewportSize); }

// An index past the last row gives the end of the content, and an unloaded list gives 0.
float RecyclingListView::OffsetOf(std::size_t dataIndex) const {
  if (offsets_.empty()) return 0;
  return offsets_[std::min(dataIndex, offsets_.size() - 1)];
}

// Stores each row's top plus a final entry for the end. Three rows of 50 with spacing 10 give 0,
// 60, 120, 170: a row's span includes the gap after it, except for the last row. Negative or
// non-finite sizes count as 0.
void RecyclingListView::ReloadData() {
  offsets_.clear();
  const std::size_t count = source ? source->GetNumberOfCells() : 0;
  offsets_.reserve(count + 1);
  float top = 0;
  for (std::size_t i = 0; i < count; ++i) {
    offsets_.push_back(top);
    top += std::max(0.0f, FiniteOr(source->GetCellViewSize(i), 0)) + (i + 1 < count ? spacing : 0);
  }
  offsets_.push_back(top);
  // The content may have shrunk below the old position. All rows are bound again, since the same
  // index may now stand for other data.
  position_ = std::clamp(position_, 0.0f, ScrollableSize());
  Layout(true);
}

// Listeners are told after Layout, when the cells match the new position, and only if the clamped
// value moved. A non-finite position goes to the top.
void RecyclingListView::SetScrollPosition(float position) {
  const float before = position_;
  position_ = std::clamp(FiniteOr(position, 0), 0.0f, ScrollableSize());
  Layout(false);
  if (position_ != before) onValueChanged.Invoke(NormalizedPosition());
}

float RecyclingListView::NormalizedPosition() const {
  const float scrollable = ScrollableSize();
  return scrollable > 0 ? position_ / scrollable : 0;
}

void RecyclingListView::SetNormalizedPosition(float normalized) {
  SetScrollPosition(std::clamp(FiniteOr(normalized, 0), 0.0f, 1.0f) * ScrollableSize());
}

// With the offsets 0, 60, 120, 170, a viewport of 100, row 1 and both fractions 0.5, the target is
// 60 + 30 - 50 = 40, which centres the row's span in the view.
void RecyclingListView::JumpToDataIndex(std::size_t dataIndex, float scrollerOffset, float cellOffset) {
  if (offsets_.size() < 2) return;
  const std::size_t index = std::min(dataIndex, offsets_.size() - 2);
  const float rowSize = offsets_[index + 1] - offsets_[index];
  SetScrollPosition(offsets_[index] + cellOffset * rowSize - scrollerOffset * viewportSize);
}

// Binds the shown cells again in place; rows that changed size need ReloadData.
void RecyclingListView::RefreshActiveCellViews() {
  if (!source) return;
  for (ActiveCell& a : active_)
    if (Component* cell = a.cell.get()) source->SetCellView(*cell, a.dataIndex);
}

// Needs a filled table. The end entry is left out of the search, so a position past the content
// gives the last row: with 0, 60, 120, 170, position 59 gives 0, 60 gives 1 and 500 gives 2.
std::size_t RecyclingListView::FirstRowAt(float position) const {
  // offsets_ holds count + 1 entries; the row whose span contains `position`.
  auto it = std::upper_bound(offsets_.begin(), offsets_.end() - 1, position);
  return it == offsets_.begin() ? 0 : static_cast<std::size_t>(it - offsets_.begin()) - 1;
}

// Parked references whose cell has died meanwhile are dropped on the way. The result is null when
// nothing is parked and no cell can be made.
Component* RecyclingListView::TakeCell() {
  while (!parked_.empty()) {
    Ref<Component> cell = parked_.back();
    parked_.pop_back();
    if (Component* c = cell.get()) {
      c->gameObject().SetActive(true);
      return c;
    }
  }
  return makeCell ? makeCell() : nullptr;
}

void RecyclingListView::Park(ActiveCell& active) {
  if (Component* c = active.cell.get()) {
    c->gameObject().SetActive(false);
    parked_.push_back(active.cell);
  }
}

void RecyclingListView::Layout(bool rebindAll) {
  const std::size_t count = offsets_.empty() ? 0 : offsets_.size() - 1;
  std::size_t first = 0, last = 0;  // rows [first, last)
  if (count > 0) {
    const std::size_t top = FirstRowAt(position_);
    const std::size_t bottom = FirstRowAt(position_ + viewportSize) + 1;
    const std::size_t ahead = static_cast<std::size_t>(std::max(lookAhead, 0));
    // The indices are unsigned, so a plain subtraction would wrap near the top of the list.
    first = top > ahead ? top - ahead : 0;
    last = std::min(count, bottom + ahead);
  }
  // Cells whose rows stay keep their binding; the others are parked first so they can be reused.
  std::vector<ActiveCell> kept;
  kept.reserve(last - first);
  for (ActiveCell& a : active_) {
    if (a.cell.get() && a.dataIndex >= first && a.dataIndex < last && !rebindAll)
      kept.push_back(a);
    else
      Park(a);
  }
  // The loop below walks rows and kept cells together and relies on this order.
  std::sort(kept.begin(), kept.end(),
            [](const ActiveCell& x, const ActiveCell& y) { return x.dataIndex < y.dataIndex; });
  active_.clear();
  std::size_t k = 0;
  for (std::size_t i = first; i < last; ++i) {
    if (k < kept.size() && kept[k].dataIndex == i) {
      active_.push_back(kept[k++]);
      continue;
    }
    Component* cell = TakeCell();
    if (!cell) break;
    if (source) source->SetCellView(*cell, i);
    active_.push_back({Ref<Component>(cell), i, offsets_[i]});
  }
  if (!placeCells) return;
  // Each shown cell across the list's width, its top at its row's place under the scroll position.
  for (const ActiveCell& a : active_) {
    Component* cell = a.cell.get();
    RectTransform* rect = cell ? RectTransform::Of(cell->gameObject()) : nullptr;
    if (!rect || a.dataIndex + 1 >= offsets_.size()) continue;
    // Takes the spacing back out of the span: row 0 of the example in ReloadData is 60 - 10 = 50
    // high.
    const float gap = a.dataIndex + 2 < offsets_.size() ? spacing : 0;
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, std::max(0.0f, offsets_[a.dataIndex + 1] - offsets_[a.dataIndex] - gap)});
    // Measured from the list's top edge, upwards positive: at position 40 a row with offset 60
    // sits at -20, that is 20 below the edge.
    rect->SetAnchoredPosition({0, position_ - a.offset});
  }
}

// Local units take the canvas scale out of the drag distance. RectTransform::Of adds a rectangle
// if the object has none, so the raw screen value serves only when it returns null.
bool RecyclingListView::PointerY(Vector2 screenPoint, float& y) const {
  if (const RectTransform* rect = RectTransform::Of(gameObject())) {
    Vector2 local;
    if (!rect->ScreenPointToLocalPoint(screenPoint, local)) return false;
    y = local.y;
  } else {
    y = screenPoint.y;
  }
  return std::isfinite(y);
}

// The start values are kept because OnDrag computes each position from them and not from the
// previous one; overshoot past an end does not add up. Starting at y 10 and position 40, a pointer
// at y 30 gives 60.
void RecyclingListView::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled()) return;
  float y = 0;
  if (!PointerY(e.position, y)) return;
  dragStartPointerY_ = y;
  dragStartPosition_ = position_;
  dragging_ = true;
}

void RecyclingListView::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled()) return;
  float y = 0;
  // The rows follow the pointer: moving it up brings later rows in.
  if (PointerY(e.position, y)) SetScrollPosition(dragStartPosition_ + (y - dragStartPointerY_));
}

// Ends the drag even when the list has been disabled meanwhile, so that it does not resume later.
void RecyclingListView::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) dragging_ = false;
}

void RecyclingListView::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  // A notch down (negative) moves on to later rows.
  SetScrollPosition(position_ - FiniteOr(e.scrollDelta.y, 0) * scrollSensitivity);
}

}  // namespace platform
