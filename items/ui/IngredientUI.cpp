/*
 * Fills a list of cells with items and passes the cells' events on. Init grows the cells,
 * subscribes to them, empties them and hands them the condition, so it comes before the first
 * load. The cells themselves are the store: counts, ids and lookups are worked out from them on
 * each call. slotNumber splits them by index into usable ones and ones beyond the limit, and the
 * loading methods differ in what they do with items that fall beyond it.
 */
#include "items/ui/IngredientUI.h"

#include <algorithm>
#include <cstdint>

#include "data/records/Equipment.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/ItemUIScroll.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "ui/BaseView.h"
#include "ui/UIExtension.h"
#include "ui/ports/IItemWindow.h"

namespace {

// A bag tab's predicate as a panel condition.
class IngredientUiFunctionCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  explicit IngredientUiFunctionCondition(ItemCondition fn) : fn_(std::move(fn)) {}
  // The wrapped predicate takes a reference, so a null item has to be refused before the call.
  bool IsValid(const Equipment* e) const override { return e && fn_(*e); }

 private:
  ItemCondition fn_;
};

}  // namespace

std::vector<ItemUI*> IngredientUI::ItemUIs() const {
  std::vector<ItemUI*> out;
  out.reserve(itemUIs.size());
  // A cell that is gone stays in the result as null, so the indices match those of itemUIs.
  for (const auto& c : itemUIs) out.push_back(c.get());
  return out;
}

// Leaves onClick as it is: a handler set earlier stays in force, and with none the clicks go to
// the item window.
void IngredientUI::OnInitialize(std::shared_ptr<IEquipmentCondition> cond,
                                std::function<void(const EquipmentPtr&, int32_t)> onDouble) {
  condition = std::move(cond);
  doubleClick = std::move(onDouble);
  Init();
}

void IngredientUI::OnInitialize(std::shared_ptr<IEquipmentCondition> cond,
                                std::function<void(const EquipmentPtr&, int32_t)> onDouble,
                                std::function<void(const EquipmentPtr&)> click) {
  onClick = std::move(click);
  OnInitialize(std::move(cond), std::move(onDouble));
}

// Growing comes first because the later steps reach only cells that already exist. Calling this
// again adds no second set of listeners, but it does empty the cells.
void IngredientUI::Init() {
  InitializeSlots();
  RegisterSlotEvents();
  ClearAndDeactiveInfo();
  SetCondition();
}

void IngredientUI::InitializeSlots() {
  GrowCells(numberSlotConfig);
  if (auto* scroll = GetComponent<ItemUIScroll>()) scroll->Init(&itemUIs);
}

// Only adds cells: with 5 present, a count of 8 clones three and a count of 3 changes nothing.
// Without a first cell there is nothing to clone and the panel stays empty.
void IngredientUI::GrowCells(int32_t count) {
  ItemUI* first = itemUIs.empty() ? nullptr : itemUIs.front().get();
  if (!first) return;
  platform::GameObject* parent = first->gameObject().parent();
  while (static_cast<int32_t>(itemUIs.size()) < count) {
    ItemUI* copy = platform::Instantiate(first, parent);
    // A failed clone leaves the size unchanged, so without this exit the loop would not end.
    if (!copy) break;
    itemUIs.emplace_back(copy);
  }
}

void IngredientUI::RegisterSlotEvents() {
  for (auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (!c) continue;
    bool known = false;
    // A cell that is already subscribed is passed over; a second set of listeners would report
    // each of its clicks twice.
    for (auto& r : registered_) known = known || r.get() == c;
    if (known) continue;
    registered_.push_back(cell);
    // The listeners hold a plain pointer to this panel, so the panel has to outlive the cells'
    // events.
    c->OnClick.AddListener([this](EquipmentPtr e) { OnClick(e); });
    c->OnDoubleClick.AddListener([this](EquipmentPtr e, int32_t i) { OnDoubleClick(e, i); });
    c->OnPopEquipment.AddListener([this](std::string id) { OnPopEquipment(id); });
  }
}

void IngredientUI::SetCondition() {
  for (auto& cell : itemUIs)
    if (ItemUI* c = cell.get()) c->Condition = condition;
}

