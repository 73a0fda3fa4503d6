/*
 * Draws one item cell and turns input on it into events and window actions. LoadData and
 * LoadDataWithCondition store what they draw, in Cache for an item and VisualCache for a visual,
 * while LoadIcon draws without storing; Reload refreshes the level and marks of an item already
 * held. Visibility has two parts, the info canvas and the alpha of the fade group, and the loading
 * methods see to both. Most actions depend on Cache, so a cell that shows just a visual or an icon
 * can still count as empty.
 */
#include "items/ui/ItemUI.h"

#include "core/storage/PlayerLocalSetting.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "ui/BaseView.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IItemWindow.h"

using KDR::DataModels::BaseModels::EquipmentState;
using KDR::DataModels::BaseModels::RareType;

namespace {

// A refusal does nothing but log, so a null item or one with an empty id leaves the cell as it
// was.
bool ItemUiRefused(const ItemUI::EquipmentPtr& e) {
  if (e && !e->id.empty()) return false;
  platform::Debug::Log(ItemUI::kLoadRefusedLog);
  return true;
}

IItemWindow* ItemUiWindow() {
  UIManager* m = ItemWidgetServices::Manager();
  return m ? m->FindViewWith<IItemWindow>() : nullptr;
}

}  // namespace

bool ItemUI::Empty() const { return !Cache || Cache->id.empty(); }

int32_t ItemUI::GetIndex() const { return transform().GetSiblingIndex(); }

