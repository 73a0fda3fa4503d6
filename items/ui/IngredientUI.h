#pragma once
// A panel of item cells: it grows to a configured number of cells, limits how many of them are
// usable (`slotNumber`), fills them from a list of items, answers which items it holds and routes
// the cells' clicks to its owner or to its item window. The query results live in the panel's two
// scratch lists and are replaced by the next query.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/ui/ItemUI.h"
#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/TabsUI.h"

class IEquipmentCondition;
class IItemWindow;

class IngredientUI : public platform::Component, public IForceOpen, public IForceClose, public IItemListUI {
 public:
  using EquipmentPtr = ItemUI::EquipmentPtr;
  static constexpr int kFullToastDialog = 36;

  // An IItemWindow component: opened by clicks when no click handler is set.
  platform::Ref<platform::Component> itemView;
  std::function<void(const EquipmentPtr&, int32_t)> doubleClick;
  std::function<void(const EquipmentPtr&)> onClick;
  std::function<void(const std::string&)> PopEquipment;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  std::vector<platform::Ref<ItemUI>> itemUIs;
  int32_t numberSlotConfig = 40;
  std::vector<std::string> listEquiped;
  std::vector<EquipmentPtr> listEquipments;
  std::shared_ptr<IEquipmentCondition> condition;
  int32_t slotNumber = -1;

  bool IsOpen() const { return isOpen_; }
  std::vector<ItemUI*> ItemUIs() const;

  void OnInitialize(std::shared_ptr<IEquipmentCondition> cond,
                    std::function<void(const EquipmentPtr&, int32_t)> onDouble);
  void OnInitialize(std::shared_ptr<IEquipmentCondition> cond,
                    std::function<void(const EquipmentPtr&, int32_t)> onDouble,
                    std::function<void(const EquipmentPtr&)> click);
  void Init();
  void Open() override;
  void Close() override;
  void ForceOpen() override;
  void ForceClose() override;
  void SetNumberSlot(int32_t n);
  void ForceSetNumberSlot(int32_t n);
  void SetNumberSlotEmpty(int32_t n, bool setEmpty);
  void HidenSlot(bool isTradeable);
  void Load(const std::vector<EquipmentPtr>& list, bool setOpen);
  void Clear();
  bool AddIngredient(const EquipmentPtr& e);
  void ReloadEquipment(const EquipmentPtr& e);
  void LoadOutOfRange(const std::vector<EquipmentPtr>& list);
  // The player's bag as it is: every held item gets a cell, those past `slotNumber` drawn as
  // over capacity yet tappable, so an item the bag holds beyond its slots stays reachable.
  void LoadHeld(const std::vector<EquipmentPtr>& list, bool setOpen);
  void Reload() override;
  int32_t GetEquipmentCount();
  const std::vector<std::string>& GetEquipmentIds();
  const std::vector<EquipmentPtr>& GetEquipments();
  bool HaveEquipment(const std::string& id) const;
  ItemUI* GetItemUI(const std::string& id) const;
  void RemoveIngredient(const std::string& id);
  void FocusToEquipment(const std::string& id);
  void OnScrollChangeValue(platform::Vector2 value);
  void OnScrollBeginDrag();
  void ClearAndDeactiveInfo();
  void UpdateSlotLocks(bool setEmpty);

  // ---- the cells' events
  void OnClick(const EquipmentPtr& e);
  void OnDoubleClick(const EquipmentPtr& e, int32_t index);
  void OnPopEquipment(const std::string& id);

  // ---- as a bag tab drives it
  void Initialize(ItemCondition cond, std::function<void(BagEquipmentRef, int32_t)> onDouble,
                  std::function<void(BagEquipmentRef)> click) override;
  void LoadData(const BagEquipmentList& equipments) override;
  void SetUsableSlotCount(int32_t count) override { SetNumberSlot(count); }
  void ClearSlots() override { ClearAndDeactiveInfo(); }
  void UpdateSlot(const BagEquipmentRef& equipment) override { ReloadEquipment(equipment); }

 private:
  void InitializeSlots();
  // Clones the first cell until the panel has `count` cells.
  void GrowCells(int32_t count);
  void RegisterSlotEvents();
  void SetCondition();
  IItemWindow* Window() const;
  void SetShown(bool on);

  bool isOpen_ = false;
  std::vector<platform::Ref<ItemUI>> registered_;
};
