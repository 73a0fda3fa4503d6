#pragma once
// The local character's information window (`MyCharacterInfoView`).
#include <memory>

namespace KDR::DataModels::BaseModels {
struct Equipment;
}

class ICharacterInfoWindow {
 public:
  virtual ~ICharacterInfoWindow() = default;
  virtual void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // Shows the equipment-set tab of the set at `index`.
  virtual void MoveToCorrectEquipmentSetTab(int index) { (void)index; }
};
