#pragma once
// A provider of IIngredientWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IIngredientWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullIngredientWindow : public IIngredientWindow {
 public:
  void SetOwner(ILocalPlayer* owner) override {}
  void OnSetIngredient(ILocalPlayer* owner,
                       const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)owner, (void)equipment;
  }
  void OnIngredientSlotChange() override {}
};

#pragma GCC diagnostic pop
