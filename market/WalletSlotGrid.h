#pragma once
// The slots the vault window draws in three columns: the owned ones first, holding the items in
// order, then locked ones. The list only grows while the window lives, so a tab with fewer slots
// shows the rest locked and empty rather than a shorter grid.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/Equipment.h"

class WalletSlotGrid {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  struct WalletSlot {
    EquipmentPtr Equipment;  // none for an empty slot
    bool Unlock = false;     // the slot is owned
  };
  static constexpr int32_t numberOfCellsPerRow = 3;

  // More items than owned slots: one slot per item, those past the owned ones locked. Otherwise
  // the owned slots and one row of locked ones after them.
  void ScrollerReloadData(const std::vector<EquipmentPtr>& items, int32_t slotCount);
  const std::vector<WalletSlot>& slots() const { return data_; }
  int32_t RowCount() const {
    return static_cast<int32_t>((data_.size() + numberOfCellsPerRow - 1) / numberOfCellsPerRow);
  }
  void Clear() { data_.clear(); }
  // The first slot holding an item of that id takes the new copy; false when none holds it.
  bool Replace(const EquipmentPtr& equipment);

 private:
  std::vector<WalletSlot> data_;
};
