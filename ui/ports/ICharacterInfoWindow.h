#pragma once
#include "data/ports/RecordsForward.h"
// The local character's information window (`MyCharacterInfoView`).
#include <cstdint>
#include <memory>

namespace KDR::DataModels::BaseModels {
struct EquipmentVisual;
}

class ICharacterInfoWindow {
 public:
  virtual ~ICharacterInfoWindow() = default;
  virtual void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The bag changed: its current tab is shown again.
  virtual void ReloadEquipment() {}
  // An ingredient came, went or changed (null: all were cleared).
  virtual void OnIngredientChanged(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
    (void)equipment;
  }
  // A worn look of the local character was drawn or taken off.
  virtual void OnVisualEquipmentChange(const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& visual) {
    (void)visual;
  }
  // Shows the equipment-set tab of the set at `index`.
  virtual void MoveToCorrectEquipmentSetTab(int index) { (void)index; }
  // The claim-all button follows the session's VIP daily rewards.
  virtual void RefreshVipClaimAllButton() {}
  // The VIP block shows that level and the session's daily rewards again; false without the block.
  virtual bool RedrawVipBlock(int32_t vipLevel) {
    (void)vipLevel;
    return false;
  }
};
