#pragma once
#include "data/ports/RecordsForward.h"
// The local character's information window (`MyCharacterInfoView`).
#include <memory>

class ICharacterInfoWindow {
 public:
  virtual ~ICharacterInfoWindow() = default;
  virtual void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // Shows the equipment-set tab of the set at `index`.
  virtual void MoveToCorrectEquipmentSetTab(int index) { (void)index; }
  // The claim-all button follows the session's VIP daily rewards.
  virtual void RefreshVipClaimAllButton() {}
};
