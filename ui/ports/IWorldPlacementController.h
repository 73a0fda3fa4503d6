#pragma once
#include "ui/ports/UIForward.h"
// The placement of buildings and traps on the world (`WorldPlacementController`, also reached as
// `BuildingPlacementController`, clans/), as the views and the building bases ask it. Reached
// through platform::Service<IWorldPlacementController>::Get(); null while nothing can be placed.
#include <cstdint>
#include <string_view>

// The server's verdict on a trap placement; the numbers are on the wire.
enum class TrapPlacementResult : uint8_t {
  Success = 0,
  InvalidRequest = 1,
  EquipmentMissing = 2,
  TrapPlacementRequired = 3,
  InvalidPosition = 4,
  InvalidZone = 5,
  OutOfRange = 6,
  Unavailable = 7,
  PositionOccupied = 8,
  BuildingOccupied = 9,
  ForeignVillage = 10,
};

class IWorldPlacementController {
 public:
  virtual ~IWorldPlacementController() = default;
  // An active placement is cancelled when a view other than the HUD opens.
  virtual void CancelForOpenedView(BaseView& view) = 0;
  virtual void CleanupActivePlacement() = 0;
  // A building or trap is being placed.
  virtual bool IsPlacing() const = 0;
  // The building placement controller, which alone takes trap results.
  virtual bool IsBuildingPlacementController() const { return false; }
  // Starts placing the trap of `trapCardId` for the summon item; false when it cannot (no local
  // character on the centre land, no ghost).
  virtual bool StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) {
    (void)equipmentId, (void)trapCardId;
    return false;
  }
  // Ends the waiting placement, or keeps it open for another cell.
  virtual void HandleUseTrapResponse(TrapPlacementResult result) { (void)result; }
};
