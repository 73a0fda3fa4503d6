#pragma once
// The ingredient merge (`MergeIngredientView`). The UI manager finds and opens it by this interface.
class IMergeIngredientWindow {
 public:
  virtual ~IMergeIngredientWindow() = default;
};
