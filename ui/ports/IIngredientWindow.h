#pragma once
// The ingredient window (`IngredientView`): the character whose ingredients it lists.
class ILocalPlayer;

class IIngredientWindow {
 public:
  virtual ~IIngredientWindow() = default;
  virtual void SetOwner(ILocalPlayer* owner) = 0;
  // The ingredient bag's capacity or contents changed: the slots are laid out again.
  virtual void OnIngredientSlotChange() {}
};
