/*
 * Fills the rows of the bag from an item list and animates arrivals into them. A full refresh
 * sizes and locks the rows first, because the cells to fill are gathered from active rows only; it
 * then loads the items in list order and has each row sweep the cells left untouched. A looted
 * item goes through the animation layer instead: a free cell there is picked and marked pending, a
 * pooled flyer is sent to it, and the landing loads the cell before the rows run their layer copy.
 * Opening and closing slide the view around one stored rest position, and dragging depends on a
 * single stored listener id.
 */
#include "items/ui/InventoryView.h"

#include <algorithm>
#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/storage/PlayerLocalSetting.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/ObjectPool.h"
#include "ui/UIManager.h"
#include "ui/ports/IHud.h"

namespace {

constexpr int32_t kInventoryHudOn = 0;

}  // namespace

// Tests the first entry only. The refresh functions give up when it is null, while the loops over
// rows skip null entries one by one.
bool InventoryView::HasRows() const { return !slots.empty() && slots.front().get() != nullptr; }

// Counts rows that are assigned, shown or hidden, so the result is the most cells the layout could
// ever offer: three rows of 8 give 24.
int32_t InventoryView::GetAssignedSlotCapacity() const {
  int32_t rows = 0;
  for (const auto& r : slots)
    if (r.get()) ++rows;
  return rows * SlotPerRow();
}

// The larger of the basic and the maximum setting, cut to the cells that exist. With basic 8,
// maximum 40 and three rows of 8 the result is 24. Settings below 1 count as unset and keep the
// fallbacks, one row width and 16.
int32_t InventoryView::GetMaxInventorySlot() const {
  int32_t a = SlotPerRow();
  int32_t b = 16;
  if (auto* hub = battleManager()) {
    if (auto config = hub->GetGameDataConfig()) {
      b = config->maxPlayerInventorySlot >= 1 ? config->maxPlayerInventorySlot : 16;
      if (config->basicInventorySlot >= 1) a = config->basicInventorySlot;
    }
  }
  int32_t m = std::max(a, b);
  int32_t capacity = GetAssignedSlotCapacity();
  // With no row assigned the capacity is 0; the configured figure is then returned uncut instead
  // of collapsing to 0.
  return capacity >= 1 ? std::min(m, capacity) : m;
}

// Division rounded up, never below one row: 17 cells at 8 per row give (17 + 7) / 8 = 3, and 0 or
// a negative count gives 1. The sum is 64-bit because adding to a count near the int32 limit would
// overflow.
int32_t InventoryView::GetRequiredRowCount(int32_t slotCount) const {
  int32_t per = SlotPerRow();
  int64_t rows = (static_cast<int64_t>(std::max(0, slotCount)) + per - 1) / per;
  return static_cast<int32_t>(std::max<int64_t>(1, rows));
}

// An unknown state counts as on, so a missing manager, HUD or element does not hide the bag.
bool InventoryView::InventoryGroupOn() const {
  UIManager* m = ItemWidgetServices::Manager();
  IHud* hud = m ? m->HUDSystem() : nullptr;
  int32_t state = kInventoryHudOn;
  if (!hud || !hud->TryGetElementState(kInventoryGroupElement, state)) return true;
  return state == kInventoryHudOn;
}

int32_t InventoryView::GetShownCellCount(int32_t finalInventorySlot, size_t held) const {
  // A bag may hold more than its usable slots (a reward is never lost to a full bag): every held
  // item still gets a cell, as far as the rows reach.
  const int64_t usable = std::clamp(finalInventorySlot, 0, GetMaxInventorySlot());
  // With 10 usable slots, 13 items and two rows of 8 this gives 13 cells; with 20 items the rows
  // cut it to 16. The held count is capped before the cast so that it cannot turn negative.
  const int64_t cells = std::max<int64_t>(usable, static_cast<int64_t>(std::min<size_t>(held, INT32_MAX)));
  return static_cast<int32_t>(std::min<int64_t>(cells, GetAssignedSlotCapacity()));
}