// Null when itemView is unset or is no item window; the callers then leave the window step out.
IItemWindow* IngredientUI::Window() const { return dynamic_cast<IItemWindow*>(itemView.get()); }

void IngredientUI::SetShown(bool on) {
  if (platform::CanvasGroup* g = fadeGroup.get()) {
    if (on) {
      UIExtension::EnableCanvas(g);
    } else {
      UIExtension::DisableCanvas(g);
    }
  }
  // Recorded even without a fade group, so IsOpen follows the calls and not what is drawn.
  isOpen_ = on;
}

void IngredientUI::Open() {
  if (!isOpen_) SetShown(true);
}
// A list starts shown though not yet opened: closing it hides it whatever it was, so that a bag's
// other tab does not stay drawn over the one opened.
void IngredientUI::Close() { SetShown(false); }
void IngredientUI::ForceOpen() { SetShown(true); }
void IngredientUI::ForceClose() { SetShown(false); }

void IngredientUI::SetNumberSlot(int32_t n) {
  if (n == slotNumber) return;
  slotNumber = n;
  UpdateSlotLocks(false);
}

// Applies the locks even when the number is the same, which SetNumberSlot skips. That matters
// after LoadOutOfRange or LoadHeld, which can leave cells beyond the limit unlocked.
void IngredientUI::ForceSetNumberSlot(int32_t n) {
  slotNumber = n;
  UpdateSlotLocks(false);
}

void IngredientUI::SetNumberSlotEmpty(int32_t n, bool setEmpty) {
  slotNumber = n;
  UpdateSlotLocks(setEmpty);
}

void IngredientUI::UpdateSlotLocks(bool setEmpty) {
  for (size_t i = 0; i < itemUIs.size(); ++i) {
    ItemUI* c = itemUIs[i].get();
    if (!c) continue;
    // Indices start at zero: with slotNumber 3, cells 0 to 2 are unlocked and the rest locked. The
    // initial -1 locks every cell.
    c->SetLockSlot(static_cast<int64_t>(i) >= slotNumber);
    if (setEmpty && static_cast<int64_t>(i) < slotNumber) c->ClearAndDeActiveInfo();
  }
}

void IngredientUI::HidenSlot(bool isTradeable) {
  for (size_t i = 0; i < itemUIs.size(); ++i) {
    ItemUI* c = itemUIs[i].get();
    if (!c) continue;
    // The first eight cells are active for either value; the others depend on isTradeable.
    if (i < 8 || isTradeable) {
      c->Active();
    } else {
      c->DeActive();
    }
  }
}

// Each item goes through AddIngredient, so its checks, slot limit and toast apply item by item.
// LoadHeld is the one that keeps items beyond the limit.
void IngredientUI::Load(const std::vector<EquipmentPtr>& list, bool setOpen) {
  if (IItemWindow* w = Window()) w->Reload();
  Clear();
  for (const auto& e : list) AddIngredient(e);
  if (setOpen) Open();
}

void IngredientUI::Clear() {
  for (size_t i = 0; i < itemUIs.size(); ++i) {
    ItemUI* c = itemUIs[i].get();
    if (!c) continue;
    c->SetLockSlot(static_cast<int64_t>(i) >= slotNumber);
    if (static_cast<int64_t>(i) < slotNumber) c->ClearAndDeActiveInfo();
  }
}

bool IngredientUI::AddIngredient(const EquipmentPtr& e) {
  if (!e || e->id.empty()) {
    platform::Debug::Log(ItemUI::kLoadRefusedLog);
    return false;
  }
  // Only a positive slotNumber limits the count; at zero or -1 the number of empty cells is the
  // only bound. The count also rewrites listEquiped, and with it the list that GetEquipmentIds has
  // returned.
  if (slotNumber > 0 && GetEquipmentCount() >= slotNumber) {
    ItemWidgetServices::Toast(kFullToastDialog);
    return false;
  }
  // The first empty cell takes the item, so a gap left by a removed one is filled before later
  // cells.
  for (auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (!c || !c->Empty()) continue;
    if (condition) {
      c->LoadDataWithCondition(e);
    } else {
      c->LoadData(e);
    }
    return true;
  }
  return false;
}

