#pragma once
// The paper-doll look of a character (`CharacterVisual`, appearance/): which items it wears and
// which of hair, face hair and helmet the player chose to hide. Found among the character's
// components; a character without one (the server, a headless client) has no look.
#include <cstdint>
#include <memory>
#include <vector>

namespace KDR::DataModels::BaseModels {
enum class EquipmentType : int32_t;
struct EquipmentVisual;
}  // namespace KDR::DataModels::BaseModels

class ICharacterVisual {
 public:
  virtual ~ICharacterVisual() = default;
  // A visual of that equipment type is worn.
  virtual bool HasEquipment(KDR::DataModels::BaseModels::EquipmentType equipmentType) const = 0;
  // The hide flag of Hair, FaceHair or Helmet; false for other types.
  virtual bool IsEquipmentHidden(KDR::DataModels::BaseModels::EquipmentType equipmentType) const = 0;
  // The worn visuals (`equipmentVisuals`), in wearing order; empty when nothing is worn.
  virtual std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>> EquipmentVisuals() const = 0;
  // Server: what the look follows changed (the worn items, the player's advertisement and
  // tiredness flags); the look is brought up to date in its next frame.
  virtual void ServerLookSourcesChanged() = 0;
};