// Worked example with three rows of 8 and 13 cells: two rows are shown, the first unlocks 8 cells,
// the second 13 - 8 = 5 and the third 0.
int32_t InventoryView::RefreshRows(int32_t shownCells) {
  if (!HasRows()) return 0;
  // Raised to the cells asked for, so that items held beyond the usable slots are not cut off by
  // the configured maximum.
  int32_t max = std::max(GetMaxInventorySlot(), shownCells);
  int32_t maxRows = GetRequiredRowCount(max);
  int32_t limit = std::min(static_cast<int32_t>(slots.size()), maxRows);
  // The lower bounds of 1 keep the first row in place for an empty bag. The max(1, ...) around the
  // upper bounds keeps them from falling below the lower ones, which std::clamp requires.
  int32_t shown = std::clamp(GetRequiredRowCount(std::clamp(shownCells, 1, std::max(1, max))), 1, std::max(1, limit));
  bool groupOn = InventoryGroupOn();
  int32_t per = SlotPerRow();
  for (size_t i = 0; i < slots.size(); ++i) {
    InventorySlotUI* row = slots[i].get();
    if (!row) continue;
    int32_t index = static_cast<int32_t>(i);
    // A switched-off HUD group hides the rows, but the locks are still set and the returned count
    // is still the one that would be shown.
    ItemUI::SetObject(&row->gameObject(), index < shown && groupOn);
    int64_t unlocked = index < shown ? std::clamp<int64_t>(
                                           static_cast<int64_t>(shownCells) - static_cast<int64_t>(index) * per, 0, per)
                                     : 0;
    row->SetLock(static_cast<int32_t>(unlocked));
  }
  return shown;
}

void InventoryView::ReloadSlot() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!player) return;
  ReloadSlot(player->GetFinalInventorySlot(), player->GetContainerItems(ILocalPlayer::ItemContainer::Inventory));
}

// Stores the figures and informs the UI manager before any item is loaded. LoadData works the same
// figures out again because it is also an entry point of its own.
void InventoryView::ReloadSlot(int32_t finalInventorySlot, const std::vector<EquipmentPtr>& items) {
  if (!HasRows()) {
    // A debug line: not one for the player's terminal.
    BattleManagerLog::Log(BattleManagerLog::GameLogType::Debug, kMissingRowsLog);
    return;
  }
  maxSlot = GetMaxInventorySlot();
  finalSlot = std::clamp(finalInventorySlot, 0, maxSlot);
  const int32_t cells = GetShownCellCount(finalSlot, items.size());
  totalItemNumber = std::min(static_cast<int32_t>(std::min<size_t>(items.size(), INT32_MAX)), cells);
  activeRowCount = RefreshRows(cells);
  if (UIManager* m = ItemWidgetServices::Manager()) {
    // The first row is not an extra one: three shown rows are stored as two extra rows. Both
    // values are in place before the basement view reloads.
    m->isActiveSecondInventory = activeRowCount > 1;
    m->activeInventoryExtraRowCount = std::max(activeRowCount - 1, 0);
    m->ReloadBasementView();
  }
  LoadData(items, finalSlot);
}

