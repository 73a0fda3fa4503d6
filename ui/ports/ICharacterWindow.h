#pragma once
// The character window (`CharacterView`). The UI manager finds and opens it by this interface; the
// local player's worn items tell it of their changes, whether it is open or not.
#include <memory>
#include <vector>

#include "data/ports/RecordsForward.h"

class ICharacterWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~ICharacterWindow() = default;
  // The worn items, each in the slot of its type (slots whose item is gone are cleared).
  virtual void LoadData(const std::vector<EquipmentPtr>& items) = 0;
  // The scale tween on that item's cell.
  virtual void Tween(const EquipmentPtr& equipment) = 0;
  // The cell of that item is refreshed when it is shown.
  virtual void CheckEquipemtExist(const EquipmentPtr& equipment) = 0;
};