// Swaps in the new record where a cell already holds that id. An item the panel does not hold is
// not added, though the item window is still told about it.
void IngredientUI::ReloadEquipment(const EquipmentPtr& e) {
  if (!e) return;
  if (IItemWindow* w = Window()) w->ReloadIfViewing(e);
  for (auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (!c || c->Empty() || c->Cache->id != e->id) continue;
    if (condition) {
      c->LoadDataWithCondition(e);
    } else {
      c->LoadData(e);
    }
    return;
  }
}

void IngredientUI::LoadOutOfRange(const std::vector<EquipmentPtr>& list) {
  if (IItemWindow* w = Window()) w->Reload();
  const int64_t count = static_cast<int64_t>(list.size());
  for (size_t i = 0; i < itemUIs.size(); ++i) {
    ItemUI* c = itemUIs[i].get();
    if (!c) continue;
    // A cell locks only when it lies beyond both the list and the slots. With 5 items and
    // slotNumber 3, locking starts at cell 5; with 2 items it starts at cell 3.
    bool locked = static_cast<int64_t>(i) >= count && static_cast<int64_t>(i) >= slotNumber;
    c->SetLockSlot(locked);
    if (!locked) c->ClearAndDeActiveInfo();
  }
  for (const auto& e : list) {
    if (!e || e->id.empty()) continue;
    // The search restarts at the first cell for each item, so a skipped null entry leaves no gap.
    // No cells are added here, so items that find no free cell are left out.
    for (size_t i = 0; i < itemUIs.size(); ++i) {
      ItemUI* c = itemUIs[i].get();
      if (!c || !c->Empty() || c->IsLockSlot()) continue;
      c->LoadData(e);
      // With slotNumber 3 and five items, cells 0 to 2 are enabled and cells 3 and 4 disabled.
      if (static_cast<int64_t>(i) < slotNumber) {
        c->Enable();
      } else {
        c->Disable();
      }
      break;
    }
  }
  Open();
}

