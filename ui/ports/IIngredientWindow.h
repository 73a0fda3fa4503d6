#pragma once
// The ingredient window (`IngredientView`): the character whose ingredients it lists, and what that
// character's containers tell it while it is open.
#include <memory>

#include "data/ports/RecordsForward.h"

class ILocalPlayer;

class IIngredientWindow {
 public:
  virtual ~IIngredientWindow() = default;
  // The character whose ingredients it lists; the list is loaded again.
  virtual void SetOwner(ILocalPlayer* owner) = 0;
  // One ingredient of the owner was replaced.
  virtual void OnSetIngredient(ILocalPlayer* owner,
                               const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The ingredient bag's capacity or contents changed: the slots are laid out again.
  virtual void OnIngredientSlotChange() = 0;
};
