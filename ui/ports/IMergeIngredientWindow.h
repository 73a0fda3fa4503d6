#pragma once
// The ingredient merge (`MergeIngredientView`). The UI manager finds and opens it by this interface;
// the local player's ingredients tell it of their changes while it is open.
#include <memory>

#include "data/ports/RecordsForward.h"

class IMergeIngredientWindow {
 public:
  virtual ~IMergeIngredientWindow() = default;
  virtual void OnPlayerIngredientChange() {}
  virtual void OnSetIngredient(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
    (void)equipment;
  }
};