void IngredientUI::LoadHeld(const std::vector<EquipmentPtr>& list, bool setOpen) {
  if (IItemWindow* w = Window()) w->Reload();
  // Refused entries are dropped before counting, so they neither grow the panel nor push a real
  // item past the limit.
  std::vector<EquipmentPtr> held;
  held.reserve(list.size());
  for (const auto& e : list) {
    if (e && !e->id.empty()) {
      held.push_back(e);
    } else {
      platform::Debug::Log(ItemUI::kLoadRefusedLog);
    }
  }
  const int64_t count = static_cast<int64_t>(held.size());
  if (count > static_cast<int64_t>(itemUIs.size())) {
    const size_t before = itemUIs.size();
    // The cap keeps the narrowing cast within range.
    GrowCells(static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
    // Each added cell still needs its listeners and the condition, and the scroll is set up again
    // on the longer list.
    if (itemUIs.size() != before) {
      RegisterSlotEvents();
      SetCondition();
      if (auto* scroll = GetComponent<ItemUIScroll>()) scroll->Init(&itemUIs);
    }
  }
  // Emptied before the locks change, so no stale item raises a take-back request.
  for (size_t i = 0; i < itemUIs.size(); ++i) {
    ItemUI* c = itemUIs[i].get();
    if (!c) continue;
    c->ClearAndDeActiveInfo();
    const auto index = static_cast<int64_t>(i);
    c->SetLockSlot(index >= count && index >= slotNumber);
  }
  size_t next = 0;
  for (const auto& e : held) {
    while (next < itemUIs.size() && !itemUIs[next].get()) ++next;
    // Growth can stop early, so there may be fewer cells than items; the remaining items are then
    // not shown.
    if (next >= itemUIs.size()) break;
    ItemUI* c = itemUIs[next].get();
    if (condition) {
      c->LoadDataWithCondition(e);
    } else {
      c->LoadData(e);
    }
    // With slotNumber 3 and five items, cells 3 and 4 are marked. A slotNumber of zero or less
    // marks none.
    c->SetOverCapacity(slotNumber > 0 && static_cast<int64_t>(next) >= slotNumber);
    ++next;
  }
  if (setOpen) Open();
}

void IngredientUI::Reload() {
  for (auto& cell : itemUIs)
    if (ItemUI* c = cell.get()) c->Reload();
}

// Counts by rebuilding listEquiped, so a reference obtained from GetEquipmentIds changes with
// every count, including the one made by AddIngredient.
int32_t IngredientUI::GetEquipmentCount() {
  listEquiped.clear();
  for (auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (c && c->IsEquiped()) listEquiped.push_back(c->Cache->id.str());
  }
  return static_cast<int32_t>(listEquiped.size());
}

const std::vector<std::string>& IngredientUI::GetEquipmentIds() {
  GetEquipmentCount();
  return listEquiped;
}

const std::vector<IngredientUI::EquipmentPtr>& IngredientUI::GetEquipments() {
  listEquipments.clear();
  for (auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (c && c->IsEquiped()) listEquipments.push_back(c->Cache);
  }
  return listEquipments;
}

bool IngredientUI::HaveEquipment(const std::string& id) const { return GetItemUI(id) != nullptr; }

ItemUI* IngredientUI::GetItemUI(const std::string& id) const {
  for (const auto& cell : itemUIs) {
    ItemUI* c = cell.get();
    if (c && !c->Empty() && c->Cache->id.str() == id) return c;
  }
  return nullptr;
}

void IngredientUI::RemoveIngredient(const std::string& id) {
  if (ItemUI* c = GetItemUI(id)) c->ClearAndDeActiveInfo();
}

// Ends in the same path as a tap, so a set click handler receives the item instead of the window.
// An id the panel does not hold leaves the focus as it was.
void IngredientUI::FocusToEquipment(const std::string& id) {
  ItemUI* c = GetItemUI(id);
  if (!c) return;
  ItemWidgetServices::SetIconFocus(c);
  OnClick(c->Cache);
}

void IngredientUI::OnScrollChangeValue(platform::Vector2) { ItemWidgetServices::SetIconFocus(nullptr); }
void IngredientUI::OnScrollBeginDrag() { ItemWidgetServices::SetIconFocus(nullptr); }

void IngredientUI::ClearAndDeactiveInfo() {
  for (auto& cell : itemUIs)
    if (ItemUI* c = cell.get()) c->ClearAndDeActiveInfo();
}

// A set handler takes the click over completely: neither the click time nor the item window is
// touched. Otherwise a window that is a closed view is loaded before it is given the item.
void IngredientUI::OnClick(const EquipmentPtr& e) {
  if (onClick) {
    onClick(e);
    return;
  }
  ItemWidgetServices::SetLastTimeClick();
  IItemWindow* w = Window();
  if (!e || !w) return;
  if (auto* view = dynamic_cast<BaseView*>(w); view && !view->IsOpen()) view->Load();
  w->LoadData(e);
}

void IngredientUI::OnDoubleClick(const EquipmentPtr& e, int32_t index) {
  ItemWidgetServices::SetLastTimeClick();
  if (doubleClick) doubleClick(e, index);
}

void IngredientUI::OnPopEquipment(const std::string& id) {
  if (PopEquipment) PopEquipment(id);
}

void IngredientUI::Initialize(ItemCondition cond, std::function<void(BagEquipmentRef, int32_t)> onDouble,
                              std::function<void(BagEquipmentRef)> click) {
  // Each function is wrapped only when it is set. A lambda around an empty click would make
  // onClick look set, which would keep clicks from the item window and throw when called.
  std::shared_ptr<IEquipmentCondition> wrapped;
  if (cond) wrapped = std::make_shared<IngredientUiFunctionCondition>(std::move(cond));
  std::function<void(const EquipmentPtr&, int32_t)> d;
  if (onDouble) d = [fn = std::move(onDouble)](const EquipmentPtr& e, int32_t i) { fn(e, i); };
  std::function<void(const EquipmentPtr&)> c;
  if (click) c = [fn = std::move(click)](const EquipmentPtr& e) { fn(e); };
  OnInitialize(std::move(wrapped), std::move(d), std::move(c));
}

// Goes through LoadHeld and not Load, so items beyond the slot limit still get a cell.
void IngredientUI::LoadData(const BagEquipmentList& equipments) {
  std::vector<EquipmentPtr> list(equipments.begin(), equipments.end());
  LoadHeld(list, true);
}
