#pragma once
// The ingredient window (`IngredientView`): the character whose ingredients it lists.
class ILocalPlayer;

class IIngredientWindow {
 public:
  virtual ~IIngredientWindow() = default;
  virtual void SetOwner(ILocalPlayer* owner) = 0;
};