void InventoryView::LoadData(const std::vector<EquipmentPtr>& items, int32_t finalInventorySlot) {
  if (!HasRows()) return;
  maxSlot = GetMaxInventorySlot();
  finalSlot = std::clamp(finalInventorySlot, 0, maxSlot);
  const int32_t cells = GetShownCellCount(finalSlot, items.size());
  totalItemNumber = std::min(static_cast<int32_t>(std::min<size_t>(items.size(), INT32_MAX)), cells);
  activeRowCount = RefreshRows(cells);
  // The change marks must be prepared before loading, since the sweep at the end uses them to tell
  // refilled cells from stale ones.
  for (auto& r : slots)
    if (InventorySlotUI* row = r.get()) row->SetAllItemUiIsChange();
  // Has to come after RefreshRows: the list holds cells of active rows only, and that call decides
  // which rows are active.
  const std::vector<ItemUI*>& visible = GetVisibleItemUI();
  // The smallest of four bounds, because the loop indexes both the visible cells and the items
  // with the same k.
  size_t n =
      std::min({static_cast<size_t>(cells), static_cast<size_t>(activeRowCount) * static_cast<size_t>(SlotPerRow()),
                visible.size(), items.size()});
  for (size_t k = 0; k < n; ++k) {
    // A null entry (or one without id) is refused by the cell and leaves it to the sweep.
    visible[k]->LoadData(items[k]);
    // Positions from finalSlot on are beyond what the character may use. With 10 usable slots and
    // 13 items, k = 10, 11 and 12 are marked; a cell that is empty after its load is not.
    if (k >= static_cast<size_t>(finalSlot) && !visible[k]->Empty()) visible[k]->SetOverCapacity(true);
  }
  for (auto& r : slots)
    if (InventorySlotUI* row = r.get()) row->ClearSlotNotChange(true);
}

void InventoryView::Reload() {
  for (auto& r : slots) {
    if (InventorySlotUI* row = r.get()) {
      row->Reload();
      row->CopyDataToView();
    }
  }
}

// Refreshes the first main-layer cell with the same id, in hidden rows too. An id that no cell
// holds changes nothing, so this cannot add an item.
void InventoryView::UpdateItem(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty()) {
    platform::Debug::Log(ItemUI::kLoadRefusedLog);
    return;
  }
  for (auto& r : slots) {
    InventorySlotUI* row = r.get();
    if (!row) continue;
    for (auto& cell : row->ItemUIs) {
      ItemUI* c = cell.get();
      if (c && !c->Empty() && c->Cache->id == equipment->id) {
        c->LoadData(equipment);
        return;
      }
    }
  }
}

void InventoryView::CopyDataToAnimatonLayer() {
  for (auto& r : slots)
    if (InventorySlotUI* row = r.get()) row->CopyDataToView();
}

// The item passed in is ignored: the rows merely run their layer copy, so the main cells must
// already be up to date when this is called.
void InventoryView::UITweenRemoveEquipment(const EquipmentPtr&) { CopyDataToAnimatonLayer(); }

// Both zones get the same value and keep their other axis: an offset of 44 gives 200, an offset of
// 0 or less gives 160.
void InventoryView::ChangePosAnchorRefUI(float offset) {
  float v = AnchorShiftValue(offset);
  if (platform::RectTransform* drop = dropzone.get()) {
    platform::Vector2 p = drop->anchoredPosition();
    drop->SetAnchoredPosition({p.x, v});
  }
  if (platform::RectTransform* drag = dragzone.get()) {
    platform::Vector2 s = drag->sizeDelta();
    drag->SetSizeDelta({s.x, v});
  }
}

float InventoryView::GetMaxSortingOrder() const {
  float best = 0;
  bool any = false;
  for (const auto& r : slots) {
    InventorySlotUI* row = r.get();
    if (!row) continue;
    for (const auto& cell : row->ItemUIs) {
      ItemUI* c = cell.get();
      if (!c || c->Empty()) continue;
      // The flag lets the first filled cell set the result even when its order is negative;
      // comparing with the initial 0 alone would lose it. A bag without items returns 0.
      if (!any || c->sortingOrder > best) best = c->sortingOrder;
      any = true;
    }
  }
  return best;
}