// SetActive is called just on a real change, and a null object is ignored, so optional parts need
// no check by the caller.
void ItemUI::SetObject(platform::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void ItemUI::SetLevelText(const Equipment& e) {
  if (platform::Text* l = level.get()) l->SetText(std::to_string(static_cast<int64_t>(e.level) + 1));
}

void ItemUI::LoadData(const EquipmentPtr& e) {
  if (ItemUiRefused(e)) return;
  Cache = e;
  slotPending = false;
  isChange = true;
  sortingOrder = e->sortingOrder;
  UIExtension::DisplayEquipmentUI(*e, icon.get(), bg.get());
  SetLevelText(*e);
  SetObject(isLockSceneObject.get(), e->isLock);
  SetObject(iconLockSlot.get(), false);
  SetObject(completeSceneObject.get(), false);
  SetObject(notifySceneObject.get(), false);
  UIExtension::EnableCanvas(canvasItemInfo.get());
  // Enable also takes off the grey material and restores the input flags that Disable may have
  // changed on this cell.
  Enable();
}

void ItemUI::LoadDataWithCondition(const EquipmentPtr& e) {
  if (ItemUiRefused(e)) return;
  Cache = e;
  UIExtension::DisplayEquipmentUI(*e, icon.get(), bg.get());
  SetLevelText(*e);
  // No condition means valid. A rejected item is still drawn, but grey and on the Common
  // background colour.
  bool valid = !Condition || Condition->IsValid(e.get());
  UIManager* m = ItemWidgetServices::Manager();
  if (valid) {
    if (m) m->SetMaterialDefault(images);
  } else {
    if (platform::Image* b = bg.get()) b->SetColor(UIRes::GetColor(RareType::Common));
    if (m) m->SetMaterialGrey(images);
  }
  SetObject(isLockSceneObject.get(), e->isLock);
  SetObject(completeSceneObject.get(), false);
  SetObject(notifySceneObject.get(), false);
  UIExtension::EnableCanvas(canvasItemInfo.get());
  Active();
  // Only the craft screens keep rejected items from being picked; elsewhere they stay clickable.
  if (dynamic_cast<const CraftCondition*>(Condition.get()) && e->GetCard()) {
    if (platform::CanvasGroup* g = fadeGroup.get()) {
      // Both flags are written for valid items too, so a cell blocked by a rejected item is freed
      // when a valid one takes its place.
      g->SetInteractable(valid);
      g->SetBlocksRaycasts(valid);
    }
  }
}

void ItemUI::LoadData(const VisualPtr& v) {
  if (!v) {
    platform::Debug::Log(kLoadRefusedLog);
    return;
  }
  VisualCache = v;
  slotPending = false;
  isChange = true;
  UIExtension::DisplayEquipmentUI(*v, icon.get(), bg.get());
  // Empty looks at Cache, not at the visual: a cell that still holds an item keeps its level text,
  // otherwise it reads "?".
  if (Empty())
    if (platform::Text* l = level.get()) l->SetText("?");
  SetObject(isLockSceneObject.get(), false);
  SetObject(completeSceneObject.get(), false);
  SetObject(notifySceneObject.get(), false);
  UIExtension::EnableCanvas(canvasItemInfo.get());
  Active();
}

void ItemUI::LoadIcon(const std::string& spriteName, RareType rare) {
  sortingOrder = 0;
  isChange = true;
  slotPending = false;
  UIExtension::DisplayByName(spriteName, icon.get(), bg.get(), rare);
  SetObject(iconLockSlot.get(), false);
  UIExtension::EnableCanvas(canvasItemInfo.get());
  Active();
}

void ItemUI::LoadIcon(const EquipmentPtr& e, platform::Color color) {
  if (ItemUiRefused(e)) return;
  sortingOrder = 0;
  isChange = true;
  slotPending = false;
  // No background is passed, because bg gets the caller's colour instead of one chosen from the
  // item.
  UIExtension::DisplayEquipmentUI(*e, icon.get(), nullptr);
  if (platform::Image* b = bg.get()) b->SetColor(color);
  SetObject(iconLockSlot.get(), false);
  UIExtension::EnableCanvas(canvasItemInfo.get());
  Active();
}

void ItemUI::Reload() {
  if (Empty()) {
    DeActiveInfo();
    return;
  }
  // The record is looked up again by id, since the one in Cache may be out of date. If none is
  // found, the cell forgets the item.
  EquipmentPtr live = ItemWidgetServices::LiveEquipment(Cache->id);
  if (!live) {
    Cache = nullptr;
    DeActiveInfo();
    return;
  }
  Cache = live;
  SetLevelText(*live);
  SetObject(isLockSceneObject.get(), live->isLock);
  SetObject(completeSceneObject.get(), false);
  SetObject(notifySceneObject.get(), false);
}

void ItemUI::Reload(const EquipmentPtr& e) {
  // An empty cell is not filled here; a first item has to come in through LoadData. A null item
  // hides the info but leaves Cache as it is.
  if (Empty() || !e) {
    DeActiveInfo();
    return;
  }
  Cache = e;
  SetLevelText(*e);
  SetObject(isLockSceneObject.get(), e->isLock);
  SetObject(completeSceneObject.get(), false);
  SetObject(notifySceneObject.get(), false);
}

void ItemUI::ReloadVisual() {
  if (!VisualCache) DeActiveInfo();
}

void ItemUI::Active() {
  platform::CanvasGroup* g = fadeGroup.get();
  // Acts just at an alpha of exactly 0, as DeActive does at exactly 1, so both leave a group at
  // 0.5 alone.
  if (!g || g->alpha() != 0.0f) return;
  g->SetInteractable(true);
  g->SetAlpha(1);
}

void ItemUI::DeActive() {
  platform::CanvasGroup* g = fadeGroup.get();
  if (!g || g->alpha() != 1.0f) return;
  g->SetInteractable(false);
  g->SetAlpha(0);
}

void ItemUI::SetMaterials(bool grey) {
  UIManager* m = ItemWidgetServices::Manager();
  for (platform::Graphic* graphic :
       {static_cast<platform::Graphic*>(icon.get()), static_cast<platform::Graphic*>(bg.get())}) {
    if (!graphic) continue;
    // Grey needs the manager; without one the graphic gets the null material, the same as when not
    // grey.
    if (grey && m) {
      m->SetMaterialGrey(graphic);
    } else {
      graphic->SetMaterial(nullptr);
    }
  }
}

void ItemUI::Enable() {
  SetMaterials(false);
  Active();
  // Active returns early unless alpha was 0, and it does not touch raycasts, so both flags are set
  // here.
  if (platform::CanvasGroup* g = fadeGroup.get()) {
    g->SetInteractable(true);
    g->SetBlocksRaycasts(true);
  }
}

void ItemUI::Disable() {
  SetMaterials(true);
  // Active comes first because it can turn interactable on; the flags below must have the last
  // word.
  Active();
  if (platform::CanvasGroup* g = fadeGroup.get()) {
    g->SetInteractable(false);
    g->SetBlocksRaycasts(false);
  }
}

void ItemUI::DeActiveInfo() { UIExtension::DisableCanvas(canvasItemInfo.get()); }

void ItemUI::ClearAndDeActiveInfo() {
  Cache = nullptr;
  DeActiveInfo();
}

void ItemUI::ClearAndDeActive() {
  Cache = nullptr;
  DeActive();
}

void ItemUI::SetLockSlot(bool v) {
  isLockSlot = v;
  SetObject(iconLockSlot.get(), v);
  // Locking announces the held item's id through OnPopEquipment; Cache itself is not cleared here.
  if (v) PopEquiment();
}

void ItemUI::PopEquiment() {
  if (!Empty()) OnPopEquipment.Invoke(Cache->id);
}

void ItemUI::SetFocus(platform::Image* frame) {
  if (!frame) return;
  if (auto* rect = frame->GetComponent<platform::RectTransform>()) rect->SetSizeDelta(focusSize);
}

void ItemUI::SetGlobalItemUI() { ItemWidgetServices::SetIconFocus(this); }

void ItemUI::TweenScale(std::function<void()> onDone) {
  platform::Transform* t = &transform();
  // Ends a tween still running for this cell, so quick taps do not stack. The new sequence shrinks
  // to 0.9, waits and grows back in 0.1 + 0.1 + 0.1 = 0.3, then calls onDone if there is one.
  platform::Tweens::Kill(this);
  auto seq = platform::Tweens::NewSequence();
  seq.Append(platform::Tweens::Scale(t, 0.9f, 0.1f));
  seq.AppendInterval(0.1f);
  seq.Append(platform::Tweens::Scale(t, 1.0f, 0.1f));
  if (onDone) seq.AppendCallback(std::move(onDone));
  seq.SetLink(this);
}

void ItemUI::SetOnClick(std::function<void(const EquipmentPtr&)> onClick) {
  // Replaces just the listener set through this method; others added to OnClick directly stay. A
  // null function removes the old one and adds none.
  if (onClickSet_) OnClick.RemoveListener(onClickSet_);
  onClickSet_ = {};
  if (onClick) onClickSet_ = OnClick.AddListener([fn = std::move(onClick)](EquipmentPtr e) { fn(e); });
}

void ItemUI::SetOnDoubleClick(std::function<void(const EquipmentPtr&, int)> onDoubleClick) {
  if (onDoubleClickSet_) OnDoubleClick.RemoveListener(onDoubleClickSet_);
  onDoubleClickSet_ = {};
  if (onDoubleClick)
    onDoubleClickSet_ =
        OnDoubleClick.AddListener([fn = std::move(onDoubleClick)](EquipmentPtr e, int32_t i) { fn(e, i); });
}

void ItemUI::OnClickEvent() {
  // In this case the tap gives a notice and nothing else: no focus, no click time, no events.
  if (ItemWidgetServices::IsInShipLand()) {
    ItemWidgetServices::Notice(1053);
    return;
  }
  ItemWidgetServices::SetLastTimeClick();
  SetGlobalItemUI();
  // Cache goes out as it is, so listeners must accept null from an empty cell.
  OnClick.Invoke(Cache);
  OnClickIndex.Invoke(GetIndex());
}

void ItemUI::OnDoubleClickEvent() {
  ItemWidgetServices::SetLastTimeClick();
  // Drops the focus that OnClickEvent sets on a single click.
  ItemWidgetServices::SetIconFocus(nullptr);
  OnDoubleClick.Invoke(Cache, GetIndex());
}

void ItemUI::OnUse() {
  if (Empty()) return;
  EquipmentPtr live = ItemWidgetServices::LiveEquipment(Cache->id);
  if (!live) return;
  UIManager* m = ItemWidgetServices::Manager();
  const PlayerLocalSetting* setting = m ? m->playerSetting() : nullptr;
  // With the setting on, New and Inventory items stop here, while an item in another state, such
  // as Character, still goes on to the window.
  if (setting && setting->isBlockClickItem &&
      (live->state == EquipmentState::New || live->state == EquipmentState::Inventory))
    return;
  ItemWidgetServices::SetLastTimeClick();
  if (IItemWindow* window = ItemUiWindow()) window->LoadData(live);
  SetGlobalItemUI();
  TweenScale(nullptr);
}

void ItemUI::DoubleClick() {
  if (Empty()) return;
  ItemWidgetServices::PlayUISound("Click");
  if (IItemWindow* window = ItemUiWindow()) {
    // The id has to be set first, as UseItem takes no argument and could not tell which item is
    // meant.
    window->SetEquipmentId(Cache->id);
    window->UseItem();
    if (auto* view = dynamic_cast<BaseView*>(window); view && view->IsOpen()) view->Close();
  }
  ItemWidgetServices::SetIconFocus(nullptr);
  ItemWidgetServices::SetLastTimeClick();
}

namespace {

// A cell copied with its object (the panels grow their cell lists by copying the first cell): the
// copy points at its own parts and holds no item.
platform::Component* CopyItemUI(const platform::Component& original, platform::GameObject& target,
                                platform::CloneMap& map) {
  const auto& from = static_cast<const ItemUI&>(original);
  auto* to = target.AddComponent<ItemUI>();
  if (!to) return nullptr;
  // Cache, VisualCache and the listeners are left out, so the copy is empty until something is
  // loaded and its owner must set its own callbacks.
  to->focusSize = from.focusSize;
  to->focusPixel = from.focusPixel;
  to->Condition = from.Condition;
  to->fadeGroup = from.fadeGroup;
  to->canvasItemInfo = from.canvasItemInfo;
  to->bg = from.bg;
  to->icon = from.icon;
  to->level = from.level;
  to->isLockSceneObject = from.isLockSceneObject;
  to->iconLockSlot = from.iconLockSlot;
  to->completeSceneObject = from.completeSceneObject;
  to->notifySceneObject = from.notifySceneObject;
  to->images = from.images;
  // Up to here the references still point at the original's parts. They are mapped after the
  // copying, because a part copied later than this component is not in the map yet. The Ref covers
  // a copy that is gone by then.
  map.AfterCopy([copy = platform::Ref<ItemUI>(to)](const platform::CloneMap& copies) {
    ItemUI* c = copy.get();
    if (!c) return;
    c->fadeGroup = copies.CopyOrSelf(c->fadeGroup.get());
    c->canvasItemInfo = copies.CopyOrSelf(c->canvasItemInfo.get());
    c->bg = copies.CopyOrSelf(c->bg.get());
    c->icon = copies.CopyOrSelf(c->icon.get());
    c->level = copies.CopyOrSelf(c->level.get());
    c->isLockSceneObject = copies.CopyOrSelf(c->isLockSceneObject.get());
    c->iconLockSlot = copies.CopyOrSelf(c->iconLockSlot.get());
    c->completeSceneObject = copies.CopyOrSelf(c->completeSceneObject.get());
    c->notifySceneObject = copies.CopyOrSelf(c->notifySceneObject.get());
    for (auto& g : c->images) g = copies.CopyOrSelf(g.get());
  });
  return to;
}

[[maybe_unused]] const bool kItemUiCopies = platform::ComponentCopies::Register(typeid(ItemUI), &CopyItemUI);

}  // namespace
