/*
 * Keeps a table of worn items and looks in step with the slot widgets that draw them. slots_ runs
 * parallel to itemUiTypes, so BindSlots has to run before any data is loaded; with no slots bound,
 * the loads do nothing. Loading a list updates the slots in place: what is no longer listed goes,
 * what is listed is redrawn or placed by equipment type, and slots left without content are
 * blanked. Opening and closing slide the side panels between their rest positions and an offset
 * outside them.
 */
#include "hud/windows/CharacterView.h"

#include <algorithm>

#include "platform/replication/SideGuards.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemUI.h"

namespace {

// Both ids must agree. A record that keeps its id but changes itemId counts as another item, so
// LoadData empties the slot and places it afresh.
bool SameItem(const CharacterView::EquipmentPtr& a, const CharacterView::Equipment& b) {
  return a && a->id.str() == b.id.str() && a->itemId == b.itemId;
}

}  // namespace

// Null for an index outside the table, an unset widget or one that is not an IItemUI, so callers
// check the result.
IItemUI* CharacterView::SlotWidget(std::size_t index) const {
  return index < itemUiTypes.size() ? dynamic_cast<IItemUI*>(itemUiTypes[index].ItemUI.get()) : nullptr;
}

// Forgets whatever the slots held. The panels must stand at their rest positions now, because both
// slides compute their targets from the positions saved here. Later loops index itemUiTypes by
// slot number, so the table must not shrink without a new call.
void CharacterView::BindSlots() {
  slots_.assign(itemUiTypes.size(), Slot{});
  if (platform::RectTransform* l = left.get(); l && right) {
    const platform::Vector2 lp = l->anchoredPosition(), rp = right->anchoredPosition();
    leftOriginal = {lp.x, lp.y, 0};
    rightOriginal = {rp.x, rp.y, 0};
  }
}

platform::Routine CharacterView::OnInitialize() {
  BindSlots();
  co_yield BaseView::OnInitialize();
}

void CharacterView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  LoadAnimation();
}

void CharacterView::OnClosed() {
  CloseAnimation();
  BaseView::OnClosed();
}

// Blanks the widgets only; the items and looks in slots_ stay.
void CharacterView::OnManagerReload() {
  for (std::size_t i = 0; i < itemUiTypes.size(); ++i)
    if (IItemUI* slot = SlotWidget(i)) slot->ClearAndDeActiveInfo();
}

void CharacterView::SetOnSlotClick(std::function<void(const EquipmentPtr&)> onClick) {
  for (std::size_t i = 0; i < itemUiTypes.size(); ++i)
    if (IItemUI* slot = SlotWidget(i)) slot->SetOnClick(onClick);
}

void CharacterView::ClearSlot(std::size_t index) {
  if (index >= slots_.size()) return;
  // The look is left alone; a caller that wants it gone resets it first.
  slots_[index].item = nullptr;
  if (IItemUI* slot = SlotWidget(index)) slot->ClearAndDeActiveInfo();
}

bool CharacterView::RedrawIfShown(const EquipmentPtr& equipment) {
  if (!equipment) return false;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // Matched by id alone, so a newer copy of the same item replaces the old one.
    if (slots_[i].Empty() || slots_[i].item->id.str() != equipment->id.str()) continue;
    slots_[i].item = equipment;
    if (IItemUI* slot = SlotWidget(i)) slot->LoadData(equipment);
    return true;
  }
  return false;
}

// With two slots of a type, the first two items fill them and a third is not shown.
void CharacterView::AddEquipment(const EquipmentPtr& equipment) {
  if (!equipment) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (itemUiTypes[i].equipmentType != equipment->equipmentType || !slots_[i].Empty()) continue;
    slots_[i].item = equipment;
    if (IItemUI* slot = SlotWidget(i)) slot->LoadData(equipment);
    return;
  }
}

void CharacterView::AddEquipmentVisual(const VisualPtr& look) {
  if (!look) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (itemUiTypes[i].equipmentType != look->equipmentType) continue;
    slots_[i].look = look;
    if (IItemUI* slot = SlotWidget(i)) slot->LoadVisual(look);
    return;
  }
}

// Unlisted items leave first, which frees their slots: if the only slot of a type holds item A and
// the list brings B, B would find no room without that pass. Trying a redraw before adding keeps
// an item listed twice from taking two slots. An item with an empty id still counts as an empty
// slot, so the last pass blanks it.
void CharacterView::LoadData(const std::vector<EquipmentPtr>& items) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].Empty()) continue;
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [&](const EquipmentPtr& e) { return e && SameItem(slots_[i].item, *e); });
    if (!listed) ClearSlot(i);
  }
  for (const EquipmentPtr& item : items) {
    if (!item || IsDefault(*item)) continue;
    if (!RedrawIfShown(item)) AddEquipment(item);
  }
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].Empty()) ClearSlot(i);
}