ItemUIDrop* InventoryView::SpawnFlyer() {
  platform::GameObject* tmpl = itemDropTemplate.get();
  if (!tmpl) return nullptr;
  auto& pools = platform::ObjectPools::Current();
  platform::Ref<platform::GameObject> tmplRef(tmpl);
  platform::Ref<platform::GameObject> parent(&gameObject());
  // The factory can be called after this function has returned, so it captures Refs and looks the
  // template up again, giving null once the template is gone.
  pools.CreatePool(ItemUIDrop::kItemPool, [tmplRef, parent]() -> platform::GameObject* {
    platform::GameObject* t = tmplRef.get();
    return t ? platform::Instantiate(t, parent.get()) : nullptr;
  });
  platform::GameObject* go = pools.Get(ItemUIDrop::kItemPool);
  ItemUIDrop* flyer = go ? go->GetComponent<ItemUIDrop>() : nullptr;
  if (!flyer) {
    // An object without the flyer component goes back to the pool, as no caller would ever get
    // hold of it.
    if (go) pools.Return(ItemUIDrop::kItemPool, go);
    return nullptr;
  }
  // A reused object may still stand where its last flight left it.
  go->transform().SetPosition({0, 0, 0});
  ItemWidgetServices::PlayUISound("GotItem");
  return flyer;
}

void InventoryView::RunAnimationLoot(const EquipmentPtr& equipment) {
  if (!equipment) return;
  // A flight heads for the first free cell, which suits only an item sorting at or after
  // everything held. With a highest order of 5, an item of order 4 belongs between existing ones,
  // so the rows are just copied.
  if (equipment->sortingOrder < GetMaxSortingOrder()) {
    CopyDataToAnimatonLayer();
    return;
  }
  TweenSlotTarget target = GetUITweenSlotFree();
  if (target.IsFullSlot() || target.inventoryIndex >= static_cast<int32_t>(slots.size())) return;
  InventorySlotUI* row = slots[static_cast<size_t>(target.inventoryIndex)].get();
  platform::GameObject* parent = row ? row->TweenParent.get() : nullptr;
  if (!parent) return;
  // The landing point is the child with the same index as the animation cell, so the children of
  // TweenParent must stay in the order of ItemUIsTween.
  const auto& children = parent->children();
  if (target.slotIndex >= static_cast<int32_t>(children.size())) return;
  platform::GameObject* point = children[static_cast<size_t>(target.slotIndex)].get();
  if (!point) return;
  if (ItemUI* cell = row->ItemUIsTween[static_cast<size_t>(target.slotIndex)].get()) cell->slotPending = true;
  ItemUIDrop* flyer = SpawnFlyer();
  if (!flyer) return;
  flyer->LoadUi(equipment);
  row->EnableTweenFadeGroup();
  flyer->RunAnimation(this, point->transform().position(), target);
  // Kept so that Reset can complete a flight still under way and RemoveFlyer can take it off the
  // list.
  itemUIDrops.emplace_back(flyer);
}

// Here slotTarget is the row and slotNumber the cell within it. Both are checked again because
// they were chosen when the flight began.
void InventoryView::OnCollectionEquipment(const EquipmentPtr& equipment, int32_t slotTarget, int32_t slotNumber) {
  if (slotTarget < 0 || slotTarget >= static_cast<int32_t>(slots.size())) return;
  InventorySlotUI* row = slots[static_cast<size_t>(slotTarget)].get();
  if (!row || slotNumber < 0 || slotNumber >= static_cast<int32_t>(row->ItemUIsTween.size())) return;
  ItemUI* cell = row->ItemUIsTween[static_cast<size_t>(slotNumber)].get();
  if (!cell) return;
  cell->LoadData(equipment);
  cell->slotPending = false;
  // The scale tween may finish after the row or the view is gone, so the callback holds Refs and
  // tests each one. It turns the row's fade group off before the layers are copied.
  platform::Ref<InventorySlotUI> rowRef(row);
  platform::Ref<InventoryView> self(this);
  cell->TweenScale([rowRef, self] {
    if (InventorySlotUI* r = rowRef.get()) r->DisableTweenFadeGroup();
    if (InventoryView* v = self.get()) v->CopyDataToAnimatonLayer();
  });
}

