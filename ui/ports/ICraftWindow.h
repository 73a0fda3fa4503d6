#pragma once
#include "data/ports/RecordsForward.h"
// The craft window (`CraftView`): follows the items of the player's containers: one leaving, one
// arriving or changing (the calls reach it whether it is open or not, but OnSetIngredient).
#include <memory>
#include <string>
#include <vector>

class ICraftWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~ICraftWindow() = default;
  virtual void OnRemoveEquipment(const EquipmentPtr& equipment) = 0;
  // A bag, worn or ingredient item came or went: the window reloads when it uses it.
  virtual void TryReload(const EquipmentPtr& equipment) = 0;
  // A bag item, a worn item, an ingredient (the last while the window is open) was replaced.
  virtual void UpdateItem(const EquipmentPtr& equipment) = 0;
  virtual void OnSetEquipment(const EquipmentPtr& equipment) = 0;
  virtual void OnSetIngredient(const EquipmentPtr& equipment) = 0;
  // The server's craft verdict: the crafted item's id and the ingredient ids that succeeded and
  // failed; or a failure.
  virtual void CraftSuccess(const std::string& equipmentId, const std::vector<std::string>& ingredientCraftSuccess,
                            const std::vector<std::string>& ingredientCraftFail) = 0;
  virtual void CraftFail() = 0;
};