// New looks go in before old ones are swept out, which works because a look overwrites its slot:
// 15 replaces 12 in the first pass, and the sweep then finds 15 listed. If the list has two looks
// of one type, the later one wins. The final pass also drops items from slots that have no look.
void CharacterView::LoadData(const std::vector<VisualPtr>& looks) {
  for (const VisualPtr& look : looks)
    if (look && !IsDefault(*look)) AddEquipmentVisual(look);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const VisualPtr& shown = slots_[i].look;
    if (!shown) continue;
    const bool listed = std::any_of(looks.begin(), looks.end(), [&](const VisualPtr& l) {
      return l && !IsDefault(*l) && l->itemId == shown->itemId;
    });
    if (!listed) {
      slots_[i].look = nullptr;
      ClearSlot(i);
    }
  }
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].look) ClearSlot(i);
}

// Drops the items but keeps the recorded looks.
void CharacterView::Clear() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].item = nullptr;
    if (IItemUI* slot = SlotWidget(i)) slot->Clear();
  }
}

void CharacterView::LoadAnimation() {
  platform::RectTransform* l = left.get();
  platform::RectTransform* r = right.get();
  if (!l || !r || !slides) return;
  // Slides still running are stopped first, or opening during a close would leave two tweens
  // moving the same panel.
  for (platform::Tween& t : slides_) t.Kill();
  slides_ = {platform::Tweens::AnchorPos(l, {leftOriginal.x, leftOriginal.y}, UIManager::TweenDuration),
             platform::Tweens::AnchorPos(r, {rightOriginal.x, rightOriginal.y}, UIManager::TweenDuration)};
}

// Targets come from the saved rest positions, not the current ones, so repeated closing does not
// drift. With elementSize 145, a left panel resting at x = -100 goes to -245 and a right one at
// 100 goes to 245.
void CharacterView::CloseAnimation() {
  platform::RectTransform* l = left.get();
  platform::RectTransform* r = right.get();
  if (!l || !r || !slides) return;
  for (platform::Tween& t : slides_) t.Kill();
  slides_ = {
      platform::Tweens::AnchorPos(l, {leftOriginal.x - elementSize, leftOriginal.y}, UIManager::TweenDuration),
      platform::Tweens::AnchorPos(r, {rightOriginal.x + elementSize, rightOriginal.y}, UIManager::TweenDuration)};
}

void CharacterView::SetActiveItemUI(EquipmentType type, bool active) {
  for (std::size_t i = 0; i < itemUiTypes.size(); ++i)
    if (itemUiTypes[i].equipmentType == type)
      if (platform::Component* widget = itemUiTypes[i].ItemUI.get()) widget->gameObject().SetActive(active);
}

void CharacterView::SetActiveNotifyGO(EquipmentType type, bool active) {
  for (std::size_t i = 0; i < itemUiTypes.size(); ++i)
    if (itemUiTypes[i].equipmentType == type)
      if (IItemUI* slot = SlotWidget(i)) slot->SetActiveNotify(active);
}

void CharacterView::Tween(const EquipmentPtr& equipment) {
  if (!equipment) return;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].Empty() && slots_[i].item->id.str() == equipment->id.str()) {
      if (IItemUI* slot = SlotWidget(i)) slot->TweenScale();
      return;
    }
}

// Goes by table order and compares the type of the held item, not that of the row. Slots with only
// a look are passed over.
CharacterView::EquipmentPtr CharacterView::GetEquipmentSameType(EquipmentType type) const {
  for (const Slot& s : slots_)
    if (!s.Empty() && s.item->equipmentType == type) return s.item;
  return nullptr;
}

std::pair<float, CharacterView::EquipmentPtr> CharacterView::GetScoreEquipment(EquipmentType type) const {
  if (!platform::GuardClient(
          "System.ValueTuple`2<System.Single,Equipment> CharacterView::GetScoreEquipment(EquipmentType)"))
    return {0.0f, nullptr};
  EquipmentPtr item = GetEquipmentSameType(type);
  if (!item) return {0.0f, nullptr};
  return {ClientManager::CalcutaleEquipmentScore(*item), item};
}

// Items come in table order; the list is empty when none match.
std::vector<CharacterView::EquipmentPtr> CharacterView::GetEquipmentsSameType(EquipmentType type) const {
  std::vector<EquipmentPtr> out;
  for (const Slot& s : slots_)
    if (!s.Empty() && s.item->equipmentType == type) out.push_back(s.item);
  return out;
}
