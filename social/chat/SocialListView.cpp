/*
 * Turns row heights into running offsets and keeps only the rows near the view alive. Reloads,
 * appends and scrolls all end in Refresh, which finds the visible range, keeps rows that are still
 * inside it, pools the others and asks the source for the missing ones. The source answers through
 * TakeRow, which also notes the template so the row can return to the right pool.
 */
#include "social/chat/SocialListView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/RectTransform.h"

platform::GameObject* SocialListView::TakeRow(const platform::GameObject& rowTemplate) {
  lastTemplate_ = &rowTemplate;
  auto& pool = free_[&rowTemplate];
  while (!pool.empty()) {
    platform::Ref<platform::GameObject> row = pool.back();
    pool.pop_back();
    // Pooled rows destroyed in the meantime are skipped. A reused row still has its old content,
    // so the source must fill it again.
    if (platform::GameObject* go = row.get()) {
      go->SetActive(true);
      return go;
    }
  }
  platform::GameObject* parent = container ? container.get() : &gameObject();
  platform::GameObject* copy = platform::Instantiate(&rowTemplate, parent);
  if (copy) copy->SetActive(true);
  return copy;
}

void SocialListView::Recycle(ShownRow& row) {
  platform::GameObject* go = row.row.get();
  if (!go) return;
  go->SetActive(false);
  // A row that did not come from TakeRow has no template and is only hidden, not pooled.
  if (row.rowTemplate) free_[row.rowTemplate].push_back(row.row);
}

void SocialListView::RecycleAll() {
  for (ShownRow& row : shown_) Recycle(row);
  shown_.clear();
}

void SocialListView::ReloadData(float normalizedPosition) {
  ++stats_.reloads;
  // Every row is given back first, because an index may now mean another line and kept rows are
  // not refilled.
  RecycleAll();
  offsets_.assign(1, 0.0f);
  const int32_t count = source_ ? std::max(0, source_->GetNumberOfCells()) : 0;
  offsets_.reserve(static_cast<std::size_t>(count) + 1);
  // Heights 110, 194 and 110 give offsets 0, 110, 304, 414. Negative heights count as zero, which
  // keeps the offsets in order for the binary searches in Refresh.
  for (int32_t i = 0; i < count; ++i) offsets_.push_back(offsets_.back() + std::max(0.0f, source_->GetCellViewSize(i)));
  scrollOffset_ = std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize();
  Refresh();
}

void SocialListView::AppendRows(int32_t count) {
  if (count <= 0 || !source_) return;
  ++stats_.appendCalls;
  stats_.appendedRows += count;
  if (offsets_.empty()) offsets_.assign(1, 0.0f);
  const int32_t total = std::max(0, source_->GetNumberOfCells());
  const int32_t from = RowCount();
  // Bounded by the source's total, so rows that a reload has already read are not added twice.
  for (int32_t i = from; i < std::min(total, from + count); ++i)
    offsets_.push_back(offsets_.back() + std::max(0.0f, source_->GetCellViewSize(i)));
  Refresh();
}

void SocialListView::JumpToDataIndex(int32_t dataIndex) {
  if (RowCount() == 0) return;
  ++stats_.jumps;
  const int32_t index = std::clamp(dataIndex, 0, RowCount() - 1);
  // With a view of 600 and content of 1000, a last row starting at 890 is clamped to offset 400,
  // the bottom.
  SetOffset(offsets_[static_cast<std::size_t>(index)]);
}

void SocialListView::SetNormalizedPosition(float normalizedPosition) {
  SetOffset(std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize());
}

void SocialListView::SetOffset(float offset) {
  scrollOffset_ = std::clamp(offset, 0.0f, ScrollSize());
  Refresh();
  // Told after Refresh, which may change the view height and with it the normalised position.
  // ReloadData and AppendRows do not call it.
  if (scrolled) scrolled(NormalizedPosition());
}

float SocialListView::ScrollSize() const { return std::max(0.0f, ContentHeight() - viewportHeight); }

float SocialListView::NormalizedPosition() const {
  const float size = ScrollSize();
  return size <= 0 ? 0.0f : std::clamp(scrollOffset_ / size, 0.0f, 1.0f);
}

void SocialListView::Refresh() {
  if (viewportFromRect)
    if (const platform::RectTransform* rect = platform::RectTransform::Of(gameObject()); rect && rect->size().y > 0)
      viewportHeight = rect->size().y;
  const int32_t count = RowCount();
  if (count == 0) {
    RecycleAll();
    return;
  }
  const float top = scrollOffset_ - lookAheadBefore;
  const float bottom = scrollOffset_ + viewportHeight + lookAheadAfter;
  // First row whose end lies below the top, and first row that starts at or below the bottom.
  auto firstIt = std::upper_bound(offsets_.begin() + 1, offsets_.end(), top);
  // With offsets 0, 110, 304, 414, a top of 120 and a bottom of 300, first is 1 and end is 2, so
  // only the row from 110 to 304 is kept.
  int32_t first = static_cast<int32_t>(firstIt - offsets_.begin()) - 1;
  auto lastIt = std::lower_bound(offsets_.begin(), offsets_.end() - 1, bottom);
  int32_t end = std::min(count, static_cast<int32_t>(lastIt - offsets_.begin()));
  first = std::clamp(first, 0, count);
  std::vector<ShownRow> kept;
  for (ShownRow& row : shown_) {
    if (row.dataIndex >= first && row.dataIndex < end && row.row)
      kept.push_back(row);
    else
      Recycle(row);
  }
  shown_.clear();
  std::size_t k = 0;
  for (int32_t i = first; i < end && source_; ++i) {
    while (k < kept.size() && kept[k].dataIndex < i) ++k;
    // Both sequences rise by index, so one pass matches them. A kept row is only moved, not filled
    // again.
    if (k < kept.size() && kept[k].dataIndex == i) {
      shown_.push_back(kept[k]);
      continue;
    }
    // Cleared so that a row made without TakeRow does not inherit the previous row's template.
    lastTemplate_ = nullptr;
    platform::GameObject* go = source_->GetCellView(*this, i);
    // A null row leaves a gap, and the next Refresh asks for it again.
    if (!go) continue;
    shown_.push_back(ShownRow{i, platform::Ref<platform::GameObject>(go), lastTemplate_});
  }
  PlaceShownRows();
}

void SocialListView::PlaceShownRows() {
  // Each row across the list's width, as high as its source says, at its offset from the top.
  for (const ShownRow& shown : shown_) {
    platform::GameObject* go = shown.row.get();
    platform::RectTransform* rect = go ? platform::RectTransform::Of(*go) : nullptr;
    if (!rect || shown.dataIndex < 0 || shown.dataIndex >= RowCount()) continue;
    const auto index = static_cast<std::size_t>(shown.dataIndex);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, offsets_[index + 1] - offsets_[index]});
    // Upward is positive: at scroll offset 120, a row starting at 110 sits at 10, partly above the
    // view.
    rect->SetAnchoredPosition({0, scrollOffset_ - offsets_[index]});
  }
}