// The arrival without a flyer: the item is loaded straight into the first free animation cell, and
// the main cell that already holds the same id, if there is one, plays the scale tween.
void InventoryView::UITweenAddEquipment(const EquipmentPtr& equipment) {
  if (!equipment) return;
  TweenSlotTarget target = GetUITweenSlotFree();
  if (target.IsFullSlot()) return;
  if (target.inventoryIndex >= static_cast<int32_t>(slots.size())) {
    platform::Debug::Log("result.inventoryIndex " + std::to_string(target.inventoryIndex) + " - slots " +
                         std::to_string(slots.size()));
    return;
  }
  InventorySlotUI* row = slots[static_cast<size_t>(target.inventoryIndex)].get();
  if (!row || target.slotIndex >= static_cast<int32_t>(row->ItemUIsTween.size())) return;
  if (ItemUI* cell = row->ItemUIsTween[static_cast<size_t>(target.slotIndex)].get()) cell->LoadData(equipment);
  for (auto& cell : row->ItemUIs) {
    ItemUI* c = cell.get();
    if (c && !c->Empty() && c->Cache->id == equipment->id) {
      c->TweenScale(nullptr);
      break;
    }
  }
}

void InventoryView::SpawnIngredientUI(const EquipmentPtr& equipment) {
  if (!equipment) return;
  ItemUIDrop* flyer = SpawnFlyer();
  if (!flyer) return;
  // An ingredient takes no cell in this grid, so the flyer is given the view instead of a cell
  // target.
  flyer->SetUpIngredient(equipment, this);
  itemUIDrops.emplace_back(flyer);
}

platform::Vector3 InventoryView::IngredientButtonPosition(platform::Vector3 fallback) const {
  platform::GameObject* t = ingredientTarget.get();
  return t ? t->transform().position() : fallback;
}

void InventoryView::RemoveFlyer(ItemUIDrop* flyer) {
  // Entries whose flyer no longer exists are dropped in the same pass.
  std::erase_if(itemUIDrops, [flyer](const platform::Ref<ItemUIDrop>& d) { return !d.get() || d.get() == flyer; });
}

bool InventoryView::HaveSlotFree() { return GetSlotFree().first != -1; }

// The pair is cell first, row second, the reverse of the row-then-cell order in TweenSlotTarget.
// Hidden rows are passed over, and {-1, -1} means that no shown row has room.
std::pair<int32_t, int32_t> InventoryView::GetSlotFree() {
  for (size_t i = 0; i < slots.size(); ++i) {
    InventorySlotUI* row = slots[i].get();
    if (!row || !row->gameObject().activeSelf()) continue;
    int32_t free = row->GetSlotFree();
    if (free != -1) return {free, static_cast<int32_t>(i)};
  }
  return {-1, -1};
}

TweenSlotTarget InventoryView::GetUITweenSlotFree() {
  for (size_t i = 0; i < slots.size(); ++i) {
    InventorySlotUI* row = slots[i].get();
    if (!row || !row->gameObject().activeSelf()) continue;
    int32_t free = row->GetUITweenSlotFree();
    if (free != -1) return {static_cast<int32_t>(i), free};
  }
  return slotNull;
}

// Searches hidden rows as well and compares floats exactly, so pass a value taken from an item,
// not one that was recalculated.
TweenSlotTarget InventoryView::GetUITweenSlot(float sortingOrder) {
  for (size_t i = 0; i < slots.size(); ++i) {
    InventorySlotUI* row = slots[i].get();
    if (!row) continue;
    for (size_t k = 0; k < row->ItemUIsTween.size(); ++k) {
      ItemUI* c = row->ItemUIsTween[k].get();
      if (c && c->sortingOrder == sortingOrder) return {static_cast<int32_t>(i), static_cast<int32_t>(k)};
    }
  }
  return slotNull;
}

