#pragma once
// The ingredient merge (`MergeIngredientView`). The UI manager finds and opens it by this interface;
// the local player's ingredients tell it of their changes while it is open.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

class IMergeIngredientWindow {
 public:
  virtual ~IMergeIngredientWindow() = default;
  virtual void OnPlayerIngredientChange() = 0;
  virtual void OnSetIngredient(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The server merged the ingredients into the item with this id.
  virtual void RequestMergeIngredientCallback(const std::string& equipmentId) = 0;
};
