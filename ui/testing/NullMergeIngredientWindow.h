#pragma once
// A provider of IMergeIngredientWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IMergeIngredientWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMergeIngredientWindow : public IMergeIngredientWindow {
 public:
  void OnPlayerIngredientChange() override {}
  void OnSetIngredient(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void RequestMergeIngredientCallback(const std::string& equipmentId) override { (void)equipmentId; }
};

#pragma GCC diagnostic pop
