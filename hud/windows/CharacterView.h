#pragma once
// A character's worn items as a fixed table of item slots (one or more per equipment type) in two
// side panels that slide in on opening and out on closing. Filled either from item records (the
// owner's real items) or from looks (what everybody sees another character wear). The default
// looks (hair 0, face hair 10, eyes 88) never take a slot.
//
// The view keeps what each slot holds; the slot widgets (IItemUI) only draw it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "ui/BaseView.h"
#include "ui/ports/ICharacterWindow.h"

class IItemUI;

class CharacterView : public BaseView, public ICharacterWindow {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using VisualPtr = std::shared_ptr<EquipmentVisual>;

  // One row of the slot table: a label for the scene, the slot widget (an IItemUI) and its type.
  struct ItemUiType {
    std::string Name;
    platform::Ref<platform::Component> ItemUI;
    EquipmentType equipmentType = EquipmentType::Item;
  };

  platform::Ref<platform::RectTransform> left, right;
  std::vector<ItemUiType> itemUiTypes;
  float elementSize = 145;
  // The side panels slide in and out with the view; a table shown inside another window stays put.
  bool slides = true;
  platform::Vector3 leftOriginal, rightOriginal;

  bool CanLoadBeforePlayer() const override { return true; }

  void LoadData(const std::vector<EquipmentPtr>& items) override;
  void LoadData(const std::vector<VisualPtr>& looks);
  void CheckEquipemtExist(const EquipmentPtr& equipment) override { RedrawIfShown(equipment); }
  // The first filled slot showing that id is redrawn with this copy; false when none shows it.
  bool RedrawIfShown(const EquipmentPtr& equipment);
  // Into the first empty slot of the item's type; nothing without one.
  void AddEquipment(const EquipmentPtr& equipment);
  // Into the first slot of the look's type, filled or not; nothing without one.
  void AddEquipmentVisual(const VisualPtr& look);
  // The looks every character has without wearing anything: hair 0, face hair 10, eyes 88.
  static bool IsDefault(EquipmentType type, int32_t itemId) {
    return (type == EquipmentType::Hair && itemId == 0) || (type == EquipmentType::FaceHair && itemId == 10) ||
           (type == EquipmentType::Eye && itemId == 88);
  }
  static bool IsDefault(const EquipmentVisual& look) { return IsDefault(look.equipmentType, look.itemId); }
  static bool IsDefault(const Equipment& item) { return IsDefault(item.equipmentType, item.itemId); }
  void Clear();
  void LoadAnimation();
  void CloseAnimation();
  void SetActiveItemUI(EquipmentType type, bool active);
  void SetActiveNotifyGO(EquipmentType type, bool active);
  void Tween(const EquipmentPtr& equipment) override;
  EquipmentPtr GetEquipmentSameType(EquipmentType type) const;
  std::vector<EquipmentPtr> GetEquipmentsSameType(EquipmentType type) const;
  // The item of the first filled slot of that type and its score; (0, null) without one, and on
  // any side but a client's.
  std::pair<float, EquipmentPtr> GetScoreEquipment(EquipmentType type) const;

  // ---- what the slots hold (index = row of the table)
  std::size_t SlotCount() const { return slots_.size(); }
  EquipmentPtr SlotItem(std::size_t index) const { return index < slots_.size() ? slots_[index].item : nullptr; }
  VisualPtr SlotLook(std::size_t index) const { return index < slots_.size() ? slots_[index].look : nullptr; }
  IItemUI* SlotWidget(std::size_t index) const;
  // Every slot's tap, with the item it holds (null for a slot with a look only).
  void SetOnSlotClick(std::function<void(const EquipmentPtr&)> onClick);
  // The slots of the table as the view initialises them (also run by the view's initialisation).
  void BindSlots();

  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  struct Slot {
    EquipmentPtr item;
    VisualPtr look;
    bool Empty() const { return !item || item->id.empty(); }
  };
  void ClearSlot(std::size_t index);
  std::vector<Slot> slots_;
  std::vector<platform::Tween> slides_;
};
