/*
 * Lays a flat item list out as rows of equal width for a recycling list view. OnInitialized stores
 * the click handlers and makes the grid the view's source; ReloadData swaps the items and restarts
 * the view, which asks back for row count, height and rows. GetCellView turns a row index into the
 * index of its first item, and SetData fills the slots from there. A copy routine is registered
 * too, so that a cloned row works on its own slots.
 */
#include "quests/profile/CollectionTabContent.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "ui/ports/IItemUI.h"

namespace {

// A copied row keeps its slots, moved to the copies of the slots.
platform::Component* CopyCollectionRow(const platform::Component& original, platform::GameObject& target,
                                       platform::CloneMap& map) {
  const auto& from = static_cast<const CollectionRowCellView&>(original);
  auto* copy = target.AddComponent<CollectionRowCellView>();
  const platform::Ref<CollectionRowCellView> self(copy);
  std::vector<platform::Ref<platform::Component>> slots = from.cellViews;
  // Filling the slots waits until the copying is done, because their copies may not exist yet
  // while the row itself is being copied.
  map.AfterCopy([self, slots](const platform::CloneMap& m) {
    if (CollectionRowCellView* c = self.get())
      for (const auto& slot : slots) c->cellViews.emplace_back(m.CopyOrSelf(slot.get()));
  });
  return copy;
}

// Initializing this constant performs the registration at program start; its value is not read
// afterwards.
[[maybe_unused]] const bool kCollectionRowCopies =
    platform::ComponentCopies::Register(typeid(CollectionRowCellView), &CopyCollectionRow);

}  // namespace

void AttachCollectionList(SocialListView* list, ISocialListSource* source) {
  if (!list) return;
  list->SetSource(source);
  list->lookAheadBefore = CollectionTabContent::kLookAhead;
  list->lookAheadAfter = CollectionTabContent::kLookAhead;
}

void DetachCollectionList(SocialListView* list, const ISocialListSource* source) {
  if (list && list->source() == source) list->SetSource(nullptr);
}

void CollectionRowCellView::SetData(const OnClick& onClickEquipment, const OnDoubleClick& onDoubleClickEquipment,
                                    const platform::List<EquipmentPtr>& data, int32_t startingIndex) {
  for (std::size_t i = 0; i < cellViews.size(); ++i) {
    auto* slot = dynamic_cast<IItemUI*>(cellViews[i].get());
    if (!slot) continue;
    // The sum is made in 64 bits so it cannot overflow; an index below zero or past the end gives
    // no item.
    const int64_t at = static_cast<int64_t>(startingIndex) + static_cast<int64_t>(i);
    const EquipmentPtr item = !data.IsNull() && at >= 0 && at < static_cast<int64_t>(data.size())
                                  ? data[static_cast<std::size_t>(at)]
                                  : nullptr;
    // A recycled row may still show old items, so unused slots must be cleared. With 10 items and
    // a start of 8, slots 0 and 1 are filled and slots 2 to 7 cleared.
    if (!item) {
      slot->ClearAndDeActiveInfo();
      continue;
    }
    slot->LoadData(item);
    slot->SetOnClick(onClickEquipment);
    if (onDoubleClickEquipment) slot->SetOnDoubleClick(onDoubleClickEquipment);
  }
}

void CollectionTabContent::OnInitialized(CollectionRowCellView::OnClick onClick,
                                         CollectionRowCellView::OnDoubleClick onDoubleClick) {
  // The handlers are stored before attaching, so rows requested from then on receive them.
  onClickEquipment = std::move(onClick);
  onDoubleClickEquipment = std::move(onDoubleClick);
  AttachCollectionList(scroller.get(), this);
}

void CollectionTabContent::ReloadData(const platform::List<EquipmentPtr>& list) {
  datas = list;
  if (SocialListView* view = scroller.get()) view->ReloadData(0);
}

int32_t CollectionTabContent::GetNumberOfCells() {
  // A row count of zero or less per row would divide by zero: such a grid has no rows.
  if (numberCellsPerRow <= 0) return 0;
  const int64_t n = datas.IsNull() ? 0 : static_cast<int64_t>(datas.size());
  // Rounds up so a partly filled last row counts: 41 items at 8 per row give 48 / 8 = 6 rows. With
  // 10 items the minimum of 40 slots applies, giving 5.
  if (n >= maxCollectionInContent) return static_cast<int32_t>((n + numberCellsPerRow - 1) / numberCellsPerRow);
  return maxCollectionInContent / numberCellsPerRow;
}

float CollectionTabContent::GetCellViewSize(int32_t) { return kRowHeight; }

platform::GameObject* CollectionTabContent::GetCellView(SocialListView& list, int32_t dataIndex) {
  CollectionRowCellView* tmpl = cellViewTemplate.get();
  if (!tmpl) return nullptr;
  platform::GameObject* row = list.TakeRow(tmpl->gameObject());
  if (!row) return nullptr;
  // Row 2 at 8 per row starts at item 16 and is named "Cell 16 to 23".
  const int32_t first = dataIndex * numberCellsPerRow;
  row->SetName("Cell " + std::to_string(first) + " to " + std::to_string(first + numberCellsPerRow - 1));
  if (auto* cell = row->GetComponent<CollectionRowCellView>())
    cell->SetData(onClickEquipment, onDoubleClickEquipment, datas, first);
  return row;
}

// The view keeps a plain pointer to its source, so it must be released before this grid is gone.
void CollectionTabContent::OnDestroy() { DetachCollectionList(scroller.get(), this); }
