#pragma once
// A provider of ISeasonEventWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISeasonEventWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSeasonEventWindow : public ISeasonEventWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) override {}
  void Open() override {}
  void OnHaveGameDataConfig(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) override {
    (void)seasonEventType;
  }
  void OnGetRollCost() override {}
  void OnPlayerInventoryChange() override {}
  void OnPlayerIngredientChange() override {}
  void OnPlayerEquipmentChange(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnRemoveIngredient(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnSetIngredient(const EquipmentPtr& equipment) override { (void)equipment; }
};

#pragma GCC diagnostic pop