// Rebuilds and returns the shared totalItemUI buffer, which GetAllItemUI overwrites too. Finish
// with one result before calling either function again.
const std::vector<ItemUI*>& InventoryView::GetVisibleItemUI() {
  totalItemUI.clear();
  for (auto& r : slots) {
    InventorySlotUI* row = r.get();
    if (!row || !row->gameObject().activeSelf()) continue;
    for (auto& cell : row->ItemUIs)
      if (ItemUI* c = cell.get()) totalItemUI.push_back(c);
  }
  return totalItemUI;
}

// Unlike GetVisibleItemUI this includes hidden rows, so an index here can differ from an index
// there.
const std::vector<ItemUI*>& InventoryView::GetAllItemUI() {
  totalItemUI.clear();
  for (auto& r : slots) {
    InventorySlotUI* row = r.get();
    if (!row) continue;
    for (auto& cell : row->ItemUIs)
      if (ItemUI* c = cell.get()) totalItemUI.push_back(c);
  }
  return totalItemUI;
}

void InventoryView::LoadDataWithCondition(const std::vector<EquipmentPtr>& equipments) {
  for (auto& r : slots)
    if (InventorySlotUI* row = r.get()) row->SetAllItemUiIsChange();
  const std::vector<ItemUI*>& all = GetAllItemUI();
  // All or nothing: a list longer than the cells loads no item, and the sweep is not reached.
  if (equipments.size() > all.size()) {
    platform::Debug::Log("Index out of range");
    return;
  }
  for (size_t k = 0; k < equipments.size(); ++k) {
    all[k]->LoadDataWithCondition(equipments[k]);
    // Marked whatever the conditional load decided, so the sweep treats the cell as touched and
    // leaves it alone.
    all[k]->isChange = true;
  }
  for (auto& r : slots)
    if (InventorySlotUI* row = r.get()) row->ClearSlotNotChange(false);
}

void InventoryView::Reset() {
  for (auto& r : slots)
    if (InventorySlotUI* row = r.get()) row->Reset();
  // Iterates over a copy because completing a flyer may lead to RemoveFlyer, which erases from
  // itemUIDrops and would invalidate the loop.
  auto flyers = itemUIDrops;
  for (auto& f : flyers)
    if (ItemUIDrop* d = f.get()) d->ForceComplete();
  itemUIDrops.clear();
}

void InventoryView::OnManagerReload() { Reset(); }

void InventoryView::OnSetMyCharacter() {
  ReloadSlot();
  UIManager* m = ItemWidgetServices::Manager();
  const PlayerLocalSetting* setting = m ? m->playerSetting() : nullptr;
  // Without a manager or stored settings, dragging is off.
  SetIsEnableDragDrop(setting && setting->isEnableDragDrop);
}

void InventoryView::SetIsEnableDragDrop(bool on) {
  isEnableDragDrop = on;
  if (platform::RectTransform* zone = dragzone.get()) ItemUI::SetObject(&zone->gameObject(), on);
  ::DragDrop* handle = dragDrop.get();
  if (!handle) return;
  // The old listener goes before a new one is added; otherwise switching on twice would run
  // OnDragBegin twice for each drag.
  if (dragListener_) handle->OnGetTarget.RemoveListener(dragListener_);
  dragListener_ = {};
  // The lambda holds a bare this, so the listener must not outlive the view; OnDestroy removes it.
  if (on) dragListener_ = handle->OnGetTarget.AddListener([this](ItemUI* cell) { OnDragBegin(cell); });
}

void InventoryView::OnDragBegin(ItemUI* itemUI) {
  if (!isEnableDragDrop || !itemUI || itemUI->Empty()) return;
  ::DragDrop* handle = dragDrop.get();
  if (!handle) return;
  platform::Vector3 cellPos = itemUI->transform().position();
  handle->transform().SetPosition(cellPos);
  if (ItemUI* fake = fakeItemUI.get()) fake->transform().SetPosition(cellPos);
  if (platform::GameObject* highlight = itemSlotHighlight.get()) {
    highlight->transform().SetPosition(cellPos);
    ItemUI::SetObject(highlight, true);
  }
  if (DropUI* drop = dropUI.get()) drop->LoadData(itemUI);
  if (ItemUI* fake = fakeItemUI.get()) {
    fake->LoadData(itemUI->Cache);
    ItemUI::SetObject(&fake->gameObject(), true);
  }
}

