#pragma once
// The bag grid at the bottom of the game screen: the local player's inventory items in rows of
// cells, the positions the character cannot use yet locked (unless the bag holds an item for them,
// drawn greyed), arrivals flown into their cells, new ingredients flown to the ingredient-bag
// button, and drag-to-sell through a drop zone. It shows what the replicated containers tell it and
// never reads the server.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "items/ui/DragDrop.h"
#include "items/ui/DropUI.h"
#include "items/ui/InventorySlotUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemUIDrop.h"
#include "items/ui/TweenSlotTarget.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "ui/BaseView.h"
#include "ui/ports/IInventoryWindow.h"

class InventoryView : public BaseView, public IInventoryWindow, public IInventoryRemoval, public IAnchorShiftWindow {
 public:
  using EquipmentPtr = IInventoryWindow::EquipmentPtr;
  static constexpr int32_t FULL_SLOT = TweenSlotTarget::FULL_SLOT;
  static constexpr int32_t INVENTORY_ROW_HEIGHT = 160;
  static constexpr int32_t kInventoryGroupElement = 41;
  static constexpr const char* kMissingRowsLog = "WARING - MISSING INVENTORY SLOT ROW";

  std::vector<platform::Ref<InventorySlotUI>> slots;
  int32_t inventorySlotPerRow = 8;
  platform::Ref<platform::GameObject> itemDropTemplate;
  std::vector<platform::Ref<ItemUIDrop>> itemUIDrops;
  platform::Vector3 original;
  platform::Ref<platform::RectTransform> viewRect;
  platform::Tween tweener;
  std::vector<ItemUI*> totalItemUI;
  platform::Ref<DropUI> dropUI;
  platform::Ref<ItemUI> fakeItemUI;
  platform::Ref<::DragDrop> dragDrop;
  // The ItemSlot highlight that marks the dragged cell.
  platform::Ref<platform::GameObject> itemSlotHighlight;
  // The ingredient-bag button the ingredient flyers land on.
  platform::Ref<platform::GameObject> ingredientTarget;
  TweenSlotTarget slotNull;
  platform::Ref<platform::RectTransform> dropzone;
  platform::Ref<platform::RectTransform> dragzone;
  int32_t finalSlot = 0;
  int32_t totalItemNumber = 0;
  int32_t maxSlot = 0;
  int32_t activeRowCount = 0;
  bool isEnableDragDrop = false;

  bool CanLoadBeforePlayer() const override { return true; }
  int32_t SlotPerRow() const { return inventorySlotPerRow > 1 ? inventorySlotPerRow : 1; }

  // ---- capacity
  int32_t GetAssignedSlotCapacity() const;
  int32_t GetMaxInventorySlot() const;
  int32_t GetRequiredRowCount(int32_t slotCount) const;
  // Usable slots, or as many cells as the bag holds items when it holds more, up to the rows built.
  int32_t GetShownCellCount(int32_t finalInventorySlot, size_t held) const;
  // Shows the rows for that many cells and locks every cell past them.
  int32_t RefreshRows(int32_t shownCells);

  // ---- the window's port
  void OnCharacterSet() override { OnSetMyCharacter(); }
  void SetDragDropEnabled(bool enabled) override { SetIsEnableDragDrop(enabled); }
  void ReloadSlot() override;
  void LoadData(const std::vector<EquipmentPtr>& items, int32_t finalInventorySlot) override;
  void Reload() override;
  void UpdateItem(const EquipmentPtr& equipment) override;
  void UITweenAddEquipment(const EquipmentPtr& equipment) override;
  void RunAnimationLoot(const EquipmentPtr& equipment) override;
  void CopyDataToAnimatonLayer() override;
  void SpawnIngredientUI(const EquipmentPtr& equipment) override;
  void UITweenRemoveEquipment(const EquipmentPtr& equipment) override;
  void ChangePosAnchorRefUI(float offset) override;
  // The drop zone's y and the drag zone's height for a basement offset.
  static float AnchorShiftValue(float offset) { return offset > 0 ? offset + 156 : 160; }

  void OnSetMyCharacter();
  bool IsEnableDragDrop() const { return isEnableDragDrop; }
  void SetIsEnableDragDrop(bool on);
  // The local player's bag: capacity, rows, then the items.
  void ReloadSlot(int32_t finalInventorySlot, const std::vector<EquipmentPtr>& items);
  void OnCollectionEquipment(const EquipmentPtr& equipment, int32_t slotTarget, int32_t slotNumber);
  bool HaveSlotFree();
  std::pair<int32_t, int32_t> GetSlotFree();
  TweenSlotTarget GetUITweenSlotFree();
  TweenSlotTarget GetUITweenSlot(float sortingOrder);
  const std::vector<ItemUI*>& GetVisibleItemUI();
  const std::vector<ItemUI*>& GetAllItemUI();
  void LoadDataWithCondition(const std::vector<EquipmentPtr>& equipments);
  void Reset();
  void OnManagerReload() override;
  void OnDragBegin(ItemUI* itemUI);
  float GetMaxSortingOrder() const;
  // Where the closing slide ends; a row width of 0 slides by 50 only.
  static float ClosedSlideY(float originalY, int32_t maxSlot, int32_t rawSlotPerRow);
  // Where ingredient flyers land; `fallback` without a target.
  platform::Vector3 IngredientButtonPosition(platform::Vector3 fallback) const;
  void RemoveFlyer(ItemUIDrop* flyer);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  bool HasRows() const;
  bool InventoryGroupOn() const;
  ItemUIDrop* SpawnFlyer();
  void InitializeRows();

  platform::UIListenerId dragListener_;
};
