#pragma once
// A provider of IWorldPlacementController that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IWorldPlacementController.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullWorldPlacementController : public IWorldPlacementController {
 public:
  void CancelForOpenedView(BaseView& view) override {}
  void CleanupActivePlacement() override {}
  bool IsPlacing() const override { return {}; }
  void HandleCreateBuildingResponse(KDR::DataModels::BaseModels::ErrorCode code) override { (void)code; }
  bool IsBuildingPlacementController() const override { return false; }
  bool StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) override {
    (void)equipmentId, (void)trapCardId;
    return false;
  }
  void HandleUseTrapResponse(KDR::DataModels::BaseModels::TrapPlacementResult result) override { (void)result; }
  KDR::Signal<>* PlacementEndedEvent() override { return nullptr; }
};

#pragma GCC diagnostic pop