// Whole rows only: 16 slots at 8 per row slide down by 2 * 160 + 50 = 370, while 12 slots count as
// one row and slide by 210.
float InventoryView::ClosedSlideY(float originalY, int32_t maxSlotValue, int32_t rawSlotPerRow) {
  // The raw row width may be 0 or negative in a broken layout: no slide of rows then.
  int32_t rows = rawSlotPerRow > 0 ? maxSlotValue / rawSlotPerRow : 0;
  return originalY - static_cast<float>(rows) * INVENTORY_ROW_HEIGHT - 50;
}

// Starting state before any item data: the first row shown and unlocked, the others hidden and
// fully locked. The sweep follows directly on the mark reset, with no load in between.
void InventoryView::InitializeRows() {
  int32_t per = SlotPerRow();
  for (size_t i = 0; i < slots.size(); ++i) {
    InventorySlotUI* row = slots[i].get();
    if (!row) continue;
    row->SetLock(i == 0 ? per : 0);
    row->SetAllItemUiIsChange();
    row->ClearSlotNotChange(false);
    ItemUI::SetObject(&row->gameObject(), i == 0);
  }
}

platform::Routine InventoryView::OnInitialize() {
  if (!viewRect.get()) viewRect = GetComponent<platform::RectTransform>();
  if (platform::RectTransform* r = viewRect.get()) {
    platform::Vector2 p = r->anchoredPosition();
    // The rest position is read once, before any slide has moved the view. Both slides are
    // computed from it, so interrupted ones cannot add up to a drift.
    original = {p.x, p.y, 0};
  }
  InitializeRows();
  if (DropUI* drop = dropUI.get()) ItemUI::SetObject(&drop->gameObject(), false);
  if (platform::RectTransform* zone = dragzone.get()) ItemUI::SetObject(&zone->gameObject(), false);
  if (ItemUI* fake = fakeItemUI.get()) ItemUI::SetObject(&fake->gameObject(), false);
  if (platform::GameObject* highlight = itemSlotHighlight.get()) ItemUI::SetObject(highlight, false);
  // Runs after InitializeRows so that the layer copy works on swept cells.
  CopyDataToAnimatonLayer();
  co_yield BaseView::OnInitialize();
}

void InventoryView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  // A closing slide may still be running; two tweens on the same rect would pull it in different
  // directions.
  if (tweener.IsActive()) tweener.Kill();
  if (platform::RectTransform* r = viewRect.get())
    tweener = platform::Tweens::AnchorPos(r, {original.x, original.y}, UIManager::TweenDuration).SetLink(this);
}

void InventoryView::OnClosed() {
  ItemWidgetServices::SetLastTimeClick();
  if (tweener.IsActive()) tweener.Kill();
  // Passes the raw row width, not SlotPerRow(), because ClosedSlideY handles 0 itself. Before the
  // first refresh maxSlot is 0, and the slide is then 50 only.
  if (platform::RectTransform* r = viewRect.get())
    tweener = platform::Tweens::AnchorPos(r, {original.x, ClosedSlideY(original.y, maxSlot, inventorySlotPerRow)},
                                          UIManager::TweenDuration)
                  .SetLink(this);
}

void InventoryView::OnDestroy() {
  // The drag handle may live longer than this view, and its listener would then call into a
  // destroyed object.
  if (::DragDrop* handle = dragDrop.get(); handle && dragListener_) handle->OnGetTarget.RemoveListener(dragListener_);
  dragListener_ = {};
  BaseView::OnDestroy();
}
