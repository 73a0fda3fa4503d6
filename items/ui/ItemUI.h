/*
 * Declares a grid cell that keeps an item in Cache and a look in VisualCache, two separate
 * pointers that are filled through different loading calls. Input leaves the cell through its
 * UIEvent fields, so an owner subscribes to those instead of the cell knowing which window it sits
 * in. SetOnClick and SetOnDoubleClick serve callers that hold only the IItemUI port, while panels
 * that know the class can use the events directly. The cache setters here change the stored item
 * without drawing anything, so drawing is left to the load and reload calls.
 */
#pragma once
// One item cell: an item record, a look record or a bare icon with its rarity background, level,
// lock and slot-lock markers. It greys itself when its condition rejects its item and reports
// clicks, double clicks and requests to take its item back to its owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIEvent.h"
#include "ui/ports/IItemUI.h"

namespace KDR::DataModels::BaseModels {
// A forward declaration is enough because this header only holds a shared_ptr to the look; code
// that reads its fields needs the full definition.
struct EquipmentVisual;
}
class IEquipmentCondition;

class ItemUI : public platform::Component, public IItemUI {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using VisualPtr = std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>;
  using RareType = KDR::DataModels::BaseModels::RareType;

  // ItemView::LoadData logs this same text when it refuses an item, so changing it changes both
  // messages.
  static constexpr const char* kLoadRefusedLog = "Load Faild : equipment is null";

  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::CanvasGroup> canvasItemInfo;
  platform::Ref<platform::Image> bg;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> level;
  platform::Ref<platform::GameObject> isLockSceneObject;
  platform::Ref<platform::GameObject> iconLockSlot;
  platform::Ref<platform::GameObject> completeSceneObject;
  platform::Ref<platform::GameObject> notifySceneObject;
  platform::Vector2 focusSize{0, 0};
  float focusPixel = 1;
  // Shared ownership: the record stays alive for as long as this cell points at it.
  EquipmentPtr Cache;
  VisualPtr VisualCache;
  float sortingOrder = 0;
  bool isChange = false;
  bool slotPending = false;
  bool isLockSlot = false;
  platform::UIEvent<EquipmentPtr> OnClick;
  platform::UIEvent<EquipmentPtr, int32_t> OnDoubleClick;
  std::shared_ptr<IEquipmentCondition> Condition;
  // ItemUIScroll listens here and uses the number as an index into its own cell list, so it has to
  // match the cell's position in that list.
  platform::UIEvent<int32_t> OnClickIndex;
  platform::UIEvent<std::string> OnPopEquipment;
  std::vector<platform::Ref<platform::Graphic>> images;

  platform::GameObject* LockSceneObject() const { return isLockSceneObject.get(); }
  platform::GameObject* CompleteSceneObject() const { return completeSceneObject.get(); }
  platform::GameObject* NotifySceneObject() const { return notifySceneObject.get(); }
  platform::Text* Level() const { return level.get(); }
  platform::Image* BG() const { return bg.get(); }
  platform::Image* Icon() const { return icon.get(); }
  bool IsChange() const { return isChange; }
  void SetIsChange(bool v) { isChange = v; }
  bool SlotPending() const { return slotPending; }
  void SetSlotPending(bool v) { slotPending = v; }
  bool IsLockSlot() const { return isLockSlot; }
  bool Empty() const;
  // Needs both an item and an open slot; a slot-locked cell gives false even while it holds an
  // item.
  bool IsEquiped() const { return !Empty() && !isLockSlot; }
  bool VisualEmpty() const { return VisualCache == nullptr; }
  int32_t GetIndex() const;

  // ---- loading; a null item (or one without id) is refused with kLoadRefusedLog
  void LoadData(const EquipmentPtr& e) override;
  void LoadDataWithCondition(const EquipmentPtr& e);
  // A bare nullptr argument is ambiguous between this overload and the item one, so callers need a
  // typed pointer.
  void LoadData(const VisualPtr& v);
  void LoadVisual(const VisualPtr& look) override { LoadData(look); }
  void LoadIcon(const std::string& spriteName, RareType rare);
  void LoadIcon(const EquipmentPtr& e, platform::Color color);
  void SetEquipmentCache(const EquipmentPtr& e) { Cache = e; }
  void Reload();
  void Reload(const EquipmentPtr& e);
  void ReloadVisual();

  // ---- state
  void Active();
  void DeActive();
  void Enable();
  void Disable();
  void DeActiveInfo();
  // Drops the item pointer only; VisualCache, the slot lock and whatever is drawn stay as they
  // are.
  void Clear() { Cache = nullptr; }
  void ClearAndDeActiveInfo() override;
  void ClearAndDeActive() override;
  void SetLockSlot(bool v);
  // A held item past the character's usable slots is drawn greyed; it keeps the tap its load gave.
  void SetOverCapacity(bool over) { SetMaterials(over); }
  void PopEquiment();
  void SetNotifyOn() { SetObject(notifySceneObject.get(), true); }
  void SetNotifyOff() { SetObject(notifySceneObject.get(), false); }
  void SetActiveNotify(bool active) override { active ? SetNotifyOn() : SetNotifyOff(); }
  void SetFocus(platform::Image* frame) override;
  void SetGlobalItemUI();
  void TweenScale(std::function<void()> onDone);
  // The nullptr becomes an empty std::function, which selects the callback overload, so this
  // doesn't call itself.
  void TweenScale() override { TweenScale(nullptr); }
  // Removes every listener on the event, including those that others added directly, and leaves
  // onClickSet_ unchanged.
  void ClearOnClick() { OnClick.RemoveAllListeners(); }
  void ClearOnDoubleClick() { OnDoubleClick.RemoveAllListeners(); }
  void SetOnClick(std::function<void(const EquipmentPtr&)> onClick) override;
  void SetOnDoubleClick(std::function<void(const EquipmentPtr&, int)> onDoubleClick) override;

  // ---- input
  void OnClickEvent();
  void OnDoubleClickEvent();
  // Opens the item's detail window.
  void OnUse();
  // Uses the item at once.
  void DoubleClick();

  // Static so that code without a cell can use it, as ItemView and ItemUIDrop do.
  static void SetObject(platform::GameObject* go, bool on);

 private:
  void SetLevelText(const Equipment& e);
  void SetMaterials(bool grey);
  platform::UIListenerId onClickSet_{}, onDoubleClickSet_{};
};
