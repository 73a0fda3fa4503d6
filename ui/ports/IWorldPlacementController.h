#pragma once
#include "ui/ports/UIForward.h"
// The placement of buildings and traps on the world (`WorldPlacementController`, also reached as
// `BuildingPlacementController`, clans/), as the views and the building bases ask it. Reached
// through platform::Service<IWorldPlacementController>::Get(); null while nothing can be placed.
#include <cstdint>
#include <string_view>

#include "core/utils/Signal.h"

namespace KDR::DataModels::BaseModels {
enum class TrapPlacementResult : uint8_t;
enum class ErrorCode : int32_t;
}  // namespace KDR::DataModels::BaseModels

class IWorldPlacementController {
 public:
  virtual ~IWorldPlacementController() = default;
  // An active placement is cancelled when a view other than the HUD opens.
  virtual void CancelForOpenedView(BaseView& view) = 0;
  virtual void CleanupActivePlacement() = 0;
  // A building or trap is being placed.
  virtual bool IsPlacing() const = 0;
  // The server's answer to the building being placed (a success exactly for code 0).
  virtual void HandleCreateBuildingResponse(KDR::DataModels::BaseModels::ErrorCode code) = 0;
  // The building placement controller, which alone takes trap results.
  virtual bool IsBuildingPlacementController() const = 0;
  // Starts placing the trap of `trapCardId` for the summon item; false when it cannot (no local
  // character on the centre land, no ghost).
  virtual bool StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) = 0;
  // Ends the waiting placement, or keeps it open for another cell.
  virtual void HandleUseTrapResponse(KDR::DataModels::BaseModels::TrapPlacementResult result) = 0;
  // Raised whenever a running placement ends; null where no placement can run.
  virtual KDR::Signal<>* PlacementEndedEvent() = 0;
};
