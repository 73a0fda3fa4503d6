#include "market/WalletSlotGrid.h"

#include <algorithm>

void WalletSlotGrid::ScrollerReloadData(const std::vector<EquipmentPtr>& items, int32_t slotCount) {
  const auto owned = static_cast<std::size_t>(std::max(slotCount, 0));
  const std::size_t wanted = owned < items.size() ? items.size() : owned + numberOfCellsPerRow;
  if (data_.size() < wanted) data_.resize(wanted);
  for (std::size_t i = 0; i < data_.size(); ++i) {
    data_[i].Unlock = i < owned;
    // Past the owned slots only the items beyond them are shown; the extra row stays empty.
    data_[i].Equipment = i < items.size() ? items[i] : nullptr;
  }
}

bool WalletSlotGrid::Replace(const EquipmentPtr& equipment) {
  if (!equipment) return false;
  for (WalletSlot& slot : data_)
    if (slot.Equipment && slot.Equipment->id == equipment->id) {
      slot.Equipment = equipment;
      return true;
    }
  return false;
}
